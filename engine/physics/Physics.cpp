/*
 * Forwards each call to the physics world of the current engine, looked up anew every time, so no
 * state is kept here and a setting reaches that engine's world alone.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      RaycastHit* hit) {
    return PhysicsWorld::Current().Raycast(origin, direction, maxDistance, layerMask, hit);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& centre, float radius, int layerMask) {
    return PhysicsWorld::Current().OverlapSphere(centre, radius, layerMask);
}

bool Physics::MayMeet(const glm::vec3& origin, const std::vector<glm::vec3>& directions, float maxDistance,
                      int layerMask, const std::function<bool(Collider&)>& accept) {
    return PhysicsWorld::Current().MayMeet(origin, directions, maxDistance, layerMask, accept);
}

// The masks of both layers change, so argument order does not matter. Every body is then taken out
// and put back with its new filters, so the cost grows with the number of colliders.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    PhysicsWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return PhysicsWorld::Current().GetIgnoreLayerCollision(layerA, layerB);
}

glm::vec3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }

// Also wakes the dynamic bodies, so resting ones respond to the new pull.
void Physics::SetGravity(const glm::vec3& g) { PhysicsWorld::Current().SetGravity(g); }

void Physics::SetDebugDraw(PhysicsDebugDraw* draw) { PhysicsWorld::Current().SetDebugDraw(draw); }

void Physics::DrawDebug() { PhysicsWorld::Current().DrawDebug(); }

}  // namespace engine
