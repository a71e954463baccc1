#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "autopilot/ViewTurnerTarnwick.h"

namespace {

// A view that turns by `gain` degrees per pixel of drag, `lag` frames after the drag.
struct SimulatedView {
    float gain;
    int lag;
    float heading = 0;
    std::deque<float> pending;
    void Drag(float pixels) {
        pending.push_back(pixels);
        while (static_cast<int>(pending.size()) > lag) {
            heading += gain * pending.front();
            pending.pop_front();
        }
        heading = std::remainder(heading, 360.0f);
    }
};

struct Case {
    float gain;  // degrees per pixel, the sign the direction a drag to the right turns
    int lag;
    float from, to;
};

// Whatever the view's unknown sensitivity and sign, the turner gets there and stays there.
TEST(ViewTurnerTarnwickTest, ReachesAndHoldsTheWantedHeadingWhateverTheGain) {
    const Case cases[] = {
        {0.25f, 1, 0, 90},   {0.05f, 1, 0, -120}, {2.0f, 2, 10, 170},
        {-0.3f, 1, 0, 60},   {-1.5f, 2, 30, -100}, {0.6f, 0, 170, -170},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gain " << c.gain << " lag " << c.lag << " " << c.from << " -> " << c.to);
        ViewTurnerTarnwick turner;
        SimulatedView view{c.gain, c.lag, c.from, {}};
        int settledAt = -1;
        for (int frame = 0; frame < 600; ++frame) {
            view.Drag(turner.Step(view.heading, c.to));
            const bool close = std::fabs(ViewTurnerTarnwick::Difference(view.heading, c.to)) <= 5.0f;
            if (close && settledAt < 0) settledAt = frame;
            if (!close) settledAt = -1;
        }
        ASSERT_GE(settledAt, 0) << "ended at " << view.heading;
        EXPECT_LT(settledAt, 300);
        EXPECT_NEAR(std::fabs(turner.gain()), std::fabs(c.gain), std::fabs(c.gain) * 0.5f);
    }
}

TEST(ViewTurnerTarnwickTest, TurnsTheShortWayRoundAndRestsInsideTheDeadZone) {
    ViewTurnerTarnwick turner;
    // From 170 to -170 is 20 degrees to the right, across the wrap.
    EXPECT_GT(turner.Step(170, -170), 0.0f);
    ViewTurnerTarnwick resting;
    EXPECT_EQ(resting.Step(45, 45 + resting.deadZoneDegrees * 0.5f), 0.0f);
}

TEST(ViewTurnerTarnwickTest, DifferenceWrapsIntoHalfOpenRange) {
    const struct {
        float a, b, d;
    } cases[] = {{10, 350, 20}, {350, 10, -20}, {180, 0, 180}, {-180, 0, 180}, {540, 0, 180}, {0, 0, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ViewTurnerTarnwick::Difference(c.a, c.b), c.d) << c.a << " " << c.b;
}

}  // namespace
