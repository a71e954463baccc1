// The house ads over a running game: the overlay stops the game and gives it
// back as it was, a failed ad never costs the result screen, and the rewarded
// answers reach the screens.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "screens/AdOverlayGUITarnwick.h"
#include "screens/LoseGUITarnwick.h"
#include "screens/framework/RewardedAdTarnwick.h"
#include "services/HouseAdNetworkTarnwick.h"
#include "services/MaxMediationController.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace {

using FerroExtension::GUI::GUIController;

class AdsInPlayTest : public gameplay_test::GameWorldTest {
protected:
    float fail = 0.0f;
    bool unlockAll = false;
    void Configure(MainSceneTarnwick::Settings& s) override {
        s.devUnlockAll = unlockAll;
        s.ads.house = true;
        s.ads.fail = fail;
        s.ads.loadSeconds = 0.2f;
    }
    static AdOverlayGUITarnwick* Overlay() {
        auto it = GUIController::Ins()->listGuis.find(AdOverlayGUITarnwick::kName);
        if (it == GUIController::Ins()->listGuis.end()) return nullptr;
        return dynamic_cast<AdOverlayGUITarnwick*>(it->second.Get());
    }
    static bool OverlayUp() { return Overlay() && Overlay()->isOpenning; }
    // The splash of the run's first app-open ad, waited out and closed.
    void CloseSplash() {
        if (!StepUntil(OverlayUp, 120)) return;
        EXPECT_EQ(Overlay()->kind(), AdOverlayGUITarnwick::Args::Kind::AppOpen);
        world.Advance(AdOverlayGUITarnwick::kAppOpenSeconds + 0.1);
        Overlay()->OnClickClose();
        world.Step(2);
        ASSERT_FALSE(OverlayUp());
    }
    // Plays to a loss at level record 3 (results interstitials are due from there).
    void LoseAtLevelThree() {
        LoadLevelRecord(3);
        StartAs(Team::Hider);
        world.Advance(1.0);
        Player()->BeKilled(nullptr);
    }
};

class AdsFailingTest : public AdsInPlayTest {
protected:
    AdsFailingTest() { fail = 1.0f; }
};

class AdsUnlockAllTest : public AdsInPlayTest {
protected:
    AdsUnlockAllTest() { unlockAll = true; }
};

// The developers' unlock-all switch turns the ads off: no splash, no
// interstitial after a game, rewards granted inside the request.
TEST_F(AdsUnlockAllTest, NoAdIsShownAndRewardsComeAtOnce) {
    ASSERT_NE(MaxMediationController::Ins(), nullptr);
    world.Advance(2.0);
    EXPECT_TRUE(MaxMediationController::Ins()->TurnOffAds);
    EXPECT_FALSE(OverlayUp()) << "no app-open splash";
    std::vector<bool> answers;
    RewardedAdTarnwick::ShowRewardedAd("revive", [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{true});
    LoseAtLevelThree();
    ASSERT_TRUE(StepUntil([this] { return TimesAsked(GUINamesTarnwick::Lose) > 0; }, 60 * 5));
    EXPECT_FALSE(OverlayUp());
    world.Step(3);
    EXPECT_EQ(answers.size(), 1u) << "answered once";
}

// Every display fails: the lose screen still opens after its wait, once.
TEST_F(AdsFailingTest, AFailedResultInterstitialStillOpensTheLoseScreen) {
    world.Advance(2.0);  // the app-open ad loads and fails to present: no splash
    EXPECT_FALSE(OverlayUp());
    LoseAtLevelThree();
    ASSERT_TRUE(StepUntil([this] { return TimesAsked(GUINamesTarnwick::Lose) > 0; }, 60 * 5));
    world.Step(10);
    EXPECT_EQ(TimesAsked(GUINamesTarnwick::Lose), 1u);
    EXPECT_FALSE(OverlayUp());
    EXPECT_GT(world.log().Count("StartCompleteMethod"), 0u);
}

// The play interstitial stops the game under it (time scale 0, the app paused,
// so bots cannot kill the player) and gives back the time scale it found.
TEST_F(AdsInPlayTest, APlayInterstitialPausesTheGameAndRestoresItsTimeScale) {
    CloseSplash();
    Data()->SetCurrentLevel(3);
    StartAs(Team::Hider);
    world.Advance(1.5);  // an interstitial is loaded
    engine::Time::SetTimeScale(0.5f);
    Game()->timeShowFull = 1e6f;  // play time enough for a "gameplay" interstitial
    world.Step(2);
    ASSERT_TRUE(OverlayUp());
    EXPECT_EQ(Overlay()->placement(), "gameplay");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::Application::Current().isPaused);
    const float hp = Player()->curHP;
    world.Advance(AdOverlayGUITarnwick::kInterstitialSeconds - 1.0);
    Overlay()->OnClickClose();  // the close button is not there yet
    EXPECT_TRUE(OverlayUp());
    world.Advance(1.2);
    Overlay()->OnClickClose();
    world.Step(2);
    EXPECT_FALSE(OverlayUp());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "as it was, not 1";
    EXPECT_FALSE(engine::Application::Current().isPaused);
    EXPECT_EQ(Player()->curHP, hp);
    EXPECT_TRUE(Game()->IsPlaying);
}

// A rewarded ad grants only at the end of its count-down; closing early grants nothing.
TEST_F(AdsInPlayTest, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    CloseSplash();
    world.Advance(1.0);
    struct Case {
        const char* name;
        double watchSeconds;
        bool granted;
    };
    const Case cases[] = {{"closed early", 3.0, false}, {"watched", AdOverlayGUITarnwick::kRewardedSeconds + 0.2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Advance(1.0);  // the next rewarded ad loads
        std::vector<bool> answers;
        RewardedAdTarnwick::ShowRewardedAd("shop", [&](bool ok) { answers.push_back(ok); });
        ASSERT_TRUE(OverlayUp());
        world.Advance(c.watchSeconds);
        EXPECT_EQ(Overlay()->granted(), c.granted);
        Overlay()->OnClickClose();
        world.Step(3);
        EXPECT_EQ(answers, std::vector<bool>{c.granted});
    }
}

// A revive paid by a rewarded ad over the frozen lose screen: the game goes on
// at full speed once the ad is closed (the ad gives back the time scale it
// found, 0, before the revive's answer sets 1, not after).
TEST_F(AdsInPlayTest, ARevivePaidByAnAdLeavesTheGameRunning) {
    CloseSplash();
    LoseAtLevelThree();
    ASSERT_TRUE(StepUntil([this] { return TimesAsked(GUINamesTarnwick::Lose) > 0 || OverlayUp(); }, 60 * 5));
    if (OverlayUp()) {  // the "lose" interstitial first
        world.Advance(AdOverlayGUITarnwick::kInterstitialSeconds + 0.1);
        Overlay()->OnClickClose();
        ASSERT_TRUE(StepUntil([this] { return TimesAsked(GUINamesTarnwick::Lose) > 0; }, 10));
    }
    world.Step(40);  // the screen opens; the rewarded ad is loaded
    auto* lose = dynamic_cast<LoseGUITarnwick*>(GUIController::Ins()->GetGUI(GUINamesTarnwick::Lose));
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the lose screen freezes the game";
    lose->OnClickReviveButton();
    ASSERT_TRUE(OverlayUp());
    world.Advance(AdOverlayGUITarnwick::kRewardedSeconds + 0.2);
    EXPECT_FALSE(Game()->IsPlaying) << "no answer while the ad is up";
    Overlay()->OnClickClose();
    world.Step(3);
    EXPECT_TRUE(Game()->IsPlaying);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(lose->isOpenning);
}

}  // namespace
