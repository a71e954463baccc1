#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/input/TouchRigFixture.h"

namespace {

using JoystickTest = TouchRigTest;

// Pixels of the knob's centre from the pad's centre.
glm::vec2 KnobOffset(const engine::Image* pad, const engine::Image* thumb) {
    return glm::vec2(thumb->transform().position() - pad->transform().position());
}

TEST_F(JoystickTest, PadIsHiddenUntilAFingerLandsAndAppearsUnderIt) {
    EXPECT_FLOAT_EQ(joystick->maxRadius, 50.0f);  // half the pad's width, in local units
    EXPECT_FALSE(pad->gameObject()->activeSelf());
    EXPECT_FALSE(thumb->gameObject()->activeSelf());
    input.InjectTouchDown(1, {300, 200});
    Step();
    EXPECT_TRUE(pad->gameObject()->activeSelf());
    EXPECT_TRUE(thumb->gameObject()->activeSelf());
    EXPECT_EQ(glm::vec2(pad->transform().position()), glm::vec2(300, 200));
    EXPECT_EQ(glm::vec2(thumb->transform().position()), glm::vec2(300, 200));
    // The centre, in local units from the area's pivot (the middle of the left half, (320, 360) pixels).
    EXPECT_EQ(joystick->prePos, glm::vec2(-10, -80));
    input.InjectTouchUp(1, {300, 200});
    Step();
    EXPECT_FALSE(pad->gameObject()->activeSelf());
    EXPECT_EQ(log, "L(0,0) | L(0,0) | ");
}

// The finger lands at (300, 300) and moves by `move` pixels; maxRadius is 50 units (100 pixels).
TEST_F(JoystickTest, PublishesADirectionAndKeepsTheKnobWithinMaxRadius) {
    struct Case {
        const char* name;
        glm::vec2 move;       // pixels
        glm::vec2 published;  // unit vector
        glm::vec2 knob;       // pixels from the pad's centre
    } cases[] = {
        {"SlightPushIsFullDirection", {2, 0}, {1, 0}, {2, 0}},
        {"InsideTheRadius", {0, -60}, {0, -1}, {0, -60}},
        {"OnTheRadius", {60, 80}, {0.6f, 0.8f}, {60, 80}},
        {"BeyondIsPulledBackOntoTheCircle", {-300, 400}, {-0.6f, 0.8f}, {-60, 80}},
        {"FarBeyondAlongAnAxis", {0, 1000}, {0, 1}, {0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glm::vec2 last{-9, -9};
        auto token = NewJoystickController::OnChangeInput.Add([&](glm::vec2 v) { last = v; });
        input.InjectTouchDown(1, {300, 300});
        world.Step();
        EXPECT_EQ(last, glm::vec2(0, 0));  // just pressed
        input.InjectTouchMove(1, glm::vec2(300, 300) + c.move);
        world.Step();
        EXPECT_NEAR(last.x, c.published.x, 1e-5f);
        EXPECT_NEAR(last.y, c.published.y, 1e-5f);
        EXPECT_NEAR(glm::length(last), 1.0f, 1e-5f);
        glm::vec2 knob = KnobOffset(pad, thumb);
        EXPECT_NEAR(knob.x, c.knob.x, 1e-3f);
        EXPECT_NEAR(knob.y, c.knob.y, 1e-3f);
        // Holding still keeps the direction and leaves the knob where it is.
        last = {-9, -9};
        world.Step();
        EXPECT_NEAR(last.x, c.published.x, 1e-5f);
        EXPECT_NEAR(last.y, c.published.y, 1e-5f);
        EXPECT_NEAR(KnobOffset(pad, thumb).x, c.knob.x, 1e-3f);
        input.InjectTouchUp(1, glm::vec2(300, 300) + c.move);
        world.Step();
        EXPECT_EQ(last, glm::vec2(0, 0));  // released
        world.Step();
        NewJoystickController::OnChangeInput.Remove(token);
    }
}

TEST_F(JoystickTest, PressingWithoutMovingPublishesNoDirection) {
    input.InjectTouchDown(1, {300, 300});
    Step();
    Step();
    Step();
    EXPECT_EQ(log, "L(0,0) | L(0,0) | L(0,0) | ");
}

TEST_F(JoystickTest, MovingBackToTheCentrePublishesNoDirection) {
    input.InjectTouchDown(1, {300, 300});
    Step();
    input.InjectTouchMove(1, {340, 300});
    Step();
    input.InjectTouchMove(1, {300, 300});
    Step();
    EXPECT_EQ(log, "L(0,0) | L(1,0) | L(0,0) | ");
    EXPECT_EQ(KnobOffset(pad, thumb), glm::vec2(0, 0));
}

}  // namespace
