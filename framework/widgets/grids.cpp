/*
 * Implements a grid control whose cells are painted by a callback. Positions come from two TAxis
 * values, FCols and FRows. Each holds a cell count, how many leading cells stay fixed, the first
 * scrolled cell, and a default size with sparse per-index overrides. CellRect, the hit tests and
 * the visible counts are recomputed from those axes on each call; a setter that changes an axis
 * re-clamps the state that depends on it, refreshes the scroll bars through ColWidthsChanged or
 * RowHeightsChanged and reports a moved top-left cell. The current cell and an anchor span the
 * selection, and keyboard, mouse and accessibility moves of the current cell go through
 * MoveCurrent, which lets OnSelectCell refuse them. The cells in view are exposed to assistive
 * tools as keyed child parts, headers first, and TWideDrawGrid only publishes the members for
 * forms.
 */
#include "framework/widgets/grids.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "framework/core/keys.h"
#include "framework/widgets/style.h"

namespace korvane {

// The last argument of each Property is the default a form file leaves out; Maximum follows the
// property it bounds, matching the kMaxWindowSize clamp the size setters also apply.
DEFINE_CLASS(TWideCustomDrawGrid, TCustomScrollingControl,
    b.Protected()
     .Property("ColCount", &TWideCustomDrawGrid::ColCount, &TWideCustomDrawGrid::SetColCount, 5)
     .Property("RowCount", &TWideCustomDrawGrid::RowCount, &TWideCustomDrawGrid::SetRowCount, 5)
     .Property("FixedCols", &TWideCustomDrawGrid::FixedCols, &TWideCustomDrawGrid::SetFixedCols, 1)
     .Property("FixedRows", &TWideCustomDrawGrid::FixedRows, &TWideCustomDrawGrid::SetFixedRows, 1)
     .Property("DefaultColWidth", &TWideCustomDrawGrid::DefaultColWidth, &TWideCustomDrawGrid::SetDefaultColWidth, 64)
     .Maximum(kMaxWindowSize)
     .Property("DefaultRowHeight", &TWideCustomDrawGrid::DefaultRowHeight, &TWideCustomDrawGrid::SetDefaultRowHeight,
               24)
     .Maximum(kMaxWindowSize)
     .Property("GridLineWidth", &TWideCustomDrawGrid::GridLineWidth, &TWideCustomDrawGrid::SetGridLineWidth, 1)
     .Maximum(kMaxWindowSize)
     .Property("Options", &TWideCustomDrawGrid::Options, &TWideCustomDrawGrid::SetOptions,
               TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect})
     .Property("FixedColor", &TWideCustomDrawGrid::FixedColor, &TWideCustomDrawGrid::SetFixedColor, clBtnFace)
     .Property("DefaultDrawing", &TWideCustomDrawGrid::DefaultDrawing, &TWideCustomDrawGrid::SetDefaultDrawing, true)
     // Read-only: what the grid shows, never written to a form file.
     .Property("VisibleColCount", &TWideCustomDrawGrid::VisibleColCount, nullptr, NoDefault)
     .Stored([](const TWideCustomDrawGrid&) { return false; })
     .Property("VisibleRowCount", &TWideCustomDrawGrid::VisibleRowCount, nullptr, NoDefault)
     .Stored([](const TWideCustomDrawGrid&) { return false; })
     .Event("OnDrawCell", &TWideCustomDrawGrid::OnDrawCell)
     .Event("OnSelectCell", &TWideCustomDrawGrid::OnSelectCell)
     .Event("OnTopLeftChanged", &TWideCustomDrawGrid::OnTopLeftChanged)
     .Event("OnColumnMoved", &TWideCustomDrawGrid::OnColumnMoved)
     .Event("OnRowMoved", &TWideCustomDrawGrid::OnRowMoved))

// --- one axis ------------------------------------------------------------------------------------

int TWideCustomDrawGrid::TAxis::Size(int i) const {
    // Sizes holds only the indices whose size differs from Default, so an index missing from the
    // map takes Default.
    auto it = Sizes.find(i);
    return it == Sizes.end() ? Default : it->second;
}

long long TWideCustomDrawGrid::TAxis::Span(int from, int to, int line) const {
    if (to <= from) return 0;
    // The product is taken in long long; an int product of many cells of large size could
    // overflow.
    long long span = static_cast<long long>(to - from) * (Default + line);
    for (auto it = Sizes.lower_bound(from); it != Sizes.end() && it->first < to; ++it) span += it->second - Default;
    return span;
}

// Visits each cell that starts inside length: the fixed cells from index 0, then the scrolled
// cells from First. The callback gets the index, its start in pixels from the client edge and its
// size; a cell cut off at the far edge is still visited.
template <class F>
void TWideCustomDrawGrid::TAxis::ForEachShown(int length, int line, F&& visit) const {
    long long p = 0;
    for (int i = 0; i < Fixed && p < length; ++i) {
        visit(i, static_cast<int>(p), Size(i));
        p += Size(i) + line;
    }
    // Scrolled cells start after the whole fixed span even when the loop above stopped early; in
    // that case p is already at or past length and the loop below visits nothing.
    p = Span(0, Fixed, line);
    for (int i = First; i < Count && p < length; ++i) {
        visit(i, static_cast<int>(p), Size(i));
        p += Size(i) + line;
    }
}

int TWideCustomDrawGrid::TAxis::FullyShown(int length, int line) const {
    long long p = Span(0, Fixed, line);
    int n = 0;
    for (int i = First; i < Count && p + Size(i) <= length; ++i, ++n) p += Size(i) + line;
    return n;
}

int TWideCustomDrawGrid::TAxis::FirstShowing(int i, int length, int line) const {
    const long long room = length - Span(0, Fixed, line);
    long long used = Size(i);
    int first = i;
    while (first - 1 >= Fixed && used + line + Size(first - 1) <= room) used += line + Size(--first);
    return first;
}

// The farthest First the axis can scroll to, the one that shows the last cell fully; with no
// scrolled cells it is Fixed.
int TWideCustomDrawGrid::TAxis::MaxFirst(int length, int line) const {
    return Count <= Fixed ? Fixed : FirstShowing(Count - 1, length, line);
}

// Maps a pixel offset to the shown cell it falls on, counting the line after a cell as that
// cell's. It returns -1 outside 0..length or past the last shown cell; the first match wins, so
// fixed cells are found before scrolled ones.
int TWideCustomDrawGrid::TAxis::Hit(int p, int length, int line) const {
    if (p < 0 || p >= length) return -1;
    int hit = -1;
    ForEachShown(length, line, [&](int i, int start, int size) {
        if (hit < 0 && p >= start && p < start + size + line) hit = i;
    });
    return hit;
}

// --- the grid ----------------------------------------------------------------------------------

TWideCustomDrawGrid::TWideCustomDrawGrid(TComponent* owner) : TCustomScrollingControl(owner) {
    // The grid takes part in Tab order and starts 320 by 120 pixels; the scroll bars are set from
    // the axes' initial values.
    SetTabStop(true);
    SetBounds(Left(), Top(), 320, 120);
    UpdateScrollBars();
}

// The axes are told apart by address: FCols measures across the client width, FRows down its
// height.
int TWideCustomDrawGrid::ClientLength(const TAxis& axis) const {
    const TRect client = ClientArea();
    return &axis == &FCols ? client.Width() : client.Height();
}

void TWideCustomDrawGrid::AxisChanged(const TAxis& axis) {
    if (&axis == &FCols)
        ColWidthsChanged();
    else
        RowHeightsChanged();
}

// Keeps First within [Fixed, Count - 1]; when no scrolled cells remain std::max makes it Fixed.
void TWideCustomDrawGrid::ClampFirst(TAxis& axis) {
    axis.First = std::max(axis.Fixed, std::min(axis.First, axis.Count - 1));
}

// Negative counts become 0 and an unchanged count does nothing. A new count drops the size
// overrides at and beyond it, lowers Fixed if needed, and clamps First, the current cell and the
// anchor into the new range before the layout change is reported.
void TWideCustomDrawGrid::SetCount(TAxis& axis, int v) {
    v = std::max(0, v);
    if (v == axis.Count) return;
    // TopLeft is taken before the change so OnTopLeftChanged fires only if the clamping really
    // moved the scrolled view.
    const TGridCoord before = TopLeft();
    axis.Count = v;
    axis.Sizes.erase(axis.Sizes.lower_bound(v), axis.Sizes.end());
    axis.Fixed = std::min(axis.Fixed, v);
    ClampFirst(axis);
    // The upper bound is at least Fixed so std::clamp never gets a low bound above its high one,
    // which would happen with no scrolled cells left.
    FCurrent = {std::clamp(FCurrent.X, FCols.Fixed, std::max(FCols.Fixed, FCols.Count - 1)),
                std::clamp(FCurrent.Y, FRows.Fixed, std::max(FRows.Fixed, FRows.Count - 1))};
    FAnchor = {std::clamp(FAnchor.X, FCols.Fixed, std::max(FCols.Fixed, FCols.Count - 1)),
               std::clamp(FAnchor.Y, FRows.Fixed, std::max(FRows.Fixed, FRows.Count - 1))};
    AxisChanged(axis);
    if (TopLeft() != before) TopLeftChanged();
}

// Fixed is kept within 0..Count. A new value resets First to it and raises a current cell or
// anchor that fell among the fixed cells, then moves the scroll bar and reports the change.
void TWideCustomDrawGrid::SetFixed(TAxis& axis, int v) {
    v = std::clamp(v, 0, axis.Count);
    if (v == axis.Fixed) return;
    const TGridCoord before = TopLeft();
    axis.Fixed = v;
    // Another layout of the titles: the scrolled cells start again right under them.
    axis.First = v;
    // The current cell and the anchor stay among the cells that scroll.
    FCurrent = {std::max(FCurrent.X, FCols.Fixed), std::max(FCurrent.Y, FRows.Fixed)};
    FAnchor = {std::max(FAnchor.X, FCols.Fixed), std::max(FAnchor.Y, FRows.Fixed)};
    (&axis == &FCols ? HorzScrollBar() : VertScrollBar()).SetPosition(v);
    AxisChanged(axis);
    if (TopLeft() != before) TopLeftChanged();
}

void TWideCustomDrawGrid::SetColCount(int v) { SetCount(FCols, v); }
void TWideCustomDrawGrid::SetRowCount(int v) { SetCount(FRows, v); }
void TWideCustomDrawGrid::SetFixedCols(int v) { SetFixed(FCols, v); }
void TWideCustomDrawGrid::SetFixedRows(int v) { SetFixed(FRows, v); }

// Setting a default discards every per-column width, so even an unchanged default returns early
// only when no overrides exist.
void TWideCustomDrawGrid::SetDefaultColWidth(int v) {
    v = std::clamp(v, 0, kMaxWindowSize);
    if (v == FCols.Default && FCols.Sizes.empty()) return;
    FCols.Default = v;
    FCols.Sizes.clear();
    ColWidthsChanged();
}

// Same rule as SetDefaultColWidth, for rows.
void TWideCustomDrawGrid::SetDefaultRowHeight(int v) {
    v = std::clamp(v, 0, kMaxWindowSize);
    if (v == FRows.Default && FRows.Sizes.empty()) return;
    FRows.Default = v;
    FRows.Sizes.clear();
    RowHeightsChanged();
}

// Out-of-range indices read as 0 rather than the default.
int TWideCustomDrawGrid::ColWidths(int col) const { return col >= 0 && col < FCols.Count ? FCols.Size(col) : 0; }
int TWideCustomDrawGrid::RowHeights(int row) const { return row >= 0 && row < FRows.Count ? FRows.Size(row) : 0; }

// Out-of-range columns are ignored and widths are clamped to 0..kMaxWindowSize. A width equal to
// the default removes the override instead of storing it, keeping Sizes to the indices that
// differ, which keeps Span's cost low.
void TWideCustomDrawGrid::SetColWidths(int col, int width) {
    if (col < 0 || col >= FCols.Count) return;
    width = std::clamp(width, 0, kMaxWindowSize);
    if (width == FCols.Size(col)) return;
    if (width == FCols.Default)
        FCols.Sizes.erase(col);
    else
        FCols.Sizes[col] = width;
    ColWidthsChanged();
}

void TWideCustomDrawGrid::SetRowHeights(int row, int height) {
    if (row < 0 || row >= FRows.Count) return;
    height = std::clamp(height, 0, kMaxWindowSize);
    if (height == FRows.Size(row)) return;
    if (height == FRows.Default)
        FRows.Sizes.erase(row);
    else
        FRows.Sizes[row] = height;
    RowHeightsChanged();
}

// The line width enters every position along both axes, so both layouts are redone.
void TWideCustomDrawGrid::SetGridLineWidth(int v) {
    v = std::clamp(v, 0, kMaxWindowSize);
    if (v == FGridLineWidth) return;
    FGridLineWidth = v;
    ColWidthsChanged();
    RowHeightsChanged();
}

// A size change alters the scroll ranges as well as the picture.
void TWideCustomDrawGrid::ColWidthsChanged() {
    UpdateScrollBars();
    Invalidate();
}

void TWideCustomDrawGrid::RowHeightsChanged() {
    UpdateScrollBars();
    Invalidate();
}

// The accessible children are the cells in view, so a new top-left cell changes them; assistive
// tools are told before OnTopLeftChanged runs.
void TWideCustomDrawGrid::TopLeftChanged() {
    AccNotify(TAccEventKind::ChildrenChanged, this);
    OnTopLeftChanged(this);
}

// Assistive tools are told of the destruction before the cached cell parts are dropped.
TWideCustomDrawGrid::~TWideCustomDrawGrid() {
    AccDestroying();
    FAccCells.Reset();
}

// Gives the scrolled columns and rows in view. VisibleColCount counts only fully shown ones, so
// First + that count is the next cell, which may be cut off or not shown at all; it is kept only
// if its cell still has pixels in view, and never past Count - 1.
void TWideCustomDrawGrid::AccShown(int& firstCol, int& lastCol, int& firstRow, int& lastRow) const {
    firstCol = FCols.First;
    lastCol = std::min(FCols.Count - 1, FCols.First + VisibleColCount());
    firstRow = FRows.First;
    lastRow = std::min(FRows.Count - 1, FRows.First + VisibleRowCount());
    // Nothing of a column or row that starts past the view.
    if (lastCol > firstCol && CellRect(lastCol, firstRow).IsEmpty()) --lastCol;
    if (lastRow > firstRow && CellRect(firstCol, lastRow).IsEmpty()) --lastRow;
}

// Children are one header per shown column, taken from the last fixed row when there is one, then
// the shown scrolled cells row by row. Example: columns 2..5 and rows 3..7 in view with fixed rows
// give 4 + 4 × 5 = 24.
int TWideCustomDrawGrid::AccChildCount() const {
    if (!HasDataCells()) return 0;
    int c0, c1, r0, r1;
    AccShown(c0, c1, r0, r1);
    const int cols = c1 - c0 + 1;
    return (FRows.Fixed > 0 ? cols : 0) + cols * (r1 - r0 + 1);
}

// The first cols indices are the headers, the rest run row by row. Example: 4 columns with
// headers, index 9 is 5 past the headers, so column c0 + 1 of row r0 + 1.
TAccessible* TWideCustomDrawGrid::AccChild(int index) const {
    if (index < 0 || index >= AccChildCount()) return nullptr;
    int c0, c1, r0, r1;
    AccShown(c0, c1, r0, r1);
    const int cols = c1 - c0 + 1;
    if (FRows.Fixed > 0) {
        if (index < cols) return FAccCells.Part(AccKey(c0 + index, FRows.Fixed - 1));
        index -= cols;
    }
    return FAccCells.Part(AccKey(c0 + index % cols, r0 + index / cols));
}

// column counts from the first scrolled column; the title is that column's text in the last fixed
// row, and is empty without fixed rows.
WideString TWideCustomDrawGrid::AccColumnTitle(int column) const {
    const int col = FCols.Fixed + column;
    if (column < 0 || col >= FCols.Count || FRows.Fixed == 0) return {};
    return AccCellText(col, FRows.Fixed - 1);
}

// row and column count from the first scrolled cell on each axis, the same numbering
// AccCurrentCell and AccPartCell use.
TAccessible* TWideCustomDrawGrid::AccCell(int row, int column) const {
    if (row < 0 || column < 0 || row >= AccRowCount() || column >= AccColumnCount()) return nullptr;
    return FAccCells.Part(AccKey(FCols.Fixed + column, FRows.Fixed + row));
}

bool TWideCustomDrawGrid::AccCurrentCell(int& row, int& column) const {
    if (!HasDataCells()) return false;
    row = FCurrent.Y - FRows.Fixed;
    column = FCurrent.X - FCols.Fixed;
    return true;
}

// Both go through AccChild, so an index outside the children in view gives false.
bool TWideCustomDrawGrid::AccIsChildSelected(int index) const {
    const auto* part = dynamic_cast<const TAccPart*>(AccChild(index));
    return part && AccPartStates(part->Key()).Contains(TAccState::Selected);
}

bool TWideCustomDrawGrid::AccSelectChild(int index) {
    const auto* part = dynamic_cast<const TAccPart*>(AccChild(index));
    return part && AccPartAction(part->Key(), TAccAction::Select);
}

// Every cell of a fixed row is a column header; cells of fixed columns in other rows are table
// cells.
TAccRole TWideCustomDrawGrid::AccPartRole(std::int64_t key) const {
    return AccKeyRow(key) < FRows.Fixed ? TAccRole::ColumnHeader : TAccRole::TableCell;
}

WideString TWideCustomDrawGrid::AccPartName(std::int64_t key) const {
    const int col = AccKeyCol(key), row = AccKeyRow(key);
    if (col >= FCols.Count || row >= FRows.Count) return {};
    return AccCellText(col, row);
}

// A part is always visible, enabled only as the grid is, and showing only when the grid shows and
// its cell has a non-empty rectangle. Fixed cells stop there; scrolled cells are selectable,
// selected inside Selection, and focused when current while the grid holds the focus.
TAccStates TWideCustomDrawGrid::AccPartStates(std::int64_t key) const {
    const int col = AccKeyCol(key), row = AccKeyRow(key);
    if (col >= FCols.Count || row >= FRows.Count) return {};
    TAccStates s{TAccState::Visible};
    const TAccStates own = AccStates();
    if (own.Contains(TAccState::Enabled)) s << TAccState::Enabled;
    if (own.Contains(TAccState::Showing) && !CellRect(col, row).IsEmpty()) s << TAccState::Showing;
    if (row < FRows.Fixed || col < FCols.Fixed) return s;
    s << TAccState::Selectable;
    if (Selection().Contains(col, row)) s << TAccState::Selected;
    if (TGridCoord{col, row} == FCurrent && own.Contains(TAccState::Focused)) s << TAccState::Focused;
    return s;
}

// CellRect is in the grid's own coordinates; the screen position of its origin moves it to screen
// coordinates. Cells out of view give an empty rectangle.
TRect TWideCustomDrawGrid::AccPartBounds(std::int64_t key) const {
    const TRect r = CellRect(AccKeyCol(key), AccKeyRow(key));
    if (r.IsEmpty()) return {};
    const TPoint at = ClientToScreen({0, 0});
    return r.Offset(at.X, at.Y);
}

// Inverse of AccChild: a cell of the last fixed row is the header at its column's place, a
// scrolled cell counts past the headers row by row, and anything outside the columns or rows in
// view gives -1. With no fixed rows, headers is 0.
int TWideCustomDrawGrid::AccPartIndex(std::int64_t key) const {
    const int col = AccKeyCol(key), row = AccKeyRow(key);
    int c0, c1, r0, r1;
    AccShown(c0, c1, r0, r1);
    if (col < c0 || col > c1) return -1;
    const int cols = c1 - c0 + 1;
    const int headers = FRows.Fixed > 0 ? cols : 0;
    if (row == FRows.Fixed - 1) return col - c0;
    if (row < r0 || row > r1) return -1;
    return headers + (row - r0) * cols + (col - c0);
}

TAccActions TWideCustomDrawGrid::AccPartActions(std::int64_t key) const {
    return AccKeyRow(key) < FRows.Fixed ? TAccActions{} : TAccActions{TAccAction::Select};
}

// Only Select on a scrolled cell acts. It makes that cell current, collapsing the selection, and
// returns true only if the cell became current, since OnSelectCell may refuse it.
bool TWideCustomDrawGrid::AccPartAction(std::int64_t key, TAccAction action) {
    const int col = AccKeyCol(key), row = AccKeyRow(key);
    if (action != TAccAction::Select || row < FRows.Fixed || col < FCols.Fixed || row >= FRows.Count ||
        col >= FCols.Count)
        return false;
    MoveCurrent(col, row, false);
    return FCurrent == TGridCoord{col, row};
}

bool TWideCustomDrawGrid::AccPartCell(std::int64_t key, int& row, int& column) const {
    const int col = AccKeyCol(key), r = AccKeyRow(key);
    if (r < FRows.Fixed || col < FCols.Fixed) return false;
    row = r - FRows.Fixed;
    column = col - FCols.Fixed;
    return true;
}

// Without range selection the selection is one cell, so turning it off collapses the anchor onto
// the current cell.
void TWideCustomDrawGrid::SetOptions(TGridOptions v) {
    if (v == FOptions) return;
    FOptions = v;
    if (!FOptions.Contains(goRangeSelect)) FAnchor = FCurrent;
    Invalidate();
}

void TWideCustomDrawGrid::SetFixedColor(TColor v) {
    if (v == FFixedColor) return;
    FFixedColor = v;
    Invalidate();
}

void TWideCustomDrawGrid::SetDefaultDrawing(bool v) {
    if (v == FDefaultDrawing) return;
    FDefaultDrawing = v;
    Invalidate();
}

// --- scrolling -----------------------------------------------------------------------------------

int TWideCustomDrawGrid::VisibleColCount() const { return FCols.FullyShown(ClientLength(FCols), FGridLineWidth); }
int TWideCustomDrawGrid::VisibleRowCount() const { return FRows.FullyShown(ClientLength(FRows), FGridLineWidth); }

// Scrolls an axis to v, clamped between Fixed and MaxFirst so the last cell is never scrolled past
// the far edge; the scroll bar follows, and a repaint and OnTopLeftChanged happen only on a real
// change.
void TWideCustomDrawGrid::SetFirst(TAxis& axis, int v) {
    const int last = std::max(axis.Fixed, axis.MaxFirst(ClientLength(axis), FGridLineWidth));
    v = std::clamp(v, axis.Fixed, last);
    if (v == axis.First) return;
    axis.First = v;
    (&axis == &FCols ? HorzScrollBar() : VertScrollBar()).SetPosition(v);
    Invalidate();
    TopLeftChanged();
}

void TWideCustomDrawGrid::SetLeftCol(int v) { SetFirst(FCols, v); }
void TWideCustomDrawGrid::SetTopRow(int v) { SetFirst(FRows, v); }

// Rebuilds each bar from its axis: range Fixed to Count - 1, page Count - MaxFirst, small step 1,
// large step the fully shown count. Example: 20 rows, 1 fixed and MaxFirst 15 give range 1..19 and
// page 5. An axis with nothing to scroll gets an empty bar.
void TWideCustomDrawGrid::UpdateScrollRanges() {
    for (TAxis* axis : {&FCols, &FRows}) {
        TScrollBarPart& bar = axis == &FCols ? HorzScrollBar() : VertScrollBar();
        if (axis->Count <= axis->Fixed) {
            bar.SetParams(0, 0, 0);
            continue;
        }
        const int length = ClientLength(*axis);
        const int maxFirst = axis->MaxFirst(length, FGridLineWidth);
        // The page is what the last place shows, so that the bar ends where the cells do.
        bar.SetParams(axis->Fixed, axis->Count - 1, axis->Count - maxFirst);
        bar.SetSmallChange(1);
        bar.SetLargeChange(std::max(1, axis->FullyShown(length, FGridLineWidth)));
        bar.SetPosition(axis->First);
    }
}

// scEndScroll brings no new position; while the thumb is dragged the cells follow only with
// goThumbTracking, otherwise only the other codes move them.
void TWideCustomDrawGrid::Scrolled(TScrollBarKind kind, TScrollCode code, int position) {
    if (code == scEndScroll) return;
    if (code == scTrack && !FOptions.Contains(goThumbTracking)) return;
    SetFirst(kind == sbHorizontal ? FCols : FRows, position);
}

void TWideCustomDrawGrid::ScrollIntoView(int col, int row) {
    // Whole rows selected: the columns stay where the user scrolled them.
    ScrollCellIntoView(FOptions.Contains(goRowSelect) ? -1 : col, row);
}

// A col or row outside the scrolled cells, such as the -1 from ScrollIntoView, leaves that axis
// alone. A cell before First becomes First; one past the fully shown cells becomes the last fully
// shown. Example: First 1, 7 rows fit, row 10 requested: 10 ≥ 1 + 7, so top becomes 4.
void TWideCustomDrawGrid::ScrollCellIntoView(int col, int row) {
    // Both axes first, then one report.
    int left = FCols.First, top = FRows.First;
    const int line = FGridLineWidth;
    if (col >= FCols.Fixed && col < FCols.Count) {
        if (col < left)
            left = col;
        else if (col >= left + FCols.FullyShown(ClientLength(FCols), line))
            left = std::max(left, FCols.FirstShowing(col, ClientLength(FCols), line));
    }
    if (row >= FRows.Fixed && row < FRows.Count) {
        if (row < top)
            top = row;
        else if (row >= top + FRows.FullyShown(ClientLength(FRows), line))
            top = std::max(top, FRows.FirstShowing(row, ClientLength(FRows), line));
    }
    if (left == FCols.First && top == FRows.First) return;
    const TGridCoord before = TopLeft();
    // Both Firsts are clamped to [Fixed, MaxFirst] before a single repaint and report, and the
    // bars move only if TopLeft really changed.
    FCols.First = std::clamp(left, FCols.Fixed, std::max(FCols.Fixed, FCols.MaxFirst(ClientLength(FCols), line)));
    FRows.First = std::clamp(top, FRows.Fixed, std::max(FRows.Fixed, FRows.MaxFirst(ClientLength(FRows), line)));
    if (TopLeft() == before) return;
    HorzScrollBar().SetPosition(FCols.First);
    VertScrollBar().SetPosition(FRows.First);
    Invalidate();
    TopLeftChanged();
}

// --- the current cell and the selection ------------------------------------------------------

TGridRect TWideCustomDrawGrid::Selection() const {
    // The selection is the rectangle spanned by the anchor and the current cell in either order;
    // with goRowSelect it spans every scrolled column of those rows.
    TGridRect r{std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y), std::max(FAnchor.X, FCurrent.X),
                std::max(FAnchor.Y, FCurrent.Y)};
    if (FOptions.Contains(goRowSelect)) {
        r.Left = FCols.Fixed;
        r.Right = std::max(FCols.Fixed, FCols.Count - 1);
    }
    return r;
}

// can starts true, so the handler only needs to clear it to refuse the move.
bool TWideCustomDrawGrid::SelectCell(int col, int row) {
    bool can = true;
    OnSelectCell(this, col, row, can);
    return can;
}

// Clamps the target into the scrolled cells and honours keepAnchor only with goRangeSelect. A move
// to another cell asks OnSelectCell first and stops on refusal; staying on the current cell only
// collapses the anchor, without asking. After a move the cell is scrolled into view and listening
// assistive tools are told.
void TWideCustomDrawGrid::MoveCurrent(int col, int row, bool keepAnchor) {
    if (!HasDataCells()) return;
    col = std::clamp(col, FCols.Fixed, FCols.Count - 1);
    row = std::clamp(row, FRows.Fixed, FRows.Count - 1);
    keepAnchor = keepAnchor && FOptions.Contains(goRangeSelect);
    const TGridCoord to{col, row};
    // The cell and the selection stay as they are, so only scrolling is left to do.
    if (to == FCurrent && (keepAnchor || FAnchor == FCurrent)) {
        ScrollIntoView(col, row);
        return;
    }
    if (to != FCurrent && !SelectCell(col, row)) return;
    FCurrent = to;
    if (!keepAnchor) FAnchor = to;
    Invalidate();
    ScrollIntoView(col, row);
    if (AccListening()) {
        AccNotify(TAccEventKind::SelectionChanged, this);
        // The keyboard is on the grid: the current cell is what a screen reader says.
        if (Focused()) AccNotify(TAccEventKind::Focus, FAccCells.Part(AccKey(col, row)));
    }
}

// Indices outside the scrolled cells are ignored rather than clamped; the move collapses the
// selection.
void TWideCustomDrawGrid::SetCol(int v) {
    if (v < FCols.Fixed || v >= FCols.Count) return;
    MoveCurrent(v, FCurrent.Y, false);
}

void TWideCustomDrawGrid::SetRow(int v) {
    if (v < FRows.Fixed || v >= FRows.Count) return;
    MoveCurrent(FCurrent.X, v, false);
}

// Moves the current cell to the bottom-right corner, then, with range selection, puts the anchor
// on the top-left corner clamped into the scrolled cells; without it only the corner cell ends up
// selected.
void TWideCustomDrawGrid::SetSelection(const TGridRect& r) {
    if (!HasDataCells()) return;
    MoveCurrent(r.Right, r.Bottom, false);
    if (!FOptions.Contains(goRangeSelect)) return;
    FAnchor = {std::clamp(r.Left, FCols.Fixed, FCols.Count - 1), std::clamp(r.Top, FRows.Fixed, FRows.Count - 1)};
    Invalidate();
}

// --- geometry ------------------------------------------------------------------------------------

TRect TWideCustomDrawGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= FCols.Count || row < 0 || row >= FRows.Count) return {};
    const TRect client = ClientArea();
    const int line = FGridLineWidth;
    auto span = [line](const TAxis& axis, int i, int length, int& from, int& to) {
        long long start;
        if (i < axis.Fixed)
            start = axis.Span(0, i, line);
        else if (i < axis.First)
            return false;
        else
            start = axis.Span(0, axis.Fixed, line) + axis.Span(axis.First, i, line);
        if (start >= length) return false;
        from = static_cast<int>(start);
        to = static_cast<int>(std::min<long long>(start + axis.Size(i), length));
        // A cell of size 0 gives no rectangle.
        return to > from;
    };
    int x1, x2, y1, y2;
    if (!span(FCols, col, client.Width(), x1, x2) || !span(FRows, row, client.Height(), y1, y2)) return {};
    return TRect{x1, y1, x2, y2}.Offset(client.TopLeft());
}

// Both axes must hit a shown cell, fixed ones included; otherwise the result is {-1, -1}.
TGridCoord TWideCustomDrawGrid::MouseCoord(int x, int y) const {
    const TRect client = ClientArea();
    const int col = FCols.Hit(x - client.Left, client.Width(), FGridLineWidth);
    const int row = FRows.Hit(y - client.Top, client.Height(), FGridLineWidth);
    if (col < 0 || row < 0) return {-1, -1};
    return {col, row};
}

// Each cell owns the lines at its right and below it: they are repainted with it.
void TWideCustomDrawGrid::InvalidateCell(int col, int row) {
    const TRect r = CellRect(col, row);
    if (!r.IsEmpty()) InvalidateRect({r.Left, r.Top, r.Right + FGridLineWidth, r.Bottom + FGridLineWidth});
}

// Column 0 gives the band when it is fixed or in view, otherwise the first scrolled column does; a
// row out of view invalidates nothing.
void TWideCustomDrawGrid::InvalidateRow(int row) {
    const TRect client = ClientArea();
    // The row's band across the client area: any of its cells in view gives its top and bottom.
    for (int c : {0, FCols.First}) {
        const TRect r = CellRect(c, row);
        if (r.IsEmpty()) continue;
        InvalidateRect({client.Left, r.Top, client.Right, r.Bottom + FGridLineWidth});
        return;
    }
}

// Same as InvalidateRow, along the other axis.
void TWideCustomDrawGrid::InvalidateCol(int col) {
    const TRect client = ClientArea();
    for (int r : {0, FRows.First}) {
        const TRect cell = CellRect(col, r);
        if (cell.IsEmpty()) continue;
        InvalidateRect({cell.Left, client.Top, cell.Right + FGridLineWidth, client.Bottom});
        return;
    }
}

// --- painting ------------------------------------------------------------------------------------

void TWideCustomDrawGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    OnDrawCell(this, col, row, rect, state);
}

// Lays out the shown columns and rows once, then for each cell meeting the dirty area builds its
// draw state, fills it when DefaultDrawing is on, lets DrawCell paint under a clip to its visible
// part, and paints the lines it owns.
void TWideCustomDrawGrid::PaintContent() {
    TCanvas& c = Canvas();
    const TRect client = ClientArea();
    const int line = FGridLineWidth;
    std::vector<std::pair<int, int>> cols, rows;  // {index, start} of the cells in view
    FCols.ForEachShown(client.Width(), line, [&](int i, int start, int) { cols.push_back({i, start}); });
    FRows.ForEachShown(client.Height(), line, [&](int i, int start, int) { rows.push_back({i, start}); });

    // Only the cells in the part being repainted are drawn (and asked for).
    const TRect dirty = c.ClipRect();
    const bool focused = Focused();
    const bool data = HasDataCells();
    const TGridRect sel = Selection();
    for (auto [row, y] : rows) {
        for (auto [col, x] : cols) {
            const TRect rect = Bounds(client.Left + x, client.Top + y, FCols.Size(col), FRows.Size(row));
            const TRect shown = rect.Intersect(client);
            // The test includes the lines, since a cell repaints its lines even when only they are
            // dirty.
            if (!Bounds(rect.Left, rect.Top, rect.Width() + line, rect.Height() + line).IntersectsWith(dirty)) continue;
            const bool fixed = col < FCols.Fixed || row < FRows.Fixed;
            TGridDrawState state;
            if (fixed) {
                state << gdFixed;
            } else if (data) {
                // Only a focused grid marks a current cell, and that cell is also drawn as
                // selected only with goDrawFocusSelected or goRowSelect; otherwise the focus
                // rectangle alone marks it.
                const bool current = focused && col == FCurrent.X && row == FCurrent.Y;
                if (current) state << gdFocused;
                if (sel.Contains(col, row) &&
                    (!current || FOptions.Contains(goDrawFocusSelected) || FOptions.Contains(goRowSelect)))
                    state << gdSelected;
            }
            // A cell with no visible part draws nothing itself but still paints its lines below.
            if (!shown.IsEmpty()) {
                // The canvas state is saved before the per-cell clip and colours and restored
                // after, so one cell's setup, the handler's included, does not reach the next.
                const TCanvas::State saved = c.SaveState();
                c.IntersectClipRect(shown);
                c.Font().Assign(Font());
                c.Pen().SetColor(clBlack);
                c.Brush().SetColor(fixed ? FFixedColor : Color());
                if (FDefaultDrawing) {
                    if (state.Contains(gdSelected)) {
                        c.Brush().SetColor(clHighlight);
                        c.Font().SetColor(clHighlightText);
                    }
                    c.FillRect(rect);
                }
                DrawCell(col, row, rect, state);
                if (FDefaultDrawing && state.Contains(gdFocused) && !FOptions.Contains(goRowSelect))
                    CurrentStyle().DrawFocus(c, rect);
                c.RestoreState(saved);
            }
            // With no grid line there is nothing to paint between cells.
            if (line <= 0) continue;
            // Each cell owns the line at its right and the one below it.
            const bool vert = FOptions.Contains(fixed ? goFixedVertLine : goVertLine);
            const bool horz = FOptions.Contains(fixed ? goFixedHorzLine : goHorzLine);
            const TColor lineColor = fixed ? clBtnShadow : clBtnFace;
            const TColor plain = fixed ? FFixedColor : Color();
            c.Brush().SetColor(vert ? lineColor : plain);
            c.FillRect(Bounds(rect.Right, rect.Top, line, rect.Height() + line));
            c.Brush().SetColor(horz ? lineColor : plain);
            c.FillRect(Bounds(rect.Left, rect.Bottom, rect.Width(), line));
        }
    }
}

// --- keyboard and mouse ------------------------------------------------------------------------

bool TWideCustomDrawGrid::WantsKey(unsigned short key, TShiftState shift) const {
    // The grid claims Tab only with goTabs and without Ctrl or Alt, the same checks KeyDown makes.
    return key == VK_TAB && FOptions.Contains(goTabs) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
}

// The base class runs first, and a key it set to 0 is already handled. Each key handled here
// builds a target cell, sends it through MoveCurrent, which clamps it, and sets key to 0; other
// keys pass on unchanged. Shift extends the selection for the keys that reach the final
// MoveCurrent.
void TWideCustomDrawGrid::KeyDown(unsigned short& key, TShiftState shift) {
    TCustomScrollingControl::KeyDown(key, shift);
    if (key == 0 || !HasDataCells()) return;
    const bool ctrl = shift.Contains(ssCtrl);
    const bool extend = shift.Contains(ssShift);
    const bool rowSelect = FOptions.Contains(goRowSelect);
    const int page = std::max(1, VisibleRowCount());
    int col = FCurrent.X, row = FCurrent.Y;
    switch (key) {
    case VK_UP: --row; break;
    case VK_DOWN: ++row; break;
    // With whole rows selected, Left and Right scroll the columns instead of moving the current
    // cell.
    case VK_LEFT:
        if (rowSelect) {
            SetLeftCol(LeftCol() - 1);
            key = 0;
            return;
        }
        --col;
        break;
    case VK_RIGHT:
        if (rowSelect) {
            SetLeftCol(LeftCol() + 1);
            key = 0;
            return;
        }
        ++col;
        break;
    // Page Up and Down move both the current cell and the top row by the fully shown row count,
    // each clamped on its own.
    case VK_PRIOR:
        row -= page;
        SetTopRow(TopRow() - page);
        break;
    case VK_NEXT:
        row += page;
        SetTopRow(TopRow() + page);
        break;
    // Home and End go to the first or last scrolled column; with Ctrl, or always with goRowSelect,
    // they go to the first or last row, and with goRowSelect the column stays.
    case VK_HOME:
        if (ctrl || rowSelect) row = FRows.Fixed;
        if (!rowSelect) col = FCols.Fixed;
        break;
    case VK_END:
        if (ctrl || rowSelect) row = FRows.Count - 1;
        if (!rowSelect) col = FCols.Count - 1;
        break;
    // Tab walks row by row: past the last column it wraps to the first scrolled column of the next
    // row, and Shift+Tab wraps to the last column of the row above; on the last row MoveCurrent
    // clamps instead. Example: 5 columns, 1 fixed, Tab at column 4 of row 2 goes to column 1 of
    // row 3.
    case VK_TAB:
        if (!FOptions.Contains(goTabs) || ctrl) return;
        if (extend) {
            if (--col < FCols.Fixed && row > FRows.Fixed) col = FCols.Count - 1, --row;
        } else {
            if (++col >= FCols.Count && row < FRows.Count - 1) col = FCols.Fixed, ++row;
        }
        MoveCurrent(col, row, false);
        key = 0;
        return;
    default: return;
    }
    MoveCurrent(col, row, extend);
    key = 0;
}

// Needs goColSizing and the pointer over the fixed rows. Each shown column's edge is taken at the
// middle of the line after it; the nearest edge close to the pointer wins, a tie goes to the later
// column, and fixed columns can be sized too.
int TWideCustomDrawGrid::SizingEdgeAt(TPoint p) const {
    if (!FOptions.Contains(goColSizing)) return -1;
    const TRect client = ClientArea();
    const int x = p.X - client.Left, y = p.Y - client.Top;
    const long long titles = FRows.Span(0, FRows.Fixed, FGridLineWidth);
    if (!client.Contains(p) || y >= titles) return -1;
    // The edge nearest to the pointer, within a few pixels of it.
    constexpr int kReach = 3;
    int best = -1, bestDistance = kReach + 1;
    FCols.ForEachShown(client.Width(), FGridLineWidth, [&](int i, int start, int size) {
        const int edge = start + size + FGridLineWidth / 2;
        const int distance = std::abs(x - edge);
        if (distance <= bestDistance) best = i, bestDistance = distance;
    });
    return best;
}

// The split cursor stays for the whole sizing drag, even once the pointer leaves the edge.
TCursor TWideCustomDrawGrid::CursorAt(TPoint p) const {
    if (FDrag == TDrag::Sizing || SizingEdgeAt(p) >= 0) return crHSplit;
    return TCustomScrollingControl::CursorAt(p);
}

// A left press in the client area either starts sizing the column under it, remembering where that
// column starts so MouseMove can turn x into a width, or, on a scrolled cell, moves the current
// cell there (Shift extends) and starts a selecting drag. Presses elsewhere start nothing; the
// base handler always runs after.
void TWideCustomDrawGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    FDrag = TDrag::None;
    if (button == mbLeft && ClientArea().Contains({x, y})) {
        if (const int col = SizingEdgeAt({x, y}); col >= 0) {
            FDrag = TDrag::Sizing;
            FSizingCol = col;
            const TRect client = ClientArea();
            FCols.ForEachShown(client.Width(), FGridLineWidth, [&](int i, int start, int) {
                if (i == col) FSizingStart = client.Left + start;
            });
        } else if (const TGridCoord cell = MouseCoord(x, y); cell.X >= FCols.Fixed && cell.Y >= FRows.Fixed) {
            MoveCurrent(cell.X, cell.Y, shift.Contains(ssShift));
            FDrag = TDrag::Selecting;
        }
    }
    TCustomScrollingControl::MouseDown(button, shift, x, y);
}

// Over the fixed cells the target is First - 1, past the far edge the cell after the fully shown
// ones; MoveCurrent clamps and scrolls it into view, so holding the pointer there scrolls a cell
// per move. Inside the area but past the last cell the target is the last cell.
void TWideCustomDrawGrid::ExtendTo(TPoint p) {
    const TRect client = ClientArea();
    const int line = FGridLineWidth;
    // Past an edge of the cells the selection goes one cell further, which scrolls.
    auto along = [&](const TAxis& axis, int pos, int length) {
        const long long fixedSpan = axis.Span(0, axis.Fixed, line);
        if (pos < fixedSpan) return axis.First - 1;
        if (pos >= length) return axis.First + axis.FullyShown(length, line);
        const int hit = axis.Hit(pos, length, line);
        return hit < 0 ? axis.Count - 1 : hit;
    };
    const int col = along(FCols, p.X - client.Left, client.Width());
    const int row = along(FRows, p.Y - client.Top, client.Height());
    MoveCurrent(col, row, true);
}

// While sizing, the width is the pointer's distance from the column's start, clamped at 0 by
// SetColWidths when left of it.
void TWideCustomDrawGrid::MouseMove(TShiftState shift, int x, int y) {
    if (FDrag == TDrag::Sizing)
        SetColWidths(FSizingCol, x - FSizingStart);
    else if (FDrag == TDrag::Selecting)
        ExtendTo({x, y});
    TCustomScrollingControl::MouseMove(shift, x, y);
}

// Any button release ends a drag.
void TWideCustomDrawGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    FDrag = TDrag::None;
    TCustomScrollingControl::MouseUp(button, shift, x, y);
}

// When the base class does not take the wheel, the delta is summed in FWheelRest and scrolled in
// whole notches of kWheelLines cells, keeping the remainder; truncation toward zero keeps its
// sign. Example: two half notches give 0 notches, then 1. Shift scrolls columns; a positive delta
// moves First back.
bool TWideCustomDrawGrid::MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    if (TCustomScrollingControl::MouseWheel(shift, wheelDelta, mousePos)) return true;
    // Without a bar shown the cells still scroll, as far as a bar would take them.
    FWheelRest += wheelDelta;
    const int notches = FWheelRest / kWheelNotch;
    FWheelRest -= notches * kWheelNotch;
    TAxis& axis = shift.Contains(ssShift) ? FCols : FRows;
    // An axis with nothing to scroll reports false, keeping the summed delta.
    if (axis.Count <= axis.Fixed) return false;
    SetFirst(axis, axis.First - notches * TScrollBarPart::kWheelLines);
    return true;
}

void TWideCustomDrawGrid::DoEnter() {
    TCustomScrollingControl::DoEnter();
    Invalidate();  // the focused cell and the selection look different with the focus
}

void TWideCustomDrawGrid::DoExit() {
    TCustomScrollingControl::DoExit();
    Invalidate();
}

// --- the grid as forms place it ------------------------------------------------------------------

DEFINE_CLASS(TWideDrawGrid, TWideCustomDrawGrid,
    b.Publish({"Align", "Anchors", "BorderStyle", "Color", "ParentColor", "ColCount", "RowCount", "FixedCols",
               "FixedRows", "DefaultColWidth", "DefaultRowHeight", "GridLineWidth", "Options", "FixedColor",
               "DefaultDrawing", "Ctl3D", "ParentCtl3D", "Font", "ParentFont", "PopupMenu", "ScrollBars",
               "ShowHint", "Hint", "Cursor", "Visible", "Enabled", "TabOrder", "DoubleBuffered", "Constraints",
               "HelpType", "HelpKeyword", "HelpContext"});
    b.Publish({"TabStop"}).Default(true);
    b.Publish({"VisibleColCount", "VisibleRowCount", "OnClick", "OnColumnMoved", "OnDblClick", "OnDrawCell",
               "OnRowMoved", "OnSelectCell", "OnTopLeftChanged", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
               "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnMouseWheel"}))

TWideDrawGrid::TWideDrawGrid(TComponent* owner) : TWideCustomDrawGrid(owner) {}

namespace grids {
// Registers TWideDrawGrid with RegisterClasses; TWideCustomDrawGrid is not listed.
void Register() { RegisterClasses({&TWideDrawGrid::StaticClass()}); }
}  // namespace grids

}  // namespace korvane
