// TZRGridNum: the numeric edit that edits cells of a draw grid in place. The application calls
// Active (from a cell click, say); the editor sits over the current row's cell of its own column,
// OnLoadValue fills it, and leaving it hands a changed number to OnSaveValue. Up, Down, Page Up,
// Page Down and Enter save and reopen it on another row; Escape leaves it, saving a change too.
#pragma once

#include "components/edits/Zreditnum.h"
#include "components/grids/gridbinding.h"

namespace korvane {

class TZRGridNum : public TZREditNum {
    PUBLISHED_CLASS(TZRGridNum)
public:
    explicit TZRGridNum(TComponent* owner);
    ~TZRGridNum() override;

    TZRDrawGrid* Grid() const { return FBinding.Grid(); }
    void SetGrid(TZRDrawGrid* grid) { FBinding.SetGrid(grid); }
    // Data column edited (1 = first grid column); 0 leaves the editor unused.
    int ColGrid() const { return FBinding.ColGrid(); }
    void SetColGrid(int col) { FBinding.SetColGrid(col); }
    // Data row being edited; -1 when no edit is pending.
    int EditRow() const { return FBinding.Row(); }
    // Whether row keys and Enter go on to another row; without it they only leave the editor.
    bool AutoMove() const { return FAutoMove; }
    void SetAutoMove(bool value) { FAutoMove = value; }

    // Commits the pending edit, moves over the grid's current row, loads it and takes the focus
    // unless OnLoadValue hid the editor. Nothing without a grid, its column, or a data row.
    void Active();
    void UpdatePosition();
    // Saves a pending edit whose Value differs from the loaded one.
    void UpdateSave();
    // Follows a shift of rows by delta rows of the editor's height while it is shown. A pending
    // edit pushed off the data rows is dropped and the editor hidden.
    void MoveRow(int delta);

    void DoExit() override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    bool WantsKey(unsigned short key, TShiftState shift) const override;

private:
    TZRGridBinding FBinding;
    int FLoadedValue = 0;
    bool FAutoMove = true;
};

namespace Zrgridnum {
void Register();
}

}  // namespace korvane
