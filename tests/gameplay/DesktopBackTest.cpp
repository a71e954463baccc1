// The desktop's back key (Escape, a gamepad's Back) and app switching, on the
// main scene: pause and resume in play, the back buttons of screens, quitting
// from home, and focus lost during play.
#include <string>

#include "app/DesktopBackTarnwick.h"
#include "screens/AdBannerGUITarnwick.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/SettingGUITarnwick.h"
#include "tests/gameplay/ScreenWorldFixture.h"

namespace gameplay_test {
namespace {

constexpr int kFirstNormalLevel = 2;

class DesktopBackTest : public ScreenWorldTest {
protected:
    DesktopBackTarnwick* back = nullptr;
    int quits = 0;

    void SetUp() override {
        ScreenWorldTest::SetUp();
        back = engine::GameObject::Create("DesktopBack")->AddComponent<DesktopBackTarnwick>();
        back->onQuit = [this] { ++quits; };
    }
    static bool Open(const std::string& name) {
        FerroExtension::GUI::BaseGUI* gui = Screens()->GetGUI(name);
        return gui && gui->isOpenning && gui->gameObject()->activeInHierarchy();
    }
    void PlayPastTheCountDown() {
        LoadLevelRecord(kFirstNormalLevel);
        StartAs(Team::Hider);
        world.Advance(static_cast<double>(ConstantsTarnwick::TIME_BLIND_FOLD) + 0.5);
    }
    void Escape() {
        GameWorldTest::Press(engine::KeyCode::Escape);
        world.Advance(0.6);
    }
};

TEST_F(DesktopBackTest, EscapeInPlayPausesAndAgainResumes) {
    PlayPastTheCountDown();
    Escape();
    EXPECT_TRUE(Open(GUINamesTarnwick::Setting));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Escape();
    EXPECT_FALSE(Open(GUINamesTarnwick::Setting));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Game()->IsPlaying);
    // The gamepad's Back does the same.
    input.InjectGamepadButton(engine::GamepadButton::Back, true);
    world.Step();
    input.InjectGamepadButton(engine::GamepadButton::Back, false);
    world.Advance(0.6);
    EXPECT_TRUE(Open(GUINamesTarnwick::Setting));
    EXPECT_EQ(quits, 0);
}

// The ad banner, which stays up from a game's end into the next game, is not in the way.
TEST_F(DesktopBackTest, TheBannerStripDoesNotHoldTheBackKey) {
    PlayPastTheCountDown();
    Screens()->ShowGUI(AdBannerGUITarnwick::kName, AdBannerGUITarnwick::Sample());
    ASSERT_TRUE(Open(AdBannerGUITarnwick::kName));
    Escape();
    EXPECT_TRUE(Open(GUINamesTarnwick::Setting));
    Escape();
    EXPECT_FALSE(Open(GUINamesTarnwick::Setting));
    engine::Application::Current().SetPaused(true);
    EXPECT_TRUE(Open(GUINamesTarnwick::Setting)) << "minimising in play still pauses";
    engine::Application::Current().SetPaused(false);
}

TEST_F(DesktopBackTest, EscapeOnAScreenPressesItsBackButtonAndOnHomeQuits) {
    ShowSettled(GUINamesTarnwick::Home);
    Press(*Screens()->GetGUI(GUINamesTarnwick::Home), "SettingButton");
    world.Advance(0.6);
    ASSERT_TRUE(Open(GUINamesTarnwick::Setting));
    Escape();
    EXPECT_FALSE(Open(GUINamesTarnwick::Setting));
    EXPECT_TRUE(Open(GUINamesTarnwick::Home)) << "the settings role's back leads home";
    EXPECT_EQ(quits, 0);
    // The rate prompt over home: Escape refuses it, home stays.
    Screens()->ShowGUI(GUINamesTarnwick::Rate);
    world.Advance(0.6);
    Escape();
    world.Advance(1.0);
    EXPECT_FALSE(Open(GUINamesTarnwick::Rate));
    EXPECT_EQ(quits, 0);
    Escape();
    EXPECT_EQ(quits, 1);
}

TEST_F(DesktopBackTest, LosingFocusOrMinimisingInPlayPauses) {
    PlayPastTheCountDown();
    auto& app = world.engine().application();
    app.SetFocused(false);
    world.Advance(0.6);
    EXPECT_TRUE(Open(GUINamesTarnwick::Setting));
    app.SetFocused(true);
    Escape();
    EXPECT_FALSE(Open(GUINamesTarnwick::Setting));
    app.SetPaused(true);
    world.Step();
    app.SetPaused(false);
    world.Advance(0.6);
    EXPECT_TRUE(Open(GUINamesTarnwick::Setting));
    // Out of play (home), focus lost opens nothing.
    Escape();
    Game()->LoadLevel();
    ASSERT_TRUE(StepUntil([] { return Map() != nullptr; }, 600));
    app.SetFocused(false);
    world.Advance(0.6);
    EXPECT_FALSE(Open(GUINamesTarnwick::Setting));
}

}  // namespace
}  // namespace gameplay_test
