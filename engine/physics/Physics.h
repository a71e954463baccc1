#pragma once
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsDebugDraw;

// Queries and settings of the current engine's physics world.
class Physics {
public:
    static constexpr int AllLayers = -1;

    // Closest enabled collider on a layer in layerMask that the ray meets
    // within maxDistance metres, triggers included. direction need not be
    // unit length; a zero direction or a non-positive distance meets nothing.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                        RaycastHit* hit = nullptr);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit = nullptr,
                        float maxDistance = 1e6f, int layerMask = AllLayers) {
        return Raycast(origin, direction, maxDistance, layerMask, hit);
    }
    // Every enabled collider on a layer in layerMask touching the sphere, triggers included.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius, int layerMask = AllLayers);

    // Whether some enabled collider on a layer in layerMask that passes
    // accept (called during the query only) may be met by one of the rays
    // Raycast(origin, d, maxDistance, layerMask) for d in directions. False
    // proves that none of them meets an accepted collider; true proves nothing.
    static bool MayMeet(const glm::vec3& origin, const std::vector<glm::vec3>& directions, float maxDistance,
                        int layerMask, const std::function<bool(Collider&)>& accept);

    // The collision matrix: whether bodies, controllers and triggers of the two layers meet (all do at start).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);

    // Null restores the no-op default; the caller keeps ownership.
    static void SetDebugDraw(PhysicsDebugDraw* draw);
    static void DrawDebug();
};

}  // namespace engine
