// The result screens over a whole game on the main scene: the win screen's
// payment, multiplier and skin reward bar, the lose screen's one revive and
// its way home, the reward screen's offer; every stored value changes once
// per action, whatever the fingers do.
#include <functional>
#include <string>

#include "data/ShopDataTarnwick.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/vocabulary/GUINamesTarnwick.h"
#include "screens/LoseGUITarnwick.h"
#include "screens/MultipleCoinAnimationTarnwick.h"
#include "screens/RewardGUITarnwick.h"
#include "screens/framework/GUIController.h"
#include "screens/framework/RewardedAdTarnwick.h"
#include "screens/SpinRewardItemTarnwick.h"
#include "screens/WinGUITarnwick.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace gameplay_test {
namespace {

using FerroExtension::GUI::GUIController;
// Plays games to a win or a loss, taps the result screens as a finger would, and checks coins,
// levels, skins, revives and the screens asked for next. WinAGame or LoseAGame brings the screen
// up, SettleWinScreen waits until the bar and the delayed button are done, and Tap presses a
// button through the event system. HeldAds stands in for the ad service, so a test decides when an
// ad ends and whether it was watched. Where a button is hidden or its screen is closing, tests
// call the handler directly to see that it refuses by itself.
constexpr int kFirstNormalLevel = 2;  // records 0 and 1 are the tutorials

// Searches depth first, testing a child before going into its own children, so the first match in
// that order wins. The starting transform itself is not compared, and null means no descendant has
// the name.
engine::GameObject* FindNamed(engine::Transform& t, const std::string& name) {
    for (engine::Transform* child : t.children()) {
        if (child->gameObject()->name() == name) return child->gameObject();
        if (engine::GameObject* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

// An ad service that holds each request until the test answers it.
struct HeldAds {
    std::vector<std::string> placements;
    std::vector<RewardedAdTarnwick::Result> pending;
    void Install() {
        // The callback holds a pointer to this object, which is a local of the test body, so it
        // must not run after the body ends; TearDown removes it.
        FerroExtension::GUI::GUIController::Ins()->rewardedAds = [this](const std::string& placement, RewardedAdTarnwick::Result result) {
            placements.push_back(placement);
            pending.push_back(std::move(result));
        };
    }
    void Answer(bool watched) {
        ASSERT_FALSE(pending.empty()) << "no ad is showing";
        // The request leaves the list before it is answered. A callback that asks for another ad
        // then appends to a consistent list, and pending holds only unanswered requests.
        auto result = std::move(pending.front());
        pending.erase(pending.begin());
        result(watched);
    }
};

class ResultScreensTest : public GameWorldTest {
protected:
    void TearDown() override {
        // Cleared before the base teardown, while the controller can still be reached; the check
        // covers a test that ends without one.
        if (auto* gui = FerroExtension::GUI::GUIController::Ins()) gui->rewardedAds = nullptr;
        GameWorldTest::TearDown();
    }

    template <class T>
    static T* Screen(const std::string& name) {
        // Null when the controller has no screen of that name or when it is of another type.
        return dynamic_cast<T*>(GUIController::Ins()->GetGUI(name));
    }
    static WinGUITarnwick* Win() { return Screen<WinGUITarnwick>(GUINamesTarnwick::Win); }
    static LoseGUITarnwick* Lose() { return Screen<LoseGUITarnwick>(GUINamesTarnwick::Lose); }
    static RewardGUITarnwick* Reward() { return Screen<RewardGUITarnwick>(GUINamesTarnwick::Reward); }

    // Taps a screen's button at its centre `times` times within this frame, as
    // fingers would; false (and nothing tapped) when the button is hidden,
    // shrunk away or covered by something else.
    bool Tap(const std::string& screen, const std::string& button, int times = 1) {
        auto* gui = GUIController::Ins()->GetGUI(screen);
        if (!gui) return false;
        engine::GameObject* go = FindNamed(gui->transform(), button);
        if (!go || !go->activeInHierarchy() || !go->GetComponent<engine::Button>()) return false;
        // Buttons move and grow during tweens, so the layout is brought up to date before the
        // bounds are read.
        engine::Canvas::UpdateAllLayouts();
        const glm::vec4 b = go->GetComponent<engine::RectTransform>()->ScreenBounds();
        // z and w are the width and height. A button that has not grown yet measures under one
        // unit and counts as not tappable.
        if (b.z < 1 || b.w < 1) return false;
        // The centre is the corner plus half the size: x = 100 with a width of 40 gives 120.
        const glm::vec2 c(b.x + b.z / 2, b.y + b.w / 2);
        auto* events = engine::EventSystem::current();
        engine::GameObject* hit = events ? events->RaycastTop(c) : nullptr;
        // The topmost object at that point has to belong to the button, as its label does. A popup
        // lying above gives an object from another branch, and the tap is refused.
        if (!hit || !hit->transform().IsChildOf(&go->transform())) return false;
        // The hit test is not repeated between taps and the world does not step, so a second tap
        // is sent even if the first one started closing the screen.
        for (int i = 0; i < times; ++i) {
            events->OnPointer(0, engine::PointerPhase::Began, c);
            events->OnPointer(0, engine::PointerPhase::Ended, c);
        }
        return true;
    }

    // Plays a game on a normal level to a win and waits for the win screen.
    void WinAGame() {
        LoadLevelRecord(kFirstNormalLevel);
        StartAs(Team::Hider);
        KillOpponents();
        // The predicate tests Win() for null on each step. The limit of 400 steps turns a screen
        // that never opens into a failure instead of an endless wait.
        ASSERT_TRUE(StepUntil([] { return Win() && Win()->isOpenning; }, 400)) << "no win screen";
    }
    void LoseAGame() {
        LoadLevelRecord(kFirstNormalLevel);
        StartAs(Team::Hider);
        Player()->BeKilled(nullptr);
        ASSERT_TRUE(StepUntil([] { return Lose() && Lose()->isOpenning; }, 400)) << "no lose screen";
    }
    // Waits out the win screen's reward bar and the collect button's delay.
    void SettleWinScreen() { world.Advance(WinGUITarnwick::kCollectDelay + WinGUITarnwick::kCollectGrow + 0.1); }

    // A skin the player does not own, as the stored reward target.
    std::shared_ptr<ShopDataTarnwick> LockedSkinAsTarget() {
        // Picks the first locked skin in list order. When every skin is owned it returns null and
        // leaves the stored target alone.
        for (const auto& item : Data()->GetListShopData(InventoryType::Skin)->datas)
            if (!Data()->IsUnLockSkin(*item)) {
                Data()->SetCurrentRewardSkinID(item->ID);
                return item;
            }
        return nullptr;
    }
};

TEST_F(ResultScreensTest, CollectPaysTheBaseOnceLoadsTheNextLevelAndGoesHome) {
    WinAGame();
    // Read after the win, so coins gained during play do not enter the comparison.
    const int coins = Data()->Coin();
    SettleWinScreen();
    ASSERT_FALSE(Win()->isPlayingEffect);
    // Two taps in one frame, then one more during the closing slide.
    ASSERT_TRUE(Tap(GUINamesTarnwick::Win, "CollectButton", 2));
    EXPECT_EQ(Data()->Coin(), coins + 100);
    EXPECT_TRUE(Win()->isAnimating) << "the screen slides out";
    // Both ways of collecting are called directly while the screen slides out; neither may pay a
    // second time.
    Win()->OnClickNoThanksButton();
    Win()->OnClickCollectMultipleCoinButton();
    world.Advance(1.0);
    EXPECT_EQ(Data()->Coin(), coins + 100);
    EXPECT_FALSE(Win()->gameObject()->activeSelf());
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Home), 1u);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Prize), 0u);
    // The level now current (advanced by the win) is the one loading.
    EXPECT_EQ(Data()->CurrentLevel(), kFirstNormalLevel + 1);
    ASSERT_TRUE(StepUntil([] { return Map() != nullptr; }, 600));
    EXPECT_EQ(Game()->CurrentLevelData->SceneId, Data()->CurrentLevelData()->SceneId);
}

TEST_F(ResultScreensTest, TheBaseCollectIsHiddenForTwoRealSecondsAfterTheOpen) {
    WinAGame();
    // The two waits enclose the two-second delay: at 1.9 s the button cannot be tapped, at 2.1 s
    // plus its growing time it can.
    world.Advance(1.9);
    EXPECT_FALSE(Tap(GUINamesTarnwick::Win, "CollectButton"));
    world.Advance(0.2 + WinGUITarnwick::kCollectGrow);
    EXPECT_TRUE(Tap(GUINamesTarnwick::Win, "CollectButton"));
}

TEST_F(ResultScreensTest, CollectButtonsDoNothingWhileTheRewardBarMoves) {
    // A locked target gives the bar something to fill; with every skin owned there is no bar and
    // no effect to wait for.
    LockedSkinAsTarget();
    WinAGame();
    world.Advance(0.5);  // past the slide in; the bar moves until about 1.5 s
    ASSERT_TRUE(Win()->isPlayingEffect);
    const int coins = Data()->Coin();
    // The tap does reach the button, so the unchanged coins show that the handler ignored it.
    EXPECT_TRUE(Tap(GUINamesTarnwick::Win, "MultiplyButton"));
    Win()->OnClickNoThanksButton();
    EXPECT_EQ(Data()->Coin(), coins);
    EXPECT_TRUE(Win()->isOpenning);
    // A refused press must not stop the needle either, or the offer would be frozen at a band the
    // player did not choose.
    EXPECT_TRUE(Win()->multiplier->IsMoving());
}

TEST_F(ResultScreensTest, MultiplierIsTakenAtThePressAndPaidOnTheAdsSuccess) {
    HeldAds ads;
    ads.Install();
    WinAGame();
    SettleWinScreen();
    // Let the needle reach the middle band, then press.
    ASSERT_TRUE(StepUntil([] { return Win()->multiplier->GetMultiply() == 6.0f; }, 300));
    const int coins = Data()->Coin();
    ASSERT_TRUE(Tap(GUINamesTarnwick::Win, "MultiplyButton", 2));
    ASSERT_EQ(ads.pending.size(), 1u) << "a double press asks for one ad";
    EXPECT_EQ(ads.placements.front(), "winx2coin");
    EXPECT_FALSE(Win()->multiplier->IsMoving()) << "the needle stops at the press";
    // While the ad shows, time passes; the other button does nothing.
    world.Advance(0.7);
    // The base button is still visible and can be tapped, so it has to be held back by the pending
    // ad and not by being hidden.
    EXPECT_TRUE(Tap(GUINamesTarnwick::Win, "CollectButton"));
    EXPECT_EQ(Data()->Coin(), coins);
    ads.Answer(true);
    EXPECT_EQ(Data()->Coin(), coins + 600);
    world.Advance(1.0);
    EXPECT_EQ(Data()->Coin(), coins + 600);
    // The multiplied amount must not remain as the new base, or the next win would start from 600.
    EXPECT_EQ(Win()->currentCoin, 100) << "the next win offers the base amount again";
}

TEST_F(ResultScreensTest, AnAdNotWatchedPaysNothingAndTheScreenStays) {
    HeldAds ads;
    ads.Install();
    WinAGame();
    SettleWinScreen();
    const int coins = Data()->Coin();
    ASSERT_TRUE(Tap(GUINamesTarnwick::Win, "MultiplyButton"));
    ads.Answer(false);
    EXPECT_EQ(Data()->Coin(), coins);
    EXPECT_TRUE(Win()->isOpenning);
    EXPECT_TRUE(Win()->multiplier->IsMoving()) << "the offer stands as before";
    // The base payment is still open after the failed ad, so the player can leave with 100.
    ASSERT_TRUE(Tap(GUINamesTarnwick::Win, "CollectButton"));
    EXPECT_EQ(Data()->Coin(), coins + 100);
    // A late answer to an ad of this opening pays nothing more.
    EXPECT_TRUE(ads.pending.empty());
}

TEST_F(ResultScreensTest, AnAdWatchedWhileTheScreenWasClosedFromOutsideStillPaysOnce) {
    HeldAds ads;
    ads.Install();
    WinAGame();
    SettleWinScreen();
    const int coins = Data()->Coin();
    // Read just before the tap with no step between, so the needle stands in the same band when
    // the press takes it.
    const float mult = Win()->multiplier->GetMultiply();
    ASSERT_TRUE(Tap(GUINamesTarnwick::Win, "MultiplyButton"));
    GUIController::Ins()->HideGUI(GUINamesTarnwick::Win);
    // Emptied after the screen is hidden, so anything found later was asked for by the ad's
    // answer.
    screensAsked.clear();
    ads.Answer(true);
    EXPECT_EQ(Data()->Coin(), coins + WinGUITarnwick::MultipliedCoins(mult, 100));
    EXPECT_TRUE(screensAsked.empty()) << "no way on is taken for a screen already left";
    // The late payment must not start the next level either, since leaving the screen did not go
    // through its collect button.
    EXPECT_FALSE(Game()->IsLoadingLevel());
}

TEST_F(ResultScreensTest, WithoutAnAdServiceTheMultipliedAmountIsPaidAtOnce) {
    WinAGame();
    SettleWinScreen();
    const int coins = Data()->Coin();
    // The band is whatever the needle shows at this moment, so the expected sum is computed from
    // it instead of being fixed.
    const float mult = Win()->multiplier->GetMultiply();
    ASSERT_TRUE(Tap(GUINamesTarnwick::Win, "MultiplyButton", 2));
    EXPECT_EQ(Data()->Coin(), coins + WinGUITarnwick::MultipliedCoins(mult, 100));
    world.Advance(1.0);
    EXPECT_EQ(Data()->Coin(), coins + WinGUITarnwick::MultipliedCoins(mult, 100));
}

TEST_F(ResultScreensTest, LeavingGoesToThePrizeBoxAtThreeKeysAndRatesAfterTheThirdAndEighthWin) {
    struct Case {
        int keys;
        int winsThisRun;  // NumLevelPlay before this win
        bool prize;
        bool rate;
    };
    // Two keys are below the limit and lead home, while three and five lead to the prize box. With
    // 2 and 7 wins before, this win is the third and the eighth, which ask for a rating; with 3
    // and 8 it is the fourth and the ninth, which do not.
    const Case cases[] = {{2, 2, false, true}, {3, 3, true, false}, {0, 7, false, true}, {5, 8, true, false}};
    // Every skin owned: no reward popup comes over the collect button.
    for (const auto& item : Data()->GetListShopData(InventoryType::Skin)->datas) Data()->UnLockSkin(item);
    for (const Case& c : cases) {
        SCOPED_TRACE("keys " + std::to_string(c.keys) + ", wins before " + std::to_string(c.winsThisRun));
        screensAsked.clear();
        Data()->SetKey(c.keys);
        // Setting the counter by hand saves playing all the earlier wins; the win that follows
        // adds the last one.
        Data()->NumLevelPlay = c.winsThisRun;
        WinAGame();
        SettleWinScreen();
        ASSERT_TRUE(Tap(GUINamesTarnwick::Win, "CollectButton"));
        EXPECT_EQ(TimesAsked(GUINamesTarnwick::Prize), c.prize ? 1u : 0u);
        EXPECT_EQ(TimesAsked(GUINamesTarnwick::Home), c.prize ? 0u : 1u);
        EXPECT_EQ(TimesAsked(GUINamesTarnwick::Rate), c.rate ? 1u : 0u);
        world.Advance(0.6);
        // The rate prompt sits over every screen until answered: gone before the next win.
        if (c.rate) {
            auto* rate = GUIController::Ins()->GetGUI(GUINamesTarnwick::Rate);
            ASSERT_TRUE(rate && rate->isOpenning) << "the rate prompt is up";
            rate->Close(nullptr);
        }
    }
}

TEST_F(ResultScreensTest, TheRewardBarFillsOneStepPerWinAndOffersTheSkinWhenFull) {
    struct Case {
        int level;          // the level counter the win leaves
        int storedProgress; // before the win
        int progressAfter;
        float from, to;     // bar before and after
        bool offered;
    };
    // At levels 2 and 3 a step is half the bar, at levels 4 and 7 a quarter. Progress 1 at level 3
    // goes from 0.5 to 1.0, and progress 3 at level 7 from 0.75 to 1.0. A full bar offers the skin
    // and puts the stored progress back to 0; otherwise it rises by one.
    const Case cases[] = {{2, 0, 1, 0.0f, 0.5f, false},
                          {3, 1, 0, 0.5f, 1.0f, true},
                          {4, 0, 1, 0.0f, 0.25f, false},
                          {7, 3, 0, 0.75f, 1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", progress " + std::to_string(c.storedProgress));
        screensAsked.clear();
        std::shared_ptr<ShopDataTarnwick> target = LockedSkinAsTarget();
        ASSERT_NE(target, nullptr);
        // Progress and level are stored before the screen is shown, because the bar's start and
        // end are worked out from them when it opens. No game is played here.
        Data()->SetSkinRewardProgress(c.storedProgress);
        Data()->SetCurrentLevel(c.level);
        GUIController::Ins()->ShowGUI(GUINamesTarnwick::Win);
        // A second show of the open screen is the same win: one step only.
        GUIController::Ins()->ShowGUI(GUINamesTarnwick::Win);
        world.Step(2);
        EXPECT_FLOAT_EQ(Win()->lastPercent, c.from);
        EXPECT_FLOAT_EQ(Win()->currentPercent, c.to);
        EXPECT_EQ(Data()->SkinRewardProgress(), c.progressAfter);
        EXPECT_TRUE(Win()->isPlayingEffect);
        SettleWinScreen();
        EXPECT_FALSE(Win()->isPlayingEffect);
        EXPECT_FLOAT_EQ(Win()->skinRewardImage->fillAmount(), c.to);
        EXPECT_EQ(TimesAsked(GUINamesTarnwick::Reward), c.offered ? 1u : 0u);
        if (c.offered) {
            EXPECT_EQ(Reward()->currentData, target);
            EXPECT_TRUE(Reward()->mustUnlock);
            // The popup lies over the collect button, so it has to be declined and gone before the
            // win screen can be left.
            ASSERT_TRUE(Tap(GUINamesTarnwick::Reward, "LoseItButton"));
            EXPECT_FALSE(Data()->IsUnLockSkin(*target));
            // Declining costs the progress: the next skin starts from an empty bar.
            EXPECT_EQ(Data()->SkinRewardProgress(), 0);
            world.Advance(0.5);
        }
        ASSERT_TRUE(Tap(GUINamesTarnwick::Win, "CollectButton"));
        world.Advance(0.6);
        // Collecting starts a level load. The next case waits for its map so that it does not open
        // the win screen in the middle of the load.
        ASSERT_TRUE(StepUntil([] { return Map() != nullptr; }, 600));
    }
}

TEST_F(ResultScreensTest, AnOwnedTargetIsReplacedAndAllSkinsOwnedShowsNoBar) {
    std::shared_ptr<ShopDataTarnwick> bought = LockedSkinAsTarget();
    ASSERT_NE(bought, nullptr);
    // The skin is now both owned and still stored as the target, the state that the next show has
    // to repair.
    Data()->UnLockSkin(bought);
    Data()->SetSkinRewardProgress(1);
    Data()->SetCurrentLevel(kFirstNormalLevel);
    GUIController::Ins()->ShowGUI(GUINamesTarnwick::Win);
    world.Step(2);
    ASSERT_NE(Win()->currentRewardData, nullptr);
    EXPECT_NE(Win()->currentRewardData->ID, bought->ID);
    EXPECT_EQ(Data()->CurrentRewardSkinID(), Win()->currentRewardData->ID);
    // At this level two steps fill the bar. A carried-over 1 would have become full and been
    // stored as 0, so reading 1 proves that counting began again for the new skin.
    EXPECT_EQ(Data()->SkinRewardProgress(), 1) << "the progress restarts at one step";
    SettleWinScreen();
    ASSERT_TRUE(Tap(GUINamesTarnwick::Win, "CollectButton"));
    world.Advance(0.6);

    for (const auto& item : Data()->GetListShopData(InventoryType::Skin)->datas) Data()->UnLockSkin(item);
    Data()->SetSkinRewardProgress(0);
    GUIController::Ins()->ShowGUI(GUINamesTarnwick::Win);
    world.Step(2);
    EXPECT_EQ(Win()->currentRewardData, nullptr);
    EXPECT_FALSE(Win()->isPlayingEffect);
    EXPECT_FALSE(Win()->skinRewardGroup->gameObject()->activeSelf());
    // With nothing left to win, the show must not count a step either.
    EXPECT_EQ(Data()->SkinRewardProgress(), 0);
}

TEST_F(ResultScreensTest, TheSkinOfferStaysOpenOnAFailedAdAndIsGrantedOnce) {
    HeldAds ads;
    ads.Install();
    std::shared_ptr<ShopDataTarnwick> target = LockedSkinAsTarget();
    ASSERT_NE(target, nullptr);
    // One step is already stored and two fill the bar at this level, so this single show brings up
    // the offer.
    Data()->SetSkinRewardProgress(1);
    Data()->SetCurrentLevel(kFirstNormalLevel);
    GUIController::Ins()->ShowGUI(GUINamesTarnwick::Win);
    SettleWinScreen();
    ASSERT_TRUE(Reward() && Reward()->isOpenning);
    EXPECT_FALSE(Tap(GUINamesTarnwick::Win, "CollectButton")) << "the popup covers the win screen";
    // The claim button belongs to items already granted, so an offer that still has to be unlocked
    // does not show it.
    EXPECT_FALSE(Tap(GUINamesTarnwick::Reward, "ClaimButton"));

    ASSERT_TRUE(Tap(GUINamesTarnwick::Reward, "GetItButton", 2));
    ASSERT_EQ(ads.pending.size(), 1u);
    EXPECT_EQ(ads.placements.front(), "get_reward");
    ads.Answer(false);
    EXPECT_FALSE(Data()->IsUnLockSkin(*target));
    EXPECT_TRUE(Reward()->isOpenning) << "the offer is not lost";
    // Puts the next tap in a new frame, apart from the double tap that led to the failed ad.
    world.Step();

    ASSERT_TRUE(Tap(GUINamesTarnwick::Reward, "GetItButton"));
    ads.Answer(true);
    EXPECT_TRUE(Data()->IsUnLockSkin(*target));
    EXPECT_EQ(Data()->SelectedEquipmentID(InventoryType::Skin), target->ID) << "owned and worn";
    EXPECT_FALSE(Reward()->isOpenning);
    world.Advance(0.5);
    EXPECT_FALSE(Reward()->gameObject()->activeSelf());
    EXPECT_TRUE(Win()->isOpenning) << "the win screen beneath stays";
}

TEST_F(ResultScreensTest, ReviveIsOfferedOncePerGameAndResumesPlay) {
    LoseAGame();
    // The loss stops game time, so what the lose screen does from here has to run on real time.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    world.Advance(0.5);
    // No ad service is installed in this test, so the revive happens within the tap itself, and
    // the second tap must not use another one.
    ASSERT_TRUE(Tap(GUINamesTarnwick::Lose, "ReviveButton", 2));
    EXPECT_TRUE(Game()->IsPlaying);
    EXPECT_EQ(Game()->reviveTime, 1);
    EXPECT_TRUE(Player()->IsAlive);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    world.Advance(1.0);
    EXPECT_FALSE(Lose()->gameObject()->activeSelf());

    // A second loss in the same game: no offer, the home button at once.
    Player()->BeKilled(nullptr);
    // The screen was closed by the revive, so an open flag here belongs to the second loss.
    ASSERT_TRUE(StepUntil([] { return Lose()->isOpenning; }, 400));
    world.Advance(0.5);
    EXPECT_FALSE(Tap(GUINamesTarnwick::Lose, "ReviveButton"));
    EXPECT_EQ(Game()->reviveTime, 1);
    EXPECT_TRUE(Tap(GUINamesTarnwick::Lose, "HomeButton"));
}

TEST_F(ResultScreensTest, TheOfferRunsOutInRealTimeWhileTheGameIsFrozen) {
    LoseAGame();
    const float gameTime = engine::Time::time();
    world.Advance(1.4);
    EXPECT_FALSE(Tap(GUINamesTarnwick::Lose, "NoThanksButton")) << "the decline button is not up yet";
    EXPECT_FALSE(Tap(GUINamesTarnwick::Lose, "HomeButton"));
    // Waits for the rest of the offer after the 1.4 s already spent, then for the button tween,
    // with 0.1 s to spare.
    world.Advance(Lose()->timeWaitRevive - 1.4 + LoseGUITarnwick::kButtonTween + 0.1);
    EXPECT_TRUE(Lose()->isGiveUp);
    // An exact comparison holds because a stopped clock adds nothing at all.
    EXPECT_EQ(engine::Time::time(), gameTime) << "game time stood still";
    EXPECT_FALSE(Tap(GUINamesTarnwick::Lose, "ReviveButton"));
    // The button is gone, so the handler is called directly: an offer that has run out must not
    // revive.
    Lose()->OnClickReviveButton();
    EXPECT_FALSE(Game()->IsPlaying);
    EXPECT_EQ(Game()->reviveTime, 0);
}

TEST_F(ResultScreensTest, HomeAfterALossReloadsTheSameLevelOnceAndUnfreezes) {
    // Three keys are enough for the prize box, so leaving after a loss is expected to ask for it
    // instead of the home screen.
    Data()->SetKey(3);
    LoseAGame();
    // The decline button is not up at 1.4 s; by 1.6 s plus its tween it can be tapped.
    world.Advance(1.6 + LoseGUITarnwick::kButtonTween);
    ASSERT_TRUE(Tap(GUINamesTarnwick::Lose, "NoThanksButton"));
    world.Advance(LoseGUITarnwick::kButtonTween + 0.1);
    ASSERT_TRUE(Tap(GUINamesTarnwick::Lose, "HomeButton", 2));
    Lose()->OnClickHomeButton();  // during the closing slide
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Prize), 1u);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Home), 0u);
    // A loss does not advance the level. It is checked here and again once the map has loaded, so
    // the reload cannot move it either.
    EXPECT_EQ(Data()->CurrentLevel(), kFirstNormalLevel);
    ASSERT_TRUE(StepUntil([] { return Map() != nullptr; }, 600));
    EXPECT_EQ(Data()->CurrentLevel(), kFirstNormalLevel);
    // The revive offer that stood is gone with the screen: no revive afterwards.
    Lose()->OnClickReviveButton();
    EXPECT_EQ(Game()->reviveTime, 0);
}

TEST_F(ResultScreensTest, AReviveWatchedWhileTheBarRanOutIsHonoured) {
    HeldAds ads;
    ads.Install();
    LoseAGame();
    world.Advance(0.5);
    ASSERT_TRUE(Tap(GUINamesTarnwick::Lose, "ReviveButton"));
    // The whole offer time passes with the ad still unanswered, so the screen gives up while a
    // revive is pending.
    world.Advance(Lose()->timeWaitRevive + LoseGUITarnwick::kButtonTween);
    ASSERT_TRUE(Lose()->isGiveUp);
    ads.Answer(true);
    EXPECT_TRUE(Game()->IsPlaying);
    EXPECT_EQ(Game()->reviveTime, 1);
    // The pending revive wins over the expired bar: the screen closes and play goes on as after a
    // normal revive.
    EXPECT_FALSE(Lose()->isOpenning);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ResultScreensTest, ARevivesAdAnsweredAfterGoingHomeRevivesNothing) {
    HeldAds ads;
    ads.Install();
    LoseAGame();
    world.Advance(0.5);
    ASSERT_TRUE(Tap(GUINamesTarnwick::Lose, "ReviveButton"));
    ASSERT_EQ(ads.placements.size(), 1u);
    EXPECT_EQ(ads.placements.front(), "revive");
    ads.Answer(false);
    EXPECT_TRUE(Lose()->isOpenning) << "not watched: the offer stands";
    EXPECT_FALSE(Game()->IsPlaying);
    // The failed ad did not use up the offer, so a second request is accepted.
    ASSERT_TRUE(Tap(GUINamesTarnwick::Lose, "ReviveButton"));
    // The bar runs out while the ad shows; the person goes home, then the ad reports.
    world.Advance(Lose()->timeWaitRevive + LoseGUITarnwick::kButtonTween);
    // Going home ends the lost game, so the watched ad that reports afterwards has nothing left to
    // revive.
    ASSERT_TRUE(Tap(GUINamesTarnwick::Lose, "HomeButton"));
    ads.Answer(true);
    EXPECT_FALSE(Game()->IsPlaying);
    EXPECT_EQ(Game()->reviveTime, 0);
    // Going home set the clock running, and the late answer must not stop it again.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ResultScreensTest, AMilestoneClaimShowsOnlyTheClaimButtonAndClearsTheFlag) {
    std::shared_ptr<ShopDataTarnwick> item = LockedSkinAsTarget();
    ASSERT_NE(item, nullptr);
    Data()->UnLockSkin(item);  // a milestone grants before it shows
    SpinRewardItemTarnwick::IsSpinReward = true;
    RewardGUITarnwick::Args claim;
    claim.item = item;
    // false marks the item as already owned, so the screen only presents it: neither the ad button
    // nor the decline button may appear.
    claim.mustUnlock = false;
    GUIController::Ins()->ShowGUI(GUINamesTarnwick::Reward, claim.Write());
    world.Advance(0.5);
    EXPECT_FALSE(Tap(GUINamesTarnwick::Reward, "GetItButton"));
    EXPECT_FALSE(Tap(GUINamesTarnwick::Reward, "LoseItButton"));
    EXPECT_EQ(Reward()->rewardText->text(), "") << "a shop record's stored ID is no name to show";
    EXPECT_TRUE(Reward()->rewardIcon->gameObject()->activeSelf());
    ASSERT_TRUE(Tap(GUINamesTarnwick::Reward, "ClaimButton", 2));
    // The flag was set by hand above; the claim has to clear it, or it would still be set after
    // this reward is gone.
    EXPECT_FALSE(SpinRewardItemTarnwick::IsSpinReward.get());
    EXPECT_FALSE(Reward()->isOpenning);
    EXPECT_TRUE(Data()->IsUnLockSkin(*item));
}

}  // namespace
}  // namespace gameplay_test

namespace gameplay_test {
namespace {

// Only the first collect after an open pays, also when called directly (not
// through a button that is already hidden); the next open pays again.
TEST_F(ResultScreensTest, OnlyTheFirstCollectAfterAnOpenPaysCalledDirectly) {
    WinAGame();
    SettleWinScreen();
    const int coins = Data()->Coin();
    Win()->NextAndCollect();
    // A different amount makes it visible if a later call pays: the total would be 700 and not
    // 100.
    Win()->NextAndCollect(600);
    Win()->NextAndCollect();
    EXPECT_EQ(Data()->Coin(), coins + 100);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Home), 1u);
    world.Advance(1.0);
    // A second win opens the screen again, which allows one more payment.
    WinAGame();
    SettleWinScreen();
    Win()->NextAndCollect(250);
    Win()->NextAndCollect(250);
    // An amount passed in replaces the base instead of adding to it: 100 from the first opening
    // and 250 from the second.
    EXPECT_EQ(Data()->Coin(), coins + 100 + 250);
}

// The skin progress also reads as a bar that follows the picture's fill.
TEST_F(ResultScreensTest, TheSkinProgressBarFollowsThePicturesFill) {
    ASSERT_NE(LockedSkinAsTarget(), nullptr);
    // Starting from zero, the win adds one step, so the bar ends partly or wholly filled.
    Data()->SetSkinRewardProgress(0);
    WinAGame();
    SettleWinScreen();
    ASSERT_NE(Win()->skinProgressFill, nullptr);
    // Two empty fills would also be equal, so the picture has to show some progress before the two
    // are compared.
    ASSERT_GT(Win()->skinRewardImage->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(Win()->skinProgressFill->fillAmount(), Win()->skinRewardImage->fillAmount());
    EXPECT_TRUE(Win()->skinProgressFill->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace gameplay_test
