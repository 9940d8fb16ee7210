// The five in-grid editors as a user meets them: opening over a cell, the change rule of each,
// row keys and Enter moving the editing with the save in between, Escape, leaving by a click on
// the grid, and the bounds of the grid's rows. Each behaviour runs across every member.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "components/grids/Zrgridalpha.h"
#include "components/grids/Zrgridcombobox.h"
#include "components/grids/Zrgridmemo.h"
#include "components/grids/Zrgridnum.h"
#include "components/grids/Zrgridtime.h"
#include "components/grids/Zrstringgrid.h"
#include "components/register.h"
#include "framework/core/streaming.h"
#include "framework/controls/actions.h"
#include "framework/core/keys.h"
#include "framework/core/strings.h"
#include "framework/widgets/stdctrls.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Data rows are numbered 1 to kRows below the one title row, and model is indexed by that number,
// so model[r] starts out equal to r and every loaded value names its own row.
constexpr int kRows = 20;

// How a test drives one member: create it, put a model value in, read it back, and change it
// as a user types.
struct Member {
    const char* name;
    std::function<TWinControl*(TForm*)> make;
    // load puts a model value into the editor, and read turns what the editor shows back into one,
    // so a save can be compared with the value typed.
    std::function<void(TWinControl*, long long)> load;
    std::function<long long(TWinControl*)> read;
    // type must change whatever value was loaded: several tests assert or rely on read giving
    // something other than the loaded number afterwards.
    std::function<void(TForm&)> type;
    // Only the memo sets this: the tests expect it to save on leaving even when nothing was typed,
    // and to stay shown when the load handler hides it.
    bool alwaysSaves = false;
    bool pagesOneRow = false;  // the memo: page keys move one row, Up and Down stay
    // The expected editor width is the larger of the cell width and this; only the combo box sets
    // it, so over the fixture's 60-pixel columns it is expected 100 wide.
    int minWidth = 0;
};

// Keeps the ASCII digits in order and drops everything else, so "25" reads as 25 and a text
// without digits reads as 0.
long long TextNumber(const WideString& text) {
    std::string s;
    for (char16_t c : text)
        if (c >= u'0' && c <= u'9') s += static_cast<char>(c);
    return s.empty() ? 0 : std::stoll(s);
}
// Widens the decimal digits one char at a time, which is enough because to_string yields only
// digits and a minus sign.
WideString NumberText(long long v) {
    const std::string s = std::to_string(v);
    return WideString(s.begin(), s.end());
}
// End then "5" appends a digit to the loaded number, so row 2's value 2 becomes 25 and typing
// always changes the value.
void AppendFive(TForm& form) {
    PressKey(form, VK_END);
    TypeText(form, u"5");
}

template <class T>
T* Made(TForm* form) {
    // Parented to the form so the editor can show over a grid on it.
    auto* e = new T(form);
    e->SetParent(form);
    return e;
}

// Built once. The order is the test parameter: indices 0 to 4 from Range(0, 5) pick alpha, memo,
// num, time and combo, so the two must stay in step.
const std::vector<Member>& Members() {
    static const std::vector<Member> all = {
        {"alpha", [](TForm* f) -> TWinControl* { return Made<TZRGridAlpha>(f); },
         [](TWinControl* e, long long v) { static_cast<TZRGridAlpha*>(e)->SetText(NumberText(v)); },
         [](TWinControl* e) { return TextNumber(static_cast<TZRGridAlpha*>(e)->Text()); }, AppendFive},
        {"memo", [](TForm* f) -> TWinControl* { return Made<TZRGridMemo>(f); },
         [](TWinControl* e, long long v) { static_cast<TZRGridMemo*>(e)->SetText(NumberText(v)); },
         [](TWinControl* e) { return TextNumber(static_cast<TZRGridMemo*>(e)->Text()); }, AppendFive, true, true},
        {"num", [](TForm* f) -> TWinControl* { return Made<TZRGridNum>(f); },
         [](TWinControl* e, long long v) { static_cast<TZRGridNum*>(e)->SetValue(static_cast<int>(v)); },
         [](TWinControl* e) -> long long { return static_cast<TZRGridNum*>(e)->GetValue(); }, AppendFive},
        {"time", [](TForm* f) -> TWinControl* { return Made<TZRGridTime>(f); },
         [](TWinControl* e, long long v) { static_cast<TZRGridTime*>(e)->SetValue64(v * 1'000'000); },
         [](TWinControl* e) { return static_cast<TZRGridTime*>(e)->GetValue64() / 1'000'000; },
         [](TForm& f) { TypeText(f, u"1"); }},  // overwrites the tens of hours
        {"combo",
         [](TForm* f) -> TWinControl* {
             auto* c = Made<TZRGridComboBox>(f);
             // Items carry the values 0 to 5. Loading stores v % 3, so every row loads Alpha,
             // Bravo or Charlie (row 5 loads 2, Charlie), and typing "e" picks Echo, value 4,
             // which never equals a loaded value.
             const char16_t* names[] = {u"Alpha", u"Bravo", u"Charlie", u"Delta", u"Echo", u"Foxtrot"};
             for (int v = 0; v < 6; ++v) c->SetItem(v, names[v]);
             return c;
         },
         [](TWinControl* e, long long v) { static_cast<TZRGridComboBox*>(e)->SetValue(static_cast<int>(v % 3)); },
         [](TWinControl* e) -> long long { return static_cast<TZRGridComboBox*>(e)->GetValue(); },
         [](TForm& f) { TypeText(f, u"e"); },  // type-ahead: Echo
         false, false, 100},
    };
    return all;
}

// Every member answers the same protocol; the test reaches it through these.
void Activate(TWinControl* e) {
    if (auto* a = dynamic_cast<TZRGridAlpha*>(e)) a->Active();
    if (auto* m = dynamic_cast<TZRGridMemo*>(e)) m->Active();
    if (auto* n = dynamic_cast<TZRGridNum*>(e)) n->Active();
    if (auto* t = dynamic_cast<TZRGridTime*>(e)) t->Active();
    if (auto* c = dynamic_cast<TZRGridComboBox*>(e)) c->Active();
}
void Bind(TWinControl* e, TZRDrawGrid* grid, int col) {
    // A generic lambda, so the same two calls serve each editor type; a failed cast gives null and
    // is skipped. A null grid is passed on as it is, which the "no grid" case uses.
    auto bind = [&](auto* x) {
        if (!x) return;
        x->SetGrid(grid);
        x->SetColGrid(col);
    };
    bind(dynamic_cast<TZRGridAlpha*>(e));
    bind(dynamic_cast<TZRGridMemo*>(e));
    bind(dynamic_cast<TZRGridNum*>(e));
    bind(dynamic_cast<TZRGridTime*>(e));
    bind(dynamic_cast<TZRGridComboBox*>(e));
}
// Falls through to the combo box when none of the first four casts match; callers pass only the
// five editors.
int EditRow(TWinControl* e) {
    if (auto* a = dynamic_cast<TZRGridAlpha*>(e)) return a->EditRow();
    if (auto* m = dynamic_cast<TZRGridMemo*>(e)) return m->EditRow();
    if (auto* n = dynamic_cast<TZRGridNum*>(e)) return n->EditRow();
    if (auto* t = dynamic_cast<TZRGridTime*>(e)) return t->EditRow();
    return dynamic_cast<TZRGridComboBox*>(e)->EditRow();
}
TZRDrawGrid* GridOf(TWinControl* e) {
    if (auto* a = dynamic_cast<TZRGridAlpha*>(e)) return a->Grid();
    if (auto* m = dynamic_cast<TZRGridMemo*>(e)) return m->Grid();
    if (auto* n = dynamic_cast<TZRGridNum*>(e)) return n->Grid();
    if (auto* t = dynamic_cast<TZRGridTime*>(e)) return t->Grid();
    return dynamic_cast<TZRGridComboBox*>(e)->Grid();
}

class GridEditors : public ::testing::TestWithParam<int> {
protected:
    // The button exists to hold the focus, so tests can check that a refused or ended edit leaves
    // the focus where it was. The grid is 300 x 200 with four 60-pixel columns and kRows + 1 rows.
    void SetUp() override {
        UseHeadless();
        m = &Members()[static_cast<std::size_t>(GetParam())];
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(500, 400);
        other = new TButton(form.get());
        other->SetParent(form.get());
        other->SetBounds(400, 10, 80, 24);
        grid = new TZRDrawGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBounds(20, 20, 300, 200);
        grid->SetScrollBars(ssVertical);
        grid->SetDefaultColWidth(60);
        grid->SetColCount(4);
        grid->SetRowCount(kRows + 1);  // one title row
        for (int r = 0; r <= kRows; ++r) model.push_back(r);
        // Both handlers log "load col,row" or "save col,row", and tests compare the whole log to
        // check the order of saves and loads as well as their cells.
        grid->OnLoadValue = [this](TObject*, int col, int row) {
            log.push_back("load " + std::to_string(col) + "," + std::to_string(row));
            // With refuse set the editor is hidden before the value goes in; that is how a load
            // handler turns a cell down.
            if (refuse) editor->SetVisible(false);
            m->load(editor, model[static_cast<std::size_t>(row)]);
        };
        grid->OnSaveValue = [this](TObject*, int col, int row) {
            log.push_back("save " + std::to_string(col) + "," + std::to_string(row));
            model[static_cast<std::size_t>(row)] = m->read(editor);
        };
        editor = m->make(form.get());
        // Bound to ColGrid 2. Tests find its cell with GetCellRect(1, ...), and the log reports
        // column 2.
        Bind(editor, grid, 2);
        form->Show();
        Pump();
        // The focus starts on the button after the first paint, and the tests then compare
        // ActiveControl with other.
        other->SetFocus();
    }
    // The member name keeps the saved frames of the five runs apart.
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), std::string("gridedit_") + m->name); }

    // Opens the editor on data row `row` as a double-click handler would.
    void OpenOn(int row) {
        // SetRow takes the grid's own row number, so the data row is turned into it with ToAbsRow
        // first; Pump lets the focus and the placing settle before the test looks.
        grid->SetRow(grid->ToAbsRow(row));
        Activate(editor);
        Pump();
    }

    const Member* m = nullptr;
    std::unique_ptr<TForm> form;
    TButton* other = nullptr;
    TZRDrawGrid* grid = nullptr;
    TWinControl* editor = nullptr;
    std::vector<long long> model;
    std::vector<std::string> log;
    bool refuse = false;
};

// Gives each instantiation its member's name, such as memo, in place of the bare index.
std::string MemberName(const ::testing::TestParamInfo<int>& info) { return Members()[static_cast<std::size_t>(info.param)].name; }

// Range is half-open: 0 to 4, one for each entry of Members().
INSTANTIATE_TEST_SUITE_P(AllFive, GridEditors, ::testing::Range(0, 5), MemberName);

TEST_P(GridEditors, StartsHiddenUnboundAndFlat) {
    // Made on the form but never bound or activated: no grid, EditRow -1 meaning no edit, and
    // hidden.
    auto* fresh = m->make(form.get());
    EXPECT_FALSE(fresh->Visible());
    EXPECT_EQ(GridOf(fresh), nullptr);
    EXPECT_EQ(EditRow(fresh), -1);
    // The combo box is left out of the flat look checks.
    if (!dynamic_cast<TZRGridComboBox*>(fresh)) {
        EXPECT_FALSE(fresh->Ctl3D());
        EXPECT_FALSE(fresh->ParentCtl3D());
    }
}

TEST_P(GridEditors, ActiveLoadsTheCurrentRowOverItsOwnColumnAndTakesTheFocus) {
    // Column 2 is set on purpose: the editor must still open over its own ColGrid column, whatever
    // column the grid has current.
    grid->SetCol(2);  // the grid's current column (data column 3) plays no part
    OpenOn(4);
    EXPECT_EQ(log, (std::vector<std::string>{"load 2,4"}));
    EXPECT_TRUE(editor->Visible());
    EXPECT_TRUE(editor->Focused() || form->ActiveControl() == editor);
    EXPECT_EQ(EditRow(editor), 4);
    const TRect r = grid->GetCellRect(1, grid->ToAbsRow(4));
    EXPECT_EQ(editor->Left(), r.Left);
    EXPECT_EQ(editor->Top(), r.Top);
    // For the combo box this is max(60, 100) = 100; for the others, the cell width.
    EXPECT_EQ(editor->Width(), std::max(r.Right - r.Left, m->minWidth));
    EXPECT_EQ(editor->Height(), r.Bottom - r.Top);

    // Active again while editing: the pending row is committed (when changed) before the load.
    m->type(*form);
    // Read before reopening, because the load for row 6 overwrites the editor's value.
    const long long typed = m->read(editor);
    OpenOn(6);
    EXPECT_EQ(log, (std::vector<std::string>{"load 2,4", "save 2,4", "load 2,6"}));
    EXPECT_EQ(model[4], typed);
}

TEST_P(GridEditors, ActiveFollowsTheRowAfterScrolling) {
    // Scrolled so row 15 is in view but not at the top, so a placement taken from unscrolled row
    // positions would show up here.
    grid->SetTopRow(12);
    OpenOn(15);
    const TRect r = grid->GetCellRect(1, grid->ToAbsRow(15));
    ASSERT_FALSE(r.IsEmpty());
    EXPECT_EQ(editor->Top(), r.Top);
    EXPECT_EQ(editor->Left(), r.Left);
    EXPECT_LT(editor->Top(), grid->Top() + grid->Height());
}

TEST_P(GridEditors, ActiveDoesNothingWithoutAGridAColumnOrADataRow) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    // Each case starts from a valid binding and a full row count at the top of the loop, so one
    // case's arrangement never carries into the next. Column 9 lies past the grid's four columns;
    // a row count of 1 leaves only the title row.
    const Case cases[] = {
        {"no grid", [&] { Bind(editor, nullptr, 2); }},
        {"column 0", [&] { Bind(editor, grid, 0); }},
        {"column past the grid", [&] { Bind(editor, grid, 9); }},
        {"no data rows", [&] { grid->SetRowCount(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bind(editor, grid, 2);
        grid->SetRowCount(kRows + 1);
        c.arrange();
        log.clear();
        Activate(editor);
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(editor->Visible());
        EXPECT_EQ(form->ActiveControl(), other);
    }
}

TEST_P(GridEditors, ALoadHandlerHidingTheEditorRefusesTheCellExceptForTheMemo) {
    // The load handler now hides the editor before loading.
    refuse = true;
    OpenOn(3);
    if (m->alwaysSaves) {
        EXPECT_TRUE(editor->Visible()) << "the memo is shown after the load in any case";
        EXPECT_EQ(form->ActiveControl(), editor);
        return;
    }
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(form->ActiveControl(), other) << "the focus stays where it was";
    refuse = false;
    // Nothing was typed into row 3, so opening row 5 must bring only its load and no save of row
    // 3.
    OpenOn(5);
    EXPECT_EQ(log, (std::vector<std::string>{"load 2,3", "load 2,5"})) << "nothing changed: nothing saved";
}

TEST_P(GridEditors, LeavingSavesOnlyAChangeExceptTheMemoWhichAlwaysSaves) {
    OpenOn(2);
    other->SetFocus();
    // Only the load when nothing changed; for the memo, the load and an unchanged save, which
    // still writes 2 back.
    EXPECT_EQ(log.size(), m->alwaysSaves ? 2u : 1u);
    EXPECT_EQ(model[2], 2);
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(EditRow(editor), -1);

    log.clear();
    OpenOn(2);
    m->type(*form);
    const long long typed = m->read(editor);
    ASSERT_NE(typed, 2) << "typing changed the value";
    other->SetFocus();
    EXPECT_EQ(log, (std::vector<std::string>{"load 2,2", "save 2,2"}));
    EXPECT_EQ(model[2], typed);
}

TEST_P(GridEditors, RowKeysAndEnterSaveMoveAndReopen) {
    struct Case {
        // The key that moves the edit, and the data rows before and after the move.
        unsigned short key;  // 0: Enter typed as a character
        int from, to;
    };
    // Page keys move five rows here; from row 18 a page down stops at row 20, and Up from row 1 or
    // Down from row 20 saves and reloads the same row.
    const Case cases[] = {
        {VK_DOWN, 5, 6}, {VK_UP, 5, 4}, {VK_NEXT, 5, 10}, {VK_PRIOR, 8, 3}, {0, 5, 6},
        {VK_NEXT, kRows - 2, kRows},  // third-last: the last row
        {VK_UP, 1, 1}, {VK_DOWN, kRows, kRows},  // clamped: the same row again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " from " << c.from);
        // In the memo, Up, Down and Enter stay inside the text and are tested in GridMemo; only
        // page keys move there, and by a single row.
        const bool stays = m->pagesOneRow && (c.key == VK_UP || c.key == VK_DOWN || c.key == 0);
        if (stays) continue;  // the memo's lines: covered below
        int to = c.to;
        // For the memo, a page key moves one row within 1 to kRows: page up from 8 gives 7, page
        // down from 18 gives 19.
        if (m->pagesOneRow) to = std::clamp(c.from + (c.key == VK_PRIOR ? -1 : 1), 1, kRows);
        OpenOn(c.from);
        m->type(*form);
        const long long typed = m->read(editor);
        // Cleared after typing, so the log holds only what the key does: the save of the old row
        // and then the load of the new one.
        log.clear();
        if (c.key) PressKey(*form, c.key);
        else PressKey(*form, VK_RETURN);
        Pump();
        EXPECT_EQ(log, (std::vector<std::string>{"save 2," + std::to_string(c.from), "load 2," + std::to_string(to)}));
        EXPECT_EQ(model[static_cast<std::size_t>(c.from)], typed);
        EXPECT_EQ(grid->FromAbsRow(grid->Row()), to);
        EXPECT_EQ(EditRow(editor), to);
        EXPECT_TRUE(editor->Visible());
        EXPECT_EQ(form->ActiveControl(), editor);
        // Restores the saved row, so later cases load their starting value again.
        model[static_cast<std::size_t>(c.from)] = c.from;
    }
}

TEST_P(GridEditors, EscapeLeavesForTheGridAndStillSavesTheChange) {
    OpenOn(7);
    m->type(*form);
    const long long typed = m->read(editor);
    log.clear();
    PressKey(*form, VK_ESCAPE);
    // Escape ends the edit with a save but loads nothing, and the focus goes to the grid rather
    // than back to the button.
    EXPECT_EQ(log, (std::vector<std::string>{"save 2,7"}));
    EXPECT_EQ(model[7], typed);
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(form->ActiveControl(), grid);
}

TEST_P(GridEditors, ClickingTheGridLeavesAtOnce) {
    OpenOn(3);
    m->type(*form);
    const long long typed = m->read(editor);
    // A cell in another column and row of the same grid: the edit still ends on row 3, saved
    // there.
    const TRect cell = grid->GetCellRect(3, grid->ToAbsRow(5));
    ClickAt(*form, cell.Left + 5, cell.Top + 5);
    EXPECT_EQ(model[3], typed);
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(form->ActiveControl(), grid);
}

TEST_P(GridEditors, ARowRemovedSinceTheLoadIsNeverSaved) {
    OpenOn(kRows);
    m->type(*form);
    // Eighteen grid rows leave seventeen data rows, so the loaded row 20 no longer exists when the
    // edit ends.
    grid->SetRowCount(kRows - 2);
    log.clear();
    other->SetFocus();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(EditRow(editor), -1);
}

TEST_P(GridEditors, AGridFreedFirstIsForgotten) {
    OpenOn(2);
    other->SetFocus();
    // The fixture's pointer is cleared so nothing later uses the freed grid.
    delete grid;
    grid = nullptr;
    EXPECT_EQ(GridOf(editor), nullptr);
    // With the grid forgotten, Activate has nothing to open over and leaves the editor hidden.
    Activate(editor);
    EXPECT_FALSE(editor->Visible());
}

TEST_P(GridEditors, EnterAndEscapeReachTheEditorBeforeTheDefaultAndCancelButtons) {
    int clicks = 0;
    auto* ok = new TButton(form.get());
    ok->SetParent(form.get());
    // One button is both default and cancel, so one click counter catches Enter and Escape
    // reaching it instead of the editor.
    ok->SetDefault(true);
    ok->SetCancel(true);
    ok->OnClick = [&](TObject*) { ++clicks; };
    int executed = 0;
    auto* actions = new TActionList(form.get());
    auto* action = new TAction(form.get());
    action->SetActionList(actions);
    // An action shortcut on a row key: it must run while the edit stays on row 4.
    action->SetShortCut(ShortCut(VK_NEXT, TShiftState{ssCtrl}));
    action->OnExecute = [&](TObject*) { ++executed; };
    OpenOn(4);
    PressKey(*form, VK_ESCAPE);
    EXPECT_EQ(clicks, 0);
    OpenOn(4);
    PressKey(*form, VK_NEXT, TShiftState{ssCtrl});
    EXPECT_EQ(executed, 1) << "action shortcuts still come first";
    EXPECT_EQ(EditRow(editor), 4);
    // Skipped for the memo, which keeps Enter as a line break, as GridMemo shows.
    if (!m->alwaysSaves) {
        PressKey(*form, VK_RETURN);
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(EditRow(editor), 5);
    }
}

TEST(GridAlpha, ATextChangedOnlyInCharactersOutsideTheCodePageIsSaved) {
    UseHeadless();
    // The last character replaced by another that the code page cannot hold either: the narrow
    // texts before and after are the same question marks.
    struct Case {
        WideString loaded, typed, expected;
    };
    // Each case replaces only the last character, and the emoji case needs Backspace to remove the
    // whole surrogate pair for the expected text to hold.
    const Case cases[] = {{u"Ωμέγα", u"ω", u"Ωμέγω"},
                          {u"Привет", u"д", u"Привед"},
                          {u"漢字", u"語", u"漢語"},
                          {u"ok\U0001F600", u"\U0001F601", u"ok\U0001F601"}};
    for (const Case& c : cases) {
        TForm form(nullptr);
        auto* grid = new TZRDrawGrid(&form);
        grid->SetParent(&form);
        grid->SetBounds(10, 10, 300, 150);
        grid->SetRowCount(4);
        auto* edit = new TZRGridAlpha(&form);
        edit->SetParent(&form);
        edit->SetGrid(grid);
        edit->SetColGrid(1);
        WideString saved;
        int saves = 0;
        grid->OnLoadValue = [&](TObject*, int, int) { edit->SetText(c.loaded); };
        // The comma operator stores the text and counts the save in one statement.
        grid->OnSaveValue = [&](TObject*, int, int) { saved = edit->Text(), ++saves; };
        form.Show();
        Pump();
        edit->Active();
        // End and Backspace drop the last character before the new one is typed.
        PressKey(form, VK_END);
        PressKey(form, VK_BACK);
        TypeText(form, c.typed);
        // Escape ends the edit with its save, and that is the one save counted.
        PressKey(form, VK_ESCAPE);
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(saved, c.expected);
    }
}

TEST(GridMemo, UpDownAndEnterStayWithTheMemo) {
    UseHeadless();
    TForm form(nullptr);
    auto* grid = new TZRDrawGrid(&form);
    grid->SetParent(&form);
    grid->SetBounds(10, 10, 300, 150);
    grid->SetRowCount(6);
    auto* memo = new TZRGridMemo(&form);
    memo->SetParent(&form);
    memo->SetGrid(grid);
    memo->SetColGrid(1);
    form.Show();
    Pump();
    grid->SetRow(2);
    memo->Active();
    TypeText(form, u"a");
    // Enter inserts a CR LF line break in the text, which the expected "a\r\nb" shows.
    PressKey(form, VK_RETURN);
    TypeText(form, u"b");
    PressKey(form, VK_UP);
    PressKey(form, VK_DOWN);
    EXPECT_EQ(memo->Text(), u"a\r\nb");
    EXPECT_EQ(memo->EditRow(), 2);
    // Neither the edit nor the grid's current row moved.
    EXPECT_EQ(grid->Row(), 2);
}

struct ShiftCase {
    int from, delta;
    // The data row the edit is expected on after the move; -1 when the move leaves the data rows.
    int row;  // -1: dropped
    bool open;  // the new cell in view: still editing over it; else saved there and closed
};

template <class Editor>
void CheckShift(TForm& form, TZRDrawGrid* grid, const ShiftCase& c) {
    // A fresh editor per call, bound to ColGrid 1, which matches cell column 0 in GetCellRect.
    auto* e = new Editor(&form);
    e->SetParent(&form);
    e->SetGrid(grid);
    e->SetColGrid(1);
    grid->SetRow(grid->ToAbsRow(c.from));
    e->Active();
    // Sets a value, so the edit has a change to save wherever it ends up.
    e->SetValue(77);
    e->MoveRow(c.delta);
    if (c.open) {
        EXPECT_EQ(e->EditRow(), c.row);
        // The rows lie a grid line further apart than the editor is high.
        EXPECT_EQ(e->BoundsRect(), grid->GetCellRect(0, grid->ToAbsRow(c.row))) << "over the cell's own rectangle";
    } else {
        EXPECT_EQ(e->EditRow(), -1);
        EXPECT_FALSE(e->Visible());
    }
    // Moving the focus to the grid ends any edit still open and saves it, so each of the two
    // editors adds one save on c.row unless the edit was dropped.
    grid->SetFocus();
}

TEST(GridNumAndTime, MoveRowFollowsTheRowsAndDropsAnEditPushedOffThem) {
    UseHeadless();
    // Data rows 1 to 11; rows 1 to 6 wholly in view, 7 partly.
    const ShiftCase cases[] = {{3, 1, 4, true},   {3, -2, 1, true},  {3, 3, 6, true},    {3, -3, -1, false},
                               {11, 1, -1, false}, {2, 2'000'000'000, -1, false}, {3, 6, 9, false}};
    for (const ShiftCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.delta);
        TForm form(nullptr);
        auto* grid = new TZRDrawGrid(&form);
        grid->SetParent(&form);
        grid->SetBounds(10, 10, 300, 180);
        grid->SetRowCount(12);
        std::vector<int> saved;
        grid->OnSaveValue = [&](TObject*, int, int row) { saved.push_back(row); };
        form.Show();
        Pump();
        CheckShift<TZRGridNum>(form, grid, c);
        CheckShift<TZRGridTime>(form, grid, c);
        // Two saves of the new row, one from TZRGridNum and one from TZRGridTime, or none when
        // dropped.
        const std::vector<int> expected = c.row == -1 ? std::vector<int>{} : std::vector<int>{c.row, c.row};
        EXPECT_EQ(saved, expected);
    }
}

TEST(GridNum, WithoutAutoMoveRowKeysAndEnterOnlyLeave) {
    UseHeadless();
    TForm form(nullptr);
    auto* grid = new TZRDrawGrid(&form);
    grid->SetParent(&form);
    grid->SetBounds(10, 10, 300, 150);
    grid->SetRowCount(8);
    auto* num = new TZRGridNum(&form);
    num->SetParent(&form);
    num->SetGrid(grid);
    num->SetColGrid(1);
    num->SetAutoMove(false);
    // A second editor, unparented, checks that AutoMove is on by default.
    EXPECT_TRUE(TZRGridNum(nullptr).AutoMove());
    form.Show();
    Pump();
    // With AutoMove off, each of these keys ends the edit: the row stays 3, the editor hides and
    // the grid takes the focus.
    for (unsigned short key : {VK_DOWN, VK_NEXT, VK_RETURN}) {
        grid->SetRow(3);
        num->Active();
        PressKey(form, key);
        EXPECT_EQ(grid->Row(), 3) << key;
        EXPECT_FALSE(num->Visible()) << key;
        EXPECT_EQ(form.ActiveControl(), grid) << key;
    }
}

}  // namespace

namespace {

TEST(GridComboBox, AnUnhandledLoadLeavesTheChoiceOfValueZero) {
    UseHeadless();
    struct Case {
        std::vector<int> values;
        int expectedIndex;
    };
    // The expected item index after activation: the position of value 0, which is 1 in the first
    // list; 0 in the list without value 0; -1 for an empty list.
    const Case cases[] = {{{3, 0, 4}, 1}, {{3, 4}, 0}, {{}, -1}};
    for (const Case& c : cases) {
        TForm form(nullptr);
        auto* grid = new TZRDrawGrid(&form);
        grid->SetParent(&form);
        grid->SetBounds(10, 10, 300, 150);
        grid->SetRowCount(4);
        auto* combo = new TZRGridComboBox(&form);
        combo->SetParent(&form);
        combo->SetGrid(grid);
        combo->SetColGrid(1);
        for (int v : c.values) combo->SetItem(v, u"item " + IntToWide(v));
        // Starts on the last item, so the expected index differs from the starting one in the
        // first two cases.
        combo->SetItemIndex(static_cast<int>(c.values.size()) - 1);
        int saves = 0;
        // No OnLoadValue handler is set, so Active sees only the grid's default load.
        grid->OnSaveValue = [&](TObject*, int, int) { ++saves; };
        form.Show();
        Pump();
        combo->Active();
        EXPECT_EQ(combo->ItemIndex(), c.expectedIndex) << c.values.size();
        grid->SetFocus();
        // Moving the focus away after the load compares the value with what was loaded and must
        // find nothing to save.
        EXPECT_EQ(saves, 0) << "the value loaded is the value left";
    }
}

}  // namespace

namespace {

// Forms place the editors hidden beside their grid; the binding and the flags travel in the file,
// defaults left out.
TEST(GridEditorsInFormFiles, TheBindingIsWrittenAndReadBack) {
    UseHeadless();
    // Registers the component classes so the text can be read back into new objects.
    RegisterComponentLibrary();
    TForm form(nullptr);
    form.SetName("Host");
    auto* grid = new TZRStringGrid(&form);
    grid->SetName("Grid1");
    grid->SetParent(&form);
    auto* num = new TZRGridNum(&form);
    num->SetName("Amount");
    num->SetParent(&form);
    num->SetGrid(grid);
    num->SetColGrid(3);
    num->SetAutoMove(false);
    auto* plain = new TZRGridComboBox(&form);
    plain->SetName("Choice");
    plain->SetParent(&form);

    const std::string text = WriteComponent(form);
    EXPECT_NE(text.find("Grid = Grid1"), std::string::npos) << text;
    EXPECT_NE(text.find("ColGrid = 3"), std::string::npos) << text;
    EXPECT_NE(text.find("AutoMove = False"), std::string::npos) << text;
    // The unbound combo box keeps the default ColGrid of 0, which must not be written.
    EXPECT_EQ(text.find("ColGrid = 0"), std::string::npos) << text;
    auto copy = ReadNewComponent(text);
    auto* read = dynamic_cast<TZRGridNum*>(copy->FindComponent("Amount"));
    ASSERT_NE(read, nullptr);
    // The reference is resolved by name within the copy, so it points at the copy's grid.
    EXPECT_EQ(read->Grid(), copy->FindComponent("Grid1"));
    EXPECT_EQ(read->ColGrid(), 3);
    EXPECT_FALSE(read->AutoMove());
    // Editors are stored hidden and show only when an edit opens.
    EXPECT_FALSE(read->Visible());
    auto* choice = dynamic_cast<TZRGridComboBox*>(copy->FindComponent("Choice"));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->Grid(), nullptr);
}

}  // namespace

namespace {

// Ctrl and Alt with a row key keep their own meaning: Alt+Down opens the combo box's list.
TEST_P(GridEditors, RowKeysWithCtrlOrAltStayWithTheEditor) {
    // OpenOn on the row already being edited starts each shift pass afresh; the log is cleared
    // after it.
    for (TShiftState shift : {TShiftState{ssCtrl}, TShiftState{ssAlt}}) {
        OpenOn(4);
        log.clear();
        PressKey(*form, VK_DOWN, shift);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(EditRow(editor), 4);
        EXPECT_EQ(form->ActiveControl(), editor);
        // Alt+Down opens the combo box's list, and Escape must close the list, not end the edit.
        if (auto* combo = dynamic_cast<TZRGridComboBox*>(editor); combo && shift.Contains(ssAlt)) {
            EXPECT_TRUE(combo->DroppedDown());
            PressKey(*form, VK_ESCAPE);
            EXPECT_FALSE(combo->DroppedDown());
        }
    }
}

// A change goes only into the cell it was loaded from: binding another grid or column while
// editing first saves into the old cell and closes the editor.
TEST_P(GridEditors, RebindingWhileEditingSavesIntoTheOldCellFirst) {
    auto* second = new TZRDrawGrid(form.get());
    second->SetParent(form.get());
    second->SetBounds(20, 240, 300, 120);
    second->SetRowCount(5);
    std::vector<std::string> secondLog;
    // A log of its own, so a save wrongly sent to the new grid shows apart from the first grid's
    // log.
    second->OnSaveValue = [&](TObject*, int c, int r) {
        secondLog.push_back("save " + std::to_string(c) + "," + std::to_string(r));
    };
    struct Case {
        const char* what;
        std::function<void()> rebind;
        TZRDrawGrid* grid;
        int col;
    };
    // Bind sets the grid before the column, so the save into the old cell happens while the old
    // column is still set, and the log reads "save 2,2" in both cases.
    const Case cases[] = {
        {"another grid", [&] { Bind(editor, second, 1); }, second, 1},
        {"another column", [&] { Bind(editor, grid, 3); }, grid, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts bound to the first grid's column 2 again.
        Bind(editor, grid, 2);
        OpenOn(2);
        m->type(*form);
        const long long typed = m->read(editor);
        log.clear();
        c.rebind();
        EXPECT_EQ(log, (std::vector<std::string>{"save 2,2"}));
        EXPECT_EQ(model[2], typed);
        EXPECT_EQ(EditRow(editor), -1);
        EXPECT_FALSE(editor->Visible()) << "nothing shown that no cell takes";
        // The focus goes back to the first grid even when the editor now belongs to the second
        // one.
        EXPECT_EQ(form->ActiveControl(), grid);
        EXPECT_EQ(GridOf(editor), c.grid);
        log.clear();
        other->SetFocus();
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(secondLog.empty());
        // Restores row 2's value for the next case.
        model[2] = 2;
    }
}

// The editor sits over the cell it edits: when the grid scrolls under it the edit ends there,
// saved into the cell it was loaded from, and the focus goes back to the grid.
TEST_P(GridEditors, ScrollingTheGridUnderTheEditorSavesAndClosesIt) {
    OpenOn(3);
    m->type(*form);
    const long long typed = m->read(editor);
    log.clear();
    const TRect cell = grid->GetCellRect(3, grid->ToAbsRow(5));
    // A wheel of -2 over the grid scrolls it so that row 7 is at the top, which the assertion
    // below checks.
    WheelAt(*form, cell.Left + 5, cell.Top + 5, -2);
    ASSERT_EQ(grid->TopRow(), 7);
    EXPECT_EQ(log, (std::vector<std::string>{"save 2,3"}));
    EXPECT_EQ(model[3], typed);
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(EditRow(editor), -1);
    EXPECT_EQ(form->ActiveControl(), grid);
    log.clear();
    // Keys typed after the scroll go nowhere near the model: the edit is closed.
    TypeText(*form, u"7");
    other->SetFocus();
    EXPECT_TRUE(log.empty()) << "nothing typed after the scroll reaches a cell";

    // A scroll by the code does the same.
    OpenOn(9);
    log.clear();
    // A scroll set in code on an edit with no change saves only for the memo, which saves even
    // without a change.
    grid->SetTopRow(3);
    EXPECT_EQ(log, m->alwaysSaves ? std::vector<std::string>{"save 2,9"} : std::vector<std::string>{});
    EXPECT_FALSE(editor->Visible());
}

// Sizes that move the cell take the editor along while any of the cell shows.
TEST_P(GridEditors, TheEditorFollowsItsCellWhenColumnsOrTheGridMove) {
    OpenOn(3);
    m->type(*form);
    const long long typed = m->read(editor);
    log.clear();
    // The expected rectangle: the cell's place, widened to the member's minimum width.
    auto over = [this](int row) {
        const TRect r = grid->GetCellRect(1, grid->ToAbsRow(row));
        return TRect{r.Left, r.Top, r.Left + std::max(r.Right - r.Left, m->minWidth), r.Bottom};
    };
    // Widening column 0 pushes the edited column to the right; the editor must move with it and
    // stay open without a save.
    grid->SetColWidths(0, 100);
    EXPECT_EQ(editor->BoundsRect(), over(3));
    grid->SetLeft(40);
    EXPECT_EQ(editor->BoundsRect(), over(3));
    EXPECT_TRUE(editor->Visible());
    EXPECT_EQ(EditRow(editor), 3);
    EXPECT_TRUE(log.empty());
    // The column pushed wholly out of view: saved and closed.
    grid->SetColWidths(0, 400);
    EXPECT_EQ(log, (std::vector<std::string>{"save 2,3"}));
    EXPECT_EQ(model[3], typed);
    EXPECT_FALSE(editor->Visible());
}

// A column out of view is scrolled into view before the editor opens over it; one that cannot
// show at all is not edited.
TEST_P(GridEditors, AColumnOutOfViewIsScrolledIntoViewBeforeOpening) {
    // Ten 60-pixel columns in a 300-pixel grid; ColGrid 9 is cell column 8, which starts out of
    // view.
    grid->SetColCount(10);
    Bind(editor, grid, 9);
    ASSERT_TRUE(grid->CellRect(8, grid->ToAbsRow(3)).IsEmpty());
    OpenOn(3);
    const TRect cell = grid->GetCellRect(8, grid->ToAbsRow(3));
    ASSERT_FALSE(cell.IsEmpty());
    EXPECT_EQ(cell.Width(), 60) << "wholly in view";
    EXPECT_EQ(editor->Left(), cell.Left);
    EXPECT_EQ(editor->Top(), cell.Top);
    EXPECT_EQ(editor->Height(), cell.Height());
    m->type(*form);
    const long long typed = m->read(editor);
    other->SetFocus();
    EXPECT_EQ(log, (std::vector<std::string>{"load 9,3", "save 9,3"}));
    EXPECT_EQ(model[3], typed);

    log.clear();
    // A zero width means the column can never show, so Activate must refuse it: no load, hidden,
    // and the focus kept on the button.
    grid->SetColWidths(8, 0);
    Activate(editor);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(editor->Visible());
    EXPECT_EQ(EditRow(editor), -1);
    EXPECT_EQ(form->ActiveControl(), other);
}

// No editing on a disabled or hidden grid; disabling or hiding it while editing ends the edit
// with its save.
TEST_P(GridEditors, ADisabledOrHiddenGridIsNotEdited) {
    struct Case {
        const char* what;
        // Receives true to enable or show the grid again.
        std::function<void(bool)> set;  // false: the grid cannot be edited
    };
    const Case cases[] = {
        {"disabled", [&](bool on) { grid->SetEnabled(on); }},
        {"hidden", [&](bool on) { grid->SetVisible(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        // The grid is made uneditable before activating, so Activate must do nothing.
        c.set(false);
        grid->SetRow(grid->ToAbsRow(4));
        Activate(editor);
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(editor->Visible());
        c.set(true);

        OpenOn(4);
        m->type(*form);
        const long long typed = m->read(editor);
        log.clear();
        // Made uneditable in the middle of an edit: the change is saved and the editor closes.
        c.set(false);
        EXPECT_EQ(log, (std::vector<std::string>{"save 2,4"}));
        EXPECT_EQ(model[4], typed);
        EXPECT_FALSE(editor->Visible());
        EXPECT_EQ(EditRow(editor), -1);
        log.clear();
        // After the edit has ended these keys neither save nor move the row.
        PressKey(*form, VK_DOWN);
        TypeText(*form, u"1");
        EXPECT_TRUE(log.empty()) << "no key saves or moves";
        EXPECT_EQ(grid->FromAbsRow(grid->Row()), 4);
        c.set(true);
        model[4] = 4;
        other->SetFocus();
    }
}

// An editor made before its grid (listed first in a form file) still shows above it.
TEST_P(GridEditors, AnEditorMadeBeforeItsGridShowsAboveIt) {
    // Made before its grid, so by creation order it would lie beneath the grid.
    auto* early = m->make(form.get());
    auto* late = new TZRDrawGrid(form.get());
    late->SetParent(form.get());
    late->SetBounds(20, 240, 300, 120);
    late->SetRowCount(5);
    Bind(early, late, 1);
    late->SetRow(2);
    Activate(early);
    ASSERT_TRUE(early->Visible());
    // A point inside the editor's left edge, at half its height, where it overlaps the grid's
    // cell.
    const TPoint centre = early->BoundsRect().TopLeft() + TPoint{5, early->Height() / 2};
    const TControl* hit = form->ControlAtPos(centre);
    while (hit && hit != early) hit = hit->Parent();
    EXPECT_EQ(hit, early);
}

}  // namespace
