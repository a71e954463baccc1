/*
 * Tests how remote settings are fetched, checked, activated and cached, from files and from a
 * loopback web server. A source starts with defaults or cached values; a fetch is polled to its
 * end, and its values count only after Activate, which also writes the cache. Making a second
 * source on the same folder plays the part of a later run of the game. The tests feed in bad
 * values, broken texts, damaged caches and failing servers, and check that a usable value is still
 * answered and the reason logged. Others kill a process while it writes the cache and measure that
 * polling does not block.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>

#include "engine/core/Debug.h"
#include "engine/services/HttpFetch.h"
#include "engine/services/RemoteConfigSource.h"
#include "tests/engine/services/LoopbackHttpServer.h"

namespace {

using engine::RemoteConfigSource;
using Value = RemoteConfigSource::Value;
using Status = RemoteConfigSource::FetchStatus;
namespace fs = std::filesystem;

// The two numbers are the accepted range, so capping may be 1 to 3600 and gameplay 10 to 3600. A
// switch has no range.
const std::vector<RemoteConfigSource::Setting> kSettings = {
    {"capping", Value::Number(30), 1, 3600},
    {"gameplay", Value::Number(90), 10, 3600},
    {"back", Value::Bool(true)},
};

// Each value differs from its default (45 against 30, 120.5 against 90, false against true), so a
// test can tell which of the two it got.
const std::string kGood = R"({"capping": 45, "gameplay": 120.5, "back": false})";

class RemoteConfigSourceTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() /
                   ("tarnwick-rc-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::Debug::Capture log;
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Debug::SetEcho(false);
    }
    void TearDown() override {
        fs::remove_all(dir);
        engine::Debug::ResetForTests();
    }
    std::string Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    // Fetches to the end, polling as frames would (at most `seconds` of real time).
    static Status FetchAll(RemoteConfigSource& s, double seconds = 10) {
        // Poll answers true once the fetch is over. If the time runs out first, the status is
        // returned as it stands then, and the caller's comparison has to catch it.
        s.Fetch();
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!s.Poll() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return s.LastFetchStatus();
    }
    // Each call builds a fresh object, but within one test they share a single cache file, so
    // values can pass from one source to the next. Tests that go through many cases turn the cache
    // off to keep one case from colouring the next.
    std::unique_ptr<RemoteConfigSource> Source(const std::string& from, bool cache = true, double timeout = 5) {
        RemoteConfigSource::Options o;
        o.source = from;
        o.cacheFile = cache ? (dir / "cache.json").string() : "";
        o.timeoutSeconds = timeout;
        auto s = std::make_unique<RemoteConfigSource>(o);
        s->SetDefaults(kSettings);
        return s;
    }
};

TEST_F(RemoteConfigSourceTest, DefaultsAnswerBeforeAnyFetchAndWithoutASource) {
    auto s = Source("");
    EXPECT_EQ(s->GetDouble("capping"), 30);
    EXPECT_TRUE(s->GetBool("back"));
    EXPECT_EQ(FetchAll(*s), Status::Failure);
    EXPECT_NE(s->LastFetchError().find("no source"), std::string::npos);
    s->Activate();  // nothing fetched: nothing changes
    EXPECT_EQ(s->GetDouble("gameplay"), 90);
    // Activating without a successful fetch must not write the defaults out as if they had been
    // fetched.
    EXPECT_FALSE(fs::exists(dir / "cache.json"));
}

TEST_F(RemoteConfigSourceTest, AFileIsReadCheckedAndActivated) {
    auto s = Source(Write("rc.json", kGood));
    EXPECT_EQ(FetchAll(*s), Status::Success);
    EXPECT_EQ(s->GetDouble("capping"), 30) << "fetched values wait for Activate";
    s->Activate();
    EXPECT_EQ(s->GetDouble("capping"), 45);
    EXPECT_EQ(s->GetDouble("gameplay"), 120.5);
    EXPECT_FALSE(s->GetBool("back"));
}

// Each bad value keeps the active one and is named with its reason; unknown keys are listed on one line.
TEST_F(RemoteConfigSourceTest, BadValuesKeepTheActiveOneAndSayWhy) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {R"({"capping": "45"})", {"capping: must be a number (got \"45\")"}},
        {R"({"capping": 0})", {"capping: 0 is outside 1 to 3600"}},
        {R"({"gameplay": -5})", {"gameplay: -5 is outside 10 to 3600"}},
        // An overflowing number is not JSON the reader takes: the whole text is refused.
        {R"({"gameplay": 1e400})", {"is ignored: not valid JSON"}},
        {R"({"back": 1})", {"back: must be true or false (got 1)"}},
        {R"({"back": null, "capping": true})", {"back: must be true or false", "capping: must be a number"}},
        {R"({"colour": 3, "speed": 1, "capping": 50})", {"unknown keys ignored: colour, speed"}},
    };
    // The fetch status is not checked here, since these cases are about the values. The log is
    // cleared for each case, so a line from an earlier one cannot satisfy the check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        log.Clear();
        auto s = Source(Write("rc.json", c.text), false);
        FetchAll(*s);
        s->Activate();
        for (const auto& line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
        // None of the cases holds an acceptable gameplay or back value, so both must keep their
        // defaults. Capping is 50 in the last case and 30 in the others, so only its range is
        // checked.
        EXPECT_EQ(s->GetDouble("gameplay"), 90);
        EXPECT_TRUE(std::isfinite(s->GetDouble("capping")));
        EXPECT_GE(s->GetDouble("capping"), 1);
        EXPECT_TRUE(s->GetBool("back"));
    }
}

TEST_F(RemoteConfigSourceTest, TextsThatAreNotAnObjectChangeNothing) {
    for (const std::string text : {"[1, 2]", "42", "{\"capping\": ", ""}) {
        SCOPED_TRACE(text);
        log.Clear();
        auto s = Source(Write("rc.json", text), false);
        // Reading the file and accepting its text are separate steps, so the refusal is looked for
        // in the log and in the unchanged value, not in the fetch status.
        FetchAll(*s);
        s->Activate();
        EXPECT_TRUE(log.Contains("is ignored"));
        EXPECT_EQ(s->GetDouble("capping"), 30);
    }
}

TEST_F(RemoteConfigSourceTest, MissingAndOversizedFilesFailTheFetch) {
    auto missing = Source((dir / "none.json").string());
    EXPECT_EQ(FetchAll(*missing), Status::Failure);
    EXPECT_NE(missing->LastFetchError().find("no such file"), std::string::npos);
    // A folder exists but cannot be read as a file, so it has to fail like a missing one.
    auto folder = Source(dir.string());
    EXPECT_EQ(FetchAll(*folder), Status::Failure);
    // The 71680 spaces are legal JSON padding and the value is in range, so size alone can be the
    // reason for the refusal.
    auto big = Source(Write("big.json", "{\"capping\": 45" + std::string(70 * 1024, ' ') + "}"));
    EXPECT_EQ(FetchAll(*big), Status::Failure);
    EXPECT_NE(big->LastFetchError().find("larger than 65536 bytes"), std::string::npos);
}

// The active values outlive the run: a later failed fetch answers with them.
TEST_F(RemoteConfigSourceTest, AFailedFetchAnswersTheCachedValues) {
    {
        auto s = Source(Write("rc.json", kGood));
        FetchAll(*s);
        s->Activate();
    }
    ASSERT_TRUE(fs::exists(dir / "cache.json"));
    // The new source points at a file that does not exist, so 45 can come only from the cache. It
    // is asked before the fetch as well as after: the cache is loaded from the start and a failure
    // does not throw it away.
    auto later = Source((dir / "gone.json").string());
    EXPECT_EQ(later->GetDouble("capping"), 45);
    EXPECT_EQ(FetchAll(*later), Status::Failure);
    EXPECT_EQ(later->GetDouble("capping"), 45);
    EXPECT_EQ(later->GetDouble("gameplay"), 120.5);
    EXPECT_FALSE(later->GetBool("back"));
}

// A kill while the cache is written leaves its temporary file half written; the cache itself stays whole,
// and a damaged cache is set aside with a line instead of being trusted.
TEST_F(RemoteConfigSourceTest, TheCacheSurvivesAKillWhileItIsWritten) {
    {
        auto s = Source(Write("rc.json", kGood));
        FetchAll(*s);
        s->Activate();
    }
    Write("cache.json.tmp", "{\"capping\": 7");  // the torn temporary of a killed write
    // A source with nowhere to fetch from can answer 45 only from the cache, which shows that the
    // torn temporary was not read in its place.
    auto after = Source("");
    EXPECT_EQ(after->GetDouble("capping"), 45);
    // The next write replaces the stale temporary.
    auto again = Source(Write("rc2.json", R"({"capping": 60})"));
    FetchAll(*again);
    again->Activate();
    EXPECT_FALSE(fs::exists(dir / "cache.json.tmp"));
    EXPECT_EQ(Source("")->GetDouble("capping"), 60);

    // Now the cache itself is cut short. The value 7 would be in range, so getting 30 shows that
    // nothing is salvaged from a text that does not parse.
    Write("cache.json", "{\"capping\": 7");
    log.Clear();
    auto damaged = Source("");
    EXPECT_EQ(damaged->GetDouble("capping"), 30);
    EXPECT_TRUE(log.Contains("the cache"));
    // A cache edited by hand is checked like a fetch.
    Write("cache.json", R"({"capping": -1, "gameplay": 200})");
    // Settings are judged one by one: -1 is below the minimum of 1 and falls back to the default
    // 30, while 200 lies within 10 to 3600 and is kept.
    auto edited = Source("");
    EXPECT_EQ(edited->GetDouble("capping"), 30);
    EXPECT_EQ(edited->GetDouble("gameplay"), 200);
}

// A process killed at a random moment of writing its cache, again and again: the cache always reads whole.
TEST_F(RemoteConfigSourceTest, AKilledWriterNeverLeavesAHalfCache) {
    const std::string source = Write("rc.json", kGood);
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must never leave this loop, or it would go on to run the rest of the tests as
        // a second process. Only the kill ends it, so no destructor gets a chance to tidy up.
        if (child == 0) {
            auto s = Source(source);
            for (;;) {
                s->Fetch();
                s->Activate();
            }
        }
        // The delay grows from 0.5 ms in the first round to 13.8 ms in the last, so the kills land
        // at different points of starting up, fetching and writing.
        std::this_thread::sleep_for(std::chrono::microseconds(500 + 700 * round));
        ::kill(child, SIGKILL);
        // Waiting reaps the child and makes sure it is gone before its cache is read; otherwise
        // the file could still change under the check.
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!fs::exists(dir / "cache.json")) continue;  // killed before the first rename
        std::ifstream in(dir / "cache.json");
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        // The text is read directly and checked against the settings, because a source would
        // quietly fall back to defaults and hide a damaged cache. Three good values mean that none
        // was lost.
        RemoteConfigSource::Checked checked;
        ASSERT_TRUE(RemoteConfigSource::Check(text, kSettings, checked)) << "round " << round << ": " << text;
        EXPECT_EQ(checked.good.size(), 3u);
    }
    // The rounds share one folder, so this needs at least one of them to have lived long enough to
    // write the cache.
    EXPECT_EQ(Source("")->GetDouble("capping"), 45);
}

// The web source against a loopback server: each answer, polled frame by frame.
TEST_F(RemoteConfigSourceTest, WebAnswers) {
    using A = LoopbackHttpServer::Answer;
    // The slow answer takes 3 s against the 1 s timeout used below, and the big body is 102400
    // spaces and more against a limit of 65536 bytes. Both would otherwise give a good capping of
    // 45, so a result of 30 shows that the limit worked.
    LoopbackHttpServer server({
        {"/ok", A{200, kGood}},
        {"/missing", A{404, "{}"}},
        {"/slow", A{200, kGood, 3.0}},
        {"/big", A{200, "{\"capping\": 45" + std::string(100 * 1024, ' ') + "}"}},
        {"/types", A{200, R"({"capping": "fast", "gameplay": false, "back": "yes"})"}},
        {"/array", A{200, "[30, 90, true]"}},
        {"/toftp", A{302, "", 0, "Location: ftp://127.0.0.1/rc.json\r\n"}},
        {"/tolocal", A{302, "", 0, "Location: /ok\r\n"}},
    });
    // Success speaks only of the transfer. "/types" and "/array" arrive intact and so succeed, yet
    // their contents are refused and capping stays at 30.
    struct Case {
        std::string path;
        Status status;
        std::string error;  // part of the reason
        double capping;     // after Activate
        std::string line;   // a log line said
    } cases[] = {
        {"/ok", Status::Success, "", 45, ""},
        {"/missing", Status::Failure, "HTTP status 404", 30, "fetch failed"},
        {"/slow", Status::Failure, "no answer within 1 s", 30, "fetch failed"},
        {"/big", Status::Failure, "larger than 65536 bytes", 30, "fetch failed"},
        {"/types", Status::Success, "", 30, "back: must be true or false (got \"yes\")"},
        {"/array", Status::Success, "", 30, "not a JSON object"},
        // A redirect may not change the scheme.
        {"/toftp", Status::Failure, "", 30, "fetch failed"},
        {"/tolocal", Status::Success, "", 45, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        log.Clear();
        auto s = Source(server.Url(c.path), false, 1.0);
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(FetchAll(*s), c.status) << s->LastFetchError();
        // Three seconds is also the delay of "/slow", so staying below it shows that the timeout
        // ended the wait and not the answer.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        if (!c.error.empty()) {
            EXPECT_NE(s->LastFetchError().find(c.error), std::string::npos) << s->LastFetchError();
        }
        s->Activate();
        EXPECT_EQ(s->GetDouble("capping"), c.capping);
        if (!c.line.empty()) {
            EXPECT_TRUE(log.Contains(c.line)) << c.line;
        }
    }
}

// A fetch never blocks: each poll returns at once while the server holds its answer back.
TEST_F(RemoteConfigSourceTest, PollingASlowAnswerDoesNotBlock) {
    LoopbackHttpServer server({{"/slow", {200, kGood, 0.5}}});
    auto s = Source(server.Url("/slow"), false);
    s->Fetch();
    int polls = 0;
    auto longest = std::chrono::steady_clock::duration::zero();
    while (true) {
        const auto t = std::chrono::steady_clock::now();
        const bool done = s->Poll();
        // Keeps the worst single poll, since an average would hide one long stall among many quick
        // calls.
        longest = std::max(longest, std::chrono::steady_clock::now() - t);
        ++polls;
        if (done) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(s->LastFetchStatus(), Status::Success);
    // The answer is held for 0.5 s and polls are about 5 ms apart, so there is room for many. More
    // than ten, with none as long as 100 ms, means the waiting happened between the polls and not
    // inside one.
    EXPECT_GT(polls, 10);
    EXPECT_LT(longest, std::chrono::milliseconds(100));
}

TEST(HttpFetchTest, OnlyHttpAndHttpsAreFetched) {
    // The last entry is a bare path without a scheme, which must be refused too and not be opened
    // as a local file. Start reports the refusal at once, so no polling is needed before the state
    // is read.
    for (const std::string url : {"ftp://127.0.0.1/x", "file:///etc/passwd", "gopher://x", "/etc/passwd"}) {
        engine::HttpFetch f;
        EXPECT_FALSE(f.Start(url, {}));
        EXPECT_EQ(f.state(), engine::HttpFetch::State::Failed);
    }
    // Schemes are compared in lower case, so an address written with capitals is still recognised.
    EXPECT_EQ(engine::HttpFetch::SchemeOf("HTTPS://x"), "https");
}

}  // namespace
