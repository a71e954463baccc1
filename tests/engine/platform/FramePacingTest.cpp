/*
 * Feeds frame times in milliseconds to FramePacing and checks the percentiles, the worst time and
 * the counts of long frames it reports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/FrameLoop.h"

using engine::FramePacing;

namespace {

TEST(FramePacing, PercentilesAndLateFramesFromTheSteps) {
    FramePacing p;
    EXPECT_EQ(p.PercentileMs(0.5), 0.0) << "no frames";
    // 90 steady frames, 9 slow ones and one stall.
    for (int i = 0; i < 90; ++i) p.Add(16.7);
    for (int i = 0; i < 9; ++i) p.Add(30.0);
    p.Add(250.0);
    EXPECT_EQ(p.frames(), 100);
    struct Case {
        double share, ms;
    };
    // With 100 frames, share 0.9 lands on the 90th, the last steady one, and 0.99 on the 99th, the
    // last slow one. Results are 0.1 ms above the time added, and the 250 ms stall reads as 100.
    for (const Case& c : {Case{0.0, 16.8}, Case{0.5, 16.8}, Case{0.9, 16.8}, Case{0.95, 30.1}, Case{0.99, 30.1}, Case{1.0, 100.0}})
        EXPECT_NEAR(p.PercentileMs(c.share), c.ms, 1e-9) << "share " << c.share;
    EXPECT_EQ(p.worstMs(), 250.0) << "the worst is kept exactly, past the last step";
    EXPECT_EQ(p.LongerThan(25.0), 10);
    // A frame of exactly the limit is counted too, so all 100 are included.
    EXPECT_EQ(p.LongerThan(16.7), 100);
    EXPECT_EQ(p.LongerThan(50.0), 1);
}

TEST(FramePacing, BadTimesCountAsZero) {
    FramePacing p;
    p.Add(-3.0);  // a clock stepping back
    // NaN compares false with everything, so a plain test for negative times would let it through.
    p.Add(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(p.frames(), 2);
    EXPECT_NEAR(p.PercentileMs(1.0), 0.0, 1e-9);
    EXPECT_EQ(p.worstMs(), 0.0);
}

}  // namespace
