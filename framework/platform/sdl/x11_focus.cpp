// Apart from the display: SDL's window-system header brings Xlib's, whose macros (Bool, None,
// Status) our headers use as names.
#include "framework/platform/sdl/x11_focus.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace korvane {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// Looked up in the Xlib SDL has loaded: the framework does not link Xlib itself.
struct FocusCalls {
    int (*get)(Display*, Window*, int*) = nullptr;
    int (*set)(Display*, Window, int, Time) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
};

const FocusCalls& Calls() {
    static const FocusCalls calls = [] {
        FocusCalls c;
        void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        if (!xlib) return c;
        c.get = reinterpret_cast<decltype(c.get)>(dlsym(xlib, "XGetInputFocus"));
        c.set = reinterpret_cast<decltype(c.set)>(dlsym(xlib, "XSetInputFocus"));
        c.sync = reinterpret_cast<decltype(c.sync)>(dlsym(xlib, "XSync"));
        return c;
    }();
    return calls;
}

}  // namespace

void ShowWithoutTakingFocus(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const FocusCalls& x = Calls();
    if (!x.get || !x.set || !x.sync || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        SDL_ShowWindow(window);
        return;
    }
    Display* display = info.info.x11.display;
    Window before = 0, after = 0;
    int revert = RevertToNone, unused = 0;
    x.get(display, &before, &revert);
    SDL_ShowWindow(window);
    x.get(display, &after, &unused);
    if (after != info.info.x11.window || after == before) return;
    x.set(display, before, revert, CurrentTime);
    // The focus events of both moves are read together: the loss is seen with the return.
    x.sync(display, False);
}

#else

void ShowWithoutTakingFocus(SDL_Window* window) { SDL_ShowWindow(window); }

#endif

}  // namespace korvane
