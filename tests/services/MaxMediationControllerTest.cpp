/*
 * Checks how MaxMediationController turns an ad network's events into shows, reloads and callbacks
 * to the game. FakeNetwork plays both the mediation network and the app-open service: it records
 * what the controller asks for and keeps the listeners and completions it is handed. A typical
 * test calls Start, marks an ad as ready, makes a request, then fires the stored events and steps
 * the world. Several answers are due a frame after their event, so the steps between events are
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "services/MaxMediationController.h"
#include "services/RemoteConfigManager.h"
#include "tests/services/ServicesFixture.h"

namespace {

using Kind = AdKindTarnwick;

// A scripted mediation network and app-open service: the test fires each event by hand.
class FakeNetwork : public AdNetworkTarnwick, public AppOpenAdServiceTarnwick {
public:
    struct Call {
        Kind kind;
        std::string unit;
        // Taken from the real-time clock, so the back-off test can measure the gap between a
        // failure and the load that follows it.
        double realTime;
    };
    std::vector<Call> loads;
    std::vector<std::string> shows;  // placements
    std::map<Kind, Listener> listeners;
    // A kind with no entry counts as not ready, so a test must set its flag before it expects a
    // show.
    std::map<Kind, bool> ready;
    // Kept rather than called, so that Start decides when the network has finished initialising.
    std::function<void(const Configuration&)> init;
    // Each app-open request with its completion still unanswered; the test answers one with an ad
    // or with an error text.
    std::vector<std::pair<std::string, LoadResult>> appOpenLoads;
    std::string userId, key;

    void SetUserId(const std::string& id) override { userId = id; }
    void SetSdkKey(const std::string& k) override { key = k; }
    void Initialize(std::function<void(const Configuration&)> done) override { init = std::move(done); }
    void SetListener(Kind kind, Listener l) override { listeners[kind] = std::move(l); }
    void Load(Kind kind, const std::string& unit) override {
        loads.push_back({kind, unit, engine::Time::realtimeSinceStartup()});
    }
    bool IsReady(Kind kind, const std::string&) const override {
        auto it = ready.find(kind);
        return it != ready.end() && it->second;
    }
    void Show(Kind kind, const std::string&, const std::string& placement) override {
        // A shown ad is used up. A test that wants a second show of the same kind must set the
        // flag again.
        ready[kind] = false;
        shows.push_back(placement);
    }
    void CreateBanner(Kind, const std::string&, BannerPosition) override {}
    void SetBannerBackgroundColor(const std::string&, Colour) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    // Completes inside the call, unlike Initialize, so app-open requests can begin without a
    // further action by the test.
    void InitializeAppOpen(std::function<void()> done) override { done(); }
    void LoadAppOpen(const std::string& unit, LoadResult done) override { appOpenLoads.emplace_back(unit, std::move(done)); }

    // Throws when the controller has registered no listener for the kind, which fails the test at
    // that point.
    const Listener& L(Kind k) { return listeners.at(k); }
    AdInfoTarnwick Info(const std::string& placement = "") { return {"unit", "Fake", placement, 0.25}; }
    int LoadsOf(Kind k) const {
        int n = 0;
        for (const auto& c : loads) n += c.kind == k;
        return n;
    }
};

class FakeAppOpenAd : public AppOpenAdTarnwick {
public:
    int shows = 0;
    void Show() override { ++shows; }
};

class MaxMediationTest : public ServicesTest {
protected:
    FakeNetwork net;
    MaxMediationController* ads = nullptr;
    RemoteConfigManager* config = nullptr;

    // Builds the configuration, then the controller with its settings, and steps one frame. The
    // settings and services are in place before that step because the controller asks the network
    // to initialise by the end of it. The assertion that init was stored leaves only this helper
    // when it fails, since a fatal assertion returns from the function it stands in. Pass true to
    // give the controller an app-open service as well.
    void Start(bool withAppOpen = false) {
        config = MakeConfig();
        config->fullCappingTime = 30.0f;
        ads = world.NewObject("MaxMediationController")->AddComponent<MaxMediationController>();
        // The tier test searches the log for parts of these strings. A string changed here must be
        // changed there too, or its search would find nothing whatever was logged.
        ads->accounts.MaxSdkKey = "SECRET-KEY-never-in-a-log";
        ads->accounts.InterstitialAdUnitId = "aaaaaaaaaaaaaaa1";
        ads->accounts.RewardedAdUnitId = "aaaaaaaaaaaaaaa2";
        ads->accounts.ID_TIER_1 = "tier-one-unit-id";
        ads->accounts.ID_TIER_2 = "tier-two-unit-id";
        ads->accounts.ID_TIER_3 = "tier-three-unit-id";
        ads->TypeAdsUse = static_cast<TypeAdsMax>(Inter | Reward);
        ads->mediation = &net;
        if (withAppOpen) ads->appOpenService = &net;
        ads->attribution = std::make_unique<AttributionTarnwick>("");
        world.Step();
        ASSERT_TRUE(net.init);
        net.init({"ZZ"});
    }
};

// Capping 30: a request 5 s after the start is shown (the start value is 60 s back);
// another 10 s later is not, and its callback runs one frame later, once.
TEST_F(MaxMediationTest, CappingShowsTheFirstAndHoldsTheNextForOneFrame) {
    Start();
    world.Advance(5.0);
    net.ready[Kind::Interstitial] = true;
    int first = 0;
    ads->ShowInterstitial("win", [&] { ++first; }, true);
    ASSERT_EQ(net.shows.size(), 1u);
    EXPECT_EQ(net.shows[0], "win");
    // The callback is due in the frame after the hide. It must run neither in the request nor in
    // the network's own event, hence the check on each side of both.
    EXPECT_EQ(first, 0) << "the callback waits for the ad to close";
    net.L(Kind::Interstitial).hidden(net.Info("win"));
    EXPECT_EQ(first, 0);
    world.Step();
    EXPECT_EQ(first, 1);

    world.Advance(10.0);
    net.ready[Kind::Interstitial] = true;
    int second = 0;
    ads->ShowInterstitial("lose", [&] { ++second; }, true);
    EXPECT_EQ(net.shows.size(), 1u) << "inside the cap: not shown";
    EXPECT_EQ(second, 0) << "not inside the call";
    world.Step();
    EXPECT_EQ(second, 1);
    // Further frames show that neither callback is left queued to run again.
    world.Step(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// The last argument tells whether the show counts towards the cap. If the gameplay show moved
// lastTimeShowFull, the win request a frame later would fall inside the 30 s and be held back.
TEST_F(MaxMediationTest, AGameplayInterstitialDoesNotMoveTheCap) {
    Start();
    world.Advance(5.0);
    const float before = ads->lastTimeShowFull;
    net.ready[Kind::Interstitial] = true;
    ads->ShowInterstitial("gameplay", nullptr, false);
    ASSERT_EQ(net.shows.size(), 1u);
    net.L(Kind::Interstitial).hidden(net.Info("gameplay"));
    world.Step();
    // Compared exactly, since the field must not be written at all.
    EXPECT_EQ(ads->lastTimeShowFull, before);
    net.ready[Kind::Interstitial] = true;
    ads->ShowInterstitial("win", nullptr, true);
    EXPECT_EQ(net.shows.size(), 2u) << "the win interstitial right after is still shown";
    EXPECT_NEAR(ads->lastTimeShowFull, engine::Time::time(), 1e-4);
}

// Load failures in a row: the next load after 2, 4, 8, 16, 32, then 64 s each.
TEST_F(MaxMediationTest, FailedLoadsBackOffToSixtyFourSeconds) {
    Start();
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (Kind kind : {Kind::Interstitial, Kind::Rewarded}) {
        SCOPED_TRACE(kind == Kind::Interstitial ? "interstitial" : "rewarded");
        // Each wait is bracketed: for 8 s, no load may have come at 7.95 s and exactly one must
        // have come by 8.05 s. That load is then failed in its turn, which gives the next, longer
        // wait.
        for (double wait : expected) {
            const int loadsBefore = net.LoadsOf(kind);
            const double failedAt = engine::Time::realtimeSinceStartup();
            net.L(kind).loadFailed("NO_FILL");
            world.Advance(wait - 0.05);
            EXPECT_EQ(net.LoadsOf(kind), loadsBefore) << "not before " << wait << " s";
            world.Advance(0.1);
            ASSERT_EQ(net.LoadsOf(kind), loadsBefore + 1) << "after " << wait << " s";
            // The last load recorded belongs to this kind, since the other kind has no retry
            // waiting.
            EXPECT_NEAR(net.loads.back().realTime - failedAt, wait, 0.05);
        }
        // A successful load puts the attempt count back to zero, which is checked after both kinds
        // have run.
        net.L(kind).loaded(net.Info());
    }
    EXPECT_EQ(ads->interstitialRetryAttempt, 0);
    EXPECT_EQ(ads->rewardedRetryAttempt, 0);
    EXPECT_FLOAT_EQ(MaxMediationController::RetryDelaySeconds(1), 2.0f);
    // Attempt 6 already gives 2 to the power 6, or 64 s; attempt 20 without the limit would give
    // 1048576 s.
    EXPECT_FLOAT_EQ(MaxMediationController::RetryDelaySeconds(20), 64.0f);
}

// Every rewarded request is answered exactly once, whatever the order of the network's events.
TEST_F(MaxMediationTest, ARewardedRequestIsAnsweredOnceInEveryOrderOfEvents) {
    struct Case {
        const char* name;
        std::vector<std::string> events;  // "reward", "hidden", "failed", "step"
        bool answer;
    };
    // A hide does not settle a request by itself; the answer waits for the next frame. In the
    // third row the reward still arrives in time and the answer is true. In the fourth the step
    // has already settled it as false, and the late reward must not add a second answer.
    const Case cases[] = {
        {"reward then hidden", {"reward", "hidden"}, true},
        {"hidden alone", {"hidden"}, false},
        {"hidden, then the reward within the frame", {"hidden", "reward"}, true},
        {"hidden, a frame, then a late reward", {"hidden", "step", "reward", "hidden"}, false},
        {"display failed", {"failed"}, false},
        {"display failed, then stray events", {"failed", "step", "reward", "hidden"}, false},
    };
    // One controller serves all the rows, so a request left open or a reward left over by one row
    // would show up in the next.
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net.ready[Kind::Rewarded] = true;
        std::vector<bool> answers;
        // The callback holds a reference to this row's vector, so it has to run before the row
        // ends; the three steps below give it the time.
        ads->ShowRewardedAd("revive", [&](bool ok) { answers.push_back(ok); });
        ASSERT_TRUE(answers.empty());
        for (const std::string& e : c.events) {
            if (e == "reward") net.L(Kind::Rewarded).rewardReceived(net.Info("revive"));
            if (e == "hidden") net.L(Kind::Rewarded).hidden(net.Info("revive"));
            if (e == "failed") net.L(Kind::Rewarded).displayFailed("boom", net.Info("revive"));
            if (e == "step") world.Step();
        }
        world.Step(3);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.answer);
    }
}

TEST_F(MaxMediationTest, WithAdsOffARewardedRequestIsGrantedAtOnceAndOnlyOnce) {
    Start();
    ads->TurnOffAds = true;
    // An ad is made ready so that the empty list of shows is due to TurnOffAds and not to a lack
    // of ads.
    net.ready[Kind::Rewarded] = true;
    int yes = 0, no = 0;
    ads->ShowRewardedAd("shop", [&](bool ok) { ++(ok ? yes : no); });
    EXPECT_EQ(yes, 1) << "inside the call";
    EXPECT_TRUE(net.shows.empty());
    // A completion arriving later (a stray reward and hide) pays nothing more.
    net.L(Kind::Rewarded).rewardReceived(net.Info());
    net.L(Kind::Rewarded).hidden(net.Info());
    world.Step(3);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 0);
    // Interstitials: none shown, the callback still runs a frame later.
    net.ready[Kind::Interstitial] = true;
    int closed = 0;
    ads->ShowInterstitial("win", [&] { ++closed; }, true);
    EXPECT_TRUE(net.shows.empty());
    world.Step();
    EXPECT_EQ(closed, 1);
}

TEST_F(MaxMediationTest, NoReadyAdAndASecondRequestAreEachAnsweredFalse) {
    Start();
    std::vector<bool> first, second, third;
    ads->ShowRewardedAd("spin", [&](bool ok) { first.push_back(ok); });
    EXPECT_EQ(first, std::vector<bool>{false}) << "nothing ready: false at once";
    net.ready[Kind::Rewarded] = true;
    // This request is still open when the next one comes in. The reward and hide below must answer
    // this one, and the refused request must keep its single false.
    ads->ShowRewardedAd("spin", [&](bool ok) { second.push_back(ok); });
    ads->ShowRewardedAd("add_key", [&](bool ok) { third.push_back(ok); });
    EXPECT_EQ(third, std::vector<bool>{false}) << "an ad is on screen: the new request cannot show one";
    net.L(Kind::Rewarded).rewardReceived(net.Info());
    net.L(Kind::Rewarded).hidden(net.Info());
    world.Step(2);
    EXPECT_EQ(second, std::vector<bool>{true});
    EXPECT_EQ(third.size(), 1u);
}

// The win and lose screens open in an interstitial's callback: a display failure must still run it.
TEST_F(MaxMediationTest, AnInterstitialThatFailsToDisplayStillRunsItsCallbackOnce) {
    Start();
    // One second is enough to be outside the cap, because the start value lies 60 s back.
    world.Advance(1.0);
    net.ready[Kind::Interstitial] = true;
    int closed = 0;
    ads->ShowInterstitial("lose", [&] { ++closed; }, true);
    ASSERT_EQ(net.shows.size(), 1u);
    // Counted after the show and before the failure, so the one extra load can only come from the
    // failure.
    const int loads = net.LoadsOf(Kind::Interstitial);
    net.L(Kind::Interstitial).displayFailed("boom", net.Info("lose"));
    EXPECT_EQ(net.LoadsOf(Kind::Interstitial), loads + 1) << "a new ad is loaded at once";
    world.Step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ads->IsAdsLeaveApp);
    net.L(Kind::Interstitial).hidden(net.Info("lose"));  // a stray hide after the failure
    world.Step(2);
    EXPECT_EQ(closed, 1);
}

// Three tiers fail: back at tier 1, and no further request until the next trigger; a return shows nothing.
TEST_F(MaxMediationTest, AppOpenTiersAllFailingStopAtTierOne) {
    Start(true);
    for (int tier = 1; tier <= 3; ++tier) {
        // The count grows inside the completion: each failure asks for the next tier at once, with
        // no frame in between.
        ASSERT_EQ(net.appOpenLoads.size(), static_cast<std::size_t>(tier));
        EXPECT_EQ(ads->tierIndex, tier);
        // Copied before the call, because a failure makes the controller append another request.
        // The vector may then move its elements and destroy the function while it runs.
        auto done = net.appOpenLoads.back().second;
        done(nullptr, "no fill");
    }
    EXPECT_EQ(net.appOpenLoads[0].first, "tier-one-unit-id");
    EXPECT_EQ(net.appOpenLoads[2].first, "tier-three-unit-id");
    EXPECT_EQ(ads->tierIndex, 1);
    world.Step(5);
    // Frames passing must not start a new round of tiers.
    EXPECT_EQ(net.appOpenLoads.size(), 3u);
    engine::Application::Current().SetPaused(true);
    engine::Application::Current().SetPaused(false);
    world.Step(2);
    EXPECT_EQ(net.appOpenLoads.size(), 3u) << "a return to the front makes no request";
    EXPECT_EQ(ads->appOpen, nullptr);
    EXPECT_TRUE(world.log().Contains("Failed to load the ad. (reason: no fill), tier 3"));
    // The account key and the unit identifiers are settings: never in a log line.
    for (const auto& line : world.log().lines())
        for (const char* secret : {"SECRET-KEY", "tier-one-unit-id", "tier-three-unit-id", "aaaaaaaaaaaaaaa1"})
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

// Coming back from an interstitial shows no app-open ad; coming back from elsewhere does.
TEST_F(MaxMediationTest, AReturnFromAnInterstitialShowsNoAppOpenAd) {
    Start(true);
    // With the flag down, the ad handed over below would show as soon as it loaded, and the count
    // of zero further on would not hold.
    ads->showFirstOpen = true;  // the first one of the run is not the point here
    auto ad = std::make_shared<FakeAppOpenAd>();
    net.appOpenLoads.back().second(ad, "");
    ASSERT_EQ(ads->appOpen, ad);
    world.Advance(1.0);
    net.ready[Kind::Interstitial] = true;
    ads->ShowInterstitial("open_shop", nullptr, true);
    ASSERT_EQ(net.shows.size(), 1u);
    // The return comes before the hide event, so the controller must already know at this point
    // that an interstitial took the app away.
    engine::Application::Current().SetPaused(true);   // the overlay pauses the app
    engine::Application::Current().SetPaused(false);  // and closing it resumes it
    net.L(Kind::Interstitial).hidden(net.Info("open_shop"));
    world.Step();
    EXPECT_EQ(ad->shows, 0);
    // The same ad is still held, and this time no interstitial is involved. The rise from 0 to 1
    // shows that the ad could have been shown earlier and was kept back.
    engine::Application::Current().SetPaused(true);   // the window minimised
    engine::Application::Current().SetPaused(false);  // and restored
    EXPECT_EQ(ad->shows, 1);
    EXPECT_TRUE(world.log().Contains("ShowOpenAds"));
}

// The first app-open ad of the run is shown as soon as it loads; dismissing it asks for the next.
TEST_F(MaxMediationTest, TheFirstAppOpenAdShowsOnLoadAndItsDismissalLoadsAnother) {
    Start(true);
    auto ad = std::make_shared<FakeAppOpenAd>();
    net.appOpenLoads.back().second(ad, "");
    EXPECT_EQ(ad->shows, 1);
    EXPECT_TRUE(ads->showFirstOpen);
    // The test fires the ad's own events, on which the controller keeps isShowingAd up to date.
    ad->events.presented();
    EXPECT_TRUE(ads->isShowingAd);
    int closed = 0;
    ads->ShowAppOpen("", [&] { ++closed; });  // while one shows: waits for its completion
    ad->events.dismissed();
    EXPECT_FALSE(ads->isShowingAd);
    // One request came from Start and one from the dismissal.
    EXPECT_EQ(net.appOpenLoads.size(), 2u);
    world.Step();
    EXPECT_EQ(closed, 1);
}

// Clicks and impressions reach the attribution service, revenue reaches analytics.
TEST_F(MaxMediationTest, ImpressionsClicksAndRevenueAreReported) {
    // Made before the controller, so that the event log exists when the first ad event is
    // reported.
    MakeAnalytics();
    Start();
    world.Advance(7.0);  // the remote configuration's fetch (failing here) releases analytics
    net.ready[Kind::Interstitial] = true;
    ads->ShowInterstitial("win", nullptr, true);
    net.L(Kind::Interstitial).displayed(net.Info("win"));
    net.L(Kind::Interstitial).revenuePaid(net.Info("win"));
    net.L(Kind::Interstitial).clicked(net.Info("win"));
    net.L(Kind::Interstitial).hidden(net.Info("win"));
    world.Step(2);
    LogEventManager::Ins()->SendNow("test", "flush", {});
    // The names are read back from the file on disk, so buffered events have to be written out
    // first.
    LogEventManager::Ins()->sink->Flush();
    const auto names = Names();
    for (const char* n : {"event_interstitial_ad_impression", "event_interstitial_ad_clicked", "ad_impression_vantle"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    EXPECT_TRUE(world.log().Contains("InterstitialDisplayedEvent"));
    EXPECT_TRUE(world.log().Contains("Interstitial revenue paid"));
    EXPECT_EQ(net.userId, ads->attribution->DeviceId());
}

}  // namespace
