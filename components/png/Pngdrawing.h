// Drawing PNG pictures with their alpha, the two looks of a disabled picture, and pictures taken
// from an image list.
//
// The effects work on pixels with straight alpha, in exact integer arithmetic:
//   BlendPicture(amount):      a' = (a * (amount + 1) + 128) >> 8   (amount 127 halves a, halves
//                              rounding up: 255 -> 128, 77 -> 39, 1 -> 1, 0 -> 0);
//   GrayscalePicture(amount):  L = (30 R + 59 G + 11 B + 50) / 100, the luminance rounded to
//                              nearest; each channel c' = (c * (255 - amount) + L * amount + 127) / 255
//                              (amount 255 gives L exactly); alpha unchanged.
// Pixels that a PNG file declares transparent (its tRNS colour) decode with alpha 0 and keep it.
#pragma once

#include "components/png/Pngpicture.h"
#include "framework/controls/imglist.h"
#include "framework/graphics/graphics.h"

namespace korvane {

// The amounts DrawPngPicture uses for a disabled picture.
inline constexpr int kDisabledBlendAmount = 127;
inline constexpr int kDisabledGrayAmount = 255;

// Draws `png` with its alpha at the top-left of `rect`, clipped to it. An empty option set draws the
// picture as it is; otherwise a fresh copy gets pngBlendWhenDisabled (BlendPicture, 127) and then
// pngGrayWhenDisabled (GrayscalePicture, 255), and `png` stays unchanged.
void DrawPngPicture(const TPngPicture& png, TCanvas& canvas, const TRect& rect, TPngOptions options);

// The disabled looks, applied to pixels in place (amounts 0..255, others clamped).
void BlendPicture(TBitmap& pixels, int amount);
void GrayscalePicture(TBitmap& pixels, int amount);

// Replaces the picture by entry `index` of `list`, as a PNG with alpha: the entry's own PNG file
// when the list keeps PNG files, its pixels otherwise. False, and the picture unchanged, when the
// index is out of range.
bool CopyPictureFromImageList(TPngPicture& png, const TCustomImageList& list, int index);

}  // namespace korvane
