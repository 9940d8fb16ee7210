// The desktop's colour preference on Linux: the settings portal's org.freedesktop.appearance keys,
// asked over the session bus only when the portal already runs (the question never starts it).
// libdbus is loaded here, not linked: a program on a machine without it starts all the same.
#include <dbus/dbus.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

#include "framework/platform/desktop_scheme.h"

namespace korvane {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
// A portal that takes longer than this is not waited for: the program starts classic.
constexpr int kTimeoutMs = 250;

struct Bus {
#define KORVANE_DBUS_CALLS(X)                                                                                    \
    X(dbus_error_init) X(dbus_error_free) X(dbus_bus_get_private) X(dbus_connection_set_exit_on_disconnect)     \
    X(dbus_message_new_method_call) X(dbus_message_append_args) X(dbus_message_set_auto_start)                 \
    X(dbus_connection_send_with_reply_and_block) X(dbus_message_get_args) X(dbus_message_iter_init)             \
    X(dbus_message_iter_get_arg_type) X(dbus_message_iter_recurse) X(dbus_message_iter_get_basic)               \
    X(dbus_message_unref) X(dbus_connection_close) X(dbus_connection_unref)
#define KORVANE_MEMBER(name) decltype(&::name) name = nullptr;
    KORVANE_DBUS_CALLS(KORVANE_MEMBER)
#undef KORVANE_MEMBER
    DBusConnection* connection = nullptr;

    bool Open() {
        // Not closed: libdbus keeps process-wide state that an unload would leave dangling.
        void* lib = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return false;
#define KORVANE_LOAD(name)                                               \
    name = reinterpret_cast<decltype(&::name)>(dlsym(lib, #name)); \
    if (!name) return false;
        KORVANE_DBUS_CALLS(KORVANE_LOAD)
#undef KORVANE_LOAD
        DBusError error;
        dbus_error_init(&error);
        // A connection of our own, closed again: nothing else in the process shares it.
        connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
        dbus_error_free(&error);
        if (connection) dbus_connection_set_exit_on_disconnect(connection, FALSE);
        return connection != nullptr;
    }

    ~Bus() {
        if (!connection) return;
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }

    // Sends `ask` (taking it) and gives the reply, or nullptr.
    DBusMessage* Call(DBusMessage* ask) {
        if (!ask) return nullptr;
        dbus_message_set_auto_start(ask, FALSE);
        DBusError error;
        dbus_error_init(&error);
        DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection, ask, kTimeoutMs, &error);
        dbus_error_free(&error);
        dbus_message_unref(ask);
        return reply;
    }

    bool PortalRuns() {
        DBusMessage* ask = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                        "org.freedesktop.DBus", "NameHasOwner");
        const char* name = kPortal;
        if (ask && !dbus_message_append_args(ask, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID)) {
            dbus_message_unref(ask);
            return false;
        }
        DBusMessage* reply = Call(ask);
        if (!reply) return false;
        DBusError error;
        dbus_error_init(&error);
        dbus_bool_t owned = FALSE;
        if (!dbus_message_get_args(reply, &error, DBUS_TYPE_BOOLEAN, &owned, DBUS_TYPE_INVALID)) owned = FALSE;
        dbus_error_free(&error);
        dbus_message_unref(reply);
        return owned;
    }

    // An unsigned setting of the appearance namespace. The portal's older versions wrap the value
    // in a second variant.
    std::optional<std::uint32_t> Appearance(const char* key) {
        DBusMessage* ask = dbus_message_new_method_call(kPortal, "/org/freedesktop/portal/desktop",
                                                        "org.freedesktop.portal.Settings", "Read");
        const char* space = "org.freedesktop.appearance";
        if (ask && !dbus_message_append_args(ask, DBUS_TYPE_STRING, &space, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID)) {
            dbus_message_unref(ask);
            return std::nullopt;
        }
        DBusMessage* reply = Call(ask);
        if (!reply) return std::nullopt;
        std::optional<std::uint32_t> value;
        DBusMessageIter it;
        if (dbus_message_iter_init(reply, &it)) {
            for (int depth = 0; depth < 3 && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT; ++depth) {
                DBusMessageIter inner;
                dbus_message_iter_recurse(&it, &inner);
                it = inner;
            }
            if (dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_UINT32) {
                dbus_uint32_t v = 0;
                dbus_message_iter_get_basic(&it, &v);
                value = v;
            }
        }
        dbus_message_unref(reply);
        return value;
    }
};

}  // namespace

TDesktopColors ReadDesktopColors(TColorScheme&) {
    // Without an address there is no session bus to ask, and libdbus would try to start one.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return TDesktopColors::dcUnknown;
    Bus bus;
    if (!bus.Open() || !bus.PortalRuns()) return TDesktopColors::dcUnknown;
    if (bus.Appearance("contrast") == 1u) return TDesktopColors::dcHighContrast;  // 1: higher contrast
    switch (bus.Appearance("color-scheme").value_or(0)) {                         // 0: no preference
        case 1: return TDesktopColors::dcDark;
        case 2: return TDesktopColors::dcLight;
        default: return TDesktopColors::dcUnknown;
    }
}

}  // namespace korvane
