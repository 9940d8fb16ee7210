// The colour dialog the framework shows on the desktop: the 48 basic colours, 16 custom colours
// the user can keep, red, green and blue typed in, and a swatch of the colour chosen.
#pragma once

#include "framework/accessibility/parts.h"

#include <array>
#include <vector>

#include "framework/controls/commondialogs.h"
#include "framework/controls/forms.h"
#include "framework/widgets/edits.h"
#include "framework/widgets/extctrls.h"
#include "framework/widgets/stdctrls.h"

namespace korvane {

// A grid of colour swatches, one of them selected: the mouse and the arrow keys choose one.
class TColorGrid : public TCustomControl, private IAccPartHost {
    PUBLISHED_CLASS(TColorGrid)
public:
    static constexpr int kCellWidth = 26;
    static constexpr int kCellHeight = 22;

    TColorGrid(TComponent* owner, int columns, int rows);

    int Columns() const { return FColumns; }
    int Rows() const { return FRows; }
    int Count() const { return FColumns * FRows; }
    TColor Colors(int index) const { return FColors.at(static_cast<std::size_t>(index)); }
    void SetColors(int index, TColor color);
    // -1: none. Setting it fires nothing.
    int Selected() const { return FSelected; }
    void SetSelected(int index);
    // The cell of a swatch, in the grid's coordinates.
    TRect CellRect(int index) const;
    int CellAt(TPoint p) const;

    // The user selected a swatch.
    TNotifyEvent OnSelect;

    // A list of swatches, each named by its colour.
    TAccRole AccRole() const override { return TAccRole::List; }
    int AccChildCount() const override { return Count(); }
    TAccessible* AccChild(int index) const override;
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Selection}; }
    bool AccIsChildSelected(int index) const override { return index >= 0 && index == FSelected; }
    bool AccSelectChild(int index) override;

    void KeyDown(unsigned short& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

protected:
    void Paint() override;

private:
    TAccRole AccPartRole(std::int64_t) const override { return TAccRole::ListItem; }
    WideString AccPartName(std::int64_t key) const override;
    TAccStates AccPartStates(std::int64_t key) const override;
    TRect AccPartBounds(std::int64_t key) const override;
    int AccPartIndex(std::int64_t key) const override { return key < Count() ? int(key) : -1; }
    TAccActions AccPartActions(std::int64_t) const override { return {TAccAction::Select}; }
    bool AccPartAction(std::int64_t key, TAccAction action) override;

    void UserSelect(int index);

    int FColumns;
    int FRows;
    std::vector<TColor> FColors;
    int FSelected = -1;
    mutable TAccParts FAccItems{*this, *this};
};

class TColorDialogForm : public TForm {
    PUBLISHED_CLASS(TColorDialogForm)
public:
    // The classic 48, row by row.
    static const std::array<TColor, 48>& BasicColors();

    explicit TColorDialogForm(const TColorDialogRequest& request);

    // The colour the dialog holds now: the one it started from until the user chose another.
    TColor Color() const { return FChanged ? MakeTColor(FColor) : FInitial; }
    std::array<TColor, 16> CustomColors() const;

    TColorGrid& BasicGrid() { return *FBasic; }
    TColorGrid& CustomGrid() { return *FCustom; }
    TWideEdit& RedEdit() { return *FChannels[0]; }
    TWideEdit& GreenEdit() { return *FChannels[1]; }
    TWideEdit& BlueEdit() { return *FChannels[2]; }
    TPanel& Swatch() { return *FSwatch; }
    TButton& AddButton() { return *FAdd; }
    TButton& OkButton() { return *FOk; }
    TButton& CancelButton() { return *FCancel; }

private:
    // A new colour from the grids or the channel edits: everything else follows it.
    void Choose(std::uint32_t rgb, bool fromChannels);
    void ChannelTyped();
    void AddCustom();

    TColor FInitial;
    std::uint32_t FColor;  // 0x00BBGGRR
    bool FChanged = false;
    bool FUpdating = false;
    int FNextCustom = 0;
    TColorGrid* FBasic;
    TColorGrid* FCustom;
    std::array<TWideEdit*, 3> FChannels{};
    TPanel* FSwatch;
    TButton* FAdd;
    TButton* FOk;
    TButton* FCancel;
};

// Shows the dialog now, whatever hook is set.
bool ShowColorDialog(TColorDialogRequest& request);

namespace colordialog {
// Makes the colour dialogs show this dialog.
void Register();
}  // namespace colordialog

}  // namespace korvane
