#pragma once
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Transform;
}

namespace FerroExtension {

// One-coordinate setters, child layout and two navigation/aiming helpers on a transform.
class TransformExtension {
public:
    // World position, one coordinate replaced.
    static void SetXPos(engine::Transform& t, float x);
    static void SetYPos(engine::Transform& t, float y);
    static void SetZPos(engine::Transform& t, float z);
    static void SetZLocalPos(engine::Transform& t, float z);
    static void SetXLocalScale(engine::Transform& t, float v);
    static void SetYLocalScale(engine::Transform& t, float v);
    static void SetZLocalScale(engine::Transform& t, float v);
    // Z of the world Euler angles, degrees.
    static void SetZEulerAngle(engine::Transform& t, float degrees);
    // Z component of the world rotation quaternion; X, Y and W kept (the result is renormalised).
    static void SetZRotation(engine::Transform& t, float z);

    // Lays the direct children out in a row (left to right) or a column (top to
    // bottom), centred on t, distance apart; each child keeps its local z.
    static void SortChild(engine::Transform& t, float distance, bool isHorizontal);

    // Walking length of a navigation path over all areas from t's world position
    // to destination: the sum of the corner-to-corner distances (0 with no path).
    static float TotalNavmeshPathMagnitude(const engine::Transform& t, const glm::vec3& destination);

    // t's forward turned about the world's vertical axis (positive: towards its
    // right) by -catchAngle, +catchAngle, then (2 catchAngle / numOfRay) i - catchAngle
    // for i = 1..numOfRay: numOfRay + 2 unit directions, +catchAngle twice.
    // A numOfRay below 1 gives the two edges only.
    static std::vector<glm::vec3> GetConeDirectionVectors(const engine::Transform& t, float catchAngle, int numOfRay);
};

}  // namespace FerroExtension
