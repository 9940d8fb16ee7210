// Image lists: pictures of one size, drawn by index.
//
// Storing and drawing are virtual, so that a list keeping its pictures another way (PNG files with
// alpha) draws them its own way wherever a control draws from an image list.
#pragma once

#include <functional>
#include <vector>

#include "framework/core/classes.h"
#include "framework/graphics/graphics.h"

namespace korvane {

enum class TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
using enum TDrawingStyle;
PUBLISH_ENUM(TDrawingStyle, "TDrawingStyle", {{"dsFocus", 0}, {"dsSelected", 1}, {"dsNormal", 2}, {"dsTransparent", 3}});

enum class TImageType { itImage, itMask };
using enum TImageType;
PUBLISH_ENUM(TImageType, "TImageType", {{"itImage", 0}, {"itMask", 1}});

class TCustomImageList : public TComponent {
    PUBLISHED_CLASS(TCustomImageList)
public:
    explicit TCustomImageList(TComponent* owner);

    // The entries' width in pixels: 1 to kMaxWindowSize each way (other values are clamped), so
    // that an entry is never larger than the largest picture.
    int Width() const { return FWidth; }
    void SetWidth(int w);
    // The entries' height in pixels, 1 to kMaxWindowSize.
    int Height() const { return FHeight; }
    void SetHeight(int h);
    int Count() const { return static_cast<int>(FImages.size()); }

    // Adds a picture (cut or padded to the list's size); returns its index.
    virtual int Add(const TBitmap& image);
    virtual void Replace(int index, const TBitmap& image);
    virtual void Delete(int index);
    virtual void Clear();
    // The entry's pixels at the list's size.
    const TBitmap& Image(int index) const { return FImages.at(index); }
    // Draws entry `index` with its alpha; a disabled entry is drawn grey and half transparent.
    // An index out of range draws nothing.
    virtual void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;

    // Kept for the form files of image lists that draw through masks: entries here carry their
    // own alpha, so these change nothing in how they are drawn.
    int AllocBy() const { return FAllocBy; }
    void SetAllocBy(int v) { FAllocBy = v; }
    // Kept for form files of mask-drawn lists; changes nothing here.
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor c) { FBkColor = c; }
    // Kept for form files of mask-drawn lists; changes nothing here.
    TColor BlendColor() const { return FBlendColor; }
    void SetBlendColor(TColor c) { FBlendColor = c; }
    // Kept for form files of mask-drawn lists; changes nothing here.
    TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TDrawingStyle s) { FDrawingStyle = s; }
    // Kept for form files of mask-drawn lists; changes nothing here.
    TImageType ImageType() const { return FImageType; }
    void SetImageType(TImageType t) { FImageType = t; }
    // Kept for form files of mask-drawn lists; changes nothing here.
    bool Masked() const { return FMasked; }
    void SetMasked(bool v) { FMasked = v; }
    // Kept for form files of mask-drawn lists; changes nothing here.
    bool ShareImages() const { return FShareImages; }
    void SetShareImages(bool v) { FShareImages = v; }

    // An entry was added, replaced or deleted, or the size changed.
    TNotifyEvent OnChange;

protected:
    void Changed();
    // Replaces every entry at once (each cut or padded to the list's size), announced once.
    void SetImages(const std::vector<TBitmap>& images);
    // Width or Height changed: the entries of the old size are dropped.
    virtual void SizeChanged();

private:
    TBitmap Fit(const TBitmap& image) const;
    int FWidth = 16;
    int FHeight = 16;
    std::vector<TBitmap> FImages;
    int FAllocBy = 4;
    TColor FBkColor = clNone;
    TColor FBlendColor = clNone;
    TDrawingStyle FDrawingStyle = dsNormal;
    TImageType FImageType = itImage;
    bool FMasked = true;
    bool FShareImages = false;
};

// Pictures of one size, by index, for buttons, menus and actions.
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
