// The library's draw grid: data coordinates, the cell and title events of clicks as a user makes
// them, controls attached to cells across scrolling and column widths, column fitting, and moving
// the current cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "components/grids/Zrdrawgrid.h"
#include "framework/controls/menus.h"
#include "framework/core/keys.h"
#include "framework/widgets/stdctrls.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// The grid lies at (20, 20) with its sunken border (2 pixels) and a vertical bar, so its cells
// start at (22, 22) on the form: column c >= 1 at 22 + 65c while LeftCol is 1, row r >= 1 at
// 22 + 25r while TopRow is 1; the client area ends at x = 22 + 279 and y = 22 + 196.
constexpr int GX = 20, GY = 20, B = 2;

// Each test gets a shown 500 by 400 form holding one grid made by MakeGrid. Pump lets pending
// layout and paint run before the test starts.
class DrawGrid : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(500, 400);
        grid = MakeGrid();
        form->Show();
        Pump();
    }
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), "zrdrawgrid"); }

    // Six columns, thirty rows and a vertical bar at (20, 20), 300 by 200, which fits the cell
    // positions given in the note above the fixture.
    TZRDrawGrid* MakeGrid() {
        auto* g = new TZRDrawGrid(form.get());
        g->SetParent(form.get());
        g->SetScrollBars(ssVertical);
        g->SetBounds(GX, GY, 300, 200);
        g->SetColCount(6);
        g->SetRowCount(30);
        return g;
    }
    // Window coordinates of a point inside grid cell (col, row), at the current scroll.
    TPoint InCell(int col, int row) const {
        // CellRect is in grid client coordinates. Adding 5 puts the point inside the cell, and
        // FormOrigin turns it into a form point. The result is only valid for the scroll position
        // at the time of the call.
        const TRect r = grid->CellRect(col, row);
        return grid->FormOrigin() + TPoint{r.Left + 5, r.Top + 5};
    }

    std::unique_ptr<TForm> form;
    TZRDrawGrid* grid = nullptr;
};

// Data row = grid row - FixedRows + 1, so with two title rows grid row 0 is data row -1, and with
// none grid row 0 is data row 1. Data column = grid column + 1 whatever FixedCols is.
TEST_F(DrawGrid, DataCoordinatesCountColumnsFromOneAndRowsFromTheLastTitleRow) {
    struct Case {
        int fixedRows, abs, row;
    };
    const Case cases[] = {{1, 0, 0}, {1, 1, 1}, {1, 5, 5}, {2, 0, -1}, {2, 1, 0}, {2, 2, 1}, {0, 0, 1}, {3, 0, -2}};
    for (const Case& c : cases) {
        grid->SetFixedRows(c.fixedRows);
        EXPECT_EQ(grid->FromAbsRow(c.abs), c.row) << "FixedRows " << c.fixedRows << ", grid row " << c.abs;
        EXPECT_EQ(grid->ToAbsRow(c.row), c.abs) << "FixedRows " << c.fixedRows << ", data row " << c.row;
    }
    grid->SetFixedCols(3);  // the fixed columns play no part
    EXPECT_EQ(TZRDrawGrid::FromAbsCol(0), 1);
    EXPECT_EQ(TZRDrawGrid::FromAbsCol(4), 5);
    EXPECT_EQ(TZRDrawGrid::ToAbsCol(1), 0);
    EXPECT_EQ(TZRDrawGrid::ToAbsCol(-1), -2);
}

// Every case sets row count, fixed rows and columns, popup menu and selection afresh, then checks
// the event log and the current cell afterwards.
TEST_F(DrawGrid, ClicksRaiseCellAndTitleEventsInDataCoordinates) {
    std::vector<std::string> log;
    grid->OnClickCell = [&log](TObject*, int c, int r) { log.push_back("cell " + std::to_string(c) + "," + std::to_string(r)); };
    grid->OnDblClickCell = [&log](TObject*, int c, int r) {
        log.push_back("dblcell " + std::to_string(c) + "," + std::to_string(r));
    };
    grid->OnClickTitle = [&log](TObject*, int c) { log.push_back("title " + std::to_string(c)); };
    grid->OnDblClickTitle = [&log](TObject*, int c) { log.push_back("dbltitle " + std::to_string(c)); };
    TPopupMenu menu(form.get());
    auto* item = new TMenuItem(form.get());
    item->SetCaption(u"Item");
    menu.Items().Add(item);

    // Click, DoubleClick and RightClick act on the cell itself. PressTitleReleaseOnCell drags from
    // the title to row 3 of the same column. ClickBelowRows clicks 20 pixels under the last row.
    enum Action { Click, DoubleClick, RightClick, PressTitleReleaseOnCell, ClickBelowRows };
    struct Case {
        const char* what;
        int fixedRows, fixedCols, rowCount;
        bool popup;
        TGridRect selection;  // before the action
        Action action;
        int col, row;  // grid cell acted on
        std::vector<std::string> events;
        TGridCoord current;  // after
    };
    // A selection of the single cell (1, 1), which also makes (1, 1) the current cell before the
    // action.
    const TGridRect one{1, 1, 1, 1};
    // Title events report the data column, so grid column 2 gives "title 3". A double click logs
    // the single-click event first. A right click moves the current cell only with a menu set, on
    // a data cell outside the selection.
    const Case cases[] = {
        {"a click on a data cell", 1, 0, 30, false, one, Click, 0, 1, {"cell 1,1"}, {0, 1}},
        {"the first row under two title rows is data row 1", 2, 0, 30, false, {0, 2, 0, 2}, Click, 1, 2,
         {"cell 2,1"}, {1, 2}},
        {"a click on a title", 1, 1, 30, false, one, Click, 1, 0, {"title 2"}, {1, 1}},
        {"a click on the fixed column's title", 1, 1, 30, false, one, Click, 0, 0, {"title 1"}, {1, 1}},
        {"a double click on a title", 1, 1, 30, false, one, DoubleClick, 2, 0, {"title 3", "dbltitle 3"}, {1, 1}},
        {"a double click on a data cell", 1, 1, 30, false, one, DoubleClick, 2, 3, {"cell 3,3", "dblcell 3,3"},
         {2, 3}},
        {"a press on a title released on a cell", 1, 1, 30, false, one, PressTitleReleaseOnCell, 2, 0, {"title 3"},
         {1, 1}},
        {"a press below the last row", 1, 1, 4, false, one, ClickBelowRows, 1, 0, {}, {1, 1}},
        {"a right click outside the selection moves the current cell", 1, 1, 30, true, one, RightClick, 3, 4, {},
         {3, 4}},
        {"a right click inside the selection keeps it", 1, 1, 30, true, {1, 1, 3, 3}, RightClick, 2, 2, {}, {3, 3}},
        {"a right click on the fixed column moves nothing", 1, 1, 30, true, one, RightClick, 0, 4, {}, {1, 1}},
        {"a right click on a title moves nothing", 1, 1, 30, true, one, RightClick, 3, 0, {}, {1, 1}},
        {"a right click without a menu moves nothing", 1, 1, 30, false, one, RightClick, 3, 4, {}, {1, 1}},
    };
    for (const Case& c : cases) {
        grid->SetRowCount(c.rowCount);
        grid->SetFixedRows(c.fixedRows);
        grid->SetFixedCols(c.fixedCols);
        grid->SetPopupMenu(c.popup ? &menu : nullptr);
        grid->SetSelection(c.selection);
        log.clear();
        const TPoint p = InCell(c.col, c.row);
        switch (c.action) {
        case Click: ClickAt(*form, p.X, p.Y); break;
        case DoubleClick: DoubleClickAt(*form, p.X, p.Y); break;
        case RightClick: ClickAt(*form, p.X, p.Y, mbRight); break;
        case PressTitleReleaseOnCell: {
            const TPoint to = InCell(c.col, 3);
            DragFrom(*form, p.X, p.Y, to.X, to.Y);
            break;
        }
        case ClickBelowRows: {
            // With four rows the last one ends well above the client bottom. The point below it is
            // still inside the grid but hits no cell, which the ASSERT confirms with (-1, -1)
            // before clicking.
            const TRect last = grid->CellRect(c.col, c.rowCount - 1);
            const TPoint below = grid->FormOrigin() + TPoint{last.Left + 5, last.Bottom + 20};
            ASSERT_EQ(grid->MouseCoord(last.Left + 5, last.Bottom + 20), (TGridCoord{-1, -1}));
            ClickAt(*form, below.X, below.Y);
            break;
        }
        }
        EXPECT_EQ(log, c.events) << c.what;
        // The current cell is read in grid coordinates, not data coordinates.
        EXPECT_EQ((TGridCoord{grid->Col(), grid->Row()}), c.current) << c.what;
        if (c.action == RightClick) {
            // A right click opens the popup exactly when a menu is set.
            EXPECT_EQ(OpenPopups().size(), c.popup ? 1u : 0u) << c.what;
        }
        // Any open popup is closed so the next case starts with none.
        if (!OpenPopups().empty()) PressKey(*form, VK_ESCAPE);
    }
}

// One attached button per case; bounds on the form, derived from the cell positions above.
TEST_F(DrawGrid, AttachedControlsFollowTheirCellsAndHideOutOfView) {
    // Each case sets one control on one data cell, scrolls the grid, and checks whether the
    // control shows and where on the form.
    struct Case {
        const char* what;
        int fixedRows, fixedCols;
        int col4Width;  // width of grid column 4, the one partly in view
        int dataCol, dataRow;
        TZRGridControlAlign align;
        int controlWidth;
        int leftCol, topRow;
        bool visible;
        TRect bounds;  // when visible
    };
    // Grid cell (1, 1) on the form is at 20 + 2 + 65 = 87 and 20 + 2 + 25 = 47.
    const int x1 = GX + B + 65, y1 = GY + B + 25;  // grid cell (1, 1)
    // The client area ends at x = 301. Grid column 4 starts at x1 + 195 = 282. With width 30 it
    // ends at 312, inside the grid's outer edge at 320; with 64 it ends at 346, past it. A
    // right-aligned control 11 wide would start at 282 + 30 - 11 = 301, entirely in the clipped
    // part. Controls take the row's height of 24.
    const Case cases[] = {
        {"left aligned in the first scrolled column", 1, 1, 64, 2, 1, gcaLeft, 30, 1, 1, true, Bounds(x1, y1, 30, 24)},
        {"right aligned, one pixel inside the edge", 1, 1, 64, 3, 2, gcaRight, 30, 1, 1, true,
         Bounds(x1 + 65 + 64 - 30 - 1, y1 + 25, 30, 24)},
        {"client aligned: the column's width", 1, 1, 64, 4, 3, gcaClient, 30, 1, 1, true, Bounds(x1 + 130, y1 + 50, 64, 24)},
        {"right aligned in the partly visible column: at its unclipped edge", 1, 1, 30, 5, 1, gcaRight, 15, 1, 1, true,
         Bounds(x1 + 195 + 30 - 15, y1, 15, 24)},
        {"right aligned, clipped part (11) as wide as the control", 1, 1, 30, 5, 1, gcaRight, 11, 1, 1, false, {}},
        {"client aligned in the partly visible column, inside the grid", 1, 1, 30, 5, 1, gcaClient, 30, 1, 1, true,
         Bounds(x1 + 195, y1, 30, 24)},
        {"client aligned in the partly visible column, past the grid", 1, 1, 64, 5, 1, gcaClient, 30, 1, 1, false, {}},
        {"left aligned in the partly visible column", 1, 1, 64, 5, 1, gcaLeft, 30, 1, 1, true,
         Bounds(x1 + 195, y1, 30, 24)},
        {"scrolled out to the left", 1, 1, 64, 2, 1, gcaLeft, 30, 2, 1, false, {}},
        {"past the partly visible column", 1, 1, 64, 6, 1, gcaLeft, 30, 1, 1, false, {}},
        {"its row scrolled out above", 1, 1, 64, 2, 1, gcaLeft, 30, 1, 2, false, {}},
        {"the partly visible last row, sized to the row", 1, 1, 64, 2, 8, gcaLeft, 30, 1, 2, true,
         Bounds(x1, y1 + 150, 30, 24)},
        {"a row past the partly visible one", 1, 1, 64, 2, 9, gcaLeft, 30, 1, 2, false, {}},
        {"the title row stays while rows scroll", 1, 1, 64, 2, 0, gcaLeft, 30, 1, 10, true, Bounds(x1, GY + B, 30, 24)},
        {"a fixed column stays while columns scroll", 1, 1, 64, 1, 3, gcaClient, 30, 3, 1, true,
         Bounds(GX + B, y1 + 50, 64, 24)},
        {"the first of two title rows stays", 2, 1, 64, 2, -1, gcaLeft, 30, 1, 5, true, Bounds(x1, GY + B, 30, 24)},
        {"the second title row stays", 2, 1, 64, 2, 0, gcaLeft, 30, 1, 5, true, Bounds(x1, y1, 30, 24)},
        {"without title rows, row 1 scrolls away", 0, 1, 64, 2, 1, gcaLeft, 30, 1, 3, false, {}},
        {"without title rows, row 1 at the top", 0, 1, 64, 2, 1, gcaLeft, 30, 1, 0, true, Bounds(x1, GY + B, 30, 24)},
        {"a column outside the grid", 1, 1, 64, 7, 1, gcaLeft, 30, 1, 1, false, {}},
        {"a row outside the grid", 1, 1, 64, 2, 30, gcaLeft, 30, 1, 1, false, {}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh grid, so attachments, widths and scroll positions from
        // earlier cases do not carry over.
        delete grid;
        grid = MakeGrid();
        grid->SetFixedRows(c.fixedRows);
        grid->SetFixedCols(c.fixedCols);
        grid->SetColWidths(4, c.col4Width);
        auto* button = new TButton(form.get());
        button->SetParent(form.get());
        // The button is placed far from the grid, so any bounds checked afterwards can only come
        // from the attachment.
        button->SetBounds(400, 300, c.controlWidth, 20);
        grid->AttachControl(button, c.dataCol, c.dataRow, c.align);
        grid->SetLeftCol(c.leftCol);
        grid->SetTopRow(c.topRow);
        // This ASSERT confirms that the requested scroll position was really taken before the
        // control is judged.
        ASSERT_EQ(grid->TopLeft(), (TGridCoord{c.leftCol, c.topRow})) << c.what;
        EXPECT_EQ(button->Visible(), c.visible) << c.what;
        if (c.visible) {
            EXPECT_EQ(button->BoundsRect(), c.bounds) << c.what;
        }
        delete button;
    }
}

TEST_F(DrawGrid, AttachedControlsFollowColumnWidthsAndForgetFreedOrDetachedControls) {
    auto* right = new TButton(form.get());
    right->SetParent(form.get());
    right->SetBounds(0, 0, 30, 20);
    auto* gone = new TButton(form.get());
    gone->SetParent(form.get());
    // Data column 3 is grid column 2, which starts 130 pixels into the client area. Right
    // alignment puts the 30-wide control at 130 + 64 - 30 - 1.
    grid->AttachControl(right, 3, 2, gcaRight);
    grid->AttachControl(gone, 2, 1, gcaLeft);
    grid->AttachControl(nullptr, 2, 1, gcaLeft);
    // Attaching nullptr is ignored, so the count stays at the two real controls.
    EXPECT_EQ(grid->AttachedCount(), 2);
    EXPECT_EQ(right->Left(), GX + B + 130 + 64 - 30 - 1);

    // Widening column 1 pushes column 2 and its control right: the base still lays out first.
    grid->SetColWidths(1, 100);
    // Each column takes its width plus one pixel of grid line, so a width of 100 moves column 2 to
    // 65 + 101.
    EXPECT_EQ(right->Left(), GX + B + 65 + 101 + 64 - 30 - 1);
    EXPECT_EQ(grid->VisibleColCount(), 2);
    // The base grid's own handling still runs: the scroll range follows the widths.
    ASSERT_EQ(grid->HorzScrollBar().MaxPosition(), 3);
    // With 65 + 101 + 65 = 231 the fourth column would end at 296, past the 279-pixel client
    // width, so two data columns show whole.
    grid->SetColWidths(4, 200);
    EXPECT_EQ(grid->HorzScrollBar().MaxPosition(), 5) << "columns 4 and 5 no longer fit together";
    grid->SetColWidths(4, 64);

    // A freed control is forgotten; scrolling and resizing touch only the living.
    delete gone;
    // The deleted control must not be touched when the scroll and the widths change. Data row 2
    // then sits directly under the title row.
    grid->SetTopRow(2);
    grid->SetColWidths(1, 64);
    EXPECT_EQ(grid->AttachedCount(), 1);
    EXPECT_EQ(right->Top(), GY + B + 25);

    // A detached control stays where and as it was.
    grid->DetachControl(right);
    // Detaching removes the control from the list, after which scrolling leaves its place and
    // visibility as they were.
    EXPECT_EQ(grid->AttachedCount(), 0);
    const TRect where = right->BoundsRect();
    grid->SetTopRow(10);
    EXPECT_EQ(right->BoundsRect(), where);
    EXPECT_TRUE(right->Visible());

    // Attaching binds the top-left notification to the controls, replacing a handler set before.
    int told = 0;
    // This handler is assigned before attaching, and no scroll afterwards is expected to call it.
    grid->OnTopLeftChanged = [&told](TObject*) { ++told; };
    grid->AttachControl(right, 2, 1, gcaLeft);
    grid->SetTopRow(1);
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(right->Visible());
    // Scrolled out to the left it hides, and shows again when scrolled back.
    grid->SetLeftCol(2);
    // With LeftCol 2, grid column 1, which is data column 2, is scrolled out, so its control
    // hides.
    EXPECT_FALSE(right->Visible());
    grid->SetLeftCol(1);
    EXPECT_TRUE(right->Visible());
    EXPECT_EQ(right->Left(), GX + B + 65);
    // Rows that end exactly at the view's bottom: the row after the last whole one counts as in
    // view, but none of it shows, so its control hides rather than sit at the grid's top.
    grid->SetDefaultRowHeight(23);
    // A row height of 23 gives a 24-pixel pitch. A client height of 8 x 24 then holds the title
    // row and exactly seven data rows, leaving data row 8 with an empty rectangle.
    grid->SetHeight(8 * 24 + 2 * B);
    ASSERT_EQ(grid->VisibleRowCount(), 7);
    ASSERT_TRUE(grid->CellRect(1, 8).IsEmpty());
    grid->AttachControl(right, 2, 8, gcaLeft);
    EXPECT_FALSE(right->Visible());
    grid->DetachControl(right);
    // A grid freed before its controls leaves them be.
    delete grid;
    // Controls attached to a freed grid keep their parent form.
    grid = nullptr;
    EXPECT_EQ(right->Parent(), form.get());
    grid = MakeGrid();
}

// A control made before the grid (listed first in a form file) lies under it until attached; the
// attached controls show and hide with the grid.
TEST_F(DrawGrid, AttachedControlsLieAboveTheGridAndFollowItsVisibility) {
    // The grid is deleted first so that the button is created before the next grid, as a control
    // listed earlier in a form file would be.
    delete grid;
    auto* early = new TButton(form.get());
    early->SetParent(form.get());
    early->SetBounds(400, 300, 40, 20);
    int clicks = 0;
    early->OnClick = [&clicks](TObject*) { ++clicks; };
    grid = MakeGrid();
    // Cells are filled yellow so that the pixel check below shows which of the two was painted on
    // top.
    grid->OnDrawCell = [this](TObject*, int, int, const TRect& r, TGridDrawState) {
        grid->Canvas().Brush().SetColor(clYellow);
        grid->Canvas().FillRect(r);
    };
    const int tabOrder = early->TabOrder();
    grid->AttachControl(early, 2, 1, gcaLeft);
    // The control keeps its own width of 40 and takes the row's height of 24.
    ASSERT_EQ(early->BoundsRect(), Bounds(GX + B + 65, GY + B + 25, 40, 24));
    ASSERT_TRUE(early->Visible());
    ClickOn(*early);
    EXPECT_EQ(clicks, 1) << "the click reaches the control, not the grid under it";
    EXPECT_EQ(early->TabOrder(), tabOrder) << "only the painting order changes";
    EXPECT_EQ(RGBAt(Frame(*form), early->Left() + 20, early->Top() + 12), ColorToRGB(clBtnFace))
        << "painted over the grid's yellow cells";

    // Hiding the grid hides its controls, and a scroll while hidden must not show them. Showing
    // the grid again restores them in place.
    grid->SetVisible(false);
    EXPECT_FALSE(early->Visible());
    grid->SetTopRow(5);
    EXPECT_FALSE(early->Visible()) << "a scroll of the hidden grid shows nothing";
    grid->SetTopRow(1);
    grid->SetVisible(true);
    EXPECT_TRUE(early->Visible());
    EXPECT_EQ(early->BoundsRect(), Bounds(GX + B + 65, GY + B + 25, 40, 24));
}

// The first call records each column's share of the total width (100:50:50 of 200). Later calls
// scale those shares to the client width by integer division.
TEST_F(DrawGrid, AdjustColsToClientRescalesTheWidthsCapturedOnce) {
    grid->SetScrollBars(ssNone);
    grid->SetColCount(3);
    grid->SetFixedCols(0);
    grid->SetColWidths(0, 100);
    grid->SetColWidths(1, 50);
    grid->SetColWidths(2, 50);
    auto widths = [this] {
        std::vector<int> w;
        for (int i = 0; i < grid->ColCount(); ++i) w.push_back(grid->ColWidths(i));
        return w;
    };
    grid->SetWidth(300 + 2 * B);
    ASSERT_EQ(grid->ClientWidth(), 300);
    grid->AdjustColsToClient(false);
    EXPECT_EQ(widths(), (std::vector<int>{150, 75, 75}));
    // 301 x 100 / 200 = 150 and 301 x 50 / 200 = 75, so one pixel is left unused.
    grid->SetWidth(301 + 2 * B);
    grid->AdjustColsToClient(false);
    EXPECT_EQ(widths(), (std::vector<int>{150, 75, 75})) << "the pixel left over is not shared out";
    grid->SetWidth(200 + 2 * B);
    grid->AdjustColsToClient(false);
    EXPECT_EQ(widths(), (std::vector<int>{100, 50, 50}));

    // A column sized by the mouse changes the widths but not the captured shares.
    grid->SetOptions(grid->Options() + TGridOptions{goColSizing});
    // The right edge of column 0 is 100 pixels into the client area. Dragging it by 40 makes that
    // column 140 wide.
    const TPoint edge = grid->FormOrigin() + TPoint{B + 100, B + 5};
    DragFrom(*form, edge.X, edge.Y, edge.X + 40, edge.Y);
    ASSERT_EQ(widths(), (std::vector<int>{140, 50, 50}));
    grid->AdjustColsToClient(false);
    // Without forcing, the recorded shares from before the drag apply again: 100:50:50 of 200.
    EXPECT_EQ(widths(), (std::vector<int>{100, 50, 50}));
    // Forced, it captures what the widths are now.
    grid->SetColWidths(0, 140);
    // Forcing records 140:50:50 of 240 and gives 200 x 140 / 240 = 116 and 200 x 50 / 240 = 41.
    grid->AdjustColsToClient(true);
    EXPECT_EQ(widths(), (std::vector<int>{116, 41, 41}));  // 200 x 140 / 240, 200 x 50 / 240
    // Another column count captures again.
    grid->SetColCount(4);
    // The fourth column's width of 64 joins the total, 116 + 41 + 41 + 64 = 262, and each width
    // becomes 200 x width / 262.
    grid->AdjustColsToClient(false);
    EXPECT_EQ(widths(), (std::vector<int>{(200 * 116) / 262, (200 * 41) / 262, (200 * 41) / 262, (200 * 64) / 262}));
    // Nothing captured (every column closed) leaves the widths alone.
    for (int i = 0; i < 4; ++i) grid->SetColWidths(i, 0);
    // With every width at 0 nothing can be recorded, and the widths stay 0.
    grid->AdjustColsToClient(true);
    EXPECT_EQ(widths(), (std::vector<int>{0, 0, 0, 0}));
}

// MoveRow keeps the current row between the first row below the titles and the last row. With no
// data rows it does nothing, and OnSelectCell is not raised.
TEST_F(DrawGrid, MoveRowAndMoveColClampToTheDataCells) {
    struct Case {
        const char* what;
        int fixedRows, rowCount, startRow, delta, row;
    };
    const Case cases[] = {
        {"up past the titles", 1, 30, 2, -5, 1},
        {"down past the end", 1, 10, 8, 5, 9},
        {"within the rows", 2, 30, 3, 4, 7},
        {"under two title rows", 2, 30, 3, -5, 2},
        {"no data rows: nothing", 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        grid->SetRowCount(c.rowCount);
        grid->SetFixedRows(c.fixedRows);
        grid->SetRow(c.startRow);
        int selected = 0;
        grid->OnSelectCell = [&selected](TObject*, int, int, bool&) { ++selected; };
        grid->MoveRow(c.delta);
        // The handler captures the loop-local counter by reference, so it is removed before that
        // counter goes out of scope.
        grid->OnSelectCell = nullptr;
        EXPECT_EQ(grid->Row(), c.row) << c.what;
        if (c.rowCount <= c.fixedRows) {
            EXPECT_EQ(selected, 0) << c.what;
        }
    }
    grid->SetRowCount(30);
    grid->SetFixedCols(1);
    grid->SetCol(2);
    // MoveCol is held between the first column after the fixed one and the last column, 1 to 5
    // here.
    grid->MoveCol(-9);
    EXPECT_EQ(grid->Col(), 1);
    grid->MoveCol(100);
    EXPECT_EQ(grid->Col(), 5);
    grid->SetColCount(1);
    grid->MoveCol(1);
    EXPECT_EQ(grid->Col(), 1) << "no data columns: nothing";
}

// DoLoadValue raises OnLoadValue. DoSaveValue without an OnSaveValue handler logs nothing, and no
// repaint is asked for.
TEST_F(DrawGrid, SavingAValueRepaintsItsRowOnlyWhenSomeoneStoresIt) {
    std::vector<std::string> log;
    grid->OnLoadValue = [&log](TObject*, int c, int r) { log.push_back("load " + std::to_string(c) + "," + std::to_string(r)); };
    grid->DoLoadValue(2, 3);
    grid->DoSaveValue(2, 3);  // nobody stores it: nothing
    // This frame draws anything still pending, so the paint log below records only what the second
    // save causes.
    Frame(*form);
    grid->OnSaveValue = [&log](TObject*, int c, int r) { log.push_back("save " + std::to_string(c) + "," + std::to_string(r)); };
    std::vector<int> painted;
    grid->OnDrawCell = [&painted](TObject*, int, int r, const TRect&, TGridDrawState) { painted.push_back(r); };
    // With a handler set, the save is logged and only row 3 is repainted, row 3 in the grid with
    // one title row.
    grid->DoSaveValue(2, 3);
    Frame(*form);
    EXPECT_EQ(log, (std::vector<std::string>{"load 2,3", "save 2,3"}));
    ASSERT_FALSE(painted.empty());
    EXPECT_TRUE(std::all_of(painted.begin(), painted.end(), [](int r) { return r == 3; }))
        << "only data row 3 is repainted";
}

}  // namespace
