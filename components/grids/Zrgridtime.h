// TZRGridTime: the time edit that edits cells of a draw grid in place. The application calls
// Active (from a cell click, say); the editor sits over the current row's cell of its own column,
// OnLoadValue fills it, and leaving it hands a changed time value to OnSaveValue. Up, Down, Page Up,
// Page Down and Enter save and reopen it on another row; Escape leaves it, saving a change too.
#pragma once

#include <cstdint>

#include "components/edits/Zredittime.h"
#include "components/grids/gridbinding.h"

namespace korvane {

class TZRGridTime : public TZREditTime {
    PUBLISHED_CLASS(TZRGridTime)
public:
    explicit TZRGridTime(TComponent* owner);
    ~TZRGridTime() override;

    // Named by the column's title and the row it edits.
    WideString AccName() const override { return FBinding.AccName(TZREditTime::AccName()); }

    // The grid the editor works in: it shows over that grid's cells of column ColGrid.
    TZRDrawGrid* Grid() const { return FBinding.Grid(); }
    void SetGrid(TZRDrawGrid* grid) { FBinding.SetGrid(grid); }
    // Data column edited (1 = first grid column); 0 leaves the editor unused.
    int ColGrid() const { return FBinding.ColGrid(); }
    void SetColGrid(int col) { FBinding.SetColGrid(col); }
    // Data row being edited; -1 when no edit is pending.
    int EditRow() const { return FBinding.Row(); }

    // Commits the pending edit, moves over the grid's current row, loads it and takes the focus
    // unless OnLoadValue hid the editor. Nothing without a grid shown and enabled, its column, a
    // data row, or a cell that can be scrolled into view.
    void Active();
    // Over the cell of the grid's current row in its own column, scrolled into view.
    void UpdatePosition();
    // Saves a pending edit whose time value differs from the loaded one.
    void UpdateSave();
    // Follows a shift of rows by delta while it is shown: the edit and the editor go to the cell
    // delta rows away. A pending edit pushed off the data rows is dropped and the editor hidden;
    // one whose new cell is out of view is saved there and the editor closed.
    void MoveRow(int delta);

    void DoExit() override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    bool WantsKey(unsigned short key, TShiftState shift) const override;

private:
    TZRGridBinding FBinding;
    std::int64_t FLoadedValue = 0;
};

namespace Zrgridtime {
void Register();
}

}  // namespace korvane
