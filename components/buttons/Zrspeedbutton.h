// TZRSpeedButton: the library's tool button. After the speed button has painted itself it paints a
// PNG picture with alpha (PngImage), with a disabled look chosen by PngOptions; it can take the
// picture from the image list of its action's action list and, with ShowActionCaption off, keep its
// own caption when an action is assigned.
#pragma once

#include <memory>

#include "components/buttons/Pngbuttonpicture.h"
#include "framework/widgets/buttons.h"

namespace korvane {

class TZRSpeedButton : public TWideSpeedButton {
    PUBLISHED_CLASS(TZRSpeedButton)
public:
    explicit TZRSpeedButton(TComponent* owner);
    ~TZRSpeedButton() override;

    // Never null; an empty picture means no picture.
    TPngPicture* PngImage() const { return FPicture.Image(); }
    // Copies `value` (null: no picture) and makes it the button's own, no longer the action's.
    void SetPngImage(TPngPicture* value) { FPicture.SetImage(value); }
    // How the picture looks while the button is disabled: pngBlendOnDisabled fades it, pngGrayscaleOnDisabled greys it.
    TPngOptions PngOptions() const { return FPicture.Options(); }
    void SetPngOptions(TPngOptions value) { FPicture.SetOptions(value); }
    // False: an action leaves the button's caption as it is.
    bool ShowActionCaption() const { return FShowActionCaption; }
    void SetShowActionCaption(bool value) { FShowActionCaption = value; }
    // Kept for the program: set, the application fills the caption from its message table by the button's name.
    bool AutoLoadMessage() const { return FAutoLoadMessage; }
    void SetAutoLoadMessage(bool value) { FAutoLoadMessage = value; }
    // A picture taken from the action is not the button's to store.
    bool PngImageStored() const { return !FPicture.FromAction(); }
    bool ImageFromAction() const { return FPicture.FromAction(); }
    // Rebuilds the placeholder glyph (in the canvas's brush colour) from the picture.
    void CreatePngGlyph();

    void Loaded() override;

protected:
    void Paint() override;
    void ActionChange(TObject* sender, bool checkDefaults) override;
    // The action's image is copied into PngImage instead.
    bool ShowsActionImage() const override { return false; }

private:
    TPngButtonPicture FPicture;
    bool FShowActionCaption = true;
    bool FAutoLoadMessage = false;
};

namespace Zrspeedbutton {
void Register();
}

}  // namespace korvane
