#pragma once
#include <glm/vec3.hpp>

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine
class CharacterTarnwick;

// Finds what a projectile crosses within one step, so that a shot faster
// than a wall is thick still meets the wall.
class ProjectileSweepTarnwick {
public:
    // The first collider along `step` from `from` that is tagged "Attackable"
    // or "Wall", on a layer the projectile's layer meets, not part of the
    // projectile itself, nor of `shooter` or a character on its side (a shot
    // passes through allies; shooter may be null); null when there is none.
    // point (optional, out): where it is met.
    static engine::Collider* FirstCrossed(const engine::GameObject& projectile, const glm::vec3& from, const glm::vec3& step,
                                          glm::vec3* point = nullptr, const CharacterTarnwick* shooter = nullptr);
    // True when `shape` belongs to `shooter` itself or to a character of its
    // team: what a shot of `shooter` never strikes. False for a null shooter.
    static bool OnShootersSide(const engine::Collider& shape, const CharacterTarnwick* shooter);

    // Shapes skipped before giving up (triggers and floors on the way).
    static constexpr int kMaxSkipped = 8;
};
