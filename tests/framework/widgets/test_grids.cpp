// The draw grid: cell geometry with sizes of their own and scrolling, the keyboard and the mouse as
// a user drives them, column sizing, the pop-up menu, default drawing on pixels, and a grid of ten
// million rows that paints and navigates like a small one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/controls/menus.h"
#include "framework/core/keys.h"
#include "framework/widgets/grids.h"
#include "framework/widgets/stdctrls.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// A grid with no border and no bars: its client area is the whole control, 300 x 200, so cell
// positions follow from the sizes alone (64 + 1 line per column, 24 + 1 per row).
class Grid : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(400, 300);
        grid = new TWideDrawGrid(form.get());
        grid->SetParent(form.get());
        grid->SetBorderStyle(bsNone);
        grid->SetScrollBars(ssNone);
        grid->SetBounds(10, 10, 300, 200);
        grid->SetColCount(6);
        grid->SetRowCount(50);
        other = new TButton(form.get());
        other->SetParent(form.get());
        other->SetBounds(320, 10, 70, 25);
        form->Show();
        grid->SetFocus();
        Pump();
    }
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), "grid"); }

    // Window coordinates of a point of the grid.
    TPoint At(int x, int y) const { return grid->FormOrigin() + TPoint{x, y}; }
    void Click(int x, int y, TMouseButton button = mbLeft) { ClickAt(*form, At(x, y).X, At(x, y).Y, button); }

    std::unique_ptr<TForm> form;
    TWideDrawGrid* grid = nullptr;
    TButton* other = nullptr;
};

std::string Str(const TRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
}

TEST_F(Grid, CellRectIsTheVisiblePartOfACellAndMouseCoordFindsItsCell) {
    grid->SetRowCount(20);
    grid->SetColWidths(2, 100);   // column 2 spans 130..230
    grid->SetRowHeights(3, 40);   // row 3 spans 75..115
    struct Case {
        int left, top;  // TopLeft
        int col, row;
        TRect expected;
    };
    const Case cases[] = {
        {1, 1, 0, 0, {0, 0, 64, 24}},        // fixed
        {1, 1, 2, 3, {130, 75, 230, 115}},   // own width and height
        {1, 1, 4, 7, {296, 191, 300, 200}},  // cut by the client's right and bottom
        {1, 1, 5, 1, {}},                    // right of the view
        {1, 1, 1, 8, {}},                    // below the view
        {1, 1, 6, 0, {}},                    // outside the grid
        {1, 1, -1, 0, {}},
        {3, 5, 3, 5, {65, 25, 129, 49}},     // scrolled: first scrolled cell under the fixed ones
        {3, 5, 0, 5, {0, 25, 64, 49}},       // the fixed column stays
        {3, 5, 1, 1, {}},                    // scrolled away
        {3, 5, 2, 3, {}},
    };
    for (const Case& c : cases) {
        grid->SetLeftCol(c.left);
        grid->SetTopRow(c.top);
        ASSERT_EQ(grid->TopLeft(), (TGridCoord{c.left, c.top}));
        EXPECT_EQ(Str(grid->CellRect(c.col, c.row)), Str(c.expected))
            << "cell " << c.col << "," << c.row << " at top-left " << c.left << "," << c.top;
    }

    grid->SetLeftCol(1);
    grid->SetTopRow(1);
    EXPECT_EQ(grid->VisibleColCount(), 3);  // columns 1 to 3 end at 295
    EXPECT_EQ(grid->VisibleRowCount(), 6);  // rows 1 to 6 end at 190
    struct Hit {
        int x, y;
        TGridCoord expected;
    };
    const Hit hits[] = {
        {10, 10, {0, 0}}, {64, 10, {0, 0}},  // a cell's line belongs to it
        {65, 30, {1, 1}}, {229, 114, {2, 3}}, {299, 199, {4, 7}},
        {-1, 5, {-1, -1}}, {5, 300, {-1, -1}},
    };
    for (const Hit& h : hits)
        EXPECT_EQ(grid->MouseCoord(h.x, h.y), h.expected) << "point " << h.x << "," << h.y;

    // With a border the cells start inside it.
    grid->SetBorderStyle(bsSingle);
    EXPECT_EQ(grid->CellRect(0, 0).TopLeft(), grid->ClientArea().TopLeft());
    EXPECT_EQ(grid->MouseCoord(grid->ClientArea().Left, grid->ClientArea().Top), (TGridCoord{0, 0}));
}

// Seven whole rows (1 to 7) and three whole columns (1 to 3) are in view at once.
TEST_F(Grid, KeysMoveTheCurrentCellAndScrollItIntoView) {
    struct Key {
        unsigned short key;
        TShiftState shift;
    };
    struct Case {
        const char* what;
        std::vector<Key> keys;
        TGridOptions extra;
        TGridRect selection;
        int col, row, leftCol, topRow;
    };
    const Case cases[] = {
        {"Down", {{VK_DOWN, {}}}, {}, {1, 2, 1, 2}, 1, 2, 1, 1},
        {"Right twice", {{VK_RIGHT, {}}, {VK_RIGHT, {}}}, {}, {3, 1, 3, 1}, 3, 1, 1, 1},
        {"Up on the first row", {{VK_UP, {}}}, {}, {1, 1, 1, 1}, 1, 1, 1, 1},
        {"Left on the first column", {{VK_LEFT, {}}}, {}, {1, 1, 1, 1}, 1, 1, 1, 1},
        {"End", {{VK_END, {}}}, {}, {5, 1, 5, 1}, 5, 1, 3, 1},
        {"Ctrl+End", {{VK_END, {ssCtrl}}}, {}, {5, 49, 5, 49}, 5, 49, 3, 43},
        {"Ctrl+End, Ctrl+Home", {{VK_END, {ssCtrl}}, {VK_HOME, {ssCtrl}}}, {}, {1, 1, 1, 1}, 1, 1, 1, 1},
        {"Down, Home keeps the row", {{VK_DOWN, {}}, {VK_RIGHT, {}}, {VK_HOME, {}}}, {}, {1, 2, 1, 2}, 1, 2, 1, 1},
        {"Page Down", {{VK_NEXT, {}}}, {}, {1, 8, 1, 8}, 1, 8, 1, 8},
        {"Page Down, Page Up", {{VK_NEXT, {}}, {VK_PRIOR, {}}}, {}, {1, 1, 1, 1}, 1, 1, 1, 1},
        {"Down past the view", {{VK_DOWN, {}}, {VK_DOWN, {}}, {VK_DOWN, {}}, {VK_DOWN, {}}, {VK_DOWN, {}},
                                {VK_DOWN, {}}, {VK_DOWN, {}}}, {}, {1, 8, 1, 8}, 1, 8, 1, 2},
        {"Shift+Down twice selects a block", {{VK_DOWN, {ssShift}}, {VK_DOWN, {ssShift}}, {VK_RIGHT, {ssShift}}},
         {}, {1, 1, 2, 3}, 2, 3, 1, 1},
        {"Down after a block starts again", {{VK_DOWN, {ssShift}}, {VK_DOWN, {}}}, {}, {1, 3, 1, 3}, 1, 3, 1, 1},
        {"Tab wraps to the next row", {{VK_TAB, {}}, {VK_TAB, {}}, {VK_TAB, {}}, {VK_TAB, {}}, {VK_TAB, {}}},
         {goTabs}, {1, 2, 1, 2}, 1, 2, 1, 1},
        {"Shift+Tab wraps back", {{VK_DOWN, {}}, {VK_TAB, {ssShift}}}, {goTabs}, {5, 1, 5, 1}, 5, 1, 3, 1},
        {"Row select: Right scrolls", {{VK_RIGHT, {}}, {VK_DOWN, {}}}, {goRowSelect}, {1, 2, 5, 2}, 1, 2, 2, 1},
        {"Row select: End goes to the last row", {{VK_END, {}}}, {goRowSelect}, {1, 49, 5, 49}, 1, 49, 1, 43},
    };
    const TGridOptions base = grid->Options();
    for (const Case& c : cases) {
        grid->SetOptions(base + c.extra);
        grid->SetSelection({1, 1, 1, 1});
        grid->SetLeftCol(1);
        grid->SetTopRow(1);
        for (const Key& k : c.keys) PressKey(*form, k.key, k.shift);
        EXPECT_EQ(grid->Col(), c.col) << c.what;
        EXPECT_EQ(grid->Row(), c.row) << c.what;
        EXPECT_EQ(grid->Selection(), c.selection) << c.what;
        EXPECT_EQ(grid->TopLeft(), (TGridCoord{c.leftCol, c.topRow})) << c.what;
        EXPECT_TRUE(grid->Focused()) << c.what;
    }

    // Without goTabs, Tab leaves the grid for the next control.
    grid->SetOptions(base);
    PressKey(*form, VK_TAB);
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(grid->Col(), 1);
}

TEST_F(Grid, TheMouseSelectsCellsAndBlocksAndTheWheelScrolls) {
    Click(65 + 2 * 65 + 5, 25 + 3 * 25 + 5);  // cell (3, 4)
    EXPECT_EQ(grid->Selection(), (TGridRect{3, 4, 3, 4}));
    DragFrom(*form, At(70, 30).X, At(70, 30).Y, At(150, 110).X, At(150, 110).Y);  // (1, 1) to (2, 4)
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 2, 4}));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 4);
    // A drag below the cells goes one row further each move, scrolling.
    DragFrom(*form, At(70, 30).X, At(70, 30).Y, At(70, 260).X, At(70, 260).Y);
    EXPECT_EQ(grid->Selection().Top, 1);
    EXPECT_GE(grid->Selection().Bottom, 8);
    EXPECT_EQ(grid->TopRow(), grid->Selection().Bottom - 6);

    // Titles are not cells to select.
    const TGridRect before = grid->Selection();
    Click(100, 10);
    EXPECT_EQ(grid->Selection(), before);

    grid->SetTopRow(1);
    WheelAt(*form, At(100, 100).X, At(100, 100).Y, -1);
    EXPECT_EQ(grid->TopRow(), 4) << "a notch towards the user scrolls three rows down";
    WheelAt(*form, At(100, 100).X, At(100, 100).Y, 1);
    EXPECT_EQ(grid->TopRow(), 1);

    // Without range selection a drag moves the current cell only.
    grid->SetOptions(grid->Options() - TGridOptions{goRangeSelect});
    DragFrom(*form, At(70, 30).X, At(70, 30).Y, At(150, 110).X, At(150, 110).Y);
    EXPECT_EQ(grid->Selection(), (TGridRect{2, 4, 2, 4}));
}

TEST_F(Grid, TheScrollBarsScrollWholeRowsAndEndAtTheLastPage) {
    grid->SetScrollBars(ssBoth);
    Pump();
    const TScrollBarPart& vert = grid->VertScrollBar();
    ASSERT_TRUE(grid->ScrollBarShown(sbVertical));
    EXPECT_EQ(vert.Min(), 1);
    EXPECT_EQ(vert.MaxPosition(), 49 - grid->VisibleRowCount() + 1);
    // The arrow at the bottom of the bar steps one row.
    const TRect down = vert.ZoneRect(szLineDown);
    Click(down.Left + 3, down.Top + 3);
    EXPECT_EQ(grid->TopRow(), 2);
    EXPECT_EQ(grid->Row(), 1) << "scrolling does not move the current cell";
    grid->SetTopRow(1000);
    EXPECT_EQ(grid->TopRow(), vert.MaxPosition());
    EXPECT_EQ(vert.Position(), grid->TopRow());
    // At the last place the last row is whole; one row earlier it is not.
    const TRect last = grid->CellRect(0, 49);
    EXPECT_EQ(last.Height(), 24);
    grid->SetTopRow(grid->TopRow() - 1);
    EXPECT_LT(grid->CellRect(0, 49).Height(), 24);
}

// The thumb held and moved: the rows follow at once with goThumbTracking, at the release without.
TEST_F(Grid, TheRowsFollowADraggedThumbAtOnceOnlyWithThumbTracking) {
    grid->SetScrollBars(ssVertical);
    for (bool tracking : {false, true}) {
        grid->SetOptions(tracking ? grid->Options() + TGridOptions{goThumbTracking}
                                  : grid->Options() - TGridOptions{goThumbTracking});
        grid->SetTopRow(1);
        const TRect thumb = grid->VertScrollBar().ZoneRect(szThumb);
        ASSERT_FALSE(thumb.IsEmpty());
        auto post = [this](TDisplayEvent::Kind kind, TPoint p, TShiftState shift) {
            TDisplayEvent e;
            e.kind = kind;
            e.window = form->Window()->Id();
            e.x = At(p.X, p.Y).X;
            e.y = At(p.X, p.Y).Y;
            e.shift = shift;
            UseHeadless().Post(e);
            Pump();
        };
        const TPoint from = thumb.CenterPoint(), to = from + TPoint{0, 60};
        post(TDisplayEvent::MouseDown, from, {ssLeft});
        post(TDisplayEvent::MouseMove, to, {ssLeft});
        const int during = grid->TopRow();
        post(TDisplayEvent::MouseUp, to, {});
        EXPECT_EQ(during > 1, tracking) << "while the thumb is held, tracking " << tracking;
        EXPECT_GT(grid->TopRow(), 1) << "after the release, tracking " << tracking;
        if (tracking) {
            EXPECT_EQ(grid->TopRow(), during);
        }
    }
}

TEST_F(Grid, ATitlesEdgeDraggedSizesItsColumnAndShowsTheSizingCursor) {
    grid->SetOptions(grid->Options() + TGridOptions{goColSizing});
    const int edge = 65 + 64;  // column 1's right edge, where its line is
    EXPECT_EQ(grid->CursorAt({edge, 10}), crHSplit);
    EXPECT_EQ(grid->CursorAt({edge + 3, 10}), crHSplit);
    EXPECT_NE(grid->CursorAt({edge - 20, 10}), crHSplit);
    EXPECT_NE(grid->CursorAt({edge, 40}), crHSplit) << "only the titles' edges size columns";
    DragFrom(*form, At(edge, 10).X, At(edge, 10).Y, At(edge + 30, 10).X, At(edge + 30, 10).Y);
    EXPECT_EQ(grid->ColWidths(1), 94);
    EXPECT_EQ(grid->ColWidths(2), 64);
    DragFrom(*form, At(65 + 94, 10).X, At(65 + 94, 10).Y, At(0, 10).X, At(0, 10).Y);
    EXPECT_EQ(grid->ColWidths(1), 0) << "dragged past its left edge the column closes";

    grid->SetOptions(grid->Options() - TGridOptions{goColSizing});
    EXPECT_NE(grid->CursorAt({65, 10}), crHSplit);
    DragFrom(*form, At(65, 10).X, At(65, 10).Y, At(120, 10).X, At(120, 10).Y);
    EXPECT_EQ(grid->ColWidths(1), 0);
}

TEST_F(Grid, OnSelectCellCanRefuseACellAndTopLeftChangesAreToldOnce) {
    grid->OnSelectCell = [](TObject*, int col, int, bool& can) { can = col != 3; };
    int told = 0;
    grid->OnTopLeftChanged = [&told](TObject*) { ++told; };
    PressKey(*form, VK_RIGHT);
    PressKey(*form, VK_RIGHT);
    EXPECT_EQ(grid->Col(), 2);
    Click(65 + 2 * 65 + 5, 30);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(told, 0);
    PressKey(*form, VK_NEXT);
    EXPECT_EQ(told, 1);
    PressKey(*form, VK_END, {ssCtrl});
    EXPECT_EQ(told, 2);
    EXPECT_EQ(grid->TopLeft(), (TGridCoord{3, 43}));
}

// Columns of 64 + 1 line: with column 0 fixed, three whole columns fit in the 300 pixels; rows of
// 24 + 1: seven under the title row.
TEST_F(Grid, ScrollCellIntoViewScrollsAsLittleAsNeededWhateverRowSelectSays) {
    grid->SetColCount(12);
    grid->SetOptions(grid->Options() + TGridOptions{goRowSelect});
    struct Case {
        int col, row;
        TGridCoord topLeft;
    };
    const Case cases[] = {
        {9, 1, {7, 1}},     // to the right: the column ends at the view's edge
        {7, 1, {7, 1}},     // already in view: nothing moves
        {2, 30, {2, 24}},   // to the left, and down
        {0, 0, {2, 24}},    // fixed cells never scroll
        {40, 60, {2, 24}},  // outside the grid: nothing
    };
    int told = 0;
    grid->OnTopLeftChanged = [&told](TObject*) { ++told; };
    for (const Case& c : cases) {
        const int before = told;
        const TGridCoord was = grid->TopLeft();
        grid->ScrollCellIntoView(c.col, c.row);
        EXPECT_EQ(grid->TopLeft(), c.topLeft) << c.col << "," << c.row;
        EXPECT_EQ(told - before, was == c.topLeft ? 0 : 1) << "one report for both axes";
        if (c.col < 12 && c.row < 50) {
            EXPECT_EQ(grid->CellRect(c.col, c.row).Width(), 64) << "wholly in view";
            EXPECT_EQ(grid->CellRect(c.col, c.row).Height(), 24) << "wholly in view";
        }
    }
    // The current cell's own scrolling keeps the columns where they are with whole rows selected.
    grid->SetLeftCol(1);
    grid->SetCol(9);
    EXPECT_EQ(grid->LeftCol(), 1);
}

TEST_F(Grid, ARightClickOpensTheGridsPopupMenuAndLeavesTheCurrentCell) {
    TPopupMenu menu(form.get());
    auto* item = new TMenuItem(form.get());
    item->SetCaption(u"Item");
    menu.Items().Add(item);
    grid->SetPopupMenu(&menu);
    Click(65 + 2 * 65 + 5, 80, mbRight);
    ASSERT_EQ(OpenPopups().size(), 1u);
    EXPECT_EQ(menu.PopupComponent(), grid);
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 1, 1}));
    PressKey(*form, VK_ESCAPE);
    EXPECT_TRUE(OpenPopups().empty());
}

// Every system colour distinct, so each pixel tells which rule drew it.
TColorScheme DistinctScheme() {
    TColorScheme s{};
    for (int i = 0; i < kSystemColorCount; ++i) s[i] = RGB(20 + i * 7, 230 - i * 6, 60 + i * 5);
    return s;
}

TEST_F(Grid, DefaultDrawingFillsFixedSelectedAndPlainCellsAndDrawsTheLines) {
    const TColorScheme scheme = DistinctScheme();
    SetColorScheme(&scheme);
    grid->SetSelection({1, 1, 2, 2});  // current cell (2, 2), anchor (1, 1)
    grid->SetFixedColor(clBtnFace);
    const TBitmap& frame = Frame(*form);
    auto at = [&](int x, int y) { return RGBAt(frame, At(x, y).X, At(x, y).Y); };
    EXPECT_EQ(at(30, 10), ColorToRGB(clBtnFace)) << "fixed cell";
    EXPECT_EQ(at(64, 10), ColorToRGB(clBtnShadow)) << "line between fixed cells";
    EXPECT_EQ(at(100, 35), ColorToRGB(clHighlight)) << "selected cell (1, 1)";
    EXPECT_EQ(at(100, 60), ColorToRGB(clHighlight)) << "selected cell (1, 2)";
    EXPECT_EQ(at(160, 60), ColorToRGB(clWindow)) << "the focused current cell is not filled as selected";
    EXPECT_EQ(at(129, 60), ColorToRGB(clBtnFace)) << "line between data cells";
    EXPECT_EQ(at(100, 49), ColorToRGB(clBtnFace));
    EXPECT_EQ(at(260, 60), ColorToRGB(clWindow)) << "plain cell";
    // Without the focus the current cell is drawn selected like the rest of the block.
    other->SetFocus();
    const TBitmap& unfocused = Frame(*form);
    EXPECT_EQ(RGBAt(unfocused, At(160, 60).X, At(160, 60).Y), ColorToRGB(clHighlight));
    // Lines switched off leave the cell's own colour there.
    grid->SetOptions({});
    const TBitmap& plain = Frame(*form);
    EXPECT_EQ(RGBAt(plain, At(64, 10).X, At(64, 10).Y), ColorToRGB(clBtnFace));
    EXPECT_EQ(RGBAt(plain, At(259, 49).X, At(259, 49).Y), ColorToRGB(clWindow));
    SetColorScheme(nullptr);
}

// Painting and moving cost what is in view: ten million rows draw exactly the cells that a hundred do.
TEST_F(Grid, TenMillionRowsPaintOnlyTheCellsInViewAndReachTheEnd) {
    auto cellsPainted = [&](int rows) {
        grid->SetRowCount(rows);
        grid->SetTopRow(rows / 2);
        int drawn = 0;
        grid->OnDrawCell = [&drawn](TObject*, int, int, const TRect&, TGridDrawState) { ++drawn; };
        grid->Invalidate();
        Frame(*form);
        grid->OnDrawCell = nullptr;
        return drawn;
    };
    const int small = cellsPainted(101);
    EXPECT_EQ(small, 5 * 8) << "five columns and eight rows reach into the 300 x 200 view";
    EXPECT_EQ(cellsPainted(10'000'001), small);

    PressKey(*form, VK_END, {ssCtrl});
    EXPECT_EQ(grid->Row(), 10'000'000);
    EXPECT_EQ(grid->TopRow(), 10'000'000 - 6);
    EXPECT_EQ(grid->LeftCol(), 3);
    EXPECT_EQ(Str(grid->CellRect(5, 10'000'000)), Str({195, 175, 259, 199}));
    EXPECT_EQ(grid->MouseCoord(100, 180), (TGridCoord{3, 10'000'000}));
    // A taller row near the end leaves room for one row fewer: the last place moves down.
    grid->SetRowHeights(10'000'000 - 1, 48);
    EXPECT_EQ(grid->VertScrollBar().MaxPosition(), 10'000'000 - 5);
    PressKey(*form, VK_END, {ssCtrl});
    EXPECT_EQ(grid->TopRow(), 10'000'000 - 5);
    grid->SetRowHeights(10'000'000 - 1, 24);
    grid->SetTopRow(1);
    grid->SetLeftCol(1);
    grid->SetRowHeights(3, 0);
    EXPECT_EQ(Str(grid->CellRect(1, 4)), Str({65, 76, 129, 100})) << "a closed row keeps only its line";
}

}  // namespace
