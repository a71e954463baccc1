#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A joint's pose relative to its rest pose (the local transform it had when
// the animator first bound it): local position = rest + position, local
// rotation = rest * rotation, local scale = rest * scale (per axis). The
// default value is the rest pose itself.
struct JointPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    // Linear in position and scale, shortest-path slerp in rotation; t in [0, 1].
    static JointPose Blend(const JointPose& a, const JointPose& b, float t);
};

}  // namespace engine
