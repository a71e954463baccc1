/*
 * Checks which commands UserTimers would start to leave reminders with systemd's user manager,
 * without starting any. The fixture's spawn function stores each argument list, and
 * XDG_RUNTIME_DIR points to an empty folder of the test's own. A test thus decides whether a
 * service manager seems present: with systemd/private in that folder the commands are inspected,
 * without it nothing may be started.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Debug.h"
#include "engine/services/UserTimers.h"

namespace {

namespace fs = std::filesystem;
using engine::UserTimers;

class UserTimersTest : public ::testing::Test {
protected:
    fs::path runtime = fs::temp_directory_path() / ("tarnwick-run-" + std::to_string(::getpid()));
    std::vector<std::vector<std::string>> started;
    engine::Debug::Capture log;
    std::string savedRuntime;
    bool hadRuntime = false;
    void SetUp() override {
        engine::Debug::SetEcho(false);
        fs::remove_all(runtime);
        fs::create_directories(runtime);
        // hadRuntime tells an unset variable from an empty one, so TearDown can restore either
        // state.
        if (const char* r = std::getenv("XDG_RUNTIME_DIR")) hadRuntime = true, savedRuntime = r;
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override {
        if (hadRuntime) setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
        else unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(runtime);
        engine::Debug::ResetForTests();
    }
    UserTimers::Options Recording() {
        UserTimers::Options o;
        o.icon = "applications-games";
        // The function captures the fixture, so a UserTimers made from these options must not
        // outlive the test.
        o.spawn = [this](const std::vector<std::string>& argv, std::string&) {
            started.push_back(argv);
            return pid_t{0};
        };
        return o;
    }
    static bool HaveTools() { return std::system("command -v systemd-run >/dev/null && command -v gdbus >/dev/null") == 0; }
};

// Each timer runs the sender with an argument list: a text with quotes and shell signs stays one argument.
TEST_F(UserTimersTest, TimersAreArgumentListsNeverAShell) {
    if (!HaveTools()) GTEST_SKIP() << "systemd-run or gdbus is not installed";
    fs::create_directories(runtime / "systemd");
    // An empty file is enough here for Available() to find a service manager, given the tools.
    std::ofstream(runtime / "systemd" / "private") << "";
    UserTimers timers(Recording());
    ASSERT_TRUE(timers.Available());
    // The time is built in UTC, so the expected calendar text does not depend on the machine's
    // time zone.
    const auto at = std::chrono::sys_days{std::chrono::January / 5 / 2027} + std::chrono::hours(8);
    timers.CancelAll();
    timers.Schedule(7, "Tarnwick", "It's $(rm -rf ~); `late` \\ \"now\"", at);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"systemctl", "--user", "stop", "tarnwick-reminder-*.timer"}));
    const std::vector<std::string>& a = started[1];
    EXPECT_EQ(a[0], "systemd-run");
    EXPECT_NE(std::find(a.begin(), a.end(), "--unit=tarnwick-reminder-7"), a.end());
    EXPECT_NE(std::find(a.begin(), a.end(), "--on-calendar=2027-01-05 08:00:00 UTC"), a.end());
    // The separator ends systemd-run's own options; what follows is the command the timer runs.
    auto sep = std::find(a.begin(), a.end(), "--");
    ASSERT_NE(sep, a.end());
    EXPECT_EQ(*(sep + 1), "gdbus");
    EXPECT_EQ(a.back(), "-1");
    // gdbus parses its arguments as GVariant text, so the body is quoted: the apostrophe gains a
    // backslash and the single backslash becomes two, while dollar signs, backquotes and double
    // quotes stay.
    EXPECT_EQ(a[a.size() - 4], "'It\\'s $(rm -rf ~); `late` \\\\ \"now\"'");
    EXPECT_EQ(a[a.size() - 5], "'Tarnwick'");
    for (const auto& arg : a) EXPECT_NE(arg, "sh");
}

TEST_F(UserTimersTest, WithoutAServiceManagerNothingStartsAndItIsSaidOnce) {
    UserTimers timers(Recording());
    std::string why;
    EXPECT_FALSE(timers.Available(&why));
    timers.CancelAll();
    timers.Schedule(0, "Tarnwick", "x", std::chrono::system_clock::now());
    timers.Schedule(1, "Tarnwick", "y", std::chrono::system_clock::now());
    EXPECT_TRUE(started.empty());
    // Three calls found no service manager, yet the log holds one line.
    EXPECT_EQ(log.Count("reminders are not handed over for when the game is closed"), 1u);

    UserTimers::Options headless = Recording();
    headless.enabled = false;
    UserTimers off(headless);
    // The manager is absent here too, but being switched off is the reason given.
    EXPECT_FALSE(off.Available(&why));
    EXPECT_NE(why.find("headless"), std::string::npos);
}

}  // namespace
