#include "components/buttons/Zrbutton.h"

#include "components/png/Pngdrawing.h"
#include "framework/controls/actions.h"

namespace korvane {

namespace {
bool Never(const TZRButton&) { return false; }
}  // namespace

DEFINE_CLASS(TZRButton, TWideBitBtn,
    b.Object("PngImage", &TZRButton::PngImage).Stored(&TZRButton::PngImageStored);
    b.Property("PngOptions", &TZRButton::PngOptions, &TZRButton::SetPngOptions, kDefaultPngOptions)
     .Property("AutoLoadMessage", &TZRButton::AutoLoadMessage, &TZRButton::SetAutoLoadMessage, false);
    // Always made from the picture, so never stored.
    b.Publish({"Glyph"}).Stored(Never);
    b.Publish({"NumGlyphs"}).Stored(Never))

TZRButton::TZRButton(TComponent* owner) : TWideBitBtn(owner), FOverlayCanvas(std::make_unique<TCanvas>()) {
    NewPngImage();
    Font().SetName("Microsoft Sans Serif");
    Font().SetHeight(-11);
}

TZRButton::~TZRButton() = default;

void TZRButton::NewPngImage() {
    FPngImage = std::make_unique<TPngPicture>();
    // PngImage.Data read from a form file, or bytes given directly: the placeholder follows.
    FPngImage->OnChange = [this] {
        if (ComponentState().Contains(csLoading)) return;  // Loaded rebuilds it once
        CreatePngGlyph();
        Invalidate();
    };
}

void TZRButton::SetPngImage(TPngPicture* value) {
    if (value)
        FPngImage->Assign(*value);
    else
        NewPngImage();
    CreatePngGlyph();
    FImageFromAction = false;
    Invalidate();
}

void TZRButton::SetPngOptions(TPngOptions value) {
    if (value == FPngOptions) return;
    FPngOptions = value;
    CreatePngGlyph();
    Invalidate();
}

void TZRButton::CreatePngGlyph() {
    if (Kind() != bkCustom) return;
    const TBitmap placeholder(FPngImage->Width() / 2, FPngImage->Height(), PixelFromRGB(ColorToRGB(clBtnFace)));
    SetGlyph(placeholder);
    SetNumGlyphs(1);
}

void TZRButton::Loaded() {
    TWideBitBtn::Loaded();
    CreatePngGlyph();
}

void TZRButton::DoAddDrawItem(const TDrawItem& item) {
    if (FPngImage->Empty() || Kind() != bkCustom) return;
    FOverlayCanvas->SetTarget(item.Canvas.Target(), item.Canvas.Origin(), item.Canvas.ClipRect());
    const int w = FPngImage->Width(), h = FPngImage->Height();
    int x = Caption().empty() ? (item.Rect.Right - item.Rect.Left - w) / 2 : 5;
    int y = (item.Rect.Bottom - item.Rect.Top - h) / 2;
    if (item.ItemState & odsSelected) {
        ++x;
        ++y;
    }
    const TPngOptions options = (item.ItemState & odsDisabled) ? FPngOptions : TPngOptions{};
    DrawPngPicture(*FPngImage, *FOverlayCanvas, Rect(x, y, x + w, y + h), options);
    FOverlayCanvas->SetTarget(nullptr, {}, {});
}

void TZRButton::ActionChange(TObject* sender, bool checkDefaults) {
    TWideBitBtn::ActionChange(sender, checkDefaults);
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    // A picture set explicitly is never replaced.
    if (!FPngImage->Empty() && !FImageFromAction) return;
    TCustomActionList* list = action->ActionList();
    TCustomImageList* images = list ? list->Images() : nullptr;
    const int index = action->ImageIndex();
    if (!images || index < 0 || index >= images->Count()) return;
    CopyPictureFromImageList(*FPngImage, *images, index);
    CreatePngGlyph();
    FImageFromAction = true;
}

namespace Zrbutton {
void Register() { RegisterComponents("Korvane", {&TZRButton::StaticClass()}); }
}

}  // namespace korvane
