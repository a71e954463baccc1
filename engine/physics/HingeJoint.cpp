/*
 * Stores the hinge's limits and measures its current angle; a limit change drops the live
 * constraint through SettingsChanged, and the next physics step builds it again.
 */
#include "engine/physics/HingeJoint.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/geometric.hpp>
#include <utility>

namespace engine {

void HingeJoint::SetUseLimits(bool on) {
    useLimits_ = on;
    SettingsChanged();
}

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
    if (minDegrees > maxDegrees) std::swap(minDegrees, maxDegrees);
    minAngle_ = std::clamp(minDegrees, -180.0f, 180.0f);
    maxAngle_ = std::clamp(maxDegrees, -180.0f, 180.0f);
    SettingsChanged();
}

float HingeJoint::angle() const {
    // The twist part of the rotation from rest about the axis.
    glm::quat q = rotationFromRest();
    float a = 2.0f * std::atan2(glm::dot(glm::vec3(q.x, q.y, q.z), axis()), q.w);
    // Doubling the half angle can give nearly a full turn either way, since q and -q are the same
    // rotation: 190 degrees becomes -170.
    if (a > glm::pi<float>()) a -= glm::two_pi<float>();
    if (a <= -glm::pi<float>()) a += glm::two_pi<float>();
    return glm::degrees(a);
}

}  // namespace engine
