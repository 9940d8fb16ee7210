// The library's combo boxes: items found and chosen by value, the text helper, the library's
// owner-drawn colours, and the editable combo box.
#include <gtest/gtest.h>

#include "components/buttons/Zrcombobox.h"
#include "components/buttons/Zrcomboboxtext.h"
#include "framework/core/strings.h"
#include "framework/widgets/edits.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Values that SetItem never makes (it replaces a value it has): duplicates, and more values than
// items, as a subclass or direct changes of Items leave them.
class TRawCombo : public TZRComboBox {
public:
    using TZRComboBox::TZRComboBox;
    void AddRaw(int value, const WideString& text) {
        Items().Add(text);
        FValues.Append(value);
    }
    int ValueCount() const { return FValues.Count(); }
};

class ZRComboBox : public ::testing::Test {
protected:
    void SetUp() override { UseHeadless(); }
    std::vector<WideString> Texts(const TZRComboBox& c) const {
        std::vector<WideString> out;
        for (int i = 0; i < c.Items().Count(); ++i) out.push_back(c.Items().Strings(i));
        return out;
    }
    TForm form{nullptr};
};

// Only defaults are checked here, with no items, so the GetValue of 0 is the result for no
// selection (ItemIndex -1).
TEST_F(ZRComboBox, ANewBoxIsAnOwnerDrawnUnsortedListOfFifteenPixelRows) {
    TZRComboBox combo(nullptr);
    EXPECT_EQ(combo.Style(), csOwnerDrawFixed);
    EXPECT_EQ(combo.ItemHeight(), 15);
    EXPECT_FALSE(combo.Sorted());
    EXPECT_EQ(combo.Font().Name(), "Microsoft Sans Serif");
    EXPECT_EQ(combo.Font().Height(), -11);
    EXPECT_EQ(combo.DropDownCount(), 8);
    EXPECT_EQ(combo.BevelKind(), bkNone);
    EXPECT_EQ(combo.GetValue(), 0) << "nothing selected";
}

TEST_F(ZRComboBox, SetItemAddsReplacesAndSelectsTheFirstItem) {
    TZRComboBox combo(nullptr);
    int events = 0;
    // Both handlers add to one counter, so the final check that it is 0 covers OnChange and
    // OnSelect together.
    combo.OnChange = [&](TObject*) { ++events; };
    combo.OnSelect = [&](TObject*) { ++events; };
    // The CR LF pair is stored as " / ", which puts the two lines of the text on one row of the
    // list.
    combo.SetItem(5, u"two\r\nwords");
    EXPECT_EQ(Texts(combo), (std::vector<WideString>{u"two / words"}));
    EXPECT_EQ(combo.ItemIndex(), 0) << "the first item added is selected";
    EXPECT_EQ(combo.GetValue(), 5);
    // Value 5 is already at index 0, so its text becomes "other" and the list keeps one item.
    combo.SetItem(5, u"other");
    EXPECT_EQ(Texts(combo), (std::vector<WideString>{u"other"})) << "same value: the text is replaced";
    EXPECT_EQ(combo.GetValue(), 5);
    combo.SetItem(7, u"seven");
    combo.SetItem(-3, u"minus three");
    EXPECT_EQ(combo.ItemIndex(), 0) << "later items leave the selection";
    // Index 2 holds value -3. Replacing the text of value 7 at index 1 must not move the selection
    // away from it.
    combo.SetItemIndex(2);
    combo.SetItem(7, u"SEVEN");
    EXPECT_EQ(Texts(combo), (std::vector<WideString>{u"other", u"SEVEN", u"minus three"}));
    EXPECT_EQ(combo.ItemIndex(), 2) << "a replaced text keeps the selection";
    EXPECT_EQ(events, 0) << "code fills the list silently";
}

// The box is built as X/1, Y/2, Z/2, Same/3 and Same/4 at indices 0 to 4. Lookups by value that
// select take the last match, lookups by text take the last match, and GetText takes the first.
TEST_F(ZRComboBox, LookupsByValueAndTextFollowTheirFirstAndLastMatchRules) {
    TRawCombo combo(nullptr);
    combo.AddRaw(1, u"X");
    combo.AddRaw(2, u"Y");
    combo.AddRaw(2, u"Z");
    combo.AddRaw(3, u"Same");
    combo.AddRaw(4, u"Same");
    struct Case {
        const char* what;
        int got, expected;
    };
    // Both indexes are stored before the table is built, because each SetValue changes the
    // selection that ItemIndex reports.
    combo.SetValue(2);
    const int lastOfTwo = combo.ItemIndex();
    // An unknown value falls back to index 0 when there are items. The empty box at the end shows
    // -1 instead.
    combo.SetValue(99);
    const int unknown = combo.ItemIndex();
    for (Case c : {Case{"SetValue(2) selects the last item with 2 (Z)", lastOfTwo, 2},
                   Case{"SetValue(99) selects the first item", unknown, 0},
                   Case{"GetValueForText takes the last item with the text", combo.GetValueForText(u"Same"), 4},
                   Case{"GetValueForText of an unknown text", combo.GetValueForText(u"none"), 0},
                   Case{"GetValueForText compares case", combo.GetValueForText(u"x"), 0},
                   Case{"GetValueByIndex", combo.GetValueByIndex(1), 2},
                   Case{"GetValueByIndex below the range", combo.GetValueByIndex(-1), 0},
                   Case{"GetValueByIndex past the range", combo.GetValueByIndex(5), 0}})
        EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_EQ(combo.GetText(2), u"Y") << "GetText takes the first item with the value";
    EXPECT_EQ(combo.GetText(42), u"");
    // With no selection, GetValue returns 0, the same result the lookups give for a miss.
    combo.SetItemIndex(-1);
    EXPECT_EQ(combo.GetValue(), 0);

    TZRComboBox empty(nullptr);
    empty.SetValue(1);
    EXPECT_EQ(empty.ItemIndex(), -1) << "an empty list selects nothing";
}

TEST_F(ZRComboBox, ValuesLeftWithoutTheirItemsAreNeverReadAsIfTheyHadOne) {
    TRawCombo combo(nullptr);
    // Values 10, 20, 30 and 20 get the items v10, v20, v30 and v20 at indices 0 to 3.
    for (int v : {10, 20, 30, 20}) combo.AddRaw(v, u"v" + IntToWide(v));
    // Deleting items leaves all four values in place. Only indices 0 and 1 (10 and 20) still pair
    // a value with an item.
    combo.Items().Delete(3);  // the second 20 loses its item
    combo.Items().Delete(2);  // and 30 too
    // The last 20 is at index 3, which has no item, so the search settles on the 20 at index 1.
    combo.SetValue(20);
    EXPECT_EQ(combo.ItemIndex(), 1) << "the last 20 that still has an item";
    combo.SetValue(30);
    EXPECT_EQ(combo.ItemIndex(), 0) << "30 has no item left: as unknown";
    EXPECT_EQ(combo.GetText(30), u"");
    // Value 30 is still stored, so SetItem does not add a new item, and its index 2 has no item
    // whose text could be replaced.
    combo.SetItem(30, u"back?");
    EXPECT_EQ(combo.Items().Count(), 2) << "nothing to replace, and the value is known: nothing happens";
}

TEST_F(ZRComboBox, CopyItemsTakesItemsAndValuesButNotTheSelection) {
    TZRComboBox source(nullptr), target(nullptr);
    source.SetItem(1, u"one");
    source.SetItem(2, u"two");
    source.SetItem(3, u"three");
    source.SetItemIndex(2);
    target.SetItem(9, u"nine");
    ASSERT_EQ(target.ItemIndex(), 0);
    // The target's own item 9 and its selection are dropped. Items and values are taken from the
    // source in order.
    target.CopyItems(&source);
    EXPECT_EQ(Texts(target), Texts(source));
    EXPECT_EQ(target.ItemIndex(), -1) << "the items were replaced: no selection";
    // Values travel with their texts: each of 1 to 3 finds the same text in both boxes, and 9 is
    // gone.
    for (int v : {1, 2, 3}) EXPECT_EQ(target.GetText(v), source.GetText(v));
    EXPECT_EQ(target.GetText(9), u"");

    TRawCombo empty(nullptr), filled(nullptr);
    filled.AddRaw(1, u"a");
    // Copying from an empty source empties both the item list and the value list of the target.
    filled.CopyItems(&empty);
    EXPECT_EQ(filled.Items().Count(), 0);
    EXPECT_EQ(filled.ValueCount(), 0);
    filled.AddRaw(1, u"a");
    filled.CopyItems(nullptr);
    EXPECT_EQ(filled.ValueCount(), 0) << "no source: as an empty one";
    // ClearItems on a box that is already empty leaves the value count at 0.
    filled.ClearItems();
    EXPECT_EQ(filled.ValueCount(), 0);
}

// Replace scans left to right and resumes after each inserted text, so a replacement that contains
// the searched text is not searched again. For example, "aaa" with a→aa gives six a's and then
// ends. An empty search text returns the text unchanged.
TEST_F(ZRComboBox, ReplaceGoesLeftToRightOnceAndEnds) {
    struct Case {
        const char16_t *text, *find, *with, *expected;
    };
    for (Case c : {Case{u"a\r\nb\r\nc", u"\r\n", u" / ", u"a / b / c"},
                   Case{u"aaa", u"a", u"aa", u"aaaaaa"},  // the replacement holds what is searched
                   Case{u"abc", u"", u"x", u"abc"},       // nothing to search
                   Case{u"xyx", u"x", u"", u"y"},
                   Case{u"", u"a", u"b", u""},
                   Case{u"abab", u"ab", u"b", u"bb"}})
        EXPECT_EQ(TZRComboBox::Replace(c.text, c.find, c.with), c.expected) << WideToUtf8(c.text);
}

// --- the library's colours ------------------------------------------------------------------

class ZRComboBoxLook : public ::testing::Test {
protected:
    // The three items all have the short text "i", so the point Face samples lies on the item's
    // background. The edit gives the tests a second control to move focus to.
    void SetUp() override {
        UseHeadless();
        form.SetClientSize(300, 200);
        form.SetColor(clBtnFace);
        combo = new TZRComboBox(&form);
        combo->SetParent(&form);
        combo->SetBounds(10, 10, 150, 21);
        // SetItem selects the first item added, so item 0 is the one shown in the box.
        for (int v : {1, 2, 3}) combo->SetItem(v, u"i");
        other = new TWideEdit(&form);
        other->SetParent(&form);
        other->SetBounds(10, 100, 100, 21);
        form.Show();
    }
    void TearDown() override {
        // The frame is saved only when the test failed. Closing the popups keeps an open drop-down
        // from outlasting the fixture.
        SaveFrameIfFailed(form.BackBuffer(), "zrcombobox");
        Application->CloseAllPopups();
    }
    // A point of the shown item, right of its short text.
    std::uint32_t Face() { return RGBAt(Frame(form), 10 + 150 - 30, 10 + 10); }
    // Background samples 2 px inside the box's top left corner, outside the drawn item, so it
    // shows the control's Color.
    std::uint32_t Background() { return RGBAt(Frame(form), 10 + 2, 10 + 2); }

    TForm form{nullptr};
    TZRComboBox* combo = nullptr;
    TWideEdit* other = nullptr;
};

TEST_F(ZRComboBoxLook, TheSelectionInActiveCaptionColoursTheRestOnTheWindowColour) {
    // Focus moves to the edit first, so the combo box starts out unfocused.
    other->SetFocus();
    EXPECT_EQ(Face(), ColorToRGB(clWindow)) << "not focused: the item as any other";
    combo->SetFocus();
    EXPECT_EQ(Face(), ColorToRGB(clActiveCaption)) << "focused: selected";
    // Alt+Down opens the drop-down as a popup window, which the next line expects to find.
    PressKey(form, VK_DOWN, {ssAlt});
    ASSERT_FALSE(OpenPopups().empty());
    TPopupWindow& popup = *OpenPopups().back();
    // The popup is painted before its back buffer is read.
    popup.Update();
    TCustomListControl& list = *combo->ListControl();
    for (int i = 0; i < 3; ++i) {
        // The row's rect is shifted by the list's FormOrigin to match the popup's buffer. It is
        // then sampled 10 px from its right edge and 7 px down, away from the text.
        const TRect row = list.ItemRect(i).Offset(list.FormOrigin());
        EXPECT_EQ(RGBAt(popup.BackBuffer(), row.Right - 10, row.Top + 7),
                  ColorToRGB(i == 0 ? clActiveCaption : clWindow))
            << "row " << i;
    }
    // Escape closes the drop-down before TearDown runs.
    PressKey(form, VK_ESCAPE);
}

TEST_F(ZRComboBoxLook, ADisabledBoxIsGreyAllOverAndEnablingRestoresTheWindowColour) {
    // The box is focused first, so its selected item would be in clActiveCaption. Disabling must
    // override that colour.
    combo->SetFocus();
    combo->SetEnabled(false);
    EXPECT_EQ(combo->Color(), clBtnFace);
    EXPECT_EQ(combo->Font().Color(), clWindowText);
    EXPECT_EQ(Face(), ColorToRGB(clBtnFace)) << "the selected item too";
    EXPECT_EQ(Background(), ColorToRGB(clBtnFace));
    combo->SetEnabled(true);
    EXPECT_EQ(combo->Color(), clWindow);
    EXPECT_EQ(Background(), ColorToRGB(clWindow));
}

TEST_F(ZRComboBoxLook, OnDrawItemDrawsOnTopOfTheLibrarysDrawing) {
    other->SetFocus();
    // The handler paints a 5 px red strip at the left edge of each item's rect.
    combo->OnDrawItem = [](TObject* sender, int, TRect rect, TOwnerDrawState) {
        auto* c = static_cast<TZRComboBox*>(sender);
        c->Canvas().Brush().SetColor(clRed);
        c->Canvas().FillRect({rect.Left, rect.Top, rect.Left + 5, rect.Bottom});
    };
    // x = 15 falls in the red strip, while Face at x = 130 still shows clWindow. So the library's
    // fill is drawn first and the handler only adds to it.
    EXPECT_EQ(RGBAt(Frame(form), 10 + 5, 10 + 10), ColorToRGB(clRed));
    EXPECT_EQ(Face(), ColorToRGB(clWindow));
}

// --- the editable combo box -----------------------------------------------------------------

TEST(ZRComboBoxText, TypesFreeTextSuggestsItsListAndGreysWhenDisabled) {
    // This test has no fixture, so it sets up the headless mode itself.
    UseHeadless();
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    auto* combo = new TZRComboBoxText(&form);
    combo->SetParent(&form);
    combo->SetBounds(10, 10, 150, 21);
    combo->Items().Add(u"COM1");
    combo->Items().Add(u"COM2");
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    form.Show();
    EXPECT_EQ(combo->Style(), csDropDown);
    EXPECT_EQ(combo->Font().Name(), "Microsoft Sans Serif");
    combo->SetFocus();
    TypeText(form, u"USB");
    EXPECT_EQ(combo->Text(), u"USB");
    // One OnChange per typed character: "USB" gives 3.
    EXPECT_EQ(changes, 3);
    // Alt+Down opens the list, Down moves to COM1, and Return makes it the text.
    PressKey(form, VK_DOWN, {ssAlt});
    PressKey(form, VK_DOWN);
    PressKey(form, VK_RETURN);
    EXPECT_EQ(combo->Text(), u"COM1");
    combo->SetMaxLength(2);
    // Ctrl+A selects the whole text, so typing replaces it. With MaxLength 2, only "LP" of "LPT"
    // fits.
    PressKey(form, 'A', {ssCtrl});
    TypeText(form, u"LPT");
    EXPECT_EQ(combo->Text(), u"LP");
    combo->SetEnabled(false);
    EXPECT_EQ(combo->Color(), clBtnFace);
    EXPECT_EQ(combo->EditControl()->Color(), clBtnFace) << "the edit follows the box";
    // The class info hides the list and look properties that the combo box has, and keeps the
    // text-edit ones published.
    const TClassInfo& info = TZRComboBoxText::StaticClass();
    for (const char* hidden : {"Items", "Style", "ItemIndex", "Font", "Color", "OnSelect", "OnDrawItem"})
        EXPECT_EQ(info.FindProperty(hidden), nullptr) << hidden;
    for (const char* shown : {"Text", "MaxLength", "OnChange", "OnEnter", "OnExit", "OnDblClick", "DBIndex"})
        EXPECT_NE(info.FindProperty(shown), nullptr) << shown;
}

}  // namespace
