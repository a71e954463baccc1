#pragma once
#include <glm/vec3.hpp>

namespace engine {

// Receives the wire outlines of every collider when the physics world is
// asked to draw them. The default draws nothing; a renderer overrides it.
class PhysicsDebugDraw {
public:
    virtual ~PhysicsDebugDraw();
    // World coordinates; colour channels in [0, 1].
    virtual void DrawLine(const glm::vec3& from, const glm::vec3& to, const glm::vec3& colour);
};

}  // namespace engine
