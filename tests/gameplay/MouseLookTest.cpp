// Mouse look on the desktop, on the main scene: in play with nothing over the game the pointer is
// captured and its motion turns the view by the stored sensitivity (and inversion); on a screen, on the
// pause screen and with the focus lost it is released and turns nothing; play resumed takes it again.
#include <cmath>
#include <cstdio>
#include <string>

#include "app/DesktopBackTarnwick.h"
#include "autopilot/AutopilotTarnwick.h"
#include "autopilot/ViewTurnerTarnwick.h"
#include "characters/PlayerRotatorTarnwick.h"
#include "characters/PlayerTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInputBridge.h"
#include "engine/ui/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "tests/gameplay/ScreenWorldFixture.h"

namespace gameplay_test {
namespace {

constexpr int kFirstNormalLevel = 2;

class MouseLookTest : public ScreenWorldTest {
protected:
    void SetUp() override {
        ScreenWorldTest::SetUp();
        auto* back = engine::GameObject::Create("DesktopBack")->AddComponent<DesktopBackTarnwick>();
        back->onQuit = [] {};
    }
    void PlayPastTheCountDown() {
        LoadLevelRecord(kFirstNormalLevel);
        StartAs(Team::Hider);
        world.Advance(static_cast<double>(ConstantsTarnwick::TIME_BLIND_FOLD) + 0.5);
    }
    PlayerRotatorTarnwick& View() { return *Player()->Rotator(); }
    // The view's turn (yaw, pitch in degrees) from one frame's pointer motion, a few frames later.
    glm::vec2 TurnFrom(glm::vec2 motion) {
        const float yaw = View().targetHorizontalRotate, pitch = View().targetVerticalRotate;
        input.InjectMouseMotion(motion);
        world.Step(4);
        return {View().targetHorizontalRotate - yaw, View().targetVerticalRotate - pitch};
    }
    bool Open(const std::string& name) {
        FerroExtension::GUI::BaseGUI* gui = Screens()->GetGUI(name);
        return gui && gui->isOpenning && gui->gameObject()->activeInHierarchy();
    }
};

TEST_F(MouseLookTest, MotionInPlayTurnsTheViewByTheSensitivity) {
    PlayPastTheCountDown();
    ASSERT_TRUE(input.pointerCaptured()) << "in play with nothing over the game the pointer is taken";
    const float degreesPerUnit = View().rotationSpeed * PlayerRotatorTarnwick::kReferenceFrameSeconds;
    struct Case {
        float sensitivity;
        bool invert;
        glm::vec2 motion;  // pixels, y up
    };
    const Case cases[] = {{1.0f, false, {40, 0}}, {2.5f, false, {-30, 0}}, {0.5f, false, {0, 20}}, {1.0f, true, {0, 20}},
                          // out of range stored values read as the nearest allowed one
                          {50.0f, false, {10, 0}}};
    for (const Case& c : cases) {
        Data()->SetMouseSensitivity(c.sensitivity);
        Data()->SetMouseInvertY(c.invert);
        const float s = Data()->MouseSensitivity();
        const glm::vec2 turn = TurnFrom(c.motion);
        const float wantYaw = c.motion.x * s * degreesPerUnit;
        const float wantPitch = -(c.invert ? -c.motion.y : c.motion.y) * s * degreesPerUnit;
        EXPECT_NEAR(turn.x, wantYaw, 1e-3f) << "sensitivity " << c.sensitivity;
        EXPECT_NEAR(turn.y, wantPitch, 1e-3f) << "sensitivity " << c.sensitivity << " inverted " << c.invert;
    }
    EXPECT_FLOAT_EQ(Data()->MouseSensitivity(), DataManagerTarnwick::kMaxMouseSensitivity);
    // Two equal motions in a row are two turns, and a still mouse stops the view.
    Data()->SetMouseSensitivity(1.0f);
    const float yaw = View().targetHorizontalRotate;
    input.InjectMouseMotion({12, 0});
    world.Step();
    input.InjectMouseMotion({12, 0});
    world.Step(5);
    EXPECT_NEAR(View().targetHorizontalRotate - yaw, 24 * degreesPerUnit, 1e-3f);
}

TEST_F(MouseLookTest, OffPlayTheMouseIsAPointerAndTurnsNothing) {
    // Home, before any game: released, motion turns nothing, the left button is a finger.
    ShowSettled(GUINamesTarnwick::Home);
    EXPECT_FALSE(input.pointerCaptured());
    EXPECT_EQ(TurnFrom({50, 30}), glm::vec2(0.0f));
    input.InjectMouseButton(0, true, {100, 100});
    world.Step();
    EXPECT_EQ(engine::Input::touchCount(), 1);
    input.InjectMouseButton(0, false, {100, 100});
    world.Step(2);
    // In play the left button is no finger while the pointer is captured.
    Screens()->HideGUI(GUINamesTarnwick::Home);
    PlayPastTheCountDown();
    ASSERT_TRUE(input.pointerCaptured());
    input.InjectMouseButton(0, true, {100, 100});
    world.Step();
    EXPECT_EQ(engine::Input::touchCount(), 0);
    input.InjectMouseButton(0, false, {100, 100});
    world.Step();
    // Alt held frees the pointer for play's buttons: a finger again, no turn; released, captured again.
    input.InjectKey(engine::KeyCode::LeftAlt, true);
    world.Step(2);
    EXPECT_FALSE(input.pointerCaptured());
    EXPECT_EQ(TurnFrom({40, 0}), glm::vec2(0.0f));
    input.InjectMouseButton(0, true, {100, 100});
    world.Step();
    EXPECT_EQ(engine::Input::touchCount(), 1);
    input.InjectMouseButton(0, false, {100, 100});
    input.InjectKey(engine::KeyCode::LeftAlt, false);
    world.Step(3);
    EXPECT_TRUE(input.pointerCaptured());
}

TEST_F(MouseLookTest, PauseAndFocusLossReleaseThePointerAndResumingTakesItAgain) {
    PlayPastTheCountDown();
    ASSERT_TRUE(input.pointerCaptured());
    struct Case {
        const char* what;
        void (*leave)(engine::InputSystem&);
    };
    const Case cases[] = {
        {"Escape", [](engine::InputSystem& in) { in.InjectKey(engine::KeyCode::Escape, true); }},
        {"focus lost", [](engine::InputSystem& in) { in.InjectFocus(false); }},
        {"minimised", [](engine::InputSystem& in) { in.InjectPause(true); }},
    };
    for (const Case& c : cases) {
        c.leave(input);
        world.Step();
        input.InjectKey(engine::KeyCode::Escape, false);
        world.Advance(0.6);
        EXPECT_FALSE(input.pointerCaptured()) << c.what;
        EXPECT_TRUE(Open(GUINamesTarnwick::Setting)) << c.what << " pauses the game";
        EXPECT_EQ(TurnFrom({40, 0}), glm::vec2(0.0f)) << c.what;
        // Back: the window again, then Escape closes the pause screen and play takes the pointer again.
        input.InjectFocus(true);
        input.InjectPause(false);
        world.Step();
        GameWorldTest::Press(engine::KeyCode::Escape);
        world.Advance(0.6);
        EXPECT_FALSE(Open(GUINamesTarnwick::Setting)) << c.what;
        EXPECT_TRUE(input.pointerCaptured()) << "resumed after " << c.what;
    }
}

// The settings screen's row: pressing along the slider stores the sensitivity it shows, the switch
// flips the stored inversion, and both are shown again when the screen opens.
TEST_F(MouseLookTest, TheSettingsRowStoresSensitivityAndInversion) {
    auto* home = ShowSettled(GUINamesTarnwick::Home);
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(Press(*home, "SettingButton"));
    world.Advance(0.6);
    FerroExtension::GUI::BaseGUI* gui = Screens()->GetGUI(GUINamesTarnwick::Setting);
    ASSERT_TRUE(gui && Open(GUINamesTarnwick::Setting));
    engine::GameObject* slider = Part(*gui, "SensitivitySlider");
    ASSERT_NE(slider, nullptr);
    engine::Canvas::UpdateAllLayouts();
    const glm::vec4 b = slider->GetComponent<engine::RectTransform>()->ScreenBounds();
    struct Case {
        float along;  // share of the slider's width pressed
    };
    for (const Case c : {Case{0.0f}, Case{0.5f}, Case{1.0f}}) {
        const glm::vec2 at(b.x + c.along * b.z, b.y + b.w / 2);
        Events()->OnPointer(0, engine::PointerPhase::Began, at);
        Events()->OnPointer(0, engine::PointerPhase::Ended, at);
        const float want = DataManagerTarnwick::kMinMouseSensitivity +
                           c.along * (DataManagerTarnwick::kMaxMouseSensitivity - DataManagerTarnwick::kMinMouseSensitivity);
        EXPECT_NEAR(Data()->MouseSensitivity(), want, 0.05f) << "pressed at " << c.along;
        char shown[16];
        std::snprintf(shown, sizeof shown, "%.1f", Data()->MouseSensitivity());
        EXPECT_EQ(Part(*gui, "SensitivityValue")->GetComponent<engine::Text>()->text(), shown);
    }
    EXPECT_FALSE(Data()->MouseInvertY());
    ASSERT_TRUE(Press(*gui, "InvertYButton"));
    EXPECT_TRUE(Data()->MouseInvertY());
    ASSERT_TRUE(Press(*gui, "InvertYButton"));
    EXPECT_FALSE(Data()->MouseInvertY());
    ExpectLaidOut(*gui, {"Backdrop"});
}

// The autopilot's mouse-look mode: from the home screen it plays through the captured pointer, turning
// the view with motion alone (no finger ever lands on the turning area) and learning how far a pixel turns.
TEST_F(MouseLookTest, TheAutopilotsMouseLookModeTurnsWithThePointer) {
    // Touches reach the screens' buttons as in the app.
    engine::PointerInputBridge pointers(world.engine());
    auto* autopilot = engine::GameObject::Create("Autopilot")->AddComponent<AutopilotTarnwick>();
    autopilot->mouseLook = true;
    ShowSettled(GUINamesTarnwick::Home);
    ASSERT_TRUE(StepUntil([this] { return Game()->IsPlaying && input.pointerCaptured(); }, 60 * 60))
        << "the autopilot never got into play";
    const float yaw = View().targetHorizontalRotate;
    bool fingerOnTheRight = false;
    const bool turned = StepUntil(
        [&] {
            for (int i = 0; i < engine::Input::touchCount(); ++i)
                if (engine::Input::GetTouch(i).position.x > 0.5f * static_cast<float>(engine::Screen::width()))
                    fingerOnTheRight = true;
            return std::fabs(View().targetHorizontalRotate - yaw) > 5.0f && autopilot->turner().gain() != 0.0f;
        },
        60 * 30);
    EXPECT_TRUE(turned) << "the view never turned by the pointer";
    EXPECT_FALSE(fingerOnTheRight) << "a finger turned the view";
}

}  // namespace
}  // namespace gameplay_test
