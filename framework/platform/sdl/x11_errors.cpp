#include "framework/platform/sdl/x11_errors.h"

#include <dlfcn.h>

#include <atomic>
#include <cstdio>

namespace korvane {

namespace {

// Xlib's error record, as its ABI lays it out; its header would bring macros (Bool, None, Status)
// into a unit that uses those names.
struct XErrorRecord {
    int type;
    void* display;
    unsigned long resourceid;
    unsigned long serial;
    unsigned char error_code;
    unsigned char request_code;
    unsigned char minor_code;
};
using XErrorHandlerFn = int (*)(void*, XErrorRecord*);
using XSetErrorHandlerFn = XErrorHandlerFn (*)(XErrorHandlerFn);

constexpr unsigned char kBadWindow = 3;
constexpr unsigned char kBadMatch = 8;
constexpr unsigned char kBadDrawable = 9;
constexpr unsigned char kSetInputFocus = 42;

XErrorHandlerFn gPrevious = nullptr;
std::atomic<int> gTolerated{0};

int OnXError(void* display, XErrorRecord* e) {
    // The keyboard handed back to a window that has just been hidden fails with BadMatch.
    const bool hidden = e->error_code == kBadMatch && e->request_code == kSetInputFocus;
    if (e->error_code == kBadWindow || e->error_code == kBadDrawable || hidden) {
        ++gTolerated;
        std::fprintf(stderr, "X error %u (request %u) about window 0x%lx, which is gone or hidden: ignored\n",
                     unsigned(e->error_code), unsigned(e->request_code), e->resourceid);
        return 0;
    }
    return gPrevious ? gPrevious(display, e) : 0;
}

}  // namespace

void TolerateGoneWindowErrors() {
    // The library stays loaded for the handler's sake, whatever SDL later loads and unloads.
    static void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (!xlib) return;
    auto set = reinterpret_cast<XSetErrorHandlerFn>(dlsym(xlib, "XSetErrorHandler"));
    if (!set) return;
    XErrorHandlerFn before = set(&OnXError);
    if (before != &OnXError) gPrevious = before;  // a second display must not chain to itself
}

int ToleratedXErrors() { return gTolerated; }

}  // namespace korvane
