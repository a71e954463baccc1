/*
 * Ignores every line it is given, so the base class draws nothing.
 */
#include "engine/physics/PhysicsDebugDraw.h"

namespace engine {

PhysicsDebugDraw::~PhysicsDebugDraw() = default;

void PhysicsDebugDraw::DrawLine(const glm::vec3&, const glm::vec3&, const glm::vec3&) {}

}  // namespace engine
