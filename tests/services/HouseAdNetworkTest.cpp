/*
 * Runs the built-in ad network against a presenter that only records what it is given, so the test
 * itself plays the screen by calling the handed-over callbacks. An ad goes from Load through a
 * timed wait to ready, is used up by Show and then reports through the listener of its kind.
 * Failures are provoked through the fill and fail rates and a presenter that refuses. The last
 * test checks the device identifier that AttributionTarnwick keeps in a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "services/AttributionTarnwick.h"
#include "services/HouseAdNetworkTarnwick.h"
#include "tests/services/ServicesFixture.h"

namespace {

using Kind = AdKindTarnwick;

// The four flags say which kinds of ad the card may serve; title, body and picture are the same
// for all cards.
HouseAdCardTarnwick Card(const char* id, bool interstitial, bool rewarded, bool banner, bool appOpen) {
    HouseAdCardTarnwick c;
    c.ID = id;
    c.interstitial = interstitial;
    c.rewarded = rewarded;
    c.banner = banner;
    c.appOpen = appOpen;
    c.Title = "T";
    c.Body = "B";
    c.Picture = "icon_s01";
    return c;
}

// The house network with a presenter that keeps what it was handed.
class HouseAdNetworkTest : public ServicesTest {
protected:
    HouseAdNetworkTarnwick* house = nullptr;
    // What the presenter accepted, including the callbacks with which a test reports that the ad
    // came up, was clicked, earned its reward or was closed.
    std::vector<HouseAdNetworkTarnwick::FullScreen> shown;
    std::vector<std::string> events;
    // While this is false the presenter turns the ad away, as a busy screen would.
    bool presenterTakes = true;

    void SetUp() override {
        ServicesTest::SetUp();
        house = world.NewObject("House")->AddComponent<HouseAdNetworkTarnwick>();
        // One second of loading makes 0.9 s too early and 1.1 s late enough in the tests below.
        house->loadSeconds = 1.0f;
        // Only "a" serves rewarded ads and only "b" serves banners, so those tests know their card
        // in advance. Both serve interstitials, where the card is drawn.
        house->inventory = {Card("a", true, true, false, true), Card("b", true, false, true, false)};
        house->presenter.showFullScreen = [this](HouseAdNetworkTarnwick::FullScreen s) {
            if (!presenterTakes) return false;
            shown.push_back(std::move(s));
            return true;
        };
        for (Kind k : {Kind::Interstitial, Kind::Rewarded}) {
            AdNetworkTarnwick::Listener l;
            // The lambdas capture this prefix by value, since the string itself is gone after the
            // loop's pass while the listeners live on.
            const std::string n = k == Kind::Interstitial ? "inter." : "reward.";
            l.loaded = [this, n](const AdInfoTarnwick&) { events.push_back(n + "loaded"); };
            l.loadFailed = [this, n](const std::string& code) { events.push_back(n + "loadFailed " + code); };
            l.displayFailed = [this, n](const std::string&, const AdInfoTarnwick&) { events.push_back(n + "displayFailed"); };
            l.displayed = [this, n](const AdInfoTarnwick& i) { events.push_back(n + "displayed " + i.placement); };
            l.revenuePaid = [this, n](const AdInfoTarnwick& i) {
                events.push_back(n + "paid " + i.networkName + " " + std::to_string(i.revenue));
            };
            l.rewardReceived = [this, n](const AdInfoTarnwick&) { events.push_back(n + "reward"); };
            l.clicked = [this, n](const AdInfoTarnwick&) { events.push_back(n + "clicked"); };
            l.hidden = [this, n](const AdInfoTarnwick&) { events.push_back(n + "hidden"); };
            house->SetListener(k, l);
        }
    }
};

TEST_F(HouseAdNetworkTest, ALoadTakesItsTimeThenARewardedShowReportsInOrder) {
    house->Load(Kind::Rewarded, "r");
    world.Advance(0.9);
    EXPECT_FALSE(house->IsReady(Kind::Rewarded, "r"));
    world.Advance(0.2);
    ASSERT_TRUE(house->IsReady(Kind::Rewarded, "r"));
    house->Show(Kind::Rewarded, "r", "revive");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, HouseAdNetworkTarnwick::FullScreenKind::Rewarded);
    EXPECT_EQ(shown[0].card.ID, "a") << "the one card that serves rewarded ads";
    EXPECT_FALSE(house->IsReady(Kind::Rewarded, "r")) << "a shown ad is used up";
    shown[0].clicked();  // not up yet: no click
    // This single call leads to two reports, the display and then the payment, which is zero for a
    // house ad.
    shown[0].displayed();
    shown[0].clicked();
    shown[0].rewarded();
    shown[0].closed();
    shown[0].closed();   // twice: reported once
    shown[0].clicked();  // gone: no click
    const std::vector<std::string> want = {"reward.loaded", "reward.displayed revive", "reward.paid House 0.000000",
                                           "reward.clicked", "reward.reward", "reward.hidden"};
    // The whole list is compared, so the early click, the second close and the late click must
    // have left no trace.
    EXPECT_EQ(events, want);
}

// Fill, failure and a busy screen each take their failure path.
TEST_F(HouseAdNetworkTest, NoFillInjectedFailuresAndABusyScreenFail) {
    struct Case {
        const char* name;
        float fill, fail;
        bool takes;
        std::vector<std::string> want;
    };
    // Without fill the load fails, and showing the unit anyway fails too. With a fail rate of 1
    // the load succeeds and only the show fails, the same reports as from a presenter that
    // refuses.
    const std::vector<Case> cases = {
        {"no fill", 0.0f, 0.0f, true, {"inter.loadFailed NO_FILL", "inter.displayFailed"}},
        {"always fails", 1.0f, 1.0f, true, {"inter.loaded", "inter.displayFailed"}},
        {"screen busy", 1.0f, 0.0f, false, {"inter.loaded", "inter.displayFailed"}},
        {"sound", 1.0f, 0.0f, true, {"inter.loaded"}},
    };
    int unit = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        shown.clear();
        house->fill = c.fill;
        house->fail = c.fail;
        presenterTakes = c.takes;
        // A new unit for each case, so an ad left ready by an earlier one cannot be shown here.
        const std::string u = "i" + std::to_string(unit++);
        house->Load(Kind::Interstitial, u);
        world.Advance(1.1);
        house->Show(Kind::Interstitial, u, "win");
        EXPECT_EQ(events, c.want);
        // Only the case that succeeds expects a single event, so a list of length one means that
        // the ad reached the presenter.
        EXPECT_EQ(shown.size(), c.want.size() == 1 ? 1u : 0u);
    }
}

// The same seed gives the same fills and cards: a seeded run repeats.
TEST_F(HouseAdNetworkTest, DrawsFollowTheSeed) {
    // Writes one character per round: the card's letter if the unit was filled, or a dash if not.
    // Seeding at the start of each run makes the two strings comparable.
    auto run = [this] {
        engine::Random::InitState(7);
        house->fill = 0.5f;
        std::string outcome;
        for (int i = 0; i < 12; ++i) {
            events.clear();
            shown.clear();
            // The second run uses the same unit names when its outcome is the same. What was
            // loaded in the first run has been shown and is used up, so it cannot count as ready
            // again.
            const std::string u = "s" + std::to_string(i) + "-" + std::to_string(outcome.size());
            house->Load(Kind::Interstitial, u);
            world.Advance(1.1);
            if (house->IsReady(Kind::Interstitial, u)) {
                house->Show(Kind::Interstitial, u, "x");
                outcome += shown.empty() ? "?" : shown[0].card.ID;
            } else {
                outcome += "-";
            }
        }
        return outcome;
    };
    const std::string first = run();
    EXPECT_EQ(run(), first);
    // With twelve rounds at half fill the string must contain both a miss and a card. Otherwise
    // two equal strings would prove little about the draws.
    EXPECT_NE(first.find('-'), std::string::npos);
    EXPECT_TRUE(first.find('a') != std::string::npos || first.find('b') != std::string::npos);
}

TEST_F(HouseAdNetworkTest, TheBannerShowsItsCardOnceLoadedAndHides) {
    std::vector<std::string> strip;
    // A null card is the presenter's signal to take the banner away.
    house->presenter.showBanner = [&](const HouseAdCardTarnwick* c) { strip.push_back(c ? c->ID : "hidden"); };
    house->CreateBanner(Kind::Banner, "b", AdNetworkTarnwick::BannerPosition::BottomCenter);
    // Asked for before the load is done, the banner is remembered and appears by itself once
    // loaded. CreateBanner has started that load, so no Load call is needed.
    house->ShowBanner("b");
    EXPECT_TRUE(strip.empty()) << "not loaded yet";
    world.Advance(1.1);
    EXPECT_EQ(strip, std::vector<std::string>{"b"}) << "the one banner card, shown once loaded";
    house->ShowBanner("b");
    house->HideBanner("b");
    // The second ShowBanner hands over nothing new, because the card is already up; only the
    // hiding is added.
    EXPECT_EQ(strip, (std::vector<std::string>{"b", "hidden"}));
}

// The device identifier: made once per data folder and kept; a damaged file is replaced.
TEST_F(HouseAdNetworkTest, TheAttributionIdentifierIsMadeOnceAndKept) {
    const std::string file = (dir / "attribution-id").string();
    // Each use builds a new object, so an identifier that comes back equal must have been read
    // from the file.
    const std::string first = AttributionTarnwick(file).DeviceId();
    EXPECT_TRUE(AttributionTarnwick::IsDeviceId(first)) << first;
    EXPECT_EQ(AttributionTarnwick(file).DeviceId(), first);
    EXPECT_NE(AttributionTarnwick("").DeviceId(), first) << "another folder, another identifier";
    // The temporary stream closes at the end of the statement, so the damaged text is on disk
    // before the next object reads it.
    std::ofstream(file) << "not an id\n";
    const std::string replaced = AttributionTarnwick(file).DeviceId();
    EXPECT_TRUE(AttributionTarnwick::IsDeviceId(replaced));
    EXPECT_NE(replaced, first);
    EXPECT_EQ(AttributionTarnwick(file).DeviceId(), replaced);
    // Refused in turn: an empty text, a last group one digit short, capital letters, a version
    // digit of 3 where 4 is required, and a fourth group starting with c, outside the 8 to b range
    // of a random UUID.
    for (const char* bad : {"", "8c0d3f5e-1111-4111-8111-11111111111", "8C0D3F5E-1111-4111-8111-111111111111",
                            "8c0d3f5e-1111-3111-8111-111111111111", "8c0d3f5e-1111-4111-c111-111111111111"})
        EXPECT_FALSE(AttributionTarnwick::IsDeviceId(bad)) << bad;
}

}  // namespace
