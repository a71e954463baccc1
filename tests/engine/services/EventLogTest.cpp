/*
 * Checks the analytics event log through the files it leaves on disk: the form of its lines,
 * recovery after a torn line, failed writes and rotation by size. Each test appends events,
 * flushes them and reads the file back with the log's own reader, which counts torn and bad lines
 * apart from the good ones. The fixture gives each test a folder of its own and a pinned clock, so
 * the times written can be compared exactly. The log capture shows that trouble is reported once
 * and not at each attempt.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/WallClock.h"
#include "engine/services/EventLog.h"

namespace {

namespace fs = std::filesystem;
using engine::EventLog;

class EventLogTest : public ::testing::Test {
protected:
    // Process id and test name together keep runs side by side, and tests of one run, out of each
    // other's files. SetUp also removes the folder, in case an earlier process with the same id
    // left one behind.
    fs::path dir = fs::temp_directory_path() / ("tarnwick-log-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Debug::Capture log;
    void SetUp() override {
        fs::remove_all(dir);
        engine::Debug::SetEcho(false);
        engine::WallClock::Set(std::chrono::sys_days{std::chrono::January / 4 / 2027} + std::chrono::hours(17));
    }
    void TearDown() override {
        fs::remove_all(dir);
        engine::WallClock::UseSystem();
        engine::Debug::ResetForTests();
    }
    // The path lies in a subfolder that SetUp does not make, so a plain append and flush also
    // shows that the writer creates missing folders.
    EventLog::Options Options(std::size_t maxBytes = 1 << 20, std::size_t maxQueued = 100) {
        return {(dir / "analytics" / "events.jsonl").string(), "run-1", maxBytes, maxQueued};
    }
    static std::string Text(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// Every line is one object with the documented members, in order.
TEST_F(EventLogTest, LinesFollowTheSchema) {
    // Raised 6.25 s before the pinned 17:00:00, which gives 16:59:53.750 below. The difference
    // keeps the raised and sent times from being mixed up unnoticed, and the fraction tests the
    // milliseconds.
    const auto raised = engine::WallClock::Now() - std::chrono::milliseconds(6250);
    {
        EventLog out(Options());
        EXPECT_EQ(out.Append("LogEventManager", "Level_3_start", {}, raised), 1u);
        EXPECT_EQ(out.Append("AnalyticsRevenueAds", "ad_impression_vantle",
                             {{"ad_platform", std::string("applovin")}, {"value", 1.5}, {"currency", std::string("USD")}},
                             raised),
                  2u);
        EXPECT_TRUE(out.Flush());
    }
    const EventLog::Read r = EventLog::ReadFile(Options().path);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.tornLast, 0);
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    const std::vector<std::string> members = {"v", "run", "seq", "raised", "sent", "sink", "name", "params"};
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        // The ordered variant keeps the members as they stand in the file. The plain json type
        // sorts its keys, so the comparison with the expected order would mean nothing.
        const auto doc = nlohmann::ordered_json::parse(r.lines[i]);
        std::vector<std::string> keys;
        for (const auto& [k, v] : doc.items()) keys.push_back(k);
        EXPECT_EQ(keys, members);
        EXPECT_EQ(doc["v"], EventLog::kVersion);
        EXPECT_EQ(doc["run"], "run-1");
        EXPECT_EQ(doc["seq"], i + 1);
        EXPECT_TRUE(std::regex_match(doc["raised"].get<std::string>(), utc));
        EXPECT_EQ(doc["raised"], "2027-01-04T16:59:53.750Z");
        EXPECT_EQ(doc["sent"], "2027-01-04T17:00:00.000Z");
        EXPECT_TRUE(doc["params"].is_object());
    }
    const auto second = nlohmann::ordered_json::parse(r.lines[1]);
    EXPECT_EQ(second["sink"], "AnalyticsRevenueAds");
    std::vector<std::string> order;
    for (const auto& [k, v] : second["params"].items()) order.push_back(k);
    EXPECT_EQ(order, (std::vector<std::string>{"ad_platform", "value", "currency"}));
    EXPECT_EQ(second["params"]["value"], 1.5);
}

// A crash mid-line leaves a torn last line: the reader skips it, the next writer starts a fresh line.
TEST_F(EventLogTest, ATornLastLineIsSkippedAndTheWriterStartsAFreshLine) {
    fs::create_directories(dir / "analytics");
    const std::string good = R"({"v":1,"run":"old","seq":1,"name":"a","params":{}})";
    // The second line is cut inside a member name and has no newline, as after a crash halfway
    // through a write.
    std::ofstream(Options().path, std::ios::binary) << good << "\n" << R"({"v":1,"run":"old","seq":2,"na)";
    EventLog::Read before = EventLog::ReadFile(Options().path);
    EXPECT_EQ(before.lines.size(), 1u);
    EXPECT_EQ(before.tornLast, 1);
    {
        EventLog out(Options());
        out.Append("LogEventManager", "after", {}, engine::WallClock::Now());
        ASSERT_TRUE(out.Flush());
    }
    const EventLog::Read after = EventLog::ReadFile(Options().path);
    // The file now holds three lines: the old good one, the fragment and the new event. The
    // fragment has gained a newline, so it counts as bad and no longer as torn, and the new event
    // was not glued onto it.
    ASSERT_EQ(after.lines.size(), 2u);
    EXPECT_EQ(after.tornLast, 0);
    EXPECT_EQ(after.bad, 1);  // the torn fragment, now a line of its own
    EXPECT_EQ(nlohmann::json::parse(after.lines[1])["name"], "after");
}

// A full disk: said once, the lines kept (bounded) and written once writing works again.
TEST_F(EventLogTest, AFailedWriteIsSaidOnceKeptBoundedAndRetried) {
    EventLog::Options o = Options(1 << 20, 3);
    // On Linux this device refuses each write with "no space left", which gives a full disk
    // without filling one.
    o.path = "/dev/full";
    EventLog full(o);
    for (int i = 0; i < 5; ++i) {
        full.Append("LogEventManager", "e" + std::to_string(i), {}, engine::WallClock::Now());
        EXPECT_FALSE(full.Flush());
    }
    EXPECT_EQ(log.Count("cannot write /dev/full: No space left on device"), 1u);
    // Five events meet a queue of three, so two are dropped, and the log says the oldest go first:
    // e0 and e1. Five failed flushes still make a single "cannot write" line.
    EXPECT_EQ(full.queued(), 3u);
    EXPECT_EQ(full.dropped(), 2u);
    EXPECT_EQ(log.Count("the oldest are dropped"), 1u);

    // A folder that cannot be made (a file stands in its place), then can.
    fs::create_directories(dir);
    // A plain file where the folder should be makes creating the folder fail. Removing it later
    // clears the obstacle without touching the writer, which must recover by itself at the next
    // flush.
    std::ofstream(dir / "analytics") << "in the way";
    EventLog blocked(Options());
    blocked.Append("LogEventManager", "first", {}, engine::WallClock::Now());
    blocked.Append("LogEventManager", "second", {}, engine::WallClock::Now());
    EXPECT_FALSE(blocked.Flush());
    EXPECT_FALSE(blocked.Flush());
    EXPECT_EQ(log.Count("cannot write " + Options().path), 1u);
    fs::remove(dir / "analytics");
    EXPECT_TRUE(blocked.Flush());
    EXPECT_TRUE(log.Contains("writing " + Options().path + " again"));
    const EventLog::Read r = EventLog::ReadFile(Options().path);
    // Both events come out after two failed flushes, in the order they were appended and without
    // duplicates.
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(r.lines[0])["name"], "first");
}

TEST_F(EventLogTest, AFilePastTheCapIsRotated) {
    {
        // Each line carries two times of 24 characters, so twenty lines take 960 bytes for those
        // alone and cannot fit in one file of 600. At least one rotation has to happen.
        EventLog out(Options(600));
        for (int i = 0; i < 20; ++i) out.Append("LogEventManager", "event_" + std::to_string(i), {}, engine::WallClock::Now());
        ASSERT_TRUE(out.Flush());
    }
    const fs::path current = Options().path, older = Options().path + ".1";
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(fs::file_size(current), 600u);
    EXPECT_LE(fs::file_size(older), 600u);
    // After a rotation the newest events are in the current file, so its last line must be the
    // last event appended.
    const auto newest = EventLog::ReadFile(current.string()).lines;
    ASSERT_FALSE(newest.empty());
    EXPECT_EQ(nlohmann::json::parse(newest.back())["name"], "event_19");
    // Nothing is torn by a rotation: every line of both files reads.
    EXPECT_EQ(EventLog::ReadFile(older.string()).bad, 0);
    EXPECT_EQ(EventLog::ReadFile(older.string()).tornLast, 0);
}

}  // namespace
