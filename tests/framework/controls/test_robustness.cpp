// Handlers that free what they were called for, focus on controls that vanish, modal loops that
// end badly, threads destroyed while running: the framework stays sound.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "framework/controls/actions.h"
#include "framework/widgets/extctrls.h"
#include "framework/widgets/stdctrls.h"
#include "framework/controls/threads.h"
#include "tests/support/kit.h"
#include "tests/support/modal.h"

using namespace korvane;

namespace {

// A shown 200x100 form. Button adds a 50x20 button owned by the form at the given left and y 10.
class Robustness : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form.SetClientSize(200, 100);
        form.Show();
    }
    TButton* Button(TWinControl* parent, int left) {
        auto* b = new TButton(&form);
        b->SetParent(parent);
        b->SetBounds(left, 10, 50, 20);
        return b;
    }
    TForm form{nullptr};
};

TEST_F(Robustness, MouseUpHandlerMayFreeItsControl) {
    TButton* b = Button(&form, 10);
    int clicks = 0;
    b->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    b->OnMouseUp = TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { delete b; });
    // The click at 20,15 lands in the button at 10..60. OnMouseUp deletes the button, so no click
    // follows and the form is left empty.
    ClickAt(form, 20, 15);
    EXPECT_EQ(clicks, 0) << "a freed control is not clicked";
    EXPECT_EQ(form.ControlCount(), 0);
}

TEST_F(Robustness, ExitHandlerMayFreeTheControlLeavingAndTheOneEntering) {
    TButton* a = Button(&form, 10);
    TButton* b = Button(&form, 70);
    a->SetFocus();
    a->OnExit = TNotifyEvent([&](TObject*) { delete b; });
    // Tab leaves a for b, but a's OnExit deletes b, so no control ends up focused.
    PressKey(form, VK_TAB);
    EXPECT_EQ(form.ActiveControl(), nullptr);
    a->OnExit = nullptr;
    TButton* c = Button(&form, 130);
    c->SetFocus();
    // c deletes itself on leaving, and focus still reaches a.
    c->OnExit = TNotifyEvent([&](TObject*) { delete c; });
    a->SetFocus();
    EXPECT_EQ(form.ActiveControl(), a);
}

TEST_F(Robustness, FreeingAContainerDropsCaptureInsideIt) {
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 200, 100);
    Button(panel, 10);
    TDisplayEvent e;
    e.window = form.Window()->Id();
    e.kind = TDisplayEvent::MouseDown;
    e.x = 20, e.y = 15;
    // A press at 20,15 lands on the button inside the panel. Freeing the panel then frees the
    // pressed button, so the later up and move must not reach it. The test passes by returning.
    UseHeadless().Post(e);
    Pump();
    delete panel;  // the pressed button goes with it
    e.kind = TDisplayEvent::MouseUp;
    UseHeadless().Post(e);
    e.kind = TDisplayEvent::MouseMove;
    UseHeadless().Post(e);
    Pump();
    SUCCEED();
}

TEST_F(Robustness, HiddenOrDisabledControlsGetNoKeys) {
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 200, 100);
    TButton* b = Button(panel, 10);
    b->SetDefault(true);
    int clicks = 0;
    b->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    b->SetFocus();
    // With the panel disabled, neither Space on the focused button nor Return for the default
    // button clicks it. The same holds after the panel is hidden.
    panel->SetEnabled(false);
    PressKey(form, VK_SPACE);
    PressKey(form, VK_RETURN);
    panel->SetEnabled(true);
    panel->Hide();
    PressKey(form, VK_RETURN);
    EXPECT_EQ(clicks, 0);
    panel->Show();
    b->SetFocus();
    PressKey(form, VK_SPACE);
    // Shown and focused again, one Space gives exactly one click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Robustness, ModalFormMayReleaseItselfFromItsOwnButton) {
    auto* dialog = new TForm(nullptr);
    TButton* ok = new TButton(dialog);
    ok->SetParent(dialog);
    ok->SetBounds(0, 0, 50, 20);
    ok->OnClick = TNotifyEvent([dialog](TObject*) { dialog->Release(); });
    // The click is posted to the id the dialog's window will get when ShowModal creates it.
    // Release ends the loop with mrCancel.
    PostClick(UseHeadless().NextWindowId(), 10, 10);
    EXPECT_EQ(dialog->ShowModal(), mrCancel);  // returns once the dialog is gone
    PressKey(form, VK_TAB);  // and the other forms have their input back
    EXPECT_EQ(Application->ModalForm(), nullptr);
}

TEST_F(Robustness, AModalFormDisablesTheOtherWindowsAtThePlatformUntilItCloses) {
    TForm dialog(nullptr);
    bool mainEnabled = true, dialogEnabled = false;
    // Runs while the dialog is modal: it reads both windows' enabled state at the display, then
    // ends the loop with mrOk. Afterwards the main window is enabled again.
    WhenModalShown([&](TCustomForm& shown) {
        mainEnabled = UseHeadless().Enabled(form.Window()->Id());
        dialogEnabled = UseHeadless().Enabled(shown.Window()->Id());
        shown.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(dialogEnabled);
    EXPECT_TRUE(UseHeadless().Enabled(form.Window()->Id()));
}

TEST_F(Robustness, ModalLoopLeftByAnExceptionGivesInputBack) {
    TForm dialog(nullptr);
    TButton* b = new TButton(&dialog);
    b->SetParent(&dialog);
    b->SetBounds(0, 0, 50, 20);
    b->OnClick = TNotifyEvent([](TObject*) { throw Exception("handler failed"); });
    PostClick(UseHeadless().NextWindowId(), 10, 10);
    // The handler's exception leaves ShowModal, yet no form stays modal. The same dialog can then
    // be shown modally again through its existing window.
    EXPECT_THROW(dialog.ShowModal(), Exception);
    EXPECT_EQ(Application->ModalForm(), nullptr);
    EXPECT_FALSE(dialog.Modal());
    b->OnClick = TNotifyEvent([&](TObject*) { dialog.SetModalResult(mrOk); });
    PostClick(dialog.Window()->Id(), 10, 10);
    EXPECT_EQ(dialog.ShowModal(), mrOk) << "the form can be shown modally again";
}

TEST_F(Robustness, ActionWithoutHandlerLetsItsKeyThrough) {
    auto* list = new TActionList(&form);
    auto* action = new TAction(&form);
    action->SetActionList(list);
    action->SetShortCut(ShortCut('K', {ssCtrl}));
    std::vector<unsigned short> keys;
    form.SetKeyPreview(true);
    form.OnKeyDown = TKeyEvent([&](TObject*, unsigned short& key, TShiftState) { keys.push_back(key); });
    PressKey(form, 'K', {ssCtrl});
    // An action with a shortcut but no OnExecute does not take Ctrl+K, so it still reaches the
    // form's key preview.
    EXPECT_EQ(keys, std::vector<unsigned short>{'K'});
}

TEST_F(Robustness, DisplayCannotChangeUnderOpenWindows) {
    // Changing the display while a window is open throws and leaves the form's window in place.
    EXPECT_THROW(Application->SetDisplay(std::make_unique<THeadlessDisplay>()), Exception);
    EXPECT_NE(form.Window(), nullptr);
}

TEST_F(Robustness, ControlsCannotBePlacedInsideThemselves) {
    auto* outer = new TPanel(&form);
    outer->SetParent(&form);
    auto* inner = new TPanel(&form);
    inner->SetParent(outer);
    // Making outer the child of its own child is refused, and outer keeps the form as parent.
    EXPECT_THROW(outer->SetParent(inner), Exception);
    EXPECT_EQ(outer->Parent(), &form);
}

class TCounting : public TThread {
public:
    TCounting() : TThread(false) {}
    std::vector<int> seen;  // used by Execute until the thread is told to stop

protected:
    // Appends to seen until told to stop, so members are in use up to the moment the thread stops.
    void Execute() override {
        while (!Terminated()) seen.push_back(static_cast<int>(seen.size()));
    }
};

TEST(ThreadLifetime, ReleasingARunningThreadWaitsBeforeItsMembersGo) {
    for (int i = 0; i < 50; ++i) {
        auto t = TThread::New<TCounting>();
        // Destroying a running thread must stop it and wait for Execute to return before seen is
        // destroyed. Fifty rounds give the race many chances to show.
        t.reset();  // stops and waits first: no use of freed members, no pure virtual call
    }
    SUCCEED();
}

}  // namespace
