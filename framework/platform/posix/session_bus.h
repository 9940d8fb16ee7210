// Short questions to the desktop's session bus. libdbus is loaded at run time, not linked: a
// program on a machine without it starts all the same, and one nobody asks never maps it.
#pragma once

#include <dbus/dbus.h>

#include <memory>

namespace korvane {

// The libdbus calls we use, found in the library loaded once for the process.
struct TDbusCalls {
#define KORVANE_DBUS_CALLS(X)                                                                                    \
    X(dbus_error_init) X(dbus_error_free) X(dbus_bus_get_private) X(dbus_connection_set_exit_on_disconnect)     \
    X(dbus_message_new_method_call) X(dbus_message_append_args) X(dbus_message_set_auto_start)                 \
    X(dbus_connection_send_with_reply_and_block) X(dbus_message_get_args) X(dbus_message_iter_init)             \
    X(dbus_message_iter_get_arg_type) X(dbus_message_iter_recurse) X(dbus_message_iter_get_basic)               \
    X(dbus_message_unref) X(dbus_connection_close) X(dbus_connection_unref)
#define KORVANE_MEMBER(name) decltype(&::name) name = nullptr;
    KORVANE_DBUS_CALLS(KORVANE_MEMBER)
#undef KORVANE_MEMBER
};

// A private connection of our own, closed again when this ends: nothing else in the process
// shares it. Nothing asked through it starts a service.
class TSessionBus {
public:
    TSessionBus();
    ~TSessionBus();
    TSessionBus(const TSessionBus&) = delete;
    TSessionBus& operator=(const TSessionBus&) = delete;

    // False without a session bus (no address: libdbus would try to start one) or without libdbus.
    bool Connected() const { return FConnection != nullptr; }
    const TDbusCalls& Dbus() const { return *FDbus; }
    // Sends `ask` (taking it) and waits at most `timeoutMs` for the reply; nullptr when none came.
    DBusMessage* Call(DBusMessage* ask, int timeoutMs);
    // Whether a program owns `name` now, asked without starting the one that would.
    bool NameHasOwner(const char* name, int timeoutMs);

private:
    const TDbusCalls* FDbus = nullptr;
    DBusConnection* FConnection = nullptr;
};

}  // namespace korvane
