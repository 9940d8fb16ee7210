/*
 * Builds a column of buttons under one owner and parent, each kPitch below the last, with a hidden
 * panel that SetCurrent moves beside the chosen button and shows. A click passes the button's
 * index to OnChoose, while SetCurrent only moves the mark.
 */
#include "examples/gallery/choice_column.h"

namespace {
constexpr int kGap = 4;  // between the mark and the buttons
}

TChoiceColumn::TChoiceColumn(TComponent& owner, TWinControl& parent, int x, int y, int width)
    : FOwner(owner), FParent(parent), FX(x), FY(y), FWidth(width) {
    FMark = new TPanel(&owner);
    FMark->SetParent(&parent);
    FMark->SetBevelOuter(bvNone);
    FMark->SetColor(clHighlight);
    FMark->SetVisible(false);
}

int TChoiceColumn::Add(const WideString& caption) {
    const int index = Count();
    auto* button = new TButton(&FOwner);
    button->SetParent(&FParent);
    // Button i sits at y = FY + i * 24 and x = FX + 8, past the mark and the gap, and is 21 high,
    // leaving 3 pixels before the next one.
    button->SetBounds(FX + kMarkWidth + kGap, FY + index * kPitch, FWidth - kMarkWidth - kGap, kPitch - 3);
    button->SetCaption(caption);
    button->OnClick = TNotifyEvent([this, index](TObject*) {
        if (OnChoose) OnChoose(index);
    });
    FButtons.push_back(button);
    return index;
}

void TChoiceColumn::SetCurrent(int index) {
    if (index < 0 || index >= Count()) return;
    FCurrent = index;
    const TButton& b = Button(index);
    FMark->SetBounds(FX, b.Top(), kMarkWidth, b.Height());
    FMark->SetVisible(true);
}
