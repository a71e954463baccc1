/*
 * Checks the path from injected mouse and touch input, through the input system and the pointer
 * bridge, to a button's click. Tests inject at pixel positions, then step the world so that a
 * frame can carry the input on to the UI, and read the click count.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputBridge.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A 200 x 100 pixel button in the middle of the screen, clicked through the
// input system's injection calls as the platform layer makes them.
class PointerInputBridgeTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        RectTransform* rt = Rect("Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
        rt->gameObject()->AddComponent<Image>();
        button = rt->gameObject()->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
        world.Step();
    }
    // Both members need the engine of `world`, which the base fixture has built by then. They are
    // destroyed in reverse order, the bridge before the input system.
    InputSystem input{&world.engine()};
    PointerInputBridge bridge{world.engine()};  // after the input system: its hook runs second
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(PointerInputBridgeTest, MouseClickOnTheButtonClicksIt) {
    input.InjectMouseButton(0, true, {640, 360});
    world.Step();
    EXPECT_TRUE(button->isPressed());
    // The left mouse button arrives in the event system as finger 0.
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    EXPECT_EQ(clicks, 0);
    input.InjectMouseButton(0, false, {640, 360});
    world.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
}

// Neither event may swallow the other, and the extra frames would reveal a second click.
TEST_F(PointerInputBridgeTest, PressAndReleaseInOneFrameStillClicks) {
    input.InjectMouseButton(0, true, {700, 380});
    input.InjectMouseButton(0, false, {700, 380});
    world.Step(3);
    EXPECT_EQ(clicks, 1);
}

// A click needs both press and release on the button, which spans 540 to 740 by 310 to 410 px. The
// first case slides about 11 px and still clicks. Finger 7 is reused, so each case has to end with
// its release.
TEST_F(PointerInputBridgeTest, WhereTheFingerGoesDecidesTheClick) {
    struct Case {
        const char* what;
        glm::vec2 down, up;
        int clicks;
    };
    const Case cases[] = {
        {"down and up on the button", {600, 340}, {610, 345}, 1},
        {"dragged off before release", {640, 360}, {1000, 600}, 0},
        {"down beside the button", {100, 100}, {640, 360}, 0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        input.InjectTouchDown(7, c.down);
        world.Step();
        input.InjectTouchMove(7, c.up);
        world.Step();
        input.InjectTouchUp(7, c.up);
        world.Step(2);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

}  // namespace
