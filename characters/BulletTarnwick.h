#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "foundation/RecylableObject.h"

namespace engine {
class Collider;
class TrailRenderer;
class Transform;
}  // namespace engine

class CharacterTarnwick;

// A fast, pooled shot that flies straight. It strikes the first attackable
// shape it enters and goes back to the pool there or at a wall; one that
// meets nothing goes back by the template's automatic recycling.
class BulletTarnwick : public FerroExtension::Common::RecylableObject {
public:
    // Longer than any flight in the shipped levels: the largest level's
    // diagonal (86.3 m) at the slowest shipped bullet (40 m/s) is 2.2 s.
    static constexpr float kAutoRecyleSeconds = 3.0f;

    engine::TrailRenderer* trailRenderer = nullptr;  // may be null
    engine::Handle<CharacterTarnwick> owner;
    float speed = 0.0f;   // metres per second
    float damage = 0.0f;
    float curLifeTime = 0.0f;
    glm::vec3 moveVector{0.0f};  // unit direction, or zero

    // start: its position is where the pool placed the bullet; its rotation is taken.
    void Shoot(CharacterTarnwick* shooter, const engine::Transform& start, const glm::vec3& direction, float newSpeed,
               float newDamage);

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDisable() override;

private:
    // What a shape met does to the bullet: true when the bullet is spent.
    bool Meet(engine::Collider& other);
};
