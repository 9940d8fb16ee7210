#include "framework/controls/imglist.h"

#include <algorithm>

DEFINE_CLASS(TCustomImageList, TComponent,
    b.Protected()
     .Property("Width", &TCustomImageList::Width, &TCustomImageList::SetWidth, 16)
     .Property("Height", &TCustomImageList::Height, &TCustomImageList::SetHeight, 16))

TCustomImageList::TCustomImageList(TComponent* owner) : TComponent(owner) {}

void TCustomImageList::SetWidth(int w) {
    w = std::max(w, 1);
    if (w == width_) return;
    width_ = w;
    Clear();  // entries of the old size no longer fit
}

void TCustomImageList::SetHeight(int h) {
    h = std::max(h, 1);
    if (h == height_) return;
    height_ = h;
    Clear();
}

TBitmap TCustomImageList::Fit(const TBitmap& image) const {
    TBitmap out(width_, height_, 0);
    for (int y = 0; y < std::min(height_, image.Height()); ++y)
        for (int x = 0; x < std::min(width_, image.Width()); ++x) out.SetPixel(x, y, image.Pixel(x, y));
    return out;
}

int TCustomImageList::Add(const TBitmap& image) {
    images_.push_back(Fit(image));
    Changed();
    return Count() - 1;
}

void TCustomImageList::Replace(int index, const TBitmap& image) {
    if (index < 0 || index >= Count()) return;
    images_[index] = Fit(image);
    Changed();
}

void TCustomImageList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    images_.erase(images_.begin() + index);
    Changed();
}

void TCustomImageList::Clear() {
    if (images_.empty()) return;
    images_.clear();
    Changed();
}

void TCustomImageList::Changed() {
    if (OnChange) OnChange();
}

void TCustomImageList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
    if (index < 0 || index >= Count()) return;
    if (enabled) {
        canvas.Draw(x, y, images_[index]);
        return;
    }
    TBitmap grey = images_[index];
    for (int py = 0; py < grey.Height(); ++py) {
        TPixel* row = grey.Row(py);
        for (int px = 0; px < grey.Width(); ++px) {
            TPixel p = row[px];
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF, a = p >> 24;
            unsigned l = (r * 30 + g * 59 + b * 11) / 100;
            row[px] = ((a / 2) << 24) | (l << 16) | (l << 8) | l;
        }
    }
    canvas.Draw(x, y, grey);
}

DEFINE_CLASS(TImageList, TCustomImageList, b.Publish({"Width", "Height"}))

TImageList::TImageList(TComponent* owner) : TCustomImageList(owner) {}
