#include "autopilot/ViewTurnerTarnwick.h"

#include <algorithm>
#include <cmath>

namespace {
// How much of the older frames the gain's sums keep each frame.
constexpr float kSumKeep = 0.92f;
// Drag in the sums, in pixels, before the gain is taken from them.
constexpr float kDragToLearn = 24.0f;
}  // namespace

float ViewTurnerTarnwick::Difference(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

void ViewTurnerTarnwick::Interrupt() {
    hasLast_ = false;
    sumTurn_ = sumDrag_ = 0.0f;
}

float ViewTurnerTarnwick::Step(float observed, float wanted) {
    if (!learnt_) {
        gain_ = initialGain;
        learnt_ = true;
    }
    if (hasLast_) {
        // The turn seen since the last frame answers the drags of the frames before it (a frame or two late);
        // over a few frames the sums' ratio is the gain.
        sumTurn_ = sumTurn_ * kSumKeep + Difference(observed, lastObserved_);
        if (std::fabs(sumDrag_) >= kDragToLearn) {
            float g = sumTurn_ / sumDrag_;
            const float magnitude = std::clamp(std::fabs(g), minGain, maxGain);
            g = std::copysign(magnitude, g);
            gain_ = g;
        }
    }
    hasLast_ = true;
    lastObserved_ = observed;

    const float error = Difference(wanted, observed);
    float drag = 0.0f;
    if (std::fabs(error) > deadZoneDegrees) {
        const float turn = std::clamp(error * shareOfErrorPerFrame, -maxDegreesPerFrame, maxDegreesPerFrame);
        drag = std::clamp(turn / gain_, -maxPixelsPerFrame, maxPixelsPerFrame);
    }
    sumDrag_ = sumDrag_ * kSumKeep + drag;
    return drag;
}
