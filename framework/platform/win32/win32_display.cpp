// The Win32 display: native windows through user32 and GDI, no other library.
//
// Implemented features:
//  - one registered window class and one hidden message-only window per display (the target of
//    wake-ups and the clipboard's owner); failing to make them is reported through `error`
//  - windows: UTF-16 title, exact client size (AdjustWindowRectEx, corrected once more when the
//    system gives another), centred on the work area (frame and all, its top-left corner kept on a
//    smaller screen) or placed by the frame's corner, a fixed dialog frame with caption and
//    close box unless resizable (a thick frame; dialogs are always fixed), no minimise or maximise
//    box, larger than the screen when asked; created hidden; Show() brings the window to the front
//    and gives it the keyboard; hiding or destroying the active window hands the keyboard back to
//    the one active before it
//  - frames are kept in a copy: presents send only the dirty rectangle to the window
//    (SetDIBitsToDevice, no conversion: frames already are 32-bit BGRX rows), WM_PAINT and
//    WM_PRINTCLIENT repaint from the copy; black beside a frame smaller than the window
//  - pop-up windows (menus, drop-down lists, hints): borderless, owned by their owner's window,
//    placed in screen coordinates, topmost, never activated, even by a click; they outlive their
//    owner's window
//  - screen position of each window's client area, moving any window by it
//  - keyboard: the system's virtual keys as they come (left and right modifiers as one), the
//    Shift/Ctrl/Alt state, auto-repeat, control characters (Backspace, Enter, Escape, Ctrl+letter)
//    and typed text, injected text (VK_PACKET) included, as UTF-16 code units; Ctrl and Alt
//    combinations type nothing, AltGr does; Alt, F10, Alt+letter and Alt+Space reach the program
//    and never open the window menu; Alt+F4 asks to close
//  - mouse: left, right and middle buttons with the held buttons and Shift/Ctrl/Alt, double clicks,
//    motion, the pointer captured while a button is held and when asked, the vertical wheel (120
//    a notch, to the window under the pointer), the pointer leaving a window, the system cursor
//    shapes
//  - close requests (the close box, Alt+F4, a quit message), exposure, activation and
//    deactivation, wake-ups from any thread (coalesced)
//  - clipboard text (CF_UNICODETEXT, verbatim but for NUL, which ends that format's text: U+FFFD),
//    screen size
//  - the system's colour and font dialogs, modal over the active window
//  - windows disabled (EnableWindow) while a modal one is up
//  - WM_GETOBJECT answered by the accessibility adapter (win32_accessibility.cpp)
// Not implemented: the horizontal wheel and extra buttons, resizing by the user (no event carries
//  the new size: the frame stays in the top-left corner), the IME composition window's position,
//  high-DPI awareness (the system scales the windows), the session's end. While the user moves a
//  window by its caption the system runs its own loop: windows repaint from their copies, but
//  the program's loop and timers wait.
//
// Everything but Wake() must be called from the thread that created the display.

#include "framework/platform/win32/windows_api.h"
#include <windowsx.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/keys.h"
#include "framework/core/strings.h"
#include "framework/platform/shared/keyboard.h"
#include "framework/platform/desktop_scheme.h"
#include "framework/platform/shared/placement.h"
#include "framework/platform/win32/win32_accessibility.h"
#include "framework/platform/win32/win32_dialogs.h"
#include "framework/platform/win32/win32_display.h"

namespace korvane {

namespace {

constexpr wchar_t kWindowClass[] = L"KorvaneWindow";
constexpr wchar_t kWakeClass[] = L"KorvaneWake";
constexpr UINT kWakeMessage = WM_APP + 1;
constexpr WPARAM kMouseButtons = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

// Keys that are no key of their own: injected text and the IME's placeholder.
bool IsPseudoKey(WPARAM vk) { return vk == 0 || vk == VK_PACKET || vk == VK_PROCESSKEY || vk >= 0xFF; }

std::string SystemErrorText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::string result;
    if (length && text) {
        WideString wide(reinterpret_cast<const char16_t*>(text), length);
        while (!wide.empty() && (wide.back() == u'\n' || wide.back() == u'\r' || wide.back() == u' ')) wide.pop_back();
        result = WideToUtf8(wide);
    }
    if (text) LocalFree(text);
    return result + " (Windows error " + std::to_string(code) + ")";
}

LPCWSTR WideText(const WideString& text) { return reinterpret_cast<LPCWSTR>(text.c_str()); }

// The module this code is in, which owns the window classes even when it is a DLL.
HINSTANCE OwnModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&OwnModule), &module);
    return module ? module : GetModuleHandleW(nullptr);
}

bool KeyHeld(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

TShiftState KeyboardState() {
    TShiftState s;
    if (KeyHeld(VK_SHIFT)) s << ssShift;
    if (KeyHeld(VK_CONTROL)) s << ssCtrl;
    if (KeyHeld(VK_MENU)) s << ssAlt;
    return s;
}

// A mouse message's MK_* flags; Alt is not among them.
TShiftState MouseState(WPARAM flags) {
    TShiftState s;
    if (flags & MK_SHIFT) s << ssShift;
    if (flags & MK_CONTROL) s << ssCtrl;
    if (KeyHeld(VK_MENU)) s << ssAlt;
    if (flags & MK_LBUTTON) s << ssLeft;
    if (flags & MK_RBUTTON) s << ssRight;
    if (flags & MK_MBUTTON) s << ssMiddle;
    return s;
}

// IDC_* are ordinals, the same for LoadCursorA and LoadCursorW.
HCURSOR SystemCursor(const void* id) { return LoadCursorW(nullptr, static_cast<LPCWSTR>(id)); }

HCURSOR CursorFor(TCursor cursor) {
    switch (cursor) {
        case crIBeam: return SystemCursor(IDC_IBEAM);
        case crCross: return SystemCursor(IDC_CROSS);
        case crUpArrow: return SystemCursor(IDC_UPARROW);
        case crHourGlass: return SystemCursor(IDC_WAIT);
        case crSizeNESW: return SystemCursor(IDC_SIZENESW);
        case crSizeNWSE: return SystemCursor(IDC_SIZENWSE);
        case crSizeWE:
        case crHSplit: return SystemCursor(IDC_SIZEWE);
        case crSizeNS:
        case crVSplit: return SystemCursor(IDC_SIZENS);
        case crSizeAll: return SystemCursor(IDC_SIZEALL);
        case crNo: return SystemCursor(IDC_NO);
        case crHandPoint: return SystemCursor(IDC_HAND);
        default: return SystemCursor(IDC_ARROW);
    }
}

TRect WorkArea() {
    RECT r{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0) || r.right <= r.left || r.bottom <= r.top)
        return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return {r.left, r.top, r.right, r.bottom};
}

// The frame's thickness on each side (Left, Top, Right, Bottom) for a window style.
TRect FrameOf(DWORD style, DWORD exStyle) {
    RECT r{0, 0, 100, 100};
    if (!AdjustWindowRectEx(&r, style, FALSE, exStyle)) return {};
    return {-r.left, -r.top, r.right - 100, r.bottom - 100};
}

// Another program may hold the clipboard for a moment.
bool OpenClipboardPatiently(HWND owner) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (OpenClipboard(owner)) return true;
        Sleep(5);
    }
    return false;
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK WakeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class Win32Window;

class Win32Display final : public IDisplay {
public:
    Win32Display() = default;
    ~Win32Display() override;

    // Registers the window classes (once per process) and makes the message-only window.
    bool Open(std::string& error);

    const char* Name() const override { return "win32"; }
    std::unique_ptr<IWindow> NewWindow(const TWindowParams& params) override;
    bool NextEvent(TDisplayEvent& event, int timeoutMs) override;
    void Wake() override;
    TSize ScreenSize() override { return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }
    WideString ClipboardText() override;
    void SetClipboardText(const WideString& text) override;
    void CaptureMouse(bool capture) override;
    void SetCursor(TCursor cursor) override;
    // Presents are spaced out to about 60 per second; painting into the back buffer is not.
    int FrameIntervalMs() const override { return 15; }
    bool Attended() const override { return true; }
    // The system disables the owner while its dialog runs; our windows' messages still come in
    // through the dialog's loop and wait as events.
    std::optional<bool> NativeColorDialog(TColorDialogRequest& request) override {
        return ShowWindowsColorDialog(DialogOwner(), request);
    }
    std::optional<bool> NativeFontDialog(TFontDialogRequest& request) override {
        return ShowWindowsFontDialog(DialogOwner(), request);
    }

    LRESULT WindowMessage(Win32Window& w, UINT msg, WPARAM wParam, LPARAM lParam);
    void Woken() {
        // Cleared before the loop runs, so a wake-up asked for from now on posts a new message.
        FWakePending.store(false);
        Emit(TDisplayEvent::Wake, 0);
    }
    void Forget(Win32Window* window);
    void WindowShown(Win32Window* window) {
        std::erase(FShown, window);
        FShown.push_back(window);
    }
    void WindowHiding(Win32Window* window);

private:
    Win32Window* Find(std::uint32_t id) const;
    Win32Window* FromHandle(HWND hwnd) const;
    // The active window, else the last shown one still visible; nullptr when none is shown.
    HWND DialogOwner() const;
    // Keys belong to the window a pop-up was opened for.
    std::uint32_t KeyWindow(const Win32Window& w) const;
    void Key(const Win32Window& w, WPARAM vk, bool down);
    void Char(const Win32Window& w, char16_t ch);
    void MouseButton(const Win32Window& w, UINT msg, WPARAM wParam, LPARAM lParam);
    void MouseMove(Win32Window& w, WPARAM wParam, LPARAM lParam);
    void Wheel(Win32Window& w, WPARAM wParam, LPARAM lParam);
    void Activation(Win32Window& w, WPARAM wParam);
    void Emit(TDisplayEvent::Kind kind, std::uint32_t window) {
        TDisplayEvent e;
        e.kind = kind;
        e.window = window;
        FPending.push_back(e);
    }

    HWND FWakeWindow = nullptr;
    std::atomic<bool> FWakePending{false};
    // One message can make two events (a key and its control character); sent messages make
    // events while the loop is elsewhere.
    std::deque<TDisplayEvent> FPending;
    std::vector<Win32Window*> FWindows;  // in creation order
    std::vector<Win32Window*> FShown;  // shown windows, the most recently shown or activated last
    // The last key pressed, whose characters follow it.
    WPARAM FLastKey = 0;
    HWND FMouseWindow = nullptr;  // where the last button went down
    bool FCaptureAsked = false;
    HCURSOR FCursor = nullptr;
};

class Win32Window final : public IWindow {
public:
    Win32Window(Win32Display& display, std::uint32_t id, bool popup, std::uint32_t owner, DWORD style, DWORD exStyle)
        : FDisplay(&display), FId(id), FPopup(popup), FOwner(owner), FStyle(style), FExStyle(exStyle) {}
    ~Win32Window() override {
        if (FDisplay) FDisplay->Forget(this);
        Release();
    }

    // Destroys the native window; after this every call does nothing.
    void Release() {
        if (FHandle) {
            HWND handle = FHandle;
            FHandle = nullptr;
            // Messages sent while it goes (its deactivation) are no longer ours.
            SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
            DestroyWindow(handle);
        }
        FDisplay = nullptr;
    }

    // Called from WM_NCCREATE, before CreateWindowExW returns, and WM_NCDESTROY.
    void Attach(HWND handle) { FHandle = handle; }

    HWND Handle() const { return FHandle; }
    Win32Display* Display() const { return FDisplay; }
    std::uint32_t Id() const override { return FId; }
    bool IsPopup() const { return FPopup; }
    std::uint32_t OwnerId() const { return FOwner; }
    bool TracksLeaving() const { return FTrackingLeave; }
    void SetTracksLeaving(bool tracking) { FTrackingLeave = tracking; }

    void SetTitle(const WideString& title) override {
        if (FHandle) SetWindowTextW(FHandle, WideText(title));
    }

    void SetClientSize(int width, int height) override {
        if (!FHandle) return;
        width = std::max(width, 1);
        height = std::max(height, 1);
        const TRect frame = FrameOf(FStyle, FExStyle);
        const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
        int outerWidth = frame.Left + width + frame.Right, outerHeight = frame.Top + height + frame.Bottom;
        SetWindowPos(FHandle, nullptr, 0, 0, outerWidth, outerHeight, flags);
        // The system may frame the window otherwise than the style says (themes): once more by
        // what the client area became.
        RECT client{};
        if (GetClientRect(FHandle, &client) && (client.right != width || client.bottom != height)) {
            outerWidth += width - client.right;
            outerHeight += height - client.bottom;
            SetWindowPos(FHandle, nullptr, 0, 0, outerWidth, outerHeight, flags);
        }
    }

    // Centred on `area` when first shown, with the size it has then.
    void CentreOnShow(const TRect& area) { FCentreIn = area; }

    void Show() override {
        if (!FHandle) return;
        PlaceCentred();
        if (FPopup) {
            // Above everything, and the keyboard stays with the owner.
            SetWindowPos(FHandle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            ShowWindow(FHandle, SW_SHOWNOACTIVATE);
            return;
        }
        ShowWindow(FHandle, SW_SHOW);
        SetForegroundWindow(FHandle);
        FDisplay->WindowShown(this);
    }

    void Hide() override {
        if (!FHandle) return;
        if (!FPopup) FDisplay->WindowHiding(this);
        ShowWindow(FHandle, SW_HIDE);
    }

    TPoint ScreenOrigin() const override {
        POINT p{0, 0};
        if (FHandle) ClientToScreen(FHandle, &p);
        return {p.x, p.y};
    }

    // Windows itself then keeps clicks and keys from it and beeps, as under any modal dialog.
    void SetEnabled(bool enabled) override {
        if (FHandle) EnableWindow(FHandle, enabled ? TRUE : FALSE);
    }

    void MoveTo(int left, int top) override {
        if (!FHandle) return;
        FCentreIn.reset();  // placed on purpose
        RECT outer{};
        POINT client{0, 0};
        if (!GetWindowRect(FHandle, &outer) || !ClientToScreen(FHandle, &client)) return;
        SetWindowPos(FHandle, nullptr, left - (client.x - outer.left), top - (client.y - outer.top), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void Present(const TBitmap& frame, const TRect& dirty) override {
        if (!FHandle || frame.Empty()) return;
        const TRect whole{0, 0, frame.Width(), frame.Height()};
        TRect r = dirty.Intersect(whole);
        const bool resized = frame.Width() != FFrame.Width() || frame.Height() != FFrame.Height();
        if (resized) {
            FFrame = frame;
            r = whole;
        } else {
            if (r.IsEmpty()) return;
            for (int y = r.Top; y < r.Bottom; ++y)
                std::copy(frame.Row(y) + r.Left, frame.Row(y) + r.Right, FFrame.Row(y) + r.Left);
        }
        HDC dc = GetDC(FHandle);
        if (!dc) return;
        if (resized) PaintBeside(dc);
        Blit(dc, r);
        ReleaseDC(FHandle, dc);
    }

    // Repaints `area` (client coordinates) from the kept frame.
    void Repaint(HDC dc, const RECT& area) {
        const TRect r{area.left, area.top, area.right, area.bottom};
        Blit(dc, r.Intersect({0, 0, FFrame.Width(), FFrame.Height()}));
        PaintBeside(dc);
    }

private:
    void Blit(HDC dc, const TRect& r) {
        if (r.IsEmpty()) return;
        // The dirty rows alone, as a top-down DIB of their own: the frame's pixel words are what a
        // 32-bit BI_RGB bitmap holds (blue in the low byte, the top byte unused).
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = FFrame.Width();
        info.bmiHeader.biHeight = -r.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, r.Left, r.Top, DWORD(r.Width()), DWORD(r.Height()), r.Left, 0, 0, UINT(r.Height()),
                          FFrame.Row(r.Top), &info, DIB_RGB_COLORS);
    }

    // Black right of and below a frame smaller than the client area.
    void PaintBeside(HDC dc) {
        RECT client{};
        if (!GetClientRect(FHandle, &client)) return;
        const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        const RECT right{FFrame.Width(), 0, client.right, client.bottom};
        const RECT below{0, FFrame.Height(), std::min<LONG>(FFrame.Width(), client.right), client.bottom};
        if (right.left < right.right && right.top < right.bottom) FillRect(dc, &right, black);
        if (below.left < below.right && below.top < below.bottom) FillRect(dc, &below, black);
    }

    void PlaceCentred() {
        if (!FCentreIn) return;
        const TRect area = *FCentreIn;
        FCentreIn.reset();
        RECT outer{}, client{};
        POINT origin{0, 0};
        if (!GetWindowRect(FHandle, &outer) || !GetClientRect(FHandle, &client) || !ClientToScreen(FHandle, &origin))
            return;
        const TRect frame{origin.x - outer.left, origin.y - outer.top, outer.right - origin.x - client.right,
                          outer.bottom - origin.y - client.bottom};
        const TPoint at = CentredClientOrigin(area, {client.right, client.bottom}, frame);
        if (at.X != origin.x || at.Y != origin.y)
            SetWindowPos(FHandle, nullptr, at.X - frame.Left, at.Y - frame.Top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    Win32Display* FDisplay;
    HWND FHandle = nullptr;
    std::uint32_t FId;
    bool FPopup;
    std::uint32_t FOwner;
    DWORD FStyle;
    DWORD FExStyle;
    TBitmap FFrame;  // what the window shows
    std::optional<TRect> FCentreIn;
    bool FTrackingLeave = false;
};

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* created = static_cast<Win32Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
        if (created) created->Attach(hwnd);
    } else if (msg == WM_GETMINMAXINFO) {
        // Before WM_NCCREATE too: the system would keep a captioned window within the screen and
        // at least as wide as its caption buttons, and the client size asked for is the size.
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = {1, 1};
        info->ptMaxTrackSize = {0x7FFF, 0x7FFF};
        return 0;
    }
    auto* w = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_NCDESTROY && w) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        w->Attach(nullptr);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    if (!w || !w->Display()) return DefWindowProcW(hwnd, msg, wParam, lParam);
    return w->Display()->WindowMessage(*w, msg, wParam, lParam);
}

LRESULT CALLBACK WakeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    if (msg == kWakeMessage) {
        if (auto* display = reinterpret_cast<Win32Display*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)))
            display->Woken();
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool RegisterClasses(std::string& error) {
    const HINSTANCE module = OwnModule();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = module;
    wc.hCursor = SystemCursor(IDC_ARROW);
    wc.lpszClassName = kWindowClass;
    // A second display in the process finds them registered.
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        error = "cannot register the window class: " + SystemErrorText(GetLastError());
        return false;
    }
    WNDCLASSEXW wake{};
    wake.cbSize = sizeof wake;
    wake.lpfnWndProc = WakeProc;
    wake.hInstance = module;
    wake.lpszClassName = kWakeClass;
    if (!RegisterClassExW(&wake) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
        error = "cannot register the wake-up window class: " + SystemErrorText(GetLastError());
        return false;
    }
    return true;
}

bool Win32Display::Open(std::string& error) {
    if (!RegisterClasses(error)) return false;
    FWakeWindow = CreateWindowExW(0, kWakeClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, OwnModule(), this);
    if (!FWakeWindow) {
        error = "cannot create the message window: " + SystemErrorText(GetLastError());
        return false;
    }
    FCursor = CursorFor(crDefault);
    return true;
}

Win32Display::~Win32Display() {
    // Windows that outlive the display must not reach it.
    for (Win32Window* w : std::vector<Win32Window*>(FWindows)) w->Release();
    FWindows.clear();
    FShown.clear();
    if (FWakeWindow) {
        SetWindowLongPtrW(FWakeWindow, GWLP_USERDATA, 0);
        DestroyWindow(FWakeWindow);
    }
}

Win32Window* Win32Display::Find(std::uint32_t id) const {
    for (Win32Window* w : FWindows)
        if (w->Id() == id) return w;
    return nullptr;
}

Win32Window* Win32Display::FromHandle(HWND hwnd) const {
    if (!hwnd) return nullptr;
    for (Win32Window* w : FWindows)
        if (w->Handle() == hwnd) return w;
    return nullptr;
}

HWND Win32Display::DialogOwner() const {
    if (Win32Window* w = FromHandle(GetActiveWindow()); w && !w->IsPopup()) return w->Handle();
    for (auto it = FShown.rbegin(); it != FShown.rend(); ++it)
        if ((*it)->Handle() && IsWindowVisible((*it)->Handle())) return (*it)->Handle();
    return nullptr;
}

std::uint32_t Win32Display::KeyWindow(const Win32Window& w) const {
    return w.IsPopup() && w.OwnerId() ? w.OwnerId() : w.Id();
}

std::unique_ptr<IWindow> Win32Display::NewWindow(const TWindowParams& params) {
    static std::atomic<std::uint32_t> lastId{0};
    const int width = std::max(params.clientWidth, 1), height = std::max(params.clientHeight, 1);
    DWORD style, exStyle;
    HWND owner = nullptr;
    if (params.popup) {
        style = WS_POPUP;
        exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
        if (Win32Window* o = params.owner ? Find(params.owner) : nullptr) owner = o->Handle();
    } else if (params.resizable && !params.dialog) {
        style = WS_CAPTION | WS_SYSMENU | WS_BORDER | WS_THICKFRAME;
        exStyle = WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    } else {
        style = WS_CAPTION | WS_SYSMENU | WS_BORDER;
        exStyle = WS_EX_APPWINDOW | WS_EX_DLGMODALFRAME;
    }
    const TRect frame = FrameOf(style, exStyle);
    const bool centred = params.centred && !params.popup;
    const TRect area = WorkArea();
    // A placed form's Left and Top are its frame's corner, as on the desktop; a pop-up has no frame.
    const TPoint at = centred ? CentredClientOrigin(area, {width, height}, frame)
                              : TPoint{params.left + frame.Left, params.top + frame.Top};
    auto window = std::make_unique<Win32Window>(*this, ++lastId, params.popup, params.owner, style, exStyle);
    HWND handle = CreateWindowExW(exStyle, kWindowClass, WideText(params.title), style, at.X - frame.Left,
                                  at.Y - frame.Top, frame.Left + width + frame.Right, frame.Top + height + frame.Bottom,
                                  owner, nullptr, OwnModule(), window.get());
    if (!handle) throw Exception("cannot create a window: " + SystemErrorText(GetLastError()));
    window->SetClientSize(width, height);
    if (centred) window->CentreOnShow(area);
    FWindows.push_back(window.get());
    return window;
}

void Win32Display::Forget(Win32Window* window) {
    WindowHiding(window);
    std::erase(FWindows, window);
    // The system would destroy the pop-ups with their owner's window; they are destroyed by their
    // own owners, so they go on unowned.
    for (Win32Window* w : FWindows)
        if (w->IsPopup() && w->OwnerId() == window->Id() && w->Handle())
            SetWindowLongPtrW(w->Handle(), GWLP_HWNDPARENT, 0);
}

void Win32Display::WindowHiding(Win32Window* window) {
    const bool wasActive = window->Handle() && GetActiveWindow() == window->Handle();
    std::erase(FShown, window);
    // The keyboard goes back to the window active before it, as the SDL display does, rather than
    // to whatever the system picks (another program's window). Done first: once ours is hidden the
    // system may already have given the foreground away.
    if (!wasActive) return;
    for (auto it = FShown.rbegin(); it != FShown.rend(); ++it) {
        if ((*it)->Handle() && IsWindowVisible((*it)->Handle())) {
            SetForegroundWindow((*it)->Handle());
            SetActiveWindow((*it)->Handle());
            return;
        }
    }
}

bool Win32Display::NextEvent(TDisplayEvent& event, int timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + ULONGLONG(std::max(timeoutMs, 0));
    while (FPending.empty()) {
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Only a request from outside: the first window is the main form.
                if (!FWindows.empty()) Emit(TDisplayEvent::CloseRequest, FWindows.front()->Id());
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
            continue;
        }
        DWORD wait = INFINITE;
        if (timeoutMs >= 0) {
            const ULONGLONG now = GetTickCount64();
            if (now >= deadline) return false;
            wait = DWORD(deadline - now);
        }
        // Returns for input already seen but not taken too, which PeekMessage then takes.
        MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    event = FPending.front();
    FPending.pop_front();
    return true;
}

void Win32Display::Wake() {
    // One queued wake-up is enough however many threads ask: the loop runs once for all of them.
    if (FWakePending.exchange(true)) return;
    if (!PostMessageW(FWakeWindow, kWakeMessage, 0, 0)) FWakePending.store(false);
}

LRESULT Win32Display::WindowMessage(Win32Window& w, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND hwnd = w.Handle();
    switch (msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            Key(w, wParam, true);
            // Alt+F4 closes through the system (WM_CLOSE); the other Alt and F10 combinations are the
            // program's shortcuts, not the window menu's.
            if (msg == WM_SYSKEYDOWN && wParam == VK_F4 && KeyHeld(VK_MENU)) break;
            return 0;
        case WM_KEYUP:
        case WM_SYSKEYUP: Key(w, wParam, false); return 0;
        case WM_CHAR: Char(w, char16_t(wParam)); return 0;
        case WM_SYSCHAR:  // Alt+key: a shortcut, typing nothing; the system would open the window menu
        case WM_DEADCHAR:
        case WM_SYSDEADCHAR: return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) == SC_KEYMENU) return 0;  // the window menu by keyboard, whatever asked
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONDBLCLK:
        case WM_MBUTTONUP: MouseButton(w, msg, wParam, lParam); return 0;
        case WM_MOUSEMOVE: MouseMove(w, wParam, lParam); return 0;
        case WM_MOUSEWHEEL: Wheel(w, wParam, lParam); return 0;
        case WM_MOUSELEAVE:
            w.SetTracksLeaving(false);
            Emit(TDisplayEvent::MouseLeave, w.Id());
            return 0;
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                ::SetCursor(FCursor);
                return TRUE;
            }
            break;
        case WM_MOUSEACTIVATE:
            if (w.IsPopup()) return MA_NOACTIVATE;
            break;
        case WM_ACTIVATE:
            if (w.IsPopup()) {
                // Never taken, but should the system hand one the activation, it goes back.
                if (Win32Window* owner = Find(w.OwnerId()); owner && owner->Handle() && LOWORD(wParam) != WA_INACTIVE)
                    SetActiveWindow(owner->Handle());
                return 0;
            }
            Activation(w, wParam);
            break;  // the system gives the activated window the keyboard focus
        case WM_CLOSE: Emit(TDisplayEvent::CloseRequest, w.Id()); return 0;
        case WM_SYSCOLORCHANGE:
            // The desktop's colours changed: the application repaints once it sees the new scheme.
            FollowDesktopColorScheme();
            Emit(TDisplayEvent::Wake, 0);
            break;
        case WM_GETOBJECT: {
            // Screen readers and automation tools: the tree's root shown here.
            LRESULT answer = 0;
            if (Win32AnswerGetObject(w.Id(), wParam, lParam, answer)) return answer;
            break;
        }
        case WM_ERASEBKGND: return 1;  // the frame covers it all
        case WM_PAINT: {
            PAINTSTRUCT ps;
            if (HDC dc = BeginPaint(hwnd, &ps)) {
                w.Repaint(dc, ps.rcPaint);
                EndPaint(hwnd, &ps);
            }
            Emit(TDisplayEvent::Expose, w.Id());
            return 0;
        }
        case WM_PRINTCLIENT: {
            RECT client{};
            GetClientRect(hwnd, &client);
            w.Repaint(reinterpret_cast<HDC>(wParam), client);
            return 0;
        }
        default: break;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void Win32Display::Key(const Win32Window& w, WPARAM vk, bool down) {
    if (down) FLastKey = vk;
    if (IsPseudoKey(vk)) return;
    TDisplayEvent e;
    e.kind = down ? TDisplayEvent::KeyDown : TDisplayEvent::KeyUp;
    e.window = KeyWindow(w);
    e.key = static_cast<unsigned short>(vk);
    e.shift = KeyboardState();
    FPending.push_back(e);
    if (!down) return;
    // The system's own control characters differ (Ctrl+Enter 10, Ctrl+Backspace 127, Tab 9...):
    // every backend types the same ones, with the key.
    if (char16_t ch = ControlCharForKey(e.key, e.shift)) {
        e.kind = TDisplayEvent::Char;
        e.key = 0;
        e.ch = ch;
        FPending.push_back(e);
    }
}

void Win32Display::Char(const Win32Window& w, char16_t ch) {
    if (ch < 0x20 || ch == 0x7F) return;  // control characters come with their keys
    // Injected text is text whatever is held. Otherwise Ctrl or Alt make a shortcut (Ctrl+Space
    // still types a space here), except Ctrl with Alt, which is also how AltGr comes: keep what
    // it types, but not the key's own character, which some systems send for a Ctrl+Alt shortcut.
    // The state is the one the character was typed in: a character comes right after its key,
    // before any later key; one typed as Alt+digits on the keypad comes once Alt is up.
    if (FLastKey != VK_PACKET) {
        const bool ctrl = KeyHeld(VK_CONTROL), alt = KeyHeld(VK_MENU);
        if (ctrl != alt) return;
        if (ctrl && alt) {
            const UINT own = MapVirtualKeyW(UINT(FLastKey), MAPVK_VK_TO_CHAR) & 0xFFFF;
            auto lower = [](unsigned c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
            if (own && own < 0x80 && ch < 0x80 && lower(own) == lower(ch)) return;
        }
    }
    TDisplayEvent e;
    e.kind = TDisplayEvent::Char;
    e.window = KeyWindow(w);
    e.ch = ch;
    FPending.push_back(e);
}

void Win32Display::MouseButton(const Win32Window& w, UINT msg, WPARAM wParam, LPARAM lParam) {
    TDisplayEvent e;
    bool down = true, twice = false;
    switch (msg) {
        case WM_LBUTTONDBLCLK: twice = true; [[fallthrough]];
        case WM_LBUTTONDOWN: e.button = mbLeft; break;
        case WM_RBUTTONDBLCLK: twice = true; [[fallthrough]];
        case WM_RBUTTONDOWN: e.button = mbRight; break;
        case WM_MBUTTONDBLCLK: twice = true; [[fallthrough]];
        case WM_MBUTTONDOWN: e.button = mbMiddle; break;
        case WM_LBUTTONUP: e.button = mbLeft, down = false; break;
        case WM_RBUTTONUP: e.button = mbRight, down = false; break;
        default: e.button = mbMiddle, down = false; break;
    }
    e.kind = down ? TDisplayEvent::MouseDown : TDisplayEvent::MouseUp;
    e.window = w.Id();
    e.x = GET_X_LPARAM(lParam);
    e.y = GET_Y_LPARAM(lParam);
    e.shift = MouseState(wParam);
    // The class's CS_DBLCLKS turns every second click of a pair into a double click: the third
    // starts a new pair.
    if (twice) e.shift << ssDouble;
    FPending.push_back(e);
    // A held button keeps the pointer, as a window system with implicit grabs does: a drag that
    // leaves the window still reports to it, and its release too.
    if (down) {
        FMouseWindow = w.Handle();
        if (GetCapture() != w.Handle()) SetCapture(w.Handle());
    } else if (!(wParam & kMouseButtons) && !FCaptureAsked && GetCapture() == w.Handle()) {
        ReleaseCapture();
    }
}

void Win32Display::MouseMove(Win32Window& w, WPARAM wParam, LPARAM lParam) {
    if (!w.TracksLeaving()) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = w.Handle();
        if (TrackMouseEvent(&track)) w.SetTracksLeaving(true);
    }
    TDisplayEvent e;
    e.kind = TDisplayEvent::MouseMove;
    e.window = w.Id();
    e.x = GET_X_LPARAM(lParam);
    e.y = GET_Y_LPARAM(lParam);
    e.shift = MouseState(wParam);
    FPending.push_back(e);
}

void Win32Display::Wheel(Win32Window& w, WPARAM wParam, LPARAM lParam) {
    // The system sends the wheel to the window with the keyboard; it belongs to the one under the
    // pointer, when that is ours.
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    Win32Window* target = FromHandle(WindowFromPoint(at));
    if (!target) target = &w;
    ScreenToClient(target->Handle(), &at);
    TDisplayEvent e;
    e.kind = TDisplayEvent::MouseWheel;
    e.window = target->Id();
    e.delta = GET_WHEEL_DELTA_WPARAM(wParam);
    e.x = at.x;
    e.y = at.y;
    e.shift = MouseState(GET_KEYSTATE_WPARAM(wParam));
    FPending.push_back(e);
}

void Win32Display::Activation(Win32Window& w, WPARAM wParam) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        Emit(TDisplayEvent::Deactivate, w.Id());
        return;
    }
    auto it = std::find(FShown.begin(), FShown.end(), &w);
    if (it != FShown.end()) std::rotate(it, it + 1, FShown.end());  // now the most recent
    Emit(TDisplayEvent::Activate, w.Id());
}

void Win32Display::CaptureMouse(bool capture) {
    FCaptureAsked = capture;
    if (capture) {
        Win32Window* w = FromHandle(FMouseWindow);
        if (!w) w = FromHandle(GetActiveWindow());
        if (w && GetCapture() != w->Handle()) SetCapture(w->Handle());
        return;
    }
    // Still held buttons keep the pointer until their release.
    if (KeyHeld(VK_LBUTTON) || KeyHeld(VK_RBUTTON) || KeyHeld(VK_MBUTTON)) return;
    if (FromHandle(GetCapture())) ReleaseCapture();
}

void Win32Display::SetCursor(TCursor cursor) {
    FCursor = CursorFor(cursor);
    // At once when the pointer is ours now; WM_SETCURSOR keeps it there from then on.
    POINT at{};
    if (!GetCursorPos(&at)) return;
    Win32Window* under = FromHandle(GetCapture());
    if (!under) {
        under = FromHandle(WindowFromPoint(at));
        RECT client{};
        POINT local = at;
        if (!under || !ScreenToClient(under->Handle(), &local) || !GetClientRect(under->Handle(), &client) ||
            !PtInRect(&client, local))
            return;
    }
    ::SetCursor(FCursor);
}

WideString Win32Display::ClipboardText() {
    // The system makes CF_UNICODETEXT out of the other text formats.
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboardPatiently(FWakeWindow)) return {};
    WideString text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
            // Up to the terminating zero, within the block whatever another program put there.
            const std::size_t limit = GlobalSize(data) / sizeof(char16_t);
            std::size_t length = 0;
            while (length < limit && units[length]) ++length;
            text.assign(units, length);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void Win32Display::SetClipboardText(const WideString& text) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    if (!block) return;
    auto* units = static_cast<char16_t*>(GlobalLock(block));
    if (!units) {
        GlobalFree(block);
        return;
    }
    // Every reader of this format ends the text at its first NUL: one inside goes as U+FFFD, so
    // the rest of the text arrives too.
    std::transform(text.begin(), text.end(), units, [](char16_t c) { return c ? c : u'\uFFFD'; });
    units[text.size()] = 0;
    GlobalUnlock(block);
    if (!OpenClipboardPatiently(FWakeWindow)) {
        GlobalFree(block);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, block)) GlobalFree(block);  // the system owns it once set
    CloseClipboard();
}

}  // namespace

void* Win32WindowHandle(const IWindow* window) {
    auto* w = dynamic_cast<const Win32Window*>(window);
    return w ? w->Handle() : nullptr;
}

std::unique_ptr<IDisplay> CreateWin32Display(std::string& error) {
    auto display = std::make_unique<Win32Display>();
    if (!display->Open(error)) return nullptr;
    return display;
}

}  // namespace korvane
