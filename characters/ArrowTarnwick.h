#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "foundation/RecylableObject.h"

namespace engine {
class BoxCollider;
class Collider;
class Rigidbody;
class TrailRenderer;
class Transform;
}  // namespace engine

class CharacterTarnwick;

// A pooled arrow pushed by physics. It strikes the first attackable shape it
// enters for 1 and goes back to the pool; at a wall it sticks (kinematic and
// solid) until its template's automatic recycling takes it back.
class ArrowTarnwick : public FerroExtension::Common::RecylableObject {
public:
    // Longer than any arrow flight in the shipped levels: at the bow's launch
    // speed of 25 m/s even a shot straight up from the highest floor (4 m) is
    // back on the ground after 5.3 s.
    static constexpr float kAutoRecyleSeconds = 6.0f;
    static constexpr float kDamage = 1.0f;

    float catchAngle = 0.0f;  // nothing reads it
    int numOfRay = 0;         // nothing reads it
    engine::Rigidbody* rb = nullptr;
    engine::BoxCollider* bx = nullptr;
    engine::TrailRenderer* trailRenderer = nullptr;  // may be null
    engine::Handle<CharacterTarnwick> owner;

    bool isStuck() const { return stuck_; }

    // Back in flight from `start` (position already placed by the pool, its
    // rotation taken), at rest, then pushed by `force` as an impulse (N·s).
    void Shoot(CharacterTarnwick* shooter, const engine::Transform& start, const glm::vec3& force);

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;

private:
    void SetFlying();
    // True when the arrow is spent or stuck.
    bool Meet(engine::Collider& other);
    bool stuck_ = false;
};
