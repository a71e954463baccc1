#pragma once
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace engine {

class GameObject;
class Transform;

// A camera set-up: where the real camera should be and where it should look.
// The enabled set-up of highest priority (the latest enabled among equals) is
// the live one; the CameraBrain on the real camera follows it and blends when
// it changes.
class VirtualCamera : public Behaviour {
public:
    ~VirtualCamera() override;

    // Targets may be null or be destroyed later (then they read as null).
    Transform* follow() const;
    void SetFollow(Transform* target);
    Transform* lookAt() const;
    void SetLookAt(Transform* target);

    // Camera position in the follow target's frame (metres); zero puts the
    // camera on the target.
    glm::vec3 followOffset{0.0f};
    float fieldOfView = 60.0f;
    int priority = 10;

    // Where the camera goes this frame: on the follow target plus offset (or
    // this object's own place without one), turned towards the look-at
    // target (or, without one or when on top of it, as the follow target or
    // this object is turned).
    void ComputeState(glm::vec3& position, glm::quat& rotation) const;

    void OnEnable() override;
    void OnDisable() override;

    static VirtualCamera* Live();  // null when no set-up is enabled

private:
    Handle<GameObject> follow_, lookAt_;
    std::uint64_t activation_ = 0;
};

}  // namespace engine
