// The Win32 display on a real desktop: what the screen shows, input injected with SendInput.
// Runs on Windows, and under Wine on an X server without a window manager:
//   xvfb-run -a -s "-screen 0 1280x1024x24" wine framework_tests.exe --gtest_filter='Win32*'
// The tests share the desktop's keyboard focus, pointer and clipboard: do not run two of them at
// once on one desktop.
#ifdef _WIN32

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/controls/commondialogs.h"
#include "framework/core/keys.h"
#include "framework/core/strings.h"
#include "framework/platform/win32/win32_display.h"
#include "tests/framework/platform/display_test_util.h"

using namespace korvane;

using namespace korvane::displaytest;

namespace {

// Ten seconds: anything that should happen at once but has not by then counts as a failure, not as
// a hang.
constexpr int kPatience = 10000;  // ms to wait for something the system should do at once

// The part of `frame` at `r`.
TBitmap Crop(const TBitmap& frame, const TRect& r) {
    // No bounds check: r has to lie inside frame.
    TBitmap part(r.Width(), r.Height());
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x) part.SetPixel(x, y, frame.Pixel(r.Left + x, r.Top + y));
    return part;
}

// What the screen shows in `r` (screen coordinates), read back through the desktop's DC.
TBitmap CaptureScreen(const TRect& r) {
    // Stays empty when the DIB or the BitBlt fails, and the comparison then reports that as a
    // difference.
    TBitmap shown;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = r.Width();
    // A negative height makes a top-down DIB, so rows come in the same order as the TBitmap's
    // rows.
    info.bmiHeader.biHeight = -r.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib && bits) {
        HGDIOBJ old = SelectObject(memory, dib);
        // Copies the screen at r.Left, r.Top into the DIB at 0,0.
        if (BitBlt(memory, 0, 0, r.Width(), r.Height(), screen, r.Left, r.Top, SRCCOPY)) {
            // Makes sure GDI has finished writing the DIB before its bits are read directly.
            GdiFlush();
            shown.SetSize(r.Width(), r.Height());
            const auto* pixels = static_cast<const std::uint32_t*>(bits);
            for (std::size_t i = 0; i < std::size_t(r.Width()) * std::size_t(r.Height()); ++i)
                shown.Data()[i] = pixels[i] | 0xFF000000u;
        }
        SelectObject(memory, old);
        DeleteObject(dib);
    }
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return shown;
}

// A unit-by-unit copy; char16_t and wchar_t are both 16 bits on Windows.
std::wstring Wide(const WideString& text) { return std::wstring(text.begin(), text.end()); }

// Process id and a running serial make each title unique, so FindWindowW finds this test's window
// and not one left by another test or process.
WideString UniqueTitle(const std::string& what) {
    static int serial = 0;
    return Utf8ToWide("korvane-win32-" + what + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                      std::to_string(++serial));
}

// FindWindowW matches the exact title among top-level windows; null when none matches.
HWND FindByTitle(const WideString& title) { return FindWindowW(nullptr, Wide(title).c_str()); }

WideString TitleOf(HWND hwnd) {
    wchar_t buffer[256] = {};
    // Titles are cut at 256 units. A failed call returns 0, and the max keeps the range from going
    // negative.
    const int length = GetWindowTextW(hwnd, buffer, 256);
    return WideString(buffer, buffer + std::max(length, 0));
}

// GetClientRect is relative to the client, so right and bottom are its width and height; only the
// origin needs mapping to the screen.
TRect ClientOnScreen(HWND hwnd) {
    RECT client{};
    POINT origin{0, 0};
    GetClientRect(hwnd, &client);
    ClientToScreen(hwnd, &origin);
    return {origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

// --- injected input ----------------------------------------------------------------------------

using TInput = std::vector<INPUT>;

// Concatenates the parts in order, so they reach SendInput as one batch.
TInput Join(std::initializer_list<TInput> parts) {
    TInput all;
    for (const TInput& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Navigation keys that share virtual keys with the keypad need KEYEVENTF_EXTENDEDKEY to be told
// apart from their keypad twins.
bool IsExtendedKey(WORD vk) {
    switch (vk) {
        case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
        case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: case VK_DIVIDE: case VK_NUMLOCK: return true;
        default: return false;
    }
}

// The scan code is filled in from the virtual key as well, for receivers that read scan codes.
INPUT KeyInput(WORD vk, bool up, bool extended = false) {
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = WORD(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended || IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
    return in;
}

// The virtual key (and whether it is the extended one) for a key named as xdotool names it.
std::pair<WORD, bool> NamedKey(std::string_view name) {
    // Letter virtual keys equal the uppercase ASCII codes, so "a" maps to 'A'.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return {WORD(name[0] - 'a' + 'A'), false};
    // Digit virtual keys equal the ASCII digits.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return {WORD(name[0]), false};
    // "F10" gives VK_F1 + 10 - 1. A bare "F" is too short to match here.
    if (name.size() >= 2 && name[0] == 'F' && name[1] >= '1' && name[1] <= '9')
        return {WORD(VK_F1 + std::atoi(std::string(name.substr(1)).c_str()) - 1), false};
    // KP_Enter is VK_RETURN marked extended; the other entries take their extended flag from
    // IsExtendedKey.
    static const std::pair<std::string_view, std::pair<WORD, bool>> kNames[] = {
        {"shift", {VK_SHIFT, false}},          {"ctrl", {VK_CONTROL, false}},
        {"alt", {VK_MENU, false}},             {"BackSpace", {VK_BACK, false}},
        {"Return", {VK_RETURN, false}},        {"KP_Enter", {VK_RETURN, true}},
        {"Escape", {VK_ESCAPE, false}},        {"Tab", {VK_TAB, false}},
        {"Delete", {VK_DELETE, false}},        {"Insert", {VK_INSERT, false}},
        {"Left", {VK_LEFT, false}},            {"Up", {VK_UP, false}},
        {"Right", {VK_RIGHT, false}},          {"Down", {VK_DOWN, false}},
        {"Home", {VK_HOME, false}},            {"End", {VK_END, false}},
        {"Prior", {VK_PRIOR, false}},          {"Next", {VK_NEXT, false}},
        {"space", {VK_SPACE, false}},          {"comma", {VK_OEM_COMMA, false}},
        {"minus", {VK_OEM_MINUS, false}},      {"period", {VK_OEM_PERIOD, false}},
        {"slash", {VK_OEM_2, false}},          {"semicolon", {VK_OEM_1, false}},
        {"equal", {VK_OEM_PLUS, false}},       {"bracketleft", {VK_OEM_4, false}},
        {"backslash", {VK_OEM_5, false}},      {"bracketright", {VK_OEM_6, false}},
        {"apostrophe", {VK_OEM_7, false}},     {"grave", {VK_OEM_3, false}},
        {"KP_Multiply", {VK_MULTIPLY, false}}, {"KP_Add", {VK_ADD, false}},
        {"KP_Subtract", {VK_SUBTRACT, false}}, {"KP_Divide", {VK_DIVIDE, false}},
        {"KP_1", {VK_NUMPAD1, false}},         {"KP_Decimal", {VK_DECIMAL, false}},
        {"Pause", {VK_PAUSE, false}},           {"Num_Lock", {VK_NUMLOCK, false}},
    };
    for (const auto& [n, key] : kNames)
        if (n == name) return key;
    // An unknown name fails the test and injects virtual key 0 rather than stopping.
    ADD_FAILURE() << "no key named " << name;
    return {0, false};
}

// "ctrl+alt+e BackSpace": chords, their keys pressed in order and released in reverse.
TInput Keys(std::string_view script) {
    // Splits the script at spaces into chords and each chord at '+' into keys.
    TInput input;
    while (!script.empty()) {
        // find returns npos when no space is left, and the min turns that into the rest of the
        // script.
        const std::size_t end = std::min(script.find(' '), script.size());
        std::string_view chord = script.substr(0, end);
        // Clamped so that removing the separator after the last chord does not run past the end.
        script.remove_prefix(std::min(end + 1, script.size()));
        std::vector<std::pair<WORD, bool>> keys;
        while (!chord.empty()) {
            const std::size_t plus = std::min(chord.find('+'), chord.size());
            keys.push_back(NamedKey(chord.substr(0, plus)));
            chord.remove_prefix(std::min(plus + 1, chord.size()));
        }
        // "ctrl+alt+e" gives Ctrl, Alt and E down, then E, Alt and Ctrl up.
        for (auto [vk, extended] : keys) input.push_back(KeyInput(vk, false, extended));
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) input.push_back(KeyInput(it->first, true, it->second));
    }
    return input;
}

// A single press or release, so that a test can keep a modifier held across other input.
TInput Hold(WORD vk) { return {KeyInput(vk, false)}; }
TInput Let(WORD vk) { return {KeyInput(vk, true)}; }

// Text as the system's injected characters (VK_PACKET), one UTF-16 unit a key.
TInput Text(const WideString& text) {
    // Each unit goes in as wScan with KEYEVENTF_UNICODE and no virtual key. A surrogate pair
    // becomes two units, so four events.
    TInput input;
    for (char16_t unit : text)
        for (DWORD up : {DWORD(0), DWORD(KEYEVENTF_KEYUP)}) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wScan = unit;
            in.ki.dwFlags = KEYEVENTF_UNICODE | up;
            input.push_back(in);
        }
    return input;
}

// Fields not set here stay zero from the value-initialised INPUT.
INPUT MouseInput(DWORD flags, LONG dx = 0, LONG dy = 0, DWORD data = 0) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = dx;
    in.mi.dy = dy;
    in.mi.mouseData = data;
    in.mi.dwFlags = flags;
    return in;
}

// To a screen point: a quarter pixel in, so that truncating and rounding conversions agree.
TInput MoveTo(int x, int y) {
    // Absolute moves are scaled to 0..65535 across the primary screen. With w = 1280 and x = 160
    // the result is 641·65536/5120 = 8204, and 8204·1280/65536 ≈ 160.2, which truncates or rounds
    // back to 160.
    const LONGLONG w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    return {MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, LONG((4 * x + 1) * 65536LL / (4 * w)),
                       LONG((4 * y + 1) * 65536LL / (4 * h)))};
}

// Any button other than left or right is sent as the middle one.
DWORD ButtonFlag(TMouseButton b, bool up) {
    switch (b) {
        case mbLeft: return up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
        case mbRight: return up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
        default: return up ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_MIDDLEDOWN;
    }
}

TInput Press(TMouseButton b) { return {MouseInput(ButtonFlag(b, false))}; }
TInput Release(TMouseButton b) { return {MouseInput(ButtonFlag(b, true))}; }
TInput Click(TMouseButton b) { return Join({Press(b), Release(b)}); }
// A negative delta wraps in the DWORD; the system reads the wheel's mouseData as signed, so -120
// arrives as -120.
TInput Wheel(int delta) { return {MouseInput(MOUSEEVENTF_WHEEL, 0, 0, DWORD(delta))}; }

// Opens a real Win32 display for each test and collects its events. Events read while waiting for
// the screen are kept in FBacklog so that later waits still see them.
class Win32DisplayTest : public ::testing::Test {
protected:
    // Creates the display and lets go of the modifiers before each test.
    void SetUp() override {
        std::string error;
        FDisplay = CreateWin32Display(error);
        ASSERT_NE(FDisplay, nullptr) << error;
        // Keys held by an earlier test's failure would change every shift state here.
        SendAll(Join({Let(VK_SHIFT), Let(VK_CONTROL), Let(VK_MENU)}));
    }

    // SendInput returns how many inputs it injected. Fewer than were given means the system
    // blocked them, and GetLastError says why.
    static void SendAll(TInput input) {
        if (input.empty()) return;
        const UINT sent = SendInput(UINT(input.size()), input.data(), sizeof(INPUT));
        EXPECT_EQ(sent, input.size()) << "SendInput refused the input, error " << GetLastError();
    }

    // The next event, those put aside while waiting for the screen first.
    bool Next(TDisplayEvent& e, int timeoutMs) {
        // Events put aside earlier come out first, in their original order.
        if (!FBacklog.empty()) {
            e = FBacklog.front();
            FBacklog.pop_front();
            return true;
        }
        return FDisplay->NextEvent(e, timeoutMs);
    }

    // Creates and shows a window, then waits until it is exposed and has the keyboard.
    std::unique_ptr<IWindow> OpenWindow(TWindowParams params) {
        // Waits for both Expose and Activate on this window: one without the other would leave
        // pixel or key checks racing the system.
        auto window = FDisplay->NewWindow(params);
        window->Show();
        bool exposed = false, active = false;
        CollectUntil([&](const TDisplayEvent& e) {
            if (e.window == window->Id()) {
                exposed |= e.kind == TDisplayEvent::Expose;
                active |= e.kind == TDisplayEvent::Activate;
            }
            return exposed && active;
        });
        EXPECT_TRUE(exposed) << "no Expose after Show";
        EXPECT_TRUE(active) << "no Activate after Show: the window did not get the keyboard";
        return window;
    }

    // A window whose client area (not its frame, which Left and Top place) starts at left, top.
    static TWindowParams Params(const WideString& title, int width, int height, int left = 0, int top = 0) {
        // Centred only when left and top are both zero.
        TWindowParams p;
        p.title = title;
        p.clientWidth = width;
        p.clientHeight = height;
        // A test that wants both a position and centring sets centred after calling this.
        p.centred = left == 0 && top == 0;
        RECT frame{0, 0, 0, 0};
        // AdjustWindowRectEx on an empty rect yields negative left and top equal to the border and
        // caption sizes. Adding them to left and top puts the frame so that the client starts at
        // left, top; for 200,150 the frame starts above and left of that point.
        AdjustWindowRectEx(&frame, WS_CAPTION | WS_SYSMENU | WS_BORDER, FALSE, WS_EX_APPWINDOW | WS_EX_DLGMODALFRAME);
        p.left = left + frame.left;
        p.top = top + frame.top;
        return p;
    }

    // Events up to and including the first that `done` accepts; fails when none comes in time.
    std::vector<TDisplayEvent> CollectUntil(const std::function<bool(const TDisplayEvent&)>& done) {
        // Polls in 100 ms slices until kPatience runs out, and returns every event seen, including
        // the accepted one.
        std::vector<TDisplayEvent> events;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatience);
        TDisplayEvent e;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!Next(e, 100)) continue;
            events.push_back(e);
            if (done(e)) return events;
        }
        ADD_FAILURE() << "the expected event did not come";
        return events;
    }

    // Sends `input`, then Pause as an end mark, and returns the events up to the mark, less its own.
    std::vector<TDisplayEvent> Drive(TInput input) {
        // Pause marks the end of the input because no case uses it otherwise. Input is handled in
        // order, so once its KeyUp arrives everything before it has been handled.
        Watchdog watchdog("waiting for injected input");  // a menu loop of the system's would hang here
        SendAll(Join({input, Keys("Pause")}));
        auto events = CollectUntil(
            [](const TDisplayEvent& e) { return e.kind == TDisplayEvent::KeyUp && e.key == VK_PAUSE; });
        // Pause's own press and release are dropped so that callers see only their own input.
        std::erase_if(events, [](const TDisplayEvent& e) {
            return (e.kind == TDisplayEvent::KeyDown || e.kind == TDisplayEvent::KeyUp) && e.key == VK_PAUSE;
        });
        return events;
    }

    // "" once the screen shows `expected` at `r`, else the last difference. The system may show a
    // window's drawing a moment later (a compositor, Wine's window surfaces): it is read again while
    // the loop runs, for a while.
    std::string ScreenDifference(const TRect& r, const TBitmap& expected) {
        // Events read while the screen catches up go into FBacklog, so a later Next or
        // CollectUntil still receives them.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatience);
        std::string difference;
        for (;;) {
            difference = Difference(expected, CaptureScreen(r));
            if (difference.empty() || std::chrono::steady_clock::now() >= deadline) return difference;
            TDisplayEvent e;
            if (FDisplay->NextEvent(e, 20)) FBacklog.push_back(e);
        }
    }

    // KeyUp is left out, which keeps the expected lines to key presses and typed characters.
    static std::vector<std::string> KeyboardLines(const std::vector<TDisplayEvent>& events) {
        std::vector<std::string> lines;
        for (const TDisplayEvent& e : events)
            if (e.kind == TDisplayEvent::KeyDown || e.kind == TDisplayEvent::Char) lines.push_back(Describe(e));
        return lines;
    }

    // Mouse events; a move to where the pointer already was (the system repeats some) is left out.
    static std::vector<std::string> MouseLines(const std::vector<TDisplayEvent>& events) {
        // Only button and move events are kept; wheel and leave events are checked elsewhere.
        std::vector<std::string> lines;
        const TDisplayEvent* last = nullptr;
        for (const TDisplayEvent& e : events) {
            if (e.kind != TDisplayEvent::MouseDown && e.kind != TDisplayEvent::MouseUp &&
                e.kind != TDisplayEvent::MouseMove)
                continue;
            // last points into events, which is const and does not move, so the pointer stays
            // valid.
            if (e.kind == TDisplayEvent::MouseMove && last && last->x == e.x && last->y == e.y) continue;
            lines.push_back(Describe(e));
            last = &e;
        }
        return lines;
    }

    // Created in SetUp and shared by every helper of the test.
    std::unique_ptr<IDisplay> FDisplay;
    // Events read by ScreenDifference, handed out by Next before any new ones.
    std::deque<TDisplayEvent> FBacklog;
};

// --- opening ------------------------------------------------------------------------------

TEST(Win32DisplayOpen, DisplaysBesideAndAfterEachOtherKeepTheirOwnEvents) {
    // Two displays at once; creating the second fails if the first's window class gets in the way.
    std::string error;
    auto first = CreateWin32Display(error);
    ASSERT_NE(first, nullptr) << error;
    auto second = CreateWin32Display(error);
    ASSERT_NE(second, nullptr) << "the window class of the first one stood in the way: " << error;
    EXPECT_STREQ(first->Name(), "win32");
    TDisplayEvent e;
    // Drains whatever each display already had pending, so only the wake-up below can arrive.
    while (first->NextEvent(e, 0)) {
    }
    while (second->NextEvent(e, 0)) {
    }
    // The second display's wake-up has to reach it alone and never the first display.
    second->Wake();
    EXPECT_FALSE(first->NextEvent(e, 0)) << "the other display's wake-up came here";
    ASSERT_TRUE(second->NextEvent(e, 0));
    EXPECT_EQ(e.kind, TDisplayEvent::Wake);

    // A window made by the first display, which is then destroyed while the window lives.
    auto window = first->NewWindow(TWindowParams{u"outlives its display", 40, 30});
    first.reset();
    window->Show();  // does nothing, without touching the display that is gone
    window->Present(Pattern(40, 30, 1), {0, 0, 40, 30});
    EXPECT_EQ(window->ScreenOrigin(), (TPoint{0, 0}));
    // Destroying the display destroyed the native window with it.
    EXPECT_EQ(FindByTitle(u"outlives its display"), nullptr) << "the display left its window behind";
    window.reset();
    second.reset();

    // A display created after the others are gone still registers its class and makes windows.
    auto third = CreateWin32Display(error);
    ASSERT_NE(third, nullptr) << error;
    EXPECT_NE(third->NewWindow(TWindowParams{u"after the others", 40, 30})->Id(), 0u);
}

// --- windows and frames ---------------------------------------------------------------------

TEST_F(Win32DisplayTest, ScreenShowsExactlyThePresentedFrame) {
    // Three sizes: a centred 160x120, an odd 97x61 placed by hand, and a single pixel.
    struct Case {
        int width, height;
        bool centred;
        TRect change;  // updated by a second, partial present
    };
    // The second case changes only the last row: y 60 to 61 of a 61-row frame.
    const Case cases[] = {
        {160, 120, true, {10, 5, 40, 25}},
        {97, 61, false, {0, 60, 97, 61}},  // odd width; the last row alone
        {1, 1, false, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Placed at 13,37; the centred flag is then overridden per case.
        TWindowParams params = Params(UniqueTitle("frame"), c.width, c.height, 13, 37);
        params.centred = c.centred;
        auto window = OpenWindow(params);
        // The client area on the screen, from the origin the window reports.
        const TRect client = Bounds(window->ScreenOrigin().X, window->ScreenOrigin().Y, c.width, c.height);

        TBitmap frame = Pattern(c.width, c.height, 1);
        window->Present(frame, {0, 0, c.width, c.height});
        EXPECT_EQ(ScreenDifference(client, frame), "");

        // The expected frame takes the second pattern inside the dirty rectangle and keeps the
        // first pattern outside it.
        const TBitmap changed = Pattern(c.width, c.height, 2);
        for (int y = c.change.Top; y < c.change.Bottom; ++y)
            for (int x = c.change.Left; x < c.change.Right; ++x) frame.SetPixel(x, y, changed.Pixel(x, y));
        // Pixels outside the dirty rectangle differ too: only the dirty part may reach the screen.
        TBitmap sent = Pattern(c.width, c.height, 5);
        for (int y = c.change.Top; y < c.change.Bottom; ++y)
            for (int x = c.change.Left; x < c.change.Right; ++x) sent.SetPixel(x, y, changed.Pixel(x, y));
        window->Present(sent, c.change);
        EXPECT_EQ(ScreenDifference(client, frame), "") << "after a partial present";

        // The client grows by 23 by 11, so 160x120 becomes 183x131; a full present has to fill the
        // larger area.
        const int width = c.width + 23, height = c.height + 11;
        window->SetClientSize(width, height);
        frame = Pattern(width, height, 3);
        window->Present(frame, {0, 0, width, height});
        EXPECT_EQ(ScreenDifference(Bounds(client.Left, client.Top, width, height), frame), "") << "after SetClientSize";
    }
}

// The display keeps the last presented frame. A WM_PAINT over spoilt pixels has to restore them
// from it and also send an Expose.
TEST_F(Win32DisplayTest, PaintingRestoresTheKeptFrameAndAsksForMore) {
    const WideString title = UniqueTitle("expose");
    auto window = OpenWindow(Params(title, 120, 90, 200, 150));
    HWND hwnd = FindByTitle(title);
    ASSERT_NE(hwnd, nullptr);
    const TBitmap frame = Pattern(120, 90, 6);
    window->Present(frame, {0, 0, 120, 90});
    const TRect client = Bounds(window->ScreenOrigin().X, window->ScreenOrigin().Y, 120, 90);
    ASSERT_EQ(ScreenDifference(client, frame), "");

    // Something else drew over it, as an overlapping window would have.
    HDC dc = GetDC(hwnd);
    // The area painted white, in client coordinates.
    const RECT spoilt{10, 10, 100, 70};
    FillRect(dc, &spoilt, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(hwnd, dc);
    TBitmap spoiltFrame = frame;
    for (int y = spoilt.top; y < spoilt.bottom; ++y)
        for (int x = spoilt.left; x < spoilt.right; ++x) spoiltFrame.SetPixel(x, y, 0xFFFFFFFF);
    ASSERT_EQ(ScreenDifference(client, spoiltFrame), "") << "drawing over the window did not show";

    // Invalidating only the spoilt part makes the system send WM_PAINT for it.
    RedrawWindow(hwnd, &spoilt, nullptr, RDW_INVALIDATE);
    auto events = CollectUntil([&](const TDisplayEvent& e) { return e.kind == TDisplayEvent::Expose; });
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().window, window->Id());
    EXPECT_EQ(ScreenDifference(client, frame), "") << "WM_PAINT did not repaint from the kept frame";

    // PrintWindow (WM_PRINTCLIENT) draws the same copy.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 120, 90);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // WM_PRINTCLIENT with PRF_CLIENT asks the window to draw its client area into the memory DC.
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    // GetPixel gives a COLORREF; its low 24 bits are compared with the pattern's colour in the
    // same layout. Two corners are sampled: one near the top left and the last pixel.
    EXPECT_EQ(GetPixel(memory, 7, 11) & 0xFFFFFF, RGBFromPixel(frame.Pixel(7, 11)));
    EXPECT_EQ(GetPixel(memory, 119, 89) & 0xFFFFFF, RGBFromPixel(frame.Pixel(119, 89)));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

// Sizes of 0 and -5 have to give a 1x1 client rather than failing to create the window.
TEST_F(Win32DisplayTest, OddSizesAndRectanglesAreHarmless) {
    for (int size : {0, -5}) {
        SCOPED_TRACE(size);
        const WideString title = UniqueTitle("tiny");
        auto tiny = FDisplay->NewWindow(Params(title, size, size, 30, 40));
        RECT client{};
        ASSERT_TRUE(GetClientRect(FindByTitle(title), &client));
        EXPECT_EQ(client.right, 1);
        EXPECT_EQ(client.bottom, 1);
        tiny->Show();
        tiny->Present(Pattern(1, 1, 3), {0, 0, 1, 1});
    }
    auto window = OpenWindow(Params(UniqueTitle("odd"), 80, 60, 300, 200));
    const TRect client = Bounds(window->ScreenOrigin().X, window->ScreenOrigin().Y, 80, 60);
    const TBitmap frame = Pattern(80, 60, 7);
    window->Present(frame, {0, 0, 80, 60});
    ASSERT_EQ(ScreenDifference(client, frame), "");

    const TBitmap other = Pattern(80, 60, 8);
    // Entirely negative, right of the frame, inverted (left past right) and empty: none of these
    // may change what is shown.
    for (const TRect& r : {TRect{-50, -50, -10, -10}, TRect{200, 0, 300, 60}, TRect{40, 40, 10, 10}, TRect{}}) {
        SCOPED_TRACE(std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
                     std::to_string(r.Bottom));
        window->Present(other, r);
    }
    // An empty bitmap is ignored as well.
    window->Present(TBitmap(), {0, 0, 80, 60});
    EXPECT_EQ(ScreenDifference(client, frame), "") << "a rectangle outside the frame changed the screen";

    // A frame larger than the window is cut; a smaller one has black beside it.
    const TBitmap large = Pattern(120, 90, 9);
    // A 120x90 frame on an 80x60 window: only its top-left 80x60 is shown.
    window->Present(large, {0, 0, 120, 90});
    EXPECT_EQ(ScreenDifference(client, Crop(large, {0, 0, 80, 60})), "");
    const TBitmap small = Pattern(50, 40, 10);
    window->Present(small, {0, 0, 50, 40});
    // Opaque black with the 50x40 frame in the top left.
    TBitmap expected(80, 60, 0xFF000000);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 50; ++x) expected.SetPixel(x, y, small.Pixel(x, y));
    EXPECT_EQ(ScreenDifference(client, expected), "");
}

TEST_F(Win32DisplayTest, WindowsArePlacedTitledShownAndHidden) {
    const TSize screen = FDisplay->ScreenSize();
    HDC dc = GetDC(nullptr);
    // ScreenSize has to match the desktop DC's resolution in pixels.
    EXPECT_EQ(screen, (TSize{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)}));
    ReleaseDC(nullptr, dc);
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));

    struct Case {
        bool centred, resizable, dialog;
        int left, top, width, height;
        bool thickFrame;
    };
    // Only the resizable non-dialog case gets a thick frame. The last case is 100 by 60 pixels
    // larger than the screen.
    const Case cases[] = {
        {true, false, false, 0, 0, 200, 150, false},
        {false, true, false, 30, 40, 97, 61, true},
        {false, true, true, 5, 300, 120, 80, false},  // a dialog never resizes
        {false, false, false, 70, 90, 1, 1, false},  // narrower than the caption's buttons
        // Larger than the screen: its caption stays on it.
        {true, false, false, 0, 0, screen.cx + 100, screen.cy + 60, false},
    };
    for (const Case& c : cases) {
        // Non-ASCII letters and a character outside the BMP, so the title carries a surrogate pair
        // that has to survive the trip both ways.
        const WideString title = UniqueTitle("Grüße Ω") + u" \U0001D11E";
        SCOPED_TRACE(WideToUtf8(title));
        TWindowParams params = Params(title, c.width, c.height);
        params.left = c.left;
        params.top = c.top;
        params.centred = c.centred;
        params.resizable = c.resizable;
        params.dialog = c.dialog;
        auto window = FDisplay->NewWindow(params);
        HWND hwnd = FindByTitle(title);
        ASSERT_NE(hwnd, nullptr) << "no window with the UTF-16 title";
        EXPECT_FALSE(IsWindowVisible(hwnd)) << "visible before Show";
        const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
        EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU);
        EXPECT_EQ((style & WS_THICKFRAME) != 0, c.thickFrame);
        // Neither a minimise nor a maximise box, whatever the case.
        EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);

        window->Show();
        EXPECT_TRUE(IsWindowVisible(hwnd));
        // Show has to bring the window to the foreground as well as make it visible.
        EXPECT_EQ(GetForegroundWindow(), hwnd) << "Show() did not bring it to the front";
        const TRect client = ClientOnScreen(hwnd);
        EXPECT_EQ(client.Width(), c.width);
        EXPECT_EQ(client.Height(), c.height);
        EXPECT_EQ(window->ScreenOrigin(), client.TopLeft());
        RECT outer{};
        GetWindowRect(hwnd, &outer);
        // A placed window has its frame corner exactly at left, top, because Params' offset was
        // overwritten above. A centred one sits within a pixel of the middle of the work area. One
        // wider than the work area is pinned to its top left so that the caption stays reachable.
        if (!c.centred) {
            EXPECT_EQ((TPoint{outer.left, outer.top}), (TPoint{c.left, c.top})) << "a placed window's frame corner";
        } else if (outer.right - outer.left <= work.right - work.left) {
            EXPECT_LE(std::abs((outer.left - work.left) - (work.right - outer.right)), 1) << "not centred across";
            EXPECT_LE(std::abs((outer.top - work.top) - (work.bottom - outer.bottom)), 1) << "not centred down";
        } else {
            EXPECT_EQ(outer.left, work.left);
            EXPECT_EQ(outer.top, work.top);
        }

        const WideString renamed = title + u" renamed";
        window->SetTitle(renamed);
        EXPECT_EQ(TitleOf(hwnd), renamed);
        window->Hide();
        EXPECT_FALSE(IsWindowVisible(hwnd));
        window.reset();
        // Destroying the IWindow destroys the native window.
        EXPECT_FALSE(IsWindow(hwnd)) << "still there after destruction";
    }
}

// --- keyboard -------------------------------------------------------------------------------

TEST_F(Win32DisplayTest, KeysArriveAsVirtualKeysWithTheirCharacters) {
    // One window has the keyboard; each case is driven through it and checked line by line.
    auto window = OpenWindow(Params(UniqueTitle("keys"), 120, 80));
    // A modifier's own KeyDown already carries its bit: Alt pressed after Ctrl reads Ctrl+Alt.
    const TShiftState shift{ssShift}, ctrl{ssCtrl}, alt{ssAlt}, ctrlAlt{ssCtrl, ssAlt};
    struct Case {
        const char* keys;
        std::vector<std::string> expected;  // KeyDown and Char events
    };
    // Each modifier in a chord gets its own KeyDown. A later chord presses Ctrl again, which is
    // why "ctrl+a ctrl+z" has two Ctrl lines.
    const Case cases[] = {
        {"a", {KeyDown('A'), Char(u'a')}},
        {"shift+a", {KeyDown(VK_SHIFT, shift), KeyDown('A', shift), Char(u'A')}},
        // A shortcut: no character, whatever the system's translation makes of it.
        {"ctrl+alt+e", {KeyDown(VK_CONTROL, ctrl), KeyDown(VK_MENU, ctrlAlt), KeyDown('E', ctrlAlt)}},
        {"alt+x", {KeyDown(VK_MENU, alt), KeyDown('X', alt)}},
        // Alt, F10 and Alt+Space leave the window menu shut: the next key still comes here.
        {"alt a", {KeyDown(VK_MENU, alt), KeyDown('A'), Char(u'a')}},
        {"F10 a", {KeyDown(VK_F1 + 9), KeyDown('A'), Char(u'a')}},
        {"alt+space a", {KeyDown(VK_MENU, alt), KeyDown(VK_SPACE, alt), KeyDown('A'), Char(u'a')}},
        {"ctrl+a ctrl+z", {KeyDown(VK_CONTROL, ctrl), KeyDown('A', ctrl), Char(1), KeyDown(VK_CONTROL, ctrl),
                           KeyDown('Z', ctrl), Char(26)}},
        {"ctrl+1", {KeyDown(VK_CONTROL, ctrl), KeyDown('1', ctrl)}},
        // The system types a space, LF, DEL and ESC for these: other backends type nothing.
        {"ctrl+space ctrl+Return ctrl+BackSpace ctrl+bracketleft",
         {KeyDown(VK_CONTROL, ctrl), KeyDown(VK_SPACE, ctrl), KeyDown(VK_CONTROL, ctrl), KeyDown(VK_RETURN, ctrl),
          KeyDown(VK_CONTROL, ctrl), KeyDown(VK_BACK, ctrl), KeyDown(VK_CONTROL, ctrl), KeyDown(VK_OEM_4, ctrl)}},
        {"BackSpace Return KP_Enter Escape",
         {KeyDown(VK_BACK), Char(8), KeyDown(VK_RETURN), Char(13), KeyDown(VK_RETURN), Char(13), KeyDown(VK_ESCAPE),
          Char(27)}},
        {"Tab shift+Tab Delete",
         {KeyDown(VK_TAB), KeyDown(VK_SHIFT, shift), KeyDown(VK_TAB, shift), KeyDown(VK_DELETE)}},
        {"F1 F5 F12", {KeyDown(VK_F1), KeyDown(VK_F1 + 4), KeyDown(VK_F1 + 11)}},
        {"Left Up Right Down Home End Prior Next Insert",
         {KeyDown(VK_LEFT), KeyDown(VK_UP), KeyDown(VK_RIGHT), KeyDown(VK_DOWN), KeyDown(VK_HOME), KeyDown(VK_END),
          KeyDown(VK_PRIOR), KeyDown(VK_NEXT), KeyDown(VK_INSERT)}},
        {"space 0 9 shift+5", {KeyDown(VK_SPACE), Char(u' '), KeyDown('0'), Char(u'0'), KeyDown('9'), Char(u'9'),
                               KeyDown(VK_SHIFT, shift), KeyDown('5', shift), Char(u'%')}},
        {"comma minus period slash semicolon equal",
         {KeyDown(VK_OEM_COMMA), Char(u','), KeyDown(VK_OEM_MINUS), Char(u'-'), KeyDown(VK_OEM_PERIOD), Char(u'.'),
          KeyDown(VK_OEM_2), Char(u'/'), KeyDown(VK_OEM_1), Char(u';'), KeyDown(VK_OEM_PLUS), Char(u'=')}},
        {"bracketleft backslash bracketright apostrophe grave",
         {KeyDown(VK_OEM_4), Char(u'['), KeyDown(VK_OEM_5), Char(u'\\'), KeyDown(VK_OEM_6), Char(u']'),
          KeyDown(VK_OEM_7), Char(u'\''), KeyDown(VK_OEM_3), Char(u'`')}},
        {"KP_Multiply KP_Add KP_Subtract KP_Divide",
         {KeyDown(VK_MULTIPLY), Char(u'*'), KeyDown(VK_ADD), Char(u'+'), KeyDown(VK_SUBTRACT), Char(u'-'),
          KeyDown(VK_DIVIDE), Char(u'/')}},
        // NumLock is off here (see below): the keypad types digits once it is on.
        {"Num_Lock KP_1 KP_Decimal Num_Lock",
         {KeyDown(0x90), KeyDown(VK_NUMPAD0 + 1), Char(u'1'), KeyDown(VK_DECIMAL), Char(u'.'), KeyDown(0x90)}},
    };
    // The low bit of GetKeyState is the toggle. NumLock is switched off first so that the keypad
    // case starts from a known state.
    if (GetKeyState(VK_NUMLOCK) & 1) Drive(Keys("Num_Lock"));
    ASSERT_FALSE(GetKeyState(VK_NUMLOCK) & 1) << "NumLock did not go off";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        auto events = Drive(Keys(c.keys));
        EXPECT_EQ(KeyboardLines(events), c.expected);
        // Every key and character has to go to the window that has the keyboard.
        for (const TDisplayEvent& e : events)
            if (e.kind == TDisplayEvent::KeyDown || e.kind == TDisplayEvent::Char) {
                EXPECT_EQ(e.window, window->Id());
            }
    }
}

TEST_F(Win32DisplayTest, AltGrTypesWhatTheLayoutPutsThere) {
    auto window = OpenWindow(Params(UniqueTitle("altgr"), 120, 80));
    // The previous layout is restored by Restore when the test ends, whether it passes, fails or
    // skips.
    const HKL previous = GetKeyboardLayout(0);
    const HKL german = LoadKeyboardLayoutW(L"00000407", KLF_ACTIVATE);
    struct Restore {
        HKL layout;
        ~Restore() { ActivateKeyboardLayout(layout, 0); }
    } restore{previous};
    // The low word of an HKL is its language id. The test is skipped when the switch did not take.
    if (!german || LOWORD(reinterpret_cast<UINT_PTR>(GetKeyboardLayout(0))) != 0x0407)
        GTEST_SKIP() << "the German keyboard layout cannot be switched to here (the layout stays "
                     << std::hex << reinterpret_cast<UINT_PTR>(GetKeyboardLayout(0)) << ")";
    // AltGr comes as Ctrl+Alt: what it types is text, a combination that types nothing a shortcut.
    const TShiftState ctrl{ssCtrl}, ctrlAlt{ssCtrl, ssAlt};
    // Each case begins with Ctrl and then Alt held, as AltGr arrives.
    const std::vector<std::string> prefix{KeyDown(VK_CONTROL, ctrl), KeyDown(VK_MENU, ctrlAlt)};
    struct Case {
        const char* keys;
        std::vector<std::string> expected;  // after Ctrl and Alt
    };
    const Case cases[] = {
        {"ctrl+alt+q", {KeyDown('Q', ctrlAlt), Char(u'@')}},
        {"ctrl+alt+e", {KeyDown('E', ctrlAlt), Char(u'€')}},
        {"ctrl+alt+a", {KeyDown('A', ctrlAlt)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case's own lines are appended after the shared Ctrl and Alt prefix.
        std::vector<std::string> expected = prefix;
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(KeyboardLines(Drive(Keys(c.keys))), expected);
    }
}

TEST_F(Win32DisplayTest, TypedTextArrivesAsUtf16Units) {
    auto window = OpenWindow(Params(UniqueTitle("text"), 120, 80));
    // Both texts hold characters outside the BMP, so one character can give two Char lines, one
    // for each surrogate.
    for (const WideString& text : {WideString(u"aé\U0001F600"), WideString(u"Grüße €\U0001D11E")}) {
        SCOPED_TRACE(WideToUtf8(text));
        std::vector<std::string> expected;
        for (char16_t unit : text) expected.push_back(Char(unit));
        // Injected text has no keys of its own: characters alone, even with Ctrl held.
        EXPECT_EQ(KeyboardLines(Drive(Text(text))), expected);
        // Ctrl's own KeyDown is removed below, so what is left has to be exactly the characters.
        auto held = Drive(Join({Hold(VK_CONTROL), Text(text), Let(VK_CONTROL)}));
        std::erase_if(held,
                      [](const TDisplayEvent& e) { return e.kind == TDisplayEvent::KeyDown && e.key == VK_CONTROL; });
        EXPECT_EQ(KeyboardLines(held), expected) << "with Ctrl held";
    }
}

// An owner and a dialog are opened, and the keyboard's owner is checked after each change.
TEST_F(Win32DisplayTest, HidingTheActiveWindowGivesTheKeyboardBack) {
    auto owner = OpenWindow(Params(UniqueTitle("owner"), 120, 80, 20, 50));
    TWindowParams params = Params(UniqueTitle("dialog"), 120, 80, 300, 50);
    params.dialog = true;
    auto dialog = OpenWindow(params);

    // The window that received the X key press, or 0 when none did.
    auto keyWindow = [&] {
        for (const TDisplayEvent& e : Drive(Keys("x")))
            if (e.kind == TDisplayEvent::KeyDown && e.key == 'X') return e.window;
        return 0u;
    };
    EXPECT_EQ(keyWindow(), dialog->Id());
    dialog->Hide();
    EXPECT_EQ(keyWindow(), owner->Id()) << "after hiding the dialog";
    dialog->Show();
    EXPECT_EQ(keyWindow(), dialog->Id()) << "after showing it again";
    dialog.reset();
    EXPECT_EQ(keyWindow(), owner->Id()) << "after destroying the dialog";
}

TEST_F(Win32DisplayTest, CloseBoxAndAltF4AskToCloseWithoutClosing) {
    const WideString title = UniqueTitle("close");
    auto window = OpenWindow(Params(title, 120, 80, 100, 100));
    HWND hwnd = FindByTitle(title);
    ASSERT_NE(hwnd, nullptr);
    struct Case {
        const char* what;
        std::function<void()> ask;
    };
    // One close request is posted as the close box's system command, the other is injected as
    // Alt+F4.
    const Case cases[] = {
        {"the close box", [&] { PostMessageW(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Alt+F4", [&] { SendAll(Keys("alt+F4")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.ask();
        auto events = CollectUntil([](const TDisplayEvent& e) { return e.kind == TDisplayEvent::CloseRequest; });
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().window, window->Id());
        // The display only reports CloseRequest; closing is left to the application.
        EXPECT_TRUE(IsWindowVisible(hwnd)) << "the system closed the window itself";
    }
}

// --- mouse ----------------------------------------------------------------------------------

TEST_F(Win32DisplayTest, MouseEventsCarryClientCoordinatesButtonsAndModifiers) {
    // The client area is 300x200 at 60,40, so screen 160,100 is client 100,60.
    auto window = OpenWindow(Params(UniqueTitle("mouse"), 300, 200, 60, 40));
    using K = TDisplayEvent;
    struct Case {
        const char* what;
        // Screen coordinates: the client area starts at 60,40. Each step is taken before the next
        // is sent: the system routes input to a window as it comes, before the window could react.
        std::vector<TInput> steps;
        std::vector<std::string> expected;
    };
    // The second press of a double click carries ssDouble. In "drag outside", 500,400 becomes
    // 440,360, well outside the 300x200 client, yet it is still reported to this window while the
    // button is held.
    const Case cases[] = {
        {"left click", {Join({MoveTo(160, 100), Click(mbLeft)})},
         {Move(100, 60), Mouse(K::MouseDown, mbLeft, 100, 60, {ssLeft}), Mouse(K::MouseUp, mbLeft, 100, 60)}},
        {"right click with Ctrl", {Join({MoveTo(80, 50), Hold(VK_CONTROL), Click(mbRight), Let(VK_CONTROL)})},
         {Move(20, 10), Mouse(K::MouseDown, mbRight, 20, 10, {ssCtrl, ssRight}),
          Mouse(K::MouseUp, mbRight, 20, 10, {ssCtrl})}},
        {"middle click with Alt and Shift",
         {Join({MoveTo(300, 200), Hold(VK_MENU), Hold(VK_SHIFT), Click(mbMiddle), Let(VK_SHIFT), Let(VK_MENU)})},
         {Move(240, 160), Mouse(K::MouseDown, mbMiddle, 240, 160, {ssShift, ssAlt, ssMiddle}),
          Mouse(K::MouseUp, mbMiddle, 240, 160, {ssShift, ssAlt})}},
        {"double click", {Join({MoveTo(200, 150), Click(mbLeft), Click(mbLeft)})},
         {Move(140, 110), Mouse(K::MouseDown, mbLeft, 140, 110, {ssLeft}), Mouse(K::MouseUp, mbLeft, 140, 110),
          Mouse(K::MouseDown, mbLeft, 140, 110, {ssLeft, ssDouble}), Mouse(K::MouseUp, mbLeft, 140, 110)}},
        // A drag, the right button held under it.
        {"drag",
         {Join({MoveTo(100, 200), Press(mbRight), Press(mbLeft)}),
          Join({MoveTo(150, 210), Release(mbLeft), Release(mbRight)})},
         {Move(40, 160), Mouse(K::MouseDown, mbRight, 40, 160, {ssRight}),
          Mouse(K::MouseDown, mbLeft, 40, 160, {ssLeft, ssRight}), Move(90, 170, {ssLeft, ssRight}),
          Mouse(K::MouseUp, mbLeft, 90, 170, {ssRight}), Mouse(K::MouseUp, mbRight, 90, 170)}},
        // Out of the window and back: the held button keeps the pointer reporting here.
        {"drag outside", {Join({MoveTo(70, 60), Press(mbLeft)}), Join({MoveTo(500, 400), Release(mbLeft)})},
         {Move(10, 20), Mouse(K::MouseDown, mbLeft, 10, 20, {ssLeft}), Move(440, 360, {ssLeft}),
          Mouse(K::MouseUp, mbLeft, 440, 360)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TDisplayEvent> events;
        // Each step is driven and finished before the next is sent.
        for (const TInput& step : c.steps) {
            auto more = Drive(step);
            events.insert(events.end(), more.begin(), more.end());
        }
        EXPECT_EQ(MouseLines(events), c.expected);
        for (const TDisplayEvent& e : events)
            if (e.kind == K::MouseDown || e.kind == K::MouseUp) {
                EXPECT_EQ(e.window, window->Id());
            }
    }
}

// Capture set by a held button, kept by CaptureMouse(true) after the release, and gone once it is
// asked off.
TEST_F(Win32DisplayTest, CaptureLastsWhileAButtonIsHeldOrAskedFor) {
    const WideString title = UniqueTitle("capture");
    auto window = OpenWindow(Params(title, 200, 150, 100, 100));
    HWND hwnd = FindByTitle(title);
    ASSERT_NE(hwnd, nullptr);
    // 150,150 is inside the 200x150 client placed at 100,100.
    Drive(Join({MoveTo(150, 150), Press(mbLeft)}));
    EXPECT_EQ(GetCapture(), hwnd) << "while the button is held";
    FDisplay->CaptureMouse(true);
    Drive(Release(mbLeft));
    EXPECT_EQ(GetCapture(), hwnd) << "asked for, after the release";
    FDisplay->CaptureMouse(false);
    EXPECT_EQ(GetCapture(), nullptr);
    Drive(Click(mbLeft));
    EXPECT_EQ(GetCapture(), nullptr) << "after a click";
}

// Two windows side by side. The one opened last has the keyboard; the other is only under the
// pointer later.
TEST_F(Win32DisplayTest, WheelGoesToTheWindowUnderThePointerAndLeavingArrives) {
    auto behind = OpenWindow(Params(UniqueTitle("behind"), 200, 150, 400, 60));
    auto front = OpenWindow(Params(UniqueTitle("wheel"), 200, 150, 70, 60));
    auto lines = [&](const std::vector<TDisplayEvent>& events) {
        std::vector<std::string> result;
        for (const TDisplayEvent& e : events)
            if (e.kind == TDisplayEvent::MouseWheel || e.kind == TDisplayEvent::MouseLeave)
                result.push_back(Describe(e) + (e.window == front->Id()    ? " in front"
                                                : e.window == behind->Id() ? " behind"
                                                                           : " elsewhere"));
        return result;
    };
    // Leaving is noticed on the system's own time, not with the move: waited for.
    auto leave = [&] {
        // CollectUntil waits for the leave, which the system sends some time after the move.
        return lines(CollectUntil([](const TDisplayEvent& e) { return e.kind == TDisplayEvent::MouseLeave; }));
    };
    // Notches away from and towards the user.
    EXPECT_EQ(lines(Drive(
                  Join({MoveTo(120, 100), Wheel(120), Wheel(120), Hold(VK_CONTROL), Wheel(-120), Let(VK_CONTROL)}))),
              (std::vector<std::string>{"MouseWheel +120 50,40 [] in front", "MouseWheel +120 50,40 [] in front",
                                        "MouseWheel -120 50,40 [ctrl] in front"}));
    // Sent without Drive: the leave is waited for on its own below.
    SendAll(MoveTo(430, 70));
    EXPECT_EQ(leave(), std::vector<std::string>{"MouseLeave in front"});
    // Over the window without the keyboard.
    EXPECT_EQ(lines(Drive(Wheel(-240))), std::vector<std::string>{"MouseWheel -240 30,10 [] behind"});
    SendAll(MoveTo(900, 700));
    EXPECT_EQ(leave(), std::vector<std::string>{"MouseLeave behind"});
}

TEST_F(Win32DisplayTest, CursorShapesShowOverTheClientArea) {
    auto window = OpenWindow(Params(UniqueTitle("cursor"), 200, 150, 100, 100));
    // 180,170 is inside the client, which spans 100..300 across and 100..250 down, so WM_SETCURSOR
    // comes to this window.
    Drive(MoveTo(180, 170));
    struct Case {
        TCursor cursor;
        LPCWSTR system;
    };
    const Case cases[] = {
        {crIBeam, MAKEINTRESOURCEW(32513)},    {crSizeWE, MAKEINTRESOURCEW(32644)},
        {crHSplit, MAKEINTRESOURCEW(32644)},   {crHandPoint, MAKEINTRESOURCEW(32649)},
        {crHourGlass, MAKEINTRESOURCEW(32514)}, {crDefault, MAKEINTRESOURCEW(32512)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursor);
        FDisplay->SetCursor(c.cursor);
        CURSORINFO info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetCursorInfo(&info));
        // Compared with the shared system cursor loaded by the resource id each case names.
        EXPECT_EQ(info.hCursor, LoadCursorW(nullptr, c.system)) << "at once";
        // The system asks again on every move (WM_SETCURSOR): the shape stays.
        Drive(Join({MoveTo(181, 171), MoveTo(180, 170)}));
        ASSERT_TRUE(GetCursorInfo(&info));
        EXPECT_EQ(info.hCursor, LoadCursorW(nullptr, c.system)) << "after a move";
    }
}

TEST_F(Win32DisplayTest, PopupShowsBelowItsOwnersEdgeWithoutTakingTheKeyboard) {
    const WideString ownerTitle = UniqueTitle("owner");
    auto owner = OpenWindow(Params(ownerTitle, 200, 100, 40, 30));
    HWND ownerHandle = FindByTitle(ownerTitle);
    const TBitmap ownerFrame = Pattern(200, 100, 4);
    owner->Present(ownerFrame, {0, 0, 200, 100});

    // Its top half over the owner, its bottom half below the owner's bottom edge (y = 130).
    TWindowParams popupParams = Params(UniqueTitle("popup"), 90, 60, 70, 100);
    // Overrides the frame offset Params added, since a pop-up has no frame.
    popupParams.left = 70;  // a pop-up has no frame: placed by its client area
    popupParams.top = 100;
    popupParams.popup = true;
    popupParams.owner = owner->Id();
    auto popup = FDisplay->NewWindow(popupParams);
    HWND popupHandle = FindByTitle(popupParams.title);
    ASSERT_NE(popupHandle, nullptr);
    EXPECT_EQ(GetWindow(popupHandle, GW_OWNER), ownerHandle);
    const LONG exStyle = GetWindowLongW(popupHandle, GWL_EXSTYLE);
    // Topmost, never activated and kept out of the taskbar.
    EXPECT_EQ(exStyle & (WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW),
              WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetWindowLongW(popupHandle, GWL_STYLE) & (WS_POPUP | WS_CAPTION), WS_POPUP);
    popup->Show();
    const TBitmap popupFrame = Pattern(90, 60, 9);
    popup->Present(popupFrame, {0, 0, 90, 60});
    EXPECT_EQ(popup->ScreenOrigin(), (TPoint{70, 100}));

    // Keys and a click on the pop-up leave the keyboard with the owner.
    auto events = Drive(Join({Keys("x"), MoveTo(100, 140), Click(mbLeft)}));
    bool clicked = false;
    for (const TDisplayEvent& e : events) {
        EXPECT_FALSE(e.kind == TDisplayEvent::Activate && e.window == popup->Id()) << "the pop-up took the keyboard";
        EXPECT_FALSE(e.kind == TDisplayEvent::Deactivate) << "the owner lost the keyboard";
        if (e.kind == TDisplayEvent::KeyDown && e.key == 'X') {
            EXPECT_EQ(e.window, owner->Id());
        }
        if (e.kind == TDisplayEvent::MouseDown) {
            clicked = true;
            EXPECT_EQ(e.window, popup->Id());
            EXPECT_EQ((TPoint{e.x, e.y}), (TPoint{30, 40}));
        }
    }
    EXPECT_TRUE(clicked);
    EXPECT_EQ(GetForegroundWindow(), ownerHandle);

    // 70,100 to 160,160 is the 90x60 pop-up.
    EXPECT_EQ(ScreenDifference({70, 100, 160, 160}, popupFrame), "") << "pop-up pixels differ on the screen";
    // The owner's client starts at 40,30, so screen 42,32..62,52 is owner pixels 2..22, clear of
    // the pop-up.
    EXPECT_EQ(ScreenDifference({42, 32, 62, 52}, Crop(ownerFrame, {2, 2, 22, 22})), "") << "the owner around it";

    popup->MoveTo(300, 200);
    EXPECT_EQ(popup->ScreenOrigin(), (TPoint{300, 200}));
    EXPECT_EQ(ScreenDifference({300, 200, 390, 260}, popupFrame), "") << "after moving";
    // The owner's window goes first (a form closing with its list open): the pop-up stays usable.
    owner.reset();
    EXPECT_TRUE(IsWindow(popupHandle));
    EXPECT_EQ(popup->ScreenOrigin(), (TPoint{300, 200}));
    popup->Hide();
    EXPECT_FALSE(IsWindowVisible(popupHandle));
}

// --- dialogs, waking, clipboard ------------------------------------------------------------

struct TDialogSearch {
    // The window the dialog must be owned by, or null to accept any owner.
    HWND owner;
    // The match, left null when none is found.
    HWND found;
};

// An EnumWindows callback: TRUE goes on to the next window, FALSE stops at the first match.
BOOL CALLBACK MatchDialog(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<TDialogSearch*>(param);
    wchar_t name[16] = {};
    // A 16-unit buffer is enough for the class name compared below.
    GetClassNameW(hwnd, name, 16);
    DWORD process = 0;
    GetWindowThreadProcessId(hwnd, &process);
    // A visible dialog-class window of this process and, when an owner was given, owned by it.
    if (!IsWindowVisible(hwnd) || std::wstring(name) != L"#32770" || process != GetCurrentProcessId() ||
        (search->owner && GetWindow(hwnd, GW_OWNER) != search->owner))
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

// A dialog box the system shows for `owner` (for any window of this process when nullptr), or
// nullptr.
HWND OwnedDialog(HWND owner) {
    TDialogSearch search{owner, nullptr};
    EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Another window is opened first, so the dialog has to be owned by the window that is active and
// not just by any window of the process.
TEST_F(Win32DisplayTest, ColourDialogRunsModallyOverTheActiveWindow) {
    const WideString title = UniqueTitle("dialog owner");
    auto other = OpenWindow(Params(UniqueTitle("not the owner"), 100, 80, 400, 100));
    auto window = OpenWindow(Params(title, 200, 150, 100, 100));
    HWND owner = FindByTitle(title);
    ASSERT_NE(owner, nullptr);
    struct Case {
        const char* button;
        WPARAM command;
        bool confirmed;
    };
    // One case confirms the dialog and the other cancels it.
    const Case cases[] = {{"OK", IDOK, true}, {"Cancel", IDCANCEL, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The user's part, from another thread while the dialog's own loop runs here.
        std::atomic<bool> found{false}, ownerDisabled{false};
        // Looks every 20 ms until kPatience runs out, while this thread sits in the dialog's loop.
        std::thread user([&] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatience);
            while (std::chrono::steady_clock::now() < deadline) {
                if (HWND dialog = OwnedDialog(owner)) {
                    found = true;
                    ownerDisabled = !IsWindowEnabled(owner);
                    // Posted rather than sent, so this thread never waits on the thread that runs
                    // the dialog.
                    PostMessageW(dialog, WM_COMMAND, c.command, 0);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            // Not over its owner: closed all the same, so that the test can report it.
            if (HWND stray = OwnedDialog(nullptr)) PostMessageW(stray, WM_COMMAND, IDCANCEL, 0);
        });
        TColorDialogRequest request;
        request.Color = clRed;
        std::optional<bool> confirmed;
        {
            Watchdog watchdog("the colour dialog");
            // Blocks in the dialog's modal loop until the command posted above closes it.
            confirmed = FDisplay->NativeColorDialog(request);
        }
        user.join();
        ASSERT_TRUE(found) << "no dialog owned by the active window";
        EXPECT_TRUE(ownerDisabled) << "the owner took input while its dialog ran";
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_EQ(confirmed, std::optional<bool>(c.confirmed));
        // The dialog's chosen colour was never changed, so clRed stays after OK and after Cancel
        // alike.
        EXPECT_EQ(request.Color, clRed);
    }
}


TEST_F(Win32DisplayTest, WakeFromAnotherThreadEndsAnEndlessWait) {
    // Run once without a window and once with one.
    for (bool withWindow : {false, true}) {
        SCOPED_TRACE(withWindow ? "with a window" : "without a window");
        std::unique_ptr<IWindow> window;
        if (withWindow) window = OpenWindow(Params(UniqueTitle("wake"), 50, 40));
        TDisplayEvent e;
        // Drains whatever is pending, so that the checks below start from an empty queue.
        while (FDisplay->NextEvent(e, 0)) {
        }
        EXPECT_FALSE(FDisplay->NextEvent(e, 0));
        // With nothing pending, even a 30 ms wait returns false.
        EXPECT_FALSE(FDisplay->NextEvent(e, 30));

        std::thread waker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));  // likely blocked by now
            FDisplay->Wake();
        });
        bool woken;
        {
            Watchdog watchdog("NextEvent(-1) after Wake()");
            // -1 waits without a timeout; the watchdog stops a wait that the wake-up never ends.
            woken = FDisplay->NextEvent(e, -1);
        }
        waker.join();
        ASSERT_TRUE(woken);
        EXPECT_EQ(e.kind, TDisplayEvent::Wake);

        // A burst from many threads is one wake-up, not a flooded queue...
        std::vector<std::thread> threads;
        // 4 threads × 1000 calls is 4000 wake-ups, which have to leave a single Wake event.
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < 1000; ++i) FDisplay->Wake();
            });
        for (auto& t : threads) t.join();
        int wakes = 0;
        while (FDisplay->NextEvent(e, 0)) wakes += e.kind == TDisplayEvent::Wake;
        // Exactly one Wake has to be found in what was queued.
        EXPECT_EQ(wakes, 1);
        // ...and once taken, the next one counts again.
        FDisplay->Wake();
        ASSERT_TRUE(FDisplay->NextEvent(e, 0));
        EXPECT_EQ(e.kind, TDisplayEvent::Wake);
    }
}

// What another program reads from the clipboard, or puts there.
WideString ForeignClipboardText() {
    // Reads the clipboard with the plain Win32 calls another program would use.
    WideString text;
    // Opened with no owner window; when it cannot be opened, a marker text comes back instead.
    if (!OpenClipboard(nullptr)) return u"(cannot open the clipboard)";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const char16_t*>(GlobalLock(data))) {
            // Copies up to the first NUL, as any reader of CF_UNICODETEXT would.
            text = units;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Puts text on the clipboard the way another program would.
void SetForeignClipboardText(const WideString& text) {
    // Room for the text plus its terminating NUL, which the copy below includes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    ASSERT_NE(block, nullptr);
    auto* units = static_cast<char16_t*>(GlobalLock(block));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, units);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    // EmptyClipboard frees what was there and makes this caller the owner, which SetClipboardData
    // needs; on success the block belongs to the system.
    EmptyClipboard();
    EXPECT_NE(SetClipboardData(CF_UNICODETEXT, block), nullptr);
    CloseClipboard();
}

TEST_F(Win32DisplayTest, ClipboardKeepsUnicodeText) {
    auto window = FDisplay->NewWindow(Params(UniqueTitle("clip"), 50, 40));
    // The empty string is tested as well, and so are a newline and characters outside the BMP.
    const WideString texts[] = {u"Grüße €\U0001D11E", u"a\U0001F600b", u"two\nlines", u"plain", u""};
    for (const WideString& text : texts) {
        SCOPED_TRACE(WideToUtf8(text));
        FDisplay->SetClipboardText(text);
        EXPECT_EQ(FDisplay->ClipboardText(), text);
        EXPECT_EQ(ForeignClipboardText(), text) << "as other programs see it";
        const WideString theirs = u"from elsewhere: " + text;
        SetForeignClipboardText(theirs);
        EXPECT_EQ(FDisplay->ClipboardText(), theirs);
    }
    // A NUL would end the text for every reader: the rest arrives, the NUL as U+FFFD.
    FDisplay->SetClipboardText(WideString(u"a\0b\tc", 5));
    EXPECT_EQ(ForeignClipboardText(), u"a\uFFFDb\tc");
    EXPECT_EQ(FDisplay->ClipboardText(), u"a\uFFFDb\tc");
}

}  // namespace

#endif  // _WIN32
