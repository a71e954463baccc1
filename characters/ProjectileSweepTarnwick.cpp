/*
 * Casts a ray along one step of a projectile's flight and, when the nearest shape does not count,
 * casts again from just beyond it until one counts or the step is used up. Nothing is kept between
 * calls; OnShootersSide is the test that lets a shot pass its shooter and team mates.
 */
#include "characters/ProjectileSweepTarnwick.h"

#include <glm/geometric.hpp>

#include "characters/CharacterTarnwick.h"
#include "characters/IAttackableObjectTarnwick.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/vocabulary/TagNamesTarnwick.h"

engine::Collider* ProjectileSweepTarnwick::FirstCrossed(const engine::GameObject& projectile, const glm::vec3& from,
                                                        const glm::vec3& step, glm::vec3* point,
                                                        const CharacterTarnwick* shooter) {
    float remaining = glm::length(step);
    // Written as a negation so that a NaN length is turned away too, along with a step too short
    // to give a direction.
    if (!(remaining > 1e-6f)) return nullptr;
    const glm::vec3 direction = step / remaining;
    int mask = 0;
    for (int l = 0; l < 32; ++l)
        if (!engine::Physics::GetIgnoreLayerCollision(projectile.layer(), l)) mask |= 1 << l;
    glm::vec3 origin = from;
    constexpr float kPast = 0.001f;  // metres: start the next ray just beyond a skipped shape's face
    // With kMaxSkipped at 8 up to nine rays are cast; if the ninth also meets a shape that does
    // not count, the result is null.
    for (int i = 0; i <= kMaxSkipped && remaining > 0.0f; ++i) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, direction, remaining, mask, &hit)) return nullptr;
        engine::Collider* c = hit.collider;
        const bool own = c->transform().IsChildOf(&projectile.transform()) || OnShootersSide(*c, shooter);
        if (!own && (c->CompareTag(TagNamesTarnwick::Attackable) || c->CompareTag(TagNamesTarnwick::Wall))) {
            if (point) *point = hit.point;
            return c;
        }
        origin = hit.point + direction * kPast;
        // Keeps the end point fixed: a 1 m step that skips a shape at 0.4 m goes on from 0.401 m
        // with 0.599 m left.
        remaining -= hit.distance + kPast;
    }
    return nullptr;
}

bool ProjectileSweepTarnwick::OnShootersSide(const engine::Collider& shape, const CharacterTarnwick* shooter) {
    if (!shooter) return false;
    if (shape.transform().IsChildOf(&shooter->transform())) return true;
    const auto* character = dynamic_cast<const CharacterTarnwick*>(IAttackableObjectTarnwick::Of(shape));
    return character && character->CurrentTeam == shooter->CurrentTeam;
}
