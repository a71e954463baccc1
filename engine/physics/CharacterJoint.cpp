/*
 * Keeps the joint's limits within their ranges and measures its present twist and swing, both
 * taken from rotationFromRest(). A setter that accepts its values ends with SettingsChanged().
 */
#include "engine/physics/CharacterJoint.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/geometric.hpp>
#include <utility>

namespace engine {

void CharacterJoint::SetSwingAxis(const glm::vec3& localAxis) {
    // Takes away the part along the axis, which must be of unit length: for axis (1, 0, 0), the
    // vector (1, 2, 0) leaves (0, 2, 0), stored as (0, 1, 0).
    const glm::vec3 off = localAxis - glm::dot(localAxis, axis()) * axis();
    if (glm::length(off) < 1e-4f) return;
    swingAxis_ = glm::normalize(off);
    SettingsChanged();
}

void CharacterJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
    if (lowDegrees > highDegrees) std::swap(lowDegrees, highDegrees);
    lowTwist_ = std::clamp(lowDegrees, -175.0f, 175.0f);
    highTwist_ = std::clamp(highDegrees, -175.0f, 175.0f);
    SettingsChanged();
}

void CharacterJoint::SetSwingLimits(float swing1Degrees, float swing2Degrees) {
    swing1_ = std::clamp(swing1Degrees, 3.0f, 175.0f);
    swing2_ = std::clamp(swing2Degrees, 3.0f, 175.0f);
    SettingsChanged();
}

glm::mat3 CharacterJoint::LimitFrame() const {
    const glm::vec3 x = axis();
    glm::vec3 z = swingAxis_ - glm::dot(swingAxis_, x) * x;
    if (glm::length(z) < 1e-4f) {  // the axis was turned onto the swing axis: pick any perpendicular
        // Y serves unless the axis lies within about 26 degrees of it, where the cross product
        // would shrink towards zero; X is used then.
        z = std::fabs(x.y) < 0.9f ? glm::cross(x, glm::vec3(0, 1, 0)) : glm::cross(x, glm::vec3(1, 0, 0));
    }
    z = glm::normalize(z);
    return glm::mat3(x, glm::cross(z, x), z);
}

float CharacterJoint::twistAngle() const {
    glm::quat q = rotationFromRest();
    // The vector part projected on the axis and w are in the ratio of sine to cosine of half the
    // twist. Doubling the result can pass a half turn, so 270 degrees is wrapped to -90 below.
    float a = 2.0f * std::atan2(glm::dot(glm::vec3(q.x, q.y, q.z), axis()), q.w);
    if (a > glm::pi<float>()) a -= glm::two_pi<float>();
    if (a <= -glm::pi<float>()) a += glm::two_pi<float>();
    return glm::degrees(a);
}

float CharacterJoint::swingAngle() const {
    const glm::vec3 now = rotationFromRest() * axis();  // the axis, in the rest frame of the own object
    // Rounding can push the dot product just past 1, where acos would return NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(now, axis()), -1.0f, 1.0f)));
}

}  // namespace engine
