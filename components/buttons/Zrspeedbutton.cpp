/*
 * Draws a PNG picture over what the speed button paints for itself, and keeps a one-colour
 * placeholder glyph in the button in place of the picture. The picture holder calls back on every
 * change of the picture to rebuild that glyph and repaint. Loaded rebuilds the glyph once
 * streaming ends, and ActionChange hands the action to the holder.
 */
#include "components/buttons/Zrspeedbutton.h"

#include "components/png/Pngdrawing.h"
#include "framework/controls/actions.h"

namespace korvane {

namespace {
// A storage test that refuses every button, so Glyph and NumGlyphs never reach the stream.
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

TZRSpeedButton::TZRSpeedButton(TComponent* owner)
    : TWideSpeedButton(owner), FPicture(*this, [this] {
          CreatePngGlyph();
          Invalidate();
      }) {
    Font().SetName("Microsoft Sans Serif");
    Font().SetHeight(-11);
}

TZRSpeedButton::~TZRSpeedButton() = default;

void TZRSpeedButton::CreatePngGlyph() {
    const TColor fill = Canvas().Brush().Color();
    // Half as wide as the picture and as tall: a 32×24 picture gives a 16×24 bitmap filled with
    // the brush colour.
    const TBitmap placeholder(FPicture.Image()->Width() / 2, FPicture.Image()->Height(), PixelFromRGB(ColorToRGB(fill)));
    SetGlyph(placeholder);
    SetNumGlyphs(1);
}

void TZRSpeedButton::Loaded() {
    TWideSpeedButton::Loaded();
    CreatePngGlyph();
}

void TZRSpeedButton::Paint() {
    TWideSpeedButton::Paint();
    if (FPicture.Image()->Empty()) return;
    TCanvas& canvas = Canvas();
    const TRect client = ClientRect();
    const int w = FPicture.Image()->Width(), h = FPicture.Image()->Height();
    // With a caption the picture sits left of the centred text: a 100-pixel client, 40-pixel text
    // and 16-pixel picture give x = 30 - 8 - 10 = 12.
    int x = Caption().empty()
                ? (client.Right - client.Left - w) / 2
                : (client.Right - client.Left - canvas.TextWidth(Caption())) / 2 - w / 2 - 10;
    int y = (client.Bottom - client.Top - h) / 2;
    // Held by the mouse; a grouped button that stays down keeps its picture in place.
    if (State() == bsDown) {
        ++x;
        ++y;
    }
    const TPngOptions options = FPicture.OptionsFor(State() == bsDisabled);
    DrawPngPicture(*FPicture.Image(), canvas, Rect(x, y, x + w, y + h), options);
}

void TZRSpeedButton::ActionChange(TObject* sender, bool checkDefaults) {
    // Saved before the base call replaces it with the action's caption, so it can be put back when
    // ShowActionCaption is off.
    const WideString caption = Caption();
    TWideSpeedButton::ActionChange(sender, checkDefaults);
    if (!FShowActionCaption) SetCaption(caption);
    FPicture.TakeFromAction(sender);
}

namespace Zrspeedbutton {
void Register() { RegisterComponents("Korvane", {&TZRSpeedButton::StaticClass()}); }
}

}  // namespace korvane
