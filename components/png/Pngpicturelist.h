// TPngPictureList: an image list whose entries are PNG files with alpha. Form files store the
// entries as the collection PngImages, each item a complete PNG file:
//
//   PngImages = <
//     item
//       Name = 'Open'
//       PngImage.Data = {89504E47...}
//     end>
//
// The framework's image-list interface (Count, Image, Draw) sees the same entries, so controls
// drawing from this list draw the pictures with their alpha and their disabled looks.
#pragma once

#include "components/png/Pngpicture.h"
#include "framework/controls/imglist.h"
#include "framework/core/collections.h"

namespace korvane {

class TPngPictureItem : public TCollectionItem {
    PUBLISHED_CLASS(TPngPictureItem)
public:
    explicit TPngPictureItem(TCollection* collection);

    const WideString& Name() const { return FName; }
    void SetName(const WideString& name);
    TPngPicture& PngImage() { return FPngImage; }
    const TPngPicture& PngImage() const { return FPngImage; }

private:
    WideString FName;
    TPngPicture FPngImage;
};

class TPngPictureList : public TCustomImageList {
    PUBLISHED_CLASS(TPngPictureList)
public:
    explicit TPngPictureList(TComponent* owner);
    ~TPngPictureList() override;

    // The PNG pictures, each with its name, in index order.
    TCollection& PngImages() { return FPngImages; }
    const TCollection& PngImages() const { return FPngImages; }
    // The entry; nullptr out of range.
    TPngPictureItem* Item(int index) const;
    // The entry's PNG file at its own size (Image gives its pixels at the list's size); an empty
    // picture out of range.
    const TPngPicture& Picture(int index) const;
    // Adds a copy of a PNG picture; returns its index.
    int AddPng(const TPngPicture& png, const WideString& name = {});

    // The disabled look of the entries.
    TPngOptions PngOptions() const { return FPngOptions; }
    void SetPngOptions(TPngOptions options);
    // False: every entry is drawn with its disabled look, whatever the control asks.
    bool EnabledImages() const { return FEnabledImages; }
    void SetEnabledImages(bool v);

    // Pixels given through the framework's interface are kept as PNG files too.
    int Add(const TBitmap& image) override;
    void Replace(int index, const TBitmap& image) override;
    void Delete(int index) override;
    void Clear() override;
    // The entry's PNG at (x, y), clipped to the list's size; disabled per PngOptions.
    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const override;

protected:
    // The PNG files stay; only the framework's view is cut or padded to the new size.
    void SizeChanged() override { PicturesChanged(); }

private:
    // The collection changed: the framework's view of the entries follows.
    void PicturesChanged();

    TCollection FPngImages;
    TPngOptions FPngOptions = kDefaultPngOptions;
    bool FEnabledImages = true;
};

}  // namespace korvane
