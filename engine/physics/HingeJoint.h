#pragma once
#include "engine/physics/Joint.h"

namespace engine {

// Turns about one axis only (an elbow, a knee, a door), optionally between two
// angles. The angle is the own body's rotation about the axis (right-handed)
// relative to the rest pose, in degrees.
class HingeJoint : public Joint {
public:
    Kind kind() const override { return Kind::Hinge; }

    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    float minAngle() const { return minAngle_; }
    float maxAngle() const { return maxAngle_; }
    // Degrees in [-180, 180]; swapped when given the wrong way round.
    void SetLimits(float minDegrees, float maxDegrees);

    // The current angle, degrees in (-180, 180].
    float angle() const;

private:
    bool useLimits_ = false;
    float minAngle_ = -90.0f;
    float maxAngle_ = 90.0f;
};

}  // namespace engine
