/*
 * Checks how UrlOpener hands links to xdg-open in Desktop mode and how it merely records them in
 * its default mode. The fixture puts a scripted xdg-open first on PATH, so a test sets the exit
 * status through status.txt and reads the received arguments from args.txt. A started handler
 * reports its result after Open has returned, so those tests poll before they look at what the
 * callback stored. Failures to start and recorded links are reported inside Open and need no
 * polling.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "engine/services/UrlOpener.h"

namespace {

namespace fs = std::filesystem;
using engine::UrlOpener;

// A folder first on PATH holding a stand-in xdg-open that writes its
// arguments, one a line, to args.txt and exits with the status in status.txt.
class StandInXdgOpen : public ::testing::Test {
protected:
    fs::path dir;
    std::string oldPath;

    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's folder.
        dir = fs::temp_directory_path() / ("urlopener-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        const fs::path script = dir / "xdg-open";
        // The script appends, so the arguments of several launches pile up in args.txt, and a
        // launch that never happens leaves no such file.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" << (dir / "args.txt").string()
                              << "\"; done\n"
                                 "exit $(cat \"" << (dir / "status.txt").string() << "\")\n";
        // The PATH lookup only finds a file that may be executed.
        fs::permissions(script, fs::perms::owner_all);
        Status(0);
        // The old PATH stays behind the folder because the script itself needs cat.
        const char* path = std::getenv("PATH");
        oldPath = path ? path : "";
        ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", oldPath.c_str(), 1);
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Opening truncates the file, so the latest status wins; the temporary stream closes at the
    // end of the statement, before a handler can read it.
    void Status(int code) { std::ofstream(dir / "status.txt") << code << "\n"; }
    std::string Args() const {
        // A missing args.txt gives an empty string.
        std::ifstream in(dir / "args.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Polls as frames would until every handler is reaped (or 5 s pass).
    static void PollUntilDone(UrlOpener& opener) {
        // The cap of 500 rounds of 10 ms makes a hanging handler fail the caller's checks instead
        // of blocking the run.
        for (int i = 0; i < 500 && opener.pending() > 0; ++i) {
            opener.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

TEST_F(StandInXdgOpen, ReportsWhetherTheHandlerOpenedTheLinkByItsExitStatus) {
    struct Case {
        int exit;
        bool opened;
    };
    for (const Case c : {Case{0, true}, Case{4, false}}) {
        SCOPED_TRACE("exit " + std::to_string(c.exit));
        Status(c.exit);
        // Without this the second case would read the link twice, once from each launch.
        fs::remove(dir / "args.txt");
        UrlOpener opener(UrlOpener::Mode::Desktop);
        int calls = 0;
        // Starts as the opposite of the expected result, so a callback that never runs is noticed.
        bool opened = !c.opened;
        std::string why;
        opener.Open("https://example.org/a b;$(touch x)", [&](bool ok, const std::string& w) {
            ++calls;
            opened = ok;
            why = w;
        });
        EXPECT_EQ(calls, 0) << "the result comes from a later frame, not from Open";
        PollUntilDone(opener);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(why.empty(), c.opened) << why;
        // One argument, passed as it is: no shell split or ran it.
        EXPECT_EQ(Args(), "https://example.org/a b;$(touch x)\n");
        EXPECT_FALSE(fs::exists(dir / "x"));
    }
}

TEST_F(StandInXdgOpen, TheAppStorePageOpensAsTheSoftwareCentrePageOfTheSamePackage) {
    UrlOpener opener(UrlOpener::Mode::Desktop);
    bool opened = false;
    opener.Open("market://details?id=com.tarnwick.hideandseek", [&](bool ok, const std::string&) { opened = ok; });
    PollUntilDone(opener);
    EXPECT_TRUE(opened);
    EXPECT_EQ(Args(), "appstream://com.tarnwick.hideandseek\n");
    // Desktop mode lists the translated link, not the one passed to Open.
    ASSERT_EQ(opener.links().size(), 1u);
    EXPECT_EQ(opener.links()[0], "appstream://com.tarnwick.hideandseek");
}

TEST_F(StandInXdgOpen, AMissingHandlerOrAnOptionLikeLinkFailsAtOnceAndStartsNothing) {
    UrlOpener opener(UrlOpener::Mode::Desktop);
    opener.program = "tarnwick-no-such-opener";
    std::string why;
    bool opened = true;
    // The checks follow without a poll, so the callback must have run before Open returns.
    opener.Open("https://example.org", [&](bool ok, const std::string& w) { opened = ok, why = w; });
    EXPECT_FALSE(opened);
    EXPECT_NE(why.find("cannot start"), std::string::npos) << why;

    UrlOpener second(UrlOpener::Mode::Desktop);
    opened = true;
    second.Open("--help", [&](bool ok, const std::string&) { opened = ok; });
    EXPECT_FALSE(opened);
    EXPECT_EQ(second.pending(), 0);
    EXPECT_FALSE(fs::exists(dir / "args.txt"));
}

TEST(UrlOpenerRecord, RecordsTheLinkAndReportsAtOnceWithoutStartingAnything) {
    UrlOpener opener;
    int calls = 0;
    bool opened = false;
    opener.Open("market://details?id=com.tarnwick.hideandseek", [&](bool ok, const std::string&) {
        ++calls;
        opened = ok;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(opened);
    EXPECT_EQ(opener.pending(), 0);
    ASSERT_EQ(opener.links().size(), 1u);
    EXPECT_EQ(opener.links()[0], "market://details?id=com.tarnwick.hideandseek");
    // Sets the outcome that recorded opens report; it is true until changed, as the first Open
    // showed.
    opener.recordedOpens = false;
    opener.Open("x", [&](bool ok, const std::string&) { opened = ok; });
    EXPECT_FALSE(opened);
}

TEST(UrlOpenerDesktopForm, MapsOnlyWellFormedStorePages) {
    EXPECT_EQ(UrlOpener::DesktopForm("market://details?id=com.a.b"), "appstream://com.a.b");
    // An empty id or one with a space is no package name, so the link comes back unchanged.
    EXPECT_EQ(UrlOpener::DesktopForm("market://details?id="), "market://details?id=");
    EXPECT_EQ(UrlOpener::DesktopForm("market://details?id=a b"), "market://details?id=a b");
    EXPECT_EQ(UrlOpener::DesktopForm("https://x.org"), "https://x.org");
}

}  // namespace
