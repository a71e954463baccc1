/*
 * Checks that key presses and stick axes injected into the engine come out on the two static
 * OnChangeInput events, one for movement and one for turning the view. The fixture subscribes to
 * both and collects the values in moves and views; a test injects, steps the world and compares
 * the lists. The cases of a table share one fixture, so each clears the list it checks and lets go
 * of its input before the next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputSystem.h"
#include "input/DesktopInputTarnwick.h"
#include "input/DragController.h"
#include "input/NewJoystickController.h"
#include "tests/support/TestWorld.h"

using engine::GamepadAxis;
using engine::KeyCode;

namespace {

// Keyboard and gamepad reach the same two events as the touch areas.
class DesktopInputTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        desktop = world.NewObject("Desktop")->AddComponent<DesktopInputTarnwick>();
        NewJoystickController::OnChangeInput.Add([this](glm::vec2 v) { moves.push_back(v); });
        DragController::OnChangeInput.Add([this](glm::vec2 v) { views.push_back(v); });
        input.InjectGamepadConnected(true);
        world.Step();
    }
    void TearDown() override {
        // Both events are static and outlive the fixture, while the listeners capture this, so
        // they have to go first.
        NewJoystickController::OnChangeInput.Clear();
        DragController::OnChangeInput.Clear();
    }
    engine::InputSystem input{&world.engine()};
    DesktopInputTarnwick* desktop = nullptr;
    std::vector<glm::vec2> moves, views;
};

void ExpectNear(glm::vec2 got, glm::vec2 want) {
    // The tolerance covers expected values rounded to five decimals, such as 0.70711 for
    // 1/sqrt(2).
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
}

// The published vector has length 1 whatever the strength of the input: W with D is (1, 1) scaled
// to (0.70711, 0.70711), and a stick at (0.5, 0) still gives (1, 0).
TEST_F(DesktopInputTest, KeysAndLeftStickPublishAMovementDirection) {
    struct Case {
        const char* name;
        std::vector<KeyCode> keys;
        glm::vec2 leftStick;
        glm::vec2 published;
    } cases[] = {
        {"W", {KeyCode::W}, {0, 0}, {0, 1}},
        {"S", {KeyCode::S}, {0, 0}, {0, -1}},
        {"A", {KeyCode::A}, {0, 0}, {-1, 0}},
        {"WAndDIsAUnitDiagonal", {KeyCode::W, KeyCode::D}, {0, 0}, {0.70711f, 0.70711f}},
        {"StickHalfWayIsFullDirection", {}, {0.5f, 0}, {1, 0}},
        {"StickDiagonal", {}, {-0.6f, -0.8f}, {-0.6f, -0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        moves.clear();
        for (KeyCode k : c.keys) input.InjectKey(k, true);
        input.InjectGamepadAxis(GamepadAxis::LeftX, c.leftStick.x);
        input.InjectGamepadAxis(GamepadAxis::LeftY, c.leftStick.y);
        world.Step(3);
        ASSERT_EQ(moves.size(), 1u);  // once per change, not every frame
        ExpectNear(moves[0], c.published);
        for (KeyCode k : c.keys) input.InjectKey(k, false);
        input.InjectGamepadAxis(GamepadAxis::LeftX, 0);
        input.InjectGamepadAxis(GamepadAxis::LeftY, 0);
        world.Step(3);
        ASSERT_EQ(moves.size(), 2u);
        EXPECT_EQ(moves[1], glm::vec2(0, 0));
    }
    EXPECT_TRUE(views.empty());
}

// The published value is the deflection times 12, so (-0.5, 0.25) gives (-6, 3). A stick held for
// two frames publishes once, and its return to rest adds one (0, 0); at (0.1, -0.1) neither is
// sent.
TEST_F(DesktopInputTest, RightStickTurnsTheViewAndItsDeadZoneRests) {
    struct Case {
        const char* name;
        glm::vec2 stick;
        std::vector<glm::vec2> published;
    } cases[] = {
        {"Full", {1, 0}, {{12, 0}, {0, 0}}},
        {"UpAndLeft", {-0.5f, 0.25f}, {{-6, 3}, {0, 0}}},
        {"InsideTheDeadZone", {0.1f, -0.1f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        views.clear();
        input.InjectGamepadAxis(GamepadAxis::RightX, c.stick.x);
        input.InjectGamepadAxis(GamepadAxis::RightY, c.stick.y);
        world.Step(2);
        input.InjectGamepadAxis(GamepadAxis::RightX, 0);
        input.InjectGamepadAxis(GamepadAxis::RightY, 0);
        world.Step(2);
        ASSERT_EQ(views.size(), c.published.size());
        for (std::size_t i = 0; i < views.size(); ++i) ExpectNear(views[i], c.published[i]);
    }
    EXPECT_TRUE(moves.empty());
}

TEST_F(DesktopInputTest, IdleKeyboardAndPadPublishNothing) {
    world.Step(10);
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(views.empty());
}

TEST_F(DesktopInputTest, PausingOrSwitchingOffStopsAHeldKey) {
    struct Case {
        const char* name;
        bool pause;  // else switched off
    } cases[] = {{"Pause", true}, {"SwitchOff", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop->SetEnabled(true);
        input.InjectKey(KeyCode::D, true);
        world.Step();
        // Drops the value published for the key press, leaving only what the stop itself sends.
        moves.clear();
        if (c.pause)
            world.engine().BroadcastPause(true);
        else
            desktop->SetEnabled(false);
        // No frame is stepped in between, so the (0, 0) has to be sent from inside the pause or
        // disable call.
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0], glm::vec2(0, 0));
        // The key goes up before the pause ends, so D is not still held when input resumes.
        input.InjectKey(KeyCode::D, false);
        world.engine().BroadcastPause(false);
        world.Step();
    }
}

}  // namespace
