#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace FerroExtension::UI::Animation {

// A steady spin from Start: targetRotate degrees added about the world axes
// every `time` seconds of real time, linearly, forever.
class RotateAnim : public engine::Behaviour {
public:
    glm::vec3 targetRotate{0, 0, 360};  // degrees per pass
    float time = 5.0f;                  // seconds per pass

    void Start() override;

private:
    engine::TweenPtr tween_;
};

}  // namespace FerroExtension::UI::Animation
