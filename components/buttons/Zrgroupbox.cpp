#include "components/buttons/Zrgroupbox.h"

#include <algorithm>

#include "framework/core/strings.h"
#include "framework/graphics/fonts.h"
#include "framework/platform/system.h"

namespace korvane {

namespace {

constexpr int kFrameInset = 8;   // the frame's left and right sides lie this far inside
constexpr int kFrameTop = 7;     // through the middle of the caption's line
constexpr int kCaptionLeft = 18;

struct TCaptionLook {
    std::uint32_t activeCaption;  // the scheme's active caption colour this look goes with
    TColor caption;
    int corner;
};

// The desktop schemes the library was drawn for; any other keeps the active caption colour.
constexpr TCaptionLook kLooks[] = {
    {0x00C0C0C0, MakeTColor(0x00D54600), 9},
    {0x0069A18B, MakeTColor(0x000A5499), 9},
    {0x00D1B499, MakeTColor(0x00503C32), 6},
};

const TCaptionLook* LookInForce() {
    const std::uint32_t active = ColorToRGB(clActiveCaption);
    for (const TCaptionLook& look : kLooks)
        if (look.activeCaption == active) return &look;
    return nullptr;
}

}  // namespace

DEFINE_CLASS(TZRGroupBox, TWideCustomGroupBox,
    b.Publish({"Cursor", "Hint", "HelpType", "HelpKeyword", "HelpContext", "Align", "Anchors", "Caption"});
    b.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false);
    b.Publish({"TabOrder", "Visible"});
    b.Property("AutoLoadMessage", &TZRGroupBox::AutoLoadMessage, &TZRGroupBox::SetAutoLoadMessage, false))

TZRGroupBox::TZRGroupBox(TComponent* owner) : TWideCustomGroupBox(owner) {
    SetParentColor(true);
    SetParentFont(false);
    Font().SetName("Microsoft Sans Serif");
    Font().SetHeight(-11);
}

TZRGroupBox::~TZRGroupBox() = default;

TColor TZRGroupBox::CaptionColor() {
    const TCaptionLook* look = LookInForce();
    return look ? look->caption : clActiveCaption;
}

int TZRGroupBox::CornerSize() {
    const TCaptionLook* look = LookInForce();
    return look ? look->corner : 9;
}

TRect TZRGroupBox::ClientArea() const {
    const int top = std::max(CaptionHeight(), kFrameTop + 1) + 2;
    const int side = kFrameInset + 3;
    return {side, top, std::max(side, Width() - side), std::max(top, Height() - 3)};
}

void TZRGroupBox::Paint() {
    TCanvas& c = Canvas();
    const int r = CornerSize();
    c.Pen().SetWidth(1);
    c.Pen().SetStyle(psSolid);
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(Color());
    // The frame stands out from the box's own colour.
    TColor pen = clBlack;
    if (Color() == clBtnFace) pen = clBtnShadow;
    if (Color() == clBtnShadow) pen = clBtnFace;
    c.Pen().SetColor(pen);
    c.Font().Assign(Font());
    c.Font().SetColor(CaptionColor());
    // Too narrow or too low for a frame: none rather than one turned inside out.
    if (Width() - kFrameInset > kFrameInset && Height() > kFrameTop)
        c.RoundRect(kFrameInset, kFrameTop, Width() - kFrameInset, Height(), r, r);
    if (Caption().empty()) return;
    // On the box's colour, so the frame line behind the caption is covered.
    const WideString text = u" " + Caption() + u" ";
    if (Win32Platform() == VER_PLATFORM_WIN32_NT)
        c.TextOut(kCaptionLeft, 0, text);
    else
        c.TextOut(kCaptionLeft, 0, WideToAnsi(text));
}

namespace Zrgroupbox {
void Register() { RegisterComponents("Korvane", {&TZRGroupBox::StaticClass()}); }
}  // namespace Zrgroupbox

}  // namespace korvane
