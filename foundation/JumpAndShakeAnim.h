#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace FerroExtension::UI {

// An icon that stretches, jumps, shakes about Z, lands with a squash and
// rests timeDelay seconds, forever. The timed sequence runs on the shared
// runner FerroExtensionsManager (so it goes on while this element is
// inactive); all its waits are real time and every tween carries this
// component as its target. originalPos is the local position at creation.
class JumpAndShakeAnim : public engine::Behaviour {
public:
    bool autoPlay = true;  // scene data: start at creation
    glm::vec3 stretchScale{2, 0.5f, 1};
    glm::vec3 stretchScale2{1.428571f, 0.7f, 1};
    glm::vec2 step1Pivot{0.5f, 0.2f};
    glm::vec2 step2Pivot{0.5f, 0.5f};
    float moveDistance = 15.0f;  // local units up
    float shakeAngle = 15.0f;    // degrees either side
    glm::vec3 normalScale{1, 1, 1};
    float timeStretch = 0.2f;
    float timeStretch2 = 0.1f;
    float timeDelay = 2.0f;
    float timeMove = 0.2f;
    float timeMove2 = 0.1f;
    float timeShake = 0.1f;
    std::optional<engine::Ease> moveUpEase;    // scene data; unset: the tween layer's default
    std::optional<engine::Ease> moveDownEase;  // scene data; unset: the tween layer's default
    engine::RectTransform* rect = nullptr;     // null: the RectTransform on this object (pivots need one)
    glm::vec3 originalPos{0};
    engine::CoroutineHandle currentEffect;

    void Awake() override;
    void OnDestroy() override;
    void PlayEffect();
    void StopEffect();

private:
    engine::Coroutine Effect();
    void SetPivot(glm::vec2 pivot);
    void Tag(const engine::TweenPtr& tween, std::optional<engine::Ease> ease = std::nullopt);
};

}  // namespace FerroExtension::UI
