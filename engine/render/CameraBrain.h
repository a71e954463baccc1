#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class VirtualCamera;

// Sits on the real camera and places it, after every LateUpdate, where the
// live VirtualCamera says. When the live set-up changes the view eases from
// where it was to the new set-up over defaultBlendTime seconds of game time;
// a change of the live set-up's targets takes effect at once.
class CameraBrain : public Behaviour {
public:
    float defaultBlendTime = 1.0f;

    VirtualCamera* activeVirtualCamera() const { return active_; }
    bool isBlending() const { return blending_; }
    // 0 at the start of a blend, 1 at its end (and when not blending).
    float blendProgress() const { return blending_ ? blendTime_ / defaultBlendTime : 1.0f; }

    // Runs in the engine's camera-blend phase; public for tests without a frame.
    void UpdateCamera(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    VirtualCamera* active_ = nullptr;  // valid while enabled: a disabled set-up is never live
    bool blending_ = false;
    float blendTime_ = 0.0f;
    glm::vec3 fromPosition_{0.0f};
    glm::quat fromRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float fromFov_ = 60.0f;
    int hook_ = 0;
};

}  // namespace engine
