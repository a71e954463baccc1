#pragma once
#include <glm/mat3x3.hpp>

#include "engine/physics/Joint.h"

namespace engine {

// A ball-and-socket joint with limits (a shoulder, a hip, a neck): the own
// body twists about the axis between lowTwist and highTwist, and the axis
// swings within swing1 degrees about swingAxis and swing2 degrees about the
// third axis, perpendicular to both. All angles are from the rest pose.
class CharacterJoint : public Joint {
public:
    Kind kind() const override { return Kind::Character; }

    // In the own object's local space; made perpendicular to the axis. A
    // vector along the axis keeps the old one.
    const glm::vec3& swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const glm::vec3& localAxis);

    float lowTwistLimit() const { return lowTwist_; }
    float highTwistLimit() const { return highTwist_; }
    // Degrees in [-175, 175]; swapped when given the wrong way round.
    void SetTwistLimits(float lowDegrees, float highDegrees);
    float swing1Limit() const { return swing1_; }
    float swing2Limit() const { return swing2_; }
    // Degrees in [3, 175]: the simulation turns unsteady on narrower cones.
    void SetSwingLimits(float swing1Degrees, float swing2Degrees);

    // The current twist about the axis, degrees in (-180, 180].
    float twistAngle() const;
    // The current angle between the axis and its rest direction, degrees in [0, 180].
    float swingAngle() const;

    // The frame of the limits in the own object's local space: columns are
    // the axis, the third axis and the swing axis (unit, right-handed).
    glm::mat3 LimitFrame() const;

private:
    glm::vec3 swingAxis_{0.0f, 1.0f, 0.0f};
    float lowTwist_ = -20.0f;
    float highTwist_ = 70.0f;
    float swing1_ = 40.0f;
    float swing2_ = 40.0f;
};

}  // namespace engine
