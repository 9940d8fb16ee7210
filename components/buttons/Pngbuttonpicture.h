// The picture a PNG button paints over its face: its own PNG, or one taken from the image list of
// its action's action list, with the look it gets while the button is disabled. Shared by the push
// button and the tool button.
#pragma once

#include <functional>
#include <memory>

#include "components/png/Pngpicture.h"
#include "framework/core/classes.h"

namespace korvane {

class TPngButtonPicture {
public:
    // `changed` remakes the owner's placeholder glyph and repaints it; it is not called while the
    // owner is being read from a form file (its Loaded does that once).
    TPngButtonPicture(const TComponent& owner, std::function<void()> changed);

    // Never null; an empty picture means no picture.
    TPngPicture* Image() const { return FImage.get(); }
    // Copies `value` (null: no picture) and makes it the button's own, no longer the action's.
    void SetImage(TPngPicture* value);
    TPngOptions Options() const { return FOptions; }
    void SetOptions(TPngOptions value);
    // The options to draw with: the disabled look only when disabled.
    TPngOptions OptionsFor(bool disabled) const { return disabled ? FOptions : TPngOptions{}; }
    bool FromAction() const { return FFromAction; }
    // After an action change: the action's picture, unless the button has one of its own.
    void TakeFromAction(TObject* sender);

private:
    void NewImage();

    const TComponent& FOwner;
    std::function<void()> FChanged;
    std::unique_ptr<TPngPicture> FImage;
    TPngOptions FOptions = kDefaultPngOptions;
    bool FFromAction = false;
};

}  // namespace korvane
