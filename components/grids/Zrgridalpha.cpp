/*
 * Runs one in-place text edit of a grid cell through a TZRGridBinding that holds the grid, the
 * column and the pending row. Active commits the last edit, opens the editor over the grid's
 * current row and asks the application to load it. UpdateSave compares the text with FLoadedValue,
 * so only a change reaches OnSaveValue. Each key handler lets the binding act first and gives it
 * Active as the way to reopen the editor on another row.
 */
#include "components/grids/Zrgridalpha.h"

#include "framework/core/keys.h"

namespace korvane {

DEFINE_CLASS(TZRGridAlpha, TZREditAlpha,
    b.Property("Grid", &TZRGridAlpha::Grid, &TZRGridAlpha::SetGrid)
     .Property("ColGrid", &TZRGridAlpha::ColGrid, &TZRGridAlpha::SetColGrid, 0))

TZRGridAlpha::TZRGridAlpha(TComponent* owner) : TZREditAlpha(owner), FBinding(*this, [this] { UpdateSave(); }) {
    SetVisible(false);
    SetParentCtl3D(false);
    SetCtl3D(false);
}

TZRGridAlpha::~TZRGridAlpha() = default;

void TZRGridAlpha::Active() {
    if (!FBinding.CanEdit()) return;
    UpdateSave();
    // The save handler may have changed the grid; a cell that cannot be shown is not edited.
    if (!FBinding.CanEdit() || !FBinding.Open()) return;
    FBinding.Grid()->DoLoadValue(FBinding.ColGrid(), FBinding.Row());
    // Taken after the load, so a text the user leaves as OnLoadValue set it, say "12", compares
    // equal and nothing is saved.
    FLoadedValue = Text();
    if (Visible()) SetFocus();
}

void TZRGridAlpha::UpdatePosition() {
    if (FBinding.CanEdit()) FBinding.Place();
}

void TZRGridAlpha::UpdateSave() { FBinding.Save(Text() != FLoadedValue); }

void TZRGridAlpha::DoExit() {
    TZREditAlpha::DoExit();
    UpdateSave();
    SetVisible(false);
}

void TZRGridAlpha::KeyDown(unsigned short& key, TShiftState shift) {
    FBinding.KeyDown(key, shift, true, true, [this] { Active(); });
    TZREditAlpha::KeyDown(key, shift);
}

void TZRGridAlpha::KeyPress(char16_t& key) {
    FBinding.KeyPress(key, true, [this] { Active(); });
    TZREditAlpha::KeyPress(key);
}

bool TZRGridAlpha::WantsKey(unsigned short key, TShiftState shift) const {
    return key == VK_RETURN || key == VK_ESCAPE || TZREditAlpha::WantsKey(key, shift);
}

namespace Zrgridalpha {
void Register() { RegisterComponents("Korvane", {&TZRGridAlpha::StaticClass()}); }
}  // namespace Zrgridalpha

}  // namespace korvane
