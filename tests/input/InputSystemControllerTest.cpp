/*
 * Plays scripted touches through the whole rig and checks which of the two screen halves each
 * finger drives. Play injects one frame's actions and steps, while the fixture's listeners write
 * every published value into a text log, so a whole gesture is compared as a single string. The
 * controller's two touch ids are checked beside the log, with -1 meaning that no finger owns that
 * half. Other tests cover buttons, pausing, switching off and on, and the mouse on the same rig.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/input/TouchRigFixture.h"

namespace {

enum class Act { Down, Move, Up, Cancel };
struct Inject {
    Act act;
    std::int64_t finger;  // the platform's source id
    glm::vec2 at{0, 0};   // screen pixels
};
using Frame = std::vector<Inject>;

// The ids are those expected after the last frame. They are not the source ids in Inject: source
// finger 1 landing first gets touch id 0, and a freed id is used again. In the first case finger 2
// moves from (1000, 300) to (1040, 290), which is (40, -10) pixels and so logs R(20,-5) at two
// pixels a unit.
struct RoutingCase {
    const char* name;
    std::vector<Frame> frames;  // one stepped frame each
    std::string log;            // what the two areas published, frame by frame
    int leftTouchId, rightTouchId;
};

class RoutingTest : public TouchRigTest {
protected:
    // Actions in one Frame are all injected before its single step, so they reach the controller
    // together. An empty Frame still steps, which shows what a resting or just released finger
    // publishes.
    void Play(const std::vector<Frame>& frames) {
        for (const Frame& f : frames) {
            for (const Inject& i : f) {
                switch (i.act) {
                    case Act::Down: input.InjectTouchDown(i.finger, i.at); break;
                    case Act::Move: input.InjectTouchMove(i.finger, i.at); break;
                    case Act::Up: input.InjectTouchUp(i.finger, i.at); break;
                    // A cancel carries no position, so the case's default at is not used.
                    case Act::Cancel: input.InjectTouchCancel(i.finger); break;
                }
            }
            Step();
        }
    }
};

// Left half: x < 640; one local unit is two pixels.
const std::vector<RoutingCase> kRoutingCases = {
    {"LeftFingerThenRightFinger",
     {{{Act::Down, 1, {200, 300}}},
      {{Act::Down, 2, {1000, 300}}},
      {{Act::Move, 1, {300, 300}}, {Act::Move, 2, {1040, 290}}},
      {{Act::Move, 2, {1060, 290}}},
      {{Act::Up, 1, {300, 300}}, {Act::Up, 2, {1060, 290}}},
      {}},
     "L(0,0) | L(0,0) R(0,0) | L(1,0) R(20,-5) | L(1,0) R(10,0) | L(0,0) R(0,0) | | ",
     -1, -1},
    {"JoystickFingerSlidingIntoTheRightHalfKeepsSteering",
     {{{Act::Down, 1, {500, 300}}},
      {{Act::Move, 1, {900, 300}}},
      {{Act::Move, 1, {900, 600}}},
      {},
      {{Act::Up, 1, {900, 600}}}},
     "L(0,0) | L(1,0) | L(0.8,0.6) | L(0.8,0.6) | L(0,0) | ",
     -1, -1},
    {"DragFingerSlidingIntoTheLeftHalfNeverSteers",
     {{{Act::Down, 1, {700, 300}}},
      {{Act::Move, 1, {300, 300}}},
      {}},
     "R(0,0) | R(-200,0) | R(0,0) | ",
     -1, 0},
    {"TwoFingersAtOnceAndASecondFingerInAnOwnedAreaIsIgnored",
     {{{Act::Down, 1, {200, 300}}, {Act::Down, 2, {1000, 300}}},
      {{Act::Down, 3, {300, 100}}, {Act::Down, 4, {1100, 100}}},
      {{Act::Move, 3, {400, 100}}, {Act::Move, 4, {1200, 100}}}},
     "L(0,0) R(0,0) | L(0,0) R(0,0) | L(0,0) R(0,0) | ",
     0, 1},
    {"TouchOnAButtonInTheRightHalfMovesNothing",
     {{{Act::Down, 1, TouchRigTest::kRightButton}},
      {{Act::Move, 1, {900, 300}}},
      {{Act::Up, 1, {900, 300}}}},
     "| | | ",
     -1, -1},
    {"TouchOnAButtonInTheLeftHalfMovesNothing",
     {{{Act::Down, 1, TouchRigTest::kLeftButton}},
      {{Act::Move, 1, {300, 300}}},
      {{Act::Up, 1, {300, 300}}}},
     "| | | ",
     -1, -1},
    {"ButtonInTheLeftHalfWhileTheDragAreaIsHeld",
     {{{Act::Down, 1, {1000, 300}}},
      {{Act::Down, 2, TouchRigTest::kLeftButton}},
      {{Act::Move, 2, {300, 300}}}},
     "R(0,0) | R(0,0) | R(0,0) | ",
     -1, 0},
    {"ButtonTouchLeavesTheOtherFingersRouted",
     {{{Act::Down, 1, {200, 300}}},
      {{Act::Down, 2, TouchRigTest::kRightButton}},
      {{Act::Move, 2, {1000, 300}}}},
     "L(0,0) | L(0,0) | L(0,0) | ",
     0, -1},
    {"CanceledTouchesReleaseBothAreas",
     {{{Act::Down, 1, {200, 300}}, {Act::Down, 2, {1000, 300}}},
      {{Act::Cancel, 1}, {Act::Cancel, 2}},
      {},
      {{Act::Down, 3, {1000, 300}}}},
     "L(0,0) R(0,0) | L(0,0) R(0,0) | | R(0,0) | ",
     -1, 0},
    {"TapCanceledInTheFrameItLandedEndsNextFrame",
     {{{Act::Down, 1, {200, 300}}, {Act::Cancel, 1}},
      {}},
     "L(0,0) | L(0,0) | ",
     -1, -1},
    {"FingerLandingOutsideBothAreasIsIgnored",
     {{{Act::Down, 1, {-10, 300}}},
      {{Act::Move, 1, {300, 300}}}},
     "| | ",
     -1, -1},
};

TEST_F(RoutingTest, EachFingerStaysWithTheAreaWhereItLanded) {
    for (const RoutingCase& c : kRoutingCases) {
        SCOPED_TRACE(c.name);
        log.clear();
        Play(c.frames);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(controller->leftTouchId, c.leftTouchId);
        EXPECT_EQ(controller->rightTouchId, c.rightTouchId);
        // Lift whatever is still down and let the areas settle for the next case.
        input.ReleaseAll();
        // Steps the world directly, so no frame marks are added; anything the release publishes is
        // wiped by the next case's log.clear().
        world.Step(2);
        // An id left over here would make the next case fail for the wrong reason, so the test
        // stops instead.
        ASSERT_EQ(controller->leftTouchId, -1);
        ASSERT_EQ(controller->rightTouchId, -1);
    }
}

// Press and release are played separately so that isPressed can be read while the finger is down.
// The log must hold nothing but the two frame marks, as neither area may react to a touch the
// button took.
TEST_F(RoutingTest, AButtonTouchIsTheButtonsOwn) {
    int clicks = 0;
    rightButton->onClick.Add([&] { ++clicks; });
    Play({{{Act::Down, 1, kRightButton}}});
    EXPECT_TRUE(rightButton->isPressed());
    Play({{{Act::Up, 1, kRightButton}}});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, "| | ");
}

TEST_F(RoutingTest, PausingOrSwitchingOffReleasesBothAreas) {
    struct Case {
        const char* name;
        bool pause;  // else switched off
    } cases[] = {{"Pause", true}, {"SwitchOff", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->SetEnabled(true);
        // Undoes the pause of the case before; without it the new touches would land while still
        // paused.
        world.engine().BroadcastPause(false);
        Play({{{Act::Down, 1, {200, 300}}, {Act::Down, 2, {1000, 300}}}});
        ASSERT_EQ(controller->leftTouchId, 0);
        log.clear();
        if (c.pause)
            world.engine().BroadcastPause(true);
        else
            controller->SetEnabled(false);
        // There is no "|" because no frame is stepped: both areas publish from inside the call,
        // the right one before the left.
        EXPECT_EQ(log, "R(0,0) L(0,0) ");
        EXPECT_EQ(controller->leftTouchId, -1);
        EXPECT_EQ(controller->rightTouchId, -1);
        EXPECT_FALSE(pad->gameObject()->activeSelf());
        // The fingers are still down in the input system even though the controller let go of
        // them, so they are lifted before the next case.
        input.ReleaseAll();
        world.Step(2);
    }
}

// The ids 3 and 4 are planted by hand with no touch behind them. They are read only after the off
// and on pair, so the test fixes the state after switching on, not which of the two calls resets
// it.
TEST_F(RoutingTest, SwitchingOnForgetsFingersOfBefore) {
    controller->leftTouchId = 3;
    controller->rightTouchId = 4;
    controller->SetEnabled(false);
    controller->SetEnabled(true);
    EXPECT_EQ(controller->leftTouchId, -1);
    EXPECT_EQ(controller->rightTouchId, -1);
}

TEST_F(RoutingTest, TheMouseIsOneFinger) {
    input.InjectMouseButton(0, true, {1000, 300});
    Step();
    // Ten pixels to the right are five local units, the same scale as for a touch.
    input.InjectMouseMove({1010, 300});
    Step();
    input.InjectMouseButton(0, false, {1010, 300});
    Step();
    EXPECT_EQ(log, "R(0,0) | R(5,0) | R(0,0) | ");
}

}  // namespace
