#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

// One pointing hand of the HUD. Activated, it sweeps from startPos to endPos
// and back (linear, forever) and deactivates itself after totalShowTime
// seconds of game time; deactivated for any reason, its sweep and its pending
// deactivation end.
class HintHandController : public engine::Behaviour {
public:
    glm::vec2 startPos{0.0f};  // anchored positions, canvas units
    glm::vec2 endPos{0.0f};
    engine::RectTransform* rectTrans = nullptr;  // the hand's node; null: the one on this object
    float moveTime = 0.5f;       // seconds of one sweep, > 0
    float totalShowTime = 6.0f;  // seconds the hand stays
    engine::TweenPtr moveTween;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Hosted by the hand itself, so deactivating it cancels the wait.
    engine::Coroutine WaitDisable();
};
