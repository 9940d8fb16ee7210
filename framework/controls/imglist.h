// Image lists: pictures of one size, drawn by index.
#pragma once

#include <functional>
#include <vector>

#include "framework/core/classes.h"
#include "framework/graphics/graphics.h"

class TCustomImageList : public TComponent {
    PUBLISHED_CLASS(TCustomImageList)
public:
    explicit TCustomImageList(TComponent* owner);

    int Width() const { return width_; }
    void SetWidth(int w);
    int Height() const { return height_; }
    void SetHeight(int h);
    int Count() const { return static_cast<int>(images_.size()); }

    // Adds a picture (cut or padded to the list's size); returns its index.
    int Add(const TBitmap& image);
    void Replace(int index, const TBitmap& image);
    void Delete(int index);
    void Clear();
    const TBitmap& Image(int index) const { return images_.at(index); }
    // Draws entry `index` with its alpha; a disabled entry is drawn grey and half transparent.
    // An index out of range draws nothing.
    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;

    std::function<void()> OnChange;

protected:
    void Changed();

private:
    TBitmap Fit(const TBitmap& image) const;
    int width_ = 16;
    int height_ = 16;
    std::vector<TBitmap> images_;
};

class TImageList : public TCustomImageList {
    PUBLISHED_CLASS(TImageList)
public:
    explicit TImageList(TComponent* owner);
};
