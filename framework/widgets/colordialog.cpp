/*
 * Builds the desktop colour dialog from two swatch grids, three channel edits and a preview panel,
 * and registers it as the framework's colour dialog presenter. TColorGrid paints its cells and
 * exposes each swatch as an accessible list item. Clicks and arrow keys go through UserSelect,
 * which fires OnSelect. TColorDialogForm sends every new colour, whether from either grid or from
 * typed channels, through Choose, which stores it in FColor and repaints the swatch; unless the
 * channels were the source, it also rewrites the edits under FUpdating so their change events are
 * ignored. ShowColorDialog runs the form modally and always copies the custom colours back, but
 * copies the chosen colour only on OK.
 */
#include "framework/widgets/colordialog.h"

#include <algorithm>

#include "framework/core/strings.h"
#include "framework/widgets/style.h"

namespace korvane {

namespace {

// Splits a 0xRRGGBB literal into its three bytes, red from the top: 0x123456 gives red 0x12, green
// 0x34 and blue 0x56. Each uint8_t cast drops the bits above its byte.
constexpr TColor Hex(std::uint32_t rrggbb) {
    return RGB(static_cast<std::uint8_t>(rrggbb >> 16), static_cast<std::uint8_t>(rrggbb >> 8),
               static_cast<std::uint8_t>(rrggbb));
}

// Leading digits as a channel value, 0 to 255; no digits read 0.
int ChannelValue(const WideString& text) {
    int v = 0;
    for (char16_t c : text) {
        // The first non-digit ends the number, so a leading sign or space reads as 0.
        if (c < u'0' || c > u'9') break;
        // Clamping at every step keeps v at 255 or less, so long input cannot overflow: "300"
        // reads 3, 30, then 255, and "12a" reads 12.
        v = std::min(255, v * 10 + (c - u'0'));
    }
    return v;
}

}  // namespace

// =============================================================================================
// TColorGrid

DEFINE_CLASS(TColorGrid, TCustomControl, )

TColorGrid::TColorGrid(TComponent* owner, int columns, int rows)
    : TCustomControl(owner), FColumns(std::max(columns, 1)), FRows(std::max(rows, 1)),
      FColors(static_cast<std::size_t>(FColumns * FRows), clWhite) {
    // The size follows from the clamped counts, which are at least 1, so FColumns is never a zero
    // divisor in CellRect and CellAt. An 8 by 6 grid is 208 by 132 pixels.
    SetBounds(0, 0, FColumns * kCellWidth, FRows * kCellHeight);
    SetTabStop(true);
}

void TColorGrid::SetColors(int index, TColor color) {
    // at() throws std::out_of_range outside 0 to Count()-1. Only the changed cell is repainted.
    FColors.at(static_cast<std::size_t>(index)) = color;
    InvalidateRect(CellRect(index));
}

void TColorGrid::SetSelected(int index) {
    // Any out-of-range value, including anything below -1, clears the selection instead of
    // failing. Setting the current value again returns before any repaint or accessibility event.
    if (index < -1 || index >= Count()) index = -1;
    if (index == FSelected) return;
    FSelected = index;
    Invalidate();
    // Accessibility clients hear of every real change. The focus moves to the new swatch's part
    // only when the grid itself holds the focus and the selection was not cleared.
    if (AccListening()) {
        AccNotify(TAccEventKind::SelectionChanged, this);
        if (index >= 0 && Focused()) AccNotify(TAccEventKind::Focus, FAccItems.Part(index));
    }
}

TAccessible* TColorGrid::AccChild(int index) const {
    return index >= 0 && index < Count() ? FAccItems.Part(index) : nullptr;
}

bool TColorGrid::AccSelectChild(int index) {
    // UserSelect ignores out-of-range indices, so those report false. A valid index is selected
    // and OnSelect fires, just as for a click.
    UserSelect(index);
    return FSelected == index;
}

WideString TColorGrid::AccPartName(std::int64_t key) const {
    // Keys at or past Count() get an empty name; other names come from AccColorName of that
    // swatch's colour.
    if (key >= Count()) return {};
    return AccColorName(Colors(int(key)));
}

TAccStates TColorGrid::AccPartStates(std::int64_t key) const {
    if (key >= Count()) return {};
    TAccStates s = AccStates() * TAccStates{TAccState::Enabled, TAccState::Visible, TAccState::Showing};
    // Every swatch is selectable. Only the one at FSelected adds Selected, and it adds Focused as
    // well while the grid has the focus.
    s << TAccState::Selectable;
    if (int(key) == FSelected) {
        s << TAccState::Selected;
        if (Focused()) s << TAccState::Focused;
    }
    return s;
}

TRect TColorGrid::AccPartBounds(std::int64_t key) const {
    // CellRect is in grid coordinates, so it is shifted by the screen position of the grid's
    // client origin.
    const TPoint at = ClientToScreen({0, 0});
    return CellRect(int(key)).Offset(at.X, at.Y);
}

bool TColorGrid::AccPartAction(std::int64_t key, TAccAction action) {
    // Only Select is carried out. The short-circuit makes any other action return false without
    // touching the selection.
    return action == TAccAction::Select && AccSelectChild(int(key));
}

TRect TColorGrid::CellRect(int index) const {
    // Cells run row by row. With 8 columns, index 10 is column 2 in row 1, giving a 26 by 22 cell
    // at (52, 22).
    return Bounds(index % FColumns * kCellWidth, index / FColumns * kCellHeight, kCellWidth, kCellHeight);
}

int TColorGrid::CellAt(TPoint p) const {
    // Negative points are rejected first because integer division truncates toward zero: x = -5
    // would otherwise read as column 0.
    if (p.X < 0 || p.Y < 0) return -1;
    const int column = p.X / kCellWidth, row = p.Y / kCellHeight;
    // Points past the last column or row give -1, the same as no cell.
    return column < FColumns && row < FRows ? row * FColumns + column : -1;
}

void TColorGrid::UserSelect(int index) {
    // Out-of-range indices, such as -1 from a click outside every cell, are ignored, so OnSelect
    // fires only for a real swatch.
    if (index < 0 || index >= Count()) return;
    SetSelected(index);
    // OnSelect fires even when the index was already selected; in that case SetSelected returns
    // without change.
    OnSelect(this);
}

void TColorGrid::KeyDown(unsigned short& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    // With nothing selected, the move is worked out from cell 0, and the final call then selects
    // cell 0 itself whatever the key. This makes the first arrow press land on the first swatch.
    const int from = FSelected < 0 ? 0 : FSelected;
    const int column = from % FColumns, row = from / FColumns;
    int to;
    switch (key) {
        // Moves stop at the edges instead of wrapping. In an 8 by 6 grid, Down from 3 gives 11,
        // while Down from 43, in row 5, stays at 43.
        case VK_LEFT: to = column > 0 ? from - 1 : from; break;
        case VK_RIGHT: to = column < FColumns - 1 ? from + 1 : from; break;
        case VK_UP: to = row > 0 ? from - FColumns : from; break;
        case VK_DOWN: to = row < FRows - 1 ? from + FColumns : from; break;
        // Other keys are left to other handlers.
        default: return;
    }
    // Zeroing the key marks it as handled.
    key = 0;
    UserSelect(FSelected < 0 ? 0 : to);
}

void TColorGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        // The grid takes the focus before selecting, so SetSelected can also send the
        // accessibility focus event for the new swatch.
        if (!Focused() && CanFocus()) SetFocus();
        // A click past the last column or row selects nothing.
        UserSelect(CellAt({x, y}));
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TColorGrid::Paint() {
    TCanvas& c = Canvas();
    const TStyle& style = CurrentStyle();
    for (int i = 0; i < Count(); ++i) {
        const TRect cell = CellRect(i);
        // Each swatch sits 3 pixels in from its cell behind a sunken edge. DrawEdge returns the
        // area inside that edge, which is then filled with the colour.
        const TRect inside = style.DrawEdge(c, cell.Inflate(-3, -3), edSunken);
        c.Brush().SetColor(Colors(i));
        c.FillRect(inside);
        if (i == FSelected) {
            // The chosen swatch is framed in the text colour, around its sunken edge.
            c.Brush().SetColor(clWindowText);
            // The two one-pixel frames, 1 and 2 pixels in from the cell, fill the gap left by the
            // 3-pixel inset.
            c.FrameRect(cell.Inflate(-1, -1));
            c.FrameRect(cell.Inflate(-2, -2));
        }
    }
    // The focus rectangle is drawn last, over the whole cell, and only when something is selected.
    if (Focused() && FSelected >= 0) style.DrawFocus(c, CellRect(FSelected));
}

// =============================================================================================
// TColorDialogForm

const std::array<TColor, 48>& TColorDialogForm::BasicColors() {
    // The array is built once, on the first call, and shared. The grid and both colour lookups
    // therefore compare against the same 48 values.
    static const std::array<TColor, 48> colors = {
        Hex(0xFF8080), Hex(0xFFFF80), Hex(0x80FF80), Hex(0x00FF80), Hex(0x80FFFF), Hex(0x0080FF), Hex(0xFF80C0), Hex(0xFF80FF),
        Hex(0xFF0000), Hex(0xFFFF00), Hex(0x80FF00), Hex(0x00FF40), Hex(0x00FFFF), Hex(0x0080C0), Hex(0x8080C0), Hex(0xFF00FF),
        Hex(0x804040), Hex(0xFF8040), Hex(0x00FF00), Hex(0x008080), Hex(0x004080), Hex(0x8080FF), Hex(0x800040), Hex(0xFF0080),
        Hex(0x800000), Hex(0xFF8000), Hex(0x008000), Hex(0x008040), Hex(0x0000FF), Hex(0x0000A0), Hex(0x800080), Hex(0x8000FF),
        Hex(0x400000), Hex(0x804000), Hex(0x004000), Hex(0x004040), Hex(0x000080), Hex(0x000040), Hex(0x400040), Hex(0x400080),
        Hex(0x000000), Hex(0x808000), Hex(0x808040), Hex(0x808080), Hex(0x408080), Hex(0xC0C0C0), Hex(0x400040), Hex(0xFFFFFF),
    };
    return colors;
}

DEFINE_CLASS(TColorDialogForm, TForm, )

TColorDialogForm::TColorDialogForm(const TColorDialogRequest& request)
    : TForm(nullptr), FInitial(request.Color), FColor(ColorToRGB(request.Color)) {
    SetCaption(u"Color");
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    Font().SetName("Microsoft Sans Serif");
    Font().SetHeight(-11);

    // The right-hand column starts past the 8-column grid, at 8 + 208 + 16 = 232 pixels.
    constexpr int kMargin = 8, kLabelGap = 16, kRight = kMargin + 8 * TColorGrid::kCellWidth + 16;
    constexpr int kRightWidth = 130;
    // Each helper creates a control owned by the form and parents it to the form.
    auto label = [this](int x, int y, const WideString& text) {
        auto* l = new TLabel(this);
        l->SetParent(this);
        l->SetLeft(x);
        l->SetTop(y);
        l->SetCaption(text);
    };
    auto button = [this](int x, int y, int w, const WideString& caption) {
        auto* b = new TButton(this);
        b->SetParent(this);
        b->SetBounds(x, y, w, 23);
        b->SetCaption(caption);
        return b;
    };

    label(kMargin, kMargin, u"&Basic colors:");
    FBasic = new TColorGrid(this, 8, 6);
    FBasic->SetParent(this);
    FBasic->SetBounds(kMargin, kMargin + kLabelGap, FBasic->Width(), FBasic->Height());
    // The 8 by 6 grid has exactly 48 cells, matching BasicColors, so every index is in range.
    for (int i = 0; i < FBasic->Count(); ++i) FBasic->SetColors(i, BasicColors()[static_cast<std::size_t>(i)]);

    const int customTop = FBasic->Top() + FBasic->Height() + 8;
    label(kMargin, customTop, u"&Custom colors:");
    FCustom = new TColorGrid(this, 8, 2);
    FCustom->SetParent(this);
    FCustom->SetBounds(kMargin, customTop + kLabelGap, FCustom->Width(), FCustom->Height());
    // The request's custom colours fill the 8 by 2 grid, one per cell, 16 in all.
    for (int i = 0; i < FCustom->Count(); ++i) FCustom->SetColors(i, request.CustomColors[static_cast<std::size_t>(i)]);

    label(kRight, kMargin, u"Color");
    FSwatch = new TPanel(this);
    FSwatch->SetParent(this);
    FSwatch->SetBounds(kRight, kMargin + kLabelGap, kRightWidth, 60);
    FSwatch->SetBevelOuter(bvLowered);
    int y = FSwatch->Top() + FSwatch->Height() + 12;
    const char16_t* names[3] = {u"&Red:", u"&Green:", u"&Blue:"};
    for (int k = 0; k < 3; ++k) {
        label(kRight, y + 4, names[k]);
        auto* edit = new TWideEdit(this);
        edit->SetParent(this);
        edit->SetBounds(kRight + 50, y, 50, 21);
        // Three digits are enough for 0 to 255; ChannelValue clamps larger values.
        edit->SetMaxLength(3);
        // Every change to an edit, typed or set by Choose, reaches ChannelTyped, which ignores it
        // while FUpdating is set.
        edit->OnChange = [this](TObject*) { ChannelTyped(); };
        FChannels[static_cast<std::size_t>(k)] = edit;
        y += 28;
    }
    FAdd = button(kRight, FCustom->Top(), kRightWidth, u"&Add to Custom Colors");
    FAdd->OnClick = [this](TObject*) { AddCustom(); };

    // The buttons sit 12 pixels below the custom grid. The client area reaches 8 pixels past their
    // 23-pixel height and past the right column's 130-pixel width.
    const int bottom = FCustom->Top() + FCustom->Height() + 12;
    FOk = button(kMargin, bottom, 75, u"OK");
    FOk->SetModalResult(mrOk);
    FOk->SetDefault(true);
    FCancel = button(kMargin + 83, bottom, 75, u"Cancel");
    FCancel->SetModalResult(mrCancel);
    FCancel->SetCancel(true);
    SetClientSize(kRight + kRightWidth + kMargin, bottom + 23 + kMargin);

    // Choosing in one grid clears the other grid's selection, so only one swatch shows as chosen.
    // SetSelected fires no OnSelect, so this does not bounce between the grids.
    FBasic->OnSelect = [this](TObject*) {
        FCustom->SetSelected(-1);
        Choose(ColorToRGB(FBasic->Colors(FBasic->Selected())), false);
    };
    FCustom->OnSelect = [this](TObject*) {
        FBasic->SetSelected(-1);
        Choose(ColorToRGB(FCustom->Colors(FCustom->Selected())), false);
    };

    // The colour it starts from shows as if chosen, without counting as a choice.
    Choose(FColor, false);
    // Choose sets FChanged, so it is cleared here: an untouched dialog returns the request's
    // colour exactly.
    FChanged = false;
    const auto& basic = BasicColors();
    // The starting colour is selected in the basic grid only when it matches one of the 48.
    // Otherwise neither grid shows a selection.
    const auto found = std::find_if(basic.begin(), basic.end(), [this](TColor c) { return ColorToRGB(c) == FColor; });
    if (found != basic.end()) FBasic->SetSelected(static_cast<int>(found - basic.begin()));
    SetActiveControl(FBasic);
}

std::array<TColor, 16> TColorDialogForm::CustomColors() const {
    std::array<TColor, 16> colors;
    // The colours are read back from the grid, so they include any added with the Add button.
    for (int i = 0; i < 16; ++i) colors[static_cast<std::size_t>(i)] = FCustom->Colors(i);
    return colors;
}

void TColorDialogForm::Choose(std::uint32_t rgb, bool fromChannels) {
    // Only the low 24 bits are kept.
    FColor = rgb & 0xFFFFFF;
    FChanged = true;
    FSwatch->SetColor(MakeTColor(FColor));
    // When the edits were the source, their text is left alone, so a typed "007" stays as typed
    // instead of being rewritten as 7.
    if (fromChannels) return;
    // FUpdating makes each SetText's change event return early in ChannelTyped. Without it, the
    // colour would be rebuilt from half-updated edits.
    FUpdating = true;
    FChannels[0]->SetText(IntToWide(GetRValue(FColor)));
    FChannels[1]->SetText(IntToWide(GetGValue(FColor)));
    FChannels[2]->SetText(IntToWide(GetBValue(FColor)));
    FUpdating = false;
}

void TColorDialogForm::ChannelTyped() {
    if (FUpdating) return;
    // Each edit reads as its leading digits clamped to 255; an empty edit counts as 0.
    const std::uint32_t rgb = ColorToRGB(RGB(static_cast<std::uint8_t>(ChannelValue(FChannels[0]->Text())),
                                             static_cast<std::uint8_t>(ChannelValue(FChannels[1]->Text())),
                                             static_cast<std::uint8_t>(ChannelValue(FChannels[2]->Text()))));
    // A typed colour that is a basic one shows selected there; any other leaves both grids without
    // a selection.
    const auto& basic = BasicColors();
    const auto found = std::find_if(basic.begin(), basic.end(), [rgb](TColor c) { return ColorToRGB(c) == rgb; });
    FBasic->SetSelected(found == basic.end() ? -1 : static_cast<int>(found - basic.begin()));
    FCustom->SetSelected(-1);
    Choose(rgb, true);
}

void TColorDialogForm::AddCustom() {
    // A selected custom swatch is overwritten. Otherwise FNextCustom, starting at 0, picks the
    // slot.
    const int slot = FCustom->Selected() >= 0 ? FCustom->Selected() : FNextCustom;
    FCustom->SetColors(slot, MakeTColor(FColor));
    // The next slot wraps after the last: adding into slot 15 sets it to 0, and adding into a
    // selected slot 4 makes the next automatic slot 5.
    FNextCustom = (slot + 1) % FCustom->Count();
}

bool ShowColorDialog(TColorDialogRequest& request) {
    TColorDialogForm form(request);
    const bool confirmed = form.ShowModal() == mrOk;
    request.CustomColors = form.CustomColors();
    if (confirmed) request.Color = form.Color();
    return confirmed;
}

namespace colordialog {
// Hands ShowColorDialog to the framework's colour-dialog hook.
void Register() { SetColorDialogPresenter(ShowColorDialog); }
}  // namespace colordialog

}  // namespace korvane
