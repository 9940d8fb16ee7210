/*
 * Test helpers that act as a user on a headless display: the input helpers build TDisplayEvent
 * records, stamp them with the target window's id through Post, queue them on the display and then
 * run Pump, except PostClick, which leaves the processing to a modal loop. Frame shows and
 * repaints a form and returns its back buffer, RGBAt reads from it, and SaveFrameIfFailed keeps it
 * when a test fails. MessageBoxRecorder answers message boxes through a hook for as long as it
 * lives.
 */
#include "tests/support/kit.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>

#include "components/register.h"
#include "framework/core/keys.h"
#include "framework/platform/shared/keyboard.h"

using namespace korvane;

// Installs a headless display only when none is present and marks it attended on every call; Post
// reaches it through WindowOf, so the input helpers need no set-up.
THeadlessDisplay& UseHeadless() {
    RegisterComponentLibrary();
    if (!Application->Headless()) Application->SetDisplay(std::make_unique<THeadlessDisplay>());
    Application->Headless()->SetAttended(true);
    return *Application->Headless();
}

void Pump() { Application->ProcessMessages(); }

namespace {

// Creates the window's handle on demand so that a window not yet shown still has an id.
std::uint32_t WindowOf(TCustomWindow& window) {
    UseHeadless();
    if (!window.Window()) window.HandleNeeded();
    return window.Window()->Id();
}

void Post(TCustomWindow& window, TDisplayEvent e) {
    e.window = WindowOf(window);
    UseHeadless().Post(e);
}

// Maps a character to the key that types it: lower-case letters give the upper-case key without
// shift, upper-case ones add ssShift, and digits, some punctuation, backspace (8) and return (13)
// have fixed keys; any other character gives 0.
unsigned short KeyForChar(char16_t ch, TShiftState& shift) {
    if (ch >= u'a' && ch <= u'z') return static_cast<unsigned short>(ch - u'a' + 'A');
    if (ch >= u'A' && ch <= u'Z') {
        shift << ssShift;
        return ch;
    }
    if (ch >= u'0' && ch <= u'9') return ch;
    switch (ch) {
        case u' ': return VK_SPACE;
        case u'-': return VK_OEM_MINUS;
        case u'+': return VK_OEM_PLUS;
        case u'.': return VK_OEM_PERIOD;
        case u',': return VK_OEM_COMMA;
        case 8: return VK_BACK;
        case 13: return VK_RETURN;
        default: return 0;
    }
}

}  // namespace

void PressKey(TCustomWindow& form, unsigned short key, TShiftState shift) {
    TDisplayEvent down;
    down.kind = TDisplayEvent::KeyDown;
    down.key = key;
    down.shift = shift;
    Post(form, down);
    // A key with a control character sends that character; otherwise a letter, digit or space
    // without Ctrl or Alt sends its own, lower case unless Shift is held.
    if (char16_t ch = ControlCharForKey(key, shift)) {
        TDisplayEvent c;
        c.kind = TDisplayEvent::Char;
        c.ch = ch;
        Post(form, c);
    } else if (!shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
        // Printable keys bring their character, as a text event would.
        char16_t ch = 0;
        if (key >= 'A' && key <= 'Z') ch = shift.Contains(ssShift) ? key : key - 'A' + u'a';
        if (key >= '0' && key <= '9') ch = key;
        if (key == VK_SPACE) ch = u' ';
        if (ch) {
            TDisplayEvent c;
            c.kind = TDisplayEvent::Char;
            c.ch = ch;
            Post(form, c);
        }
    }
    TDisplayEvent up = down;
    up.kind = TDisplayEvent::KeyUp;
    Post(form, up);
    Pump();
}

void TypeText(TCustomWindow& form, const WideString& text) {
    // Each character is queued as key down, character and key up, without the key events when no
    // key maps to it, and everything queued is processed by the one Pump at the end.
    for (char16_t ch : text) {
        TShiftState shift;
        unsigned short key = KeyForChar(ch, shift);
        TDisplayEvent down;
        down.kind = TDisplayEvent::KeyDown;
        down.key = key;
        down.shift = shift;
        if (key) Post(form, down);
        TDisplayEvent c;
        c.kind = TDisplayEvent::Char;
        c.ch = ch;
        Post(form, c);
        if (key) {
            TDisplayEvent up = down;
            up.kind = TDisplayEvent::KeyUp;
            Post(form, up);
        }
    }
    Pump();
}

void PostClick(std::uint32_t window, int x, int y, TMouseButton button) {
    TDisplayEvent e;
    e.window = window;
    e.kind = TDisplayEvent::MouseDown;
    e.button = button;
    e.x = x;
    e.y = y;
    UseHeadless().Post(e);
    e.kind = TDisplayEvent::MouseUp;
    UseHeadless().Post(e);
}

void ClickAt(TCustomWindow& window, int x, int y, TMouseButton button) {
    PostClick(WindowOf(window), x, y, button);
    Pump();
}

void ClickOn(TControl& control, TMouseButton button) {
    TPoint o = control.FormOrigin();
    // Clicks the control's centre in its root window's coordinates.
    ClickAt(*control.RootWindow(), o.X + control.Width() / 2, o.Y + control.Height() / 2, button);
}

void DragFrom(TCustomWindow& window, int x1, int y1, int x2, int y2) {
    TDisplayEvent e;
    e.kind = TDisplayEvent::MouseDown;
    e.x = x1;
    e.y = y1;
    // The press carries ssLeft, and two moves follow, to the midpoint and then to the end point,
    // before the release.
    e.shift = TShiftState{ssLeft};
    Post(window, e);
    e.kind = TDisplayEvent::MouseMove;
    e.x = (x1 + x2) / 2;
    e.y = (y1 + y2) / 2;
    Post(window, e);
    e.x = x2;
    e.y = y2;
    Post(window, e);
    e.kind = TDisplayEvent::MouseUp;
    e.shift = {};
    Post(window, e);
    Pump();
}

void PressMouse(TCustomWindow& window, int x, int y) {
    TDisplayEvent e;
    e.kind = TDisplayEvent::MouseDown;
    e.x = x;
    e.y = y;
    e.shift = TShiftState{ssLeft};
    Post(window, e);
    Pump();
}

void ReleaseMouse(TCustomWindow& window, int x, int y) {
    TDisplayEvent e;
    e.kind = TDisplayEvent::MouseUp;
    e.x = x;
    e.y = y;
    Post(window, e);
    Pump();
}

void MoveMouse(TCustomWindow& window, int x, int y) {
    TDisplayEvent e;
    e.kind = TDisplayEvent::MouseMove;
    e.x = x;
    e.y = y;
    Post(window, e);
    Pump();
}

void LeaveWindow(TCustomWindow& window) {
    TDisplayEvent e;
    e.kind = TDisplayEvent::MouseLeave;
    Post(window, e);
    Pump();
}

void WheelAt(TCustomWindow& window, int x, int y, int notches, TShiftState shift) {
    TDisplayEvent e;
    e.kind = TDisplayEvent::MouseWheel;
    e.x = x;
    e.y = y;
    e.delta = notches * kWheelNotch;
    e.shift = shift;
    Post(window, e);
    Pump();
}

void PumpFor(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // Waits at most the remaining time for each message, never less than one millisecond; the
        // final Pump handles whatever is still queued when time runs out.
        Application->HandleMessage(static_cast<int>(std::max<long long>(1, left.count())));
    }
    Pump();
}

const std::vector<TPopupWindow*>& OpenPopups() { return Application->Popups(); }

void DoubleClickOn(TControl& control) {
    const TPoint o = control.FormOrigin();
    DoubleClickAt(*control.RootWindow(), o.X + control.Width() / 2, o.Y + control.Height() / 2);
}

void DoubleClickAt(TCustomWindow& window, int x, int y) {
    TDisplayEvent e;
    e.x = x;
    e.y = y;
    e.kind = TDisplayEvent::MouseDown;
    Post(window, e);
    e.kind = TDisplayEvent::MouseUp;
    Post(window, e);
    e.kind = TDisplayEvent::MouseDown;
    // Only the second press carries ssDouble; the first click is an ordinary one.
    e.shift = TShiftState{ssDouble};
    Post(window, e);
    e.kind = TDisplayEvent::MouseUp;
    e.shift = {};
    Post(window, e);
    Pump();
}

const TBitmap& Frame(TCustomForm& form) {
    UseHeadless();
    // A hidden form is shown before pending messages run and the form is updated.
    if (!form.Visible()) form.Show();
    Pump();
    form.Update();
    return form.BackBuffer();
}

std::uint32_t RGBAt(const TBitmap& frame, int x, int y) { return RGBFromPixel(frame.Pixel(x, y)); }

void SaveFrameIfFailed(const TBitmap& frame, const std::string& name) {
    // Nothing is saved for a passing test, and a save error is only reported.
    if (!::testing::Test::HasFailure()) return;
    std::string file = "failed-" + name + ".png";
    try {
        frame.SaveToFile(file);
        std::fprintf(stderr, "frame saved to %s\n", file.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "could not save %s: %s\n", file.c_str(), e.what());
    }
}

MessageBoxRecorder::MessageBoxRecorder(int a) : answer(a) {
    // The hook keeps a pointer to this recorder and reads answer at each box, so a later change to
    // answer applies to later boxes; the destructor removes the hook.
    SetMessageBoxHook([this](const TMessageBoxRequest& r) {
        boxes.push_back(r);
        return answer;
    });
}

MessageBoxRecorder::~MessageBoxRecorder() { SetMessageBoxHook(nullptr); }
