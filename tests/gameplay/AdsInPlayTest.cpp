// The house ads over a running game: the overlay stops the game and gives it
// back as it was, a failed ad never costs the result screen, and the rewarded
// answers reach the screens.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "screens/AdOverlayGUITarnwick.h"
#include "screens/framework/RewardedAdTarnwick.h"
#include "services/HouseAdNetworkTarnwick.h"
#include "services/MaxMediationController.h"
#include "tests/gameplay/GameWorldFixture.h"

namespace {

using FerroExtension::GUI::GUIController;

class AdsInPlayTest : public gameplay_test::GameWorldTest {
protected:
    float fail = 0.0f;
    void Configure(MainSceneTarnwick::Settings& s) override {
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

}  // namespace
