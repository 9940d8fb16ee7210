// Image lists: pictures of one size, drawn by index.
#pragma once

#include <functional>
#include <vector>

#include "framework/core/classes.h"
#include "framework/graphics/graphics.h"

namespace korvane {

class TCustomImageList : public TComponent {
    PUBLISHED_CLASS(TCustomImageList)
public:
    explicit TCustomImageList(TComponent* owner);

    int Width() const { return FWidth; }
    void SetWidth(int w);
    int Height() const { return FHeight; }
    void SetHeight(int h);
    int Count() const { return static_cast<int>(FImages.size()); }

    // Adds a picture (cut or padded to the list's size); returns its index.
    int Add(const TBitmap& image);
    void Replace(int index, const TBitmap& image);
    void Delete(int index);
    void Clear();
    const TBitmap& Image(int index) const { return FImages.at(index); }
    // Draws entry `index` with its alpha; a disabled entry is drawn grey and half transparent.
    // An index out of range draws nothing.
    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;

    std::function<void()> OnChange;

protected:
    void Changed();

private:
    TBitmap Fit(const TBitmap& image) const;
    int FWidth = 16;
    int FHeight = 16;
    std::vector<TBitmap> FImages;
};

class TImageList : public TCustomImageList {
    PUBLISHED_CLASS(TImageList)
public:
    explicit TImageList(TComponent* owner);
};

namespace imglist {
// Makes TImageList known to form files.
void Register();
}  // namespace imglist

}  // namespace korvane
