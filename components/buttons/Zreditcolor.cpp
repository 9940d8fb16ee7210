#include "components/buttons/Zreditcolor.h"

#include "components/buttons/bindkey.h"
#include "framework/controls/commondialogs.h"

namespace korvane {

namespace {
constexpr int kColorButtonWidth = 40;
}

DEFINE_CLASS(TZREditColor, TCustomControl,
    b.Publish({"Cursor", "Hint", "HelpType", "HelpKeyword", "HelpContext", "Align", "Anchors", "Visible"});
    // Written whatever it is: black, white and every other colour read back as they were written.
    b.Property("EditColor", &TZREditColor::EditColor, [](TZREditColor& c, TColor v) { c.SetEditColor(v); }, NoDefault)
     .Property("DBIndex", &TZREditColor::DBIndex, &TZREditColor::SetDBIndex, AnsiString())
     .Event("OnChange", &TZREditColor::OnChange))

TZREditColor::TZREditColor(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 89, 24);
    FButton = new TButton(this);
    FButton->SetSubComponent(true);
    FButton->SetParent(this);
    FButton->SetParentFont(false);
    FButton->SetWidth(kColorButtonWidth);
    FButton->SetAlign(alRight);
    FButton->SetCaption(u">>");
    FButton->OnClick = [this](TObject* sender) { ButtonClick(sender); };
    SetEditColor(clWhite);
}

TZREditColor::~TZREditColor() = default;

void TZREditColor::SetDBIndex(const AnsiString& value) { StoreBindKey(FDBIndex, value); }

void TZREditColor::SetEditColor(TColor colour) {
    const bool renamed = colour != FEditColor;
    FEditColor = colour;
    Invalidate();
    if (renamed) AccNotify(TAccEventKind::NameChanged, this);
    OnChange(this);
}

WideString TZREditColor::AccName() const {
    const WideString label = TCustomControl::AccName();
    const WideString colour = AccColorName(FEditColor);
    return label.empty() ? colour : label + u": " + colour;
}

bool TZREditColor::AccDoAction(TAccAction action) {
    if (action != TAccAction::Press || !EffectivelyEnabled()) return false;
    ButtonClick(this);
    return true;
}

void TZREditColor::ButtonClick(TObject*) {
    TColorDialog dialog(nullptr);
    dialog.SetColor(FEditColor);
    if (dialog.Execute()) SetEditColor(dialog.Color());
}

void TZREditColor::Paint() {
    const TRect r{0, 0, Width() - FButton->Width(), Height()};
    // Narrower than its button: no room for a swatch, and nothing of one is drawn.
    if (r.IsEmpty()) return;
    TCanvas& c = Canvas();
    c.Pen().SetStyle(psClear);
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(FEditColor);
    c.FillRect(r);
    // The window frame colour: black in the classic scheme, and seen on a dark page too.
    c.Brush().SetColor(clWindowFrame);
    c.FrameRect(r);
}

namespace Zreditcolor {
void Register() { RegisterComponents("Korvane", {&TZREditColor::StaticClass()}); }
}  // namespace Zreditcolor

}  // namespace korvane
