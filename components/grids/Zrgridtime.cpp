/*
 * Runs one in-place time edit of a grid cell through a TZRGridBinding, in the same steps as the
 * other in-grid editors. Active commits the pending edit, reopens over the grid's current row and
 * loads it. UpdateSave saves only when the 64-bit time value differs from the one read after the
 * load. MoveRow hands a shift of rows to the binding.
 */
#include "components/grids/Zrgridtime.h"

#include "framework/core/keys.h"

namespace korvane {

DEFINE_CLASS(TZRGridTime, TZREditTime,
    b.Property("Grid", &TZRGridTime::Grid, &TZRGridTime::SetGrid)
     .Property("ColGrid", &TZRGridTime::ColGrid, &TZRGridTime::SetColGrid, 0))

TZRGridTime::TZRGridTime(TComponent* owner) : TZREditTime(owner), FBinding(*this, [this] { UpdateSave(); }) {
    SetVisible(false);
    SetParentCtl3D(false);
    SetCtl3D(false);
}

TZRGridTime::~TZRGridTime() = default;

void TZRGridTime::Active() {
    if (!FBinding.CanEdit()) return;
    UpdateSave();
    // The save handler may have changed the grid; a cell that cannot be shown is not edited.
    if (!FBinding.CanEdit() || !FBinding.Open()) return;
    FBinding.Grid()->DoLoadValue(FBinding.ColGrid(), FBinding.Row());
    // Kept as the full 64-bit value, so the comparison in UpdateSave loses nothing to a narrower
    // int.
    FLoadedValue = GetValue64();
    if (Visible()) SetFocus();
}

void TZRGridTime::UpdatePosition() {
    if (FBinding.CanEdit()) FBinding.Place();
}

void TZRGridTime::UpdateSave() { FBinding.Save(GetValue64() != FLoadedValue); }

void TZRGridTime::MoveRow(int delta) { FBinding.FollowShift(delta); }

void TZRGridTime::DoExit() {
    TZREditTime::DoExit();
    UpdateSave();
    SetVisible(false);
}

void TZRGridTime::KeyDown(unsigned short& key, TShiftState shift) {
    // The binding sees each key before the time edit does, with Active as the way to reopen on
    // another row.
    FBinding.KeyDown(key, shift, true, true, [this] { Active(); });
    TZREditTime::KeyDown(key, shift);
}

void TZRGridTime::KeyPress(char16_t& key) {
    FBinding.KeyPress(key, true, [this] { Active(); });
    TZREditTime::KeyPress(key);
}

bool TZRGridTime::WantsKey(unsigned short key, TShiftState shift) const {
    return key == VK_RETURN || key == VK_ESCAPE || TZREditTime::WantsKey(key, shift);
}

namespace Zrgridtime {
void Register() { RegisterComponents("Korvane", {&TZRGridTime::StaticClass()}); }
}  // namespace Zrgridtime

}  // namespace korvane
