/*
 * Applies the disabled looks to 0xAARRGGBB pixels in place and draws PNG pictures clipped to a
 * rectangle, either as they are or through a changed copy. It also copies image-list entries into
 * pictures.
 */
#include "components/png/Pngdrawing.h"

#include <algorithm>

#include "components/png/Pngpicturelist.h"

namespace korvane {

void BlendPicture(TBitmap& pixels, int amount) {
    // The +1 lets amount 255 leave alpha as it is: k is 256, and (a * 256 + 128) >> 8 gives back
    // a. Amount 0 gives k 1, so alpha 255 becomes 1.
    const std::uint32_t k = std::uint32_t(std::clamp(amount, 0, 255)) + 1;
    TPixel* p = pixels.Data();
    for (std::size_t n = std::size_t(pixels.Width()) * pixels.Height(); n > 0; --n, ++p) {
        const std::uint32_t a = *p >> 24;
        *p = (((a * k + 128) >> 8) << 24) | (*p & 0x00FFFFFFu);
    }
}

void GrayscalePicture(TBitmap& pixels, int amount) {
    const std::uint32_t k = std::uint32_t(std::clamp(amount, 0, 255));
    TPixel* p = pixels.Data();
    for (std::size_t n = std::size_t(pixels.Width()) * pixels.Height(); n > 0; --n, ++p) {
        const std::uint32_t r = (*p >> 16) & 0xFF, g = (*p >> 8) & 0xFF, b = *p & 0xFF;
        // Example: R 200, G 100, B 50 gives (6000 + 5900 + 550 + 50) / 100 = 125. With k 255, mix
        // returns (125 * 255 + 127) / 255 = 125 for each channel.
        const std::uint32_t lum = (30 * r + 59 * g + 11 * b + 50) / 100;
        auto mix = [&](std::uint32_t c) { return (c * (255 - k) + lum * k + 127) / 255; };
        *p = (*p & 0xFF000000u) | (mix(r) << 16) | (mix(g) << 8) | mix(b);
    }
}

void DrawPngPicture(const TPngPicture& png, TCanvas& canvas, const TRect& rect, TPngOptions options) {
    const TBitmap& pixels = png.Bitmap();
    if (pixels.Empty() || rect.IsEmpty()) return;
    // The saved state is restored after drawing, so the clip to rect does not narrow later drawing
    // on the canvas.
    const TCanvas::State saved = canvas.SaveState();
    canvas.IntersectClipRect(rect);
    if (options.Empty()) {
        canvas.Draw(rect.Left, rect.Top, pixels);
    } else {
        // Nothing is cached: each disabled paint processes a fresh copy.
        TBitmap copy = pixels;
        if (options.Contains(pngBlendWhenDisabled)) BlendPicture(copy, kDisabledBlendAmount);
        if (options.Contains(pngGrayWhenDisabled)) GrayscalePicture(copy, kDisabledGrayAmount);
        canvas.Draw(rect.Left, rect.Top, copy);
    }
    canvas.RestoreState(saved);
}

bool CopyPictureFromImageList(TPngPicture& png, const TCustomImageList& list, int index) {
    if (index < 0 || index >= list.Count()) return false;
    if (auto* pngList = dynamic_cast<const TPngPictureList*>(&list)) {
        png.Assign(pngList->Picture(index));
        return true;
    }
    png.SetBitmap(list.Image(index));
    return true;
}

}  // namespace korvane
