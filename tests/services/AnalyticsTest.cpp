/*
 * Follows analytics events from the call that raises them to the lines of the event log.
 * LogEventManager holds events until the remote configuration has been fetched, has failed or has
 * taken too long, and then sends them in the order they were raised. AnalyticsRevenueAds writes an
 * event for each impression at once and also keeps a sum per ad format in PlayerPrefs, which goes
 * out as a threshold event when it is large enough or a new local day has begun. The tests steer
 * both the world's time and the wall clock.
 */
#include <cstdlib>
#include <ctime>

#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/AnalyticsRevenueAds.h"
#include "services/ServiceClockTarnwick.h"
#include "tests/services/ServicesFixture.h"

namespace {

using engine::PlayerPrefs;
using NameList = std::vector<std::string>;

// The events are raised at about 2 s and 5 s, and the fetch ends at about 6 s. The last advance of
// 1.2 s crosses that point, and the three held events come out together.
TEST_F(ServicesTest, EventsRaisedBeforeTheFetchGoOutAfterItInOrder) {
    MakeConfig();
    LogEventManager* analytics = MakeAnalytics();
    world.Advance(2.0);
    analytics->SendEvent("Level_3_start");
    analytics->SendEvent("btn_shop");
    world.Advance(3.0);
    analytics->SendEvent("btn_setting");
    world.Step(2);
    EXPECT_TRUE(Events().empty()) << "nothing before the fetch";
    EXPECT_EQ(analytics->held(), 3u);
    world.Advance(1.2);
    EXPECT_EQ(Names(), (NameList{"Level_3_start", "btn_shop", "btn_setting"}));
    const auto first = Events().front();
    // Raised about 2 s after launch, sent after the 6 s wait.
    const auto raised = ServiceClockTarnwick::FromIsoUtc(first["raised"].get<std::string>().substr(0, 19) + "Z");
    const auto sent = ServiceClockTarnwick::FromIsoUtc(first["sent"].get<std::string>().substr(0, 19) + "Z");
    ASSERT_TRUE(raised && sent);
    EXPECT_GE(*sent - Noon(), std::chrono::seconds(6));
    EXPECT_LE(*raised - Noon(), std::chrono::seconds(3));
    // Once released, events go out as they come.
    analytics->SendEvent("btn_luckySpin");
    // After the release a single step is enough, with no further waiting.
    world.Step();
    EXPECT_EQ(Names().back(), "btn_luckySpin");
    EXPECT_EQ(Events().back()["sink"], "LogEventManager");
    EXPECT_TRUE(world.log().Contains("SendEvent btn_luckySpin"));
}

// Held events are never kept forever: a configuration that failed to start, or none at all, releases them.
TEST_F(ServicesTest, HeldEventsAreReleasedWhenTheConfigurationFailsOrNeverExists) {
    {
        auto* config = world.NewObject("RemoteConfigManager")->AddComponent<RemoteConfigManager>();  // no service
        LogEventManager* analytics = MakeAnalytics();
        analytics->SendEvent("Level_0_start");
        // Without a service the fetch ends as failed, and the failure releases the queue just as a
        // success would.
        world.Advance(6.2);
        EXPECT_TRUE(config->IsFetchFailed());
        EXPECT_TRUE(analytics->released());
        EXPECT_EQ(Names(), (NameList{"Level_0_start"}));
    }
}

TEST_F(ServicesTest, WithoutAnyConfigurationEventsWaitAtMostTheHoldTime) {
    LogEventManager* analytics = MakeAnalytics();
    analytics->SendEvent("Level_0_start");
    // Stops one second short of the limit, where the event must still be held. The next 1.2 s pass
    // the limit by 0.2 s.
    world.Advance(LogEventManager::kMaxHoldSeconds - 1.0);
    EXPECT_TRUE(Events().empty());
    world.Advance(1.2);
    EXPECT_EQ(Names(), (NameList{"Level_0_start"}));
}

TEST_F(ServicesTest, TheHeldQueueIsBounded) {
    MakeConfig();
    LogEventManager* analytics = MakeAnalytics();
    // Five more than fit: e0 to e4 are pushed out from the front, so e5 is the oldest left.
    for (std::size_t i = 0; i < LogEventManager::kMaxHeld + 5; ++i) analytics->SendEvent("e" + std::to_string(i));
    EXPECT_EQ(analytics->held(), LogEventManager::kMaxHeld);
    // Five events are dropped, but the warning is logged once and not for each of them.
    EXPECT_EQ(world.log().Count("the oldest are dropped"), 1u);
    world.Advance(6.2);
    const NameList names = Names();
    ASSERT_EQ(names.size(), LogEventManager::kMaxHeld);
    EXPECT_EQ(names.front(), "e5");
}

// Only the revenue and the format differ between tests; the other fields are fixed.
ImpressionData Impression(double revenue, const char* format = "interstitial") {
    return {"VN", "LocalAdNetwork", "unit-1", "win", revenue, format};
}

// Keeps the log's order, so an index into the result matches the order in which the events were
// sent.
std::vector<nlohmann::json> Named(const std::vector<nlohmann::json>& events, const std::string& name) {
    std::vector<nlohmann::json> out;
    for (const auto& e : events)
        if (e["name"] == name) out.push_back(e);
    return out;
}

TEST_F(ServicesTest, RevenueIsReportedAtOnceAndSummedToTheThreshold) {
    MakeAnalytics();
    // 1.0 + 1.5 = 2.5 stays below the threshold, so the sum is only stored. The 0.6 that follows
    // makes 3.1, which sends the sum and sets the stored one back to zero.
    for (double r : {1.0, 1.5}) AnalyticsRevenueAds::SendEvent(Impression(r), AdFormat::interstitial);
    world.Step();
    EXPECT_TRUE(Named(Events(), "ad_impression_threshold").empty());
    EXPECT_NEAR(AnalyticsRevenueAds::GetRevenueCache(AdFormat::interstitial), 2.5, 1e-6);
    AnalyticsRevenueAds::SendEvent(Impression(0.6), AdFormat::interstitial);
    world.Step();
    const auto events = Events();
    const auto realtime = Named(events, "ad_impression_vantle");
    // Every impression is reported with its own revenue, whether or not the sum has reached the
    // threshold.
    ASSERT_EQ(realtime.size(), 3u);
    EXPECT_EQ(realtime[1]["params"]["value"], 1.5);
    const auto threshold = Named(events, "ad_impression_threshold");
    ASSERT_EQ(threshold.size(), 1u);
    EXPECT_NEAR(threshold[0]["params"]["value"].get<double>(), 3.1, 1e-6);
    EXPECT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::interstitial), 0.0);
    // The parameters, in order.
    std::vector<std::string> keys;
    // Parsed again from the raw line as ordered_json, because the plain json type sorts its keys
    // and would hide the order in which they were written.
    const auto last = nlohmann::ordered_json::parse(engine::EventLog::ReadFile(LogPath()).lines.back());
    for (const auto& [k, v] : last["params"].items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "currency", "value",
                                              "placement", "country_code", "ad_format"}));
    EXPECT_EQ(threshold[0]["params"]["ad_platform"], "applovin");
    EXPECT_EQ(threshold[0]["params"]["currency"], "USD");
    EXPECT_EQ(threshold[0]["sink"], "AnalyticsRevenueAds");
}

// The manager's own impression path waits like a named event, then reports as the revenue class does.
TEST_F(ServicesTest, AnImpressionThroughTheManagerWaitsForTheConfiguration) {
    MakeConfig();
    LogEventManager* analytics = MakeAnalytics();
    analytics->SendEvent(Impression(0.5), AdFormat::interstitial);
    // Still before the fetch ends at about 6 s; the next advance goes past it.
    world.Advance(5.0);
    EXPECT_TRUE(Events().empty());
    world.Advance(1.2);
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "ad_impression_vantle");
    EXPECT_TRUE(world.log().Contains("SendAdsEvent"));
    // The released impression also counts toward the stored sum, exactly as one sent directly.
    EXPECT_NEAR(AnalyticsRevenueAds::GetRevenueCache(AdFormat::interstitial), 0.5, 1e-6);
}

TEST_F(ServicesTest, EachFormatKeepsItsOwnSum) {
    MakeAnalytics();
    // Each sum of 2.9 is below the threshold on its own, while a shared one of 5.8 would have sent
    // an event. The stored key ends in the format's name.
    AnalyticsRevenueAds::SendEvent(Impression(2.9), AdFormat::interstitial);
    AnalyticsRevenueAds::SendEvent(Impression(2.9, "video_reward"), AdFormat::video_rewarded);
    world.Step();
    EXPECT_TRUE(Named(Events(), "ad_impression_threshold").empty());
    EXPECT_NEAR(PlayerPrefs::GetFloat("revenueAdinterstitial"), 2.9, 1e-6);
    EXPECT_NEAR(PlayerPrefs::GetFloat("revenueAdvideo_rewarded"), 2.9, 1e-6);
}

// The day rule on the settable clock: the first impression after the next local midnight sends its sum.
TEST_F(ServicesTest, ANewDaySendsTheSumAtOnce) {
    MakeAnalytics();
    // 3.5 is over the threshold by itself, so it sends the first event and leaves a sum of zero.
    // It also stores the instant that the day rule compares with.
    AnalyticsRevenueAds::SendEvent(Impression(3.5, "banner"), AdFormat::banner);
    const std::string stored = PlayerPrefs::GetString("time_login_check_revbanner");
    EXPECT_EQ(stored, "2027-01-04T12:00:00Z");  // one fixed form: ISO 8601 in UTC
    // 23:00 local time on the same day: 0.001 is added to the sum and nothing is sent.
    engine::WallClock::Set(ServiceClockTarnwick::LocalMidnightOf(Noon()) + std::chrono::hours(23));
    AnalyticsRevenueAds::SendEvent(Impression(0.001, "banner"), AdFormat::banner);
    world.Step();
    EXPECT_EQ(Named(Events(), "ad_impression_threshold").size(), 1u) << "same day: no event";
    // One minute past the next midnight. The sum of 0.001 + 0.001 = 0.002 goes out although it is
    // far below the threshold.
    engine::WallClock::Set(ServiceClockTarnwick::LocalMidnightOf(Noon()) + std::chrono::hours(24) +
                           std::chrono::minutes(1));
    AnalyticsRevenueAds::SendEvent(Impression(0.001, "banner"), AdFormat::banner);
    world.Step();
    const auto threshold = Named(Events(), "ad_impression_threshold");
    ASSERT_EQ(threshold.size(), 2u);
    EXPECT_NEAR(threshold[1]["params"]["value"].get<double>(), 0.002, 1e-6);
}

TEST_F(ServicesTest, TheDayRuleReadsOnlyItsOwnForm) {
    // An empty text means that nothing was stored yet and does not count as a new day. A text that
    // is present but cannot be read does, and so does a date that does not exist, such as 30
    // February.
    struct Case {
        std::string text;
        bool newDay;
    } cases[] = {
        {"", false},
        {"2027-01-04T11:59:00Z", false},
        {"2027-01-02T23:00:00Z", true},
        // A text in some locale's form cannot be read: the next impression sends its sum at once.
        {"1/4/2027 11:59:00 AM", true},
        {"2027-01-04 11:59:00", true},
        {"2027-02-30T11:59:00Z", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AnalyticsRevenueAds::CheckConditionDay(c.text, 1), c.newDay);
    }
    // The stored instant is a UTC instant: the same time read in another zone on the same day stays false.
    const char* oldTz = std::getenv("TZ");
    const std::string saved = oldTz ? oldTz : "";
    // Tokyo is nine hours ahead of UTC: 11:59 UTC is 20:59 there and the clock's noon is 21:00,
    // both on 4 January.
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    EXPECT_FALSE(AnalyticsRevenueAds::CheckConditionDay("2027-01-04T11:59:00Z", 1));
    if (oldTz) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    // Needed after the restore as well, or the C library would go on using Tokyo's zone.
    tzset();
}

}  // namespace
