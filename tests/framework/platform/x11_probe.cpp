// Apart from the tests: Xlib's header defines macros (Bool, None, Status) our headers use as names.
#include "x11_probe.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace {

// Xlib's calls, looked up at run time: the tests do not link Xlib.
class Xlib {
public:
    // Loaded with RTLD_NOW, so missing symbols show up at load time. If the library is absent,
    // FLibrary is null and every lookup returns nullptr.
    Xlib() : FLibrary(dlopen("libX11.so.6", RTLD_NOW)) {}
    ~Xlib() {
        // Closes only a library that was actually opened.
        if (FLibrary) dlclose(FLibrary);
    }
    template <class F>
    F Get(const char* name) const {
        // The caller supplies the function type. A null result means the library or the symbol is
        // missing, and each caller checks for that before calling.
        return FLibrary ? reinterpret_cast<F>(dlsym(FLibrary, name)) : nullptr;
    }

private:
    // Stays open for the object's lifetime, so looked-up pointers are used only while their Xlib
    // object is alive.
    void* FLibrary;
};

using CreateSimpleWindowFn = Window (*)(Display*, Window, int, int, unsigned, unsigned, unsigned, unsigned long,
                                        unsigned long);

}  // namespace

// Returns false when Xlib or a display is unavailable. Otherwise it provokes one BadWindow error
// and returns true.
bool SendEventToGoneWindow() {
    const Xlib x;
    auto open = x.Get<Display* (*)(const char*)>("XOpenDisplay");
    auto send = x.Get<Status (*)(Display*, Window, Bool, long, XEvent*)>("XSendEvent");
    auto sync = x.Get<int (*)(Display*, Bool)>("XSync");
    auto close = x.Get<int (*)(Display*)>("XCloseDisplay");
    auto root = x.Get<Window (*)(Display*)>("XDefaultRootWindow");
    auto create = x.Get<CreateSimpleWindowFn>("XCreateSimpleWindow");
    auto destroy = x.Get<int (*)(Display*, Window)>("XDestroyWindow");
    if (!open || !send || !sync || !close || !root || !create || !destroy) return false;
    // A null name opens the display named by the DISPLAY environment variable.
    Display* display = open(nullptr);
    if (!display) return false;
    // Destroying the window right after creating it leaves an id that names nothing when the event
    // is sent.
    const Window gone = create(display, root(display), 0, 0, 10, 10, 0, 0, 0);
    destroy(display, gone);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.format = 32;
    e.xclient.window = gone;
    send(display, gone, False, 0, &e);  // the server answers BadWindow
    // XSync waits for the server, so the error is delivered before the connection closes.
    sync(display, False);  // the error arrives here
    close(display);
    return true;
}

// Returns false when Xlib or a display is unavailable. Otherwise it asks to focus a window that
// was never mapped and returns true.
bool FocusHiddenWindow() {
    const Xlib x;
    auto open = x.Get<Display* (*)(const char*)>("XOpenDisplay");
    auto close = x.Get<int (*)(Display*)>("XCloseDisplay");
    auto root = x.Get<Window (*)(Display*)>("XDefaultRootWindow");
    auto create = x.Get<CreateSimpleWindowFn>("XCreateSimpleWindow");
    auto focus = x.Get<int (*)(Display*, Window, int, Time)>("XSetInputFocus");
    auto sync = x.Get<int (*)(Display*, Bool)>("XSync");
    if (!open || !close || !root || !create || !focus || !sync) return false;
    Display* display = open(nullptr);
    if (!display) return false;
    const Window hidden = create(display, root(display), 0, 0, 10, 10, 0, 0, 0);
    focus(display, hidden, RevertToNone, CurrentTime);  // the server answers BadMatch
    // Waits for the server so the BadMatch arrives before close.
    sync(display, False);
    close(display);
    return true;
}

// Opens its own display connection and makes a small mapped window holding the input focus. Any
// missing function or display leaves FDisplay unassigned here.
TOtherProgramsWindow::TOtherProgramsWindow() {
    const Xlib x;
    auto open = x.Get<Display* (*)(const char*)>("XOpenDisplay");
    auto root = x.Get<Window (*)(Display*)>("XDefaultRootWindow");
    auto create = x.Get<CreateSimpleWindowFn>("XCreateSimpleWindow");
    auto map = x.Get<int (*)(Display*, Window)>("XMapRaised");
    auto focus = x.Get<int (*)(Display*, Window, int, Time)>("XSetInputFocus");
    auto sync = x.Get<int (*)(Display*, Bool)>("XSync");
    if (!open || !root || !create || !map || !focus || !sync) return;
    auto* display = open(nullptr);
    if (!display) return;
    FDisplay = display;
    // A 20x20 window placed at 900,700 with no border.
    FWindow = create(display, root(display), 900, 700, 20, 20, 0, 0, 0);
    // Maps the window and raises it above its siblings.
    map(display, FWindow);
    sync(display, False);  // only a mapped window can take the focus
    focus(display, FWindow, RevertToNone, CurrentTime);
    sync(display, False);
}

// Closing the connection releases the window it created.
TOtherProgramsWindow::~TOtherProgramsWindow() {
    const Xlib x;
    auto close = x.Get<int (*)(Display*)>("XCloseDisplay");
    if (close && FDisplay) close(static_cast<Display*>(FDisplay));
}

// True only when both the connection and the window were set up.
bool TOtherProgramsWindow::Opened() const { return FDisplay && FWindow; }
