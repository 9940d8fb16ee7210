// Draw grids: rows and columns of owner-drawn cells, the first few fixed (titles), the rest
// scrolled a whole cell at a time under them.
//
// Cells are addressed as (column, row), both from 0, fixed ones included. The grid stores no cell
// content, only the geometry: every column and row has the default size unless given its own, and
// only sizes of their own are stored, so a grid of ten million rows of the default height costs no
// more memory than one of ten. Painting and hit testing walk the cells in view only.
//
// Coordinates in pixels are the grid's own (those of its mouse events and Paint): the border and
// the scroll bars lie around ClientArea(), where the cells are.
#pragma once

#include "framework/accessibility/parts.h"

#include <map>

#include "framework/widgets/scrollbar.h"

namespace korvane {

enum class TGridOption {
    goFixedVertLine, goFixedHorzLine,  // lines between fixed cells
    goVertLine, goHorzLine,            // lines between the other cells
    goRangeSelect,                     // Shift with the keys or the mouse, or a drag, selects a block
    goDrawFocusSelected,               // the focused cell is drawn selected too
    goColSizing,                       // a title's right edge can be dragged
    goTabs,                            // Tab and Shift+Tab move between cells instead of controls
    goRowSelect,                       // whole rows are selected
    goThumbTracking,                   // the cells follow the thumb while it is dragged
};
using enum TGridOption;
using TGridOptions = TSet<TGridOption>;
PUBLISH_ENUM(TGridOption, "TGridOption",
             {{"goFixedVertLine", 0}, {"goFixedHorzLine", 1}, {"goVertLine", 2}, {"goHorzLine", 3},
              {"goRangeSelect", 4}, {"goDrawFocusSelected", 5}, {"goColSizing", 6}, {"goTabs", 7},
              {"goRowSelect", 8}, {"goThumbTracking", 9}});

enum class TGridDrawStateItem { gdSelected, gdFocused, gdFixed };
using enum TGridDrawStateItem;
using TGridDrawState = TSet<TGridDrawStateItem>;

struct TGridCoord {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

// A block of cells, corners included.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
    friend bool operator==(const TGridRect&, const TGridRect&) = default;
};

// Sender, column, row, the cell's rectangle, its state.
using TDrawCellEvent = TEvent<TObject*, int, int, const TRect&, TGridDrawState>;
// Sender, column, row, and whether the cell may become the current one (true on entry).
using TSelectCellEvent = TEvent<TObject*, int, int, bool&>;
// Sender, the index a column or row was moved from, the index it went to.
using TMovedEvent = TEvent<TObject*, int, int>;

class TWideCustomDrawGrid : public TCustomScrollingControl, private IAccPartHost {
    PUBLISHED_CLASS(TWideCustomDrawGrid)
public:
    explicit TWideCustomDrawGrid(TComponent* owner);
    ~TWideCustomDrawGrid() override;

    // The number of columns, the fixed ones included. A count below 0 counts as 0; the fixed
    // cells never outnumber the cells.
    int ColCount() const { return FCols.Count; }
    void SetColCount(int v);
    // The number of rows, the title (fixed) rows included.
    int RowCount() const { return FRows.Count; }
    void SetRowCount(int v);
    // Columns at the left that stay in place while the others scroll.
    int FixedCols() const { return FCols.Fixed; }
    void SetFixedCols(int v);
    // Title rows at the top that stay in place while the others scroll.
    int FixedRows() const { return FRows.Fixed; }
    void SetFixedRows(int v);

    // The width of every column without a width of its own, in pixels. Sizes are 0 to
    // kMaxWindowSize (others are clamped); setting a default drops every size of its own on that axis.
    int DefaultColWidth() const { return FCols.Default; }
    void SetDefaultColWidth(int v);
    // The height of every row without a height of its own, in pixels.
    int DefaultRowHeight() const { return FRows.Default; }
    void SetDefaultRowHeight(int v);
    // A column or row outside the grid reads as 0 and ignores writes.
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    // The width of the lines between cells, in pixels; 0: none.
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int v);

    // The current cell; a value outside the non-fixed cells is ignored. Moving it selects it
    // alone (or extends nothing), asks OnSelectCell, and scrolls it into view.
    int Col() const { return FCurrent.X; }
    void SetCol(int v);
    int Row() const { return FCurrent.Y; }
    void SetRow(int v);
    // The selected block: the current cell and the anchor of a range selection, whole rows with
    // goRowSelect.
    TGridRect Selection() const;
    // Selects a block; its Right/Bottom corner becomes the current cell.
    void SetSelection(const TGridRect& r);

    // The first scrolled column and row shown, kept between the fixed ones and the last place
    // where the remaining cells still fill the view.
    TGridCoord TopLeft() const { return {FCols.First, FRows.First}; }
    int LeftCol() const { return FCols.First; }
    void SetLeftCol(int v);
    int TopRow() const { return FRows.First; }
    void SetTopRow(int v);
    // Scrolled columns and rows wholly in view from LeftCol and TopRow.
    int VisibleColCount() const;
    // Scrolled rows wholly in view from TopRow.
    int VisibleRowCount() const;
    // Scrolls as little as needed to show a cell wholly (from the view's start when it does not
    // fit), whatever goRowSelect says; a fixed column or row needs no scrolling.
    void ScrollCellIntoView(int col, int row);

    // Lines, selection and sizing behaviour; a set: `SetOptions(Options() + goRowSelect)`.
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions v);
    // The background of the fixed (title) cells.
    TColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(TColor v);
    // True: the grid fills each cell's background and frames the focused cell before DrawCell;
    // false: DrawCell paints the whole cell (the lines between cells are always the grid's).
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool v);

    // The part of a cell in view; an empty rectangle for a cell out of view or outside the grid.
    TRect CellRect(int col, int row) const;
    // The cell under a point, its line included; (-1, -1) when the point is on no cell.
    TGridCoord MouseCoord(int x, int y) const;
    void InvalidateCell(int col, int row);
    void InvalidateRow(int row);
    void InvalidateCol(int col);

    // A cell is painted (column, row, rectangle, state): the handler draws on Canvas().
    TDrawCellEvent OnDrawCell;
    // The current cell is about to move to (column, row): the handler may refuse by clearing the flag.
    TSelectCellEvent OnSelectCell;
    // The grid scrolled: LeftCol or TopRow changed.
    TNotifyEvent OnTopLeftChanged;
    // Form files bind them; the grid itself moves no column or row yet, so nothing raises them.
    TMovedEvent OnColumnMoved;
    // Form files bind it; the grid itself moves no row yet, so nothing raises it.
    TMovedEvent OnRowMoved;

    void KeyDown(unsigned short& key, TShiftState shift) override;
    bool WantsKey(unsigned short key, TShiftState shift) const override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    TCursor CursorAt(TPoint p) const override;
    bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void DoEnter() override;
    void DoExit() override;

    // A table of the scrolled (non-fixed) cells: table row 0 is the first row below the fixed
    // ones, column 0 the first column right of them. Its children are the column headers and the
    // cells in view; any other cell is made when asked for, and only then is its text fetched.
    TAccRole AccRole() const override { return TAccRole::Table; }
    int AccChildCount() const override;
    TAccessible* AccChild(int index) const override;
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Table, TAccInterface::Selection}; }
    int AccRowCount() const override { return std::max(0, FRows.Count - FRows.Fixed); }
    int AccColumnCount() const override { return std::max(0, FCols.Count - FCols.Fixed); }
    WideString AccColumnTitle(int column) const override;
    TAccessible* AccCell(int row, int column) const override;
    bool AccCurrentCell(int& row, int& column) const override;
    bool AccIsChildSelected(int index) const override;
    bool AccSelectChild(int index) override;
    // The text of a cell in grid coordinates, for assistive technology; a draw grid paints its cells
    // and has none, grids that know their texts say them.
    virtual WideString AccCellText(int col, int row) const {
        (void)col;
        (void)row;
        return {};
    }

protected:
    // Paints one cell, in the grid's coordinates, with Canvas() clipped to the cell's visible part;
    // the default raises OnDrawCell.
    virtual void DrawCell(int col, int row, const TRect& rect, TGridDrawState state);
    // Whether a cell may become the current one; the default asks OnSelectCell.
    virtual bool SelectCell(int col, int row);
    // Column widths or row heights (their count, a size, the default, the line width) changed:
    // the scroll range and the picture follow here, so overrides call the base.
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    // TopLeft changed (by the user, the keys, or a call); raises OnTopLeftChanged.
    virtual void TopLeftChanged();

    void UpdateScrollRanges() override;
    void Scrolled(TScrollBarKind kind, TScrollCode code, int position) override;
    void PaintContent() override;

private:
    // Cells are keyed by grid coordinates: row in the high bits, column in the low 24.
    static std::int64_t AccKey(int col, int row) { return (std::int64_t(row) << 24) | std::int64_t(col); }
    static int AccKeyCol(std::int64_t key) { return int(key & 0xFFFFFF); }
    static int AccKeyRow(std::int64_t key) { return int(key >> 24); }
    // The columns and rows in view (the scrolled ones, a partly shown last one included).
    void AccShown(int& firstCol, int& lastCol, int& firstRow, int& lastRow) const;
    TAccRole AccPartRole(std::int64_t key) const override;
    WideString AccPartName(std::int64_t key) const override;
    TAccStates AccPartStates(std::int64_t key) const override;
    TRect AccPartBounds(std::int64_t key) const override;
    int AccPartIndex(std::int64_t key) const override;
    TAccActions AccPartActions(std::int64_t key) const override;
    bool AccPartAction(std::int64_t key, TAccAction action) override;
    bool AccPartCell(std::int64_t key, int& row, int& column) const override;

    // One direction of the grid: columns or rows.
    struct TAxis {
        int Count = 5;
        int Fixed = 1;
        int Default = 64;
        int First = 1;              // the first scrolled cell shown
        std::map<int, int> Sizes;   // only the cells whose size differs from Default

        int Size(int i) const;
        // Pixels from the start of cell `from` to the start of cell `to`, lines included.
        long long Span(int from, int to, int line) const;
        // Cells in view along `length` pixels: {index, start}, fixed ones first.
        template <class F>
        void ForEachShown(int length, int line, F&& visit) const;
        int FullyShown(int length, int line) const;
        int MaxFirst(int length, int line) const;
        // The smallest First that shows cell i wholly (or starting at the view's start).
        int FirstShowing(int i, int length, int line) const;
        int Hit(int p, int length, int line) const;  // the cell at p, or -1
    };

    int ClientLength(const TAxis& axis) const;
    void SetCount(TAxis& axis, int v);
    void SetFixed(TAxis& axis, int v);
    void SetFirst(TAxis& axis, int v);
    void AxisChanged(const TAxis& axis);
    void ClampFirst(TAxis& axis);
    // Moves the current cell (and with keepAnchor false the anchor) and scrolls it into view.
    void MoveCurrent(int col, int row, bool keepAnchor);
    void ScrollIntoView(int col, int row);
    bool HasDataCells() const { return FCols.Count > FCols.Fixed && FRows.Count > FRows.Fixed; }
    // The column whose right edge lies under x in the title rows, or -1.
    int SizingEdgeAt(TPoint p) const;
    void ExtendTo(TPoint p);
    void DrawLines(const std::vector<std::pair<int, int>>& cols, const std::vector<std::pair<int, int>>& rows);

    TAxis FCols;
    TAxis FRows{5, 1, 24, 1, {}};
    TGridCoord FCurrent{1, 1};
    TGridCoord FAnchor{1, 1};
    TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
    int FGridLineWidth = 1;
    TColor FFixedColor = clBtnFace;
    bool FDefaultDrawing = true;
    enum class TDrag { None, Selecting, Sizing } FDrag = TDrag::None;
    int FSizingCol = -1;
    int FSizingStart = 0;  // the sized column's left edge
    int FWheelRest = 0;    // a partial wheel turn not used yet
    mutable TAccParts FAccCells{*this, *this};
};

// The draw grid as forms place it.
class TWideDrawGrid : public TWideCustomDrawGrid {
    PUBLISHED_CLASS(TWideDrawGrid)
public:
    explicit TWideDrawGrid(TComponent* owner);
};

namespace grids {
// Makes TWideDrawGrid known to form files.
void Register();
}  // namespace grids

}  // namespace korvane
