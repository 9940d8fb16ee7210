/*
 * Keeps a PNG file's bytes, their decoded pixels and any decode error in step: each setter
 * replaces all three, then Changed calls OnChange when one is set. SetData decodes before storing
 * anything, so a decode error leaves the bytes kept and the pixels empty.
 */
#include "components/png/Pngpicture.h"

namespace korvane {

DEFINE_CLASS(TPngPicture, TPersistent, b.Property("Data", &TPngPicture::Data, &TPngPicture::SetData))

void TPngPicture::SetData(const TBytes& png) {
    TBitmap decoded;
    std::string error;
    if (!png.empty()) {
        try {
            decoded = DecodePng(png.data(), png.size());
        } catch (const EPngError& e) {
            error = e.what();
        }
    }
    FData = png;
    FBitmap = std::move(decoded);
    FError = std::move(error);
    Changed();
}

void TPngPicture::SetBitmap(const TBitmap& pixels) {
    FData = pixels.Empty() ? TBytes() : EncodePng(pixels);
    FBitmap = pixels;
    FError.clear();
    Changed();
}

void TPngPicture::Clear() {
    // Empty bytes mean the pixels and the error are empty too, so nothing changes and no OnChange
    // fires.
    if (FData.empty()) return;
    FData.clear();
    FBitmap = TBitmap();
    FError.clear();
    Changed();
}

void TPngPicture::Assign(const TPersistent& source) {
    if (auto* p = dynamic_cast<const TPngPicture*>(&source)) {
        if (p == this) return;
        FData = p->FData;
        FBitmap = p->FBitmap;
        FError = p->FError;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

void TPngPicture::Changed() {
    if (OnChange) OnChange();
}

}  // namespace korvane
