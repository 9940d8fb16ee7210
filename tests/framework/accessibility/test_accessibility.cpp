// What the framework's controls are to assistive technology: the role, name, states and actions
// each family reports, the events their changes send to a listener, the tree's shape (windows at
// the root, items and cells as children), and the text boundaries adapters read by.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/accessibility/accessible.h"
#include "framework/core/strings.h"
#include "framework/widgets/buttons.h"
#include "framework/widgets/checks.h"
#include "framework/widgets/combobox.h"
#include "framework/widgets/edits.h"
#include "framework/widgets/extctrls.h"
#include "framework/widgets/grids.h"
#include "framework/widgets/groupbox.h"
#include "framework/widgets/listbox.h"
#include "framework/widgets/memo.h"
#include "framework/widgets/scrollbar.h"
#include "framework/widgets/stdctrls.h"
#include "framework/widgets/updown.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Keeps what the tree told, in order.
class Recorder : public IAccListener {
public:
    // Registers on construction and unregisters on destruction, so a Recorder hears only what
    // happens during its lifetime; tests open a scope or loop body for each one.
    Recorder() { AddAccListener(this); }
    ~Recorder() override { RemoveAccListener(this); }
    void AccEvent(const TAccEvent& e) override {
        // Destroyed events are dropped, so no check can ever match one.
        if (e.Kind != TAccEventKind::Destroyed) events.push_back(e);
    }
    // Whether an event of `kind` came for `node` (and, for a state, that state and value).
    bool Saw(TAccEventKind kind, const TAccessible* node) const {
        // Linear scan that stops at the first event of that kind for that node; the order of
        // events is not checked.
        for (const TAccEvent& e : events)
            if (e.Kind == kind && e.Node == node) return true;
        return false;
    }
    // Also requires the state and its new value to match, so an event turning Checked off does not
    // satisfy a query for Checked on.
    bool SawState(const TAccessible* node, TAccState state, bool on) const {
        for (const TAccEvent& e : events)
            if (e.Kind == TAccEventKind::StateChanged && e.Node == node && e.State == state && e.On == on) return true;
        return false;
    }
    std::vector<TAccEvent> events;
};

// Each test gets a 400x300 form captioned "Settings", already shown, so controls added to it sit
// in a showing window.
class Accessibility : public ::testing::Test {
public:
    void SetUp() override {
        UseHeadless();
        form.SetClientSize(400, 300);
        form.SetCaption(u"Settings");
        form.Show();
    }

    // The form owns the new control through its constructor and is also its parent; the bounds are
    // in the form's client coordinates.
    template <class T>
    T* Add(int x, int y, int w, int h) {
        auto* c = new T(&form);
        c->SetParent(&form);
        c->SetBounds(x, y, w, h);
        return c;
    }

    TForm form{nullptr};
};

// Narrows each UTF-16 unit to one char, so only names made of ASCII compare correctly; every name
// checked here is ASCII.
std::string Name(const TAccessible& n) {
    const WideString w = n.AccName();
    return std::string(w.begin(), w.end());
}

TEST_F(Accessibility, EachFamilySaysWhatItIs) {
    // `has` lists states that must all be present and `hasNot` states that must all be absent;
    // `interfaces` and `actions` are compared exactly.
    struct Case {
        const char* what;
        std::function<TControl*(Accessibility&)> make;
        TAccRole role;
        std::string name;
        TAccStates has;
        TAccStates hasNot;
        TAccInterfaces interfaces;
        TAccActions actions;
    };
    using S = TAccState;
    // In these cases an '&' in a caption is dropped from the name ("&Name:" gives "Name:"); a
    // button with no caption, and an image, take their name from the hint; a drop-down-list combo
    // box is named by its chosen item, "Red"; edits and the memo have no label, so their names are
    // empty.
    const std::vector<Case> cases = {
        {"label", [](Accessibility& t) { auto* c = t.Add<TLabel>(5, 5, 80, 13); c->SetCaption(u"&Name:"); return c; },
         TAccRole::Label, "Name:", {S::Enabled, S::Visible, S::Showing}, {S::Focusable}, {TAccInterface::Text}, {}},
        {"static text", [](Accessibility& t) { auto* c = t.Add<TStaticText>(5, 5, 80, 13); c->SetWideCaption(u"Step 1"); return c; },
         TAccRole::StaticText, "Step 1", {S::Visible}, {S::Focusable}, {TAccInterface::Text}, {}},
        {"default button", [](Accessibility& t) { auto* c = t.Add<TButton>(5, 5, 75, 23); c->SetCaption(u"&OK"); c->SetDefault(true); return c; },
         TAccRole::PushButton, "OK", {S::Focusable, S::Default, S::Enabled}, {S::Pressed}, {}, {TAccAction::Press, TAccAction::Focus}},
        {"picture-only button", [](Accessibility& t) { auto* c = t.Add<TBitBtn>(5, 5, 23, 23); c->SetHint(u"Print"); return c; },
         TAccRole::PushButton, "Print", {S::Focusable}, {S::Default}, {}, {TAccAction::Press, TAccAction::Focus}},
        {"disabled button", [](Accessibility& t) { auto* c = t.Add<TButton>(5, 5, 75, 23); c->SetCaption(u">>"); c->SetEnabled(false); return c; },
         TAccRole::PushButton, ">>", {S::Visible}, {S::Enabled}, {}, {TAccAction::Press, TAccAction::Focus}},
        {"grouped speed button down", [](Accessibility& t) { auto* c = t.Add<TSpeedButton>(5, 5, 23, 23); c->SetGroupIndex(1); c->SetDown(true); c->SetHint(u"Bold"); return c; },
         TAccRole::ToggleButton, "Bold", {S::Checkable, S::Checked}, {S::Focusable}, {}, {TAccAction::Press}},
        {"grayed check box", [](Accessibility& t) { auto* c = t.Add<TWideCheckBox>(5, 5, 120, 17); c->SetCaption(u"Sound"); c->SetAllowGrayed(true); c->SetState(cbGrayed); return c; },
         TAccRole::CheckBox, "Sound", {S::Checkable, S::Indeterminate, S::Focusable}, {S::Checked}, {}, {TAccAction::Toggle, TAccAction::Press, TAccAction::Focus}},
        {"checked radio button", [](Accessibility& t) { auto* c = t.Add<TWideRadioButton>(5, 5, 120, 17); c->SetCaption(u"Fast"); c->SetChecked(true); return c; },
         TAccRole::RadioButton, "Fast", {S::Checkable, S::Checked}, {}, {}, {TAccAction::Toggle, TAccAction::Press, TAccAction::Focus}},
        {"read-only edit", [](Accessibility& t) { auto* c = t.Add<TWideEdit>(5, 5, 120, 21); c->SetText(u"abc"); c->SetReadOnly(true); return c; },
         TAccRole::Edit, "", {S::SingleLine, S::ReadOnly, S::Focusable}, {S::Editable, S::MultiLine}, {TAccInterface::Text}, {TAccAction::Focus}},
        {"memo", [](Accessibility& t) { auto* c = t.Add<TWideMemo>(5, 5, 120, 60); c->SetTabStop(true); return c; },
         TAccRole::Edit, "", {S::MultiLine, S::Editable}, {S::SingleLine}, {TAccInterface::Text}, {TAccAction::Focus}},
        {"progress bar", [](Accessibility& t) { return t.Add<TProgressBar>(5, 5, 120, 11); },
         TAccRole::ProgressBar, "", {S::Visible}, {S::Focusable}, {TAccInterface::Value}, {}},
        {"scroll bar", [](Accessibility& t) { return t.Add<TScrollBar>(5, 5, 120, 17); },
         TAccRole::ScrollBar, "", {S::Horizontal, S::Focusable}, {S::Vertical}, {TAccInterface::Value}, {TAccAction::Focus}},
        {"up-down", [](Accessibility& t) { return t.Add<TUpDown>(5, 5, 17, 21); },
         TAccRole::SpinButton, "", {S::Vertical}, {}, {TAccInterface::Value}, {}},
        {"list box", [](Accessibility& t) { auto* c = t.Add<TWideListBox>(5, 5, 120, 60); c->Items().Add(u"One"); return c; },
         TAccRole::List, "", {S::Visible, S::Focusable}, {}, {TAccInterface::Selection}, {TAccAction::Focus}},
        {"combo box", [](Accessibility& t) { auto* c = t.Add<TWideComboBox>(5, 5, 120, 21); c->SetStyle(csDropDownList); c->Items().Add(u"Red"); c->SetItemIndex(0); return c; },
         TAccRole::ComboBox, "Red", {S::Expandable}, {S::Expanded}, {TAccInterface::Selection}, {TAccAction::Press, TAccAction::Expand, TAccAction::Focus}},
        {"group box", [](Accessibility& t) { auto* c = t.Add<TWideGroupBox>(5, 5, 120, 60); c->SetCaption(u"&Speed"); return c; },
         TAccRole::Grouping, "Speed", {S::Visible}, {}, {}, {}},
        {"panel", [](Accessibility& t) { auto* c = t.Add<TPanel>(5, 5, 120, 60); c->SetCaption(u"Tools"); return c; },
         TAccRole::Panel, "Tools", {S::Visible}, {}, {}, {}},
        {"image", [](Accessibility& t) { auto* c = t.Add<TImage>(5, 5, 32, 32); c->SetHint(u"Logo"); return c; },
         TAccRole::Image, "Logo", {S::Visible}, {}, {}, {}},
        {"draw grid", [](Accessibility& t) { return t.Add<TWideDrawGrid>(5, 5, 200, 100); },
         TAccRole::Table, "", {S::Focusable}, {}, {TAccInterface::Table, TAccInterface::Selection}, {TAccAction::Focus}},
    };
    // Each case makes its control, checks it, and deletes it before the next one, so no case sees
    // another's control on the form.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TControl* control = c.make(*this);
        EXPECT_EQ(control->AccRole(), c.role) << AccRoleName(control->AccRole());
        EXPECT_EQ(Name(*control), c.name);
        // The intersection equals `has` only when every state in `has` is reported: a subset test.
        EXPECT_EQ(control->AccStates() * c.has, c.has);
        EXPECT_TRUE((control->AccStates() * c.hasNot).Empty());
        EXPECT_EQ(control->AccInterfaces(), c.interfaces);
        EXPECT_EQ(control->AccActions(), c.actions);
        EXPECT_EQ(control->AccParent(), &form);
        // The node's screen bounds start where the control's client origin lands on the screen.
        EXPECT_EQ(control->AccBounds().TopLeft(), control->ClientToScreen({0, 0}));
        delete control;
    }
}

TEST_F(Accessibility, TheFormIsARootNamedByItsCaption) {
    auto* ok = Add<TButton>(5, 5, 75, 23);
    // A reference to the live list, so the finds after the scope below see the current roots, not
    // a copy.
    const auto& roots = AccRoots();
    EXPECT_NE(std::find(roots.begin(), roots.end(), static_cast<TAccessible*>(&form)), roots.end());
    EXPECT_EQ(form.AccParent(), nullptr);
    EXPECT_EQ(form.AccRole(), TAccRole::Window);
    EXPECT_EQ(Name(form), "Settings");
    EXPECT_TRUE(form.AccStates().Contains(TAccState::Active));
    // The button just added is expected to be the form's last child, and its index in the parent
    // must agree with that position.
    EXPECT_EQ(form.AccChild(form.AccChildCount() - 1), ok);
    EXPECT_EQ(ok->AccIndexInParent(), form.AccChildCount() - 1);
    // The role follows the border style: a dialog border turns Window into Dialog.
    form.SetBorderStyle(bsDialog);
    EXPECT_EQ(form.AccRole(), TAccRole::Dialog);
    TAccessible* gone = nullptr;
    {
        // A form enters the roots on construction, without being shown, and must leave them when
        // destroyed; `gone` is only compared as a pointer afterwards, never dereferenced.
        TForm other(nullptr);
        gone = &other;
        EXPECT_NE(std::find(roots.begin(), roots.end(), gone), roots.end());
    }
    EXPECT_EQ(std::find(roots.begin(), roots.end(), gone), roots.end()) << "a destroyed window leaves the roots";
}

TEST_F(Accessibility, RelationsNameTheLabelledControlAndTheGroup) {
    auto* edit = Add<TWideEdit>(90, 5, 120, 21);
    auto* label = Add<TLabel>(5, 8, 80, 13);
    label->SetCaption(u"&User name:");
    EXPECT_EQ(Name(*edit), "") << "no label points at it yet";
    // One call links both ways: the label names the edit, the edit is labelled by the label, and
    // the edit's name is the caption without the '&'.
    label->SetFocusControl(edit);
    EXPECT_EQ(label->AccLabelFor(), edit);
    EXPECT_EQ(edit->AccLabelledBy(), label);
    EXPECT_EQ(Name(*edit), "User name:");
    // Pointed elsewhere or gone, the label names the edit no more.
    auto* other = Add<TWideEdit>(90, 200, 120, 21);
    // Re-pointing the label unlinks the first edit.
    label->SetFocusControl(other);
    EXPECT_EQ(edit->AccLabelledBy(), nullptr);
    EXPECT_EQ(other->AccLabelledBy(), label);
    // Deleting the label clears the link and the name it gave.
    delete label;
    EXPECT_EQ(other->AccLabelledBy(), nullptr);
    EXPECT_EQ(Name(*other), "");
    // Without a label the hint names a control, as a tool tip; it describes one that has a name.
    other->SetHint(u"Search");
    EXPECT_EQ(Name(*other), "Search");
    EXPECT_TRUE(other->AccDescription().empty());
    auto* named = Add<TLabel>(5, 200, 80, 13);
    named->SetCaption(u"Find:");
    named->SetFocusControl(other);
    EXPECT_EQ(Name(*other), "Find:");
    EXPECT_TRUE(other->AccDescription() == u"Search");
    // A label of another window names nothing here.
    TForm elsewhere(nullptr);
    auto* stranger = new TLabel(&elsewhere);
    stranger->SetParent(&elsewhere);
    stranger->SetCaption(u"Stranger");
    // The label is on another form, so it does not become the edit's label even though its focus
    // control points at it.
    stranger->SetFocusControl(edit);
    EXPECT_EQ(edit->AccLabelledBy(), nullptr);

    auto* group = Add<TWideGroupBox>(5, 40, 200, 80);
    // The radio buttons are owned by the form but parented by the group box; membership follows
    // the parent, and the group and each member report the same members in the order they were
    // added.
    auto* a = new TWideRadioButton(&form);
    a->SetParent(group);
    auto* b = new TWideRadioButton(&form);
    b->SetParent(group);
    EXPECT_EQ(a->AccMemberOf(), group);
    EXPECT_EQ(group->AccMembers(), (std::vector<TAccessible*>{a, b}));
    EXPECT_EQ(b->AccMembers(), (std::vector<TAccessible*>{a, b}));
}

TEST_F(Accessibility, ChangesReachTheListenerAsEvents) {
    auto* label = Add<TLabel>(5, 5, 80, 13);
    auto* edit = Add<TWideEdit>(5, 30, 120, 21);
    auto* check = Add<TWideCheckBox>(5, 60, 120, 17);
    auto* bar = Add<TProgressBar>(5, 90, 120, 11);
    auto* list = Add<TWideListBox>(5, 110, 120, 60);
    list->Items().Add(u"One");
    list->Items().Add(u"Two");
    // Pump first so the events of building the controls arrive before any Recorder exists.
    Pump();
    struct Case {
        const char* what;
        std::function<void()> act;
        TAccEventKind kind;
        TAccessible* node;
    };
    // Cases run in order and build on each other (the caret case relies on the edit holding text
    // and focus from typing); each gets a fresh Recorder inside the loop, so it sees only the
    // events of its own act.
    const std::vector<Case> cases = {
        {"a caption", [&] { label->SetCaption(u"Name"); }, TAccEventKind::NameChanged, label},
        {"a hint", [&] { label->SetHint(u"Who you are"); }, TAccEventKind::DescriptionChanged, label},
        {"typing", [&] { edit->SetFocus(); TypeText(form, u"x"); }, TAccEventKind::TextChanged, edit},
        {"the caret", [&] { edit->SetSelStart(0); }, TAccEventKind::CaretMoved, edit},
        {"a position", [&] { bar->SetPosition(40); }, TAccEventKind::ValueChanged, bar},
        {"a click on a check box", [&] { ClickOn(*check); }, TAccEventKind::StateChanged, check},
        {"the focus", [&] { list->SetFocus(); }, TAccEventKind::Focus, list},
        {"the chosen item", [&] { list->SetItemIndex(1); }, TAccEventKind::SelectionChanged, list},
        {"a hidden control", [&] { bar->Hide(); }, TAccEventKind::StateChanged, bar},
        {"new items", [&] { list->Items().Add(u"Three"); }, TAccEventKind::ChildrenChanged, list},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        c.act();
        EXPECT_TRUE(recorder.Saw(c.kind, c.node)) << c.what;
    }
    // The earlier case's click left the box checked, so this click must report Checked going off
    // and never on.
    Recorder recorder;
    ClickOn(*check);
    EXPECT_TRUE(recorder.SawState(check, TAccState::Checked, false));
    EXPECT_FALSE(recorder.SawState(check, TAccState::Checked, true));
}

TEST_F(Accessibility, TextChangesSayWhereAndHowMuch) {
    auto* edit = Add<TWideEdit>(5, 30, 120, 21);
    edit->SetText(u"hello world");
    Recorder recorder;
    edit->SetSelStart(6);
    edit->SetSelLength(5);
    edit->SetSelText(u"you");
    // Takes the first TextChanged event, so setting the selection start and length must not send
    // one; replacing the 5 characters of "world" at offset 6 with "you" gives Offset 6, Removed 5,
    // Inserted 3.
    const auto it = std::find_if(recorder.events.begin(), recorder.events.end(),
                                 [](const TAccEvent& e) { return e.Kind == TAccEventKind::TextChanged; });
    ASSERT_NE(it, recorder.events.end());
    EXPECT_EQ(it->Offset, 6);
    EXPECT_EQ(it->Removed, 5);
    EXPECT_EQ(it->Inserted, 3);
    EXPECT_TRUE(edit->AccText() == u"hello you");
    int s = -1, e = -1;
    // The selection end is exclusive: 0 to 5 covers "hello", and the caret lands at its end, 5.
    edit->AccSetTextSelection(0, 5);
    edit->AccTextSelection(s, e);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(e, 5);
    EXPECT_EQ(edit->AccCaret(), 5);
}

TEST_F(Accessibility, WindowsSayWhenTheyShowActivateAndClose) {
    Recorder recorder;
    TForm dialog(nullptr);
    dialog.SetCaption(u"Question");
    // Showing a second form announces it as shown and activated, and the fixture's form as
    // deactivated.
    dialog.Show();
    EXPECT_TRUE(recorder.Saw(TAccEventKind::WindowShown, &dialog));
    EXPECT_TRUE(recorder.Saw(TAccEventKind::WindowActivated, &dialog));
    EXPECT_TRUE(recorder.Saw(TAccEventKind::WindowDeactivated, &form));
    // Hiding a form reports it as closed.
    dialog.Hide();
    EXPECT_TRUE(recorder.Saw(TAccEventKind::WindowClosed, &dialog));
}

// A screen reader hears the window and its focus again when the desktop gives the window the
// keyboard back; a key typed into the active window is no such news.
TEST_F(Accessibility, OnlyTheDesktopsActivationSaysTheWindowAndFocusAgain) {
    auto* edit = Add<TWideEdit>(5, 30, 120, 21);
    // The edit gets the focus and events are pumped before any Recorder, so its first focus event
    // is not counted below.
    edit->SetFocus();
    Pump();
    {
        Recorder recorder;
        // A modifier key and a click inside the already-active window must not re-announce the
        // window or the focus.
        PressKey(form, VK_SHIFT);
        ClickOn(*edit);
        EXPECT_FALSE(recorder.Saw(TAccEventKind::WindowActivated, &form));
        EXPECT_FALSE(recorder.Saw(TAccEventKind::Focus, edit));
    }
    Recorder recorder;
    // A desktop activation posted to the headless display for the form's window; after Pump the
    // window and its focused edit are both announced again.
    TDisplayEvent activate{};
    activate.kind = TDisplayEvent::Activate;
    activate.window = form.Window()->Id();
    UseHeadless().Post(activate);
    Pump();
    EXPECT_TRUE(recorder.Saw(TAccEventKind::WindowActivated, &form));
    EXPECT_TRUE(recorder.Saw(TAccEventKind::Focus, edit));
}

TEST_F(Accessibility, ActionsRunAsTheUserWould) {
    auto* button = Add<TButton>(5, 5, 75, 23);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    auto* check = Add<TWideCheckBox>(5, 40, 120, 17);
    auto* combo = Add<TWideComboBox>(5, 70, 120, 21);
    combo->Items().Add(u"Red");
    combo->Items().Add(u"Green");
    auto* edit = Add<TWideEdit>(5, 100, 120, 21);

    // AccDoAction returns true when the action was carried out, and a press runs OnClick once.
    EXPECT_TRUE(button->AccDoAction(TAccAction::Press));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(check->AccDoAction(TAccAction::Toggle));
    EXPECT_TRUE(check->Checked());
    EXPECT_TRUE(edit->AccDoAction(TAccAction::Focus));
    EXPECT_TRUE(edit->Focused());
    // A combo box's own controls come first among its children and its items after them, so item 1
    // ("Green") is child ControlCount() + 1.
    EXPECT_TRUE(combo->AccSelectChild(combo->ControlCount() + 1));
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_TRUE(combo->AccIsChildSelected(combo->ControlCount() + 1));
    // Expand must set the Expanded state; Collapse then closes the list again.
    EXPECT_TRUE(combo->AccDoAction(TAccAction::Expand));
    EXPECT_TRUE(combo->AccStates().Contains(TAccState::Expanded));
    EXPECT_TRUE(combo->AccDoAction(TAccAction::Collapse));
    button->SetEnabled(false);
    // On a disabled button the press fails and OnClick does not run, so the count stays at 1.
    EXPECT_FALSE(button->AccDoAction(TAccAction::Press)) << "a disabled button is not pressed";
    EXPECT_EQ(clicks, 1);
}

TEST_F(Accessibility, ListItemsAreChildrenAndTheChosenOneIsSelected) {
    // With a short list every item is a child; the ones scrolled away differ only by lacking
    // Showing.
    auto* list = Add<TWideListBox>(5, 5, 120, 40);  // room for about two rows
    for (const char16_t* s : {u"One", u"Two", u"Three", u"Four", u"Five"}) list->Items().Add(s);
    list->SetItemIndex(2);
    ASSERT_EQ(list->AccChildCount(), 5);
    TAccessible* item = list->AccChild(2);
    EXPECT_EQ(item->AccRole(), TAccRole::ListItem);
    EXPECT_EQ(Name(*item), "Three");
    EXPECT_EQ(item->AccParent(), list);
    EXPECT_EQ(item->AccIndexInParent(), 2);
    EXPECT_TRUE(item->AccStates().Contains(TAccState::Selected));
    EXPECT_EQ(list->AccSelectedChildren(), std::vector<int>{2});
    EXPECT_FALSE(list->AccChild(4)->AccStates().Contains(TAccState::Showing)) << "scrolled out of view";
    // Asking again yields the same node while the items are unchanged.
    EXPECT_EQ(list->AccChild(2), item) << "the same node while the items stay";
    // Selecting an item through its node sets the list's ItemIndex.
    EXPECT_TRUE(list->AccChild(0)->AccDoAction(TAccAction::Select));
    EXPECT_EQ(list->ItemIndex(), 0);
}

// A list of 100,000 items is walked as a grid is: the rows in view are children (a closed combo
// box's only its chosen item), every item knows its place and the count, and any can be chosen.
TEST_F(Accessibility, ALongListGivesOnlyWhatShowsAsChildren) {
    constexpr int kItems = 100000;
    auto* list = Add<TWideListBox>(5, 5, 120, 60);
    auto* combo = Add<TWideComboBox>(150, 5, 120, 21);
    combo->SetStyle(csDropDownList);
    // BeginUpdate and EndUpdate bracket the 100,000 additions on both controls.
    list->Items().BeginUpdate();
    combo->Items().BeginUpdate();
    for (int i = 1; i <= kItems; ++i) {
        list->Items().Add(u"Row " + IntToWide(i));
        combo->Items().Add(u"Row " + IntToWide(i));
    }
    list->Items().EndUpdate();
    combo->Items().EndUpdate();
    Pump();

    // ItemIndex is 0-based and the item texts 1-based, so index 50000 is "Row 50001".
    list->SetItemIndex(50000);
    // One child per row in view, or one more when a row is partly shown.
    const int shown = list->AccChildCount();
    EXPECT_GE(shown, list->RowsInView());
    EXPECT_LE(shown, list->RowsInView() + 1);
    TAccessible* first = list->AccChild(0);
    ASSERT_NE(first, nullptr);
    // The first child is the item at TopIndex; with TopIndex t its name is "Row t+1".
    EXPECT_EQ(Name(*first), "Row " + std::to_string(list->TopIndex() + 1));
    int position = 0, size = 0;
    // The position is 1-based among all items and the size is the full count, not just the rows in
    // view.
    EXPECT_TRUE(first->AccSetPosition(position, size));
    EXPECT_EQ(position, list->TopIndex() + 1);
    EXPECT_EQ(size, kItems);
    // Exactly one selected child, given as an index among the children in view, not among all
    // items.
    const std::vector<int> selected = list->AccSelectedChildren();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(Name(*list->AccChild(selected[0])), "Row 50001");
    EXPECT_EQ(list->AccChild(selected[0])->AccIndexInParent(), selected[0]);
    {
        Recorder recorder;
        // Scrolling to top index 10 changes which items are children, which is announced as
        // ChildrenChanged.
        list->SetTopIndex(10);
        EXPECT_TRUE(recorder.Saw(TAccEventKind::ChildrenChanged, list)) << "scrolled: other items are children";
    }
    // The node kept in `first` still exists after the scroll but is no child now, so its index is
    // -1.
    EXPECT_EQ(first->AccIndexInParent(), -1) << "out of view: no child";
    EXPECT_TRUE(first->AccDoAction(TAccAction::Select)) << "yet it can be chosen";
    // `position` was its 1-based place, so choosing it sets ItemIndex to position - 1.
    EXPECT_EQ(list->ItemIndex(), position - 1);

    combo->SetItemIndex(49999);
    // A closed combo box has its own controls plus one item child, the chosen one, placed at index
    // ControlCount().
    ASSERT_EQ(combo->AccChildCount(), combo->ControlCount() + 1);
    TAccessible* chosen = combo->AccChild(combo->ControlCount());
    EXPECT_EQ(Name(*chosen), "Row 50000");
    EXPECT_TRUE(chosen->AccStates().Contains(TAccState::Selected));
    EXPECT_EQ(combo->AccSelectedChildren(), std::vector<int>{combo->ControlCount()});
    EXPECT_TRUE(chosen->AccSetPosition(position, size));
    EXPECT_EQ(position, 50000);
    EXPECT_EQ(size, kItems);
    {
        Recorder recorder;
        // Choosing index 7 swaps the item child for "Row 8" and announces it; the old node is no
        // longer a child, yet selecting it restores index 49999.
        combo->SetItemIndex(7);
        EXPECT_TRUE(recorder.Saw(TAccEventKind::ChildrenChanged, combo));
    }
    EXPECT_EQ(Name(*combo->AccChild(combo->ControlCount())), "Row 8");
    EXPECT_EQ(chosen->AccIndexInParent(), -1);
    EXPECT_TRUE(chosen->AccDoAction(TAccAction::Select));
    EXPECT_EQ(combo->ItemIndex(), 49999);
}

TEST_F(Accessibility, AGridShowsItsVisibleCellsAndMakesOthersOnDemand) {
    auto* grid = Add<TWideDrawGrid>(5, 5, 200, 100);
    // Four columns and 1,000,001 rows make 1,000,000 rows and 3 columns for assistive technology;
    // table cell (999999, 2) is grid Row 1000000, Col 3, one more each way.
    grid->SetColCount(4);
    grid->SetRowCount(1000001);  // a title row and a million data rows
    EXPECT_EQ(grid->AccRowCount(), 1000000);
    EXPECT_EQ(grid->AccColumnCount(), 3);
    const int children = grid->AccChildCount();
    EXPECT_GT(children, 0);
    EXPECT_LT(children, 100) << "only what is in view";
    // Child 0 is a column header, so headers come before the cells.
    TAccessible* header = grid->AccChild(0);
    EXPECT_EQ(header->AccRole(), TAccRole::ColumnHeader);
    // A node for a cell far out of view is made on demand; row 1000000 is past the last data row,
    // so that call gives null.
    TAccessible* cell = grid->AccCell(999999, 2);
    ASSERT_NE(cell, nullptr);
    int row = -1, col = -1;
    EXPECT_TRUE(cell->AccCellPosition(row, col));
    EXPECT_EQ(row, 999999);
    EXPECT_EQ(col, 2);
    EXPECT_EQ(cell->AccTable(), grid);
    EXPECT_EQ(cell->AccIndexInParent(), -1) << "out of view: no child of the table";
    EXPECT_FALSE(cell->AccStates().Contains(TAccState::Showing));
    EXPECT_EQ(grid->AccCell(1000000, 0), nullptr);
    // Selecting the cell moves the grid's current cell there, which scrolls it into view and makes
    // it a child.
    EXPECT_TRUE(cell->AccDoAction(TAccAction::Select));
    EXPECT_EQ(grid->Row(), 1000000);
    EXPECT_EQ(grid->Col(), 3);
    int cr = -1, cc = -1;
    EXPECT_TRUE(grid->AccCurrentCell(cr, cc));
    EXPECT_EQ(cr, 999999);
    EXPECT_EQ(cell->AccIndexInParent() >= 0, true) << "scrolled into view, it is a child now";
}

TEST(AccessibleText, RangesByCharacterWordAndLine) {
    // start and end are half-open UTF-16 offsets; the expected ranges show a word taking its
    // trailing gap and a line taking its break.
    struct Case {
        const char16_t* text;
        int offset;
        TAccBoundary boundary;
        int start, end;
    };
    const Case cases[] = {
        {u"one two", 1, TAccBoundary::Character, 1, 2},
        {u"a\U0001F600b", 1, TAccBoundary::Character, 1, 3},   // a surrogate pair is one character
        {u"a\U0001F600b", 2, TAccBoundary::Character, 1, 3},   // asked in its middle
        {u"one two", 7, TAccBoundary::Character, 7, 7},         // the end: nothing
        {u"one two  three", 1, TAccBoundary::Word, 0, 4},      // a word and the gap after it
        {u"one two  three", 5, TAccBoundary::Word, 4, 9},
        {u"one two  three", 8, TAccBoundary::Word, 4, 9},       // in the gap: the word before it
        {u"one two  three", 10, TAccBoundary::Word, 9, 14},
        {u"  lead", 0, TAccBoundary::Word, 0, 2},                // only a gap before: from the offset
        {u"ab\r\ncd\r\nef", 1, TAccBoundary::Line, 0, 4},        // a line with its break
        {u"ab\r\ncd\r\nef", 5, TAccBoundary::Line, 4, 8},
        {u"ab\r\ncd\r\nef", 10, TAccBoundary::Line, 8, 10},      // the last line, at the end
    };
    for (const Case& c : cases) {
        // Starting both at -1 makes an output that was never written show up in the failure.
        int s = -1, e = -1;
        AccTextRange(c.text, c.offset, c.boundary, s, e);
        EXPECT_EQ(s, c.start) << "offset " << c.offset << " boundary " << int(c.boundary);
        EXPECT_EQ(e, c.end) << "offset " << c.offset << " boundary " << int(c.boundary);
    }
}

TEST(AccessibleColors, NamedOrByTheirChannels) {
    EXPECT_TRUE(AccColorName(clRed) == u"red");
    // A colour with a name gives that name; any other is spelled out by channels, red being the
    // lowest byte: 0x004080FF gives red 255, green 128, blue 64.
    EXPECT_TRUE(AccColorName(MakeTColor(0x004080FF)) == u"red 255 green 128 blue 64");
}

TEST(AccessibleListeners, NobodyListeningMeansNoEvent) {
    // Listening is true only while some listener is registered; a Recorder's scope turns it on and
    // back off.
    EXPECT_FALSE(AccListening());
    {
        Recorder recorder;
        EXPECT_TRUE(AccListening());
    }
    EXPECT_FALSE(AccListening());
}

}  // namespace
