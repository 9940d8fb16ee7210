// The desktop's colour preference on Linux: the settings portal's org.freedesktop.appearance keys,
// asked over the session bus only when the portal already runs (the question never starts it).
#include <cstdint>
#include <optional>

#include "framework/platform/desktop_scheme.h"
#include "framework/platform/posix/session_bus.h"

namespace korvane {

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
// A portal that takes longer than this is not waited for: the program starts classic.
constexpr int kTimeoutMs = 250;

// An unsigned setting of the appearance namespace. The portal's older versions wrap the value in a
// second variant.
std::optional<std::uint32_t> Appearance(TSessionBus& bus, const char* key) {
    const TDbusCalls& dbus = bus.Dbus();
    DBusMessage* ask = dbus.dbus_message_new_method_call(kPortal, "/org/freedesktop/portal/desktop",
                                                         "org.freedesktop.portal.Settings", "Read");
    const char* space = "org.freedesktop.appearance";
    if (ask && !dbus.dbus_message_append_args(ask, DBUS_TYPE_STRING, &space, DBUS_TYPE_STRING, &key, DBUS_TYPE_INVALID)) {
        dbus.dbus_message_unref(ask);
        return std::nullopt;
    }
    DBusMessage* reply = bus.Call(ask, kTimeoutMs);
    if (!reply) return std::nullopt;
    std::optional<std::uint32_t> value;
    DBusMessageIter it;
    if (dbus.dbus_message_iter_init(reply, &it)) {
        for (int depth = 0; depth < 3 && dbus.dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_VARIANT; ++depth) {
            DBusMessageIter inner;
            dbus.dbus_message_iter_recurse(&it, &inner);
            it = inner;
        }
        if (dbus.dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_UINT32) {
            dbus_uint32_t v = 0;
            dbus.dbus_message_iter_get_basic(&it, &v);
            value = v;
        }
    }
    dbus.dbus_message_unref(reply);
    return value;
}

}  // namespace

TDesktopColors ReadDesktopColors(TColorScheme&) {
    TSessionBus bus;
    if (!bus.NameHasOwner(kPortal, kTimeoutMs)) return TDesktopColors::dcUnknown;
    if (Appearance(bus, "contrast") == 1u) return TDesktopColors::dcHighContrast;  // 1: higher contrast
    switch (Appearance(bus, "color-scheme").value_or(0)) {                         // 0: no preference
        case 1: return TDesktopColors::dcDark;
        case 2: return TDesktopColors::dcLight;
        default: return TDesktopColors::dcUnknown;
    }
}

}  // namespace korvane
