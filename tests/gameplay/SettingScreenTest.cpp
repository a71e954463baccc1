// The settings screen in its two roles on the main scene: the switches and
// what they store, the pause's frozen clock and silence, and the ways out.
#include <string>

#include "audio/AudioManager.h"
#include "audio/AudioVolumnParamName.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/vocabulary/ConstantsTarnwick.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/GamePlayGUITarnwick.h"
#include "screens/SettingButtonTarnwick.h"
#include "screens/SettingGUITarnwick.h"
#include "tests/gameplay/ScreenWorldFixture.h"

namespace gameplay_test {
namespace {

constexpr int kFirstNormalLevel = 2;  // records 0 and 1 are the tutorials
// The two mixer levels the tests compare with. 0 dB leaves a signal unchanged, while -120 dB is an
// amplitude of 10^(-120/20), one millionth, which counts as silence here.
constexpr float kFullDb = 0.0f, kSilentDb = -120.0f;

// Reaches the pause role through a running game and the settings role through the home screen, so
// both are tested by the route a player takes. The static helpers look their object up again on
// every call, which lets a test use them after the scene has been loaded anew.
class SettingScreenTest : public ScreenWorldTest {
protected:
    static AudioManager* Audio() { return AudioManager::Ins(); }
    // The odd starting value is far from both expected levels, so a missing manager or mixer fails
    // the comparison instead of passing as 0 dB.
    static float Db(const char* parameter) {
        float db = 1234.0f;
        if (Audio() && Audio()->mainMixer) Audio()->mainMixer->GetFloat(parameter, db);
        return db;
    }
    // Gives null when the screen is absent or of another type. Tests that dereference the result
    // directly first go through PauseAGame(), which asserts that the screen is open.
    static SettingGUITarnwick* Setting() {
        return dynamic_cast<SettingGUITarnwick*>(Screens()->GetGUI(GUINamesTarnwick::Setting));
    }
    // Both the screen's own flag and its place in the active hierarchy must agree. A screen that
    // does not exist counts as closed, so a false result does not prove that it was ever created.
    static bool Open(const std::string& name) {
        FerroExtension::GUI::BaseGUI* gui = Screens()->GetGUI(name);
        return gui && gui->isOpenning && gui->gameObject()->activeInHierarchy();
    }
    // A game in play past the HUD's count-down, then the HUD's pause button pressed.
    void PauseAGame() {
        LoadLevelRecord(kFirstNormalLevel);
        StartAs(Team::Hider);
        // Half a second beyond the blindfold time, so the count-down is surely over before the
        // pause button is looked for.
        world.Advance(static_cast<double>(ConstantsTarnwick::TIME_BLIND_FOLD) + 0.5);
        auto* hud = dynamic_cast<GamePlayGUITarnwick*>(Screens()->GetGUI(GUINamesTarnwick::GamePlay));
        // A fatal assertion needs a void function and leaves just this helper, which is why the
        // tests fetch the screen themselves through Setting().
        ASSERT_NE(hud, nullptr);
        ASSERT_TRUE(Press(*hud, "PauseButton"));
        world.Advance(0.6);  // real time: the slide settles with the clock stopped
        ASSERT_TRUE(Open(GUINamesTarnwick::Setting));
    }
    // The settings role, as the home screen's settings button opens it.
    SettingGUITarnwick* OpenSettingsFromHome() {
        auto* home = ShowSettled(GUINamesTarnwick::Home);
        // This helper returns a pointer, so it cannot use fatal assertions. Each failed step gives
        // null instead, and the callers assert on that.
        if (!home || !Press(*home, "SettingButton")) return nullptr;
        world.Advance(0.6);
        return Open(GUINamesTarnwick::Setting) ? Setting() : nullptr;
    }
    static std::string SwitchText(SettingGUITarnwick& gui, const std::string& name) {
        // The label is taken from the button's first child, so putting another child before it in
        // the layout would make this read the wrong object. A first child without a Text gives an
        // empty string.
        auto* text = Part(gui, name)->transform().children().front()->gameObject()->GetComponent<engine::Text>();
        return text ? text->text() : "";
    }
};

TEST_F(SettingScreenTest, PauseThenBackStopsTheClockAndTheSoundThenGivesBothBack) {
    PauseAGame();
    SettingGUITarnwick* gui = Setting();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown(*gui, "HomeButton"));
    EXPECT_FALSE(Shown(*gui, "RateButton"));
    EXPECT_EQ(gui->settingText->text(), "暂停");
    // The pause silences the mixer groups and leaves the manager's volumes alone. The two are
    // therefore checked apart: -120 dB here, and volumes still at 1 below.
    EXPECT_NEAR(Db(AudioVolumnParamName::SFX), kSilentDb, 1e-3f);
    EXPECT_NEAR(Db(AudioVolumnParamName::BG_MUSIC), kSilentDb, 1e-3f);
    // The pause writes no level: a game killed now starts with its sound.
    EXPECT_FLOAT_EQ(Audio()->SFXVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Audio()->BGMusicVolume(), 1.0f);
    // Advance() counts real time, so two seconds pass for the screen while the scaled game time
    // must not move at all.
    const double before = engine::Time::time();
    world.Advance(2.0);
    EXPECT_DOUBLE_EQ(engine::Time::time(), before) << "the game clock stands still while paused";
    // Pausing stops the clock without ending the game, and Back relies on this to resume the same
    // round.
    EXPECT_TRUE(Game()->IsPlaying);

    ASSERT_TRUE(Press(*gui, "BackButton"));
    world.Advance(0.6);
    EXPECT_FALSE(Open(GUINamesTarnwick::Setting));
    EXPECT_TRUE(Open(GUINamesTarnwick::GamePlay)) << "back resumes the game under the pause screen";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_NEAR(Db(AudioVolumnParamName::SFX), kFullDb, 1e-3f);
    EXPECT_NEAR(Db(AudioVolumnParamName::BG_MUSIC), kFullDb, 1e-3f);
    EXPECT_TRUE(Game()->IsPlaying);
}

// Checks that the pause's temporary silence and the player's own switches are kept apart. A switch
// changed during the pause must decide what is heard afterwards, not what was heard before it.
TEST_F(SettingScreenTest, MusicSwitchedOffDuringThePauseStaysOffAfterBack) {
    PauseAGame();
    SettingGUITarnwick* gui = Setting();
    EXPECT_EQ(SwitchText(*gui, "MusicButton"), "音乐：开");
    ASSERT_TRUE(Press(*gui, "MusicButton"));
    world.Step();
    EXPECT_EQ(SwitchText(*gui, "MusicButton"), "音乐：关");
    // Turning effects off and on again mid-pause does not make the pause audible.
    ASSERT_TRUE(Press(*gui, "SfxButton"));
    // A frame runs between the two presses so that they count as separate ones; the Home button
    // test shows two presses in a single frame acting as one.
    world.Step();
    ASSERT_TRUE(Press(*gui, "SfxButton"));
    world.Step();
    EXPECT_NEAR(Db(AudioVolumnParamName::SFX), kSilentDb, 1e-3f);
    ASSERT_TRUE(Press(*gui, "BackButton"));
    world.Advance(0.6);
    // Both groups were silent a moment ago, and now they part: music stays at -120 dB because it
    // was switched off, while effects return to 0 dB because their switch ended up on.
    EXPECT_NEAR(Db(AudioVolumnParamName::BG_MUSIC), kSilentDb, 1e-3f);
    EXPECT_NEAR(Db(AudioVolumnParamName::SFX), kFullDb, 1e-3f);
    // The default of -1 is a value no switch stores, so a key that was never written cannot pass
    // for off (0) or on (1).
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(AudioManager::BG_MUSIC_VOLUME_KEY, -1), 0.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AudioManager::IS_MUSIC_ON_KEY, -1), 0);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(AudioManager::SFX_VOLUME_KEY, -1), 1.0f);
}

TEST_F(SettingScreenTest, HomeAbandonsTheGameReloadsTheLevelAndGoesHomeOrToThePrizeBox) {
    for (const int keys : {0, 3}) {
        SCOPED_TRACE(std::to_string(keys) + " keys");
        PauseAGame();
        // Set after the pause and before Home is pressed, since the number of keys decides the
        // destination: 0 leads home and 3 leads to the prize box.
        Data()->SetKey(keys);
        // Requests for the two possible destinations are added together, so going to both, or to
        // one of them twice, shows up as a rise of more than one.
        const std::size_t loads = TimesAsked(GUINamesTarnwick::Home) + TimesAsked(GUINamesTarnwick::Prize);
        // Pressed twice in one frame: one press, one level load.
        ASSERT_TRUE(Press(*Setting(), "HomeButton", 2));
        EXPECT_EQ(TimesAsked(GUINamesTarnwick::Home) + TimesAsked(GUINamesTarnwick::Prize), loads + 1);
        EXPECT_EQ(Map(), nullptr) << "the level is being loaded afresh";
        // Ignored while the screen closes, in the next frame too.
        world.Step();
        // The result of this press is ignored, because the button may refuse it. The direct call
        // after it goes past the button and tests the handler's own guard.
        Press(*Setting(), "HomeButton");
        Setting()->OnClickHomeButton();
        EXPECT_EQ(TimesAsked(GUINamesTarnwick::Home) + TimesAsked(GUINamesTarnwick::Prize), loads + 1);
        // The load takes an unknown number of frames, so the test waits for the new map, with a
        // limit that turns a stuck load into a failure.
        ASSERT_TRUE(StepUntil([] { return Map() != nullptr; }, 600));
        world.Advance(0.6);
        EXPECT_FALSE(Game()->IsPlaying);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(Open(GUINamesTarnwick::GamePlay));
        EXPECT_TRUE(Open(keys >= 3 ? GUINamesTarnwick::Prize : GUINamesTarnwick::Home));
        // Closes the destination screen so that the second pass starts its game with no screen
        // left over from the first.
        Screens()->HideAllGUI();
        world.Advance(0.6);
    }
}

TEST_F(SettingScreenTest, AGameKilledWhilePausedStartsWithItsSoundNextTime) {
    PauseAGame();
    ASSERT_NEAR(Db(AudioVolumnParamName::BG_MUSIC), kSilentDb, 1e-3f);
    world.Step();  // this frame's changes are committed; then the game is killed
    // The next start: a fresh main scene reading the same store.
    engine::Time::SetTimeScale(1.0f);
    ASSERT_TRUE(world.engine().scenes().LoadNow(MainSceneTarnwick::kBuildIndex, engine::LoadSceneMode::Single));
    world.Step();
    // Looked up again after the load, so the checks below read the manager of the fresh scene and
    // not the one that was paused.
    ASSERT_NE(Audio(), nullptr);
    EXPECT_TRUE(Audio()->IsSFXOn());
    EXPECT_TRUE(Audio()->IsMusicOn());
    EXPECT_NEAR(Db(AudioVolumnParamName::SFX), kFullDb, 1e-3f);
    EXPECT_NEAR(Db(AudioVolumnParamName::BG_MUSIC), kFullDb, 1e-3f);
}

TEST_F(SettingScreenTest, EachSwitchPressedTwiceReturnsToItsFirstStateWithItsLabel) {
    // The label holds just the wording before the state; the test appends the word for on or off.
    struct Case {
        const char* button;
        const char* label;
        const char* key;  // where the switch is stored
    };
    // Two of the buttons share the same label, so the stored key is what shows that a press
    // reached the right switch.
    const Case cases[] = {{"VibrateButton", "震动：", "CAN_VIBRATE"},
                          {"SfxButton", "声音：", AudioManager::IS_SFX_ON_KEY},
                          {"MusicButton", "音乐：", AudioManager::IS_MUSIC_ON_KEY},
                          {"AllSoundButton", "声音：", AudioManager::IS_ALL_ON_KEY}};
    SettingGUITarnwick* gui = OpenSettingsFromHome();
    ASSERT_NE(gui, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Every case begins and ends switched on, so one case leaves nothing behind that could
        // change the next on the same open screen.
        EXPECT_EQ(SwitchText(*gui, c.button), std::string(c.label) + "开");
        ASSERT_TRUE(Press(*gui, c.button));
        world.Step();
        EXPECT_EQ(SwitchText(*gui, c.button), std::string(c.label) + "关");
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), 0);
        ASSERT_TRUE(Press(*gui, c.button));
        world.Step();
        EXPECT_EQ(SwitchText(*gui, c.button), std::string(c.label) + "开");
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), 1);
    }
    // Off switches are read back when the screen opens again (the next start reads the same store).
    ASSERT_TRUE(Press(*gui, "VibrateButton"));
    world.Step();
    ASSERT_TRUE(Press(*gui, "BackButton"));
    world.Advance(0.6);
    gui = OpenSettingsFromHome();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(SwitchText(*gui, "VibrateButton"), "震动：关");
    // The label and the data object are checked separately, as the screen could show off while the
    // game still vibrates.
    EXPECT_FALSE(Data()->CanVibrate());
}

TEST_F(SettingScreenTest, TheSettingsRoleAtLevelTwoGoesHomeAtOnceAndRestoreDoesNothing) {
    Data()->SetCurrentLevel(2);
    SettingGUITarnwick* gui = OpenSettingsFromHome();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->settingText->text(), "设置");
    EXPECT_TRUE(Shown(*gui, "RateButton"));
    EXPECT_FALSE(Shown(*gui, "HomeButton"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the settings role does not stop the clock";
    // Opening the settings has already asked for the home screen, so the later checks compare with
    // this count instead of a fixed number.
    const std::size_t homes = TimesAsked(GUINamesTarnwick::Home);
    ASSERT_TRUE(Press(*gui, "RestorePurchaseButton"));
    world.Step();
    EXPECT_TRUE(Open(GUINamesTarnwick::Setting));
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Home), homes);
    ASSERT_TRUE(Press(*gui, "BackButton"));
    // Checked before another frame runs, so the request for home must come from within the press
    // itself.
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Home), homes + 1) << "no interstitial: home in the same frame";
    world.Advance(0.6);
    EXPECT_TRUE(Open(GUINamesTarnwick::Home));
    EXPECT_FALSE(Open(GUINamesTarnwick::Setting));
}

TEST_F(SettingScreenTest, BothRolesKeepTheLayoutRules) {
    for (const int role : {SettingGUITarnwick::Args::kSettingsRole, SettingGUITarnwick::Args::kPauseRole}) {
        SCOPED_TRACE("role " + std::to_string(role));
        // The role travels in the written arguments, so the pause layout can be checked here
        // without starting a game.
        Screens()->ShowGUI(GUINamesTarnwick::Setting, SettingGUITarnwick::Args{role}.Write());
        world.Advance(0.6);
        ASSERT_TRUE(Open(GUINamesTarnwick::Setting));
        ExpectLaidOut(*Setting(), {"Backdrop"});
        // Closed and left to settle before the next role, so that each layout is built by a fresh
        // opening.
        Setting()->Close(nullptr);
        world.Advance(0.6);
    }
}

}  // namespace
}  // namespace gameplay_test
