/*
 * Checks how frame time turns into game time, real time and fixed steps. Most tests step the
 * fixture's world on its virtual clock; the long-frame test builds its own Engine with a scripted
 * clock to force a two-second frame. FixedCounter counts the fixed steps and keeps the delta it
 * saw in the last one.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::WorldTest;

namespace {
struct FixedCounter : Behaviour {
    int steps = 0;
    float deltaSeen = 0;
    void FixedUpdate() override {
        ++steps;
        deltaSeen = Time::deltaTime();
    }
};

// A clock whose frames take whatever the test says.
class ScriptedClock final : public Clock {
public:
    // Public so that a test can change the length of the coming frame between two calls to Frame.
    double next = 1.0 / 60;
    double NextFrameDelta(int) override { return next; }
    bool isVirtual() const override { return true; }
};

using TimeTest = WorldTest;
}  // namespace

TEST_F(TimeTest, VirtualClockAdvancesOneFramePerStep) {
    world.Step(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-6);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 60, 1e-7);
    // The virtual clock follows the target rate: 60 frames at 1/60 s give the first second, then
    // 30 frames at 1/30 s give another.
    Time::SetTargetFrameRate(30);
    world.Step(30);
    EXPECT_NEAR(Time::time(), 2.0, 1e-6);
}

struct ScaleCase {
    float scale;
    int expectedSteps;  // fixed steps in one real second at 60 fps
    float expectedTime;
};

class TimeScaleTest : public WorldTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTest, ScalesGameTimeAndFixedStepsButNotRealTime) {
    auto* c = world.NewObject()->AddComponent<FixedCounter>();
    world.Step();  // Start
    Time::SetTimeScale(GetParam().scale);
    // Drops any steps counted so far. The first frame's 1/60 s is still waiting, too short for a
    // 0.02 s step, and carries over into the measured second.
    c->steps = 0;
    const float t0 = Time::time(), u0 = Time::unscaledTime();
    world.Step(60);
    EXPECT_EQ(c->steps, GetParam().expectedSteps);
    EXPECT_NEAR(Time::time() - t0, GetParam().expectedTime, 1e-5);
    EXPECT_NEAR(Time::unscaledTime() - u0, 1.0, 1e-5);
}

// With the 1/60 s carried over, scale 1 gives 1.0167 / 0.02 = 50.8, so 50 steps; scale 0.5 gives
// 0.5167 / 0.02 = 25.8, so 25; scale 2 gives 100.8, so 100.
INSTANTIATE_TEST_SUITE_P(Scales, TimeScaleTest,
                         ::testing::Values(ScaleCase{1.0f, 50, 1.0f}, ScaleCase{0.5f, 25, 0.5f},
                                           ScaleCase{0.0f, 0, 0.0f}, ScaleCase{2.0f, 100, 2.0f}));

TEST_F(TimeTest, InsideAFixedStepDeltaTimeIsTheFixedStep) {
    auto* c = world.NewObject()->AddComponent<FixedCounter>();
    world.Step(5);
    EXPECT_GT(c->steps, 0);
    // Time::deltaTime changes meaning with the caller: 0.02 s inside FixedUpdate, the frame's 1/60
    // s once the frame is over.
    EXPECT_FLOAT_EQ(c->deltaSeen, 0.02f);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 60, 1e-7) << "outside the step it is the frame's";
}

struct HitchCase {
    const char* name;
    float timeScale;
    double gameSeconds;  // game time the hitch adds
    int fixedSteps;      // fixed steps it runs (with the 1/60 s left from the frame before)
};

class LongFrameTest : public WorldTest, public ::testing::WithParamInterface<HitchCase> {};

// The clamp applies to unscaled time first, then the scale: a two-second hitch
// is maximumDeltaTime of real time, times the scale, of game time.
TEST_P(LongFrameTest, IsClampedBeforeTheTimeScaleAndForGameTimeOnly) {
    const HitchCase& h = GetParam();
    auto clock = std::make_unique<ScriptedClock>();
    // Taken before the clock is moved into the options, so the test can still script it; it stays
    // valid only as long as the engine keeps the clock.
    ScriptedClock* raw = clock.get();
    EngineOptions o;
    o.clock = std::move(clock);
    Engine local(std::move(o));
    auto* c = GameObject::Create("c")->AddComponent<FixedCounter>();
    // A normal 1/60 s frame first, so that the behaviour is started and the leftover time is
    // known.
    local.Frame();
    c->steps = 0;
    Time::SetTimeScale(h.timeScale);
    const double t0 = Time::timeAsDouble(), u0 = Time::unscaledTimeAsDouble();
    raw->next = 2.0;  // a two-second hitch
    local.Frame();
    EXPECT_NEAR(Time::deltaTime(), h.gameSeconds, 1e-6);
    EXPECT_NEAR(Time::timeAsDouble() - t0, h.gameSeconds, 1e-9);
    // Unscaled time keeps the full two seconds: neither the clamp nor the scale touches it.
    EXPECT_NEAR(Time::unscaledDeltaTime(), 2.0, 1e-6);
    EXPECT_NEAR(Time::unscaledTimeAsDouble() - u0, 2.0, 1e-9);
    EXPECT_EQ(c->steps, h.fixedSteps) << "fixed steps follow the clamped, scaled time";
}

INSTANTIATE_TEST_SUITE_P(Scales, LongFrameTest,
                         ::testing::Values(HitchCase{"normal", 1.0f, 0.1, 5}, HitchCase{"half", 0.5f, 0.05, 3},
                                           HitchCase{"double", 2.0f, 0.2, 10}, HitchCase{"stopped", 0.0f, 0.0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeTest, NegativeTimeScaleIsTakenAsStopped) {
    Time::SetTimeScale(-1);
    // The negative value is stored as 0, so game time stays at zero through the ten frames instead
    // of running backwards.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    world.Step(10);
    EXPECT_EQ(Time::time(), 0.0f);
}
