// Input dispatch: focus and tab order, shortcuts, key swallowing, buttons, modal boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/controls/actions.h"
#include "framework/widgets/stdctrls.h"
#include "framework/widgets/msgbox.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// A focusable control that logs what it hears and swallows 'X' in KeyDown.
class TProbe : public TCustomControl {
public:
    // Turns on the tab stop so Tab can land on the probe; each probe is 20 pixels wide, so probes
    // placed 30 pixels apart never overlap.
    TProbe(TComponent* owner, std::string* log) : TCustomControl(owner), FLog(log) {
        SetTabStop(true);
        SetBounds(0, 0, 20, 20);
    }
    // Zeroing the key before the base call marks it handled; SwallowedKeyDownStopsKeyPress expects
    // no KeyPress to follow for it.
    void KeyDown(unsigned short& key, TShiftState shift) override {
        if (key == 'X') key = 0;
        TCustomControl::KeyDown(key, shift);
    }
    void KeyPress(char16_t& ch) override {
        *FLog += static_cast<char>(ch);
        TCustomControl::KeyPress(ch);
    }
    // Logs whether Focused() is already true on entry; the tab test expects "(focused)" here and
    // "(not focused)" in DoExit, so the focus has moved before either event fires.
    void DoEnter() override {
        *FLog += "+" + Name() + (Focused() ? "(focused)" : "(not focused)") + " ";
        TCustomControl::DoEnter();
    }
    void DoExit() override {
        *FLog += "-" + Name() + (Focused() ? "(focused)" : "(not focused)") + " ";
        TCustomControl::DoExit();
    }

private:
    // Not owned: it points at the fixture's log, which outlives the forms and probes each test
    // makes.
    std::string* FLog;
};

class InputDispatch : public ::testing::Test {
protected:
    void SetUp() override { UseHeadless(); }
    // The form is both owner and parent, so it frees the probe; probes take default tab orders in
    // the order they are added.
    TProbe* AddProbe(TForm& form, const char* name, int left) {
        auto* p = new TProbe(&form, &log);
        p->SetName(name);
        p->SetParent(&form);
        p->SetLeft(left);
        return p;
    }
    std::string log;
};

TEST_F(InputDispatch, TabFollowsTabOrderSkipsDisabledAndWraps) {
    TForm form(nullptr);
    TProbe* a = AddProbe(form, "A", 0);
    TProbe* b = AddProbe(form, "B", 30);
    TProbe* c = AddProbe(form, "C", 60);
    TProbe* d = AddProbe(form, "D", 90);
    c->SetTabOrder(0);  // C, A, B, D
    d->SetEnabled(false);
    form.Show();
    // Show gives the focus to the first enabled tab stop, which is C after the reorder.
    EXPECT_EQ(form.ActiveControl(), c);
    // Cleared so the log holds only the Tab moves, not the entry made by Show.
    log.clear();
    PressKey(form, VK_TAB);
    EXPECT_EQ(form.ActiveControl(), a);
    PressKey(form, VK_TAB);
    EXPECT_EQ(form.ActiveControl(), b);
    PressKey(form, VK_TAB);
    EXPECT_EQ(form.ActiveControl(), c);  // D is disabled: wraps to the first
    // Going backwards from C, at order 0, wraps to D, which is disabled, so the focus lands on B.
    PressKey(form, VK_TAB, {ssShift});
    EXPECT_EQ(form.ActiveControl(), b);
    // The control leaving has already lost the focus; the one entering has it.
    EXPECT_EQ(log, "-C(not focused) +A(focused) -A(not focused) +B(focused) -B(not focused) +C(focused) "
                   "-C(not focused) +B(focused) ");
    // Moving C to order 0 pushed A to 1 and B to 2.
    EXPECT_EQ(b->TabOrder(), 2);
}

TEST_F(InputDispatch, AFocusChosenBeforeTheFormShowsIsTakenWhenItShows) {
    TForm form(nullptr);
    AddProbe(form, "A", 0);
    TProbe* b = AddProbe(form, "B", 30);
    // On a hidden form the choice is kept but only applied by Show.
    form.SetActiveControl(b);
    EXPECT_EQ(form.ActiveControl(), nullptr) << "nothing has the focus in a hidden form";
    form.Show();
    EXPECT_EQ(form.ActiveControl(), b) << "not the first tab stop";
}

TEST_F(InputDispatch, SwallowedKeyDownStopsKeyPress) {
    TForm form(nullptr);
    AddProbe(form, "A", 0);
    form.Show();
    log.clear();
    // The expected "ab" shows that x reaches KeyDown as the key 'X', which TProbe zeroes;
    // PressKey('Y') without Shift is logged as lowercase y.
    TypeText(form, u"axb");
    EXPECT_EQ(log, "ab");
    PressKey(form, 'X');
    PressKey(form, 'Y');
    EXPECT_EQ(log, "aby");
}

// Form a owns both the list and the action, so the Ctrl+Alt+E shortcut answers only to keys
// pressed in a.
TEST_F(InputDispatch, ShortcutReachesAnActionOnlyInItsActiveForm) {
    TForm a(nullptr), b(nullptr);
    auto* list = new TActionList(&a);
    auto* action = new TAction(&a);
    action->SetActionList(list);
    action->SetShortCut(ShortCut('E', {ssCtrl, ssAlt}));
    int runs = 0;
    action->OnExecute = TNotifyEvent([&](TObject* sender) {
        EXPECT_EQ(sender, action);
        ++runs;
    });
    AddProbe(a, "P", 0);
    a.Show();
    b.Show();
    log.clear();

    // Trace: in b nothing runs; in a the action runs once and P logs nothing; Ctrl alone does not
    // match; once disabled, the action no longer runs.
    PressKey(b, 'E', {ssCtrl, ssAlt});
    EXPECT_EQ(runs, 0);
    PressKey(a, 'E', {ssCtrl, ssAlt});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log, "") << "the shortcut's key must not reach the focused control";
    PressKey(a, 'E', {ssCtrl});
    EXPECT_EQ(runs, 1);
    action->SetEnabled(false);
    PressKey(a, 'E', {ssCtrl, ssAlt});
    EXPECT_EQ(runs, 1);
}

TEST_F(InputDispatch, ModalBoxTakesAllInput) {
    TForm a(nullptr);
    auto* list = new TActionList(&a);
    auto* action = new TAction(&a);
    action->SetActionList(list);
    action->SetShortCut(ShortCut('E', {ssCtrl, ssAlt}));
    int runs = 0;
    action->OnExecute = TNotifyEvent([&](TObject*) { ++runs; });
    a.Show();
    Application->SetTitle(u"Probe title");

    THeadlessDisplay& d = UseHeadless();
    // The box will be the next window made, so its id is known before ShowMessage creates it, and
    // an event can be queued for it.
    std::uint32_t box = d.NextWindowId();
    // Queued before the box exists: the shortcut aimed at the owner is ignored, Enter closes the box.
    TDisplayEvent e;
    e.window = a.Window()->Id();
    e.kind = TDisplayEvent::KeyDown;
    e.key = 'E';
    e.shift = {ssCtrl, ssAlt};
    d.Post(e);
    e.window = box;
    e.key = VK_RETURN;
    e.shift = {};
    d.Post(e);
    // ShowMessage returns only after the box closes, so the queued events are handled inside its
    // modal loop: the owner's shortcut is dropped and Enter closes the box.
    ShowMessage(u"Folder C:\\Tools\\Pkg\\");
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(d.Title(box), u"");  // the box's window is gone
    // Once the box is gone, the same shortcut reaches the action again.
    PressKey(a, 'E', {ssCtrl, ssAlt});
    EXPECT_EQ(runs, 1);
}

// With the display unattended, each box returns its first button's answer, prints "caption: text"
// to stderr and makes no window.
TEST_F(InputDispatch, OnADisplayNobodyAttendsAMessageBoxTakesItsDefaultAnswerAndPrintsItsText) {
    // A freshly made display reports unattended, while the display UseHeadless returns is set back
    // to attended at the end.
    EXPECT_FALSE(THeadlessDisplay().Attended()) << "a program drawing off-screen has nobody to answer";
    THeadlessDisplay& d = UseHeadless();
    d.SetAttended(false);
    // Restores attended however the test leaves, so later tests see an attended display.
    struct Restore {
        THeadlessDisplay& d;
        ~Restore() { d.SetAttended(true); }
    } restore{d};
    // A box that shows anyway is cancelled, so that the test fails instead of waiting.
    bool shown = false;
    // Cancels any modal form it finds, so a box that does show ends with mrCancel and sets shown
    // instead of waiting forever.
    const TTimerId guard = Application->SetTimer(20, [&] {
        if (TCustomForm* box = Application->ModalForm()) {
            shown = true;
            box->SetModalResult(mrCancel);
        }
    });
    // The next id before the boxes; the same id afterwards proves that no window was created.
    const std::uint32_t windows = d.NextWindowId();
    ::testing::internal::CaptureStderr();
    const int yesNo = MessageBox(u"Replace the file?", u"Ask", MB_YESNO);
    const int yesNoCancel = MessageBox(u"Save first?", u"Ask", MB_YESNOCANCEL);
    const int okCancel = MessageBox(u"Go on?", u"Ask", MB_OKCANCEL);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    // Stopped before the checks so it cannot fire during later tests.
    Application->KillTimer(guard);
    EXPECT_EQ(yesNo, IDYES);
    EXPECT_EQ(yesNoCancel, IDYES);
    EXPECT_EQ(okCancel, IDOK);
    EXPECT_EQ(printed, "Ask: Replace the file?\nAsk: Save first?\nAsk: Go on?\n");
    EXPECT_FALSE(shown);
    EXPECT_EQ(d.NextWindowId(), windows) << "no window was made for them";
}

TEST_F(InputDispatch, MessageBoxHookRecordsInsteadOfShowing) {
    // While rec exists, boxes are recorded and each MessageBox returns IDNO.
    MessageBoxRecorder rec(IDNO);
    Application->SetTitle(u"Title");
    ShowMessage("caf\xE9");
    EXPECT_EQ(MessageBox(u"Sure?", u"Ask", MB_YESNO), IDNO);
    // ASSERT stops the test before indexing if fewer than two boxes were recorded.
    ASSERT_EQ(rec.boxes.size(), 2u);
    EXPECT_EQ(rec.boxes[0].text, u"caf\u00e9");
    // ShowMessage uses the application title as its caption.
    EXPECT_EQ(rec.boxes[0].caption, u"Title");
    EXPECT_EQ(rec.boxes[1].flags, MB_YESNO);
}

TEST_F(InputDispatch, ButtonRunsOnClickEnterAndSpaceButNotWhenDisabled) {
    TForm form(nullptr);
    form.SetClientSize(200, 100);
    auto* button = new TButton(&form);
    button->SetParent(&form);
    button->SetBounds(10, 10, 75, 23);
    int clicks = 0;
    button->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    form.Show();
    // The button is the form's only control, so it has the focus after Show, and Enter and Space
    // reach it.
    ClickOn(*button);
    EXPECT_EQ(clicks, 1);
    PressKey(form, VK_RETURN);
    EXPECT_EQ(clicks, 2);
    PressKey(form, VK_SPACE);
    EXPECT_EQ(clicks, 3);
    // A press that leaves the button before release does not click.
    TDisplayEvent e;
    e.window = form.Window()->Id();
    e.kind = TDisplayEvent::MouseDown;
    // In form coordinates, (20, 20) lies inside the button's 10..85 by 10..33 rectangle, and the
    // release at x 150 lies outside it.
    e.x = 20, e.y = 20;
    UseHeadless().Post(e);
    e.kind = TDisplayEvent::MouseUp;
    e.x = 150;
    UseHeadless().Post(e);
    // Pump handles both posted events before the count is checked.
    Pump();
    EXPECT_EQ(clicks, 3);
    ASSERT_EQ(form.ActiveControl(), button);
    button->SetEnabled(false);
    EXPECT_EQ(form.ActiveControl(), nullptr) << "a disabled control gives the focus up";
    ClickOn(*button);
    // Neither a click nor Enter reaches a disabled button, so the count stays 3.
    PressKey(form, VK_RETURN);
    EXPECT_EQ(clicks, 3);
}

TEST_F(InputDispatch, CloseAsksTheFormFirst) {
    TForm form(nullptr);
    form.Show();
    bool allow = false;
    TCloseAction action = caHide;
    // OnCloseQuery can veto through can; OnClose chooses what closing does.
    form.OnCloseQuery = TCloseQueryEvent([&](TObject*, bool& can) { can = allow; });
    form.OnClose = TCloseEvent([&](TObject*, TCloseAction& a) { a = action; });
    TDisplayEvent e;
    e.window = form.Window()->Id();
    e.kind = TDisplayEvent::CloseRequest;
    UseHeadless().Post(e);
    // Trace: refused by OnCloseQuery, the form stays visible; allowed but with caNone, it still
    // stays; with caHide it is hidden.
    Pump();
    EXPECT_TRUE(form.Visible());
    allow = true;
    action = caNone;
    UseHeadless().Post(e);
    Pump();
    EXPECT_TRUE(form.Visible());
    action = caHide;
    UseHeadless().Post(e);
    Pump();
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(Application->Terminated());  // only the main form ends the application
}

}  // namespace
