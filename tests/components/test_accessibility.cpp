// What the library's controls are to assistive technology: the role, name, states and value or
// text each one reports (the status label a polite status bar, picture-only buttons named by their
// hint, the choosers by their colour and font, the splitter a separator with a value, the value
// edits with their values, in-grid editors by column and row), and a string grid of ten million
// rows that asks OnGetCell only for the cells a client reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "components/buttons/Zrbutton.h"
#include "components/buttons/Zrcheckbox.h"
#include "components/buttons/Zrcombobox.h"
#include "components/buttons/Zreditcolor.h"
#include "components/buttons/Zreditfont.h"
#include "components/buttons/Zrgroupbox.h"
#include "components/buttons/Zrradiobutton.h"
#include "components/buttons/Zrspeedbutton.h"
#include "components/buttons/Zrsplitter.h"
#include "components/edits/Zreditalpha.h"
#include "components/edits/Zreditdate.h"
#include "components/edits/Zreditnum.h"
#include "components/edits/Zredittime.h"
#include "components/edits/Zrmemo.h"
#include "components/edits/Zrupdown.h"
#include "components/grids/Zrgridnum.h"
#include "components/grids/Zrstringgrid.h"
#include "components/labels/Zrlabel.h"
#include "components/labels/Zrlabelinfo.h"
#include "components/labels/Zrpaintbox.h"
#include "framework/accessibility/accessible.h"
#include "framework/core/strings.h"
#include "framework/widgets/extctrls.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Converts to UTF-8 so that expectations compare and print as std::string, which keeps gtest
// failure messages readable.
std::string Utf8(const WideString& w) { return WideToUtf8(w); }

// Keeps the announcements and name changes the tree sends.
class Recorder : public IAccListener {
public:
    // Registers itself on construction and unregisters on destruction, so a recorder only collects
    // events sent while it is in scope.
    Recorder() { AddAccListener(this); }
    ~Recorder() override { RemoveAccListener(this); }
    // Keeps only two kinds of event and ignores the rest: announcements by their text, and name
    // changes by the node that was renamed.
    void AccEvent(const TAccEvent& e) override {
        if (e.Kind == TAccEventKind::Announcement) said.push_back(Utf8(e.Text));
        if (e.Kind == TAccEventKind::NameChanged) renamed.push_back(e.Node);
    }
    std::vector<std::string> said;
    std::vector<TAccessible*> renamed;
};

class LibraryAccessibility : public ::testing::Test {
public:
    void SetUp() override {
        // Switched to headless before the form is shown, so the tests need no display.
        UseHeadless();
        form.SetClientSize(500, 400);
        form.Show();
    }

    template <class T>
    T* Add(int x, int y, int w, int h) {
        // Creates the control with the form as its constructor argument, parents it to the form,
        // and then places it in the form's 500 x 400 client area.
        auto* c = new T(&form);
        c->SetParent(&form);
        c->SetBounds(x, y, w, h);
        return c;
    }

    // A form without an owner; the fixture holds a new one for each test.
    TForm form{nullptr};
};

TEST_F(LibraryAccessibility, EachControlSaysWhatItLooksLikeItIs) {
    struct Case {
        const char* what;
        std::function<TControl*(LibraryAccessibility&)> make;
        TAccRole role;
        std::string name;
        // These are the least states the control must report; extra states are allowed.
        TAccStates has;
        // Unlike the states, the interfaces must match exactly.
        TAccInterfaces interfaces;
        std::string text;                       // with TAccInterface::Text
        std::vector<double> value = {};         // current, minimum, maximum, step with TAccInterface::Value
    };
    using S = TAccState;
    using I = TAccInterface;
    using L = LibraryAccessibility;
    // Some worked cases: the numeric edit has two decimals, so 1234 reads as 12.34, -500 as -5,
    // 10000 as 100, and its step is 0.01. A caption's CRLF becomes a space and '&' is dropped from
    // names. The captioned button is named ">>" and not by its hint. The combo box is named by its
    // selected item's text.
    const std::vector<Case> cases = {
        {"status label", [](L& t) { auto* c = t.Add<TZRLabelInfo>(5, 5, 200, 40); c->SetCaption(u"Searching\r\nfor drivers"); return c; },
         TAccRole::StatusBar, "Searching for drivers", {S::Visible, S::Showing}, {I::Text}, "Searching for drivers"},
        {"tile board", [](L& t) { auto* c = t.Add<TZRLabelInfo>(5, 5, 200, 40); c->SetLabelType(5); c->SetCaption(u"12|13r|"); return c; },
         TAccRole::List, "", {S::Visible}, {}, ""},
        {"label", [](L& t) { auto* c = t.Add<TZRLabel>(5, 5, 80, 13); c->SetCaption(u"&Driver:"); return c; },
         TAccRole::Label, "Driver:", {S::Visible}, {I::Text}, "Driver:"},
        {"picture-only button", [](L& t) { auto* c = t.Add<TZRButton>(5, 5, 24, 24); c->SetHint(u"Refresh"); return c; },
         TAccRole::PushButton, "Refresh", {S::Focusable, S::Enabled}, {}, ""},
        {"button with a caption", [](L& t) { auto* c = t.Add<TZRButton>(5, 5, 75, 24); c->SetCaption(u">>"); c->SetHint(u"Next step"); return c; },
         TAccRole::PushButton, ">>", {S::Focusable}, {}, ""},
        {"speed button of a group", [](L& t) { auto* c = t.Add<TZRSpeedButton>(5, 5, 24, 24); c->SetGroupIndex(2); c->SetDown(true); c->SetHint(u"Italic"); return c; },
         TAccRole::ToggleButton, "Italic", {S::Checkable, S::Checked}, {}, ""},
        {"check box", [](L& t) { auto* c = t.Add<TZRCheckBox>(5, 5, 120, 17); c->SetCaption(u"&Restart"); c->SetChecked(true); return c; },
         TAccRole::CheckBox, "Restart", {S::Checkable, S::Checked, S::Focusable}, {}, ""},
        {"radio button", [](L& t) { auto* c = t.Add<TZRRadioButton>(5, 5, 120, 17); c->SetCaption(u"Later"); return c; },
         TAccRole::RadioButton, "Later", {S::Checkable}, {}, ""},
        {"group box", [](L& t) { auto* c = t.Add<TZRGroupBox>(5, 5, 120, 60); c->SetCaption(u"When"); return c; },
         TAccRole::Grouping, "When", {S::Visible}, {}, ""},
        {"combo box", [](L& t) { auto* c = t.Add<TZRComboBox>(5, 5, 120, 21); c->SetItem(1, u"Weekly"); c->SetItem(2, u"Daily"); c->SetValue(2); return c; },
         TAccRole::ComboBox, "Daily", {S::Expandable, S::Focusable}, {I::Selection}, ""},
        {"colour chooser", [](L& t) { auto* c = t.Add<TZREditColor>(5, 5, 120, 21); c->SetEditColor(clRed); return c; },
         TAccRole::ColorChooser, "red", {S::Visible}, {}, ""},
        {"font chooser", [](L& t) {
             auto* c = t.Add<TZREditFont>(5, 5, 160, 21);
             // The chooser's name joins the font's name and size, as "DejaVu Sans - 12".
             TFont font;
             font.SetName("DejaVu Sans");
             font.SetSize(12);
             c->SetEditFont(&font);
             return c; },
         TAccRole::FontChooser, "DejaVu Sans - 12", {S::Visible}, {}, ""},
        {"text edit", [](L& t) { auto* c = t.Add<TZREditAlpha>(5, 5, 120, 21); c->SetText(u"abc"); return c; },
         TAccRole::Edit, "", {S::SingleLine, S::Editable, S::Focusable}, {I::Text}, "abc"},
        {"memo", [](L& t) { auto* c = t.Add<TZRMemo>(5, 5, 120, 60); c->SetText(u"one\r\ntwo"); return c; },
         TAccRole::Edit, "", {S::MultiLine}, {I::Text}, "one\r\ntwo"},
        {"numeric edit", [](L& t) { auto* c = t.Add<TZREditNum>(5, 5, 80, 21); c->SetDecimal(2); c->SetMinimum(-500); c->SetMaximum(10000); c->SetValue(1234); return c; },
         TAccRole::Edit, "", {S::SingleLine, S::Editable}, {I::Text, I::Value}, "", {12.34, -5, 100, 0.01}},
        {"time edit", [](L& t) { auto* c = t.Add<TZREditTime>(5, 5, 80, 21); c->SetValue(3723000); return c; },
         TAccRole::Edit, "", {S::SingleLine}, {I::Text, I::Value}, "", {3723000, 0, 2147483647, 1}},
        {"date edit", [](L& t) { auto* c = t.Add<TZREditDate>(5, 5, 80, 21); c->SetValue(45000); return c; },
         TAccRole::Edit, "", {S::SingleLine}, {I::Text, I::Value}, "", {45000, 0, 2958465, 1}},
        {"up-down", [](L& t) { auto* c = t.Add<TZRUpDown>(5, 5, 17, 21); c->SetMin(0); c->SetMax(20); c->SetPosition(7); return c; },
         TAccRole::SpinButton, "", {S::Vertical}, {I::Value}, "", {7, 0, 20, 1}},
        {"splitter", [](L& t) {
             // The splitter's value is worked out as follows. Current is 150, the left panel's
             // width. Minimum is 40, the first control's minimum size. The right panel fills 500 -
             // 150 - 4 = 346, so the maximum is 150 + 346 - 30 = 466, which leaves the second
             // control its 30.
             auto* left = t.Add<TPanel>(0, 0, 150, 400);
             left->SetAlign(alLeft);
             auto* right = t.Add<TPanel>(0, 0, 100, 400);
             right->SetAlign(alClient);
             auto* c = t.Add<TZRSplitter>(150, 0, 4, 400);
             c->SetAlign(alLeft);
             c->SetFirstControl(left);
             c->SetSecondControl(right);
             c->SetFirstControlMinSize(40);
             c->SetSecondControlMinSize(30);
             return c; },
         TAccRole::Separator, "", {S::Vertical}, {I::Value}, "", {150, 40, 150 + 346 - 30, 1}},
        {"paint box", [](L& t) { return t.Add<TZRPaintBox>(5, 5, 50, 50); },
         TAccRole::Canvas, "", {S::Visible}, {}, ""},
        {"string grid", [](L& t) { auto* c = t.Add<TZRStringGrid>(5, 5, 200, 100); c->SetColCount(2); c->SetRowCount(4); return c; },
         TAccRole::Table, "", {S::Focusable}, {I::Table, I::Selection}, ""},
    };
    // Each case builds its control on the same form, is checked, and is deleted before the next
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TControl* control = c.make(*this);
        // On a mismatch, prints the role by name rather than as a bare enumerator.
        EXPECT_EQ(control->AccRole(), c.role) << AccRoleName(control->AccRole());
        EXPECT_EQ(Utf8(control->AccName()), c.name);
        // '*' intersects the sets, so this passes when every listed state is present, whatever
        // other states are set.
        EXPECT_EQ(control->AccStates() * c.has, c.has);
        EXPECT_EQ(control->AccInterfaces(), c.interfaces);
        // Formatted edits may show text that depends on their format. Their accessible text is
        // therefore compared with the edit's own Text(), and only other controls are compared with
        // the expected string.
        if (c.interfaces.Contains(I::Text)) {
            // The edits' own text, whatever their format makes of it; the others' the expected one.
            const WideString shown = dynamic_cast<TWideCustomEdit*>(control) ? static_cast<TWideCustomEdit*>(control)->Text()
                                                                              : Utf8ToWide(c.text);
            EXPECT_EQ(Utf8(control->AccText()), Utf8(shown));
            // An empty expected text means no literal text is checked.
            if (!c.text.empty()) {
                EXPECT_EQ(Utf8(control->AccText()), c.text);
            }
            // A value edit must still expose some text, even when no literal text is expected.
            if (c.interfaces.Contains(I::Value)) {
                EXPECT_FALSE(control->AccText().empty());
            }
        }
        TAccValue v;
        // AccValue must report a value exactly when the case lists one.
        EXPECT_EQ(control->AccValue(v), !c.value.empty());
        if (!c.value.empty()) {
            EXPECT_DOUBLE_EQ(v.Current, c.value[0]);
            EXPECT_DOUBLE_EQ(v.Minimum, c.value[1]);
            EXPECT_DOUBLE_EQ(v.Maximum, c.value[2]);
            EXPECT_DOUBLE_EQ(v.Step, c.value[3]);
        }
        // Its own children die with it; controls it was given (the splitter's) stay.
        delete control;
    }
}

// The status label is live, and it announces each new caption once. The board is not live; it
// rebuilds its tile children from each caption.
TEST_F(LibraryAccessibility, TheStatusLabelAnnouncesItsCaptionAndTheBoardListsItsTiles) {
    auto* status = Add<TZRLabelInfo>(5, 5, 300, 40);
    EXPECT_EQ(status->AccLive(), TAccLive::Polite);
    {
        // Scoped to this block, so the board's events below are not recorded here.
        Recorder recorder;
        // The CRLF becomes a space in what is announced.
        status->SetCaption(u"Installing\r\nthe driver");
        status->SetCaption(u"Installing\r\nthe driver");  // unchanged: said once
        EXPECT_EQ(recorder.said, std::vector<std::string>{"Installing the driver"});
    }

    // With label type 5, the same class acts as a board of tiles instead of a status line.
    auto* board = Add<TZRLabelInfo>(5, 60, 200, 70);
    board->SetLabelType(5);
    // The letters after a tile's number are left out of its name and give its description: 'r'
    // red, 'g' green, 'x' crossed out.
    board->SetCaption(u"12|13r|14g\u00B0|15x|16");  // the last item is not closed: it does not show
    EXPECT_EQ(board->AccLive(), TAccLive::Off);
    // Asserted rather than expected, so the loop never indexes a missing child.
    ASSERT_EQ(board->AccChildCount(), 4);
    const char* names[] = {"12", "13", "14", "15"};
    const char* descriptions[] = {"", "red", "green", "crossed out"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        TAccessible* tile = board->AccChild(i);
        EXPECT_EQ(tile->AccRole(), TAccRole::ListItem);
        EXPECT_EQ(Utf8(tile->AccName()), names[i]);
        EXPECT_EQ(Utf8(tile->AccDescription()), descriptions[i]);
        // Each tile links back to its position and to the board that holds it.
        EXPECT_EQ(tile->AccIndexInParent(), i);
        EXPECT_EQ(tile->AccParent(), board);
    }
    Recorder recorder;
    // One closed item leaves one tile, so the children follow each new caption.
    board->SetCaption(u"12|");
    EXPECT_TRUE(recorder.said.empty()) << "a board is no status line";
    EXPECT_EQ(board->AccChildCount(), 1);
}

TEST_F(LibraryAccessibility, ChoosersAreRenamedWithTheirColourAndFont) {
    auto* colour = Add<TZREditColor>(5, 5, 120, 21);
    auto* font = Add<TZREditFont>(5, 40, 160, 21);
    // The label is tied to the colour chooser, so its caption without '&' becomes the chooser's
    // name prefix, "Background:".
    auto* label = Add<TLabel>(5, 80, 80, 13);
    label->SetCaption(u"&Background");
    label->SetFocusControl(colour);
    // Started before the changes, so it sees both renames.
    Recorder recorder;
    // The low byte is red and the high byte blue: 0x80 gives red 128, 0x40 green 64 and 0x20 blue
    // 32.
    colour->SetEditColor(MakeTColor(0x00204080));
    EXPECT_EQ(Utf8(colour->AccName()), "Background: red 128 green 64 blue 32");
    TFont f;
    f.SetName("DejaVu Serif");
    f.SetSize(9);
    font->SetEditFont(&f);
    // No label points at the font chooser, so its name is the font alone.
    EXPECT_EQ(Utf8(font->AccName()), "DejaVu Serif - 9");
    // Exactly one NameChanged event per chooser, colour first and then font.
    EXPECT_EQ(recorder.renamed, (std::vector<TAccessible*>{colour, font}));
}

TEST_F(LibraryAccessibility, AnInGridEditorIsNamedByItsColumnTitleAndRow) {
    auto* grid = Add<TZRStringGrid>(5, 5, 300, 200);
    grid->SetColCount(3);
    grid->SetRowCount(10);
    grid->OnGetCellTitle = [](TObject*, int col, int, WideString& text, TZRGridColType&) {
        // The title's CRLF becomes a space in the editor's name.
        text = col == 2 ? u"Amount\r\ndue" : u"Other";
    };
    auto* editor = new TZRGridNum(&form);
    editor->SetParent(&form);
    editor->SetGrid(grid);
    editor->SetColGrid(2);
    // ToAbsRow turns data row 3 into the grid's own row, which counts the fixed rows; EditRow then
    // reports the data row, 3.
    grid->SetRow(grid->ToAbsRow(3));
    editor->Active();
    // Lets queued work finish before the editor is checked.
    Pump();
    ASSERT_EQ(editor->EditRow(), 3);
    // The name is the column title, then ", row ", then the data row.
    EXPECT_EQ(Utf8(editor->AccName()), "Amount due, row 3");
    EXPECT_EQ(editor->AccRole(), TAccRole::Edit);
    EXPECT_TRUE(editor->AccInterfaces().Contains(TAccInterface::Value));
}

// A grid of ten million rows answers its table interface without asking OnGetCell for more than
// the cells read: the counts and the titles ask none, a cell far down asks for itself alone, and a
// walk of the children reads only the cells in view.
TEST_F(LibraryAccessibility, ATenMillionRowGridFetchesOnlyTheCellsAskedFor) {
    constexpr int kRows = 10'000'000;
    auto* grid = Add<TZRStringGrid>(5, 5, 300, 200);
    // One fixed title row and no fixed columns, so RowCount kRows + 1 leaves exactly kRows data
    // rows.
    grid->SetFixedCols(0);
    grid->SetFixedRows(1);
    grid->SetColCount(3);
    grid->SetRowCount(kRows + 1);
    std::vector<std::pair<int, int>> asked;  // (data column, data row)
    // Records each fetch with the data column and row it was asked for.
    grid->OnGetCell = [&asked](TObject*, int col, int row, WideString& text, TZRGridColType&) {
        asked.emplace_back(col, row);
        text = u"r" + IntToWide(row) + u"c" + IntToWide(col);
    };
    // Accessible columns count from 0 and the callback's from 1: AccColumnTitle(2) asks for column
    // 3 and reads "Column 3".
    grid->OnGetCellTitle = [](TObject*, int col, int, WideString& text, TZRGridColType&) { text = u"Column " + IntToWide(col); };
    // Painting fetches the visible cells; the list is cleared afterwards so that only
    // accessibility reads are counted.
    Frame(form);  // the paint asks for what it shows
    // Shows that the callback is wired, so an empty list later really means no fetch.
    ASSERT_FALSE(asked.empty());
    asked.clear();

    EXPECT_EQ(grid->AccRowCount(), kRows);
    EXPECT_EQ(grid->AccColumnCount(), 3);
    EXPECT_EQ(Utf8(grid->AccColumnTitle(2)), "Column 3");
    EXPECT_TRUE(asked.empty()) << "counts and titles ask for no cell";

    TAccessible* cell = grid->AccCell(kRows - 1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(asked.empty()) << "a cell's node asks nothing until it is read";
    EXPECT_EQ(Utf8(cell->AccName()), "r10000000c3");
    // Accessible cell (kRows - 1, 2) is fetched as data column 3, row kRows.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{3, kRows}}));
    EXPECT_EQ(cell->AccRole(), TAccRole::TableCell);
    EXPECT_EQ(cell->AccTable(), grid);

    asked.clear();
    // The children are the three column headers plus the cells in view, not every row.
    const int children = grid->AccChildCount();
    int headers = 0;
    for (int i = 0; i < children; ++i) {
        TAccessible* child = grid->AccChild(i);
        if (child->AccRole() == TAccRole::ColumnHeader) ++headers;
        (void)child->AccName();
    }
    EXPECT_EQ(headers, 3);
    // Each non-header child caused exactly one fetch when its name was read.
    EXPECT_EQ(static_cast<int>(asked.size()), children - headers) << "one fetch per cell in view";
    EXPECT_LT(children, 100);
    // In a 200-pixel-high grid, only rows up to 20 can be in view.
    for (const auto& [col, row] : asked) EXPECT_LE(row, 20) << "only rows in view";
}

}  // namespace
