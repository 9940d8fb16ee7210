// Apart from the display: SDL's window-system header brings Xlib's, whose macros (Bool, None,
// Status) our headers use as names.
#include "framework/platform/sdl/x11_atspi.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace korvane {

#if defined(SDL_VIDEO_DRIVER_X11)

bool SdlAtspiBusAdvertised(std::uint32_t windowId) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // Looked up in the Xlib SDL has loaded: the framework does not link Xlib itself.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (!xlib) return false;
    auto internAtom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(xlib, "XInternAtom"));
    auto getProperty = reinterpret_cast<int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                                unsigned long*, unsigned long*, unsigned char**)>(
        dlsym(xlib, "XGetWindowProperty"));
    auto xfree = reinterpret_cast<int (*)(void*)>(dlsym(xlib, "XFree"));
    bool advertised = false;
    if (internAtom && getProperty && xfree) {
        Display* display = info.info.x11.display;
        // Only an atom that exists: nobody ever set the property otherwise.
        const Atom atom = internAtom(display, "AT_SPI_BUS", True);
        if (atom != None) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            const Window root = RootWindow(display, DefaultScreen(display));
            if (getProperty(display, root, atom, 0, 1024, False, AnyPropertyType, &type, &format, &items, &after,
                            &data) == Success &&
                data) {
                advertised = items > 0;
                xfree(data);
            }
        }
    }
    dlclose(xlib);
    return advertised;
}

#else

bool SdlAtspiBusAdvertised(std::uint32_t) { return false; }

#endif

}  // namespace korvane
