/*
 * Each setter reads the whole position, scale or rotation, replaces one component and writes the
 * value back, so the other components are handed over as they were read. The layout and the two
 * query helpers work from the transform's state at the time of the call. Nothing is kept between
 * calls.
 */
#include "foundation/TransformExtension.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"

namespace FerroExtension {

namespace {
glm::vec3 With(glm::vec3 v, int axis, float value) {
    v[axis] = value;
    return v;
}
}  // namespace

void TransformExtension::SetXPos(engine::Transform& t, float x) { t.SetPosition(With(t.position(), 0, x)); }
void TransformExtension::SetYPos(engine::Transform& t, float y) { t.SetPosition(With(t.position(), 1, y)); }
void TransformExtension::SetZPos(engine::Transform& t, float z) { t.SetPosition(With(t.position(), 2, z)); }
void TransformExtension::SetZLocalPos(engine::Transform& t, float z) { t.SetLocalPosition(With(t.localPosition(), 2, z)); }
void TransformExtension::SetXLocalScale(engine::Transform& t, float v) { t.SetLocalScale(With(t.localScale(), 0, v)); }
void TransformExtension::SetYLocalScale(engine::Transform& t, float v) { t.SetLocalScale(With(t.localScale(), 1, v)); }
void TransformExtension::SetZLocalScale(engine::Transform& t, float v) { t.SetLocalScale(With(t.localScale(), 2, v)); }
void TransformExtension::SetZEulerAngle(engine::Transform& t, float degrees) { t.SetEulerAngles(With(t.eulerAngles(), 2, degrees)); }

void TransformExtension::SetZRotation(engine::Transform& t, float z) {
    glm::quat q = t.rotation();
    // z is a raw quaternion component, not degrees as in SetZEulerAngle; changing it alone
    // generally leaves q off unit length.
    q.z = z;
    t.SetRotation(q);
}

void TransformExtension::SortChild(engine::Transform& t, float distance, bool isHorizontal) {
    const float n = static_cast<float>(t.childCount());
    // n children have n - 1 gaps, so the first sits half the total span from the centre: 3
    // children 2 apart go to -2, 0, 2 in a row and 2, 0, -2 in a column.
    float a = (isHorizontal ? -1.0f : 1.0f) * (n - 1) * distance / 2;
    for (engine::Transform* child : t.children()) {
        const float z = child->localPosition().z;
        child->SetLocalPosition(isHorizontal ? glm::vec3(a, 0, z) : glm::vec3(0, a, z));
        a += isHorizontal ? distance : -distance;
    }
}

float TransformExtension::TotalNavmeshPathMagnitude(const engine::Transform& t, const glm::vec3& destination) {
    engine::NavMeshPath path;
    engine::NavMesh::CalculatePath(t.position(), destination, engine::NavMesh::AllAreas, &path);
    float total = 0;
    // Each corner is paired with the one before it, so a path of no or one corner adds up to 0.
    for (std::size_t i = 1; i < path.corners.size(); ++i) total += glm::distance(path.corners[i - 1], path.corners[i]);
    return total;
}

std::vector<glm::vec3> TransformExtension::GetConeDirectionVectors(const engine::Transform& t, float catchAngle,
                                                                   int numOfRay) {
    const glm::vec3 forward = t.forward();
    auto turned = [&](float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)) * forward; };
    std::vector<glm::vec3> out;
    out.reserve(2 + static_cast<std::size_t>(std::max(numOfRay, 0)));  // attackers ask every physics step
    out.push_back(turned(-catchAngle));
    out.push_back(turned(catchAngle));
    // With catchAngle 45 and numOfRay 3 the step is 30, which gives -15, 15 and 45 after the two
    // edges. With 0 rays the loop is skipped, so the division by numOfRay is not reached.
    for (int i = 1; i <= numOfRay; ++i)
        out.push_back(turned(2 * catchAngle / static_cast<float>(numOfRay) * static_cast<float>(i) - catchAngle));
    return out;
}

}  // namespace FerroExtension
