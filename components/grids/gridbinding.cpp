/*
 * Keeps an editor control over one cell of a grid column and hands its edit back to the data row
 * it was loaded from. Place scrolls that cell into view and records the row and rectangle. The
 * grid's watcher calls (GridScrolled, GridChanged) compare the cell's current rectangle with the
 * recorded one, then move the editor or close it. FRow is -1 when no edit is pending. Key handling
 * gives the focus to the grid first, so the editor's exit handling saves before the current row
 * moves and reopen runs.
 */
#include "components/grids/gridbinding.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "framework/core/keys.h"

namespace korvane {

// A grid freed before the editor drops the pending edit with it.
TZRGridBinding::TZRGridBinding(TWinControl& editor, std::function<void()> commit)
    : FEditor(editor), FCommit(std::move(commit)), FGrid([this] { FRow = -1; }) {}

// Unregisters so the grid stops calling back into a destroyed binding.
TZRGridBinding::~TZRGridBinding() {
    if (FGrid) FGrid->RemoveCellWatcher(this);
}

void TZRGridBinding::SetGrid(TZRDrawGrid* grid) {
    if (grid == FGrid.Get()) return;
    // Close runs before the watcher is moved, so a pending edit is committed to a cell of the old
    // grid.
    if (FRow != -1) Close();
    if (FGrid) FGrid->RemoveCellWatcher(this);
    FRow = -1;
    FGrid = grid;
    if (grid) grid->AddCellWatcher(this);
}

void TZRGridBinding::SetColGrid(int col) {
    if (col == FColGrid) return;
    if (FRow != -1) Close();
    FColGrid = col;
}

bool TZRGridBinding::CanEdit() const {
    return FGrid && FGrid->Visible() && FGrid->EffectivelyEnabled() && FColGrid >= 1 &&
           FColGrid <= FGrid->ColCount() && FGrid->RowCount() > FGrid->FixedRows();
}

WideString TZRGridBinding::AccName(const WideString& own) const {
    if (!FGrid || FColGrid < 1 || FColGrid > FGrid->ColCount()) return own;
    WideString title;
    // The last fixed row holds the column titles: with two title rows, absolute row 1 is asked.
    if (FGrid->FixedRows() > 0) title = FGrid->AccCellText(TZRDrawGrid::ToAbsCol(FColGrid), FGrid->FixedRows() - 1);
    if (title.empty()) title = own;
    if (FRow < 1) return title;
    const std::string row = std::to_string(FRow);
    // Title "Time" and FRow 3 give "Time, row 3"; an empty title gives "row 3".
    return title + (title.empty() ? u"row " : u", row ") + WideString(row.begin(), row.end());
}

bool TZRGridBinding::IsDataRow(int row) const {
    return FGrid && row >= 1 && FGrid->ToAbsRow(row) < FGrid->RowCount();
}

TRect TZRGridBinding::CellOf(int row) const {
    if (!FGrid || !IsDataRow(row)) return {};
    const TRect r = FGrid->GetCellRect(TZRDrawGrid::ToAbsCol(FColGrid), FGrid->ToAbsRow(row));
    // A cell scrolled fully out of view comes back as an empty TRect, which callers test with
    // IsEmpty.
    return r.IsEmpty() ? TRect{} : r;
}

void TZRGridBinding::PlaceOver(const TRect& cell) {
    FCell = cell;
    FEditor.SetTop(cell.Top);
    FEditor.SetLeft(cell.Left);
    // A cell 40 wide with FMinWidth 80 gives an editor 80 wide, overrunning the cell to the right.
    FEditor.SetWidth(std::max(cell.Right - cell.Left, FMinWidth));
    FEditor.SetHeight(cell.Bottom - cell.Top);
    // An editor made before the grid would lie under it.
    if (FEditor.Parent() && FEditor.Parent() == FGrid->Parent()) FEditor.Parent()->PlaceChildAbove(&FEditor, FGrid);
}

bool TZRGridBinding::Open(int minWidth) {
    FEditor.SetVisible(true);
    return Place(minWidth);
}

bool TZRGridBinding::Place(int minWidth) {
    TZRDrawGrid& grid = *FGrid;
    {
        // While set, GridScrolled and GridChanged ignore the scroll caused here; Reset clears the
        // flag even when a handler throws.
        FPlacing = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{FPlacing};
        grid.ScrollCellIntoView(TZRDrawGrid::ToAbsCol(FColGrid), grid.Row());
    }
    // The application's handlers ran on the scroll (OnTopLeftChanged): the grid may have gone.
    if (!FGrid) return false;
    // The grid's absolute current row is turned into a data row before CellOf checks it.
    const int row = grid.FromAbsRow(grid.Row());
    const TRect cell = CellOf(row);
    if (cell.IsEmpty()) {
        Close();
        FRow = -1;
        return false;
    }
    FRow = row;
    FMinWidth = minWidth;
    PlaceOver(cell);
    return true;
}

void TZRGridBinding::Save(bool changed) {
    // FRow is cleared before the application's save runs, so the edit no longer counts as pending.
    const int row = std::exchange(FRow, -1);
    if (row != -1 && changed && IsDataRow(row) && FColGrid >= 1 && FColGrid <= FGrid->ColCount())
        FGrid->DoSaveValue(FColGrid, row);
}

void TZRGridBinding::Close() {
    // Taking the focus away first lets the editor's exit handling save; FCommit below then sees
    // only what that left pending.
    if (FEditor.Focused()) {
        if (FGrid && FGrid->CanFocus())
            FGrid->SetFocus();
        else if (FEditor.Parent())
            FEditor.Parent()->SetActiveControl(nullptr);
    }
    // Not focused (or the exit handling left it pending): saved here.
    if (FRow != -1) FCommit();
    FRow = -1;
    FEditor.SetVisible(false);
}

void TZRGridBinding::GridScrolled() {
    // Calls during the editor's own placement, or with no edit pending, change nothing.
    if (FPlacing || FRow == -1) return;
    // The cells moved under the editor: the edit ends, saved into the cell it came from.
    if (CellOf(FRow) != FCell) Close();
}

void TZRGridBinding::GridChanged() {
    if (FPlacing || FRow == -1) return;
    if (!CanEdit()) {
        Close();
        return;
    }
    const TRect cell = CellOf(FRow);
    if (cell == FCell) return;
    if (cell.IsEmpty())
        Close();
    else
        PlaceOver(cell);
}

int TZRGridBinding::RowStep(unsigned short key, TShiftState shift) {
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return 0;
    switch (key) {
        case VK_UP: return -1;
        case VK_DOWN: return 1;
        case VK_PRIOR: return -5;
        case VK_NEXT: return 5;
        default: return 0;
    }
}

void TZRGridBinding::FollowShift(int delta) {
    if (!FEditor.Visible()) return;
    // Widening to long long keeps FRow near INT_MAX plus a step of 5 from wrapping.
    const long long to = static_cast<long long>(FRow) + delta;
    if (FRow == -1 || to < 1 || to > INT_MAX || !IsDataRow(static_cast<int>(to))) {
        // FRow is reset before Close, so Close commits nothing: the edit is dropped.
        FRow = -1;
        Close();
        return;
    }
    FRow = static_cast<int>(to);
    const TRect cell = CellOf(FRow);
    if (cell.IsEmpty())
        Close();
    else
        PlaceOver(cell);
}

void TZRGridBinding::LeaveAndMove(int delta, bool move, const std::function<void()>& reopen) {
    if (!FGrid) return;
    if (!FGrid->CanFocus()) {
        Close();
        return;
    }
    // SetFocus fires the editor's exit handling, which saves the edit.
    FGrid->SetFocus();
    // The exit handling ran the application's save: it may have freed the grid.
    if (!FGrid || !move) return;
    FGrid->MoveRow(delta);
    reopen();
}

void TZRGridBinding::KeyDown(unsigned short& key, TShiftState shift, bool rowKeys, bool move,
                             const std::function<void()>& reopen) {
    // The step is 0 unless rowKeys is set; Page Down gives 5.
    if (const int step = rowKeys ? RowStep(key, shift) : 0) {
        key = 0;
        LeaveAndMove(step, move, reopen);
    } else if (key == VK_ESCAPE) {
        key = 0;
        // move is false, so the empty reopen is never called.
        LeaveAndMove(0, false, {});
    }
}

void TZRGridBinding::KeyPress(char16_t& key, bool move, const std::function<void()>& reopen) {
    if (key != u'\r') return;
    key = 0;
    LeaveAndMove(1, move, reopen);
}

}  // namespace korvane
