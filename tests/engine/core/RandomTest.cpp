/*
 * Checks that draws repeat for a given seed and stay within their bounds. Random is used through
 * static calls, so each test first makes a TestWorld, whose argument seeds the sequence. Integer
 * ranges leave out the maximum, while float ranges may include it.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "tests/support/TestWorld.h"

using engine::Random;
using testing_support::TestWorld;

TEST(RandomTest, SameSeedSameDraws) {
    std::vector<int> a, b;
    {
        TestWorld w(99);
        for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    }
    {
        // The first world is gone by now, so this one starts the sequence afresh from the same
        // seed.
        TestWorld w(99);
        for (int i = 0; i < 20; ++i) b.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(a, b);
    TestWorld w(100);
    std::vector<int> c;
    for (int i = 0; i < 20; ++i) c.push_back(Random::Range(0, 1000));
    EXPECT_NE(a, c);
    Random::InitState(99);
    std::vector<int> d;
    for (int i = 0; i < 20; ++i) d.push_back(Random::Range(0, 1000));
    EXPECT_EQ(a, d) << "reseeding restarts the sequence";
}

struct IntRange {
    int min, max;
};
class RandomIntRangeTest : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRangeTest, MaxIsExcludedAndEveryValueIsReached) {
    TestWorld w(7);
    const auto [min, max] = GetParam();
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LT(v, max);
        seen.insert(v);
    }
    // With both bounds checked in the loop, max - min distinct values means that none was missed:
    // {-5, 5} must give 10 values, -5 to 4. The fixed seed makes the 2000 draws the same on each
    // run.
    EXPECT_EQ(static_cast<int>(seen.size()), max - min);
}
INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         ::testing::Values(IntRange{0, 2}, IntRange{0, 3}, IntRange{-5, 5}, IntRange{10, 11}));

TEST(RandomTest, EmptyAndReversedIntRangesGiveMin) {
    TestWorld w;
    EXPECT_EQ(Random::Range(4, 4), 4);
    // A reversed range is not swapped: the first argument comes back, 9 and not 2.
    EXPECT_EQ(Random::Range(9, 2), 9);
}

TEST(RandomTest, FloatRangeIsClosedAndShapesStayInside) {
    TestWorld w(3);
    for (int i = 0; i < 2000; ++i) {
        float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // The small margin allows for float rounding in the computed length.
        ASSERT_LE(glm::length(Random::insideUnitSphere()), 1.0f + 1e-6f);
        ASSERT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-5f);
    }
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}
