#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Notifications shown through the desktop's notification service
// (org.freedesktop.Notifications on the session bus, through GDBus) while the
// game runs. Nothing blocks a frame: the connection and every call are
// asynchronous on a private GLib context that Poll() (once per frame) turns
// without waiting. A notification scheduled for later is held until its time.
// What is missing (headless, no session bus, nobody owning the name, a call
// refused) is said once; the notifications are still kept, for Pending().
class DesktopNotifications {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    struct Options {
        std::string appName = "Tarnwick";  // the product's name, shown with every notification
        std::string icon;                   // an icon name or file path; empty: none
        std::string desktopEntry;           // the "desktop-entry" hint; empty: none
        // The bus; empty: the session bus of the environment (DBUS_SESSION_BUS_ADDRESS,
        // else $XDG_RUNTIME_DIR/bus).
        std::string busAddress;
        bool enabled = true;  // false: a headless run, nothing is shown
    };
    struct Notification {
        int id = 0;
        std::string title;
        std::string body;
        TimePoint at;
    };

    explicit DesktopNotifications(Options options);
    ~DesktopNotifications();
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    // Shows `title` and `body` at `at` (now or earlier: at the next Poll); an
    // id already scheduled is replaced.
    void Schedule(const Notification& n);
    // Forgets a notification not yet shown, and closes it when it is.
    void Cancel(int id);
    void CancelAll();
    // Turns the bus's context and sends what is due; returns at once.
    void Poll();

    // Not yet shown, by id.
    std::vector<Notification> Pending() const;
    int shown() const { return shown_; }
    bool connected() const { return connection_ != nullptr; }
    // Why notifications are not shown, once said; empty while all is well.
    const std::string& problem() const { return problem_; }
    // The session bus address the environment names; empty when none.
    static std::string SessionBusAddress();

private:
    struct Call;
    Options options_;
    void* context_ = nullptr;      // GMainContext*
    void* cancellable_ = nullptr;  // GCancellable*
    void* connection_ = nullptr;   // GDBusConnection*
    bool connecting_ = false;
    int outstanding_ = 0;
    int shown_ = 0;
    std::map<int, Notification> pending_;
    std::map<int, std::uint32_t> serverIds_;  // our id -> the service's id of a shown one
    std::set<std::string> said_;
    std::string problem_;
    void Say(const std::string& key, const std::string& text);
    void Send(const Notification& n);
    void Close(std::uint32_t serverId);
    static void OnConnected(void* source, void* result, void* self);
    static void OnNotified(void* source, void* result, void* call);
    static void OnClosed(void* source, void* result, void* call);
};

}  // namespace engine
