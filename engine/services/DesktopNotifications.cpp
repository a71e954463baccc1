/*
 * Holds notifications until their time and hands them to the desktop's notification service over
 * D-Bus, with asynchronous calls. The constructor starts the connection on a private GLib context;
 * its result, like that of each later call, arrives only while that context is iterated, in Poll
 * or in the destructor. Poll dispatches what is ready and then sends what is due, so until a
 * connection exists, due entries wait in pending_. outstanding_ counts the calls whose callback
 * has yet to run, which the destructor uses to drain them. None of this state is locked, so one
 * thread must make the calls.
 */
#include "engine/services/DesktopNotifications.h"

#include <gio/gio.h>
#include <sys/stat.h>

#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/WallClock.h"

namespace engine {
namespace {
// Used below both as the bus name to call and as the interface of the methods; the two are spelled
// alike.
constexpr const char* kName = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
// A service that does not answer in time ends the call with an error, so its callback still runs
// and lowers outstanding_.
constexpr int kCallTimeoutMs = 5000;
// A frame turns the context this many times at most (each turn dispatches what is ready).
constexpr int kTurnsPerPoll = 64;

GMainContext* Ctx(void* p) { return static_cast<GMainContext*>(p); }

// Runs `fn` with the private context as the thread's default, so that async
// calls deliver their completions there.
template <class F>
void OnContext(void* ctx, F&& fn) {
    // GDBus notes the thread's default context when a call starts, so only the start needs to run
    // inside `fn`. Push and pop must pair up: an exception out of `fn` would skip the pop.
    g_main_context_push_thread_default(Ctx(ctx));
    fn();
    g_main_context_pop_thread_default(Ctx(ctx));
}
}  // namespace

// Carries the object and the notification's id to a reply callback. One is allocated per call and
// deleted by that callback; `owner` is a plain pointer, so the object has to outlive the call.
struct DesktopNotifications::Call {
    DesktopNotifications* owner;
    int id;
};

// A non-empty variable wins and is not tested. Otherwise the path must exist and be a socket:
// XDG_RUNTIME_DIR=/run/user/1000 gives unix:path=/run/user/1000/bus. The constructor takes an
// empty result as "no bus".
std::string DesktopNotifications::SessionBusAddress() {
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return a;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        const std::string socket = std::string(run) + "/bus";
        struct stat st{};
        if (::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return "unix:path=" + socket;
    }
    return {};
}

DesktopNotifications::DesktopNotifications(Options options) : options_(std::move(options)) {
    // Both early returns leave context_ null, which turns Poll into a no-op and leaves the
    // destructor nothing to release.
    if (!options_.enabled) {
        Say("headless", "Notifications: a headless run shows no notifications; reminders are still kept");
        return;
    }
    const std::string address = options_.busAddress.empty() ? SessionBusAddress() : options_.busAddress;
    if (address.empty()) {
        Say("nobus", "Notifications: no session bus (DBUS_SESSION_BUS_ADDRESS is unset and there is no "
                     "$XDG_RUNTIME_DIR/bus); reminders are kept but not shown");
        return;
    }
    context_ = g_main_context_new();
    cancellable_ = g_cancellable_new();
    connecting_ = true;
    ++outstanding_;
    OnContext(context_, [&] {
        // A connection opened by address is a plain peer link unless told otherwise: the first
        // flag authenticates as the client, the second sends the Hello that a message bus expects
        // before other traffic.
        g_dbus_connection_new_for_address(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, static_cast<GCancellable*>(cancellable_),
            reinterpret_cast<GAsyncReadyCallback>(&DesktopNotifications::OnConnected), this);
    });
}

DesktopNotifications::~DesktopNotifications() {
    if (!context_) return;
    // The calls then end with G_IO_ERROR_CANCELLED, which the callbacks do not report, so a normal
    // quit logs no failure.
    g_cancellable_cancel(static_cast<GCancellable*>(cancellable_));
    // Cancelled calls still complete; their callbacks must run while this object lives.
    const gint64 until = g_get_monotonic_time() + 2 * G_USEC_PER_SEC;
    while (outstanding_ > 0 && g_get_monotonic_time() < until) g_main_context_iteration(Ctx(context_), FALSE);
    // Comes after the loop, so a connection that OnConnected stores while draining is released
    // too.
    if (connection_) g_object_unref(static_cast<GDBusConnection*>(connection_));
    g_object_unref(static_cast<GCancellable*>(cancellable_));
    g_main_context_unref(Ctx(context_));
}

void DesktopNotifications::Say(const std::string& key, const std::string& text) {
    // Each key speaks once per object: three refused reminders log one line, with the first one's
    // text. problem_ keeps the text of the key said last.
    if (!said_.insert(key).second) return;
    problem_ = text;
    Debug::LogWarning(text);
}

// The finish call yields either a connection reference, which this object then owns until its
// destructor, or an error to be freed here.
void DesktopNotifications::OnConnected(void*, void* result, void* self) {
    auto* me = static_cast<DesktopNotifications*>(self);
    --me->outstanding_;
    me->connecting_ = false;
    GError* error = nullptr;
    GDBusConnection* c = g_dbus_connection_new_for_address_finish(static_cast<GAsyncResult*>(result), &error);
    if (!c) {
        if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
            me->Say("nobus", std::string("Notifications: cannot reach the session bus: ") + error->message +
                                 "; reminders are kept but not shown");
        g_error_free(error);
        return;
    }
    me->connection_ = c;
}

void DesktopNotifications::Schedule(const Notification& n) {
    // Also closes a notification already shown under this id, so the old one does not stay on
    // screen beside its replacement.
    Cancel(n.id);
    pending_[n.id] = n;
}

// An id sits in pending_ before it is sent and in serverIds_ once the service has replied, so both
// are searched; an unknown id changes nothing.
void DesktopNotifications::Cancel(int id) {
    pending_.erase(id);
    auto it = serverIds_.find(id);
    if (it == serverIds_.end()) return;
    Close(it->second);
    serverIds_.erase(it);
}

void DesktopNotifications::CancelAll() {
    pending_.clear();
    for (const auto& [id, serverId] : serverIds_) Close(serverId);
    serverIds_.clear();
}

void DesktopNotifications::Poll() {
    if (!context_) return;
    // FALSE forbids waiting, and the loop ends early at the first turn that dispatches nothing.
    for (int i = 0; i < kTurnsPerPoll && g_main_context_iteration(Ctx(context_), FALSE); ++i) {
    }
    if (!connection_) return;
    const TimePoint now = WallClock::Now();
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The map is ordered by id, not by time, so the scan cannot stop at the first entry that
        // is still early. An entry whose time equals `now` is due.
        if (it->second.at > now) {
            ++it;
            continue;
        }
        // Send reads the entry by reference, so the erase has to follow it; erase returns the next
        // entry to look at.
        Send(it->second);
        it = pending_.erase(it);
    }
}

void DesktopNotifications::Send(const Notification& n) {
    GVariantBuilder hints;
    g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&hints, "{sv}", "urgency", g_variant_new_byte(1));
    if (!options_.desktopEntry.empty())
        g_variant_builder_add(&hints, "{sv}", "desktop-entry", g_variant_new_string(options_.desktopEntry.c_str()));
    // 0u replaces no earlier notification, the null stands for an empty list of actions, and -1
    // leaves the display time to the service. This call also consumes the hints builder. GVariant
    // strings must be valid UTF-8, which therefore holds for title and body.
    GVariant* args = g_variant_new("(susssasa{sv}i)", options_.appName.c_str(), 0u, options_.icon.c_str(),
                                   n.title.c_str(), n.body.c_str(), nullptr, &hints, -1);
    auto* call = new Call{this, n.id};
    ++outstanding_;
    OnContext(context_, [&] {
        // Without auto-start a missing service is an error for OnNotified to name, not a program
        // to launch. Declaring "(u)" makes GDBus turn a reply of another shape into an error, so
        // the callback can unpack it unchecked.
        g_dbus_connection_call(static_cast<GDBusConnection*>(connection_), kName, kPath, kName, "Notify", args,
                               G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs,
                               static_cast<GCancellable*>(cancellable_),
                               reinterpret_cast<GAsyncReadyCallback>(&DesktopNotifications::OnNotified), call);
    });
}

void DesktopNotifications::OnNotified(void* source, void* result, void* data) {
    auto* call = static_cast<Call*>(data);
    DesktopNotifications* me = call->owner;
    --me->outstanding_;
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(static_cast<GDBusConnection*>(source),
                                                    static_cast<GAsyncResult*>(result), &error);
    if (reply) {
        guint32 serverId = 0;
        g_variant_get(reply, "(u)", &serverId);
        g_variant_unref(reply);
        // Kept so that a later Cancel can close the notification by the number the service gave
        // it.
        me->serverIds_[call->id] = serverId;
        ++me->shown_;
    } else {
        // Both errors mean that no service is there. They have a key of their own, so this and a
        // real refusal can each be said once.
        if (g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
            g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER))
            me->Say("noservice", "Notifications: nobody owns org.freedesktop.Notifications on the session bus; "
                                 "reminders are kept but not shown");
        else if (!g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED))
            me->Say("refused", std::string("Notifications: the notification service refused a reminder: ") +
                                   error->message);
        g_error_free(error);
    }
    delete call;
}

void DesktopNotifications::Close(std::uint32_t serverId) {
    if (!connection_) return;
    ++outstanding_;
    // The id is unused here: OnClosed reads only the owner.
    auto* call = new Call{this, 0};
    OnContext(context_, [&] {
        g_dbus_connection_call(static_cast<GDBusConnection*>(connection_), kName, kPath, kName, "CloseNotification",
                               g_variant_new("(u)", serverId), nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START,
                               kCallTimeoutMs, static_cast<GCancellable*>(cancellable_),
                               reinterpret_cast<GAsyncReadyCallback>(&DesktopNotifications::OnClosed), call);
    });
}

// The outcome is dropped on purpose of form only: the entry has already left serverIds_, and a
// failure, such as closing what the user has dismissed, needs no action.
void DesktopNotifications::OnClosed(void* source, void* result, void* data) {
    auto* call = static_cast<Call*>(data);
    --call->owner->outstanding_;
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(static_cast<GDBusConnection*>(source),
                                                    static_cast<GAsyncResult*>(result), &error);
    if (reply) g_variant_unref(reply);
    if (error) g_error_free(error);
    delete call;
}

std::vector<DesktopNotifications::Notification> DesktopNotifications::Pending() const {
    std::vector<Notification> out;
    for (const auto& [id, n] : pending_) out.push_back(n);
    return out;
}

}  // namespace engine
