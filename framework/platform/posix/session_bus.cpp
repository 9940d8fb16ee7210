/*
 * Opens a private session-bus connection through libdbus functions looked up at run time, and
 * makes blocking method calls over it. LoadDbus resolves the listed symbols once per process and
 * gives null if the library or any symbol is missing. The constructor connects only when a bus
 * address is set. Call takes the request and releases it on every path, and NameHasOwner builds a
 * request and reads a boolean from its reply.
 */
#include "framework/platform/posix/session_bus.h"

#include <dlfcn.h>

#include <cstdlib>

namespace korvane {

namespace {

// Loaded once and never closed: libdbus keeps process-wide state that an unload would leave dangling.
const TDbusCalls* LoadDbus() {
    static const TDbusCalls* calls = []() -> const TDbusCalls* {
        void* lib = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
        if (!lib) return nullptr;
        static TDbusCalls loaded;
#define KORVANE_LOAD(name)                                                      \
    loaded.name = reinterpret_cast<decltype(&::name)>(dlsym(lib, #name)); \
    if (!loaded.name) return nullptr;
        // One missing symbol ends the load with null, so callers never get a partly filled table.
        KORVANE_DBUS_CALLS(KORVANE_LOAD)
#undef KORVANE_LOAD
        return &loaded;
    }();
    return calls;
}

}  // namespace

TSessionBus::TSessionBus() {
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    FDbus = LoadDbus();
    if (!FDbus) return;
    DBusError error;
    FDbus->dbus_error_init(&error);
    FConnection = FDbus->dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    FDbus->dbus_error_free(&error);
    // libdbus sets exit-on-disconnect on bus connections by default; turning it off keeps a lost
    // bus from ending the program.
    if (FConnection) FDbus->dbus_connection_set_exit_on_disconnect(FConnection, FALSE);
}

TSessionBus::~TSessionBus() {
    if (!FConnection) return;
    // libdbus requires a private connection to be closed before its last reference is dropped.
    FDbus->dbus_connection_close(FConnection);
    FDbus->dbus_connection_unref(FConnection);
}

DBusMessage* TSessionBus::Call(DBusMessage* ask, int timeoutMs) {
    if (!ask) return nullptr;
    if (!FConnection) {
        FDbus->dbus_message_unref(ask);
        return nullptr;
    }
    // With auto-start off, the bus answers with an error instead of launching a service to take
    // the call.
    FDbus->dbus_message_set_auto_start(ask, FALSE);
    DBusError error;
    FDbus->dbus_error_init(&error);
    DBusMessage* reply = FDbus->dbus_connection_send_with_reply_and_block(FConnection, ask, timeoutMs, &error);
    // The error text is dropped: a failed or timed-out call shows up only as a null reply.
    FDbus->dbus_error_free(&error);
    FDbus->dbus_message_unref(ask);
    return reply;
}

bool TSessionBus::NameHasOwner(const char* name, int timeoutMs) {
    if (!FConnection) return false;
    DBusMessage* ask = FDbus->dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                           "org.freedesktop.DBus", "NameHasOwner");
    // The string argument is passed as the address of the pointer. A null `ask` skips this step
    // and makes Call return null.
    if (ask && !FDbus->dbus_message_append_args(ask, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID)) {
        FDbus->dbus_message_unref(ask);
        return false;
    }
    DBusMessage* reply = Call(ask, timeoutMs);
    if (!reply) return false;
    DBusError error;
    FDbus->dbus_error_init(&error);
    dbus_bool_t owned = FALSE;
    // An error reply, or one without a boolean, counts as not owned.
    if (!FDbus->dbus_message_get_args(reply, &error, DBUS_TYPE_BOOLEAN, &owned, DBUS_TYPE_INVALID)) owned = FALSE;
    FDbus->dbus_error_free(&error);
    FDbus->dbus_message_unref(reply);
    return owned;
}

}  // namespace korvane
