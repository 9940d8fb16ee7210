#include "components/buttons/Zreditfont.h"

#include "framework/core/strings.h"

#include "components/buttons/bindkey.h"
#include "framework/controls/commondialogs.h"

namespace korvane {

namespace {
constexpr int kFontButtonWidth = 40;
}

DEFINE_CLASS(TZREditFont, TCustomControl,
    b.Publish({"Cursor", "Hint", "HelpType", "HelpKeyword", "HelpContext", "Align", "Anchors", "Visible"});
    b.Property("ColorBk", &TZREditFont::ColorBk, &TZREditFont::SetColorBk, clWhite)
     // The five stored font attributes are always written, whatever they are.
     .Object("EditFont", &TZREditFont::GetEditFont, NoDefault)
     .Property("DBIndex", &TZREditFont::DBIndex, &TZREditFont::SetDBIndex, AnsiString())
     .Property("UseFontEffects", &TZREditFont::UseFontEffects, &TZREditFont::SetUseFontEffects, true)
     .Event("OnChange", &TZREditFont::OnChange))

TZREditFont::TZREditFont(TComponent* owner) : TCustomControl(owner), FEditFont(std::make_unique<TFont>()) {
    SetBounds(0, 0, 185, 24);
    FEditFont->SetName("Arial");
    FEditFont->OnChange = [this] { Invalidate(); };
    FButton = new TButton(this);
    FButton->SetSubComponent(true);
    FButton->SetParent(this);
    FButton->SetParentFont(false);
    FButton->SetWidth(kFontButtonWidth);
    FButton->SetAlign(alRight);
    FButton->SetCaption(u">>");
    FButton->OnClick = [this](TObject* sender) { ButtonClick(sender); };
}

TZREditFont::~TZREditFont() { FEditFont->OnChange = nullptr; }

void TZREditFont::SetDBIndex(const AnsiString& value) { StoreBindKey(FDBIndex, value); }

void TZREditFont::SetEditFont(const TFont* font) {
    if (font && font != FEditFont.get()) FEditFont->Assign(*font);
    Invalidate();
    AccNotify(TAccEventKind::NameChanged, this);
    OnChange(this);
}

WideString TZREditFont::AccName() const {
    const WideString label = TCustomControl::AccName();
    const WideString description = AnsiToWide(Description());
    return label.empty() ? description : label + u": " + description;
}

bool TZREditFont::AccDoAction(TAccAction action) {
    if (action != TAccAction::Press || !EffectivelyEnabled()) return false;
    ButtonClick(this);
    return true;
}

void TZREditFont::SetColorBk(TColor colour) {
    if (colour == FColorBk) return;
    FColorBk = colour;
    Invalidate();
}

void TZREditFont::ButtonClick(TObject*) {
    const TColor colour = FEditFont->Color();
    TFontDialog dialog(nullptr);
    TFontDialogOptions options{fdEffects};
    if (!FUseFontEffects) options = options - TFontDialogOptions{fdEffects};
    dialog.SetOptions(options);
    dialog.Font().Assign(*FEditFont);
    // Without effects the dialog cannot change the colour: the chosen font keeps this one.
    if (!FUseFontEffects) dialog.Font().SetColor(colour);
    if (dialog.Execute()) SetEditFont(&dialog.Font());
}

AnsiString TZREditFont::Description() const { return FEditFont->Name() + " - " + std::to_string(FEditFont->Size()); }

void TZREditFont::Paint() {
    const TRect r{0, 0, Width() - FButton->Width(), Height()};
    // Narrower than its button: no room for the description, and nothing of it is drawn.
    if (r.IsEmpty()) return;
    TCanvas& c = Canvas();
    const AnsiString text = Description();
    c.Pen().SetStyle(psClear);
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(FColorBk);
    c.FillRect(r);
    c.Font().Assign(*FEditFont);
    c.Brush().SetStyle(bsClear);
    // Integer division: a text larger than the area starts above or left of it, clipped.
    const int x = (r.Width() - c.TextWidth(text)) / 2, y = (Height() - c.TextHeight(text)) / 2;
    c.TextRect(r, x, y, text);
    // The window frame colour: black in the classic scheme, and seen on a dark page too.
    c.Brush().SetColor(clWindowFrame);
    c.FrameRect(r);
}

namespace Zreditfont {
void Register() { RegisterComponents("Korvane", {&TZREditFont::StaticClass()}); }
}  // namespace Zreditfont

}  // namespace korvane
