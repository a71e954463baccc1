/*
 * Plays tweens, sequences and transform tweens in a test world and checks the values, callbacks
 * and count of active tweens that result. Most tweens read and write a plain float through a
 * getter and a setter, so a test can look at the motion directly. Tests run time forward with
 * world.Advance, in real seconds, or world.Step, in frames, and compare values in mid-motion with
 * a tolerance of about a frame's movement. The time scale and the tween manager are reached
 * through static calls, so they are shared by whatever plays in the same test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// One frame's time. It is added to an Advance that must get past an end or start time, so that
// rounding can't leave the tween a frame short. Its address also serves as a tween target further
// down.
constexpr double kFrame = 1.0 / 60.0;

// One float that tweens move, and a record of callbacks.
class TweenTest : public testing_support::WorldTest {
protected:
    // The getter is read when the motion starts, not when the tween is made, so a test may change
    // value during a delay. Callers may drop the returned pointer and the tween still plays.
    std::shared_ptr<ValueTween<float>> Move(float end, float duration) {
        return Tweens::To<float>([this] { return value; }, [this](const float& v) { value = v; }, end, duration);
    }
    float value = 0;
    std::vector<std::string> calls;
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndEndsExactlyOnTime) {
    auto t = Move(10, 1);
    EXPECT_EQ(t->ease(), Ease::OutQuad);
    t->OnComplete([this] { calls.push_back("done"); });
    world.Advance(0.5);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so 7.5 of 10. A linear default would give 5.
    EXPECT_NEAR(value, 7.5f, 0.05f);
    EXPECT_TRUE(calls.empty());
    world.Advance(0.5 + kFrame);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
    EXPECT_FALSE(t->IsActive());  // auto-killed
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, GameTimeStopsAtTimeScaleZeroRealTimeDoesNot) {
    float real = 0;
    Move(1, 1)->SetEase(Ease::Linear);
    Tweens::To<float>([&] { return real; }, [&](const float& v) { real = v; }, 1, 1)
        ->SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::SetTimeScale(0);
    world.Advance(0.5);
    // Game time stood still for this half second, while the real-time tween covered 0.5 of its 1
    // second.
    EXPECT_EQ(value, 0);
    EXPECT_NEAR(real, 0.5f, 0.02f);
    Time::SetTimeScale(2);
    world.Advance(0.25);
    // At time scale 2, a quarter of a real second is 0.5 seconds of game time, so value goes from
    // 0 to 0.5 while real only goes from 0.5 to 0.75.
    EXPECT_NEAR(value, 0.5f, 0.04f);
    EXPECT_NEAR(real, 0.75f, 0.02f);
}

TEST_F(TweenTest, DelayHoldsTheValueAndStartTakesTheCurrentValue) {
    auto t = Move(10, 1);
    t->SetDelay(0.5f).SetEase(Ease::Linear).OnStart([this] { calls.push_back("start"); });
    world.Advance(0.25);
    value = 4;  // moved by someone else before the tween starts
    world.Advance(0.25 + kFrame);
    ASSERT_EQ(calls.size(), 1u);
    // The tween started at 0.5 seconds and one extra frame has already played. That frame is worth
    // 6 / 60 = 0.1, which the tolerance of 0.15 below has to cover.
    world.Advance(0.5);
    EXPECT_NEAR(value, 7.0f, 0.15f);  // halfway from 4 to 10
}

struct LoopCase {
    const char* name;
    LoopType type;
    double at;
    float expected;
};

// TweenTest already derives from the gtest Test class, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAtTime) {
    const LoopCase c = GetParam();
    Move(10, 1)->SetEase(Ease::Linear).SetLoops(3, c.type);
    world.Advance(c.at);
    // A frame moves the value by 10 / 60, about 0.17, so 0.2 allows for being one frame off.
    EXPECT_NEAR(value, c.expected, 0.2f);
}

// Each loop runs 0 to 10 in one second. At 1.25 the second loop is a quarter through: Restart
// gives 2.5, and Yoyo, running backwards, 10 - 2.5 = 7.5. Incremental adds each finished loop, so
// 1.5 gives 10 + 5 = 15. The rows at 3.1 lie past the end, where Yoyo rests at 10 because its
// third loop runs forwards.
INSTANTIATE_TEST_SUITE_P(
    ThreeLoops, TweenLoops,
    ::testing::Values(LoopCase{"RestartSecondLoop", LoopType::Restart, 1.25, 2.5f},
                      LoopCase{"YoyoBackwards", LoopType::Yoyo, 1.25, 7.5f},
                      LoopCase{"YoyoThirdForward", LoopType::Yoyo, 2.25, 2.5f},
                      LoopCase{"IncrementalKeepsGoing", LoopType::Incremental, 1.5, 15.0f},
                      LoopCase{"RestartEndsAtEnd", LoopType::Restart, 3.1, 10.0f},
                      LoopCase{"YoyoOddCountEndsAtEnd", LoopType::Yoyo, 3.1, 10.0f}),
    [](const ::testing::TestParamInfo<LoopCase>& i) { return std::string(i.param.name); });

TEST_F(TweenTest, EndlessLoopsStepButNeverComplete) {
    int steps = 0;
    auto t = Move(1, 0.5f);
    // A loop count of -1 repeats without end. Two seconds of 0.5 second loops make 4 steps, and
    // OnComplete must stay silent.
    t->SetLoops(-1).OnStepComplete([&] { ++steps; }).OnComplete([this] { calls.push_back("done"); });
    world.Advance(2.0 + kFrame);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(t->IsPlaying());
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    auto a = Move(10, 1);
    a->SetId(7).OnComplete([this] { calls.push_back("a done"); }).OnKill([this] { calls.push_back("a killed"); });
    world.Advance(0.25);
    const float mid = value;
    // Kill returns how many tweens it ended. Without the completing flag the value stays where it
    // was and OnKill runs but OnComplete doesn't.
    EXPECT_EQ(Tweens::Kill(7), 1);
    EXPECT_EQ(calls, std::vector<std::string>{"a killed"});
    world.Advance(0.5);
    EXPECT_EQ(value, mid);

    // Only the address matters here: it is a tag to find the tween by, and the tween moves value,
    // not this int.
    int target = 0;
    Move(20, 1)->SetTarget(&target).OnComplete([this] { calls.push_back("b done"); });
    EXPECT_TRUE(Tweens::IsTweening(&target));
    EXPECT_EQ(Tweens::KillTarget(&target, true), 1);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(calls.back(), "b done");
    EXPECT_FALSE(Tweens::IsTweening(&target));
    EXPECT_EQ(Tweens::Kill(7), 0);  // already gone
}

TEST_F(TweenTest, UpdateCallbackRunsEveryFrameItPlays) {
    int updates = 0;
    Move(1, 0.1f)->OnUpdate([&] { ++updates; });
    // More frames than the tween needs, so an update callback that kept running after the end
    // would push the count above 6.
    world.Step(20);
    EXPECT_EQ(updates, 6);  // 0.1 s at 60 frames per second
}

TEST_F(TweenTest, LinkedTweenDiesWithItsObject) {
    GameObject* go = world.NewObject("mover");
    // Nothing here kills the tween by hand. Only 4 of its 60 frames are played in all, so a count
    // of zero can't come from it finishing.
    TransformTweens::DOLocalMove(go->transform(), {5, 0, 0}, 1);
    world.Step(2);
    Destroy(go);
    world.Step(2);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayedCallOnEitherClock) {
    Tweens::DelayedCall(0.5f, [this] { calls.push_back("game"); });
    // The last argument puts the wait on real time, so this call fires while the time scale is 0.
    // The game-time call has used up none of its wait by then and needs the full 0.5 seconds after
    // the scale returns to 1.
    Tweens::DelayedCall(0.5f, [this] { calls.push_back("real"); }, true);
    Time::SetTimeScale(0);
    world.Advance(0.5 + kFrame);
    EXPECT_EQ(calls, std::vector<std::string>{"real"});
    Time::SetTimeScale(1);
    world.Advance(0.5 + kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"real", "game"}));
}

// Ending a tween early, before its delay is over or during its motion, lands
// on the end value and completes it once, whichever way it is ended.
TEST_F(TweenTest, EndingADelayedTweenEarlyReachesTheEndAndCompletes) {
    struct Case {
        const char* how;
        double after;  // seconds played before ending it
        // A plain function pointer, so the lambdas below can't capture anything. Those that ignore
        // the tween find it by id 11 or by the address of kFrame, which they can name because it
        // is a namespace constant.
        void (*end)(Tween&);
    };
    // The delay is 0.5 seconds and the motion 1 second, so 0.25 falls inside the delay and 0.75 a
    // quarter of the way into the motion.
    const Case cases[] = {
        {"Complete during the delay", 0.25, [](Tween& t) { t.Complete(); }},
        {"Complete while moving", 0.75, [](Tween& t) { t.Complete(); }},
        {"Kill(true) during the delay", 0.25, [](Tween& t) { t.Kill(true); }},
        {"Kill(true) while moving", 0.75, [](Tween& t) { t.Kill(true); }},
        {"kill by id, completing, during the delay", 0.25, [](Tween&) { Tweens::Kill(11, true); }},
        {"kill by target, completing, while moving", 0.75, [](Tween&) { Tweens::KillTarget(&kFrame, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // All cases share the fixture's value, and the previous one left it at 10.
        value = 0;
        int started = 0, completed = 0;
        auto t = Move(10, 1);
        t->SetDelay(0.5f).SetEase(Ease::Linear).SetId(11).SetTarget(&kFrame);
        t->OnStart([&] { ++started; }).OnComplete([&] { ++completed; });
        world.Advance(c.after);
        c.end(*t);
        EXPECT_FLOAT_EQ(value, 10);
        // OnStart must run exactly once even when the tween is ended before its delay is over.
        EXPECT_EQ(started, 1);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t->IsActive());
        // As long as delay and motion together, so a tween that was still alive would have time to
        // complete a second time.
        world.Advance(1.5);
        EXPECT_FLOAT_EQ(value, 10);  // nothing plays on afterwards
        EXPECT_EQ(completed, 1);
    }
}

class SequenceTest : public TweenTest {
protected:
    // Takes a pointer so that one test can drive both value and other. The float must outlive the
    // tween, which holds the bare pointer.
    std::shared_ptr<ValueTween<float>> Linear(float* v, float end, float duration) {
        auto t = Tweens::To<float>([v] { return *v; }, [v](const float& x) { *v = x; }, end, duration);
        t->SetEase(Ease::Linear);
        return t;
    }
    float other = 0;
};

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTweensOnOneTimeline) {
    auto s = Tweens::NewSequence();
    s->Append(Linear(&value, 10, 1));        // value 0 -> 10 over [0, 1]
    s->Join(Linear(&other, 4, 0.5f));        // other 0 -> 4 over [0, 0.5]
    s->AppendInterval(0.5f);                 // rest over [1, 1.5]
    s->Append(Linear(&value, 0, 0.5f));      // value 10 -> 0 over [1.5, 2]; start taken when reached
    // Insert places the tween at an absolute time and ends at 0.5, so the sequence doesn't grow.
    // The chained OnComplete belongs to the sequence, not to the inserted tween, which is why
    // calls is still empty at 1.75 seconds.
    s->Insert(0.25f, Linear(&other, -4, 0.25f)).OnComplete([this] { calls.push_back("done"); });
    EXPECT_FLOAT_EQ(s->duration(), 2.0f);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 1u);  // children play through the sequence only

    world.Advance(0.25);
    EXPECT_NEAR(value, 2.5f, 0.2f);
    world.Advance(0.25);
    EXPECT_NEAR(other, -4.0f, 0.05f);  // inserted tween ended at 0.5 and is written after the joined one
    world.Advance(0.75);
    EXPECT_FLOAT_EQ(value, 10);        // resting in the interval
    world.Advance(0.5);
    // At 1.75 seconds the last tween is halfway from 10 to 0. It moves 20 per second, or 0.33 a
    // frame, hence the wider tolerance.
    EXPECT_NEAR(value, 5.0f, 0.4f);
    EXPECT_TRUE(calls.empty());
    world.Advance(0.25 + kFrame);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_EQ(calls, std::vector<std::string>{"done"});
}

TEST_F(SequenceTest, ADelayedTweenTakesItsDelayOnTheTimeline) {
    auto first = Linear(&value, 10, 0.5f);
    first->SetDelay(0.5f);
    // The full duration counts the delay as well as the motion: 0.5 + 0.5. The sequence uses it to
    // place the next tween at 1 second.
    EXPECT_FLOAT_EQ(first->FullDuration(), 1.0f);
    auto s = Tweens::NewSequence();
    s->Append(first);                    // waits over [0, 0.5], moves over [0.5, 1]
    s->Append(Linear(&other, 4, 0.5f));  // moves over [1, 1.5], not during the first one's motion
    EXPECT_FLOAT_EQ(s->duration(), 1.5f);
    world.Advance(0.25);
    EXPECT_EQ(value, 0);
    world.Advance(0.5);
    EXPECT_NEAR(value, 5.0f, 0.4f);
    EXPECT_EQ(other, 0);
    world.Advance(0.5);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_NEAR(other, 2.0f, 0.2f);
    world.Advance(0.25 + kFrame);
    EXPECT_FLOAT_EQ(other, 4);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, CallbacksFireOnceEachWhenTheirTimeIsPassed) {
    auto s = Tweens::NewSequence();
    s->AppendCallback([this] { calls.push_back("at 0"); });
    s->AppendInterval(0.5f);
    s->AppendCallback([this] { calls.push_back("at 0.5"); });
    // Added last but due second: the order of firing follows the timeline, not the order of the
    // calls.
    s->InsertCallback(0.25f, [this] { calls.push_back("at 0.25"); });
    world.Step(1);
    EXPECT_EQ(calls, std::vector<std::string>{"at 0"});
    // The callback at 0.5 sits on the very end of the sequence and must still fire before the
    // sequence is done.
    world.Advance(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"at 0", "at 0.25", "at 0.5"}));
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStartValues) {
    // Down then up again, the shape of a bobbing icon: p+1 -> p-1 -> p+1.
    value = 1;
    auto s = Tweens::NewSequence();
    s->Append(Linear(&value, -1, 0.5f));
    s->Append(Linear(&value, 1, 0.5f));
    int loops = 0;
    // Real time is needed because the time scale is set to 0 next.
    s->SetLoops(-1).SetUpdate(true).OnStepComplete([&] { ++loops; });
    Time::SetTimeScale(0);
    world.Advance(0.75);
    // At 0.75 seconds the second tween is halfway up from -1 to 1. The value is also 0 at 1.25,
    // but on the way down, so the loop count tells the two apart.
    EXPECT_NEAR(value, 0.0f, 0.1f);
    world.Advance(0.5);
    EXPECT_EQ(loops, 1);
    EXPECT_NEAR(value, 0.0f, 0.1f);  // a quarter into the second loop: going down again from 1
    world.Advance(0.75 + kFrame);
    EXPECT_EQ(loops, 2);
}

TEST_F(SequenceTest, YoyoSequencePlaysBackwards) {
    auto s = Tweens::NewSequence();
    s->Append(Linear(&value, 10, 1));
    s->SetLoops(2, LoopType::Yoyo);
    world.Advance(1.5);
    // Halfway through the backward loop. With an even loop count a yoyo ends at its start value,
    // so the final value is 0, not 10.
    EXPECT_NEAR(value, 5.0f, 0.2f);
    world.Advance(0.5 + kFrame);
    EXPECT_FLOAT_EQ(value, 0);
    EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, KillingTheSequenceStopsItsChildren) {
    auto s = Tweens::NewSequence();
    // The id is set on the sequence, so killing by it must also stop the child, which has no id of
    // its own.
    s->Append(Linear(&value, 10, 1)).SetId(3);
    world.Advance(0.5);
    const float mid = value;
    Tweens::Kill(3);
    world.Advance(1);
    EXPECT_EQ(value, mid);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

class TransformTweenTest : public testing_support::WorldTest {};

TEST_F(TransformTweenTest, MoveScaleAndRotateReachTheirEnds) {
    GameObject* go = world.NewObject();
    Transform& t = go->transform();
    // Three tweens play on one transform at the same time, so each must write only its own part of
    // it.
    TransformTweens::DOLocalMove(t, {1, 2, 3}, 0.5f);
    TransformTweens::DOScale(t, 2.0f, 0.5f);
    TransformTweens::DOLocalRotate(t, {0, 0, 90}, 0.5f);
    world.Advance(0.5 + kFrame);
    EXPECT_NEAR(glm::distance(t.localPosition(), glm::vec3(1, 2, 3)), 0, 1e-4f);
    EXPECT_NEAR(t.localScale().x, 2, 1e-5f);
    EXPECT_NEAR(t.localEulerAngles().z, 90, 0.01f);
}

TEST_F(TransformTweenTest, AdditiveRotationTurnsAFullCircle) {
    GameObject* go = world.NewObject();
    // As a target orientation, 360 degrees equals 0 and would give no turn. The additive mode goes
    // through the whole angle, passing 180 at half time.
    TransformTweens::DORotate(go->transform(), {0, 0, 360}, 1, RotateMode::WorldAxisAdd)->SetEase(Ease::Linear);
    world.Advance(0.5);
    EXPECT_NEAR(go->transform().eulerAngles().z, 180, 2);
    world.Advance(0.5 + kFrame);
    // A quaternion and its negative are the same rotation, and a full turn can end on w = -1, so
    // the sign is dropped.
    EXPECT_NEAR(glm::abs(go->transform().rotation().w), 1, 1e-4f);
}

TEST_F(TransformTweenTest, JumpPeaksMidwayAndLandsOnTheTarget) {
    GameObject* go = world.NewObject();
    TransformTweens::DOLocalJump(go->transform(), {10, 0, 0}, 5, 1, 1)->SetEase(Ease::Linear);
    world.Advance(0.5);
    // Start and target both have y = 0, so the height at the midpoint comes from the jump alone.
    EXPECT_NEAR(go->transform().localPosition().y, 5, 0.1f);
    world.Advance(0.5 + kFrame);
    EXPECT_NEAR(glm::distance(go->transform().localPosition(), glm::vec3(10, 0, 0)), 0, 1e-4f);
}

}  // namespace
