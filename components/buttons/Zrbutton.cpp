/*
 * Paints the PNG over the bitmap button's face. The picture's change callback rebuilds the
 * placeholder glyph and repaints, and Loaded does the same once after a form file is read. Each
 * owner-draw pass draws the picture onto the item's canvas through an overlay canvas borrowed only
 * for that pass.
 */
#include "components/buttons/Zrbutton.h"

#include "components/png/Pngdrawing.h"
#include "framework/controls/actions.h"

namespace korvane {

namespace {
// A stored predicate that keeps Glyph and NumGlyphs out of form files.
bool Never(const TZRButton&) { return false; }
}  // namespace

DEFINE_CLASS(TZRButton, TWideBitBtn,
    b.Object("PngImage", &TZRButton::PngImage).Stored(&TZRButton::PngImageStored);
    b.Property("PngOptions", &TZRButton::PngOptions, &TZRButton::SetPngOptions, kDefaultPngOptions)
     .Property("AutoLoadMessage", &TZRButton::AutoLoadMessage, &TZRButton::SetAutoLoadMessage, false);
    // Always made from the picture, so never stored.
    b.Publish({"Glyph"}).Stored(Never);
    b.Publish({"NumGlyphs"}).Stored(Never))

TZRButton::TZRButton(TComponent* owner)
    : TWideBitBtn(owner), FOverlayCanvas(std::make_unique<TCanvas>()), FPicture(*this, [this] {
          CreatePngGlyph();
          Invalidate();
      }) {
    Font().SetName("Microsoft Sans Serif");
    Font().SetHeight(-11);
}

TZRButton::~TZRButton() = default;

void TZRButton::CreatePngGlyph() {
    if (Kind() != bkCustom) return;
    // Half the picture's width: a 32 by 16 picture gives a 16 by 16 glyph in the face colour.
    const TBitmap placeholder(FPicture.Image()->Width() / 2, FPicture.Image()->Height(), PixelFromRGB(ColorToRGB(clBtnFace)));
    SetGlyph(placeholder);
    SetNumGlyphs(1);
}

void TZRButton::Loaded() {
    TWideBitBtn::Loaded();
    // This runs after the base has read the form, because picture changes made while loading skip
    // the callback.
    CreatePngGlyph();
}

void TZRButton::DoAddDrawItem(const TDrawItem& item) {
    if (FPicture.Image()->Empty() || Kind() != bkCustom) return;
    FOverlayCanvas->SetTarget(item.Canvas.Target(), item.Canvas.Origin(), item.Canvas.ClipRect());
    const int w = FPicture.Image()->Width(), h = FPicture.Image()->Height();
    // Centred when there is no caption: a 75-wide rect and a 16-wide picture give x = (75 - 16) /
    // 2 = 29. With a caption, the picture sits 5 pixels in.
    int x = Caption().empty() ? (item.Rect.Right - item.Rect.Left - w) / 2 : 5;
    int y = (item.Rect.Bottom - item.Rect.Top - h) / 2;
    // A pressed item draws one pixel right and one pixel down.
    if (item.ItemState & odsSelected) {
        ++x;
        ++y;
    }
    const TPngOptions options = FPicture.OptionsFor(item.ItemState & odsDisabled);
    DrawPngPicture(*FPicture.Image(), *FOverlayCanvas, Rect(x, y, x + w, y + h), options);
    // Detached afterwards, so the overlay canvas holds no target between passes.
    FOverlayCanvas->SetTarget(nullptr, {}, {});
}

void TZRButton::ActionChange(TObject* sender, bool checkDefaults) {
    TWideBitBtn::ActionChange(sender, checkDefaults);
    FPicture.TakeFromAction(sender);
}

namespace Zrbutton {
void Register() { RegisterComponents("Korvane", {&TZRButton::StaticClass()}); }
}

}  // namespace korvane
