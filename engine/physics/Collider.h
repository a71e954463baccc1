#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

// Base of the box, sphere and capsule colliders. A collider is part of its
// engine's physics world exactly while it is enabled on an object active in
// the hierarchy; its layer and tag are its object's. Sizes are in the
// object's local units (scaled by the object's world scale).
class Collider : public Behaviour {
public:
    enum class Shape { Box, Sphere, Capsule };

    ~Collider() override;

    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& c);
    // A trigger reports overlaps instead of blocking; rays still hit it.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool on);

    // The rigid body on the same object, or null.
    Rigidbody* attachedRigidbody() const;

    virtual Shape shape() const = 0;
    // Box: full size; sphere: (radius, 0, 0); capsule: (radius, height, 0).
    virtual glm::vec3 dimensions() const = 0;

    // The world this collider is in right now, or null.
    PhysicsWorld* world() const { return world_; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this when their dimensions change.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    glm::vec3 center_{0.0f};
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    void* body_ = nullptr;  // the world's record of this collider; owned by the world
};

}  // namespace engine
