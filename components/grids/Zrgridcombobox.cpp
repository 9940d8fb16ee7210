/*
 * Runs one in-place combo box edit of a grid cell through a TZRGridBinding, in the same steps as
 * the other in-grid editors. Active commits the pending edit, reopens over the grid's current row
 * and loads it. UpdateSave hands the binding a change only when the selected Value differs from
 * the loaded one. It differs from them only in the minimum width it passes to the binding each
 * time it opens or places the editor.
 */
#include "components/grids/Zrgridcombobox.h"

#include "framework/core/keys.h"

namespace korvane {

namespace {
constexpr int kComboMinWidth = 100;  // a narrow column still shows the choices
}  // namespace

DEFINE_CLASS(TZRGridComboBox, TZRComboBox,
    b.Property("Grid", &TZRGridComboBox::Grid, &TZRGridComboBox::SetGrid)
     .Property("ColGrid", &TZRGridComboBox::ColGrid, &TZRGridComboBox::SetColGrid, 0))

TZRGridComboBox::TZRGridComboBox(TComponent* owner) : TZRComboBox(owner), FBinding(*this, [this] { UpdateSave(); }) {
    // Hidden until Active opens it over a cell.
    SetVisible(false);
}

TZRGridComboBox::~TZRGridComboBox() = default;

void TZRGridComboBox::Active() {
    if (!FBinding.CanEdit()) return;
    UpdateSave();
    // The save handler may have changed the grid; a cell that cannot be shown is not edited.
    if (!FBinding.CanEdit() || !FBinding.Open(kComboMinWidth)) return;
    SetValue(0);
    FBinding.Grid()->DoLoadValue(FBinding.ColGrid(), FBinding.Row());
    // Value is reset to 0 before the load, so a handler that sets nothing leaves FLoadedValue at
    // 0. Only picking another choice then counts as a change.
    FLoadedValue = GetValue();
    if (Visible()) SetFocus();
}

void TZRGridComboBox::UpdatePosition() {
    if (FBinding.CanEdit()) FBinding.Place(kComboMinWidth);
}

void TZRGridComboBox::UpdateSave() { FBinding.Save(GetValue() != FLoadedValue); }

void TZRGridComboBox::DoExit() {
    TZRComboBox::DoExit();
    UpdateSave();
    SetVisible(false);
}

void TZRGridComboBox::KeyDown(unsigned short& key, TShiftState shift) {
    // The binding sees each key before the combo box does, with Active as the way to reopen on
    // another row.
    FBinding.KeyDown(key, shift, true, true, [this] { Active(); });
    TZRComboBox::KeyDown(key, shift);
}

void TZRGridComboBox::KeyPress(char16_t& key) {
    FBinding.KeyPress(key, true, [this] { Active(); });
    TZRComboBox::KeyPress(key);
}

bool TZRGridComboBox::WantsKey(unsigned short key, TShiftState shift) const {
    return key == VK_RETURN || key == VK_ESCAPE || TZRComboBox::WantsKey(key, shift);
}

namespace Zrgridcombobox {
void Register() { RegisterComponents("Korvane", {&TZRGridComboBox::StaticClass()}); }
}  // namespace Zrgridcombobox

}  // namespace korvane
