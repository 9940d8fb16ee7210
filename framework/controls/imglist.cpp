/*
 * Keeps pictures as bitmaps cut or padded to the list's Width by Height, raises OnChange after
 * each change and draws entries onto a canvas, greying disabled ones. Changing Width or Height
 * clamps the value and, through SizeChanged, drops every entry. Add, Replace, Delete, Clear and
 * SetImages each announce one change, while an index out of range or a call that changes nothing
 * is ignored without OnChange.
 */
#include "framework/controls/imglist.h"

#include <algorithm>

namespace korvane {

// The defaults here match the field initialisers in the header; TImageList makes these protected
// properties published by name.
DEFINE_CLASS(TCustomImageList, TComponent,
    b.Protected()
     .Property("Width", &TCustomImageList::Width, &TCustomImageList::SetWidth, 16).Maximum(kMaxWindowSize)
     .Property("Height", &TCustomImageList::Height, &TCustomImageList::SetHeight, 16).Maximum(kMaxWindowSize)
     .Property("AllocBy", &TCustomImageList::AllocBy, &TCustomImageList::SetAllocBy, 4)
     .Property("BkColor", &TCustomImageList::BkColor, &TCustomImageList::SetBkColor, clNone)
     .Property("BlendColor", &TCustomImageList::BlendColor, &TCustomImageList::SetBlendColor, clNone)
     .Property("DrawingStyle", &TCustomImageList::DrawingStyle, &TCustomImageList::SetDrawingStyle, dsNormal)
     .Property("ImageType", &TCustomImageList::ImageType, &TCustomImageList::SetImageType, itImage)
     .Property("Masked", &TCustomImageList::Masked, &TCustomImageList::SetMasked, true)
     .Property("ShareImages", &TCustomImageList::ShareImages, &TCustomImageList::SetShareImages, false)
     .Event("OnChange", &TCustomImageList::OnChange))

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}

void TCustomImageList::SetWidth(int w) {
    // A value out of range is clamped first, so SetWidth(0) stores 1; setting the current width
    // returns before any entry is dropped.
    w = std::clamp(w, 1, kMaxWindowSize);
    if (w == FWidth) return;
    FWidth = w;
    SizeChanged();
}

void TCustomImageList::SetHeight(int h) {
    h = std::clamp(h, 1, kMaxWindowSize);
    if (h == FHeight) return;
    FHeight = h;
    SizeChanged();
}

void TCustomImageList::SizeChanged() {
    // An empty list loses nothing, so no OnChange is raised.
    if (FImages.empty()) return;
    FImages.clear();  // entries of the old size no longer fit
    Changed();
}

TBitmap TCustomImageList::Fit(const TBitmap& image) const {
    // The new bitmap starts as all-zero pixels and only the overlapping top-left area is copied: a
    // 24 by 8 picture in a 16 by 16 list keeps columns 0 to 15 and rows 0 to 7, and rows 8 to 15
    // stay 0, whose alpha byte is 0.
    TBitmap out(FWidth, FHeight, 0);
    for (int y = 0; y < std::min(FHeight, image.Height()); ++y)
        for (int x = 0; x < std::min(FWidth, image.Width()); ++x) out.SetPixel(x, y, image.Pixel(x, y));
    return out;
}

int TCustomImageList::Add(const TBitmap& image) {
    FImages.push_back(Fit(image));
    Changed();
    // The new entry is the last one, so its index is Count() - 1.
    return Count() - 1;
}

void TCustomImageList::Replace(int index, const TBitmap& image) {
    if (index < 0 || index >= Count()) return;
    FImages[index] = Fit(image);
    Changed();
}

void TCustomImageList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    FImages.erase(FImages.begin() + index);
    Changed();
}

void TCustomImageList::Clear() {
    if (FImages.empty()) return;
    FImages.clear();
    Changed();
}

void TCustomImageList::SetImages(const std::vector<TBitmap>& images) {
    // Fitting into a separate vector before assigning means FImages never holds unfitted bitmaps;
    // apart from both lists being empty, OnChange fires even if the pictures are the same.
    if (images.empty() && FImages.empty()) return;
    std::vector<TBitmap> fitted;
    fitted.reserve(images.size());
    for (const TBitmap& image : images) fitted.push_back(Fit(image));
    FImages = std::move(fitted);
    Changed();
}

void TCustomImageList::Changed() { OnChange(this); }

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
    if (index < 0 || index >= Count()) return;
    if (enabled) {
        canvas.Draw(x, y, FImages[index]);
        return;
    }
    // The grey version is drawn from a copy, so the stored entry keeps its colours.
    TBitmap grey = FImages[index];
    for (int py = 0; py < grey.Height(); ++py) {
        TPixel* row = grey.Row(py);
        for (int px = 0; px < grey.Width(); ++px) {
            TPixel p = row[px];
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF, a = p >> 24;
            // Weights red, green and blue at 30, 59 and 11 percent: pure opaque red (r 255) gives
            // l = 7650 / 100 = 76, and its alpha 255 becomes 127.
            unsigned l = (r * 30 + g * 59 + b * 11) / 100;
            row[px] = ((a / 2) << 24) | (l << 16) | (l << 8) | l;
        }
    }
    canvas.Draw(x, y, grey);
}

DEFINE_CLASS(TImageList, TCustomImageList,
    b.Publish({"Width", "Height", "AllocBy", "BkColor", "BlendColor", "DrawingStyle", "ImageType", "Masked",
               "ShareImages", "OnChange"}))

TImageList::TImageList(TComponent* owner) : TCustomImageList(owner) {}

namespace imglist {
void Register() { RegisterClasses({&TImageList::StaticClass()}); }
}  // namespace imglist

}  // namespace korvane
