#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace engine {
class RectTransform;
}

// A notice that hops: up by MoveDistance while its scale goes from
// OriginalScale to TargetScale, then back, each half TimeMove seconds of real
// time, forever. originalPos is the local position at creation.
class NotificationAnim : public engine::Behaviour {
public:
    bool autoPlay = true;                          // scene data
    glm::vec3 stretchScale{1}, stretchScale2{1};   // scene data; not consulted
    glm::vec3 squashUp{1};                         // scene data; not consulted
    glm::vec3 normalScale{1, 1, 1};                // not consulted
    engine::RectTransform* rect = nullptr;         // the element; may be null
    float TimeMove = 0.5f;                         // seconds of each half
    float TimeDelay = 0.5f;                        // not consulted
    float MoveDistance = 10.0f;                    // local units up
    glm::vec3 TargetScale{1, 1, 1};
    glm::vec3 OriginalScale{2, 0.5f, 1};
    engine::Ease MoveEase = engine::Ease::OutBack;
    engine::Ease ScaleEase = engine::Ease::OutQuad;
    glm::vec3 originalPos{0};
    engine::SequencePtr sequence;

    void Awake() override;
    void PlayEffect();
    // Ends the hop at TargetScale and originalPos.
    void StopEffect();
};
