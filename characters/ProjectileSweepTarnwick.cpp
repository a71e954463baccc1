#include "characters/ProjectileSweepTarnwick.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/vocabulary/TagNamesTarnwick.h"

engine::Collider* ProjectileSweepTarnwick::FirstCrossed(const engine::GameObject& projectile, const glm::vec3& from,
                                                        const glm::vec3& step, glm::vec3* point,
                                                        const engine::Transform* ignored) {
    float remaining = glm::length(step);
    if (!(remaining > 1e-6f)) return nullptr;
    const glm::vec3 direction = step / remaining;
    int mask = 0;
    for (int l = 0; l < 32; ++l)
        if (!engine::Physics::GetIgnoreLayerCollision(projectile.layer(), l)) mask |= 1 << l;
    glm::vec3 origin = from;
    constexpr float kPast = 0.001f;  // metres: start the next ray just beyond a skipped shape's face
    for (int i = 0; i <= kMaxSkipped && remaining > 0.0f; ++i) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, direction, remaining, mask, &hit)) return nullptr;
        engine::Collider* c = hit.collider;
        const bool own = c->transform().IsChildOf(&projectile.transform()) || (ignored && c->transform().IsChildOf(ignored));
        if (!own && (c->CompareTag(TagNamesTarnwick::Attackable) || c->CompareTag(TagNamesTarnwick::Wall))) {
            if (point) *point = hit.point;
            return c;
        }
        origin = hit.point + direction * kPast;
        remaining -= hit.distance + kPast;
    }
    return nullptr;
}
