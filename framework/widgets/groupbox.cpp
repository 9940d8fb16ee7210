/*
 * Paints an etched frame whose top line runs through the middle of the caption line, then blanks a
 * gap in that line and writes the caption in it. ClientArea puts children inside the edge and
 * below the caption height, so a font change realigns them. Caption changes notify accessibility
 * and repaint.
 */
#include "framework/widgets/groupbox.h"

#include <algorithm>

#include "framework/graphics/fonts.h"

namespace korvane {

namespace {
constexpr int kCaptionLeft = 8;  // where the caption's text starts in the frame's top line
}

DEFINE_CLASS(TWideCustomGroupBox, TCustomControl,
    b.Protected().Property("Caption", &TWideCustomGroupBox::Caption, &TWideCustomGroupBox::SetCaption))

TWideCustomGroupBox::TWideCustomGroupBox(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 185, 105);
}

void TWideCustomGroupBox::SetCaption(const WideString& caption) {
    // An equal caption returns early, raising no name-change event and no repaint.
    if (caption == FCaption) return;
    FCaption = caption;
    AccNotify(TAccEventKind::NameChanged, this);
    Invalidate();
}

std::vector<TAccessible*> TWideCustomGroupBox::AccMembers() const {
    std::vector<TAccessible*> members;
    for (int i = 0; i < ControlCount(); ++i) members.push_back(Controls(i));
    return members;
}

int TWideCustomGroupBox::CaptionHeight() const { return Font().Instance().CellHeight(); }

TRect TWideCustomGroupBox::ClientArea() const {
    const int edge = CurrentStyle().EdgeWidth(edEtched), top = CaptionHeight();
    // The max calls keep the area from inverting: with Height 10, caption 16 and edge 2, Bottom is
    // max(16, 8) = 16, an empty area.
    return {edge, top, std::max(edge, Width() - edge), std::max(top, Height() - edge)};
}

void TWideCustomGroupBox::FontChanged() {
    TCustomControl::FontChanged();
    // The client area's top follows the font's cell height, so children must be placed again.
    AlignControls();
}

void TWideCustomGroupBox::Paint() {
    TCanvas& c = Canvas();
    const TStyle& style = CurrentStyle();
    const int h = CaptionHeight();
    // Starting the frame at h/2 puts its top line level with the caption's middle.
    style.DrawEdge(c, {0, h / 2, Width(), Height()}, edEtched);
    const WideString text = StripAccelChars(FCaption);
    if (text.empty()) return;
    // The caption interrupts the top line, with a little room on each side.
    const TRect gap{kCaptionLeft - 2, 0, std::min(Width(), kCaptionLeft + c.TextWidth(text) + 2), h};
    c.Brush().SetColor(Color());
    c.FillRect(gap);
    TTextFormat format;
    format.Clip = true;
    style.DrawAlignedText(c, {kCaptionLeft, 0, gap.Right, h}, text, format, EffectivelyEnabled());
}

DEFINE_CLASS(TWideGroupBox, TWideCustomGroupBox,
    b.Publish({"Align", "Anchors", "Caption", "Color", "Cursor", "Enabled", "Font", "Hint", "ParentColor",
               "ParentFont", "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick", "OnEnter",
               "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp"}))

TWideGroupBox::TWideGroupBox(TComponent* owner) : TWideCustomGroupBox(owner) {}

namespace groupbox {
void Register() { RegisterClasses({&TWideGroupBox::StaticClass()}); }
}  // namespace groupbox

}  // namespace korvane
