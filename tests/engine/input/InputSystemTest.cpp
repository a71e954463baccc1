/*
 * Feeds raw touch, mouse, key and gamepad events into an input system and checks what the static
 * Input calls report frame by frame. Injected events wait until the next world step, so each test
 * follows the pattern inject, step, read. Phases and pressed or released edges belong to a single
 * frame, which makes the number of steps between two checks part of what is tested. The input
 * system is a fixture member attached to the test world's engine; the last test runs without one.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// An input system hooked into a test world: injected events show in the next frame.
class InputTest : public testing_support::WorldTest {
protected:
    // Declared in the derived fixture, so it is destroyed before the world whose engine it points
    // to.
    InputSystem input{&world.engine()};

    std::vector<TouchPhase> Phases() const {
        std::vector<TouchPhase> out;
        for (const Touch& t : input.touches()) out.push_back(t.phase);
        return out;
    }
};

TEST_F(InputTest, FingerGoesThroughItsPhasesWithPositionsFromBottomLeft) {
    using P = TouchPhase;
    // 77 is the caller's id for the finger. Readers see a small fingerId instead, 0 for the first
    // finger down.
    input.InjectTouchDown(77, {100, 50});
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, P::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 50));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // A finger with no new event is still listed, as Stationary.
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, P::Stationary);
    input.InjectTouchMove(77, {110, 45});
    input.InjectTouchMove(77, {120, 40});
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, P::Moved);
    // Both moves fall into one frame and are merged: the delta runs from the last frame's (100,
    // 50) to the final (120, 40), giving (20, -10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(20, -10));
    input.InjectTouchUp(77, {120, 40});
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, P::Ended);
    // Ended is shown for one frame, after which the touch leaves the list.
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, QuickTapAndCancelStillShowEveryPhase) {
    struct Case {
        bool cancel;
        TouchPhase last;
    } cases[] = {{false, TouchPhase::Ended}, {true, TouchPhase::Canceled}};
    for (const auto& c : cases) {
        // Down and up arrive before the same step. The end is held back a frame, so a reader
        // polling once per frame sees Began, then the last phase, then nothing.
        input.InjectTouchDown(5, {10, 10});
        if (c.cancel)
            input.InjectTouchCancel(5);
        else
            input.InjectTouchUp(5, {10, 10});
        world.Step();
        EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
        world.Step();
        EXPECT_EQ(Phases(), std::vector<TouchPhase>{c.last});
        world.Step();
        EXPECT_TRUE(Phases().empty());
    }
}

TEST_F(InputTest, FingersGetTheLowestFreeIdAndKeepIt) {
    input.InjectTouchDown(1000, {1, 1});
    input.InjectTouchDown(2000, {2, 2});
    world.Step();
    input.InjectTouchUp(1000, {1, 1});
    // The first step shows the finger as Ended, the second removes it and frees id 0.
    world.Step(2);
    input.InjectTouchDown(3000, {3, 3});
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // Touches are listed with the older finger first, not sorted by fingerId, so an index is no
    // stable name for a finger.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);  // the second finger, still down
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the new one takes the freed id
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(InputTest, MouseActsAsOneFinger) {
    input.InjectMouseMove({5, 5});  // hovering is not a touch
    world.Step();
    EXPECT_EQ(Input::touchCount(), 0);
    input.InjectMouseButton(0, true, {30, 40});
    world.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    input.InjectMouseMove({35, 40});
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(35, 40));
    input.InjectMouseButton(1, true, {35, 40});  // other buttons are not fingers
    world.Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(Input::GetMouseButton(1));
    // The button's new state and the end of the touch show up in the same frame.
    input.InjectMouseButton(0, false, {36, 41});
    world.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, KeysArePressedHeldAndReleased) {
    input.InjectKey(KeyCode::Space, true);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    world.Step();
    // The down edge lasts one frame, while the held state continues until release.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    input.InjectKey(KeyCode::Space, false);
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    // Down and up inside one frame: both edges are seen, the key is not held.
    input.InjectKey(KeyCode::E, true);
    input.InjectKey(KeyCode::E, false);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

TEST_F(InputTest, MovementAxesUseWasdNotArrows) {
    // Opposite keys cancel to 0, and a diagonal gives 1 on both axes without being scaled to unit
    // length.
    struct Case {
        std::vector<KeyCode> keys;
        float horizontal, vertical;
    } cases[] = {
        {{KeyCode::D}, 1, 0},
        {{KeyCode::A}, -1, 0},
        {{KeyCode::W}, 0, 1},
        {{KeyCode::S}, 0, -1},
        {{KeyCode::A, KeyCode::D}, 0, 0},
        {{KeyCode::W, KeyCode::D}, 1, 1},
        {{KeyCode::UpArrow, KeyCode::RightArrow}, 0, 0},
    };
    for (const auto& c : cases) {
        for (KeyCode k : c.keys) input.InjectKey(k, true);
        world.Step();
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal);
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical);
        // Keys are released and a frame is run so that the next case starts with none held.
        for (KeyCode k : c.keys) input.InjectKey(k, false);
        world.Step();
    }
    // An unknown axis name reads as zero instead of failing.
    EXPECT_EQ(Input::GetAxisRaw("NoSuchAxis"), 0.0f);
}

TEST_F(InputTest, EasedAxisRampsAndSnapsBackOnReversal) {
    input.InjectKey(KeyCode::D, true);
    // Input runs before time advances, so it eases by the previous frame's
    // step: about 10/60 s at 3 units per second.
    world.Step(10);
    // Ten frames of 3/60 each make 0.5. The tolerance is slightly more than one frame's 0.05,
    // which covers a first frame that adds nothing.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 0.06f);
    // 40 frames at 0.05 would reach 2; the value is capped at 1.
    world.Step(30);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    input.InjectKey(KeyCode::D, false);
    input.InjectKey(KeyCode::A, true);
    world.Step();
    // Easing down from 1 would still read about 0.95 after one frame, so a negative value shows
    // that the old direction was dropped at once.
    EXPECT_LT(Input::GetAxis("Horizontal"), 0.0f);  // no slow crawl back through zero
}

TEST_F(InputTest, GamepadStickDrivesTheAxesBeyondTheDeadZone) {
    input.InjectGamepadConnected(true);
    input.InjectGamepadAxis(GamepadAxis::LeftX, 0.1f);
    input.InjectGamepadAxis(GamepadAxis::LeftY, 0.8f);
    input.InjectGamepadButton(GamepadButton::South, true);
    world.Step();
    EXPECT_TRUE(input.gamepadConnected());
    // 0.1 lies within the dead zone and reads as exactly zero, while 0.8 passes through without
    // being rescaled.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.8f);
    EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::South));
    // No stick or button release is injected: losing the gamepad must clear both by itself.
    input.InjectGamepadConnected(false);
    world.Step();
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(input.GetGamepadButton(GamepadButton::South));
}

TEST_F(InputTest, ReleaseAllLiftsKeysAndCancelsFingers) {
    input.InjectKey(KeyCode::W, true);
    input.InjectTouchDown(1, {5, 5});
    // Two frames take the finger past Began, so the cancel can show in the very next frame.
    world.Step(2);
    input.ReleaseAll();
    world.Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

// No input system exists here, so the static calls fall back to idle values, and a touch index
// beyond the count gives a default touch.
TEST(InputFacade, ReadsIdleWithoutAnInputSystem) {
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
}

}  // namespace
