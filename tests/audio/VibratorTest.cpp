/*
 * Checks which rumbles a vibration request sends to the haptics service, and when. Vibrator is
 * never handed a service: a test creates one, and requests reach it while it exists, so a
 * recording service only has to live as long as the test. The first step of a pattern goes out
 * during the call itself, while later steps need a support behaviour and frames to pass, which is
 * why the tests advance the world before they count.
 */
#include "audio/Vibrator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/NullHaptics.h"
#include "tests/support/TestWorld.h"

using engine::HapticType;

namespace {

// A controller that takes every rumble, noting when (real time) and how.
class RecordingHaptics final : public engine::Haptics {
public:
    struct Rumbled {
        double at;
        float low, high;
        int milliseconds;
    };
    explicit RecordingHaptics(testing_support::TestWorld& world) : world_(world) {}
    std::string name() const override { return "recording"; }
    bool Rumble(float low, float high, int milliseconds) override {
        rumbles.push_back({world_.engine().time().unscaledTime, low, high, milliseconds});
        return true;
    }
    std::vector<Rumbled> rumbles;

private:
    testing_support::TestWorld& world_;
};

class VibratorTest : public testing_support::WorldTest {
protected:
    // A bare Behaviour is enough to carry the later steps of a pulse; each call makes a new
    // object.
    engine::Behaviour* Support() { return world.NewObject("support")->AddComponent<engine::Behaviour>(); }
};

TEST(VibratorAloneTest, WithNothingToRumbleItSaysSoOnceAndDoesNothing) {
    struct Case {
        const char* name;
        bool nullService;
    };
    for (const Case c : {Case{"no controller", true}, Case{"no haptics service at all", false}}) {
        SCOPED_TRACE(c.name);
        testing_support::TestWorld world;  // the log line is once per run
        // Stays empty in the second case, so that the test creates no service at all. Declared
        // after the world, it is destroyed before it.
        std::unique_ptr<engine::NullHaptics> haptics;
        if (c.nullService) haptics = std::make_unique<engine::NullHaptics>();
        engine::Behaviour* support = world.NewObject("support")->AddComponent<engine::Behaviour>();
        // Ten requests in all, for one log line.
        for (int i = 0; i < 5; ++i) {
            Vibrator::Vibrate(HapticType::SoftImpact, support);
            Vibrator::Vibrate(HapticType::Failure, support);
        }
        world.Advance(1.0);
        EXPECT_EQ(world.log().Count(Vibrator::kNoControllerLine), 1u);
    }
}

TEST_F(VibratorTest, ASoftImpactIsOneShortGentleRumble) {
    RecordingHaptics haptics(world);
    Vibrator::Vibrate(HapticType::SoftImpact, nullptr);
    ASSERT_EQ(haptics.rumbles.size(), 1u);
    const auto& r = haptics.rumbles[0];
    EXPECT_GT(r.milliseconds, 0);
    EXPECT_LE(r.milliseconds, 100);
    EXPECT_GT(r.low, 0.0f);
    EXPECT_LT(r.low, 0.5f);  // soft: well below a heavy impact
    EXPECT_LT(r.low, engine::Haptics::Pattern(HapticType::HeavyImpact).front().lowFrequency);
    world.Advance(1.0);
    EXPECT_EQ(haptics.rumbles.size(), 1u);
    EXPECT_FALSE(world.log().Contains(Vibrator::kNoControllerLine));
}

TEST_F(VibratorTest, LaterStepsOfAPulseRunOnTheSupportObject) {
    RecordingHaptics haptics(world);
    Vibrator::Vibrate(HapticType::None, Support());
    EXPECT_TRUE(haptics.rumbles.empty());
    const auto& pattern = engine::Haptics::Pattern(HapticType::Failure);
    // A pattern of a single step would show nothing about later steps.
    ASSERT_GT(pattern.size(), 1u);
    // With no support only the first step is felt.
    Vibrator::Vibrate(HapticType::Failure, nullptr);
    world.Advance(1.0);
    ASSERT_EQ(haptics.rumbles.size(), 1u);
    haptics.rumbles.clear();
    world.engine().time().timeScale = 0.0f;  // the steps keep real time
    const double start = world.engine().time().unscaledTime;
    Vibrator::Vibrate(HapticType::Failure, Support());
    world.Advance(1.0);
    ASSERT_EQ(haptics.rumbles.size(), pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        SCOPED_TRACE(i);
        // A step that waits for the first frame at or after its delay may come up to one frame
        // late: at 60 frames a second, one due at 0.11 s would run at about 0.117 s.
        EXPECT_NEAR(haptics.rumbles[i].at - start, pattern[i].delaySeconds, 1.0 / 60 + 1e-6);
        EXPECT_EQ(haptics.rumbles[i].milliseconds, pattern[i].milliseconds);
    }
}

TEST_F(VibratorTest, EveryKindButNoneIsAShortPulse) {
    const HapticType kinds[] = {HapticType::Selection,   HapticType::Success,      HapticType::Warning,
                                HapticType::Failure,     HapticType::LightImpact,  HapticType::MediumImpact,
                                HapticType::HeavyImpact, HapticType::RigidImpact,  HapticType::SoftImpact};
    for (HapticType k : kinds) {
        SCOPED_TRACE(static_cast<int>(k));
        const auto& steps = engine::Haptics::Pattern(k);
        ASSERT_FALSE(steps.empty());
        // The first step must not wait, since it is the only one felt without a support object.
        EXPECT_EQ(steps.front().delaySeconds, 0.0f);
        const auto& last = steps.back();
        // The delay is in seconds and the length in milliseconds: a last step at 0.2 s lasting 60
        // ms ends at 0.26 s and passes.
        EXPECT_LE(last.delaySeconds + last.milliseconds / 1000.0f, 0.3f);
        for (const auto& s : steps) {
            EXPECT_GT(s.milliseconds, 0);
            EXPECT_GE(s.lowFrequency, 0.0f);
            EXPECT_LE(s.highFrequency, 1.0f);
        }
    }
    EXPECT_TRUE(engine::Haptics::Pattern(HapticType::None).empty());
}

}  // namespace
