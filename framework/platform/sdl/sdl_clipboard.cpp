#include "framework/platform/sdl/sdl_clipboard.h"

#include <dlfcn.h>

#include <climits>
#include <optional>
#include <type_traits>

#include "framework/core/strings.h"

// Last: the window-system header brings Xlib and its macros (None, Bool, Status). This unit is never
// batched with others for that reason.
#include <SDL.h>
#include <SDL_syswm.h>

namespace korvane {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// UTF-8 that any reader takes: NUL kept, lone surrogates replaced.
std::string ClipboardUtf8(const WideString& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = NextCodePoint(text, i);
        AppendUtf8(out, cp >= 0xD800 && cp <= 0xDFFF ? kReplacement : cp);
    }
    return out;
}

std::string WithoutNuls(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        if (c == '\0')
            AppendUtf8(out, kReplacement);
        else
            out += c;
    }
    return out;
}

// The few Xlib calls made here, from the library SDL itself has loaded.
struct TXlib {
    decltype(&::XInternAtom) InternAtom = nullptr;
    decltype(&::XGetWindowProperty) GetWindowProperty = nullptr;
    decltype(&::XChangeProperty) ChangeProperty = nullptr;
    decltype(&::XGetSelectionOwner) GetSelectionOwner = nullptr;
    decltype(&::XDefaultRootWindow) RootOf = nullptr;
    decltype(&::XFree) Free = nullptr;

    static const TXlib* Get() {
        static const TXlib xlib = [] {
            TXlib x;
            // Stays loaded: SDL holds it as long as any X11 window exists anyway.
            void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
            if (!lib) return x;
            auto find = [lib](auto& fn, const char* name) {
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            };
            find(x.InternAtom, "XInternAtom");
            find(x.GetWindowProperty, "XGetWindowProperty");
            find(x.ChangeProperty, "XChangeProperty");
            find(x.GetSelectionOwner, "XGetSelectionOwner");
            find(x.RootOf, "XDefaultRootWindow");
            find(x.Free, "XFree");
            return x;
        }();
        const bool all = xlib.InternAtom && xlib.GetWindowProperty && xlib.ChangeProperty && xlib.GetSelectionOwner &&
                         xlib.RootOf && xlib.Free;
        return all ? &xlib : nullptr;
    }
};

// SDL's own X11 connection and the names of what it keeps the clipboard in.
struct TX11 {
    const TXlib* x = nullptr;
    Display* display = nullptr;
    Window root = None;
    Atom clipboard = None, store = None, utf8 = None;
};

std::optional<TX11> X11Of(SDL_Window* window) {
    if (!window) return std::nullopt;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    TX11 t;
    t.x = TXlib::Get();
    t.display = info.info.x11.display;
    if (!t.x || !t.display) return std::nullopt;
    t.root = t.x->RootOf(t.display);
    t.clipboard = t.x->InternAtom(t.display, "CLIPBOARD", False);
    // SDL's store for the clipboard selection: UTF8_STRING bytes on the root window.
    t.store = t.x->InternAtom(t.display, "SDL_CUTBUFFER", False);
    t.utf8 = t.x->InternAtom(t.display, "UTF8_STRING", False);
    return t;
}

std::optional<std::string> ReadStore(const TX11& t) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (t.x->GetWindowProperty(t.display, t.root, t.store, 0, INT_MAX / 4, False, t.utf8, &type, &format, &count,
                               &after, &data) != Success)
        return std::nullopt;
    std::optional<std::string> bytes;
    if (type == t.utf8 && format == 8 && data) bytes.emplace(reinterpret_cast<const char*>(data), count);
    if (data) t.x->Free(data);
    return bytes;
}

}  // namespace

void TSdlClipboard::SetText(const WideString& text, SDL_Window* window) {
    FOwner = 0;
    FBytes.clear();
    const std::string bytes = ClipboardUtf8(text);
    if (bytes.find('\0') == std::string::npos) {
        SDL_SetClipboardText(bytes.c_str());
        return;
    }
    const std::string shown = WithoutNuls(bytes);
    SDL_SetClipboardText(shown.c_str());
    const std::optional<TX11> t = X11Of(window);
    // Only where SDL keeps what it serves: its store holds exactly what it was just given.
    if (!t || ReadStore(*t) != shown) return;
    t->x->ChangeProperty(t->display, t->root, t->store, t->utf8, 8, PropModeReplace,
                         reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    // A round trip: the change is in before anyone asks, and the owner is SDL's window now.
    FOwner = t->x->GetSelectionOwner(t->display, t->clipboard);
    if (FOwner != None) FBytes = bytes;
}

WideString TSdlClipboard::Text(SDL_Window* window) {
    if (!FBytes.empty()) {
        // Still ours, still our bytes: SDL would stop reading them at the first NUL.
        const std::optional<TX11> t = X11Of(window);
        if (t && t->x->GetSelectionOwner(t->display, t->clipboard) == FOwner && ReadStore(*t) == FBytes)
            return Utf8ToWide(FBytes);
    }
    char* text = SDL_GetClipboardText();  // "" rather than null when empty, but be safe
    if (!text) return {};
    WideString result = Utf8ToWide(text);
    SDL_free(text);
    return result;
}

}  // namespace korvane
