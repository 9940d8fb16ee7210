/*
 * Runs one in-place numeric edit of a grid cell through a TZRGridBinding. Active commits the
 * pending edit, reopens over the grid's current row and loads it. UpdateSave hands the binding a
 * change only when Value differs from the one loaded. AutoMove goes to the binding's key handling
 * where the other editors pass a constant true, and MoveRow lets the binding carry a shown edit
 * along a shift of rows.
 */
#include "components/grids/Zrgridnum.h"

#include "framework/core/keys.h"

namespace korvane {

DEFINE_CLASS(TZRGridNum, TZREditNum,
    b.Property("Grid", &TZRGridNum::Grid, &TZRGridNum::SetGrid)
     .Property("ColGrid", &TZRGridNum::ColGrid, &TZRGridNum::SetColGrid, 0)
     .Property("AutoMove", &TZRGridNum::AutoMove, &TZRGridNum::SetAutoMove, true))

TZRGridNum::TZRGridNum(TComponent* owner) : TZREditNum(owner), FBinding(*this, [this] { UpdateSave(); }) {
    SetVisible(false);
    SetParentCtl3D(false);
    SetCtl3D(false);
}

TZRGridNum::~TZRGridNum() = default;

void TZRGridNum::Active() {
    if (!FBinding.CanEdit()) return;
    UpdateSave();
    // The save handler may have changed the grid; a cell that cannot be shown is not edited.
    if (!FBinding.CanEdit() || !FBinding.Open()) return;
    FBinding.Grid()->DoLoadValue(FBinding.ColGrid(), FBinding.Row());
    // Read after the load, so a number the user leaves untouched compares equal and nothing is
    // saved.
    FLoadedValue = GetValue();
    if (Visible()) SetFocus();
}

void TZRGridNum::UpdatePosition() {
    if (FBinding.CanEdit()) FBinding.Place();
}

void TZRGridNum::UpdateSave() { FBinding.Save(GetValue() != FLoadedValue); }

void TZRGridNum::MoveRow(int delta) { FBinding.FollowShift(delta); }

void TZRGridNum::DoExit() {
    TZREditNum::DoExit();
    UpdateSave();
    SetVisible(false);
}

void TZRGridNum::KeyDown(unsigned short& key, TShiftState shift) {
    FBinding.KeyDown(key, shift, true, FAutoMove, [this] { Active(); });
    TZREditNum::KeyDown(key, shift);
}

void TZRGridNum::KeyPress(char16_t& key) {
    FBinding.KeyPress(key, FAutoMove, [this] { Active(); });
    TZREditNum::KeyPress(key);
}

bool TZRGridNum::WantsKey(unsigned short key, TShiftState shift) const {
    return key == VK_RETURN || key == VK_ESCAPE || TZREditNum::WantsKey(key, shift);
}

namespace Zrgridnum {
void Register() { RegisterComponents("Korvane", {&TZRGridNum::StaticClass()}); }
}  // namespace Zrgridnum

}  // namespace korvane
