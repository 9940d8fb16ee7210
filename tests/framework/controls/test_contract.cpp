// What every control can rely on: the wheel, the pointer entering and leaving, timers, cursor
// shapes, pop-up windows with menus and hints, client areas that scroll, and painting anywhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/timers.h"
#include "framework/core/strings.h"
#include "framework/widgets/extctrls.h"
#include "framework/widgets/hints.h"
#include "framework/widgets/menuwindow.h"
#include "framework/widgets/scrollbar.h"
#include "framework/widgets/stdctrls.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// A panel that records what reaches it.
class TProbe : public TPanel {
public:
    // Appends to the shared log by pointer only, so the vector must outlive the probe; the fixture
    // declares its log before the form, so the form and its probes are destroyed first.
    explicit TProbe(TComponent* owner, std::vector<std::string>* log, std::string name)
        : TPanel(owner), FLog(log), FName(std::move(name)) {
        // With no outer bevel the panel paints only its own colour, which lets the pixel checks
        // below read the colour at any point inside it.
        SetBevelOuter(bvNone);
    }
    // Each pointer hook logs first and then calls the panel's own handler, so normal behaviour is
    // kept and the log shows the order in which events arrived.
    void MouseEnter() override {
        FLog->push_back(FName + " enter");
        TPanel::MouseEnter();
    }
    void MouseLeave() override {
        FLog->push_back(FName + " leave");
        TPanel::MouseLeave();
    }
    // The short-circuit skips the panel's own wheel handling when FUsesWheel is set and reports
    // the wheel as used. Otherwise the base result decides, and the tests expect it to pass the
    // wheel on to the parent.
    bool MouseWheel(TShiftState shift, int delta, TPoint at) override {
        FLog->push_back(FName + " wheel " + std::to_string(delta) + " at " + std::to_string(at.X) + "," +
                        std::to_string(at.Y));
        return FUsesWheel || TPanel::MouseWheel(shift, delta, at);
    }
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        FLog->push_back(FName + " down " + std::to_string(x) + "," + std::to_string(y));
        TPanel::MouseDown(b, s, x, y);
    }
    // Public so a test can switch wheel use on or off between events.
    bool FUsesWheel = false;

private:
    std::vector<std::string>* FLog;
    std::string FName;
};

// A container whose children live inside a 10-pixel border and scroll.
class TScroller : public TProbe {
public:
    using TProbe::TProbe;
    // For the 120 x 100 host below, inflating by -10 gives {10, 10, 110, 90}: a 100 x 80 client
    // area that starts 10 pixels in on each side.
    TRect ClientArea() const override { return TRect{0, 0, Width(), Height()}.Inflate(-10, -10); }
};

class Contract : public ::testing::Test {
protected:
    void SetUp() override {
        // Application is shared by all tests, so each test starts with the headless display, and
        // Pump lets the form finish showing before any input is sent.
        UseHeadless();
        form.SetClientSize(300, 200);
        form.SetColor(clWhite);
        form.Show();
        Pump();
    }
    void TearDown() override {
        // Pop-ups left open by a failing test would otherwise catch the keys and clicks of the
        // next test.
        Application->CloseAllPopups();
        Pump();
        SaveFrameIfFailed(form.BackBuffer(), "contract");
    }
    // Every probe logs to the fixture's log under its name. Bounds are in the parent's client
    // coordinates.
    TProbe* Probe(TWinControl* parent, TRect r, const char* name, TColor color = clSilver) {
        auto* p = new TProbe(&form, &log, name);
        p->SetParent(parent);
        p->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        p->SetColor(color);
        return p;
    }
    std::vector<std::string> log;
    TForm form{nullptr};
};

TEST_F(Contract, PointerEntersAndLeavesControlsAndTheWindow) {
    Probe(&form, Bounds(10, 10, 50, 50), "A");
    TProbe* b = Probe(&form, Bounds(100, 10, 50, 50), "B");
    Probe(b, Bounds(10, 10, 20, 20), "B1");
    // The expected log runs as follows. At (20,20) A is entered. At (105,15) A is left and B is
    // entered. At (115,25) the pointer is in B1, so B is left and B1 entered; a child counts as a
    // separate control. At (200,150) only the form is under the pointer, so B1 is left. At (20,20)
    // A is entered again, and leaving the window makes A leave.
    MoveMouse(form, 20, 20);
    MoveMouse(form, 25, 25);  // still inside A: nothing new
    MoveMouse(form, 105, 15);
    MoveMouse(form, 115, 25);
    MoveMouse(form, 200, 150);
    MoveMouse(form, 20, 20);
    LeaveWindow(form);
    const std::vector<std::string> expected{"A enter", "A leave", "B enter", "B leave", "B1 enter",
                                            "B1 leave", "A enter", "A leave"};
    EXPECT_EQ(log, expected);
}

TEST_F(Contract, TheWheelGoesToTheControlUnderThePointerThenToItsParents) {
    TProbe* outer = Probe(&form, Bounds(10, 10, 100, 100), "outer");
    Probe(outer, Bounds(20, 20, 30, 30), "inner");
    // One notch arrives as delta 120. Inner's form origin is (30,30), so the point (35,35) is
    // (5,5) to inner and (25,25) to outer, as the expected log shows.
    WheelAt(form, 35, 35, 1);  // inner does not use it: outer gets it, in its own coordinates
    outer->FUsesWheel = true;
    // Outer now uses the wheel, so the -240 stops at outer and never reaches the form.
    WheelAt(form, 35, 35, -2);
    const std::vector<std::string> expected{"inner wheel 120 at 5,5", "outer wheel 120 at 25,25",
                                            "inner wheel -240 at 5,5", "outer wheel -240 at 25,25"};
    EXPECT_EQ(log, expected);
    int eventCalls = 0;
    outer->FUsesWheel = false;
    // With neither probe using the wheel, three notches (3 x 120 = 360) fall through to the form's
    // event, which marks them handled.
    form.OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        eventCalls += delta;
        handled = true;
    };
    WheelAt(form, 35, 35, 3);
    EXPECT_EQ(eventCalls, 360) << "the form's OnMouseWheel is the last stop";
}

TEST_F(Contract, TheCursorShapeFollowsThePointerAndParents) {
    THeadlessDisplay& d = UseHeadless();
    TProbe* panel = Probe(&form, Bounds(10, 10, 100, 100), "panel");
    panel->SetCursor(crHandPoint);
    // The point (25,25) lies inside this child, at form x and y 20..40, so the hand shape shown
    // there is the panel's, inherited through the child.
    Probe(panel, Bounds(10, 10, 20, 20), "child");  // crDefault: its parent's
    auto* edit = new TButton(&form);
    edit->SetParent(&form);
    edit->SetBounds(150, 10, 60, 20);
    edit->SetCursor(crIBeam);
    MoveMouse(form, 25, 25);
    EXPECT_EQ(d.Cursor(), crHandPoint);
    MoveMouse(form, 160, 15);
    EXPECT_EQ(d.Cursor(), crIBeam);
    edit->SetCursor(crSizeWE);  // changing it under the pointer shows at once
    EXPECT_EQ(d.Cursor(), crSizeWE);
    MoveMouse(form, 250, 150);
    EXPECT_EQ(d.Cursor(), crDefault);
}

TEST_F(Contract, APartOfAControlMayShowItsOwnCursor) {
    THeadlessDisplay& d = UseHeadless();
    auto* text = new TCustomScrollingControl(&form);
    text->SetParent(&form);
    text->SetBounds(10, 10, 150, 100);
    text->SetScrollBars(ssVertical);
    text->SetCursor(crIBeam);
    text->UpdateScrollBars();
    // The bar's rectangle is in the control's own coordinates. Adding the control's left and top
    // of 10 turns it into form coordinates for the move below.
    const TRect bar = text->VertScrollBar().BoundsRect();
    MoveMouse(form, 10 + 20, 10 + 20);
    EXPECT_EQ(d.Cursor(), crIBeam);
    MoveMouse(form, 10 + bar.Left + 3, 10 + bar.Top + 30);  // same control, over its bar
    EXPECT_EQ(d.Cursor(), crArrow);
}

TEST_F(Contract, TimersRepeatUntilKilledAndTheComponentFollowsItsSettings) {
    int ticks = 0;
    // Only lower bounds are checked: 80 ms at a 10 ms interval must give at least two ticks, which
    // leaves room for a slow run.
    TTimerId id = Application->SetTimer(10, [&] { ++ticks; });
    PumpFor(80);
    EXPECT_GE(ticks, 2);
    Application->KillTimer(id);
    int stopped = ticks;
    PumpFor(40);
    EXPECT_EQ(ticks, stopped);

    TTimer timer(nullptr);
    int fired = 0;
    timer.OnTimer = [&](TObject* sender) {
        EXPECT_EQ(sender, &timer);
        ++fired;
    };
    // Setting the interval alone starts the timer, since the test never calls SetEnabled(true).
    timer.SetInterval(10);
    PumpFor(60);
    EXPECT_GE(fired, 2);
    timer.SetEnabled(false);
    int atStop = fired;
    PumpFor(40);
    EXPECT_EQ(fired, atStop);
    // A timer whose handler kills it runs once.
    int once = 0;
    TTimerId self = 0;
    // The lambda captures self by reference. The id is assigned before any pump, so it is known
    // when the first tick runs.
    self = Application->SetTimer(5, [&] {
        ++once;
        Application->KillTimer(self);
    });
    PumpFor(40);
    EXPECT_EQ(once, 1);
}

// A pop-up that logs the keys it is given.
class TKeyPopup : public TPopupWindow {
public:
    // The pop-up has no owner. Its close hook writes "closed" to the same log as its key handler,
    // which makes the order of key and close visible.
    explicit TKeyPopup(std::vector<std::string>* log) : TPopupWindow(nullptr), FLog(log) {
        SetBounds(0, 0, 80, 60);
        SetColor(clYellow);
        OnClosePopup = [this] { FLog->push_back("closed"); };
    }
    bool PopupKeyDown(unsigned short key, TShiftState shift) override {
        // Returning true keeps Down inside the pop-up. All other keys go to the base, and Escape
        // there closes it, as the test checks.
        if (key == VK_DOWN) {
            FLog->push_back("down");
            return true;
        }
        return TPopupWindow::PopupKeyDown(key, shift);
    }

private:
    std::vector<std::string>* FLog;
};

TEST_F(Contract, APopupTakesItsOwnersKeysAndClosesOnEscapeOrAClickOutside) {
    int clicks = 0;
    auto* button = new TButton(&form);
    button->SetParent(&form);
    button->SetBounds(10, 150, 80, 25);
    button->OnClick = [&](TObject*) { ++clicks; };
    button->SetFocus();

    TKeyPopup popup(&log);
    const TPoint screen = form.ClientToScreen({20, 180});
    // The pop-up is 60 high and opens at client y 180, so its bottom is at y 240, past the form's
    // 200-pixel client area. The check below shows it is a separate window, not clipped by the
    // form.
    popup.Popup(&form, screen);  // reaches past the form's bottom edge
    ASSERT_TRUE(popup.IsOpen());
    THeadlessDisplay& d = UseHeadless();
    EXPECT_TRUE(d.IsPopup(popup.Window()->Id()));
    EXPECT_EQ(d.ScreenRect(popup.Window()->Id()), Bounds(screen.X, screen.Y, 80, 60));
    EXPECT_GT(d.ScreenRect(popup.Window()->Id()).Bottom, d.ScreenRect(form.Window()->Id()).Bottom);
    // The point (40,30) is the centre of the 80 x 60 pop-up.
    EXPECT_EQ(RGBAt(*d.Frame(popup.Window()->Id()), 40, 30), ColorToRGB(clYellow));
    EXPECT_EQ(Application->ActiveForm(), &form) << "the pop-up never takes the activation";

    PressKey(form, VK_DOWN);
    PressKey(form, VK_ESCAPE);
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(log, (std::vector<std::string>{"down", "closed"}));

    popup.Popup(&form, screen);
    // The first click outside only closes the pop-up and is swallowed; the second click reaches
    // the button.
    ClickOn(*button);  // outside the pop-up: it closes and the click does nothing else
    EXPECT_FALSE(popup.IsOpen());
    EXPECT_EQ(clicks, 0);
    ClickOn(*button);
    EXPECT_EQ(clicks, 1);
    PressKey(form, VK_SPACE);
    EXPECT_EQ(clicks, 2) << "keys reach the form again";
}

TEST_F(Contract, ARightClickOpensThePopupMenuWhichRunsTheChosenItem) {
    std::vector<std::string> ran;
    TPopupMenu menu(&form);
    auto item = [&](const char16_t* caption, bool enabled = true) {
        auto* i = new TMenuItem(&form);
        i->SetCaption(caption);
        i->SetEnabled(enabled);
        // The caption pointer is copied into the lambda. It points at a string literal, which
        // lives for the whole program.
        i->OnClick = [&ran, caption](TObject*) { ran.push_back(WideToUtf8(caption)); };
        return i;
    };
    menu.Items().Add(item(u"&Open"));
    menu.Items().Add(item(u"-"));
    menu.Items().Add(item(u"Dis&abled", false));
    menu.Items().Add(item(u"&Save"));
    TMenuItem* more = item(u"&More");
    more->Add(item(u"&First"));
    more->Add(item(u"Se&cond"));
    menu.Items().Add(more);
    TProbe* panel = Probe(&form, Bounds(10, 10, 100, 100), "panel");
    panel->SetPopupMenu(&menu);
    int popups = 0;
    menu.OnPopup = [&](TObject*) { ++popups; };

    ClickAt(form, 50, 60, mbRight);
    ASSERT_EQ(OpenPopups().size(), 1u);
    auto* window = dynamic_cast<TMenuWindow*>(OpenPopups().back());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(menu.PopupComponent(), panel);
    EXPECT_EQ(UseHeadless().ScreenRect(window->Window()->Id()).TopLeft(), form.ClientToScreen({50, 60}));

    // Keys: Down skips the separator but stops on the disabled item, which Enter cannot run.
    PressKey(form, VK_DOWN);
    // From no selection, the first Down selects item 0. The second skips the separator at 1 and
    // stops on the disabled item at 2.
    EXPECT_EQ(window->Selected(), 0);
    PressKey(form, VK_DOWN);
    EXPECT_EQ(window->Selected(), 2);
    PressKey(form, VK_RETURN);
    EXPECT_TRUE(ran.empty());
    // Down moves to 3, "&Save", which Enter runs.
    PressKey(form, VK_DOWN);
    PressKey(form, VK_RETURN);
    EXPECT_EQ(ran, std::vector<std::string>{"&Save"});
    EXPECT_TRUE(OpenPopups().empty()) << "running an item closes the menu";

    // A submenu: Right opens it, Left closes it, an accelerator letter runs an item.
    ClickAt(form, 50, 60, mbRight);
    window = dynamic_cast<TMenuWindow*>(OpenPopups().back());
    // End selects the last item, "&More" at index 4, whose submenu Right then opens as a second
    // pop-up.
    PressKey(form, VK_END);
    PressKey(form, VK_RIGHT);
    ASSERT_EQ(OpenPopups().size(), 2u);
    PressKey(form, VK_LEFT);
    EXPECT_EQ(OpenPopups().size(), 1u);
    PressKey(form, VK_RIGHT);
    // 'C' matches the accelerator of "Se&cond" in the open submenu. Running the item closes both
    // pop-ups.
    PressKey(form, 'C');
    EXPECT_EQ(ran, (std::vector<std::string>{"&Save", "Se&cond"}));
    EXPECT_TRUE(OpenPopups().empty());

    // The mouse: a click on an item runs it; Escape closes without running anything.
    ClickAt(form, 50, 60, mbRight);
    window = dynamic_cast<TMenuWindow*>(OpenPopups().back());
    // ItemRect is in the menu window's own coordinates, so the click is sent to that window, not
    // to the form.
    const TRect open = window->ItemRect(0);
    ClickAt(*window, open.Left + 5, open.Top + 3);
    EXPECT_EQ(ran.back(), "&Open");
    ClickAt(form, 50, 60, mbRight);
    PressKey(form, VK_ESCAPE);
    EXPECT_TRUE(OpenPopups().empty());
    // There are three runs in total: Save, Second and Open. Escape added none.
    EXPECT_EQ(ran.size(), 3u);
}

TEST_F(Contract, AHintShowsAfterThePauseAndGoesAtTheFirstClick) {
    // The short pause keeps the test fast, and the long hide pause keeps the hint up while it is
    // checked. Both are global and are restored at the end of the test.
    Application->SetHintPause(20);
    Application->SetHintHidePause(5000);
    TProbe* panel = Probe(&form, Bounds(10, 10, 100, 100), "panel");
    panel->SetHint(u"Twenty characters\r\nand a second line");
    panel->SetShowHint(true);
    Probe(&form, Bounds(150, 10, 100, 100), "quiet");
    MoveMouse(form, 40, 40);
    EXPECT_EQ(ShownHint(), nullptr) << "not before the pause";
    PumpFor(80);
    ASSERT_NE(ShownHint(), nullptr);
    EXPECT_EQ(ShownHint()->Text(), panel->Hint());
    const TRect at = UseHeadless().ScreenRect(ShownHint()->Window()->Id());
    // The hint's top-left is 20 pixels below the pointer at (40,40), at client point (40,60).
    EXPECT_EQ(at.TopLeft(), form.ClientToScreen({40, 60})) << "below the pointer";
    EXPECT_GT(at.Height(), 2 * 12) << "two lines";
    const TBitmap& hint = *UseHeadless().Frame(ShownHint()->Window()->Id());
    // The corner pixel is the frame colour and an inner pixel is the background, which shows that
    // a frame is drawn.
    EXPECT_EQ(RGBAt(hint, 0, 0), ColorToRGB(clInfoText)) << "framed";
    EXPECT_EQ(RGBAt(hint, 1, at.Height() - 2), ColorToRGB(clInfoBk));
    ClickAt(form, 40, 40);
    EXPECT_EQ(ShownHint(), nullptr);
    // The quiet probe has no hint text, so no hint appears even after the pause.
    MoveMouse(form, 160, 40);  // no hint there
    PumpFor(80);
    EXPECT_EQ(ShownHint(), nullptr);
    Application->SetHintPause(500);
    // These restore values that other tests see, since Application outlives this fixture.
    Application->SetHintHidePause(2500);
}

TEST_F(Contract, ChildrenOfAScrolledClientAreaAreHitAndPaintedWhereTheyShow) {
    auto* host = new TScroller(&form, &log, "host");
    host->SetParent(&form);
    host->SetBounds(20, 20, 120, 100);  // client area 100 x 80 at (10, 10) inside it
    host->SetColor(clSilver);
    TProbe* child = Probe(host, Bounds(30, 40, 20, 20), "child", clRed);
    EXPECT_EQ(host->ClientWidth(), 100);
    // The form origin adds the host's position (20), the client area's inset (10) and the child's
    // position.
    EXPECT_EQ(child->FormOrigin(), (TPoint{20 + 10 + 30, 20 + 10 + 40}));
    host->SetScrollOffset({25, 35});
    // A scroll offset of (25,35) moves the child to client (30-25, 40-35) = (5,5), so its form
    // origin is (35,35).
    EXPECT_EQ(child->FormOrigin(), (TPoint{20 + 10 + 5, 20 + 10 + 5}));

    ClickAt(form, 36, 36);  // the child's (1, 1) now
    ClickAt(form, 25, 25);  // the host's border: not the child's, though the child lies under it unscrolled
    // Only the mouse-down lines are kept, because moving the pointer for the clicks also logs
    // enter and leave.
    std::erase_if(log, [](const std::string& line) { return line.find(" down ") == std::string::npos; });
    EXPECT_EQ(log, (std::vector<std::string>{"child down 1,1", "host down 5,5"}));

    const TBitmap& f = Frame(form);
    EXPECT_EQ(RGBAt(f, 36, 36), ColorToRGB(clRed));
    // The child covers form x 35..54, so x = 55 is the first pixel to its right.
    EXPECT_EQ(RGBAt(f, 35 + 20, 35 + 19), ColorToRGB(clSilver)) << "right of the child";
    // Scrolled further, the child reaches into the border: it is clipped to the client area.
    host->SetScrollOffset({35, 45});
    const TBitmap& g = Frame(form);
    EXPECT_EQ(RGBAt(g, 29, 29), ColorToRGB(clSilver)) << "clipped at the client area's edge";
    EXPECT_EQ(RGBAt(g, 30, 30), ColorToRGB(clRed));
}

TEST_F(Contract, AControlPaintsIntoAnyBitmapAsOnItsWindow) {
    auto* button = new TButton(&form);
    button->SetParent(&form);
    button->SetBounds(30, 40, 90, 30);
    button->SetCaption(u"Off screen");
    TProbe* panel = Probe(&form, Bounds(150, 40, 80, 60), "panel", clBlue);
    Probe(panel, Bounds(10, 10, 20, 20), "inner", clLime);
    const TBitmap& f = Frame(form);

    // An opaque black start makes any pixel that PaintTo leaves undrawn show as a mismatch against
    // the on-screen frame.
    TBitmap picture(90, 30, 0xFF000000u);
    button->PaintTo(picture);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 90; ++x) ASSERT_EQ(picture.Pixel(x, y), f.Pixel(30 + x, 40 + y)) << x << "," << y;

    TBitmap bigger(100, 80, 0xFFFFFFFFu);
    panel->PaintTo(bigger, {5, 5});  // with its children, at an offset
    // The offset is (5,5). So (6,6) is the panel's (1,1) and shows blue, and (20,20) is the
    // panel's (15,15), inside the inner probe at 10..30, and shows lime.
    EXPECT_EQ(RGBFromPixel(bigger.Pixel(6, 6)), ColorToRGB(clBlue));
    EXPECT_EQ(RGBFromPixel(bigger.Pixel(5 + 15, 5 + 15)), ColorToRGB(clLime));
    EXPECT_EQ(RGBFromPixel(bigger.Pixel(2, 2)), ColorToRGB(clWhite)) << "nothing outside it";
}

// Draws on its canvas from outside Paint, like a progress banner over a long task.
class TBanner : public TPanel {
public:
    using TPanel::TPanel;
    // Drawing through Canvas outside Paint is what this test checks. The red rectangle covers
    // banner (5,5)-(25,15), which is form x 55..74 and y 55..64.
    void DrawMark() {
        TCanvas& c = Canvas();
        c.Brush().SetColor(clRed);
        c.FillRect({5, 5, 25, 15});
    }
};

TEST_F(Contract, DrawingOutsidePaintShowsBeforeTheCallReturns) {
    auto* banner = new TBanner(&form);
    banner->SetParent(&form);
    banner->SetBounds(50, 50, 100, 50);
    banner->SetBevelOuter(bvNone);
    banner->SetColor(clWhite);
    // Rendering a frame first gives the display a picture to compare the direct drawing against.
    Frame(form);
    THeadlessDisplay& d = UseHeadless();
    const std::uint32_t id = form.Window()->Id();
    ASSERT_EQ(RGBAt(*d.Frame(id), 60, 60), ColorToRGB(clWhite));
    // Form point (60,60) lies inside the mark and (80,60) lies outside it.
    banner->DrawMark();  // no message processing in between
    EXPECT_EQ(RGBAt(*d.Frame(id), 60, 60), ColorToRGB(clRed));
    EXPECT_EQ(RGBAt(*d.Frame(id), 80, 60), ColorToRGB(clWhite));
    // The banner's Paint does not draw the mark, so after a repaint the white background covers it
    // again.
    banner->Invalidate();  // the next repaint covers it
    Pump();
    EXPECT_EQ(RGBAt(*d.Frame(id), 60, 60), ColorToRGB(clWhite));
    // Off screen the same drawing goes nowhere, and measures still work.
    TBanner hidden(nullptr);
    hidden.DrawMark();
    EXPECT_GT(hidden.Canvas().TextWidth(WideString(u"abc")), 0);
}

}  // namespace
