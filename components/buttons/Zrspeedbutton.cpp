#include "components/buttons/Zrspeedbutton.h"

#include "components/png/Pngdrawing.h"
#include "framework/controls/actions.h"

namespace korvane {

namespace {
bool Never(const TZRSpeedButton&) { return false; }
}  // namespace

DEFINE_CLASS(TZRSpeedButton, TWideSpeedButton,
    b.Property("ShowActionCaption", &TZRSpeedButton::ShowActionCaption, &TZRSpeedButton::SetShowActionCaption, true)
     .Property("AutoLoadMessage", &TZRSpeedButton::AutoLoadMessage, &TZRSpeedButton::SetAutoLoadMessage, false)
     .Object("PngImage", &TZRSpeedButton::PngImage).Stored(&TZRSpeedButton::PngImageStored);
    b.Property("PngOptions", &TZRSpeedButton::PngOptions, &TZRSpeedButton::SetPngOptions, kDefaultPngOptions);
    // Always made from the picture, so never stored.
    b.Publish({"Glyph"}).Stored(Never);
    b.Publish({"NumGlyphs"}).Stored(Never))

TZRSpeedButton::TZRSpeedButton(TComponent* owner) : TWideSpeedButton(owner) {
    NewPngImage();
    Font().SetName("Microsoft Sans Serif");
    Font().SetHeight(-11);
}

TZRSpeedButton::~TZRSpeedButton() = default;

void TZRSpeedButton::NewPngImage() {
    FPngImage = std::make_unique<TPngPicture>();
    // PngImage.Data read from a form file, or bytes given directly: the placeholder follows.
    FPngImage->OnChange = [this] {
        if (ComponentState().Contains(csLoading)) return;  // Loaded rebuilds it once
        CreatePngGlyph();
        Invalidate();
    };
}

void TZRSpeedButton::SetPngImage(TPngPicture* value) {
    if (value)
        FPngImage->Assign(*value);
    else
        NewPngImage();
    CreatePngGlyph();
    FImageFromAction = false;
    Invalidate();
}

void TZRSpeedButton::SetPngOptions(TPngOptions value) {
    if (value == FPngOptions) return;
    FPngOptions = value;
    CreatePngGlyph();
    Invalidate();
}

void TZRSpeedButton::CreatePngGlyph() {
    const TColor fill = Canvas().Brush().Color();
    const TBitmap placeholder(FPngImage->Width() / 2, FPngImage->Height(), PixelFromRGB(ColorToRGB(fill)));
    SetGlyph(placeholder);
    SetNumGlyphs(1);
}

void TZRSpeedButton::Loaded() {
    TWideSpeedButton::Loaded();
    CreatePngGlyph();
}

void TZRSpeedButton::Paint() {
    TWideSpeedButton::Paint();
    if (FPngImage->Empty()) return;
    TCanvas& canvas = Canvas();
    const TRect client = ClientRect();
    const int w = FPngImage->Width(), h = FPngImage->Height();
    int x = Caption().empty()
                ? (client.Right - client.Left - w) / 2
                : (client.Right - client.Left - canvas.TextWidth(Caption())) / 2 - w / 2 - 10;
    int y = (client.Bottom - client.Top - h) / 2;
    // Held by the mouse; a grouped button that stays down keeps its picture in place.
    if (State() == bsDown) {
        ++x;
        ++y;
    }
    const TPngOptions options = State() == bsDisabled ? FPngOptions : TPngOptions{};
    DrawPngPicture(*FPngImage, canvas, Rect(x, y, x + w, y + h), options);
}

void TZRSpeedButton::ActionChange(TObject* sender, bool checkDefaults) {
    const WideString caption = Caption();
    TWideSpeedButton::ActionChange(sender, checkDefaults);
    if (!FShowActionCaption) SetCaption(caption);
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

namespace Zrspeedbutton {
void Register() { RegisterComponents("Korvane", {&TZRSpeedButton::StaticClass()}); }
}

}  // namespace korvane
