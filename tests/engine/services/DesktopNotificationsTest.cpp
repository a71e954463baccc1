#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/WallClock.h"
#include "engine/services/DesktopNotifications.h"
#include "tests/support/NotificationStandIn.h"
#include "tests/support/PrivateSessionBus.h"

namespace {

using engine::DesktopNotifications;
using namespace std::chrono_literals;

class DesktopNotificationsTest : public ::testing::Test {
protected:
    engine::Debug::Capture log;
    // Pins the clock to noon on 4 January 2027. It stands still until a test advances it, so a
    // reminder two hours ahead cannot come due by itself, however slow the machine is.
    void SetUp() override {
        engine::Debug::SetEcho(false);
        engine::WallClock::Set(std::chrono::sys_days{std::chrono::January / 4 / 2027} + 12h);
    }
    void TearDown() override {
        engine::WallClock::UseSystem();
        engine::Debug::ResetForTests();
    }
    static DesktopNotifications::Options On(const std::string& address) {
        DesktopNotifications::Options o;
        o.busAddress = address;
        o.icon = "applications-games";
        o.desktopEntry = "com.tarnwick.hideandseek";
        return o;
    }
    // Frames until `done` holds (each a Poll of the notifier and a turn of the stand-in), at most 3 s.
    // Returns the longest single Poll.
    static std::chrono::steady_clock::duration Frames(DesktopNotifications& n, testing_support::NotificationStandIn* s,
                                                      const std::function<bool()>& done,
                                                      std::chrono::milliseconds most = 3000ms) {
        auto longest = std::chrono::steady_clock::duration::zero();
        const auto until = std::chrono::steady_clock::now() + most;
        while (!done() && std::chrono::steady_clock::now() < until) {
            const auto t = std::chrono::steady_clock::now();
            n.Poll();
            longest = std::max(longest, std::chrono::steady_clock::now() - t);
            if (s) s->Turn();
            std::this_thread::sleep_for(2ms);
        }
        return longest;
    }
};

TEST_F(DesktopNotificationsTest, RemindersAreShownAtTheirTimeAndClosedWhenCancelled) {
    testing_support::PrivateSessionBus bus;
    if (bus.address().empty()) GTEST_SKIP() << "dbus-daemon is not installed";
    testing_support::NotificationStandIn standIn(bus.address());
    ASSERT_TRUE(standIn.owned());
    DesktopNotifications n(On(bus.address()));
    const auto now = engine::WallClock::Now();
    // One reminder is a second overdue and one two hours ahead, so the first frames may show only
    // id 0 and must leave id 1 pending.
    n.Schedule({0, "Tarnwick", "\u2b50 A \u2b50", now - 1s});
    n.Schedule({1, "Tarnwick", "\u23f0 B \u23f0", now + 2h});
    const auto longest = Frames(n, &standIn, [&] { return standIn.shown.size() >= 1; });
    ASSERT_EQ(standIn.shown.size(), 1u);
    EXPECT_LT(longest, 50ms) << "a frame never waits for the bus";
    EXPECT_EQ(standIn.shown[0].app, "Tarnwick");
    EXPECT_EQ(standIn.shown[0].summary, "Tarnwick");
    EXPECT_EQ(standIn.shown[0].body, "\u2b50 A \u2b50");
    EXPECT_EQ(standIn.shown[0].icon, "applications-games");
    EXPECT_EQ(standIn.shown[0].desktopEntry, "com.tarnwick.hideandseek");
    ASSERT_EQ(n.Pending().size(), 1u);
    EXPECT_EQ(n.Pending()[0].id, 1);

    engine::WallClock::Advance(2h);
    Frames(n, &standIn, [&] { return standIn.shown.size() >= 2; });
    ASSERT_EQ(standIn.shown.size(), 2u);
    EXPECT_EQ(standIn.shown[1].body, "\u23f0 B \u23f0");
    Frames(n, &standIn, [&] { return n.shown() == 2; });

    n.Cancel(0);
    Frames(n, &standIn, [&] { return !standIn.closed.empty(); });
    EXPECT_EQ(standIn.closed, (std::vector<guint32>{standIn.shown[0].id}));
    EXPECT_TRUE(n.problem().empty());
}

// Nobody owns the name: said once, the reminders still kept in the registry by the caller; play goes on.
TEST_F(DesktopNotificationsTest, NobodyOwningTheNameIsSaidOnce) {
    testing_support::PrivateSessionBus bus;
    if (bus.address().empty()) GTEST_SKIP() << "dbus-daemon is not installed";
    DesktopNotifications n(On(bus.address()));
    for (int i = 0; i < 3; ++i) n.Schedule({i, "Tarnwick", "x", engine::WallClock::Now()});
    Frames(n, nullptr, [&] { return !n.problem().empty(); });
    // A condition that never holds keeps the frames going for the full 300 ms, so a repeated log
    // line would have time to appear.
    Frames(n, nullptr, [] { return false; }, 300ms);  // the other two answers come in too
    EXPECT_EQ(log.Count("nobody owns org.freedesktop.Notifications"), 1u);
    EXPECT_EQ(n.shown(), 0);
}

TEST_F(DesktopNotificationsTest, NoBusAndHeadlessAreSaidOnce) {
    {
        DesktopNotifications n(On("unix:path=/nonexistent/tarnwick-bus"));
        n.Schedule({0, "Tarnwick", "x", engine::WallClock::Now()});
        Frames(n, nullptr, [&] { return !n.problem().empty(); });
        EXPECT_EQ(log.Count("cannot reach the session bus"), 1u);
        EXPECT_EQ(n.Pending().size(), 1u);  // kept
    }
    {
        // The values are copied into strings because changing the environment may invalidate the
        // pointers from getenv. The pointers themselves still tell a variable that was unset from
        // one that was empty.
        const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        const char* r = std::getenv("XDG_RUNTIME_DIR");
        const std::string savedA = a ? a : "", savedR = r ? r : "";
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
        DesktopNotifications n(On(""));
        n.Poll();
        EXPECT_EQ(log.Count("no session bus"), 1u);
        if (a) setenv("DBUS_SESSION_BUS_ADDRESS", savedA.c_str(), 1);
        // The runtime folder was set by this test, so it must be removed if it was absent before.
        // The bus address needs no such branch, since it was already unset above.
        if (r) setenv("XDG_RUNTIME_DIR", savedR.c_str(), 1);
        else unsetenv("XDG_RUNTIME_DIR");
    }
    {
        DesktopNotifications::Options o = On("");
        o.enabled = false;
        DesktopNotifications n(o);
        // The reminder is due at once, yet stays pending when notifications are disabled: it is
        // neither shown nor thrown away.
        n.Schedule({0, "Tarnwick", "x", engine::WallClock::Now()});
        n.Poll();
        EXPECT_EQ(log.Count("a headless run shows no notifications"), 1u);
        EXPECT_EQ(n.Pending().size(), 1u);
    }
}

}  // namespace
