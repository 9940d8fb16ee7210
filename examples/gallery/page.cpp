#include "examples/gallery/page.h"

#include "framework/graphics/fonts.h"
#include "framework/widgets/extctrls.h"

namespace {

// Live values sit on the text line of a 21-pixel edit placed at the row's y.
constexpr int kCaptionDrop = 4;

}  // namespace

TLabel* TPageBuilder::Text(int x, int y, const WideString& text, TWinControl* parent) {
    auto* label = new TLabel(&FOwner);
    label->SetParent(parent ? parent : &FSurface);
    label->SetLeft(x);
    label->SetTop(y);
    label->SetCaption(text);
    return label;
}

TLabel* TPageBuilder::RowCaption(int y, const WideString& text, TWinControl* parent, int beside) {
    // Centred on a control `beside` pixels tall placed at the row's y, as its own text is.
    TLabel* label = Text(layout::kMargin, y, text, parent);
    label->SetTop(y + (beside - label->Height()) / 2);
    return label;
}

TLabel* TPageBuilder::Heading(int y, const WideString& text) {
    TLabel* label = Text(layout::kMargin, y, text);
    label->Font().SetStyle({fsBold});
    // An etched rule from the title to the page's right margin, through the middle of the text.
    const int x = label->Left() + label->Width() + 8;
    auto* rule = Add<TPanel>(x, y + label->Height() / 2, layout::kPageWidth - layout::kMargin - x, 2);
    rule->SetBevelOuter(bvLowered);
    return label;
}

TLabel* TPageBuilder::Live(int x, int y, int width, TWinControl* parent) {
    TLabel* label = Text(x, y + kCaptionDrop, WideString(), parent);
    label->SetAutoSize(false);
    label->SetWidth(width);
    label->SetHeight(label->Font().Instance().CellHeight() + 2);
    return label;
}

TButton* TPageBuilder::Button(int x, int y, const WideString& caption, int width, TWinControl* parent) {
    auto* button = Add<TButton>(x, y, width, layout::kButtonHeight, parent);
    button->SetCaption(caption);
    return button;
}

WideString GroupedNumber(long long value) {
    const bool negative = value < 0;
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value) : value;
    WideString digits;
    int count = 0;
    do {
        if (count > 0 && count % 3 == 0) digits.insert(digits.begin(), u',');
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
        magnitude /= 10;
        ++count;
    } while (magnitude != 0);
    return negative ? u"-" + digits : digits;
}
