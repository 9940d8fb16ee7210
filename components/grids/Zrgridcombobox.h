// TZRGridComboBox: the valued combo box that edits cells of a draw grid in place, like the other
// in-grid editors. It is at least 100 pixels wide, so a narrow column still shows its choices;
// before each load it selects Value 0, so a cell the application does not load shows that
// choice. Row keys move the editing, never the selection (Alt+Down still opens the list).
#pragma once

#include "components/buttons/Zrcombobox.h"
#include "components/grids/gridbinding.h"

namespace korvane {

class TZRGridComboBox : public TZRComboBox {
    PUBLISHED_CLASS(TZRGridComboBox)
public:
    explicit TZRGridComboBox(TComponent* owner);
    ~TZRGridComboBox() override;

    // Named by the column's title and the row it edits.
    WideString AccName() const override { return FBinding.AccName(TZRComboBox::AccName()); }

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
    // Saves a pending edit whose selected Value differs from the loaded one.
    void UpdateSave();

    void DoExit() override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    bool WantsKey(unsigned short key, TShiftState shift) const override;

private:
    TZRGridBinding FBinding;
    int FLoadedValue = 0;
};

namespace Zrgridcombobox {
void Register();
}

}  // namespace korvane
