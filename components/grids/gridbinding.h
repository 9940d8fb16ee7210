// What the in-grid editors share: the bound grid and column, the data row being edited, and the
// rule that an editor sits over the cell it edits and hands a change only to the cell it was loaded
// from. The binding watches the grid: when its cells move under the editor (a scroll), the edit is
// saved into its own cell and the editor closes; when sizes or the grid's place change, the editor
// follows its cell while any of it shows. Each editor keeps its own loaded value and change rule.
#pragma once

#include <functional>

#include "components/grids/Zrdrawgrid.h"
#include "framework/core/component_ref.h"

namespace korvane {

class TZRGridBinding : private TZRDrawGrid::TCellWatcher {
public:
    // `editor` is the control that edits; `commit` saves its pending edit by its own change rule
    // (its UpdateSave).
    TZRGridBinding(TWinControl& editor, std::function<void()> commit);
    ~TZRGridBinding();
    TZRGridBinding(const TZRGridBinding&) = delete;
    TZRGridBinding& operator=(const TZRGridBinding&) = delete;

    TZRDrawGrid* Grid() const { return FGrid; }
    // A pending edit is saved into the cell it was loaded from, and the editor closed, before the
    // editor is bound to another grid or column.
    void SetGrid(TZRDrawGrid* grid);
    int ColGrid() const { return FColGrid; }
    void SetColGrid(int col);
    int Row() const { return FRow; }

    // A grid shown and enabled, a column of it, and a data row: only then is there a cell to edit.
    bool CanEdit() const;
    // An editor's name for assistive technology: the column's title and the row being edited,
    // "Time, row 3"; `own` (the name it has otherwise) without a grid.
    WideString AccName(const WideString& own) const;

    // The row is one of the grid's data rows now (rows may have gone since the load).
    bool IsDataRow(int row) const;
    // Shows the editor over the cell of the grid's current row in its column (Place). False when
    // it cannot: the editor is closed then.
    bool Open(int minWidth = 0);
    // Scrolls the cell of the grid's current row in the editor's column into view, places the
    // editor over it (at least `minWidth` wide) and above the grid, and takes that row as the one
    // edited. When no part of the cell can be shown, a pending edit is saved and the editor
    // closed, and false comes back.
    bool Place(int minWidth = 0);
    // Hands a pending edit to the application when `changed`; no edit is pending afterwards.
    void Save(bool changed);
    // Ends the edit: the editor leaves for the grid when it has the focus (its exit handling
    // saves), a pending edit is saved by the editor's rule, and the editor hides.
    void Close();
    // The row step of Up, Down, Page Up or Page Down, else 0. Ctrl and Alt keep theirs (Alt+Down
    // opens a drop-down list).
    static int RowStep(unsigned short key, TShiftState shift);
    static bool IsRowKey(unsigned short key, TShiftState shift) { return RowStep(key, shift) != 0; }

    // The rows shifted by delta under a shown editor: the edit and the editor follow them to the
    // cell delta rows away. A pending edit pushed off the data rows is dropped and the editor
    // hidden, so no save can address a row the grid does not have; one whose new cell is out of
    // view is saved there and the editor closed.
    void FollowShift(int delta);

    // Leaves the editor for the grid (its exit handling saves and hides it), optionally moves
    // the grid's current row, then runs `reopen` while the grid is still there. A grid that
    // cannot take the focus is not edited: the editor only closes.
    void LeaveAndMove(int delta, bool move, const std::function<void()>& reopen);

    // The editors' keys, before their own handling: a row key (`rowKeys`) leaves for the grid,
    // moves its current row by its step (when `move`) and reopens there, with the save in
    // between; Escape leaves without moving (it still saves: there is no cancel). A handled key
    // is used up.
    void KeyDown(unsigned short& key, TShiftState shift, bool rowKeys, bool move, const std::function<void()>& reopen);
    // Enter leaves, moves one row down (when `move`) and reopens.
    void KeyPress(char16_t& key, bool move, const std::function<void()>& reopen);

private:
    void GridScrolled() override;
    void GridChanged() override;
    // The visible part of data row `row`'s cell in the editor's column, in the parent's
    // coordinates; empty when none of it shows.
    TRect CellOf(int row) const;
    // Puts the editor over that rectangle, above the grid.
    void PlaceOver(const TRect& cell);

    TWinControl& FEditor;
    std::function<void()> FCommit;
    TComponentRef<TZRDrawGrid> FGrid;
    int FColGrid = 0;
    int FRow = -1;
    int FMinWidth = 0;
    TRect FCell;  // the cell's rectangle when the editor was put over it
    bool FPlacing = false;  // scrolling a cell into view for the editor is no scroll under it
};

}  // namespace korvane
