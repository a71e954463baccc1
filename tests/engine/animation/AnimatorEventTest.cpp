/*
 * Tests when an animator raises the events placed on a clip's timeline. Helpers build a clip, wrap
 * it in a controller of one layer and one state, and put that on a new object whose listener
 * appends event names to a list. Some tests move time by hand with Advance and compare the list;
 * others run the world's frames to check the order within a frame and the effect of disabling.
 * Each Use replaces the animator pointer, so settings such as speed have to follow that call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorControllerRegistry.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Event times are fractions of the clip's length, not seconds: 0.5 on a clip of 0.5 s falls at
// 0.25 s.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, bool loop,
                                    std::vector<std::pair<std::string, float>> events) {
    auto c = std::make_shared<AnimationClip>(name, length, loop);
    for (auto& [n, t] : events) c->AddEventAtNormalizedTime(n, t);
    return c;
}

// One object with an animator; every event raised is recorded with the state playing.
class AnimatorEventTest : public testing_support::WorldTest {
protected:
    // The recording listener is added here, before any listener a test adds, so a name is expected
    // in the list even when a later listener destroys the object.
    void Use(std::shared_ptr<const AnimatorController> c) {
        object = world.NewObject("Model");
        animator = object->AddComponent<Animator>();
        animator->SetController(std::move(c));
        animator->animationEvent.Add([this](const std::string& n) { events.push_back(n); });
    }
    // A set of one layer and one state playing this clip.
    void UseClip(std::shared_ptr<AnimationClip> clip, float stateSpeed = 1.0f) {
        auto c = std::make_shared<AnimatorController>("Test");
        c->AddLayer("Base");
        c->AddState(0, "Only", std::move(clip), stateSpeed);
        Use(c);
    }
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> events;
};

using Names = std::vector<std::string>;

TEST_F(AnimatorEventTest, EventsFireAtTheirTimesOncePerPassInTimeOrder) {
    // A 1 s looping clip with events at 0, 0.25 and 0.75.
    UseClip(Clip("Loop", 1.0f, true, {{"C", 0.75f}, {"A", 0.0f}, {"B", 0.25f}}));
    struct Case {
        float step;      // seconds
        Names expected;  // raised by this step, after the earlier ones
    };
    // The steps add up on one animator, whose time runs 0.1, 0.2, 0.25, 0.25, 0.26, 1.02, 3.02.
    // The step that lands on 0.25 is the one expected to raise B.
    const Case cases[] = {
        {0.1f, {"A"}},              // the event at 0 on the first step
        {0.1f, {}},                 // 0.2: nothing passed
        {0.05f, {"B"}},             // reaches exactly 0.25: an event at the step's end waits
        {0.0f, {}},                 // a zero step raises nothing
        {0.01f, {}},                // 0.26: B is not raised twice
        {0.76f, {"C", "A"}},        // 1.02: over C and the wrap
        {2.0f, {"B", "C", "A", "B", "C", "A"}},  // two whole passes, each once, in order
    };
    for (const Case& c : cases) {
        events.clear();
        animator->Advance(c.step);
        EXPECT_EQ(events, c.expected) << "step " << c.step;
    }
    // The steps sum to 3.02 s on a 1 s clip. Normalized time is not wrapped by the loop: its whole
    // part counts the finished passes.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 3.02f, 1e-4f);
}

TEST_F(AnimatorEventTest, SpeedScalesTheTimelineAndZeroStopsIt) {
    struct Case {
        float animatorSpeed, stateSpeed;
        Names afterHalfSecond;
    };
    // The two speeds multiply. Five steps of 0.1 s reach 0.5 at speed 1, short of Mid at 0.6, and
    // 1.0 at speed 2, past it. At speed 0 time never moves, so even the event at 0 stays silent.
    const Case cases[] = {
        {1.0f, 1.0f, {"Start"}},
        {2.0f, 1.0f, {"Start", "Mid"}},
        {1.0f, 2.0f, {"Start", "Mid"}},
        {0.0f, 1.0f, {}},
        {-1.0f, 1.0f, {}},  // negative plays as 0
    };
    for (const Case& c : cases) {
        events.clear();
        UseClip(Clip("Swing", 1.0f, false, {{"Start", 0.0f}, {"Mid", 0.6f}}), c.stateSpeed);
        // Has to come after UseClip, which has just made a new animator.
        animator->speed = c.animatorSpeed;
        for (int i = 0; i < 5; ++i) animator->Advance(0.1f);
        EXPECT_EQ(events, c.afterHalfSecond) << c.animatorSpeed << " x " << c.stateSpeed;
        Destroy(object);
    }
}

TEST_F(AnimatorEventTest, AClipThatDoesNotLoopRaisesItsEndOnceAndHolds) {
    // The first step stops at 0.3 s of 0.5 s. The second would reach 0.6 s, so it passes the end,
    // raises End and holds there at normalized time 1.
    UseClip(Clip("Die", 0.5f, false, {{"End", 1.0f}}));
    animator->Advance(0.3f);
    EXPECT_TRUE(events.empty());
    animator->Advance(0.3f);
    EXPECT_EQ(events, Names{"End"});
    animator->Advance(5.0f);
    EXPECT_EQ(events, Names{"End"});
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorEventTest, FramesRaiseEventsInTheAnimationPhase) {
    UseClip(Clip("Loop", 0.5f, true, {{"Tick", 0.5f}}));
    bool sawUpdateFirst = false;
    struct Probe : Behaviour {
        bool* flag;
        // No real frame has this number, so an event raised before the first Update could not pass
        // as being in the same frame.
        int frame = -1;
        void Update() override { frame = Time::frameCount(); }
    };
    auto* probe = object->AddComponent<Probe>();
    probe->flag = &sawUpdateFirst;
    // The frame numbers agree only if Update has already run in the frame that raises the event.
    // Each event overwrites the flag.
    animator->animationEvent.Add([&](const std::string&) { sawUpdateFirst = probe->frame == Time::frameCount(); });
    world.Advance(1.0);
    EXPECT_EQ(events.size(), 2u);  // at 0.25 s and 0.75 s
    EXPECT_TRUE(sawUpdateFirst);
}

// A listener may destroy the animator's object at once: the rest of the step's events are dropped.
TEST_F(AnimatorEventTest, AListenerMayDestroyTheAnimatorAtOnce) {
    UseClip(Clip("Loop", 1.0f, true, {{"A", 0.1f}, {"B", 0.2f}}));
    // B at 0.2 s lies within the same 0.5 s step, so it would be raised if the step went on. The
    // animator pointer must not be used after this, but the list belongs to the fixture and can
    // still be read.
    animator->animationEvent.Add([this](const std::string&) { DestroyImmediate(object); });
    animator->Advance(0.5f);
    EXPECT_EQ(events, Names{"A"});
}

TEST_F(AnimatorEventTest, ADisabledOrInactiveAnimatorStandsStill) {
    UseClip(Clip("Loop", 0.5f, true, {{"Tick", 0.5f}}), 2.0f);
    world.Step();
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Only"));
    EXPECT_EQ(info.nameHash, Animator::StringToHash("Only"));
    // The length is the clip's own and is not divided by the state's speed of 2.
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FLOAT_EQ(info.speed, 2.0f);
    EXPECT_TRUE(info.loop);
    // The controller has a single layer, and no transition is running on it, so neither query has
    // a state to describe.
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(1).valid);
    EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).valid);
    const float before = info.normalizedTime;
    animator->SetEnabled(false);
    world.Advance(1.0);
    object->SetActive(true);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    animator->SetEnabled(true);
    // The component is enabled again first, so that only the inactive object can be what holds the
    // time still.
    object->SetActive(false);
    world.Advance(1.0);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    EXPECT_TRUE(events.empty());
    object->SetActive(true);
    world.Advance(1.0);
    // One second at speed 2 over a 0.5 s clip is about 4 passes; the bound of 3 leaves room for
    // frame steps.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before + 3.0f);
    EXPECT_FALSE(events.empty());
}

}  // namespace
