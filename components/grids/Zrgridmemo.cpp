#include "components/grids/Zrgridmemo.h"

#include "framework/core/keys.h"

namespace korvane {

DEFINE_CLASS(TZRGridMemo, TZRMemo,
    b.Property("Grid", &TZRGridMemo::Grid, &TZRGridMemo::SetGrid)
     .Property("ColGrid", &TZRGridMemo::ColGrid, &TZRGridMemo::SetColGrid, 0))

TZRGridMemo::TZRGridMemo(TComponent* owner) : TZRMemo(owner), FBinding(*this, [this] { UpdateSave(); }) {
    SetVisible(false);
    SetParentCtl3D(false);
    SetCtl3D(false);
}

TZRGridMemo::~TZRGridMemo() = default;

void TZRGridMemo::Active() {
    if (!FBinding.CanEdit()) return;
    UpdateSave();
    // The save handler may have changed the grid; a cell that cannot be shown is not edited.
    if (!FBinding.CanEdit() || !FBinding.Place()) return;
    FBinding.Grid()->DoLoadValue(FBinding.ColGrid(), FBinding.Row());
    SetVisible(true);
    SetFocus();
}

void TZRGridMemo::UpdatePosition() {
    if (FBinding.CanEdit()) FBinding.Place();
}

void TZRGridMemo::UpdateSave() { FBinding.Save(true); }

void TZRGridMemo::DoExit() {
    TZRMemo::DoExit();
    UpdateSave();
    SetVisible(false);
}

void TZRGridMemo::KeyDown(unsigned short& key, TShiftState shift) {
    // Up and Down move between the memo's lines; a page key moves one row.
    const bool page = (key == VK_PRIOR || key == VK_NEXT) && TZRGridBinding::IsRowKey(key, shift);
    if (page) {
        const int step = key == VK_PRIOR ? -1 : 1;
        key = 0;
        FBinding.LeaveAndMove(step, true, [this] { Active(); });
    } else {
        FBinding.KeyDown(key, shift, false, false, {});
    }
    TZRMemo::KeyDown(key, shift);
}

bool TZRGridMemo::WantsKey(unsigned short key, TShiftState shift) const {
    return key == VK_ESCAPE || TZRMemo::WantsKey(key, shift);
}

namespace Zrgridmemo {
void Register() { RegisterComponents("Korvane", {&TZRGridMemo::StaticClass()}); }
}  // namespace Zrgridmemo

}  // namespace korvane
