#include "engine/animation/JointPose.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

JointPose JointPose::Blend(const JointPose& a, const JointPose& b, float t) {
    // The ends are exact, so a fully weighted pose is the clip's own.
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    JointPose r;
    r.position = a.position + (b.position - a.position) * t;
    r.scale = a.scale + (b.scale - a.scale) * t;
    glm::quat q = b.rotation;
    if (glm::dot(a.rotation, q) < 0.0f) q = -q;
    r.rotation = glm::slerp(a.rotation, q, t);
    return r;
}

}  // namespace engine
