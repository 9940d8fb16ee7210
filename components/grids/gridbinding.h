// What the in-grid editors share: the bound grid and column, the data row being edited, and the
// checks that keep the editors from addressing a row or column the grid does not have. Each editor
// keeps its own loaded value and change rule.
#pragma once

#include <functional>

#include "components/grids/Zrdrawgrid.h"
#include "framework/core/component_ref.h"

namespace korvane {

class TZRGridBinding {
public:
    // A grid freed before the editor drops the pending edit with it.
    TZRGridBinding() : FGrid([this] { FRow = -1; }) {}

    TZRDrawGrid* Grid() const { return FGrid; }
    // A pending edit of the old grid is dropped: saving it into another grid would write a value
    // into a cell it was never loaded from.
    void SetGrid(TZRDrawGrid* grid) {
        if (grid != FGrid.Get()) FRow = -1;
        FGrid = grid;
    }
    int ColGrid() const { return FColGrid; }
    void SetColGrid(int col) { FColGrid = col; }
    int Row() const { return FRow; }
    void SetRow(int row) { FRow = row; }

    // A grid, a column of it, and a data row: only then is there a cell to edit.
    bool CanEdit() const;
    // The row is one of the grid's data rows now (rows may have gone since the load).
    bool IsDataRow(int row) const;
    // Places `editor` over the cell of the grid's current row in the editor's column, at least
    // `minWidth` wide, and takes that row as the one being edited.
    void Place(TControl& editor, int minWidth = 0);
    // Hands a pending edit to the application when `changed`; no edit is pending afterwards.
    void Save(bool changed);
    // The row step of Up, Down, Page Up or Page Down, else 0. Ctrl and Alt keep theirs (Alt+Down
    // opens a drop-down list).
    static int RowStep(unsigned short key, TShiftState shift);
    static bool IsRowKey(unsigned short key, TShiftState shift) { return RowStep(key, shift) != 0; }

    // The rows shifted by delta under a shown editor of one row's height: it follows them. A
    // pending edit pushed off the data rows is dropped and the editor hidden, so no save can
    // address a row the grid does not have.
    void FollowShift(TControl& editor, int delta);

    // Leaves the editor for the grid (its exit handling saves and hides it), optionally moves
    // the grid's current row, then runs `reopen` while the grid is still there.
    void LeaveAndMove(int delta, bool move, const std::function<void()>& reopen);

    // The editors' keys, before their own handling: a row key (`rowKeys`) leaves for the grid,
    // moves its current row by its step (when `move`) and reopens there, with the save in
    // between; Escape leaves without moving (it still saves: there is no cancel). A handled key
    // is used up.
    void KeyDown(unsigned short& key, TShiftState shift, bool rowKeys, bool move, const std::function<void()>& reopen);
    // Enter leaves, moves one row down (when `move`) and reopens.
    void KeyPress(char16_t& key, bool move, const std::function<void()>& reopen);

private:
    TComponentRef<TZRDrawGrid> FGrid;
    int FColGrid = 0;
    int FRow = -1;
};

}  // namespace korvane
