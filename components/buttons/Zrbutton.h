// TZRButton: the library's push button. Over the face that the bitmap button draws it paints a PNG
// picture with alpha (PngImage), with a disabled look chosen by PngOptions, and it can take that
// picture from the image list of its action's action list.
//
// The bitmap button's glyph is only a placeholder here: one colour (so never seen), half as wide as
// the picture, so that the caption leaves room for it.
#pragma once

#include <memory>

#include "components/buttons/Pngbuttonpicture.h"
#include "framework/widgets/buttons.h"

namespace korvane {

class TZRButton : public TWideBitBtn {
    PUBLISHED_CLASS(TZRButton)
public:
    explicit TZRButton(TComponent* owner);
    ~TZRButton() override;

    // Never null; an empty picture means no picture.
    TPngPicture* PngImage() const { return FPicture.Image(); }
    // Copies `value` (null: no picture) and makes it the button's own, no longer the action's.
    void SetPngImage(TPngPicture* value) { FPicture.SetImage(value); }
    // How the picture looks while the button is disabled: pngBlendOnDisabled fades it, pngGrayscaleOnDisabled greys it.
    TPngOptions PngOptions() const { return FPicture.Options(); }
    void SetPngOptions(TPngOptions value) { FPicture.SetOptions(value); }
    // Kept for the program: set, the application fills the caption from its message table by the button's name.
    bool AutoLoadMessage() const { return FAutoLoadMessage; }
    void SetAutoLoadMessage(bool value) { FAutoLoadMessage = value; }
    // A picture taken from the action is not the button's to store.
    bool PngImageStored() const { return !FPicture.FromAction(); }
    bool ImageFromAction() const { return FPicture.FromAction(); }
    // Rebuilds the placeholder glyph from the picture (stock kinds keep their own glyph).
    void CreatePngGlyph();

    void Loaded() override;

protected:
    void DoAddDrawItem(const TDrawItem& item) override;
    void ActionChange(TObject* sender, bool checkDefaults) override;
    // The action's image is copied into PngImage instead.
    bool ShowsActionImage() const override { return false; }

private:
    std::unique_ptr<TCanvas> FOverlayCanvas;
    TPngButtonPicture FPicture;
    bool FAutoLoadMessage = false;
};

namespace Zrbutton {
void Register();
}

}  // namespace korvane
