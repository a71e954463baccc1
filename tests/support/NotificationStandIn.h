/*
 * Serves notification calls over D-Bus on a main context of its own, so that the test decides when
 * they are handled. The constructor connects, registers the object and then asks for the bus name.
 * From then on incoming calls wait in context_ until Turn() runs them through OnCall, which
 * unpacks the arguments, records them in shown or closed and replies. No reply leaves before
 * Turn(), so code that blocks for one on the thread that should call Turn() would wait in vain.
 */
#pragma once
#include <gio/gio.h>

#include <string>
#include <vector>

namespace testing_support {

// A stand-in for the desktop's notification service, in the test's process:
// it owns org.freedesktop.Notifications on the given bus and records every
// Notify and CloseNotification. Its calls are served when Turn() runs.
class NotificationStandIn {
public:
    struct Shown {
        std::string app, icon, summary, body;
        // As the caller sent it: recorded only, no earlier entry of shown is changed or removed.
        guint32 replaces = 0;
        guint32 id = 0;
        // Empty when the hint is missing or is not a string.
        std::string desktopEntry;
    };
    std::vector<Shown> shown;
    std::vector<guint32> closed;

    explicit NotificationStandIn(const std::string& address) {
        context_ = g_main_context_new();
        // GDBus delivers an object's calls to the context that is the thread's default at
        // registration. Without this push they would go to the global one, which Turn() does not
        // run.
        g_main_context_push_thread_default(context_);
        GError* error = nullptr;
        connection_ = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        // Without a connection info_ stays null and owned_ false, which the destructor copes with.
        if (connection_) {
            static const char* xml =
                "<node><interface name='org.freedesktop.Notifications'>"
                "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
                "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
                "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
                "<arg type='u' direction='out'/></method>"
                "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
                "</interface></node>";
            info_ = g_dbus_node_info_new_for_xml(xml, nullptr);
            static const GDBusInterfaceVTable vtable = {&NotificationStandIn::OnCall, nullptr, nullptr, {nullptr}};
            // Registered before the name is requested, so a client that finds the name also finds
            // the object. GDBus keeps `this` as user data.
            g_dbus_connection_register_object(connection_, "/org/freedesktop/Notifications", info_->interfaces[0],
                                              &vtable, this, nullptr, nullptr);
            GVariant* r = g_dbus_connection_call_sync(
                connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                g_variant_new("(su)", "org.freedesktop.Notifications", 4u), G_VARIANT_TYPE("(u)"),
                G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
            if (r) g_variant_unref(r);
            owned_ = r != nullptr;
        }
        if (error) g_error_free(error);
        g_main_context_pop_thread_default(context_);
    }
    ~NotificationStandIn() {
        if (connection_) {
            g_dbus_connection_close_sync(connection_, nullptr, nullptr);
            g_object_unref(connection_);
        }
        if (info_) g_dbus_node_info_unref(info_);
        // Runs what closing the connection left queued, while the members that OnCall writes to
        // still exist.
        while (g_main_context_iteration(context_, FALSE)) {
        }
        g_main_context_unref(context_);
    }
    // The registration holds this object's address, so a copy would receive no calls.
    NotificationStandIn(const NotificationStandIn&) = delete;
    NotificationStandIn& operator=(const NotificationStandIn&) = delete;

    bool owned() const { return owned_; }
    // Serves the calls that have arrived.
    void Turn() {
        // FALSE means do not block: the loop ends as soon as nothing is ready. A call still on its
        // way is not waited for, so a test may have to turn again.
        while (g_main_context_iteration(context_, FALSE)) {
        }
    }

private:
    GMainContext* context_ = nullptr;
    GDBusConnection* connection_ = nullptr;
    GDBusNodeInfo* info_ = nullptr;
    bool owned_ = false;
    // Starts at 1 because 0 stands for "no notification" in the protocol. The second Notify gets
    // id 2 even when it asks to replace 1.
    guint32 next_ = 1;

    static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                       GVariant* params, GDBusMethodInvocation* invocation, gpointer self) {
        auto* me = static_cast<NotificationStandIn*>(self);
        if (g_strcmp0(method, "Notify") == 0) {
            const gchar *app, *icon, *summary, *body;
            guint32 replaces;
            GVariant* actions;
            GVariant* hints;
            gint32 timeout;
            // The & strings point into params and are not to be freed; the @ values are new
            // references, released below.
            g_variant_get(params, "(&su&s&s&s@as@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints,
                          &timeout);
            Shown s{app, icon, summary, body, replaces, me->next_++, ""};
            const gchar* entry = nullptr;
            // entry points into hints, so it is copied before hints is released.
            if (g_variant_lookup(hints, "desktop-entry", "&s", &entry)) s.desktopEntry = entry;
            g_variant_unref(actions);
            g_variant_unref(hints);
            me->shown.push_back(s);
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", s.id));
            return;
        }
        // GDBus turns away methods that the XML does not declare, so what is left here is
        // CloseNotification.
        guint32 id = 0;
        g_variant_get(params, "(u)", &id);
        me->closed.push_back(id);
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }
};

}  // namespace testing_support
