// Apart from the tests: Xlib's header defines macros (Bool, None, Status) our headers use as names.
#include "x11_probe.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

bool SendEventToGoneWindow() {
    void* xlib = dlopen("libX11.so.6", RTLD_NOW);
    if (!xlib) return false;
    auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(xlib, "XOpenDisplay"));
    auto send = reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(dlsym(xlib, "XSendEvent"));
    auto sync = reinterpret_cast<int (*)(Display*, Bool)>(dlsym(xlib, "XSync"));
    auto close = reinterpret_cast<int (*)(Display*)>(dlsym(xlib, "XCloseDisplay"));
    auto root = reinterpret_cast<Window (*)(Display*)>(dlsym(xlib, "XDefaultRootWindow"));
    auto create = reinterpret_cast<Window (*)(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                                              unsigned long)>(dlsym(xlib, "XCreateSimpleWindow"));
    auto destroy = reinterpret_cast<int (*)(Display*, Window)>(dlsym(xlib, "XDestroyWindow"));
    Display* display = open ? open(nullptr) : nullptr;
    if (!display || !send || !sync || !close || !root || !create || !destroy) return false;
    const Window gone = create(display, root(display), 0, 0, 10, 10, 0, 0, 0);
    destroy(display, gone);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.format = 32;
    e.xclient.window = gone;
    send(display, gone, False, 0, &e);  // the server answers BadWindow
    sync(display, False);  // the error arrives here
    close(display);
    dlclose(xlib);
    return true;
}
