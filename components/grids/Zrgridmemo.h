// TZRGridMemo: the memo that edits cells of a draw grid in place. Like the other in-grid editors,
// but every commit saves (there is no loaded value to compare), an OnLoadValue handler cannot
// refuse a cell, Up, Down and Enter stay with the memo's lines, and Page Up and Page Down move
// one row.
#pragma once

#include "components/edits/Zrmemo.h"
#include "components/grids/gridbinding.h"

namespace korvane {

class TZRGridMemo : public TZRMemo {
    PUBLISHED_CLASS(TZRGridMemo)
public:
    explicit TZRGridMemo(TComponent* owner);
    ~TZRGridMemo() override;

    // Named by the column's title and the row it edits.
    WideString AccName() const override { return FBinding.AccName(TZRMemo::AccName()); }

    // The grid the editor works in: it shows over that grid's cells of column ColGrid.
    TZRDrawGrid* Grid() const { return FBinding.Grid(); }
    void SetGrid(TZRDrawGrid* grid) { FBinding.SetGrid(grid); }
    // Data column edited (1 = first grid column); 0 leaves the editor unused.
    int ColGrid() const { return FBinding.ColGrid(); }
    void SetColGrid(int col) { FBinding.SetColGrid(col); }
    // Data row being edited; -1 when no edit is pending.
    int EditRow() const { return FBinding.Row(); }

    // Commits the pending edit, moves over the grid's current row, loads it, shows itself and
    // takes the focus. Nothing without a grid shown and enabled, its column, a data row, or a cell
    // that can be scrolled into view.
    void Active();
    // Over the cell of the grid's current row in its own column, scrolled into view.
    void UpdatePosition();
    // Saves a pending edit, changed or not.
    void UpdateSave();

    void DoExit() override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    bool WantsKey(unsigned short key, TShiftState shift) const override;

private:
    TZRGridBinding FBinding;
};

namespace Zrgridmemo {
void Register();
}

}  // namespace korvane
