/*
 * Checks the easing curves as plain functions of time, with no world or running tween. A
 * parameterised test takes one row per ease and checks its ends, midpoint, clamping and name. Two
 * plain tests cover what a row can't show: how far a curve leaves the range 0 to 1 between its
 * ends, and what a failed name lookup leaves behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Easing.h"

using engine::Ease;
using engine::Easing;

namespace {

struct EaseCase {
    Ease ease;
    float atHalf;
};

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, StartsAtZeroEndsAtOneAndPassesItsKnownMidpoint) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-4f);
    // Out of range times clamp.
    EXPECT_EQ(Easing::Evaluate(c.ease, -1.0f), 0.0f);
    // Clamped times must give exactly 0 and 1, while the ends above are allowed a rounding error.
    EXPECT_EQ(Easing::Evaluate(c.ease, 2.0f), 1.0f);
    Ease parsed;
    // Name and Parse must be inverses. The ASSERT stops the test on failure, because parsed has no
    // value until Parse sets it.
    ASSERT_TRUE(Easing::Parse(Easing::Name(c.ease), parsed));
    EXPECT_EQ(parsed, c.ease);
}

// In and Out curves mirror each other, so their midpoints add up to 1: InQuad gives 0.5 * 0.5 =
// 0.25 and OutQuad 1 - 0.25 = 0.75. InOut curves meet at 0.5. A new ease is tested only once it
// has a row here, and its name becomes part of the test name, so it must be unique.
INSTANTIATE_TEST_SUITE_P(
    EveryEase, EaseValues,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InSine, 0.292893f},
                      EaseCase{Ease::OutSine, 0.707107f}, EaseCase{Ease::InOutSine, 0.5f},
                      EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                      EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InQuart, 0.0625f},
                      EaseCase{Ease::OutQuart, 0.9375f}, EaseCase{Ease::InOutQuart, 0.5f},
                      EaseCase{Ease::InQuint, 0.03125f}, EaseCase{Ease::OutQuint, 0.96875f},
                      EaseCase{Ease::InOutQuint, 0.5f}, EaseCase{Ease::InExpo, 0.03125f},
                      EaseCase{Ease::OutExpo, 0.96875f}, EaseCase{Ease::InOutExpo, 0.5f},
                      EaseCase{Ease::InCirc, 0.133975f}, EaseCase{Ease::OutCirc, 0.866025f},
                      EaseCase{Ease::InOutCirc, 0.5f}, EaseCase{Ease::InBack, -0.0876975f},
                      EaseCase{Ease::OutBack, 1.0876975f}, EaseCase{Ease::InOutBack, 0.5f},
                      EaseCase{Ease::InElastic, -0.015625f}, EaseCase{Ease::OutElastic, 1.015625f},
                      EaseCase{Ease::InOutElastic, 0.5f}, EaseCase{Ease::InBounce, 0.234375f},
                      EaseCase{Ease::OutBounce, 0.765625f}, EaseCase{Ease::InOutBounce, 0.5f}),
    [](const ::testing::TestParamInfo<EaseCase>& i) { return std::string(Easing::Name(i.param.ease)); });

TEST(EaseShapes, BackOvershootsAndBounceStaysInside) {
    // Each extreme starts at the far end of the range, so the samples have to move it.
    float minIn = 1, maxOut = 0, minBounce = 1, maxBounce = 0;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100;
        minIn = std::min(minIn, Easing::Evaluate(Ease::InBack, t));
        maxOut = std::max(maxOut, Easing::Evaluate(Ease::OutBack, t));
        minBounce = std::min(minBounce, Easing::Evaluate(Ease::OutBounce, t));
        maxBounce = std::max(maxBounce, Easing::Evaluate(Ease::OutBounce, t));
    }
    // InBack is only about -0.088 at its midpoint and dips to about -0.1 near t = 0.42, so this
    // bound needs the sampled sweep. OutBack mirrors it and peaks near 1.1.
    EXPECT_LT(minIn, -0.09f);
    EXPECT_GT(maxOut, 1.09f);
    EXPECT_GE(minBounce, 0.0f);
    EXPECT_LE(maxBounce, 1.0f);
}

TEST(EaseNames, UnknownNameIsRefused) {
    Ease e = Ease::Linear;
    EXPECT_FALSE(Easing::Parse("OutWobble", e));
    EXPECT_EQ(e, Ease::Linear);
}

}  // namespace
