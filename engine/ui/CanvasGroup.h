#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// Fades a whole subtree (alpha multiplies every graphic below) and can take
// it out of hit-testing.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
