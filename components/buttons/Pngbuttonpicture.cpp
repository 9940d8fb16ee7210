/*
 * Holds a button's PNG picture and calls the owner's change callback after each change to the
 * picture or its options. TakeFromAction fills the picture from an action's image list only while
 * the picture is empty or already came from an action, and FFromAction records which of the two it
 * is.
 */
#include "components/buttons/Pngbuttonpicture.h"

#include "components/png/Pngdrawing.h"
#include "framework/controls/actions.h"

namespace korvane {

TPngButtonPicture::TPngButtonPicture(const TComponent& owner, std::function<void()> changed)
    : FOwner(owner), FChanged(std::move(changed)) {
    // Creating the picture here means Image never returns null.
    NewImage();
}

void TPngButtonPicture::NewImage() {
    FImage = std::make_unique<TPngPicture>();
    // PngImage.Data read from a form file, or bytes given directly: the placeholder follows.
    FImage->OnChange = [this] {
        if (FOwner.ComponentState().Contains(csLoading)) return;  // Loaded rebuilds it once
        FChanged();
    };
}

void TPngButtonPicture::SetImage(TPngPicture* value) {
    if (value)
        FImage->Assign(*value);
    else
        NewImage();
    // The picture becomes the button's own, so a later TakeFromAction leaves it alone.
    FFromAction = false;
    FChanged();
}

void TPngButtonPicture::SetOptions(TPngOptions value) {
    if (value == FOptions) return;
    FOptions = value;
    FChanged();
}

void TPngButtonPicture::TakeFromAction(TObject* sender) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    // A picture set explicitly is never replaced.
    if (!FImage->Empty() && !FFromAction) return;
    TCustomActionList* list = action->ActionList();
    TCustomImageList* images = list ? list->Images() : nullptr;
    const int index = action->ImageIndex();
    // Without a list, images, or an index in range, the current picture stays.
    if (!images || index < 0 || index >= images->Count()) return;
    CopyPictureFromImageList(*FImage, *images, index);
    FFromAction = true;
    FChanged();
}

}  // namespace korvane
