#include "components/grids/Zrdrawgrid.h"

#include <algorithm>

namespace korvane {

DEFINE_CLASS(TZRDrawGrid, TWideCustomDrawGrid,
    b.Publish({"Align", "Anchors", "BorderStyle", "Constraints", "ColCount", "Color", "Cursor", "ParentCtl3D",
               "Ctl3D", "DefaultColWidth", "DefaultRowHeight", "FixedColor", "FixedCols", "FixedRows", "Font",
               "Options", "PopupMenu", "RowCount", "ScrollBars", "ShowHint", "TabOrder"});
    b.Publish({"TabStop"}).Default(true);
    b.Publish({"VisibleColCount", "VisibleRowCount", "Visible", "Enabled", "DoubleBuffered", "Hint", "HelpType",
               "HelpKeyword", "HelpContext", "OnColumnMoved", "OnDrawCell", "OnEnter", "OnKeyDown", "OnKeyPress",
               "OnKeyUp", "OnMouseDown", "OnMouseUp", "OnRowMoved"});
    b.Event("OnClickCell", &TZRDrawGrid::OnClickCell)
     .Event("OnDblClickCell", &TZRDrawGrid::OnDblClickCell)
     .Event("OnLoadValue", &TZRDrawGrid::OnLoadValue)
     .Event("OnSaveValue", &TZRDrawGrid::OnSaveValue)
     .Event("OnClickTitle", &TZRDrawGrid::OnClickTitle)
     .Event("OnDblClickTitle", &TZRDrawGrid::OnDblClickTitle))

TZRDrawGrid::TZRDrawGrid(TComponent* owner) : TWideCustomDrawGrid(owner) {
    SetDefaultDrawing(false);
    SetParentFont(false);
    Font().SetName("Microsoft Sans Serif");
    Font().SetHeight(-11);
}

TZRDrawGrid::~TZRDrawGrid() = default;

// --- watchers ------------------------------------------------------------------------------------

void TZRDrawGrid::AddCellWatcher(TCellWatcher* watcher) {
    if (watcher && std::find(FWatchers.begin(), FWatchers.end(), watcher) == FWatchers.end())
        FWatchers.push_back(watcher);
}

void TZRDrawGrid::RemoveCellWatcher(TCellWatcher* watcher) { std::erase(FWatchers, watcher); }

void TZRDrawGrid::TellWatchers(void (TCellWatcher::*what)()) {
    // A watcher's reaction (an editor saving) runs the application's handlers, which may bind or
    // free other watchers, or free the grid: each is told only while both still exist.
    if (FWatchers.empty()) return;
    const std::vector<TCellWatcher*> watchers = FWatchers;
    TComponentRef<TZRDrawGrid> self;
    self = this;
    for (TCellWatcher* w : watchers) {
        if (!self) return;
        if (std::find(FWatchers.begin(), FWatchers.end(), w) != FWatchers.end()) (w->*what)();
    }
}

// --- attached controls -------------------------------------------------------------------------

void TZRDrawGrid::AttachControl(TControl* control, int ACol, int ARow, TZRGridControlAlign align) {
    if (!control) return;
    DropFreed();
    auto data = std::make_unique<TControlData>();
    data->Control = control;
    data->Col = ACol;
    data->Row = ARow;
    data->Align = align;
    FAttached.push_back(std::move(data));
    // A control made before the grid would lie under it, unseen.
    if (Parent() && control->Parent() == Parent()) Parent()->PlaceChildAbove(control, this);
    InvalidateControl(*FAttached.back());
    OnTopLeftChanged = TNotifyEvent(this, &TZRDrawGrid::InvalidateAllControls);
}

void TZRDrawGrid::DetachControl(TControl* control) {
    std::erase_if(FAttached, [control](const auto& d) { return !d->Control.Get() || d->Control.Get() == control; });
}

int TZRDrawGrid::AttachedCount() const {
    return static_cast<int>(std::count_if(FAttached.begin(), FAttached.end(), [](const auto& d) { return d->Control.Get() != nullptr; }));
}

bool TZRDrawGrid::IsAttached(const TControl* control) const {
    return control && std::any_of(FAttached.begin(), FAttached.end(), [control](const auto& d) { return d->Control.Get() == control; });
}

void TZRDrawGrid::DropFreed() {
    std::erase_if(FAttached, [](const auto& d) { return !d->Control.Get(); });
}

void TZRDrawGrid::InvalidateAllControls(TObject*) {
    DropFreed();
    // A control's own handlers may attach or detach while it moves: walk by index.
    for (std::size_t i = 0; i < FAttached.size(); ++i) InvalidateControl(*FAttached[i]);
}

void TZRDrawGrid::InvalidateControl(TControlData& data) {
    TControl* control = data.Control;
    if (!control) return;
    const int c = ToAbsCol(data.Col), r = ToAbsRow(data.Row);
    // Fixed columns and rows never scroll, so only the others are tested against the view.
    const bool colShown = c >= 0 && c < ColCount() &&
                          (c < FixedCols() || (LeftCol() <= c && c <= LeftCol() + VisibleColCount()));
    const bool rowShown = r >= 0 && r < RowCount() &&
                          (r < FixedRows() || (TopRow() <= r && r <= TopRow() + VisibleRowCount()));
    const TRect R = CellRect(c, r);
    // The column or row after the last whole one may lie wholly out of view; a hidden grid shows
    // no cell.
    if (!Visible() || !colShown || !rowShown || R.IsEmpty()) {
        control->SetVisible(false);
        control->Invalidate();
        return;
    }
    bool visible = true;
    const int W = ColWidths(c);
    const int x0 = Left(), y0 = Top();  // CellRect is in the grid's own coordinates, border included
    const int top = y0 + R.Top, height = RowHeights(r);
    int left = 0, width = control->Width();
    switch (data.Align) {
    case gcaClient:
        left = x0 + R.Left;
        width = W;
        break;
    case gcaLeft:
        if (c == LeftCol()) {
            left = x0 + R.Right - W;
            if (W - R.Width() >= width) visible = false;
        } else {
            left = x0 + R.Left;
        }
        break;
    case gcaRight:
        if (c == LeftCol() + VisibleColCount()) {
            left = x0 + R.Left + W - width;
            if (W - R.Width() >= width) visible = false;
        } else {
            left = x0 + R.Right - width - 1;  // one pixel inside the right edge
        }
        break;
    }
    if (left < Left() || left + width > Left() + Width()) visible = false;
    control->SetBounds(left, top, width, height);
    control->SetVisible(visible);
    control->Invalidate();
}

TRect TZRDrawGrid::GetCellRect(int col, int row) const { return CellRect(col, row).Offset(Left(), Top()); }

void TZRDrawGrid::ColWidthsChanged() {
    // The base keeps the scroll range and the picture right.
    TWideCustomDrawGrid::ColWidthsChanged();
    if (!FAttached.empty()) InvalidateAllControls(this);
    TellWatchers(&TCellWatcher::GridChanged);
}

void TZRDrawGrid::RowHeightsChanged() {
    TWideCustomDrawGrid::RowHeightsChanged();
    if (!FAttached.empty()) InvalidateAllControls(this);
    TellWatchers(&TCellWatcher::GridChanged);
}

void TZRDrawGrid::BoundsChanged() {
    // Moved or resized: the cells moved with it, and more or fewer of them are in view.
    TWideCustomDrawGrid::BoundsChanged();
    if (!FAttached.empty()) InvalidateAllControls(this);
    TellWatchers(&TCellWatcher::GridChanged);
}

void TZRDrawGrid::TopLeftChanged() {
    // OnTopLeftChanged (bound to the attached controls once one is attached) first.
    TWideCustomDrawGrid::TopLeftChanged();
    TellWatchers(&TCellWatcher::GridScrolled);
}

void TZRDrawGrid::VisibleChanged() {
    TWideCustomDrawGrid::VisibleChanged();
    if (!FAttached.empty()) InvalidateAllControls(this);
    TellWatchers(&TCellWatcher::GridChanged);
}

void TZRDrawGrid::EnabledChanged() {
    TWideCustomDrawGrid::EnabledChanged();
    TellWatchers(&TCellWatcher::GridChanged);
}

// --- column fitting ----------------------------------------------------------------------------

void TZRDrawGrid::AdjustColsToClient(bool force) {
    const int count = ColCount();
    if (force || FSavedWidthsTotal == 0 || static_cast<int>(FSavedWidths.size()) != count) {
        FSavedWidthsTotal = 0;
        FSavedWidths.clear();
        for (int i = 0; i < count; ++i) {
            FSavedWidthsTotal += ColWidths(i);
            FSavedWidths.push_back(ColWidths(i));
        }
    }
    if (FSavedWidthsTotal == 0 || static_cast<int>(FSavedWidths.size()) != count) return;
    for (int i = 0; i < count; ++i) {
        // The client width is read again each time: a scroll bar may come or go on the way.
        const long long width = static_cast<long long>(ClientWidth()) * FSavedWidths[i] / FSavedWidthsTotal;
        SetColWidths(i, static_cast<int>(width));
    }
}

// --- moving the current cell -------------------------------------------------------------------

void TZRDrawGrid::MoveRow(int delta) {
    // Without data rows there is no row to go to.
    if (RowCount() <= FixedRows()) return;
    const long long t = static_cast<long long>(Row()) + delta;
    SetRow(t < FixedRows() ? FixedRows() : t >= RowCount() ? RowCount() - 1 : static_cast<int>(t));
}

void TZRDrawGrid::MoveCol(int delta) {
    if (ColCount() <= FixedCols()) return;
    const long long t = static_cast<long long>(Col()) + delta;
    SetCol(t < FixedCols() ? FixedCols() : t >= ColCount() ? ColCount() - 1 : static_cast<int>(t));
}

void TZRDrawGrid::DoLoadValue(int ACol, int ARow) { OnLoadValue(this, ACol, ARow); }

void TZRDrawGrid::DoSaveValue(int ACol, int ARow) {
    if (!OnSaveValue) return;
    OnSaveValue(this, ACol, ARow);
    InvalidateRow(ToAbsRow(ARow));
}

// --- mouse -----------------------------------------------------------------------------------------

void TZRDrawGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    FTitleClicked = false;
    if (button == mbLeft) {
        const TGridCoord cell = MouseCoord(x, y);
        // A press on no cell (row -1) counts as a title press too: no cell click follows.
        if (cell.Y < FixedRows()) {
            const int col = cell.X + 1;
            if (shift.Contains(ssLeft) && !shift.Contains(ssDouble)) {
                if (OnClickTitle && col > 0) OnClickTitle(this, col);
            } else if (shift.Contains(ssDouble)) {
                if (OnDblClickTitle && col > 0) OnDblClickTitle(this, col);
            }
            FTitleClicked = true;
        }
    } else if (button == mbRight && PopupMenu()) {
        // The menu acts on the cell under the mouse, unless that lies in the selection.
        const TGridCoord cell = MouseCoord(x, y);
        if (!Selection().Contains(cell.X, cell.Y) && cell.Y >= FixedRows() && cell.X >= FixedCols()) {
            SetCol(cell.X);
            SetRow(cell.Y);
        }
    }
    TWideCustomDrawGrid::MouseDown(button, shift, x, y);
}

void TZRDrawGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TWideCustomDrawGrid::MouseUp(button, shift, x, y);
}

void TZRDrawGrid::MouseMove(TShiftState shift, int x, int y) { TWideCustomDrawGrid::MouseMove(shift, x, y); }

void TZRDrawGrid::Click() {
    TWideCustomDrawGrid::Click();
    if (OnClickCell && !FTitleClicked) OnClickCell(this, FromAbsCol(Col()), FromAbsRow(Row()));
}

void TZRDrawGrid::DblClick() {
    TWideCustomDrawGrid::DblClick();
    if (OnDblClickCell && !FTitleClicked) {
        OnDblClickCell(this, FromAbsCol(Col()), FromAbsRow(Row()));
        InvalidateRow(Row());
    }
}

// --- drawing -------------------------------------------------------------------------------------

void TZRDrawGrid::DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    TCanvas& c = Canvas();
    c.Font().Assign(Font());
    c.Brush().SetColor(Color());
    // The handler paints the whole cell, titles included, in data coordinates.
    OnDrawCell(this, FromAbsCol(col), FromAbsRow(row), rect, state);
}

namespace Zrdrawgrid {
void Register() { RegisterComponents("Korvane", {&TZRDrawGrid::StaticClass()}); }
}  // namespace Zrdrawgrid

}  // namespace korvane
