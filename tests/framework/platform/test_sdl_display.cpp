// The SDL2 display on a real X server: what the server shows, input synthesised with xdotool.
// Run under Xvfb without a window manager:
//   xvfb-run -a -s "-screen 0 1024x768x24" ./framework_tests --gtest_filter='Sdl*'
// Without DISPLAY (or when SDL cannot open it) the tests are skipped. They share the server's
// keyboard focus and pointer: do not run two of them at once on one server.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/keys.h"
#include "framework/core/strings.h"
#include "framework/platform/sdl/sdl_display.h"
#include "framework/platform/shared/keyboard.h"
#include "framework/platform/sdl/x11_errors.h"
#include "display_test_util.h"
#include "system_test_util.h"
#include "x11_probe.h"
#include "tests/support/xvfb.h"

using namespace korvane;

using systest::ScopedEnv;

using namespace korvane::displaytest;

namespace {

constexpr int kPatience = 10000;  // ms to wait for something the server should send at once

bool HaveXdotool() { return RunCommand("command -v xdotool >/dev/null 2>&1"); }

std::string UniqueTitle(const std::string& what) {
    static int serial = 0;
    return "korvane-sdl-" + what + "-" + std::to_string(getpid()) + "-" + std::to_string(++serial);
}

class SdlDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveXServer()) GTEST_SKIP() << "DISPLAY is not set: these tests need an X server (xvfb-run)";
        std::string error;
        FDisplay = CreateSdlDisplay(error);
        if (!FDisplay) GTEST_SKIP() << "SDL cannot open the display: " << error;
    }

    // Creates and shows a window, then waits until the server has exposed it and given it the keyboard.
    std::unique_ptr<IWindow> OpenWindow(TWindowParams params) {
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

    TWindowParams Params(const std::string& title, int width, int height) {
        TWindowParams p;
        p.title = Utf8ToWide(title);
        p.clientWidth = width;
        p.clientHeight = height;
        return p;
    }

    // Events up to and including the first that `done` accepts; fails when none comes in time.
    std::vector<TDisplayEvent> CollectUntil(const std::function<bool(const TDisplayEvent&)>& done,
                                            const std::function<bool()>& giveUp = {}) {
        std::vector<TDisplayEvent> events;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPatience);
        TDisplayEvent e;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!FDisplay->NextEvent(e, 100)) {
                if (giveUp && giveUp()) break;
                continue;
            }
            events.push_back(e);
            if (done(e)) return events;
        }
        ADD_FAILURE() << "the expected event did not come";
        return events;
    }

    // Runs `xdotool <args>`, then presses Pause as an end mark (in a command of its own: "type"
    // takes the rest of its line as text), and returns the events up to the mark, less its own.
    // The events are taken while xdotool runs: a character missing from the keymap is typed through
    // a temporary mapping, which the window must see before xdotool undoes it.
    std::vector<TDisplayEvent> Drive(const std::string& args) {
        std::atomic<int> result{-1};  // -1 running, 0 failed, 1 done
        std::thread tool([&] {
            result = RunCommand("LC_ALL=C.UTF-8 xdotool " + args + " && xdotool key Pause") ? 1 : 0;
        });
        auto events = CollectUntil(
            [](const TDisplayEvent& e) { return e.kind == TDisplayEvent::KeyUp && e.key == VK_PAUSE; },
            [&] { return result == 0; });
        tool.join();
        EXPECT_EQ(result, 1) << "xdotool " << args;
        std::erase_if(events, [](const TDisplayEvent& e) {
            return (e.kind == TDisplayEvent::KeyDown || e.kind == TDisplayEvent::KeyUp) && e.key == VK_PAUSE;
        });
        return events;
    }

    static std::vector<std::string> KeyboardLines(const std::vector<TDisplayEvent>& events) {
        std::vector<std::string> lines;
        for (const TDisplayEvent& e : events)
            if (e.kind == TDisplayEvent::KeyDown || e.kind == TDisplayEvent::Char) lines.push_back(Describe(e));
        return lines;
    }

    // Mouse events, a move repeated at the same place counted once (entering the window adds one).
    static std::vector<std::string> MouseLines(const std::vector<TDisplayEvent>& events) {
        std::vector<std::string> lines;
        for (const TDisplayEvent& e : events) {
            if (e.kind != TDisplayEvent::MouseDown && e.kind != TDisplayEvent::MouseUp &&
                e.kind != TDisplayEvent::MouseMove)
                continue;
            std::string line = Describe(e);
            if (e.kind == TDisplayEvent::MouseMove && !lines.empty() && lines.back() == line) continue;
            lines.push_back(line);
        }
        return lines;
    }

    struct PopupScene {
        std::unique_ptr<IWindow> owner, popup;
        TBitmap ownerFrame, popupFrame;
        std::string popupId;
    };
    // An owner at 40,30 (200 by 100) and a pop-up for it at 70,100 (90 by 60): the pop-up's top
    // half over the owner, its bottom half below the owner's bottom edge (y = 130).
    PopupScene OpenPopupScene() {
        PopupScene scene;
        TWindowParams params = Params(UniqueTitle("owner"), 200, 100);
        params.centred = false;
        params.left = 40;
        params.top = 30;
        scene.owner = OpenWindow(params);
        scene.ownerFrame = Pattern(200, 100, 4);
        scene.owner->Present(scene.ownerFrame, {0, 0, 200, 100});

        const std::string title = UniqueTitle("popup");
        TWindowParams popupParams = Params(title, 90, 60);
        popupParams.popup = true;
        popupParams.centred = false;
        popupParams.left = 70;
        popupParams.top = 100;
        popupParams.owner = scene.owner->Id();
        scene.popup = FDisplay->NewWindow(popupParams);
        scene.popup->Show();
        scene.popupFrame = Pattern(90, 60, 9);
        scene.popup->Present(scene.popupFrame, {0, 0, 90, 60});
        scene.popupId = FindWindowId(title);
        return scene;
    }

    // Takes what the server sends in the first moments of the pop-up, and presents the frame of
    // every window it exposes again, as the application does.
    std::vector<TDisplayEvent> Settle(PopupScene& scene) {
        auto events = Drive("sleep 0.3");
        for (const TDisplayEvent& e : events) {
            if (e.kind != TDisplayEvent::Expose) continue;
            if (e.window == scene.owner->Id()) scene.owner->Present(scene.ownerFrame, {0, 0, 200, 100});
            if (e.window == scene.popup->Id()) scene.popup->Present(scene.popupFrame, {0, 0, 90, 60});
        }
        return events;
    }

    std::unique_ptr<IDisplay> FDisplay;
};

// --- opening ------------------------------------------------------------------------------

TEST(SdlDisplayOpen, WithoutAServerReportsWhyAndLeavesSdlUsable) {
    int unused = 917;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(unused))) ++unused;
    const std::string nobody = ":" + std::to_string(unused);
    struct Case {
        const char* display;
        const char* driver;
    };
    const Case cases[] = {
        {nobody.c_str(), "x11"},
        {nullptr, "x11"},
        // SDL's own choice: its offscreen fallback draws where nobody sees, which is no display.
        {nobody.c_str(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.display ? c.display : "DISPLAY unset") + ", driver " + (c.driver ? c.driver : "unset"));
        // A console with a graphics card could open it directly.
        if (!c.driver && std::filesystem::exists("/dev/dri")) continue;
        ScopedEnv x("DISPLAY", c.display);
        ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);  // where Wayland's default socket would be
        ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
        std::string error;
        std::unique_ptr<IDisplay> d = CreateSdlDisplay(error);
        EXPECT_EQ(d, nullptr);
        EXPECT_FALSE(error.empty());
    }
    if (!HaveXServer()) return;  // the rest needs the real server back
    std::string error;
    std::unique_ptr<IDisplay> d = CreateSdlDisplay(error);
    ASSERT_NE(d, nullptr) << "a failed attempt spoilt the next one: " << error;
    EXPECT_NE(d->NewWindow(TWindowParams{u"after a failure", 40, 30})->Id(), 0u);
}

// --- windows and frames ---------------------------------------------------------------------

TEST_F(SdlDisplayTest, ScreenShowsExactlyThePresentedFrame) {
    if (!HaveXdotool() || !RunCommand("command -v import >/dev/null 2>&1"))
        GTEST_SKIP() << "needs xdotool and ImageMagick's import";
    struct Case {
        int width, height;
        bool centred;
        TRect change;  // updated by a second, partial present
    };
    const Case cases[] = {
        {160, 120, true, {10, 5, 40, 25}},
        {97, 61, false, {0, 60, 97, 61}},  // odd width; the last row alone
        {1, 1, false, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        TWindowParams params = Params(UniqueTitle("frame"), c.width, c.height);
        params.centred = c.centred;
        params.left = 13;
        params.top = 7;
        auto window = OpenWindow(params);
        const std::string id = FindWindowId(WideToUtf8(params.title));
        ASSERT_FALSE(id.empty());

        TBitmap frame = Pattern(c.width, c.height, 1);
        window->Present(frame, {0, 0, c.width, c.height});
        TBitmap shown;
        ASSERT_TRUE(CaptureWindow(id, shown));
        EXPECT_EQ(Difference(frame, shown), "");

        const TBitmap changed = Pattern(c.width, c.height, 2);
        for (int y = c.change.Top; y < c.change.Bottom; ++y)
            for (int x = c.change.Left; x < c.change.Right; ++x) frame.SetPixel(x, y, changed.Pixel(x, y));
        window->Present(frame, c.change);
        ASSERT_TRUE(CaptureWindow(id, shown));
        EXPECT_EQ(Difference(frame, shown), "") << "after a partial present";

        const int width = c.width + 23, height = c.height + 11;
        window->SetClientSize(width, height);
        frame = Pattern(width, height, 3);
        window->Present(frame, {0, 0, width, height});
        ASSERT_TRUE(CaptureWindow(id, shown));
        EXPECT_EQ(Difference(frame, shown), "") << "after SetClientSize";
    }
}

TEST_F(SdlDisplayTest, WindowsArePlacedTitledShownAndHidden) {
    if (!HaveXdotool()) GTEST_SKIP() << "needs xdotool";
    const TSize screen = FDisplay->ScreenSize();
    std::istringstream geometry(CommandOutput("xdotool getdisplaygeometry"));
    TSize reported;
    geometry >> reported.cx >> reported.cy;
    EXPECT_EQ(screen, reported);

    struct Case {
        bool centred, resizable, dialog;
        int left, top, width, height;
        bool fixedSize;
    };
    const Case cases[] = {
        {true, false, false, 0, 0, 200, 150, true},
        {false, true, false, 30, 20, 97, 61, false},
        {false, true, true, 5, 300, 120, 80, true},  // a dialog never resizes
    };
    for (const Case& c : cases) {
        const std::string title = UniqueTitle("Grüße Ω");
        SCOPED_TRACE(title);
        TWindowParams params = Params(title, c.width, c.height);
        params.centred = c.centred;
        params.resizable = c.resizable;
        params.dialog = c.dialog;
        params.left = c.left;
        params.top = c.top;
        auto window = FDisplay->NewWindow(params);
        const std::string id = FindWindowId(title);
        ASSERT_FALSE(id.empty()) << "no window with the UTF-8 title";
        EXPECT_FALSE(WindowVisible(id)) << "visible before Show";

        window->Show();
        EXPECT_TRUE(WindowVisible(id));
        const int left = c.centred ? (screen.cx - c.width) / 2 : c.left;
        const int top = c.centred ? (screen.cy - c.height) / 2 : c.top;
        const std::string where = CommandOutput("xdotool getwindowgeometry " + id);
        EXPECT_NE(where.find("Position: " + std::to_string(left) + "," + std::to_string(top) + " "), std::string::npos)
            << where;
        EXPECT_NE(where.find("Geometry: " + std::to_string(c.width) + "x" + std::to_string(c.height)), std::string::npos)
            << where;
        const std::string hints = CommandOutput("xprop -id " + id + " WM_NORMAL_HINTS 2>/dev/null");
        const std::string fixed = "maximum size: " + std::to_string(c.width) + " by " + std::to_string(c.height);
        if (!hints.empty()) {  // xprop is optional
            EXPECT_EQ(hints.find(fixed) != std::string::npos, c.fixedSize) << hints;
        }

        const std::string renamed = title + " renamed";
        window->SetTitle(Utf8ToWide(renamed));
        EXPECT_EQ(FindWindowId(renamed), id);

        window->Hide();
        EXPECT_FALSE(WindowVisible(id));
        window.reset();
        EXPECT_EQ(FindWindowId(renamed), "") << "still there after destruction";
    }
}

// --- keyboard -------------------------------------------------------------------------------

TEST_F(SdlDisplayTest, KeysArriveAsVirtualKeysWithTheirCharacters) {
    if (!HaveXdotool()) GTEST_SKIP() << "needs xdotool";
    auto window = OpenWindow(Params(UniqueTitle("keys"), 120, 80));
    const TShiftState shift{ssShift}, ctrl{ssCtrl}, alt{ssAlt}, ctrlAlt{ssCtrl, ssAlt};
    struct Case {
        const char* xdotool;
        std::vector<std::string> expected;  // KeyDown and Char events
    };
    const Case cases[] = {
        {"key a", {KeyDown('A'), Char(u'a')}},
        {"type a", {KeyDown('A'), Char(u'a')}},
        {"key shift+a", {KeyDown(VK_SHIFT, shift), KeyDown('A', shift), Char(u'A')}},
        // A shortcut: no character, not even the "e" X11 sends along.
        {"key ctrl+alt+e", {KeyDown(VK_CONTROL, ctrl), KeyDown(VK_MENU, ctrlAlt), KeyDown('E', ctrlAlt)}},
        {"key alt+x", {KeyDown(VK_MENU, alt), KeyDown('X', alt)}},
        {"key ctrl+a ctrl+z", {KeyDown(VK_CONTROL, ctrl), KeyDown('A', ctrl), Char(1), KeyDown(VK_CONTROL, ctrl),
                               KeyDown('Z', ctrl), Char(26)}},
        {"key ctrl+1", {KeyDown(VK_CONTROL, ctrl), KeyDown('1', ctrl)}},
        {"key BackSpace Return KP_Enter Escape",
         {KeyDown(VK_BACK), Char(8), KeyDown(VK_RETURN), Char(13), KeyDown(VK_RETURN), Char(13), KeyDown(VK_ESCAPE),
          Char(27)}},
        {"key Tab shift+Tab Delete", {KeyDown(VK_TAB), KeyDown(VK_SHIFT, shift), KeyDown(VK_TAB, shift), KeyDown(VK_DELETE)}},
        {"key F1 F5 F12", {KeyDown(VK_F1), KeyDown(VK_F1 + 4), KeyDown(VK_F1 + 11)}},
        {"key Left Up Right Down Home End Prior Next Insert",
         {KeyDown(VK_LEFT), KeyDown(VK_UP), KeyDown(VK_RIGHT), KeyDown(VK_DOWN), KeyDown(VK_HOME), KeyDown(VK_END),
          KeyDown(VK_PRIOR), KeyDown(VK_NEXT), KeyDown(VK_INSERT)}},
        {"key space 0 9 shift+5", {KeyDown(VK_SPACE), Char(u' '), KeyDown('0'), Char(u'0'), KeyDown('9'), Char(u'9'),
                                   KeyDown(VK_SHIFT, shift), KeyDown('5', shift), Char(u'%')}},
        {"key comma minus period slash semicolon equal",
         {KeyDown(VK_OEM_COMMA), Char(u','), KeyDown(VK_OEM_MINUS), Char(u'-'), KeyDown(VK_OEM_PERIOD), Char(u'.'),
          KeyDown(VK_OEM_2), Char(u'/'), KeyDown(VK_OEM_1), Char(u';'), KeyDown(VK_OEM_PLUS), Char(u'=')}},
        {"key bracketleft backslash bracketright apostrophe grave",
         {KeyDown(VK_OEM_4), Char(u'['), KeyDown(VK_OEM_5), Char(u'\\'), KeyDown(VK_OEM_6), Char(u']'),
          KeyDown(VK_OEM_7), Char(u'\''), KeyDown(VK_OEM_3), Char(u'`')}},
        {"key KP_Multiply KP_Add KP_Subtract KP_Divide",
         {KeyDown(VK_MULTIPLY), Char(u'*'), KeyDown(VK_ADD), Char(u'+'), KeyDown(VK_SUBTRACT), Char(u'-'),
          KeyDown(VK_DIVIDE), Char(u'/')}},
        // NumLock off (the server's default): the keypad moves the caret and types nothing.
        {"key KP_End KP_Up KP_Delete", {KeyDown(VK_END), KeyDown(VK_UP), KeyDown(VK_DELETE)}},
        {"key Num_Lock KP_End KP_Delete Num_Lock",
         {KeyDown(0x90), KeyDown(VK_NUMPAD0 + 1), Char(u'1'), KeyDown(VK_DECIMAL), Char(u'.'), KeyDown(0x90)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdotool);
        auto events = Drive(c.xdotool);
        EXPECT_EQ(KeyboardLines(events), c.expected);
        for (const TDisplayEvent& e : events)
            if (e.kind == TDisplayEvent::KeyDown || e.kind == TDisplayEvent::Char) {
                EXPECT_EQ(e.window, window->Id());
            }
    }
}

TEST_F(SdlDisplayTest, TypedTextArrivesAsUtf16Units) {
    if (!HaveXdotool()) GTEST_SKIP() << "needs xdotool";
    auto window = OpenWindow(Params(UniqueTitle("text"), 120, 80));
    // é and the emoji are not on the server's keymap: xdotool maps them for a moment, hence the delay.
    auto events = Drive("type --delay 300 'aé😀'");
    std::vector<std::string> chars;
    for (const TDisplayEvent& e : events)
        if (e.kind == TDisplayEvent::Char) chars.push_back(Describe(e));
    EXPECT_EQ(chars, (std::vector<std::string>{Char(u'a'), Char(u'é'), Char(0xD83D), Char(0xDE00)}));
}

TEST_F(SdlDisplayTest, HidingTheActiveWindowGivesTheKeyboardBack) {
    if (!HaveXdotool()) GTEST_SKIP() << "needs xdotool";
    TWindowParams params = Params(UniqueTitle("owner"), 120, 80);
    params.centred = false;
    auto owner = OpenWindow(params);
    params.title = Utf8ToWide(UniqueTitle("dialog"));
    params.left = 300;
    params.dialog = true;
    auto dialog = OpenWindow(params);

    auto keyWindow = [&] {
        for (const TDisplayEvent& e : Drive("key x"))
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

// --- mouse ----------------------------------------------------------------------------------

TEST_F(SdlDisplayTest, MouseEventsCarryClientCoordinatesButtonsAndModifiers) {
    if (!HaveXdotool()) GTEST_SKIP() << "needs xdotool";
    TWindowParams params = Params(UniqueTitle("mouse"), 300, 200);
    params.centred = false;
    params.left = 60;
    params.top = 40;
    auto window = OpenWindow(params);
    using K = TDisplayEvent;
    struct Case {
        const char* xdotool;  // screen coordinates: the client area starts at 60,40
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"mousemove 160 100 click 1",
         {Move(100, 60), Mouse(K::MouseDown, mbLeft, 100, 60, {ssLeft}), Mouse(K::MouseUp, mbLeft, 100, 60)}},
        {"mousemove 80 50 keydown ctrl click 3 keyup ctrl",
         {Move(20, 10), Mouse(K::MouseDown, mbRight, 20, 10, {ssCtrl, ssRight}),
          Mouse(K::MouseUp, mbRight, 20, 10, {ssCtrl})}},
        {"mousemove 300 200 click 2",
         {Move(240, 160), Mouse(K::MouseDown, mbMiddle, 240, 160, {ssMiddle}), Mouse(K::MouseUp, mbMiddle, 240, 160)}},
        {"mousemove 200 150 click --repeat 2 --delay 50 1",
         {Move(140, 110), Mouse(K::MouseDown, mbLeft, 140, 110, {ssLeft}), Mouse(K::MouseUp, mbLeft, 140, 110),
          Mouse(K::MouseDown, mbLeft, 140, 110, {ssLeft, ssDouble}), Mouse(K::MouseUp, mbLeft, 140, 110)}},
        // A drag, the right button held under it.
        {"mousemove 100 200 mousedown 3 mousedown 1 mousemove 150 210 mouseup 1 mouseup 3",
         {Move(40, 160), Mouse(K::MouseDown, mbRight, 40, 160, {ssRight}),
          Mouse(K::MouseDown, mbLeft, 40, 160, {ssLeft, ssRight}), Move(90, 170, {ssLeft, ssRight}),
          Mouse(K::MouseUp, mbLeft, 90, 170, {ssRight}), Mouse(K::MouseUp, mbRight, 90, 170)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdotool);
        auto events = Drive(c.xdotool);
        EXPECT_EQ(MouseLines(events), c.expected);
        for (const TDisplayEvent& e : events)
            if (e.kind == K::MouseDown || e.kind == K::MouseUp) {
                EXPECT_EQ(e.window, window->Id());
            }
    }
}

TEST_F(SdlDisplayTest, WheelNotchesAndLeavingTheWindowArrive) {
    if (!HaveXdotool()) GTEST_SKIP() << "needs xdotool";
    TWindowParams params = Params(UniqueTitle("wheel"), 200, 150);
    params.centred = false;
    params.left = 70;
    params.top = 60;
    auto window = OpenWindow(params);
    // Buttons 4 and 5 are the wheel's notches away from and towards the user.
    auto events = Drive("mousemove 120 100 click 4 click 4 click 5 mousemove 600 500");
    std::vector<std::string> lines;
    for (const TDisplayEvent& e : events)
        if (e.kind == TDisplayEvent::MouseWheel || e.kind == TDisplayEvent::MouseLeave) {
            EXPECT_EQ(e.window, window->Id());
            lines.push_back(Describe(e));
        }
    const std::vector<std::string> expected{"MouseWheel +120 50,40 []", "MouseWheel +120 50,40 []", "MouseWheel -120 50,40 []",
                                            "MouseLeave"};
    EXPECT_EQ(lines, expected);
    for (TCursor shape : {crIBeam, crSizeWE, crHandPoint, crDefault}) FDisplay->SetCursor(shape);  // no X error
}

TEST_F(SdlDisplayTest, PopupShowsBelowItsOwnersEdge) {
    if (!HaveXdotool() || !RunCommand("command -v import >/dev/null 2>&1"))
        GTEST_SKIP() << "needs xdotool and ImageMagick's import";
    PopupScene scene = OpenPopupScene();
    EXPECT_EQ(scene.popup->ScreenOrigin(), (TPoint{70, 100}));
    Settle(scene);
    // No window manager runs here: the server shows exactly what each window presented.
    TBitmap screen;
    ASSERT_TRUE(CaptureWindow("root", screen));
    int below = 0, wrong = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 90; ++x) {
            if (RGBFromPixel(screen.Pixel(70 + x, 100 + y)) != RGBFromPixel(scene.popupFrame.Pixel(x, y))) ++wrong;
            if (100 + y >= 130) ++below;
        }
    EXPECT_EQ(wrong, 0) << "pop-up pixels differ on the screen";
    EXPECT_EQ(below, 30 * 90) << "half the pop-up lies below its owner";
    // The owner still shows around it.
    EXPECT_EQ(RGBFromPixel(screen.Pixel(40 + 5, 30 + 5)), RGBFromPixel(scene.ownerFrame.Pixel(5, 5)));

    scene.popup->MoveTo(300, 200);
    EXPECT_EQ(scene.popup->ScreenOrigin(), (TPoint{300, 200}));
}

// Without a window manager SDL gives every window it maps the keyboard, pop-ups too. The owner
// losing it to its own pop-up is no deactivation (the application closes pop-ups on one), getting
// it back must not raise the owner over the pop-up, and a pop-up shown while another program has
// the keyboard (a hint over an inactive window) leaves it there.
TEST_F(SdlDisplayTest, PopupLeavesTheKeyboardWhereItIs) {
    if (!HaveXdotool() || !RunCommand("command -v import >/dev/null 2>&1"))
        GTEST_SKIP() << "needs xdotool and ImageMagick's import";
    PopupScene scene = OpenPopupScene();
    for (const TDisplayEvent& e : Settle(scene)) {
        EXPECT_FALSE(e.kind == TDisplayEvent::Deactivate) << "window " << e.window << " lost the keyboard";
        EXPECT_FALSE(e.kind == TDisplayEvent::Activate && e.window == scene.popup->Id())
            << "the pop-up took the keyboard";
    }
    EXPECT_TRUE(WindowVisible(scene.popupId));
    TBitmap shown;
    ASSERT_TRUE(CaptureWindow(scene.popupId, shown));
    EXPECT_EQ(Difference(scene.popupFrame, shown), "") << "the pop-up is not on top";
    for (const TDisplayEvent& e : Drive("key x"))
        if (e.kind == TDisplayEvent::KeyDown) {
            EXPECT_EQ(e.window, scene.owner->Id());
        }

    // A real deactivation still tells.
    TOtherProgramsWindow other;
    ASSERT_TRUE(other.Opened());
    CollectUntil([&](const TDisplayEvent& e) {
        return e.kind == TDisplayEvent::Deactivate && e.window == scene.owner->Id();
    });

    scene.popup->Hide();
    scene.popup->Show();
    scene.popup->Present(scene.popupFrame, {0, 0, 90, 60});
    // Keys go to the other program now: no key can mark the end of what the server sends.
    TDisplayEvent e;
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
         std::chrono::steady_clock::now() < until;)
        if (FDisplay->NextEvent(e, 50)) {
            EXPECT_FALSE(e.kind == TDisplayEvent::Activate) << "window " << e.window << " took the keyboard";
        }
    EXPECT_EQ(CommandOutput("xdotool getwindowfocus"), std::to_string(other.Id()) + "\n");
}

// --- waking, clipboard ----------------------------------------------------------------------

TEST_F(SdlDisplayTest, WakeFromAnotherThreadEndsAnEndlessWait) {
    for (bool withWindow : {false, true}) {  // SDL waits differently with no window at all
        SCOPED_TRACE(withWindow ? "with a window" : "without a window");
        std::unique_ptr<IWindow> window;
        if (withWindow) window = OpenWindow(Params(UniqueTitle("wake"), 50, 40));
        TDisplayEvent e;
        while (FDisplay->NextEvent(e, 0)) {
        }
        EXPECT_FALSE(FDisplay->NextEvent(e, 0));
        EXPECT_FALSE(FDisplay->NextEvent(e, 30));

        std::thread waker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));  // likely blocked by now
            FDisplay->Wake();
        });
        bool woken;
        {
            Watchdog watchdog("NextEvent(-1) after Wake()");
            woken = FDisplay->NextEvent(e, -1);
        }
        waker.join();
        ASSERT_TRUE(woken);
        EXPECT_EQ(e.kind, TDisplayEvent::Wake);

        // A burst from many threads is one wake-up, not a flooded queue...
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < 1000; ++i) FDisplay->Wake();
            });
        for (auto& t : threads) t.join();
        int wakes = 0;
        while (FDisplay->NextEvent(e, 0)) wakes += e.kind == TDisplayEvent::Wake;
        EXPECT_EQ(wakes, 1);
        // ...and once taken, the next one counts again.
        FDisplay->Wake();
        ASSERT_TRUE(FDisplay->NextEvent(e, 0));
        EXPECT_EQ(e.kind, TDisplayEvent::Wake);
    }
}

TEST_F(SdlDisplayTest, ClipboardKeepsUnicodeText) {
    auto window = FDisplay->NewWindow(Params(UniqueTitle("clip"), 50, 40));
    const WideString texts[] = {u"été Ω", u"a\U0001F600b", u"two\nlines", u"plain", u""};
    for (const WideString& text : texts) {
        SCOPED_TRACE(WideToUtf8(text));
        FDisplay->SetClipboardText(text);
        EXPECT_EQ(FDisplay->ClipboardText(), text);
    }
}

// What another program reads from the X clipboard, byte for byte. The display answers its request
// while it waits for events, as a program's message loop does.
std::string ForeignClipboardBytes(IDisplay& display) {
    std::string bytes;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        if (FILE* pipe = popen("timeout 10 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null", "r")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) bytes.append(buffer, n);
            pclose(pipe);
        }
        done = true;
    });
    TDisplayEvent e;
    while (!done) display.NextEvent(e, 10);
    reader.join();
    return bytes;
}

// A NUL ends a C string, which is how SDL takes clipboard text; X11's payload has its own length
// and keeps it. Half a surrogate pair has no UTF-8 at all: the desktop gets U+FFFD.
TEST_F(SdlDisplayTest, OtherProgramsReadTheWholeClipboardTextNulsIncluded) {
    if (!RunCommand("command -v xclip >/dev/null 2>&1")) GTEST_SKIP() << "xclip is not installed";
    auto window = FDisplay->NewWindow(Params(UniqueTitle("clip-nul"), 50, 40));
    using namespace std::string_literals;
    struct Case {
        WideString text;
        std::string foreign;  // UTF-8 as another program reads it
        WideString back;      // what the display reads back
    };
    const Case cases[] = {
        {u"a\0b\tc\r\n"s, "a\0b\tc\r\n"s, u"a\0b\tc\r\n"s},
        {u"\0"s, "\0"s, u"\0"s},
        {u"x\0\u00e9\0\U0001F600y"s, "x\0\xC3\xA9\0\xF0\x9F\x98\x80y"s, u"x\0\u00e9\0\U0001F600y"s},
        {u"half \xDC80 and \xD83D."s, "half \xEF\xBF\xBD and \xEF\xBF\xBD."s, u"half \uFFFD and \uFFFD."s},
        {u"plain again"s, "plain again"s, u"plain again"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.foreign);
        FDisplay->SetClipboardText(c.text);
        EXPECT_EQ(ForeignClipboardBytes(*FDisplay), c.foreign);
        EXPECT_EQ(FDisplay->ClipboardText(), c.back);
    }
    // Text another program put there afterwards is read as it is, not ours. (xclip takes the
    // selection from the process it leaves behind, a moment later; that one must not hold the
    // test's output open.)
    FDisplay->SetClipboardText(u"a\0b"s);
    ASSERT_TRUE(RunCommand("printf 'theirs' | xclip -selection clipboard >/dev/null 2>&1"));
    WideString read;
    for (int i = 0; i < 100 && (read = FDisplay->ClipboardText()) != u"theirs"; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(read, u"theirs");
    FDisplay->SetClipboardText(u"");  // taken back: xclip's process ends
}

}  // namespace

// A request racing a window's end gets BadWindow from the server, the keyboard handed back to a
// window just hidden BadMatch; Xlib's own handler would end the program for either (a dialog
// closed under a key press did so).
TEST_F(SdlDisplayTest, AnErrorAboutAGoneWindowDoesNotEndTheProgram) {
    for (bool (*request)() : {&SendEventToGoneWindow, &FocusHiddenWindow}) {
        const int before = ToleratedXErrors();
        ASSERT_TRUE(request());
        EXPECT_EQ(ToleratedXErrors(), before + 1);
    }
}
