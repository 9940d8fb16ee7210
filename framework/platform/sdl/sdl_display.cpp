// The SDL2 display: real windows on X11 or Wayland.
//
// Implemented features:
//  - one SDL video session per display (SDL_Init / SDL_Quit); no usable video device is reported
//    through `error`, never by exiting; Ctrl+C keeps its default meaning
//  - windows: UTF-8 title, client size, centred (frame and all, its top-left corner kept on a
//    smaller screen) or placed, fixed size unless resizable (dialogs are always fixed), created
//    hidden; Show() raises the window and gives it the keyboard focus;
//    hiding or destroying the active window hands the focus back to the one active before it
//  - frames are copied into the window's own surface and only the dirty rectangle is sent to the
//    server: no renderer, no GPU, no OpenGL library loaded; presents never wait for the refresh
//  - pop-up windows (menus, drop-down lists, hints): borderless, placed in screen coordinates,
//    above everything, never given the keyboard, with or without a window manager; their owner
//    handing the keyboard to them for a moment is no deactivation
//  - screen position of each window's client area, moving pop-ups
//  - keyboard: Windows virtual keys (letters by the layout, keys without a Latin letter or ASCII
//    symbol by their US position, the digit row always as digits, the keypad by NumLock state),
//    Shift/Ctrl/Alt state, auto-repeat, control characters (Backspace, Enter, Escape, Ctrl+letter)
//    and typed text as UTF-16 code units; Ctrl and Alt combinations type nothing, AltGr does
//  - mouse: left, right and middle buttons with the held buttons, double clicks, motion, capture,
//    the vertical wheel (120 a notch, at the pointer), the pointer leaving a window, the system
//    cursor shapes
//  - close requests, exposure, focus in and out, wake-ups from any thread (coalesced)
//  - an X error about a window that is already gone (a request racing a dialog's end) is reported,
//    not fatal
//  - clipboard text, whole: NUL characters kept on X11, U+FFFD elsewhere (sdl_clipboard.h); desktop
//    size
// Not implemented: the horizontal wheel and extra buttons, resizing by the user (no event carries
//  the new size: the frame stays in the top-left corner), IME composition, dialog-specific window
//  decorations, high-DPI scaling.
//
// Everything but Wake() must be called from the thread that created the display.

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/keys.h"
#include "framework/core/leak_checks.h"
#include "framework/core/strings.h"
#include "framework/platform/sdl/sdl_clipboard.h"
#include "framework/platform/sdl/sdl_display.h"
#include "framework/platform/sdl/x11_errors.h"
#include "framework/platform/sdl/x11_focus.h"
#include "framework/platform/shared/keyboard.h"
#include "framework/platform/shared/placement.h"

namespace korvane {

namespace {

// Virtual keys the shared key list does not name.
constexpr unsigned short kVkClear = 0x0C;
constexpr unsigned short kVkSnapshot = 0x2C;
constexpr unsigned short kVkLWin = 0x5B;
constexpr unsigned short kVkRWin = 0x5C;
constexpr unsigned short kVkApps = 0x5D;
constexpr unsigned short kVkNumLock = 0x90;
constexpr unsigned short kVkScroll = 0x91;
constexpr unsigned short kVkOem102 = 0xE2;

// The keypad by position: its keycodes change with NumLock and the layout.
unsigned short KeypadKey(SDL_Scancode sc, bool numLock) {
    if ((sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_0) || sc == SDL_SCANCODE_KP_PERIOD) {
        // In the order of the scancodes: 1..9, 0, decimal point. Without NumLock they move the caret.
        static constexpr unsigned short kNavigation[] = {VK_END,   VK_DOWN, VK_NEXT,  VK_LEFT,   kVkClear, VK_RIGHT,
                                                         VK_HOME,  VK_UP,   VK_PRIOR, VK_INSERT, VK_DELETE};
        int i = sc - SDL_SCANCODE_KP_1;
        if (!numLock) return kNavigation[i];
        if (i == 10) return VK_DECIMAL;
        return static_cast<unsigned short>(VK_NUMPAD0 + (i == 9 ? 0 : i + 1));
    }
    switch (sc) {
        case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
        case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
        case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
        case SDL_SCANCODE_KP_PLUS: return VK_ADD;
        case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
        default: return 0;
    }
}

unsigned short PunctuationKey(SDL_Keycode kc) {
    switch (kc) {
        case ';': return VK_OEM_1;
        case '=': return VK_OEM_PLUS;
        case ',': return VK_OEM_COMMA;
        case '-': return VK_OEM_MINUS;
        case '.': return VK_OEM_PERIOD;
        case '/': return VK_OEM_2;
        case '`': return VK_OEM_3;
        case '[': return VK_OEM_4;
        case '\\': return VK_OEM_5;
        case ']': return VK_OEM_6;
        case '\'': return VK_OEM_7;
        default: return 0;
    }
}

// The key at the same place on a US keyboard.
unsigned short PositionalKey(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<unsigned short>('A' + (sc - SDL_SCANCODE_A));
    switch (sc) {
        case SDL_SCANCODE_SEMICOLON: return VK_OEM_1;
        case SDL_SCANCODE_EQUALS: return VK_OEM_PLUS;
        case SDL_SCANCODE_COMMA: return VK_OEM_COMMA;
        case SDL_SCANCODE_MINUS: return VK_OEM_MINUS;
        case SDL_SCANCODE_PERIOD: return VK_OEM_PERIOD;
        case SDL_SCANCODE_SLASH: return VK_OEM_2;
        case SDL_SCANCODE_GRAVE: return VK_OEM_3;
        case SDL_SCANCODE_LEFTBRACKET: return VK_OEM_4;
        case SDL_SCANCODE_BACKSLASH:
        case SDL_SCANCODE_NONUSHASH: return VK_OEM_5;
        case SDL_SCANCODE_RIGHTBRACKET: return VK_OEM_6;
        case SDL_SCANCODE_APOSTROPHE: return VK_OEM_7;
        case SDL_SCANCODE_NONUSBACKSLASH: return kVkOem102;
        default: return 0;
    }
}

// 0 for keys without a virtual key (media keys and the like).
unsigned short VirtualKey(const SDL_Keysym& ks) {
    const SDL_Scancode sc = ks.scancode;
    const SDL_Keycode kc = ks.sym;
    if (unsigned short k = KeypadKey(sc, (ks.mod & KMOD_NUM) != 0)) return k;
    // The digit row is digits on every layout (AZERTY has symbols there unshifted).
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0)
        return sc == SDL_SCANCODE_0 ? '0' : static_cast<unsigned short>('1' + (sc - SDL_SCANCODE_1));
    // Letters follow the layout, so that Ctrl+Z is the key labelled Z.
    if (kc >= 'a' && kc <= 'z') return static_cast<unsigned short>(kc - 'a' + 'A');
    if (kc >= '0' && kc <= '9') return static_cast<unsigned short>(kc);
    if (kc >= SDLK_F1 && kc <= SDLK_F12) return static_cast<unsigned short>(VK_F1 + (kc - SDLK_F1));
    if (kc >= SDLK_F13 && kc <= SDLK_F24) return static_cast<unsigned short>(VK_F1 + 12 + (kc - SDLK_F13));
    switch (kc) {
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_TAB: return VK_TAB;
        case SDLK_RETURN:
        case SDLK_RETURN2: return VK_RETURN;
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_SPACE: return VK_SPACE;
        case SDLK_PAGEUP: return VK_PRIOR;
        case SDLK_PAGEDOWN: return VK_NEXT;
        case SDLK_END: return VK_END;
        case SDLK_HOME: return VK_HOME;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_UP: return VK_UP;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_INSERT: return VK_INSERT;
        case SDLK_DELETE: return VK_DELETE;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
        case SDLK_MODE: return VK_MENU;
        case SDLK_PAUSE: return VK_PAUSE;
        case SDLK_CAPSLOCK: return VK_CAPITAL;
        case SDLK_NUMLOCKCLEAR: return kVkNumLock;
        case SDLK_SCROLLLOCK: return kVkScroll;
        case SDLK_PRINTSCREEN: return kVkSnapshot;
        case SDLK_LGUI: return kVkLWin;
        case SDLK_RGUI: return kVkRWin;
        case SDLK_APPLICATION: return kVkApps;
        default: break;
    }
    if (unsigned short k = PunctuationKey(kc)) return k;
    // Cyrillic, Greek, umlauts...: the US key at that place, so shortcuts work on any layout.
    return PositionalKey(sc);
}

TShiftState KeyboardState(Uint16 mod) {
    TShiftState s;
    if (mod & KMOD_SHIFT) s << ssShift;
    if (mod & KMOD_CTRL) s << ssCtrl;
    if (mod & KMOD_ALT) s << ssAlt;
    return s;
}

TShiftState ButtonState(Uint32 buttons) {
    TShiftState s;
    if (buttons & SDL_BUTTON_LMASK) s << ssLeft;
    if (buttons & SDL_BUTTON_RMASK) s << ssRight;
    if (buttons & SDL_BUTTON_MMASK) s << ssMiddle;
    return s;
}

bool MouseButton(Uint8 sdlButton, TMouseButton& button) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: button = mbLeft; return true;
        case SDL_BUTTON_RIGHT: button = mbRight; return true;
        case SDL_BUTTON_MIDDLE: button = mbMiddle; return true;
        default: return false;
    }
}

// One user event type for the whole process: SDL cannot give registered types back.
Uint32 WakeEventType() {
    static const Uint32 type = [] {
        Uint32 t = SDL_RegisterEvents(1);
        return t == Uint32(-1) ? Uint32(SDL_USEREVENT) : t;
    }();
    return type;
}

// Shuts SDL down once no display uses it any more.
void ReleaseVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// SDL_Init for video, refusing SDL's offscreen and dummy drivers unless asked for by name: when no
// real display opens SDL falls back to drawing into memory, and nobody would see the program.
bool OpenVideo(std::string& error) {
    // Set each time: SDL_Quit forgets them. They give way to the same variables in the environment.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // Ctrl+C ends the process as usual
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");  // closing is each window's own request
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");  // a desktop tool, not a game
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // a present must never wait for the refresh
    // Frames are presented in software: without this, SDL first opens an OpenGL context to find out
    // whether the window surface could go through the graphics card, loading (and at exit unloading,
    // with the blocks it kept) the whole GL driver for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The click that activates a window is a click, as on the desktop the programs come from. SDL
    // would drop one that follows the focus within 10 ms, which a test tool easily does.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SDL's video session talks to the session bus through libdbus, which keeps its connection's
    // blocks until the process ends: sanitizer builds of every windowed program would fail at exit.
    IgnoreLeaksInLibrary("libdbus-1.so");
    TolerateGoneWindowErrors();
    // With no desktop session named, SDL's probing would only add the window system libraries'
    // own complaints (a Wayland client's about XDG_RUNTIME_DIR) to the one line the program says.
    auto named = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    if (!named("SDL_VIDEODRIVER") && !named("DISPLAY") && !named("WAYLAND_DISPLAY")) {
        error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        if (error.empty()) error = "SDL could not open a video device";
        ReleaseVideo();
        return false;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && std::string(asked).find(driver) != std::string::npos)) {
        error = "no display could be opened (SDL fell back to its " + driver + " driver)";
        ReleaseVideo();
        return false;
    }
    return true;
}

class SdlWindow;

class SdlDisplay final : public IDisplay {
public:
    SdlDisplay() : FWakeType(WakeEventType()) {
#if SDL_VERSION_ATLEAST(2, 0, 18)
        // SDL before 2.28 leaves the end-of-poll marker of a wait in the queue, and the next poll
        // then reports nothing although events are queued. Polls here need no such marker.
        SDL_EventState(SDL_POLLSENTINEL, SDL_DISABLE);
#endif
        SDL_StartTextInput();
        FHeldButtons = SDL_GetMouseState(nullptr, nullptr);
        FKeyMods = Uint16(SDL_GetModState());
    }
    ~SdlDisplay() override;

    const char* Name() const override { return "sdl"; }
    std::unique_ptr<IWindow> NewWindow(const TWindowParams& params) override;
    bool NextEvent(TDisplayEvent& event, int timeoutMs) override;
    void Wake() override;
    TSize ScreenSize() override;
    WideString ClipboardText() override;
    void SetClipboardText(const WideString& text) override;
    void CaptureMouse(bool capture) override { SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE); }
    void SetCursor(TCursor cursor) override;
    // Presents are spaced out to about 60 per second; painting into the back buffer is not.
    int FrameIntervalMs() const override { return 15; }
    bool Attended() const override { return true; }

    void Forget(SdlWindow* window) {
        WindowHidden(window);
        std::erase(FWindows, window);
    }
    void WindowShown(SdlWindow* window) {
        std::erase(FShown, window);
        FShown.push_back(window);
        FHaveFocus = true;  // Show() takes the keyboard
    }
    void WindowHidden(SdlWindow* window);

private:
    SdlWindow* Find(std::uint32_t id) const;
    SDL_Window* AnyWindow() const;
    // Keys belong to the window a pop-up was opened for, whichever one X gave the keyboard.
    std::uint32_t KeyWindow(std::uint32_t id) const;
    void Translate(const SDL_Event& ev);
    void TranslateKey(const SDL_KeyboardEvent& key);
    void TranslateText(const SDL_TextInputEvent& text);
    void TranslateWindowEvent(const SDL_WindowEvent& w);
    void Emit(TDisplayEvent::Kind kind, std::uint32_t window) {
        TDisplayEvent e;
        e.kind = kind;
        e.window = window;
        FPending.push_back(e);
    }

    const Uint32 FWakeType;
    std::atomic<bool> FWakePending{false};
    // When SDL last read the window system's connection for a look without waiting.
    std::chrono::steady_clock::time_point FLastPoll{};
    // One SDL event can make two of ours (a key and its control character).
    std::deque<TDisplayEvent> FPending;
    std::vector<SdlWindow*> FWindows;  // in creation order
    TSdlClipboard FClipboard;
    // Shown windows, the most recently shown or focused last; FHaveFocus while one of ours has
    // the keyboard.
    std::vector<SdlWindow*> FShown;
    bool FHaveFocus = false;
    // Tracked from the events rather than asked from SDL, whose state is already ahead of the
    // events still queued (a click with Ctrl held must not lose Ctrl released just after it).
    Uint32 FHeldButtons = 0;
    Uint16 FKeyMods = 0;
    SDL_Keysym FLastKeyDown{};
    std::vector<SDL_Cursor*> FCursors;  // made once per shape, freed with the display
    std::vector<SDL_SystemCursor> FCursorShapes;
};

class SdlWindow final : public IWindow {
public:
    SdlWindow(SdlDisplay& display, SDL_Window* window, bool popup, std::uint32_t owner)
        : FDisplay(&display), FWindow(window), FId(SDL_GetWindowID(window)), FPopup(popup), FOwner(owner) {}
    ~SdlWindow() override {
        if (FDisplay) FDisplay->Forget(this);
        Release();
    }

    // Destroys the SDL window; after this (the display went first) every call does nothing.
    void Release() {
        if (FWindow) SDL_DestroyWindow(FWindow);
        FWindow = nullptr;
        FDisplay = nullptr;
    }

    std::uint32_t Id() const override { return FId; }
    bool IsPopup() const { return FPopup; }
    std::uint32_t OwnerId() const { return FOwner; }

    void SetTitle(const WideString& title) override {
        if (FWindow) SDL_SetWindowTitle(FWindow, WideToUtf8(title).c_str());
    }

    void SetClientSize(int width, int height) override {
        if (!FWindow) return;
        SDL_SetWindowSize(FWindow, std::max(width, 1), std::max(height, 1));
    }

    // Centred on `area` when first shown, once the frame around it is known.
    void CentreOnShow(const TRect& area) { FCentreIn = area; }

    void Show() override {
        if (!FWindow) return;
        if (FPopup) {
            ShowWithoutTakingFocus(FWindow);  // a pop-up leaves the keyboard where it is
            return;
        }
        SDL_ShowWindow(FWindow);
        PlaceCentred();
        TakeFocus();
        FDisplay->WindowShown(this);
    }

    void Hide() override {
        if (!FWindow) return;
        SDL_HideWindow(FWindow);
        if (!FPopup) FDisplay->WindowHidden(this);
    }

    // A shown form is the active one. Without a window manager (a bare X server, as under Xvfb)
    // nobody else hands a window the keyboard, and typing would go nowhere.
    void TakeFocus() {
        SDL_RaiseWindow(FWindow);
        TakeKeyboard();
    }
    // Not raised: it would cover its own pop-ups, which no window manager keeps above it.
    void TakeKeyboard() { SDL_SetWindowInputFocus(FWindow); }

    bool Visible() const {
        return FWindow && (SDL_GetWindowFlags(FWindow) & (SDL_WINDOW_SHOWN | SDL_WINDOW_MINIMIZED)) == SDL_WINDOW_SHOWN;
    }

    TPoint ScreenOrigin() const override {
        int x = 0, y = 0;
        if (FWindow) SDL_GetWindowPosition(FWindow, &x, &y);
        return {x, y};
    }

    void MoveTo(int left, int top) override {
        if (FWindow) SDL_SetWindowPosition(FWindow, left, top);
    }

    void Present(const TBitmap& frame, const TRect& dirty) override {
        if (!FWindow) return;
        // The surface is remade by SDL after a size change; asking each time is cheap.
        SDL_Surface* surface = SDL_GetWindowSurface(FWindow);
        if (!surface) return;
        const TRect shown = TRect{0, 0, frame.Width(), frame.Height()}.Intersect({0, 0, surface->w, surface->h});
        TRect r = dirty.Intersect(shown);
        if (surface->w != FSurfaceW || surface->h != FSurfaceH) {
            // A new surface holds nothing yet: all of it, and black around a smaller frame.
            FSurfaceW = surface->w;
            FSurfaceH = surface->h;
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            r = shown;
        }
        if (r.IsEmpty()) return;
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        auto* dst = static_cast<std::uint8_t*>(surface->pixels) + r.Top * surface->pitch +
                    r.Left * surface->format->BytesPerPixel;
        // Frames are 0xAARRGGBB words, what SDL calls ARGB8888; X11 surfaces are that or XRGB8888.
        SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_ARGB8888, frame.Row(r.Top) + r.Left,
                          frame.Width() * int(sizeof(TPixel)), surface->format->format, dst, surface->pitch);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        const SDL_Rect rect{r.Left, r.Top, r.Width(), r.Height()};
        SDL_UpdateWindowSurfaceRects(FWindow, &rect, 1);
    }

private:
    // A window manager frames the window only when it is mapped: with the caption's height known
    // the whole frame is centred, and its top-left corner kept on the screen.
    void PlaceCentred() {
        if (!FCentreIn) return;
        const TRect area = *FCentreIn;
        FCentreIn.reset();
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(FWindow, &top, &left, &bottom, &right) != 0) return;
        int w = 0, h = 0, x = 0, y = 0;
        SDL_GetWindowSize(FWindow, &w, &h);
        SDL_GetWindowPosition(FWindow, &x, &y);
        const TPoint at = CentredClientOrigin(area, {w, h}, {left, top, right, bottom});
        if (at.X != x || at.Y != y) SDL_SetWindowPosition(FWindow, at.X, at.Y);
    }

    SdlDisplay* FDisplay;
    SDL_Window* FWindow;
    std::uint32_t FId;
    bool FPopup;
    std::uint32_t FOwner;
    std::optional<TRect> FCentreIn;
    int FSurfaceW = -1;
    int FSurfaceH = -1;
};

SdlWindow* SdlDisplay::Find(std::uint32_t id) const {
    for (SdlWindow* w : FWindows)
        if (w->Id() == id) return w;
    return nullptr;
}

std::uint32_t SdlDisplay::KeyWindow(std::uint32_t id) const {
    SdlWindow* w = Find(id);
    return w && w->IsPopup() && w->OwnerId() ? w->OwnerId() : id;
}

void SdlDisplay::WindowHidden(SdlWindow* window) {
    const bool wasActive = !FShown.empty() && FShown.back() == window;
    std::erase(FShown, window);
    // Closing a dialog gives the keyboard back to the window before it, as a window manager would;
    // without one the keyboard would stay with nobody. Not when another program has it.
    if (!wasActive || !FHaveFocus) return;
    for (auto it = FShown.rbegin(); it != FShown.rend(); ++it) {
        if ((*it)->Visible()) {
            (*it)->TakeFocus();
            return;
        }
    }
}

SdlDisplay::~SdlDisplay() {
    // Windows that outlive the display must not touch SDL after it is gone.
    for (SdlWindow* w : std::vector<SdlWindow*>(FWindows)) w->Release();
    FWindows.clear();
    FShown.clear();
    for (SDL_Cursor* c : FCursors) SDL_FreeCursor(c);
    ReleaseVideo();
}

void SdlDisplay::SetCursor(TCursor cursor) {
    SDL_SystemCursor shape;
    switch (cursor) {
        case crIBeam: shape = SDL_SYSTEM_CURSOR_IBEAM; break;
        case crCross: shape = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
        case crHourGlass: shape = SDL_SYSTEM_CURSOR_WAIT; break;
        case crSizeNESW: shape = SDL_SYSTEM_CURSOR_SIZENESW; break;
        case crSizeNWSE: shape = SDL_SYSTEM_CURSOR_SIZENWSE; break;
        case crSizeWE:
        case crHSplit: shape = SDL_SYSTEM_CURSOR_SIZEWE; break;
        case crSizeNS:
        case crVSplit: shape = SDL_SYSTEM_CURSOR_SIZENS; break;
        case crSizeAll: shape = SDL_SYSTEM_CURSOR_SIZEALL; break;
        case crNo: shape = SDL_SYSTEM_CURSOR_NO; break;
        case crHandPoint: shape = SDL_SYSTEM_CURSOR_HAND; break;
        default: shape = SDL_SYSTEM_CURSOR_ARROW; break;
    }
    for (std::size_t i = 0; i < FCursorShapes.size(); ++i)
        if (FCursorShapes[i] == shape) return SDL_SetCursor(FCursors[i]);
    if (SDL_Cursor* made = SDL_CreateSystemCursor(shape)) {
        FCursors.push_back(made);
        FCursorShapes.push_back(shape);
        SDL_SetCursor(made);
    }
}

std::unique_ptr<IWindow> SdlDisplay::NewWindow(const TWindowParams& params) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (params.resizable && !params.dialog && !params.popup) flags |= SDL_WINDOW_RESIZABLE;
    // Pop-ups are override-redirect windows on X11: placed exactly, never decorated or focused.
    if (params.popup) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    const int width = std::max(params.clientWidth, 1), height = std::max(params.clientHeight, 1);
    int x = params.left, y = params.top;
    // SDL's own centring puts a window larger than the screen above and left of it, caption and all.
    SDL_Rect usable{};
    const bool centred = params.centred && SDL_GetDisplayUsableBounds(0, &usable) == 0;
    const TRect area{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
    if (centred) {
        const TPoint at = CentredClientOrigin(area, {width, height});
        x = at.X;
        y = at.Y;
    } else if (params.centred) {
        x = y = int(SDL_WINDOWPOS_CENTERED);
    }
    SDL_Window* window = SDL_CreateWindow(WideToUtf8(params.title).c_str(), x, y, width, height, flags);
    if (!window) throw Exception(std::string("cannot create a window: ") + SDL_GetError());
    auto result = std::make_unique<SdlWindow>(*this, window, params.popup, params.owner);
    if (centred) result->CentreOnShow(area);
    FWindows.push_back(result.get());
    return result;
}

bool SdlDisplay::NextEvent(TDisplayEvent& event, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    // SDL events that mean nothing here (mouse wheel, keymap changes...) do not end the wait.
    while (FPending.empty()) {
        SDL_Event ev;
        int got;
        if (timeoutMs < 0) {
            got = SDL_WaitEvent(&ev);
        } else {
            const auto now = Clock::now();
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
            if (left > 0) {
                got = SDL_WaitEventTimeout(&ev, int(left));
            } else if (now - FLastPoll < std::chrono::milliseconds(1)) {
                // Reading the connection costs several system calls, and a loop that looks once per
                // folder it walks would spend more on that than on the walk: within a millisecond
                // of the last read, only what SDL already holds is taken.
                got = SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
            } else {
                got = SDL_PollEvent(&ev);
                FLastPoll = now;
            }
        }
        if (!got) return false;
        Translate(ev);
    }
    event = FPending.front();
    FPending.pop_front();
    return true;
}

void SdlDisplay::Wake() {
    // One queued wake-up is enough however many threads ask: the loop runs once for all of them.
    if (FWakePending.exchange(true)) return;
    SDL_Event ev{};
    ev.type = FWakeType;
    if (SDL_PushEvent(&ev) != 1) FWakePending.store(false);
}

void SdlDisplay::Translate(const SDL_Event& ev) {
    if (ev.type == FWakeType) {
        // Cleared before the loop runs, so a wake-up asked for from now on queues a new event.
        FWakePending.store(false);
        Emit(TDisplayEvent::Wake, 0);
        return;
    }
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: TranslateKey(ev.key); break;
        case SDL_TEXTINPUT: TranslateText(ev.text); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            TDisplayEvent e;
            if (!MouseButton(ev.button.button, e.button)) break;
            const bool down = ev.type == SDL_MOUSEBUTTONDOWN;
            if (down)
                FHeldButtons |= SDL_BUTTON(ev.button.button);
            else
                FHeldButtons &= ~Uint32(SDL_BUTTON(ev.button.button));
            e.kind = down ? TDisplayEvent::MouseDown : TDisplayEvent::MouseUp;
            e.window = ev.button.windowID;
            e.x = ev.button.x;
            e.y = ev.button.y;
            e.shift = KeyboardState(FKeyMods) + ButtonState(FHeldButtons);
            // The third click starts a new pair, as on the platform the programs come from.
            if (down && ev.button.clicks >= 2 && ev.button.clicks % 2 == 0) e.shift << ssDouble;
            FPending.push_back(e);
            break;
        }
        case SDL_MOUSEMOTION: {
            FHeldButtons = ev.motion.state;
            TDisplayEvent e;
            e.kind = TDisplayEvent::MouseMove;
            e.window = ev.motion.windowID;
            e.x = ev.motion.x;
            e.y = ev.motion.y;
            e.shift = KeyboardState(FKeyMods) + ButtonState(FHeldButtons);
            FPending.push_back(e);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.y == 0) break;
            TDisplayEvent e;
            e.kind = TDisplayEvent::MouseWheel;
            e.window = ev.wheel.windowID;
            const int notches = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y;
            e.delta = notches * kWheelNotch;
#if SDL_VERSION_ATLEAST(2, 26, 0)
            e.x = ev.wheel.mouseX;
            e.y = ev.wheel.mouseY;
#else
            SDL_GetMouseState(&e.x, &e.y);
#endif
            e.shift = KeyboardState(FKeyMods) + ButtonState(FHeldButtons);
            FPending.push_back(e);
            break;
        }
        case SDL_WINDOWEVENT: TranslateWindowEvent(ev.window); break;
        case SDL_QUIT:
            // Only a request from outside (session end): closing windows does not make one (see
            // SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE). The first window is the main form.
            if (!FWindows.empty()) Emit(TDisplayEvent::CloseRequest, FWindows.front()->Id());
            break;
        default: break;
    }
}

void SdlDisplay::TranslateKey(const SDL_KeyboardEvent& key) {
    const bool down = key.type == SDL_KEYDOWN;
    if (down) FLastKeyDown = key.keysym;
    FKeyMods = key.keysym.mod;
    TDisplayEvent e;
    e.key = VirtualKey(key.keysym);
    if (e.key == 0) return;
    e.kind = down ? TDisplayEvent::KeyDown : TDisplayEvent::KeyUp;
    e.window = KeyWindow(key.windowID);
    e.shift = KeyboardState(key.keysym.mod);
    FPending.push_back(e);
    if (!down) return;
    // SDL brings no text for these keys.
    if (char16_t ch = ControlCharForKey(e.key, e.shift)) {
        e.kind = TDisplayEvent::Char;
        e.key = 0;
        e.ch = ch;
        FPending.push_back(e);
    }
}

void SdlDisplay::TranslateText(const SDL_TextInputEvent& text) {
    // Text follows the key press that typed it, so that press's modifiers tell whether it was
    // typing or a shortcut: X11 still sends "a" for Alt+A. Right Alt may be AltGr, which types
    // other characters: keep those, drop the key's own one.
    const Uint16 mod = FLastKeyDown.mod;
    if (mod & (KMOD_CTRL | KMOD_LALT)) return;
    if (mod & KMOD_RALT) {
        const SDL_Keycode own = FLastKeyDown.sym;
        const unsigned char c = static_cast<unsigned char>(text.text[0]);
        if (c < 0x80 && text.text[1] == '\0' && own < 0x80 && SDL_tolower(c) == SDL_tolower(int(own))) return;
    }
    TDisplayEvent e;
    e.kind = TDisplayEvent::Char;
    e.window = KeyWindow(text.windowID);
    for (char16_t unit : Utf8ToWide(text.text)) {
        e.ch = unit;
        FPending.push_back(e);
    }
}

void SdlDisplay::TranslateWindowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE: Emit(TDisplayEvent::CloseRequest, w.windowID); break;
        case SDL_WINDOWEVENT_EXPOSED: Emit(TDisplayEvent::Expose, w.windowID); break;
        case SDL_WINDOWEVENT_LEAVE: Emit(TDisplayEvent::MouseLeave, w.windowID); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            if (SdlWindow* popup = Find(w.windowID); popup && popup->IsPopup()) {
                // X may hand a pop-up the keyboard (focus following the pointer): give it back,
                // unless it has gone on already.
                SdlWindow* owner = Find(popup->OwnerId());
                if (owner && SDL_GetKeyboardFocus() && SDL_GetWindowID(SDL_GetKeyboardFocus()) == w.windowID)
                    owner->TakeKeyboard();
                break;
            }
            FHaveFocus = true;
            FKeyMods = Uint16(SDL_GetModState());  // keys may have changed while we had no keyboard
            auto it = std::find_if(FShown.begin(), FShown.end(), [&](SdlWindow* s) { return s->Id() == w.windowID; });
            if (it != FShown.end()) std::rotate(it, it + 1, FShown.end());  // now the most recent
            Emit(TDisplayEvent::Activate, w.windowID);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (SdlWindow* popup = Find(w.windowID); popup && popup->IsPopup()) break;
            // SDL has read the server's later focus events already: the keyboard lent to one of
            // the window's own pop-ups, or already back, is no deactivation (it would close them).
            if (SDL_Window* now = SDL_GetKeyboardFocus(); now && KeyWindow(SDL_GetWindowID(now)) == w.windowID) break;
            FHaveFocus = false;
            Emit(TDisplayEvent::Deactivate, w.windowID);
            break;
        default: break;
    }
}

TSize SdlDisplay::ScreenSize() {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
    return {mode.w, mode.h};
}

// Any of our windows leads to SDL's X11 connection.
SDL_Window* SdlDisplay::AnyWindow() const {
    return FWindows.empty() ? nullptr : SDL_GetWindowFromID(FWindows.front()->Id());
}

WideString SdlDisplay::ClipboardText() { return FClipboard.Text(AnyWindow()); }

void SdlDisplay::SetClipboardText(const WideString& text) { FClipboard.SetText(text, AnyWindow()); }

}  // namespace

std::unique_ptr<IDisplay> CreateSdlDisplay(std::string& error) {
    // A busy X server may refuse a connection for a moment (EAGAIN): try again before giving up.
    for (int attempt = 1;; ++attempt) {
        if (OpenVideo(error)) break;
        if (attempt == 3) return nullptr;
        SDL_Delay(50 * attempt);
    }
    return std::make_unique<SdlDisplay>();
}

}  // namespace korvane
