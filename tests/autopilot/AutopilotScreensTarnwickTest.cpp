/*
 * Runs the autopilot against cut-down screens and checks which buttons it presses, in what order
 * and how soon. A test registers a screen, opens it once so that its buttons exist, and attaches
 * handlers that log each click and change the screen as the game would. Run then alternates one
 * look of the autopilot with one frame. The checks read the shared click log, which has to be
 * cleared between the rounds of a test. Chances set to 0 or 1 make a decision certain; where the
 * choice stays random, the checks accept a range of outcomes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "autopilot/AutopilotScreensTarnwick.h"
#include "autopilot/ScreenButtonsTarnwick.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInputBridge.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/framework/BaseGUI.h"
#include "screens/framework/GUIController.h"
#include "tests/support/TestWorld.h"

using FerroExtension::GUI::BaseGUI;
using FerroExtension::GUI::GUIController;

namespace {

// Stand-ins of the game's screens with just their named buttons in a row; a
// popup's canvas sorts above the others. Each test scripts what a click does.
void RegisterScreen(const std::string& name, std::vector<std::string> buttons, int sortingOrder = 0) {
    // The builder runs later, when the screen is first shown, so it holds its own copies of the
    // names and the order.
    GUIController::RegisterTemplate(name, [buttons, sortingOrder](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
        root.AddComponent<engine::CanvasScaler>()->referenceResolution = {1280, 720};
        root.AddComponent<BaseGUI>();
        if (sortingOrder > 0) {  // a popup's panel covers everything below it
            auto* panel = engine::GameObject::Create("Panel", &root.transform())->AddComponent<engine::RectTransform>();
            // Anchors at opposite corners with no extra size stretch the panel over the whole
            // canvas.
            panel->SetAnchors({0, 0}, {1, 1});
            panel->SetSizeDelta({0, 0});
            panel->gameObject()->AddComponent<engine::Image>();
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            auto* rt = engine::GameObject::Create(buttons[i], &root.transform())->AddComponent<engine::RectTransform>();
            rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rt->SetSizeDelta({100, 60});
            // Buttons 100 wide at steps of 110 leave a gap of 10, so no two overlap. The longest
            // row here has ten, the last centred at -600 + 110 * 9 = 390, well inside the half
            // width of 640.
            rt->SetAnchoredPosition({-600.0f + 110.0f * static_cast<float>(i), 0});
            rt->gameObject()->AddComponent<engine::Image>();
            rt->gameObject()->AddComponent<engine::Button>();
        }
    });
}

class AutopilotScreensTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // The same size as the canvas scaler's reference resolution, so that one canvas unit is
        // one pixel.
        engine::Screen::SetResolution(1280, 720);
        screens = world.NewObject("GUIController")->AddComponent<GUIController>();
        world.NewObject("EventSystem")->AddComponent<engine::EventSystem>();
        world.Step(1);
    }
    void Open(const std::string& screen) {
        screens->ShowGUI(screen);
        // Handlers open screens through here too, so this holds the time of the latest opening,
        // whichever screen it was.
        openedAt = engine::Time::unscaledTime();
    }
    engine::Button* Button(const std::string& screen, const std::string& name) {
        engine::Button* b = ScreenButtonsTarnwick::Find(screen, name);
        EXPECT_NE(b, nullptr) << screen << "/" << name;
        return b;
    }
    // Logs the button's clicks as "Screen/Button" and runs `then` on each.
    void OnClick(const std::string& screen, const std::string& name, std::function<void()> then = {}) {
        Button(screen, name)->onClick.Add([this, screen, name, then] {
            // Logged before the handler's own action runs, so that the log has the click whatever
            // the action does to the screen.
            clicks.push_back(screen + "/" + name);
            clickTimes.push_back(engine::Time::unscaledTime());
            if (then) then();
        });
    }
    // A closed screen keeps its buttons, their handlers and their scales. The tests rely on this:
    // they arrange a closed screen and then open it again.
    void Close(const std::string& screen) { screens->HideGUI(screen); }
    void Hide(const std::string& screen, const std::string& name) {
        // Scaling to zero leaves the object active, so Button still finds it and a scale of one
        // brings it back. The autopilot has to take such a button as not offered.
        Button(screen, name)->transform().SetLocalScale({0, 0, 0});
    }
    // The autopilot looks once per frame, as in the game.
    void Run(double seconds) {
        // Counted in unscaled time, so a changed time scale would not stretch the wait. The loop
        // ends on the first frame at or past the limit.
        const double until = engine::Time::unscaledTimeAsDouble() + seconds;
        while (engine::Time::unscaledTimeAsDouble() < until) {
            autopilot.Update();
            world.Step(1);
        }
    }

    // Built on the inherited world's engine, so these members are made after the world and
    // destroyed before it.
    engine::InputSystem input{&world.engine()};
    engine::PointerInputBridge bridge{world.engine()};
    GUIController* screens = nullptr;
    AutopilotScreensTarnwick autopilot;
    std::vector<std::string> clicks;
    std::vector<float> clickTimes;
    float openedAt = 0.0f;
};

TEST_F(AutopilotScreensTest, TheLoseScreenIsLeftByReviveWhileOfferedElseByHome) {
    const std::string& lose = GUINamesTarnwick::Lose;
    const char* const buttons[] = {"ReviveButton", "NoThanksButton", "HomeButton"};
    RegisterScreen(lose, {buttons[0], buttons[1], buttons[2]});
    // Opened once only to create the buttons, which must exist before handlers can be attached;
    // the cases below open it again.
    Open(lose);
    ASSERT_NE(screens->GetGUI(lose), nullptr);
    for (const char* b : buttons) OnClick(lose, b, [this, lose] { Close(lose); });
    Close(lose);
    autopilot.reviveChance = 1.0f;  // one who always takes the offer
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "revive offered" : "no revive");
        clicks.clear();
        clickTimes.clear();
        // Scales set by the case before are still on the buttons, so all are shown again before
        // this case hides its own.
        for (const char* b : buttons) Button(lose, b)->transform().SetLocalScale({1, 1, 1});
        Hide(lose, "NoThanksButton");
        Hide(lose, offered ? "HomeButton" : "ReviveButton");
        Open(lose);
        Run(3.0);
        // Comparing the whole log also proves that nothing was pressed in the rest of the three
        // seconds, after the handler closed the screen.
        ASSERT_EQ(clicks, std::vector<std::string>{lose + (offered ? "/ReviveButton" : "/HomeButton")});
        // A person takes a moment to react.
        EXPECT_GE(clickTimes[0] - openedAt, autopilot.minReactionSeconds);
    }
}

// One who declines the offer presses "NoThanksButton" once it shows (the
// screen then swaps it for home) and then home; never the revive.
TEST_F(AutopilotScreensTest, ADeclinedReviveGoesByNoThanksThenHome) {
    const std::string& lose = GUINamesTarnwick::Lose;
    RegisterScreen(lose, {"ReviveButton", "NoThanksButton", "HomeButton"});
    Open(lose);
    OnClick(lose, "ReviveButton", [this, lose] { Close(lose); });
    OnClick(lose, "NoThanksButton", [this, lose] {
        Hide(lose, "ReviveButton");
        Hide(lose, "NoThanksButton");
        Button(lose, "HomeButton")->transform().SetLocalScale({1, 1, 1});
    });
    OnClick(lose, "HomeButton", [this, lose] { Close(lose); });
    Close(lose);
    autopilot.reviveChance = 0.0f;
    Hide(lose, "HomeButton");
    Hide(lose, "NoThanksButton");  // shown after a delay, as on the real screen
    Open(lose);
    // With a revive chance of 0 and only the revive on show, the autopilot has to wait instead of
    // pressing what is there.
    Run(1.0);
    // The message is built only when the check fails, so front() is not called on an empty log.
    EXPECT_TRUE(clicks.empty()) << "pressed " << clicks.front() << " while only the revive was offered";
    Button(lose, "NoThanksButton")->transform().SetLocalScale({1, 1, 1});
    Run(4.0);
    EXPECT_EQ(clicks, (std::vector<std::string>{lose + "/NoThanksButton", lose + "/HomeButton"}));
}

TEST_F(AutopilotScreensTest, HomeBuysWhatItCanAffordThenPlays) {
    struct Case {
        const char* label;
        std::vector<std::string> affordable;  // upgrades shown; each hides itself once bought
        std::size_t expectedClicks;
    };
    // The expected count is one click for each affordable upgrade plus one for play.
    const Case cases[] = {{"nothing affordable", {}, 1},
                          {"one upgrade", {"UpgradeSpeedButton"}, 2},
                          {"both", {"UpgradeSpeedButton", "UpgradeAttackButton"}, 3}};
    const std::string& home = GUINamesTarnwick::Home;
    RegisterScreen(home, {"UpgradeSpeedButton", "UpgradeAttackButton", "PlayButton"});
    Open(home);
    OnClick(home, "PlayButton", [this] { Close(GUINamesTarnwick::Home); });
    for (const char* b : {"UpgradeSpeedButton", "UpgradeAttackButton"})
        OnClick(home, b, [this, b] { Hide(GUINamesTarnwick::Home, b); });
    Close(home);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        clicks.clear();
        for (const char* b : {"UpgradeSpeedButton", "UpgradeAttackButton"}) Hide(home, b);
        for (const std::string& b : c.affordable) Button(home, b)->transform().SetLocalScale({1, 1, 1});
        Open(home);
        Run(4.0);
        ASSERT_EQ(clicks.size(), c.expectedClicks);
        EXPECT_EQ(clicks.back(), home + "/PlayButton");
        // The clicks before the last are the purchases. As many different names as upgrades on
        // offer means that none was bought twice; with nothing affordable the range is empty.
        const std::set<std::string> bought(clicks.begin(), clicks.end() - 1);
        EXPECT_EQ(bought.size(), c.affordable.size());
    }
}

TEST_F(AutopilotScreensTest, ThePrizeBoxOpensDifferentBoxesWhileKeysLastThenGoesHome) {
    const std::string& prize = GUINamesTarnwick::Prize;
    std::vector<std::string> names;
    for (int i = 0; i < 9; ++i) names.push_back("Box" + std::to_string(i));
    names.push_back("HomeButton");
    RegisterScreen(prize, names);
    Open(prize);
    // The box handlers hold a reference to this count, so it has to outlive the last Run of the
    // test.
    int keys = 3;
    for (int i = 0; i < 9; ++i) {
        const std::string box = "Box" + std::to_string(i);
        // An open box cannot be opened again; the third uses the last key and shows the done button.
        OnClick(prize, box, [this, box, &keys, prize] {
            // The click is already logged by now, so a press without a key would still push the
            // total past the four expected.
            if (keys <= 0) return;
            Button(prize, box)->SetInteractable(false);
            if (--keys == 0) Button(prize, "HomeButton")->gameObject()->SetActive(true);
        });
    }
    OnClick(prize, "HomeButton", [this, prize] { Close(prize); });
    // Hidden by deactivating, not by scale. The handler of the third box looks the button up while
    // it is inactive, so the search has to find inactive buttons too.
    Button(prize, "HomeButton")->gameObject()->SetActive(false);
    Run(6.0);
    // Three boxes, one for each key, and then home.
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_EQ(clicks.back(), prize + "/HomeButton");
    EXPECT_EQ(std::set<std::string>(clicks.begin(), clicks.end() - 1).size(), 3u);
}

TEST_F(AutopilotScreensTest, APopupOverTheWinScreenIsAnsweredFirst) {
    const std::string& win = GUINamesTarnwick::Win;
    const std::string& reward = GUINamesTarnwick::Reward;
    RegisterScreen(win, {"CollectButton"});
    RegisterScreen(reward, {"GetItButton", "LoseItButton"}, 5);
    Open(win);
    Open(reward);
    OnClick(win, "CollectButton", [this, win] { Close(win); });
    for (const char* b : {"GetItButton", "LoseItButton"}) OnClick(reward, b, [this, reward] { Close(reward); });
    Run(4.0);
    ASSERT_EQ(clicks.size(), 2u);
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // prefix: either answer of the popup will do, as long as it comes first.
    EXPECT_EQ(clicks[0].rfind(reward + "/", 0), 0u) << clicks[0];
    EXPECT_EQ(clicks[1], win + "/CollectButton");
}

TEST_F(AutopilotScreensTest, TeamSelectionTakesOneChoiceAndTheSeedDecidesWhich) {
    const std::string& team = GUINamesTarnwick::SelectTeam;
    std::vector<std::string> names{"RandomRoleButton"};
    for (int i = 0; i < 8; ++i) names.push_back("Choice" + std::to_string(i));
    RegisterScreen(team, names);
    Open(team);
    for (const std::string& n : names) OnClick(team, n, [this, team] { Close(team); });
    Close(team);
    std::set<std::string> taken;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        // Seeded before the screen opens, so that each round's choice starts from a known state.
        engine::Random::InitState(seed);
        clicks.clear();
        Open(team);
        Run(3.0);
        ASSERT_EQ(clicks.size(), 1u) << "seed " << seed;
        taken.insert(clicks[0]);
    }
    // Both ways of choosing come up over a few seeds.
    EXPECT_TRUE(taken.count(team + "/RandomRoleButton"));
    // Three different results mean the random button and at least two different single choices, so
    // the choice is not stuck on one.
    EXPECT_GE(taken.size(), 3u);
}

}  // namespace

namespace {

// The rate prompt gets one answer per opening, a rating or a refusal as the chance says, even though it
// stays open while it closes itself.
TEST_F(AutopilotScreensTest, TheRatePromptIsAnsweredOncePerOpening) {
    const std::string& rate = GUINamesTarnwick::Rate;
    const std::vector<std::string> answers{"Star0", "Star1", "Star2", "Star3", "Star4", "RefuseButton"};
    RegisterScreen(rate, answers, 5);
    Open(rate);
    // With no action given, a second press in the same opening would be logged and break the count
    // of one.
    for (const std::string& a : answers) OnClick(rate, a);  // the prompt stays open: it closes itself later
    Close(rate);
    for (const float yes : {1.0f, 0.0f}) {
        SCOPED_TRACE(yes ? "rating" : "refusing");
        autopilot.rateYesChance = yes;
        std::set<std::string> seen;
        for (int round = 0; round < 6; ++round) {
            clicks.clear();
            Open(rate);
            Run(3.0);
            ASSERT_EQ(clicks.size(), 1u) << "one answer while the prompt is up";
            seen.insert(clicks[0]);
            Close(rate);
            // A few frames with the prompt closed let the autopilot see it gone, so that the next
            // opening counts as a new one.
            Run(0.1);
        }
        for (const std::string& c : seen) {
            // A yes has to press one of the three upper stars, and a refusal none of them.
            const bool rating = c == rate + "/Star2" || c == rate + "/Star3" || c == rate + "/Star4";
            EXPECT_EQ(rating, yes > 0.5f) << c;
        }
    }
}

// In play the pause button is pressed once, after the planned while; the pause screen then flips a switch
// and goes back to the game, or home, as the chances say.
TEST_F(AutopilotScreensTest, APausedGameGoesBackOrHomeAfterFlippingASwitch) {
    const std::string& play = GUINamesTarnwick::GamePlay;
    const std::string& setting = GUINamesTarnwick::Setting;
    RegisterScreen(play, {"PauseButton"});
    RegisterScreen(setting, {"VibrateButton", "SfxButton", "MusicButton", "AllSoundButton", "HomeButton", "BackButton"},
                   5);
    Open(play);
    OnClick(play, "PauseButton", [this, setting] { Open(setting); });
    // Opened directly, since its handlers must be in place before the pause button first leads
    // here.
    Open(setting);
    for (const char* b : {"VibrateButton", "SfxButton", "MusicButton", "AllSoundButton"}) OnClick(setting, b);
    OnClick(setting, "BackButton", [this, setting] { Close(setting); });
    OnClick(setting, "HomeButton", [this, setting, play] {
        Close(setting);
        Close(play);
    });
    Close(setting);
    Close(play);
    autopilot.pauseChance = 1.0f;
    autopilot.switchChance = 1.0f;
    // Equal limits leave one possible wait, so the check below can ask for two full seconds.
    autopilot.minPauseSeconds = autopilot.maxPauseSeconds = 2.0f;
    for (const float home : {0.0f, 1.0f}) {
        SCOPED_TRACE(home ? "home" : "back");
        autopilot.pauseHomeChance = home;
        clicks.clear();
        clickTimes.clear();
        Open(play);
        // Copied now, because the pause handler opens the setting screen and overwrites openedAt.
        const float playOpenedAt = openedAt;
        Run(8.0);
        // Pause, one switch, then the way out. When the way out is back, the play screen stays up
        // for the rest of the eight seconds, so the count also shows that it is not paused a
        // second time.
        ASSERT_EQ(clicks.size(), 3u);
        EXPECT_EQ(clicks[0], play + "/PauseButton");
        EXPECT_GE(clickTimes[0] - playOpenedAt, 2.0f);
        EXPECT_NE(clicks[1].find("Button"), std::string::npos);
        EXPECT_TRUE(clicks[1] != setting + "/HomeButton" && clicks[1] != setting + "/BackButton") << clicks[1];
        EXPECT_EQ(clicks[2], setting + (home ? "/HomeButton" : "/BackButton"));
        // Needed after going back, which leaves the play screen open; after going home the handler
        // has closed it already.
        Close(play);
        Run(0.1);
    }
}

}  // namespace
