// The second input scheme: the on-screen joystick under its controller (a
// joystick that appears where the finger lands), and the rotation input that
// follows one finger by its id.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/PointerInputBridge.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "input/JoyStickController.h"
#include "input/RotationInputTarnwick.h"
#include "tests/support/TestWorld.h"

namespace {

// A 1280 x 720 screen at scale 1: the joystick's area is the left half (a
// raycast target, so it takes the presses), the joystick a 200-pixel
// background with a 80-pixel handle; a button sits top right.
class JoystickSchemeTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        engine::Screen::SetResolution(1280, 720);
        auto* root = world.NewObject("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>()->referenceResolution = {1280, 720};
        world.NewObject("EventSystem")->AddComponent<engine::EventSystem>();

        area = Rect("JoystickArea", &root->transform(), {0, 0}, {0.5f, 1}, {0, 0});
        area->gameObject()->AddComponent<engine::Image>()->SetColor({1, 1, 1, 0.01f});
        engine::RectTransform* main = Rect("Joystick", &area->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
        main->gameObject()->AddComponent<engine::Image>()->raycastTarget = false;
        engine::RectTransform* handle = Rect("Handle", &main->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {80, 80});
        stick = main->gameObject()->AddComponent<engine::OnScreenJoystick>();
        stick->kind = engine::OnScreenJoystick::Kind::Floating;
        stick->background = main;
        stick->handle = handle;
        auto* button = Rect("Button", &root->transform(), {1, 1}, {1, 1}, {100, 100});
        button->SetAnchoredPosition({-60, -60});
        button->gameObject()->AddComponent<engine::Image>();
        engine::Canvas::UpdateAllLayouts();

        controller = area->gameObject()->AddComponent<HWJoyStickControllerTarnwick>();
        rotation = world.NewObject("Rotation")->AddComponent<RotationInputTarnwick>();
        rotation->joystick = stick;
        JoyStickController::OnChangeMoveInput.Add([this](glm::vec2 v) { moves.push_back(v); });
        RotationInputTarnwick::OnChangeInput.Add([this](glm::vec2 v) { turns.push_back(v); });
        world.Step();
    }
    void TearDown() override {
        JoyStickController::OnChangeMoveInput.Clear();
        RotationInputTarnwick::OnChangeInput.Clear();
    }
    engine::RectTransform* Rect(const char* name, engine::Transform* parent, glm::vec2 min, glm::vec2 max,
                                glm::vec2 size) {
        auto* rt = world.NewObject(name, parent)->AddComponent<engine::RectTransform>();
        rt->SetAnchors(min, max);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition({0, 0});
        return rt;
    }
    // Steps a frame and answers what was published in it.
    std::vector<glm::vec2> Turns() {
        turns.clear();
        world.Step();
        return turns;
    }
    glm::vec2 LastMove() {
        moves.clear();
        world.Step();
        return moves.empty() ? glm::vec2(-9) : moves.back();
    }
    static bool Near(glm::vec2 a, glm::vec2 b) { return glm::length(a - b) < 1e-3f; }

    engine::InputSystem input{&world.engine()};
    engine::PointerInputBridge bridge{world.engine()};
    engine::RectTransform* area = nullptr;
    engine::OnScreenJoystick* stick = nullptr;
    HWJoyStickControllerTarnwick* controller = nullptr;
    RotationInputTarnwick* rotation = nullptr;
    std::vector<glm::vec2> moves, turns;
};

TEST_F(JoystickSchemeTest, TheJoystickShowsWhereTheFingerLandsAndPublishesItsDeflection) {
    EXPECT_FALSE(stick->gameObject()->activeSelf()) << "hidden until a finger lands";
    input.InjectTouchDown(1, {300, 200});
    EXPECT_TRUE(Near(LastMove(), {0, 0}));
    EXPECT_TRUE(stick->gameObject()->activeSelf());
    const glm::vec4 b = stick->background->ScreenBounds();
    EXPECT_NEAR(b.x + b.z / 2, 300, 0.5f) << "the joystick moved under the finger";
    EXPECT_NEAR(b.y + b.w / 2, 200, 0.5f);
    input.InjectTouchMove(1, {350, 200});  // half the 100-pixel radius
    EXPECT_TRUE(Near(LastMove(), {0.5f, 0}));
    input.InjectTouchMove(1, {300, 500});  // far beyond the rim: clamped to 1
    EXPECT_TRUE(Near(LastMove(), {0, 1}));
    input.InjectTouchUp(1, {300, 500});
    EXPECT_TRUE(Near(LastMove(), {0, 0}));
    EXPECT_FALSE(stick->gameObject()->activeSelf());
    // Snapping to eight directions: 15 degrees above the x axis reads (1, 0), 30 degrees the diagonal.
    stick->snapX = stick->snapY = true;
    input.InjectTouchDown(1, {300, 200});
    world.Step();
    input.InjectTouchMove(1, {300 + 96.6f, 225.9f});
    EXPECT_TRUE(Near(LastMove(), {1, 0}));
    input.InjectTouchMove(1, {300 + 86.6f, 250});
    EXPECT_TRUE(Near(LastMove(), {1, 1}));
    input.InjectTouchUp(1, {386, 250});
    world.Step();
}

TEST_F(JoystickSchemeTest, WithTheJoystickIdleOneFingerOutsideTheControlsTurnsTheView) {
    input.InjectTouchDown(1, {900, 300});
    world.Step();
    EXPECT_EQ(rotation->touchId, 0);
    input.InjectTouchMove(1, {910, 295});
    ASSERT_EQ(Turns(), (std::vector<glm::vec2>{{10, -5}}));
    EXPECT_EQ(Turns(), (std::vector<glm::vec2>{{0, 0}})) << "resting publishes (0, 0)";
    input.InjectTouchUp(1, {910, 295});
    EXPECT_EQ(Turns(), (std::vector<glm::vec2>{{0, 0}})) << "the release once";
    EXPECT_TRUE(Turns().empty());
    EXPECT_EQ(rotation->touchId, -1);
    // A finger landing on the button is never followed.
    input.InjectTouchDown(2, {1220, 660});
    world.Step();
    EXPECT_EQ(rotation->touchId, -1);
}

TEST_F(JoystickSchemeTest, ThreeFingersAndALiftedFirstOneKeepTheTurnOnItsOwnFinger) {
    input.InjectTouchDown(10, {300, 200});  // finger id 0 holds the joystick
    world.Step();
    ASSERT_EQ(stick->fingerId(), 0);
    EXPECT_EQ(rotation->touchId, -1) << "the joystick's finger is not the turning one";
    input.InjectTouchDown(11, {900, 300});  // finger id 1 turns
    world.Step();
    input.InjectTouchDown(12, {1000, 200});  // finger id 2 lands later
    world.Step();
    EXPECT_EQ(rotation->touchId, 1);
    input.InjectTouchMove(12, {1040, 220});
    EXPECT_EQ(Turns(), (std::vector<glm::vec2>{{0, 0}})) << "the third finger's motion is not a turn";
    input.InjectTouchMove(11, {905, 300});
    EXPECT_EQ(Turns(), (std::vector<glm::vec2>{{5, 0}}));
    // The first finger lifts: the turning finger is now at index 0, the third at index 1.
    input.InjectTouchUp(10, {300, 200});
    world.Step();
    EXPECT_EQ(rotation->touchId, 1);
    input.InjectTouchMove(12, {1080, 240});
    input.InjectTouchMove(11, {905, 310});
    EXPECT_EQ(Turns(), (std::vector<glm::vec2>{{0, 10}}));
    input.InjectTouchUp(11, {905, 310});
    EXPECT_EQ(Turns(), (std::vector<glm::vec2>{{0, 0}}));
    // Next to follow: the remaining finger (id 2), by its id.
    world.Step();
    EXPECT_EQ(rotation->touchId, 2);
}

TEST_F(JoystickSchemeTest, PausingReleasesTheJoystickAndTheTurn) {
    input.InjectTouchDown(1, {300, 200});
    input.InjectTouchDown(2, {900, 300});
    world.Step();
    input.InjectTouchMove(1, {400, 200});
    world.Step();
    ASSERT_TRUE(controller->isTouch);
    turns.clear();
    world.engine().application().SetPaused(true);
    EXPECT_FALSE(controller->isTouch);
    EXPECT_EQ(rotation->touchId, -1);
    EXPECT_EQ(turns, (std::vector<glm::vec2>{{0, 0}}));
    EXPECT_TRUE(Near(stick->Input(), {0, 0}));
    world.engine().application().SetPaused(false);
}

}  // namespace
