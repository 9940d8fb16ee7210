#include "components/grids/gridbinding.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "framework/core/keys.h"

namespace korvane {

bool TZRGridBinding::CanEdit() const {
    return FGrid && FColGrid >= 1 && FColGrid <= FGrid->ColCount() && FGrid->RowCount() > FGrid->FixedRows();
}

bool TZRGridBinding::IsDataRow(int row) const {
    return FGrid && row >= 1 && FGrid->ToAbsRow(row) < FGrid->RowCount();
}

void TZRGridBinding::Place(TControl& editor, int minWidth) {
    FRow = FGrid->FromAbsRow(FGrid->Row());
    const TRect r = FGrid->GetCellRect(TZRDrawGrid::ToAbsCol(FColGrid), FGrid->Row());
    editor.SetTop(r.Top);
    editor.SetLeft(r.Left);
    editor.SetWidth(std::max(r.Right - r.Left, minWidth));
    editor.SetHeight(r.Bottom - r.Top);
}

void TZRGridBinding::Save(bool changed) {
    const int row = std::exchange(FRow, -1);
    if (row != -1 && changed && IsDataRow(row) && FColGrid >= 1 && FColGrid <= FGrid->ColCount())
        FGrid->DoSaveValue(FColGrid, row);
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

void TZRGridBinding::FollowShift(TControl& editor, int delta) {
    if (!editor.Visible()) return;
    const long long to = static_cast<long long>(FRow) + delta;
    if (FRow != -1 && to >= 1 && to <= INT_MAX && IsDataRow(static_cast<int>(to))) {
        FRow = static_cast<int>(to);
        editor.SetTop(editor.Top() + delta * editor.Height());
        return;
    }
    FRow = -1;
    editor.SetVisible(false);
}

void TZRGridBinding::LeaveAndMove(int delta, bool move, const std::function<void()>& reopen) {
    if (!FGrid) return;
    FGrid->SetFocus();
    // The exit handling ran the application's save: it may have freed the grid.
    if (!FGrid || !move) return;
    FGrid->MoveRow(delta);
    reopen();
}

void TZRGridBinding::KeyDown(unsigned short& key, TShiftState shift, bool rowKeys, bool move,
                             const std::function<void()>& reopen) {
    if (const int step = rowKeys ? RowStep(key, shift) : 0) {
        key = 0;
        LeaveAndMove(step, move, reopen);
    } else if (key == VK_ESCAPE) {
        key = 0;
        LeaveAndMove(0, false, {});
    }
}

void TZRGridBinding::KeyPress(char16_t& key, bool move, const std::function<void()>& reopen) {
    if (key != u'\r') return;
    key = 0;
    LeaveAndMove(1, move, reopen);
}

}  // namespace korvane
