// TZRDrawGrid: the library's owner-drawn grid. It holds no cell data: every event speaks in data
// coordinates (column 1 is the first grid column, row 1 the first row below the titles, the last
// title row is row 0), and the application answers them. Controls of the grid's parent can be
// attached to cells: the grid keeps each over its cell as it scrolls and its columns change width.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/component_ref.h"
#include "framework/widgets/grids.h"

namespace korvane {

// Where an attached control sits across its cell.
enum class TZRGridControlAlign : std::uint8_t {
    gcaLeft,    // at the cell's left edge, its own width kept
    gcaRight,   // at the cell's right edge, its own width kept
    gcaClient,  // as wide as the column
};
using enum TZRGridControlAlign;

// Sender, data column, data row.
using TZRCellEvent = TEvent<TObject*, int, int>;
// Sender, data column.
using TZRTitleEvent = TEvent<TObject*, int>;

class TZRDrawGrid : public TWideCustomDrawGrid {
    PUBLISHED_CLASS(TZRDrawGrid)
public:
    // One attached control. The reference clears itself when the control is destroyed; such a
    // record is skipped and dropped.
    struct TControlData {
        TComponentRef<TControl> Control;
        int Col = 0;  // data column
        int Row = 0;  // data row
        TZRGridControlAlign Align = gcaLeft;
    };

    // Something kept over the grid's cells from outside that must hear when they move under it:
    // the in-grid editors. The grid holds plain pointers; a watcher removes itself before it goes.
    class TCellWatcher {
    public:
        // The grid scrolled.
        virtual void GridScrolled() = 0;
        // Column widths, row heights, the grid's bounds, visibility or enabled state changed.
        virtual void GridChanged() = 0;

    protected:
        ~TCellWatcher() = default;
    };

    explicit TZRDrawGrid(TComponent* owner);
    ~TZRDrawGrid() override;

    void AddCellWatcher(TCellWatcher* watcher);
    void RemoveCellWatcher(TCellWatcher* watcher);

    // Binds a control of the grid's parent to a cell and places it at once, above the grid. A
    // control may be attached to several cells; a null control does nothing. Attached controls
    // hide with the grid.
    void AttachControl(TControl* control, int ACol, int ARow, TZRGridControlAlign align);
    // Forgets every cell the control is attached to; the control stays where and as it is.
    void DetachControl(TControl* control);
    int AttachedCount() const;
    bool IsAttached(const TControl* control) const;
    // Places, shows or hides one attached control, or all of them (shaped as a notify event).
    void InvalidateControl(TControlData& data);
    void InvalidateAllControls(TObject* sender);

    // A cell's visible part in the parent's coordinates, for editors placed over it.
    TRect GetCellRect(int col, int row) const;
    // Rescales the column widths captured at the first call (or the last forced one, or the
    // first after ColCount changed) so that together they fill the client width.
    void AdjustColsToClient(bool force);

    static int FromAbsCol(int a) { return a + 1; }
    static int ToAbsCol(int c) { return c - 1; }
    int FromAbsRow(int a) const { return a - FixedRows() + 1; }
    int ToAbsRow(int r) const { return r + FixedRows() - 1; }

    // Moves the current cell by delta, clamped to the data cells; nothing without data cells.
    void MoveCol(int delta);
    void MoveRow(int delta);
    // For in-grid editors: ask the application to load a cell's value into the editor, or to
    // store it (then the row is repainted).
    void DoLoadValue(int ACol, int ARow);
    void DoSaveValue(int ACol, int ARow);

    // A click on a data cell (data column and row).
    TZRCellEvent OnClickCell;
    // A double click on a data cell (data column and row).
    TZRCellEvent OnDblClickCell;
    // An in-grid editor asks for a cell's value: the handler puts it into the editor.
    TZRCellEvent OnLoadValue;
    // An in-grid editor leaves a cell: the handler stores the editor's value for it.
    TZRCellEvent OnSaveValue;
    // A click on a title cell (data column).
    TZRTitleEvent OnClickTitle;
    // A double click on a title cell (data column).
    TZRTitleEvent OnDblClickTitle;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void Click() override;
    void DblClick() override;

protected:
    // Raises OnDrawCell in data coordinates with the grid's font and colour on the canvas.
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state) override;
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;
    void BoundsChanged() override;
    void TopLeftChanged() override;
    void VisibleChanged() override;
    void EnabledChanged() override;

    // The last mouse press was in the title rows (or on no cell): its click is no cell click.
    bool FTitleClicked = false;

private:
    void DropFreed();
    void TellWatchers(void (TCellWatcher::*what)());

    std::vector<std::unique_ptr<TControlData>> FAttached;
    int FSavedWidthsTotal = 0;
    std::vector<int> FSavedWidths;
    std::vector<TCellWatcher*> FWatchers;
};

namespace Zrdrawgrid {
void Register();
}

}  // namespace korvane
