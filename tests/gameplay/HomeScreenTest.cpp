// The home screen on the main scene: the level number after games, the key
// row, the two upgrades bought once per press and felt in the next game, and
// the buttons that lead on.
#include <string>

#include "characters/CharacterAnimationControllerTarnwick.h"
#include "characters/PlayerMoverTarnwick.h"
#include "data/LevelDataVelmora.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/HomeGUITarnwick.h"
#include "tests/gameplay/ScreenWorldFixture.h"

namespace gameplay_test {
namespace {

// Opens the home screen inside a running main scene, presses its parts by name and compares what
// the labels, the stored data and the requested screens say afterwards. Stored values are set
// through the data manager, mostly before the screen opens, so that opening has to draw them.
// Presses then travel back the other way, into coins, upgrade levels or a request for another
// screen. Time moves only when a test steps or advances the world, so two presses with no step
// between them fall in the same frame. Tests that reopen the screen close it first and advance a
// second, which lets the closing slide finish.
constexpr int kFirstNormalLevel = 2;  // records 0 and 1 are the tutorials

class HomeScreenTest : public ScreenWorldTest {
protected:
    // Gives back the screen's single instance after showing it by name. Callers check it for null
    // before touching its fields.
    HomeGUITarnwick* OpenHome() {
        ShowSettled(GUINamesTarnwick::Home);
        return HomeGUITarnwick::Ins();
    }
    static std::string TextOf(const engine::Text* text) { return text ? text->text() : "<none>"; }
};

// Both cases start from the same record, so the difference in the label comes from the result of
// the game alone.
TEST_F(HomeScreenTest, LevelNumberIsTheNextLevelAfterAWinAndTheSameAfterALoss) {
    struct Case {
        bool win;
        std::string expected;
    };
    // The label is the record index plus one. From record 2 a loss stays there and reads "Level
    // 3", while a win moves on to record 3 and reads "Level 4".
    const Case cases[] = {{true, "Level " + std::to_string(kFirstNormalLevel + 2)},
                          {false, "Level " + std::to_string(kFirstNormalLevel + 1)}};
    // Opened once before any game to get the pointer that the loop later compares with, proving
    // that games in between do not replace the screen.
    HomeGUITarnwick* home = OpenHome();
    ASSERT_NE(home, nullptr);
    home->Close(nullptr);
    world.Advance(1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.win ? "win" : "loss");
        // Set again for the second case, because the win before it has moved the current level on.
        // Loading also closes the win screen still up from that game.
        LoadLevelRecord(kFirstNormalLevel);
        StartAs(Team::Hider);
        // With every opponent bot dead the hider's side wins; the player's own death, here with no
        // killer, loses the game.
        if (c.win) KillOpponents();
        else Player()->BeKilled(nullptr);
        world.Advance(3.5);  // the result screen's moment
        ASSERT_EQ(OpenHome(), home) << "the screen is kept between opens";
        EXPECT_EQ(TextOf(home->levelText), c.expected);
        home->Close(nullptr);
        world.Advance(1.0);
    }
}

TEST_F(HomeScreenTest, FirstLevelShowsLevelOne) {
    Data()->SetCurrentLevel(0);
    HomeGUITarnwick* home = OpenHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(TextOf(home->levelText), "Level 1");
}

// Both rows get the same level and must read alike. Stored level n shows as "Lv.(n+1)" and its
// next step costs (n+1) * 100 coins, so level 3 reads "Lv.4" and costs 400.
TEST_F(HomeScreenTest, UpgradeRowsShowLevelPriceAndTheFormTheBalanceAllows) {
    struct Case {
        int level, coins;
        std::string lv, price;
        bool coinShown, adShown;
    };
    // The pairs 99/100 and 899/900 sit on either side of a price: a balance equal to the price is
    // enough for the coin button, one coin less gives the ad button. Level 9 is the top, where
    // neither button shows however many coins there are.
    const Case cases[] = {
        {0, 100, "Lv.1", "100", true, false},  {0, 99, "Lv.1", "100", false, true},
        {3, 5000, "Lv.4", "400", true, false}, {8, 899, "Lv.9", "900", false, true},
        {8, 900, "Lv.9", "900", true, false},  {9, 99999, HomeGUITarnwick::kMaxLevelText, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", coins " + std::to_string(c.coins));
        Data()->SetCoin(c.coins);
        Data()->SetMoveSpeedLevel(c.level);
        Data()->SetAttackSpeedLevel(c.level);
        HomeGUITarnwick* home = OpenHome();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(TextOf(home->moveSpeedLvText), c.lv);
        EXPECT_EQ(TextOf(home->attackSpeedLvText), c.lv);
        // An empty price marks the top level, where the price labels are left unchecked.
        if (!c.price.empty()) {
            EXPECT_EQ(TextOf(home->moveSpeedPriceText), c.price);
            EXPECT_EQ(TextOf(home->attackSpeedPriceText), c.price);
        }
        EXPECT_EQ(Shown(*home, "UpgradeSpeedButton"), c.coinShown);
        EXPECT_EQ(Shown(*home, "UpgradeAttackButton"), c.coinShown);
        EXPECT_EQ(Shown(*home, "UpgradeSpeedAdButton"), c.adShown);
        EXPECT_EQ(Shown(*home, "UpgradeAttackAdButton"), c.adShown);
        home->Close(nullptr);
        world.Advance(1.0);
    }
}

// The two presses in one frame take 100 once, 350 to 250. The press in a later frame pays the
// second step's 200 and leaves 50, too little for the third step's 300, so the row turns to its ad
// button.
TEST_F(HomeScreenTest, ACoinUpgradeIsBoughtOncePerPressEvenPressedTwiceInAFrame) {
    Data()->SetCoin(350);
    HomeGUITarnwick* home = OpenHome();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(Press(*home, "UpgradeAttackButton", 2));
    EXPECT_EQ(Data()->Coin(), 250);
    EXPECT_EQ(Data()->AttackSpeedLevel(), 1);
    EXPECT_EQ(TextOf(home->attackSpeedLvText), "Lv.2");
    EXPECT_EQ(TextOf(home->attackSpeedPriceText), "200");
    // Moves to a new frame, so that the next press counts as a separate purchase.
    world.Step();
    ASSERT_TRUE(Press(*home, "UpgradeAttackButton"));
    EXPECT_EQ(Data()->Coin(), 50);
    EXPECT_EQ(Data()->AttackSpeedLevel(), 2);
    EXPECT_FALSE(Shown(*home, "UpgradeAttackButton")) << "300 coins are not there";
    EXPECT_TRUE(Shown(*home, "UpgradeAttackAdButton"));
    EXPECT_EQ(Data()->MoveSpeedLevel(), 0) << "the other row is untouched";
}

// Spends the balance down to exactly zero. The next step costs 200, so the row has to change its
// button as part of the same purchase, without the screen being reopened.
TEST_F(HomeScreenTest, BuyingTheLastCoinsWorthSwapsToTheAdForm) {
    Data()->SetCoin(100);
    HomeGUITarnwick* home = OpenHome();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(Press(*home, "UpgradeSpeedButton"));
    EXPECT_EQ(Data()->Coin(), 0);
    engine::GameObject* balance = Part(*home, "CoinText");
    ASSERT_NE(balance, nullptr) << "the screen shows the coin bar";
    EXPECT_EQ(balance->GetComponent<engine::Text>()->text(), "0");
    EXPECT_EQ(Data()->MoveSpeedLevel(), 1);
    EXPECT_EQ(TextOf(home->moveSpeedLvText), "Lv.2");
    EXPECT_EQ(TextOf(home->moveSpeedPriceText), "200");
    EXPECT_FALSE(Shown(*home, "UpgradeSpeedButton"));
    EXPECT_TRUE(Shown(*home, "UpgradeSpeedAdButton"));
}

// The button was drawn for 100 coins, but the price has to be compared with the balance at the
// moment of the press. With 60 left nothing is sold, and the refused press redraws the row.
TEST_F(HomeScreenTest, ACoinButtonStillShownSellsNothingOnceTheCoinsAreGone) {
    Data()->SetCoin(100);
    HomeGUITarnwick* home = OpenHome();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(Shown(*home, "UpgradeSpeedButton"));
    Data()->SetCoin(60);  // spent elsewhere; a change of coins alone does not redraw the rows
    ASSERT_TRUE(Press(*home, "UpgradeSpeedButton"));
    EXPECT_EQ(Data()->Coin(), 60);
    EXPECT_EQ(Data()->MoveSpeedLevel(), 0);
    EXPECT_TRUE(Shown(*home, "UpgradeSpeedAdButton")) << "the row now tells the truth";
}

// Unlike the next test this one does not call ads.Install(), and the level rises within the press
// itself. Two presses in a frame still give one level, and no coins are taken.
TEST_F(HomeScreenTest, AnAdUpgradeIsGrantedAtOnceAndOncePerPress) {
    Data()->SetCoin(0);
    HomeGUITarnwick* home = OpenHome();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(Press(*home, "UpgradeSpeedAdButton", 2));
    EXPECT_EQ(Data()->MoveSpeedLevel(), 1);
    EXPECT_EQ(Data()->Coin(), 0);
    world.Step();
    ASSERT_TRUE(Press(*home, "UpgradeAttackAdButton"));
    EXPECT_EQ(Data()->AttackSpeedLevel(), 1);
}

TEST_F(HomeScreenTest, AnUpgradeAdGrantsOnlyWhenWatchedAndIsAskedOnceWhileShowing) {
    struct Case {
        const char* button;
        const char* placement;
        // A pointer to the getter lets one loop read the level of whichever row the case is about.
        int (DataManagerTarnwick::*level)() const;
    };
    const Case cases[] = {{"UpgradeSpeedAdButton", "UpgradeMoveSpeed", &DataManagerTarnwick::MoveSpeedLevel},
                          {"UpgradeAttackAdButton", "UpgradeAtkSpeed", &DataManagerTarnwick::AttackSpeedLevel}};
    // From here an ad stays open until the test calls ads.Answer, with true for watched and false
    // for closed early.
    ads.Install();
    Data()->SetCoin(0);
    HomeGUITarnwick* home = OpenHome();
    ASSERT_NE(home, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Starts the count afresh for this row: one request after the first two presses, two after
        // the third.
        ads.placements.clear();
        ASSERT_TRUE(Press(*home, c.button));
        world.Step();
        ASSERT_TRUE(Press(*home, c.button));  // again while the ad shows
        ASSERT_EQ(ads.placements, std::vector<std::string>{c.placement});
        ads.Answer(false);
        // The parentheses are needed because a call binds tighter than ->*. For the second row
        // this zero also shows that the first row's reward did not spill over.
        EXPECT_EQ((Data()->*c.level)(), 0) << "closed early: nothing";
        world.Step();
        // An ad closed early must not leave the button blocked, so a new press has to ask again.
        ASSERT_TRUE(Press(*home, c.button));
        EXPECT_EQ(ads.placements.size(), 2u);
        ads.Answer(true);
        EXPECT_EQ((Data()->*c.level)(), 1);
        EXPECT_TRUE(ads.pending.empty());
        world.Step();
    }
}

TEST_F(HomeScreenTest, PressesDuringTheClosingSlideChangeNothing) {
    // A normal record makes Play ask for team selection; a tutorial would start its game directly.
    LoadLevelRecord(kFirstNormalLevel);
    // Enough for either upgrade, so an unchanged balance means the press was ignored and not
    // merely unaffordable.
    Data()->SetCoin(1000);
    HomeGUITarnwick* home = OpenHome();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(Press(*home, "PlayButton"));
    ASSERT_TRUE(home->isAnimating) << "the screen slides out";
    for (const char* name : {"UpgradeSpeedButton", "UpgradeAttackButton", "PlayButton", "ShopButton"}) {
        world.Step();
        // The result is not asserted, since what matters is that nothing changes, whether or not
        // the press reaches its button.
        Press(*home, name);
    }
    EXPECT_EQ(Data()->Coin(), 1000);
    EXPECT_EQ(Data()->MoveSpeedLevel(), 0);
    EXPECT_EQ(Data()->AttackSpeedLevel(), 0);
    // The one request comes from the first Play press; the second, made during the slide, adds
    // none.
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::SelectTeam), 1u);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Shop), 0u);
    world.Advance(1.0);
    EXPECT_FALSE(home->gameObject()->activeSelf());
}

// The level is loaded before the purchases and the game started after them, so the player must
// pick up upgrades bought in between.
TEST_F(HomeScreenTest, BoughtLevelsReachThePlayerInTheNextGame) {
    LoadLevelRecord(kFirstNormalLevel);
    // Three speed steps cost 100 + 200 + 300 and the first attack step 100, because the two rows
    // climb their prices separately. The 700 coins are used up exactly.
    Data()->SetCoin(100 + 200 + 300 + 100);
    HomeGUITarnwick* home = OpenHome();
    ASSERT_NE(home, nullptr);
    for (const char* name : {"UpgradeSpeedButton", "UpgradeSpeedButton", "UpgradeSpeedButton", "UpgradeAttackButton"}) {
        ASSERT_TRUE(Press(*home, name)) << name;
        // The same button is pressed three times running, and without a new frame the repeats
        // would count as one purchase.
        world.Step();
    }
    ASSERT_EQ(Data()->MoveSpeedLevel(), 3);
    ASSERT_EQ(Data()->AttackSpeedLevel(), 1);
    home->Close(nullptr);
    StartAs(Team::Hider);
    PlayerMoverTarnwick* mover = Player()->Mover();
    ASSERT_NE(mover, nullptr);
    // Speed grows by a fixed amount per level on top of the base, so level 3 adds three increases.
    // One attack level gives a factor of 1.05.
    EXPECT_FLOAT_EQ(mover->currentMovementSpeed, mover->baseMovementSpeed + 3 * mover->speedIncrease);
    ASSERT_NE(Player()->MainAnimationController, nullptr);
    EXPECT_FLOAT_EQ(Player()->MainAnimationController->attackSpeed, 1.05f);
}

TEST_F(HomeScreenTest, PlayLeadsToTeamSelectionOnceOrStartsATutorialsOwnSide) {
    struct Case {
        int level;
        bool tutorial;
    };
    for (const Case c : {Case{kFirstNormalLevel, false}, Case{0, true}, Case{1, true}}) {
        SCOPED_TRACE("level record " + std::to_string(c.level));
        LoadLevelRecord(c.level);
        ASSERT_EQ(Game()->CurrentLevelData->IsTutorial, c.tutorial);
        // Drops the requests of earlier cases and of the loading, so the counts below belong to
        // this Play press.
        screensAsked.clear();
        HomeGUITarnwick* home = OpenHome();
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(Press(*home, "PlayButton", 2));
        world.Advance(1.0);
        EXPECT_FALSE(home->gameObject()->activeSelf());
        EXPECT_EQ(TimesAsked(GUINamesTarnwick::SelectTeam), c.tutorial ? 0u : 1u);
        // A normal record stops at team selection with no game running, so there is nothing more
        // to check or end.
        if (!c.tutorial) continue;
        ASSERT_TRUE(StepUntil([] { return Game()->IsPlaying; }, 600));
        EXPECT_EQ(Game()->GetCurTeam(), Game()->CurrentLevelData->PlayerTeam);
        EXPECT_EQ(TimesAsked(GUINamesTarnwick::ShowRole), 1u) << "one start, not two";
        // Ends the tutorial's game, and the wait lets its result screen come up, so that the next
        // load can close it.
        Player()->BeKilled(nullptr);
        world.Advance(3.5);
    }
}

// The two presses in a frame must make one request even when the screen asked for does not exist.
// In that case the request is still counted and logged, but home must not close, or the player
// would be left with no screen.
TEST_F(HomeScreenTest, SpinAndShopCloseHomeAndOpenTheirScreenOnceAndAMissingScreenKeepsHomeOpen) {
    struct Case {
        const char* button;
        const std::string& screen;
        bool exists;  // the settings screen is not made yet
    };
    const Case cases[] = {{"SpinButton", GUINamesTarnwick::LuckySpin, true},
                          {"SettingButton", GUINamesTarnwick::Setting, false},
                          {"ShopButton", GUINamesTarnwick::Shop, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        screensAsked.clear();
        HomeGUITarnwick* home = OpenHome();
        ASSERT_NE(home, nullptr);
        // Begins after home has opened, so it holds what the press and the second after it log.
        engine::Debug::Capture log;
        ASSERT_TRUE(Press(*home, c.button, 2));
        world.Advance(1.0);
        EXPECT_EQ(TimesAsked(c.screen), 1u);
        EXPECT_EQ(home->gameObject()->activeSelf(), !c.exists);
        EXPECT_EQ(home->isOpenning, !c.exists) << "a missing screen leaves home open and pressable";
        EXPECT_EQ(log.Contains("[GuiController] Not exist GUI: " + c.screen), !c.exists);
        if (!c.exists) continue;
        // Each of them leads back home.
        FerroExtension::GUI::BaseGUI* target = Screens()->GetGUI(c.screen);
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->isOpenning);
        ASSERT_TRUE(Press(*target, "BackButton"));
        world.Advance(1.0);
        EXPECT_FALSE(target->gameObject()->activeSelf());
        EXPECT_TRUE(home->isOpenning);
    }
}

// The run without developer keys comes first and leaves home open; the second run must close it
// and ask for the prize box.
TEST_F(HomeScreenTest, TheKKeyOpensThePrizeBoxOnlyWithDeveloperKeys) {
    for (const bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "with --dev" : "without --dev");
        Game()->devKeys = dev;
        screensAsked.clear();
        HomeGUITarnwick* home = OpenHome();
        ASSERT_NE(home, nullptr);
        // The qualifier picks the base fixture's key press, not the Press that takes a screen and
        // a button name.
        GameWorldTest::Press(engine::KeyCode::K);
        world.Advance(1.0);
        EXPECT_EQ(TimesAsked(GUINamesTarnwick::Prize), dev ? 1u : 0u);
        EXPECT_EQ(home->gameObject()->activeSelf(), !dev);
    }
}

TEST_F(HomeScreenTest, KeyRowShowsTheStoredKeysAndFollowsTheirChanges) {
    struct Case {
        int keys, collected;
        bool extraShown;
    };
    HomeGUITarnwick* home = OpenHome();
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->keyIcons.size(), 3u);
    // Three icons are the most the row can fill. Exactly 3 keys fill them with no extra label,
    // while 5 fill them and put the other two in "+2".
    for (const Case c : {Case{0, 0, false}, Case{2, 2, false}, Case{3, 3, false}, Case{5, 3, true}}) {
        SCOPED_TRACE(std::to_string(c.keys) + " keys");
        Data()->SetKey(c.keys);  // while the screen is open: the change event redraws the row
        int collected = 0;
        // The comparison adds one for an icon that carries the second sprite, the picture of a
        // collected key.
        for (engine::Image* icon : home->keyIcons) collected += icon->sprite() == home->keySprites[1];
        EXPECT_EQ(collected, c.collected);
        EXPECT_EQ(Shown(*home, "ExtraKeys"), c.extraShown);
        if (c.extraShown) {
            EXPECT_EQ(TextOf(home->extraKeysText), "+2");
        }
    }
}

TEST_F(HomeScreenTest, NothingOverlapsOrLeavesTheScreenAtTheSupportedSizes) {
    // At upgrade level 0 a step costs 100, so 0 coins lays out the ad buttons and 1000 the coin
    // buttons. The 5 keys bring up the extra-keys label, so it is measured as well.
    for (const int coins : {0, 1000}) {
        SCOPED_TRACE(std::to_string(coins) + " coins");
        Data()->SetCoin(coins);
        Data()->SetKey(5);
        HomeGUITarnwick* home = OpenHome();
        ASSERT_NE(home, nullptr);
        ExpectLaidOut(*home, {});
        home->Close(nullptr);
        world.Advance(1.0);
    }
}

}  // namespace
}  // namespace gameplay_test
