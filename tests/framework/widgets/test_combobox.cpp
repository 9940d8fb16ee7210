// The combo box and the list box as a user drives them: the drop-down list opened and closed by
// keys and the mouse, where it opens, scrolling it, finding items by typing, the editable style,
// and the events each way fires.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "framework/widgets/combobox.h"
#include "framework/widgets/edits.h"
#include "framework/widgets/stdctrls.h"
#include "framework/widgets/style.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Fixture: a 400x300 form with a drop-down-list combo holding five items, and an edit lower down
// that can take the focus away. Each combo event adds one line to log, so tests compare the order
// of events directly.
class ComboBox : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form.SetBounds(100, 100, 400, 300);
        form.SetColor(clWhite);
        combo = new TWideComboBox(&form);
        combo->SetParent(&form);
        combo->SetBounds(10, 10, 150, 21);
        // In csDropDownList style there is no edit: the text is always one of the items, or empty.
        // Some tests switch to csDropDown.
        combo->SetStyle(csDropDownList);
        // Indices 0 to 4 are Alpha, Beta, Gamma, Delta and Epsilon. No item is chosen at the
        // start, so ItemIndex is -1.
        for (const char16_t* s : {u"Alpha", u"Beta", u"Gamma", u"Delta", u"Epsilon"}) combo->Items().Add(s);
        // The control the focus goes to from the combo, and the next one in tab order.
        after = new TWideEdit(&form);
        after->SetParent(&form);
        after->SetBounds(10, 200, 100, 21);
        combo->OnDropDown = [this](TObject*) { log.push_back("dropdown"); };
        combo->OnCloseUp = [this](TObject*) { log.push_back("closeup"); };
        // Select and change record the text at the moment they fire, so the log shows which item
        // the choice landed on.
        combo->OnSelect = [this](TObject*) { log.push_back("select " + WideToUtf8(combo->Text())); };
        combo->OnChange = [this](TObject*) { log.push_back("change " + WideToUtf8(combo->Text())); };
        combo->OnClick = [this](TObject*) { log.push_back("click"); };
        form.Show();
        // The combo starts each test with the focus, so keys sent to the form reach it.
        combo->SetFocus();
        Pump();
    }
    void TearDown() override {
        SaveFrameIfFailed(form.BackBuffer(), "combobox");
        // Closes any list a test left open, so it cannot catch the next test's input.
        Application->CloseAllPopups();
    }

    // The most recently opened pop-up, or null when none is open. While the combo is dropped down,
    // this is its list.
    TPopupWindow* Popup() const { return OpenPopups().empty() ? nullptr : OpenPopups().back(); }
    // Dereferenced without a check, so it is only used after the combo has created its list
    // control.
    TCustomListControl& List() const { return *combo->ListControl(); }
    // The centre of an item's row in the open list, in the pop-up's coordinates.
    TPoint RowCentre(int index) const {
        // ItemRect is in the list's coordinates; adding the list's FormOrigin gives the pop-up's
        // coordinates, which is what ClickAt and MoveMouse on the pop-up take.
        const TRect r = List().ItemRect(index);
        return r.CenterPoint() + List().FormOrigin();
    }
    // A control's rectangle on screen, built from its client origin mapped to the screen plus its
    // size. Used to compare where the pop-up opened against the box.
    TRect ScreenBounds(const TControl& c) const {
        const TPoint o = c.ClientToScreen({0, 0});
        return Bounds(o.X, o.Y, c.Width(), c.Height());
    }
    // Posts one raw mouse event to w's display window and pumps. Unlike ClickAt, this lets a test
    // press, move and release as separate steps, as a drag does.
    void PostMouse(TCustomWindow& w, TDisplayEvent::Kind kind, int x, int y) {
        TDisplayEvent e;
        e.window = w.Window()->Id();
        e.kind = kind;
        e.x = x;
        e.y = y;
        // The left button is held on press and move; a release carries no button because the
        // button is already up.
        if (kind != TDisplayEvent::MouseUp) e.shift = TShiftState{ssLeft};
        UseHeadless().Post(e);
        Pump();
    }
    using Log = std::vector<std::string>;

    TForm form{nullptr};
    TWideComboBox* combo = nullptr;
    TWideEdit* after = nullptr;
    Log log;
};

TEST_F(ComboBox, KeysOpenTheListBelowMoveItsHighlightAndTakeOrKeepTheChoice) {
    combo->SetItemIndex(1);
    // Alt+Down opens the list; the choice, Beta, is set before opening to check that the highlight
    // starts there.
    PressKey(form, VK_DOWN, {ssAlt});
    ASSERT_TRUE(combo->DroppedDown());
    ASSERT_NE(Popup(), nullptr);
    const TRect box = ScreenBounds(*combo), list = ScreenBounds(*Popup());
    EXPECT_EQ(list.Top, box.Bottom) << "just below the box";
    EXPECT_EQ(list.Left, box.Left);
    EXPECT_EQ(list.Width(), box.Width());
    EXPECT_EQ(List().ItemIndex(), 1) << "the highlight starts on the choice";

    // Two steps down from Beta (1) move the highlight to Delta (3).
    PressKey(form, VK_DOWN);
    PressKey(form, VK_DOWN);
    EXPECT_EQ(List().ItemIndex(), 3);
    EXPECT_EQ(combo->ItemIndex(), 1) << "moving the highlight is no choice yet";
    PressKey(form, VK_ESCAPE);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(combo->ItemIndex(), 1) << "Escape keeps the choice";
    // Escape closes the list without select or change, so only the open and close events are
    // logged.
    EXPECT_EQ(log, (Log{"dropdown", "closeup"}));

    log.clear();
    // F4 opens the list as well.
    PressKey(form, VK_F1 + 3);  // F4
    ASSERT_TRUE(combo->DroppedDown());
    // End goes to 4 and Up to 3. Return then takes Delta, logging closeup before select, change
    // and click.
    PressKey(form, VK_END);
    PressKey(form, VK_UP);
    PressKey(form, VK_RETURN);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->ItemIndex(), 3);
    EXPECT_EQ(log, (Log{"dropdown", "closeup", "select Delta", "change Delta", "click"}));

    log.clear();
    // Alt+Up also opens the list. Home moves the highlight to Alpha, and Alt+Down then closes the
    // list and keeps the highlighted item.
    PressKey(form, VK_UP, {ssAlt});
    PressKey(form, VK_HOME);
    PressKey(form, VK_DOWN, {ssAlt});  // closes, taking the highlight
    EXPECT_EQ(combo->ItemIndex(), 0);
    PressKey(form, VK_DOWN, {ssAlt});
    // Return on the item that is already chosen only closes the list: no select, change or click.
    PressKey(form, VK_RETURN);  // the same item again: no choice made
    EXPECT_EQ(log, (Log{"dropdown", "closeup", "select Alpha", "change Alpha", "click", "dropdown", "closeup"}));
}

TEST_F(ComboBox, TheClosedBoxStepsThroughItsItemsWithArrowsWheelAndTypedLetters) {
    struct Step {
        unsigned short key;
        int index;
    };
    // From no choice, Down and Right step forward, End goes to the last item (4), Down stops
    // there, Left and Home step back, Up stops at 0, and Page Down (VK_NEXT) goes to 4.
    for (Step s : {Step{VK_DOWN, 0} /* nothing chosen: the first */, Step{VK_RIGHT, 1}, Step{VK_END, 4},
                   Step{VK_DOWN, 4}, Step{VK_LEFT, 3}, Step{VK_HOME, 0}, Step{VK_UP, 0}, Step{VK_NEXT, 4}}) {
        PressKey(form, s.key);
        EXPECT_EQ(combo->ItemIndex(), s.index) << "key " << s.key;
    }
    WheelAt(form, 20, 20, 1);
    EXPECT_EQ(combo->ItemIndex(), 3) << "a notch away from the user: the item before";
    // From 3, two notches toward the user would pass the last item, so the choice stops at 4.
    WheelAt(form, 20, 20, -2);
    EXPECT_EQ(combo->ItemIndex(), 4);
    TypeText(form, u"g");
    EXPECT_EQ(combo->Text(), u"Gamma");
    PressKey(form, VK_HOME);  // a key between starts a new search
    // After the search is reset, "d" and "e" narrow it to Delta, the only item starting with "de".
    TypeText(form, u"de");
    EXPECT_EQ(combo->Text(), u"Delta");
    TypeText(form, u"x");
    EXPECT_EQ(combo->Text(), u"Delta") << "no item starts with \"dex\"";
    EXPECT_FALSE(combo->DroppedDown());

    log.clear();
    // With the focus on the edit, a wheel notch over the combo at (20, 20) changes nothing and
    // logs nothing.
    after->SetFocus();
    WheelAt(form, 20, 20, 1);
    EXPECT_EQ(combo->Text(), u"Delta") << "the wheel leaves a box without the focus alone";
    EXPECT_TRUE(log.empty());
}

TEST_F(ComboBox, TheMouseOpensTheListAClickTakesAnItemAndAClickOutsideClosesIt) {
    ClickOn(*combo);
    ASSERT_TRUE(combo->DroppedDown());
    // Gamma's row centre, in the pop-up's coordinates.
    const TPoint row = RowCentre(2);
    MoveMouse(*Popup(), row.X, row.Y);
    EXPECT_EQ(List().ItemIndex(), 2) << "the highlight follows the pointer";
    ClickAt(*Popup(), row.X, row.Y);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), u"Gamma");

    log.clear();
    ClickOn(*combo);
    ASSERT_TRUE(combo->DroppedDown());
    // (300, 250) misses both the combo (10..160 by 10..31) and the edit (10..110 by 200..221).
    ClickAt(form, 300, 250);  // beside everything
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), u"Gamma");
    // Closing with an outside click logs like Escape: no select or change, and the text stays
    // Gamma.
    EXPECT_EQ(log, (Log{"dropdown", "closeup"}));
    ClickOn(*combo);
    ClickOn(*combo);  // on the box again: closes it
    EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboBox, PressingOnTheBoxAndReleasingOnAnItemTakesIt) {
    // 20 across and 10 down from the combo's top-left corner, in form coordinates.
    const TPoint at = combo->FormOrigin() + TPoint{20, 10};
    PostMouse(form, TDisplayEvent::MouseDown, at.X, at.Y);
    ASSERT_TRUE(combo->DroppedDown());
    // Four rows down from the box: the pointer is over the list, still captured by the box.
    const TRect row = List().ItemRect(3).Offset(List().FormOrigin());
    const TPoint screen = Popup()->ClientToScreen(row.CenterPoint());
    // The box keeps the mouse captured, so the move and release are sent to the form. The row's
    // point goes through screen coordinates into the form's.
    const TPoint inForm = screen - form.ClientToScreen({0, 0});
    PostMouse(form, TDisplayEvent::MouseMove, inForm.X, inForm.Y);
    EXPECT_EQ(List().ItemIndex(), 3);
    PostMouse(form, TDisplayEvent::MouseUp, inForm.X, inForm.Y);
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_EQ(combo->Text(), u"Delta");

    // A release on the box itself leaves the list open for a click.
    PostMouse(form, TDisplayEvent::MouseDown, at.X, at.Y);
    // A press and release at the same point on the box.
    PostMouse(form, TDisplayEvent::MouseUp, at.X, at.Y);
    EXPECT_TRUE(combo->DroppedDown());
}

TEST_F(ComboBox, ALongListScrollsAndOpensAboveTheBoxNearTheScreensBottom) {
    combo->Items().Clear();
    for (int i = 0; i < 100; ++i) combo->Items().Add(u"Item " + IntToWide(i));
    combo->SetDropDownCount(8);
    PressKey(form, VK_DOWN, {ssAlt});
    ASSERT_TRUE(combo->DroppedDown());
    // frame counts the flat edge on both sides of the pop-up.
    const int rows = 8, frame = 2 * CurrentStyle().EdgeWidth(edFlat);
    // Eight rows of 100 are shown, so the list is eight item heights plus its frame, and it needs
    // a scroll bar.
    EXPECT_EQ(Popup()->Height(), rows * combo->ItemHeight() + frame);
    EXPECT_TRUE(List().ScrollBarShown(sbVertical));
    WheelAt(*Popup(), 20, 20, -1);
    EXPECT_EQ(List().TopIndex(), TScrollBarPart::kWheelLines) << "the wheel scrolls three rows";
    PressKey(form, VK_END);
    // End chooses item 99 and scrolls so that it is the bottom row: top index 100 - 8 = 92.
    EXPECT_EQ(List().TopIndex(), 100 - rows) << "the last row in view at the bottom";
    PressKey(form, VK_PRIOR);
    // Page Up from 99 moves by one view less a row (7), to 92.
    EXPECT_EQ(List().ItemIndex(), 99 - (rows - 1));
    PressKey(form, VK_RETURN);
    EXPECT_EQ(combo->ItemIndex(), 92);

    // A box so low on the screen that the list has no room below it.
    const TSize screen = Display().ScreenSize();
    TForm low(nullptr);
    // The form is only 60 pixels above the screen's bottom, too little for eight rows below the
    // box.
    low.SetBounds(100, screen.cy - 60, 400, 50);
    auto* lower = new TWideComboBox(&low);
    lower->SetParent(&low);
    lower->SetBounds(10, 10, 150, 21);
    lower->Items().Assign(combo->Items());
    lower->SetItemIndex(92);
    low.Show();
    lower->SetFocus();
    Pump();
    // Checks that the list really would overflow below. Without that, opening above would not be
    // tested.
    ASSERT_GT(lower->ClientToScreen({0, lower->Height()}).Y + rows * lower->ItemHeight() + frame, screen.cy);
    PressKey(low, VK_DOWN, {ssAlt});
    ASSERT_TRUE(lower->DroppedDown());
    const TRect box = ScreenBounds(*lower), list = ScreenBounds(*Popup());
    EXPECT_EQ(list.Bottom, box.Top) << "just above the box";
    TCustomListControl& shown = *lower->ListControl();
    EXPECT_EQ(shown.ItemIndex(), 92);
    EXPECT_LE(shown.TopIndex(), 92);
    EXPECT_GT(shown.TopIndex() + rows, 92) << "the choice is in view";
    // Closes lower's list while the form it belongs to still exists.
    PressKey(low, VK_ESCAPE);
}

TEST_F(ComboBox, TypedLettersFindItemsInTheOpenList) {
    PressKey(form, VK_DOWN, {ssAlt});
    // Only Epsilon starts with "e", so the highlight goes to 4.
    TypeText(form, u"e");
    EXPECT_EQ(List().ItemIndex(), 4);
    EXPECT_EQ(combo->ItemIndex(), -1) << "only the highlight moved";
    PressKey(form, VK_RETURN);
    EXPECT_EQ(combo->Text(), u"Epsilon");
}

TEST_F(ComboBox, TheEditableStyleTypesChoosesAndTabsOnAsOneControl) {
    auto* before = new TWideEdit(&form);
    before->SetParent(&form);
    before->SetBounds(200, 10, 100, 21);
    // Tab order 0 puts the new edit before the combo, so Tab from it goes to the combo.
    before->SetTabOrder(0);
    combo->SetStyle(csDropDown);
    before->SetFocus();
    PressKey(form, VK_TAB);
    ASSERT_NE(combo->EditControl(), nullptr);
    EXPECT_TRUE(combo->EditControl()->Focused()) << "the box hands the focus to its edit";
    log.clear();
    TypeText(form, u"Be");
    EXPECT_EQ(combo->Text(), u"Be");
    EXPECT_EQ(combo->ItemIndex(), -1);
    TypeText(form, u"ta");
    EXPECT_EQ(combo->ItemIndex(), 1) << "typed text that is an item's chooses it";
    // Each typed character fires change with the text so far. Reaching an item's text through
    // typing logs no select.
    EXPECT_EQ(log, (Log{"change B", "change Be", "change Bet", "change Beta"}));
    // Down picks the item after the current choice, Beta, so the text becomes Gamma.
    PressKey(form, VK_DOWN);
    EXPECT_EQ(combo->Text(), u"Gamma");
    PressKey(form, VK_HOME);
    EXPECT_EQ(combo->Text(), u"Gamma") << "Home moves the caret, not the choice";
    PressKey(form, VK_TAB);
    EXPECT_TRUE(after->Focused()) << "Tab leaves the box for the next control";
    // Shift+Tab from the edit after the combo lands in the combo's edit, not on the box itself.
    PressKey(form, VK_TAB, {ssShift});
    EXPECT_TRUE(combo->EditControl()->Focused());
    PressKey(form, VK_TAB, {ssShift});
    EXPECT_TRUE(before->Focused()) << "and Shift+Tab for the one before";

    // The button opens the list; a click in the text does not.
    ClickAt(form, combo->FormOrigin().X + 20, combo->FormOrigin().Y + 10);
    EXPECT_FALSE(combo->DroppedDown());
    // ButtonRect is in the combo's coordinates; the offset by FormOrigin puts it in the form's,
    // for ClickAt.
    const TRect button = combo->ButtonRect().Offset(combo->FormOrigin());
    ClickAt(form, button.CenterPoint().X, button.CenterPoint().Y);
    EXPECT_TRUE(combo->DroppedDown());
}

// A box that keeps Enter and Escape from the form's default and cancel buttons, as an editor in a
// grid does; in the editable style the focus sits in its edit, which must ask the box.
class TClaimingCombo : public TWideComboBox {
public:
    using TWideComboBox::TWideComboBox;
    // Claims Return and Escape as well as every key the base combo wants.
    bool WantsKey(unsigned short key, TShiftState shift) const override {
        return key == VK_RETURN || key == VK_ESCAPE || TWideComboBox::WantsKey(key, shift);
    }
};

TEST_F(ComboBox, KeysTheBoxClaimsPassItsEditOnTheWayToTheDefaultButtons) {
    int clicks = 0;
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->SetBounds(200, 200, 80, 24);
    // Both default and cancel, so an unclaimed Return and an unclaimed Escape each click it once:
    // 2 in all.
    ok->SetDefault(true);
    ok->SetCancel(true);
    ok->OnClick = [&](TObject*) { ++clicks; };
    struct Case {
        TComboBoxStyle style;
        bool claims;
    };
    // Covers a claiming box in both styles and a plain editable box, whose edit passes both keys
    // on to the button.
    for (const Case c : {Case{csDropDown, true}, Case{csDropDownList, true}, Case{csDropDown, false}}) {
        TWideComboBox* box = c.claims ? new TClaimingCombo(&form) : new TWideComboBox(&form);
        box->SetParent(&form);
        box->SetBounds(10, 60, 150, 21);
        box->SetStyle(c.style);
        box->SetFocus();
        clicks = 0;
        PressKey(form, VK_RETURN);
        PressKey(form, VK_ESCAPE);
        EXPECT_EQ(clicks, c.claims ? 0 : 2) << static_cast<int>(c.style) << " " << c.claims;
        // Deleting each box leaves the next case's box, at the same place, as the only one there.
        delete box;
    }
}

TEST_F(ComboBox, CodeChangesFireNothingAndKeepTheChoiceOnItsItem) {
    combo->SetItemIndex(2);
    // Text that matches an item chooses that item (Beta, 1); text matching no item leaves no
    // choice (-1).
    combo->SetText(u"Beta");
    EXPECT_EQ(combo->ItemIndex(), 1);
    combo->SetText(u"none such");
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetItemIndex(3);
    // Inserting at 0 moves Delta from 3 to 4, and the choice follows it.
    combo->Items().Insert(0, u"Zero");
    EXPECT_EQ(combo->Text(), u"Delta") << "the choice moved with its item";
    combo->Items().Delete(0);
    // After Zero goes, Delta is back at 3, so deleting index 3 removes the chosen item.
    combo->Items().Delete(3);
    EXPECT_EQ(combo->ItemIndex(), -1) << "its item went";
    combo->SetItemIndex(1);
    // Left are Alpha, Beta, Gamma and Epsilon. Sorted, they become Alpha, Beta, Epsilon, Gamma,
    // and the choice stays on Beta.
    combo->SetSorted(true);
    EXPECT_EQ(combo->Text(), u"Beta");
    EXPECT_EQ(combo->Items().Strings(0), u"Alpha");
    EXPECT_EQ(combo->Items().Strings(3), u"Gamma");
    combo->Items().Clear();
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_TRUE(log.empty());
}

TEST_F(ComboBox, OwnerDrawnItemsAreDrawnOnTheCanvasOfWhereTheyShow) {
    combo->SetStyle(csOwnerDrawFixed);
    combo->SetItemHeight(16);
    std::vector<std::pair<int, bool>> drawn;  // index, in the box rather than the list
    // Paints odd items red and even ones lime on the sender's canvas. It records each index and
    // whether the call drew the box face (odComboBoxEdit) rather than a list row.
    combo->OnDrawItem = [&](TObject* sender, int index, TRect rect, TOwnerDrawState state) {
        auto* c = static_cast<TWideComboBox*>(sender);
        drawn.emplace_back(index, state.Contains(odComboBoxEdit));
        c->Canvas().Brush().SetColor(index % 2 ? clRed : clLime);
        c->Canvas().FillRect(rect);
    };
    combo->SetItemIndex(1);
    const TBitmap& f = Frame(form);
    const TPoint face = combo->FormOrigin() + TPoint{10, 10};
    // Item 1 is odd, so the face shows red.
    EXPECT_EQ(RGBAt(f, face.X, face.Y), ColorToRGB(clRed));
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back(), std::make_pair(1, true));
    drawn.clear();
    PressKey(form, VK_DOWN, {ssAlt});
    // Paints the pop-up at once so its back buffer holds the rows before they are read.
    Popup()->Update();
    for (int i = 0; i < 5; ++i) {
        const TPoint p = RowCentre(i);
        EXPECT_EQ(RGBAt(Popup()->BackBuffer(), p.X, p.Y), ColorToRGB(i % 2 ? clRed : clLime)) << "row " << i;
    }
    std::set<int> rowsDrawn;
    for (auto [index, inBox] : drawn)
        if (!inBox) rowsDrawn.insert(index);
    EXPECT_EQ(rowsDrawn, (std::set<int>{0, 1, 2, 3, 4})) << "each row of the list, through the box's handler";
    // Five rows of 16 pixels plus a flat edge on each side: 80 plus the frame.
    EXPECT_EQ(Popup()->Height(), 5 * 16 + 2 * CurrentStyle().EdgeWidth(edFlat));
}

TEST_F(ComboBox, ADisabledOrHiddenBoxNeitherOpensNorStaysOpen) {
    PressKey(form, VK_DOWN, {ssAlt});
    ASSERT_TRUE(combo->DroppedDown());
    combo->SetEnabled(false);
    EXPECT_FALSE(combo->DroppedDown());
    // While the box is disabled, a request to open it from code is refused.
    combo->SetDroppedDown(true);
    EXPECT_FALSE(combo->DroppedDown());
    combo->SetEnabled(true);
    combo->SetDroppedDown(true);
    combo->Hide();
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(ComboBox, FreeingTheBoxFromAChoiceHandlerIsSafe) {
    // This handler deletes the box during a choice. OnChange is cleared because its logger reads
    // combo->Text(), and combo is null once the box is gone.
    combo->OnSelect = [this](TObject*) {
        // This handler goes with the box: nothing of it is read after the delete.
        TWideComboBox* doomed = combo;
        combo = nullptr;
        delete doomed;
    };
    combo->OnChange = nullptr;
    combo->OnCloseUp = nullptr;
    PressKey(form, VK_DOWN, {ssAlt});
    PressKey(form, VK_DOWN);
    PressKey(form, VK_RETURN);
    // combo is null only if the handler ran, and no pop-up may outlive the box.
    EXPECT_EQ(combo, nullptr);
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(ComboBox, ItemsStyleAndChoiceReadBackFromAFormFile) {
    form.SetName("Form1");
    combo->SetName("Combo");
    combo->SetItemIndex(2);
    combo->SetSorted(true);  // after the items were read, they would sort the choice away
    combo->SetDropDownCount(12);
    // Writes the whole form to text and reads it into a fresh form with no controls, where
    // FindComponent looks the combo up by the name set above.
    const std::string text = WriteComponent(form);
    TForm copy(nullptr);
    ReadComponent(copy, text);
    auto* read = dynamic_cast<TWideComboBox*>(copy.FindComponent("Combo"));
    ASSERT_NE(read, nullptr) << text;
    EXPECT_EQ(read->Style(), csDropDownList);
    EXPECT_TRUE(read->Items().Equals(combo->Items()));
    EXPECT_EQ(read->Text(), combo->Text());
    EXPECT_EQ(read->DropDownCount(), 12);
    EXPECT_EQ(text.find("Text ="), std::string::npos) << "the choice says it without the edit";
    // In the editable style, text that is no item has to be stored as text, and it comes back
    // after the round trip.
    combo->SetStyle(csDropDown);
    combo->SetText(u"typed");
    TForm again(nullptr);
    ReadComponent(again, WriteComponent(form));
    EXPECT_EQ(dynamic_cast<TWideComboBox*>(again.FindComponent("Combo"))->Text(), u"typed");
}

// ---------------------------------------------------------------------------------------------

class ListBox : public ::testing::Test {
protected:
    // Fixture: a 100-pixel-high list of ten unsorted items, including the capitalised "Apple".
    // Each OnClick adds to clicks.
    void SetUp() override {
        UseHeadless();
        form.SetClientSize(300, 300);
        list = new TWideListBox(&form);
        list->SetParent(&form);
        list->SetBounds(10, 10, 150, 100);
        for (const char16_t* s : {u"pear", u"Apple", u"fig", u"banana", u"cherry", u"apricot", u"date", u"grape",
                                  u"kiwi", u"lemon"})
            list->Items().Add(s);
        list->OnClick = [this](TObject*) { ++clicks; };
        form.Show();
        list->SetFocus();
    }
    TForm form{nullptr};
    TWideListBox* list = nullptr;
    int clicks = 0;
};

TEST_F(ListBox, KeysClicksAndTypedLettersMoveTheSelection) {
    const int rows = list->RowsInView();
    // Fewer rows fit than there are items, so the list scrolls.
    ASSERT_LT(rows, 10);
    EXPECT_TRUE(list->ScrollBarShown(sbVertical));
    PressKey(form, VK_DOWN);
    EXPECT_EQ(list->ItemIndex(), 0);
    PressKey(form, VK_END);
    EXPECT_EQ(list->ItemIndex(), 9);
    // End scrolls so that the last item is the bottom row in view.
    EXPECT_EQ(list->TopIndex(), 10 - rows);
    PressKey(form, VK_HOME);
    EXPECT_EQ(list->TopIndex(), 0);
    TypeText(form, u"a");
    EXPECT_EQ(list->ItemIndex(), 1) << "letters compare without case";
    TypeText(form, u"a");
    EXPECT_EQ(list->ItemIndex(), 5) << "the same letter again: the next item with it";
    TypeText(form, u"p");
    EXPECT_EQ(list->ItemIndex(), 5) << "\"aap\" fits nothing";
    // The five moves are Down, End, Home, "a" and "a"; the "p" that found nothing added no click.
    EXPECT_EQ(clicks, 5);
    const TRect row = list->ItemRect(2).Offset(list->FormOrigin());
    // A click on "fig"'s row (2) chooses it and fires a sixth click.
    ClickAt(form, row.CenterPoint().X, row.CenterPoint().Y);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(clicks, 6);
}

TEST_F(ListBox, ASortedListKeepsItsSelectionOnItsText) {
    list->SetItemIndex(0);  // "pear"
    // In code-unit order, "Apple" comes before the lowercase items, and "pear" ends up last (9)
    // with the selection still on it.
    list->SetSorted(true);
    EXPECT_EQ(list->Items().Strings(0), u"Apple") << "code-unit order: capitals first";
    EXPECT_EQ(list->Items().Strings(list->ItemIndex()), u"pear");
    // "orange" sorts just before "pear", so pear moves to 10 and orange takes 9.
    list->Items().Add(u"orange");
    EXPECT_EQ(list->Items().Strings(list->ItemIndex()), u"pear");
    EXPECT_EQ(list->Items().IndexOf(u"orange"), list->ItemIndex() - 1);
}

}  // namespace
