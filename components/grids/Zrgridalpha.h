// TZRGridAlpha: the text edit that edits cells of a draw grid in place. The application calls
// Active (from a cell click, say); the editor sits over the current row's cell of its own column,
// OnLoadValue fills it, and leaving it hands a changed text to OnSaveValue. Up, Down, Page Up,
// Page Down and Enter save and reopen it on another row; Escape leaves it, saving a change too.
#pragma once

#include "components/edits/Zreditalpha.h"
#include "components/grids/gridbinding.h"

namespace korvane {

class TZRGridAlpha : public TZREditAlpha {
    PUBLISHED_CLASS(TZRGridAlpha)
public:
    explicit TZRGridAlpha(TComponent* owner);
    ~TZRGridAlpha() override;

    // Named by the column's title and the row it edits.
    WideString AccName() const override { return FBinding.AccName(TZREditAlpha::AccName()); }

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
    // Saves a pending edit whose text differs from the loaded one, character for character.
    void UpdateSave();

    void DoExit() override;
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    bool WantsKey(unsigned short key, TShiftState shift) const override;

private:
    TZRGridBinding FBinding;
    WideString FLoadedValue;
};

namespace Zrgridalpha {
void Register();
}

}  // namespace korvane
