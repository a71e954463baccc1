/*
 * Exercises the reminder registry (Alarm) and the manager that fills it at start, from registering
 * a key to handing reminders to the desktop or to user timers. The registry is static and mirrored
 * in PlayerPrefs: the text under "Alarm" holds the entries, and one "ALARM_" record per key holds
 * that key's identifier. Tests of the manager create it, adjust its settings and only then step
 * the world, since that step does the scheduling. Times come from a wall clock the tests set, and
 * ScopedZone fixes the zone where local time matters.
 */
#include <cstdlib>
#include <ctime>
#include <set>
#include <thread>

#include "engine/core/Application.h"

#include "engine/storage/PlayerPrefs.h"
#include "services/Alarm.h"
#include "services/AlarmManager.h"
#include "services/ServiceClockTarnwick.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/NotificationStandIn.h"
#include "tests/support/PrivateSessionBus.h"

namespace {

using engine::PlayerPrefs;
using namespace std::chrono_literals;
using Clock = ServiceClockTarnwick;
namespace fs = std::filesystem;

// The process's zone for one test: TZ set, and put back after.
class ScopedZone {
public:
    // The old value is copied before setenv runs, because the pointer from getenv may not survive
    // the change. tzset makes the C library take up the new zone.
    explicit ScopedZone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) had_ = true, saved_ = tz;
        setenv("TZ", zone, 1);
        tzset();
    }
    // A variable that was not set before is removed again and not left empty, since an empty TZ is
    // not the same as none. The second tzset is needed for the restored value to take effect.
    ~ScopedZone() {
        if (had_) setenv("TZ", saved_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    bool had_ = false;
    std::string saved_;
};

class AlarmTest : public ServicesTest {
protected:
    // The registry's entries outlive a single test in memory. Reading them again from the stored
    // text, once the base fixture is up, replaces what an earlier test left there.
    void SetUp() override {
        ServicesTest::SetUp();
        Alarm::Reload();
    }
    // Settings and notifications are assigned after the component is added but before the world is
    // stepped. A caller may therefore still replace the settings, as long as it does so before its
    // first step. Without an argument the manager gets no desktop notifications; otherwise it
    // takes ownership of them.
    AlarmManager* MakeManager(std::unique_ptr<engine::DesktopNotifications> shown = nullptr) {
        auto* m = world.NewObject("AlarmManager")->AddComponent<AlarmManager>();
        m->NotificationSettings.settings = {{"A", 9, 0}, {"B", 20, 30}};
        m->notifications = std::move(shown);
        return m;
    }
    // Sorted, so that a comparison does not depend on the registry's own order. Duplicates are
    // left in and would show up as a mismatch.
    static std::vector<int> Ids() {
        std::vector<int> out;
        for (const auto& e : Alarm::entrys()) out.push_back(e.index);
        std::sort(out.begin(), out.end());
        return out;
    }
};

// Started at 12:00 local with 9:00 and 20:30: today only 20:30, then both on 30 more days.
TEST_F(AlarmTest, TwoDailySettingsStartedAtNoonGiveSixtyOneReminders) {
    // In UTC the local times of the settings and the stored UTC dates read the same, so 20:30
    // stays 20:30 in the texts below.
    ScopedZone zone("UTC");
    testing_support::PrivateSessionBus bus;
    if (bus.address().empty()) GTEST_SKIP() << "dbus-daemon is not installed";
    testing_support::NotificationStandIn standIn(bus.address());
    engine::DesktopNotifications::Options o;
    o.busAddress = bus.address();
    AlarmManager* manager = MakeManager(std::make_unique<engine::DesktopNotifications>(o));
    world.Step();
    ASSERT_EQ(Alarm::AlarmCount(), 61);
    std::vector<int> expected(61);
    for (int i = 0; i < 61; ++i) expected[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(Ids(), expected);
    const auto& first = Alarm::entrys().front();
    EXPECT_EQ(first.title, "Tarnwick");
    EXPECT_EQ(first.msg, "\u23f0 B \u23f0");
    EXPECT_EQ(Clock::ToIsoUtc(first.date), "2027-01-04T20:30:00Z");
    EXPECT_EQ(Alarm::entrys()[1].msg, "\u2b50 A \u2b50");
    EXPECT_EQ(Clock::ToIsoUtc(Alarm::entrys()[1].date), "2027-01-05T09:00:00Z");
    // The last day is 30 days after 4 January, which is 3 February.
    EXPECT_EQ(Clock::ToIsoUtc(Alarm::entrys().back().date), "2027-02-03T20:30:00Z");
    EXPECT_EQ(manager->notifications->Pending().size(), 61u);
    // The stored registry: ISO 8601 UTC dates, one object per reminder.
    const auto stored = nlohmann::json::parse(PlayerPrefs::GetString("Alarm"));
    ASSERT_EQ(stored.size(), 61u);
    EXPECT_EQ(stored[0]["date"], "2027-01-04T20:30:00Z");
    EXPECT_EQ(stored[0]["index"], 0);
    // The key carries the day's offset and the time, here day 0 at 20:30. The default of -1 keeps
    // a missing record from passing as identifier 0.
    EXPECT_EQ(PlayerPrefs::GetInt("ALARM_DailyAlarm_0_20_30", -1), 0);

    // At 20:30 the first one is shown through the desktop's service.
    engine::WallClock::Set(Noon() + 8h + 30min);
    for (int i = 0; i < 300 && standIn.shown.empty(); ++i) {
        world.Step();
        standIn.Turn();
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_EQ(standIn.shown.size(), 1u);
    EXPECT_EQ(standIn.shown[0].app, "Tarnwick");
    EXPECT_EQ(standIn.shown[0].body, "\u23f0 B \u23f0");
}

// The second "two" first gives up identifier 1 and then takes it again as the smallest free one,
// so the set stays 0, 1, 2 and does not grow to 3.
TEST_F(AlarmTest, RegisteringAKeyTwiceReusesTheFreedIdentifier) {
    Alarm::Register("one", "t", "m", 1.0, false);
    Alarm::Register("two", "t", "m", 1.0, false);
    Alarm::Register("three", "t", "m", 1.0, false);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
    Alarm::Register("two", "t", "again", 2.0, false);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(PlayerPrefs::GetInt("ALARM_two"), 1);
    // With 0, 1 and 3 in use the next is 2.
    Alarm::Unregister("three");
    // "four" takes the 2 that "three" gave up, and "five" gets 3.
    Alarm::Register("four", "t", "m", 1.0, false);
    Alarm::Register("five", "t", "m", 1.0, false);
    // This removes by identifier and not by key, leaving 0, 1 and 3 in use.
    Alarm::UnregisterInternal(2);
    Alarm::Register("six", "t", "m", 1.0, false);
    EXPECT_EQ(PlayerPrefs::GetInt("ALARM_six"), 2);
    // An interval of 2.0 hours fires 2 hours after the call.
    for (const auto& e : Alarm::entrys())
        if (e.msg == "again") {
            // The equality is exact, so it relies on the clock standing still between the
            // registration and this line.
            EXPECT_EQ(e.date - engine::WallClock::Now(), std::chrono::hours(2));
        }
}

// The fire time must lie strictly in the future: one second ago and the present instant are both
// refused. A refused registration leaves no key record behind either.
TEST_F(AlarmTest, AFireTimeInThePastRegistersNothing) {
    Alarm::Register("past", "t", "m", engine::WallClock::Now() - 1s, false);
    Alarm::Register("now", "t", "m", engine::WallClock::Now(), false);
    EXPECT_EQ(Alarm::AlarmCount(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("ALARM_past"));
}

// AllUnregister deletes the key records too, so an old key cannot cancel a reminder that now holds its identifier.
TEST_F(AlarmTest, AStaleKeyNeverCancelsAnotherReminder) {
    Alarm::Register("SpinAlarm", "spin", "m", 1.0, false);
    Alarm::AllUnregister();
    EXPECT_FALSE(PlayerPrefs::HasKey("ALARM_SpinAlarm"));
    // The registry is empty again, so this reminder gets identifier 0, the one "SpinAlarm" had. If
    // the old record had survived, the next line would cancel the daily reminder.
    Alarm::Register("DailyAlarm_0_20_30", "daily", "m", 3.0, false);
    Alarm::Unregister("SpinAlarm");
    EXPECT_EQ(Alarm::AlarmCount(), 1);
    // A key record left behind by an older version (its entry lost) is checked against the entry's key.
    PlayerPrefs::SetInt("ALARM_old", 0);
    // The record names identifier 0, which belongs to the daily reminder. The entry therefore
    // stays, and only the misleading record is deleted.
    Alarm::Unregister("old");
    EXPECT_EQ(Alarm::AlarmCount(), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("ALARM_old"));
}

TEST_F(AlarmTest, ADamagedRegistryReadsAsEmptyAndDuplicatesAreDropped) {
    // Each case gives the stored text, the identifiers that survive and the line to be logged.
    // Text that does not parse, or is not an array, loses everything. In a readable array only the
    // bad entries go: a repeated identifier, an index given as a string, or a date that cannot be
    // read.
    struct Case {
        std::string stored;
        std::vector<int> ids;
        std::string line;
    } cases[] = {
        {"{not json", {}, "the stored registry is damaged"},
        {R"({"index": 0})", {}, "the stored registry is damaged"},
        {R"([{"index":0,"title":"a","msg":"b","date":"2027-01-05T09:00:00Z"},
             {"index":0,"title":"c","msg":"d","date":"2027-01-05T10:00:00Z"},
             {"index":2,"title":"e","msg":"f","date":"2027-01-05T11:00:00Z"}])",
         {0, 2}, "1 entries with an identifier already in use dropped"},
        {R"([{"index":"0","title":"a","msg":"b","date":"2027-01-05T09:00:00Z"},
             {"index":1,"title":"a","msg":"b","date":"tomorrow"},
             {"index":3,"title":"a","msg":"b","date":"2027-01-05T09:00:00Z"}])",
         {3}, "2 damaged entries of the stored registry dropped"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Cleared for each case, so that a line logged by an earlier one cannot satisfy this one.
        world.log().Clear();
        PlayerPrefs::SetString("Alarm", c.stored);
        Alarm::Reload();
        EXPECT_EQ(Ids(), c.ids);
        EXPECT_TRUE(world.log().Contains(c.line));
    }
    // The next registration takes the smallest free identifier of what was kept.
    Alarm::Register("next", "t", "m", 1.0, false);
    // The last case keeps only identifier 3, so the answer is 0 and not 4.
    EXPECT_EQ(PlayerPrefs::GetInt("ALARM_next"), 0);
}

// Berlin's clocks go forward on 28 March 2027: reminders keep their local time on both sides.
TEST_F(AlarmTest, DaylightSavingChangesKeepTheLocalTimeOfDay) {
    ScopedZone zone("Europe/Berlin");
    engine::WallClock::Set(std::chrono::sys_days{std::chrono::March / 26 / 2027} + 11h);  // Friday 12:00 CET
    auto* m = MakeManager();
    // Replaced before the first step, which is when the manager reads them.
    m->NotificationSettings.settings = {{"A", 9, 0}, {"Night", 2, 30}};
    world.Step();
    std::map<std::string, std::string> dates;
    // Keyed by message plus the UTC day. For these times the UTC day is also the local one: 2:30
    // in Berlin is 01:30 or 00:30 UTC on the same date. A reminder that is absent gives an empty
    // string below and fails the comparison.
    for (const auto& e : Alarm::entrys()) dates[e.msg + Clock::ToIsoUtc(e.date).substr(0, 10)] = Clock::ToIsoUtc(e.date);
    EXPECT_EQ(dates["\u2b50 A \u2b502027-03-27"], "2027-03-27T08:00:00Z");  // 9:00 CET
    EXPECT_EQ(dates["\u2b50 A \u2b502027-03-29"], "2027-03-29T07:00:00Z");  // 9:00 CEST
    // 2:30 does not exist on the 28th: it comes at 3:30 CEST, the skip's length later.
    EXPECT_EQ(dates["\u23f0 Night \u23f02027-03-28"], "2027-03-28T01:30:00Z");
    EXPECT_EQ(dates["\u23f0 Night \u23f02027-03-29"], "2027-03-29T00:30:00Z");
    // 2:30 on 31 October occurs twice: the first one (CEST).
    EXPECT_EQ(Clock::ToIsoUtc(Clock::LocalTimeOnDay(std::chrono::sys_days{std::chrono::October / 30 / 2027} + 10h, 1,
                                                    2, 30)),
              "2027-10-31T00:30:00Z");
}

// Every start clears the reminders; a free spin still waiting gets its reminder again.
TEST_F(AlarmTest, AStartReschedulesAndKeepsAWaitingSpinReminder) {
    ScopedZone zone("UTC");
    // These two stand for what an earlier run left: a spin reminder due in one hour and a daily
    // one with an outdated text.
    Alarm::Register("SpinAlarm", AlarmManager::kSpinTitle, AlarmManager::kSpinMessage, 1.0, false);
    Alarm::Register("DailyAlarm_0_1_0", "old", "old", 1.0, false);
    auto* m = MakeManager();
    m->NotificationSettings.settings = {{"A", 20, 30}};
    // 1800 seconds is 30 minutes, so the renewed spin reminder must be due then and not after the
    // old hour.
    m->secondsToFreeSpin = [] { return 1800; };
    world.Step();
    int spins = 0;
    for (const auto& e : Alarm::entrys()) {
        EXPECT_NE(e.msg, "old");
        if (e.title == AlarmManager::kSpinTitle) {
            ++spins;
            EXPECT_EQ(e.msg, "Comeback and get attractive rewards");
            EXPECT_EQ(e.date - engine::WallClock::Now(), std::chrono::minutes(30));
        }
    }
    EXPECT_EQ(spins, 1);
    // 20:30 is still ahead today, which gives one reminder plus 30 for the following days, and the
    // spin reminder comes on top.
    EXPECT_EQ(Alarm::AlarmCount(), 31 + 1);
}

// No bus: said once, the registry kept, the game plays on; at quit what is still to come goes to the user
// timers as argument lists.
TEST_F(AlarmTest, WithoutABusTheRegistryIsKeptAndQuitHandsTheRemindersOver) {
    ScopedZone zone("UTC");
    // An empty file is put where a user's systemd manager has its private socket, and
    // XDG_RUNTIME_DIR is pointed at this directory for the length of the test.
    const fs::path runtime = dir / "runtime";
    fs::create_directories(runtime / "systemd");
    std::ofstream(runtime / "systemd" / "private") << "";
    const char* r = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied before setenv may invalidate the pointer. Afterwards r only tells
    // whether the variable was set at all.
    const std::string savedRuntime = r ? r : "";
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    engine::DesktopNotifications::Options o;
    o.busAddress = "unix:path=" + (dir / "no-bus").string();
    AlarmManager* m = MakeManager(std::make_unique<engine::DesktopNotifications>(o));
    std::vector<std::vector<std::string>> started;
    engine::UserTimers::Options t;
    // Records each command line and reports success, so that no real process is started.
    t.spawn = [&started](const std::vector<std::string>& argv, std::string&) {
        started.push_back(argv);
        return pid_t{0};
    };
    // Has to be in place before the world advances, because the start already issues a command
    // through it.
    m->timers = std::make_unique<engine::UserTimers>(t);
    world.Advance(0.5);
    EXPECT_EQ(Alarm::AlarmCount(), 61);
    EXPECT_EQ(world.log().Count("cannot reach the session bus"), 1u);
    // The hand-over is only expected when both systemd-run and gdbus are on the path; without them
    // the timer checks are left out.
    const bool tools = std::system("command -v systemd-run >/dev/null && command -v gdbus >/dev/null") == 0;
    if (tools) {
        ASSERT_EQ(started.size(), 1u) << "the last run's timers are stopped at the start";
        EXPECT_EQ(started[0][0], "systemctl");
    }
    // No step follows, so the hand-over must be complete by the time this call returns.
    world.engine().application().RequestQuit();
    if (tools) {
        // One stop command from the start, then one command for each of the 61 reminders.
        ASSERT_EQ(started.size(), 1u + 61u);
        EXPECT_EQ(started[1][0], "systemd-run");
        // The unit's name ends in the reminder's identifier, and the calendar time is written in
        // UTC.
        EXPECT_EQ(started[1][4], "--unit=tarnwick-reminder-0");
        EXPECT_EQ(started[1][5], "--on-calendar=2027-01-04 20:30:00 UTC");
    }
    if (r) setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
}

// The manager added first stays the instance. The later one takes its whole object with it, so the
// lookup by name finds nothing after the step.
TEST_F(AlarmTest, ASecondManagerDestroysItsObjectTree) {
    AlarmManager* first = MakeManager();
    world.NewObject("Second")->AddComponent<AlarmManager>();
    world.Step();
    EXPECT_EQ(AlarmManager::Ins(), first);
    EXPECT_EQ(engine::GameObject::Find("Second"), nullptr);
}

}  // namespace
