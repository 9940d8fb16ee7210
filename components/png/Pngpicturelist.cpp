/*
 * Keeps an image list's entries as a collection of named PNG pictures and mirrors them into the
 * framework's image-list view. A picture's change reaches its item's Changed, and the collection's
 * OnChange calls PicturesChanged, which rebuilds the framework's images from each entry's bitmap.
 * The framework's Add, Replace, Delete and Clear go through the collection, and Draw hands the
 * entry's own picture to DrawPngPicture.
 */
#include "components/png/Pngpicturelist.h"

#include "components/png/Pngdrawing.h"

namespace korvane {

DEFINE_CLASS(TPngPictureItem, TCollectionItem,
    b.Property("Name", &TPngPictureItem::Name, &TPngPictureItem::SetName)
     .Object("PngImage", [](const TPngPictureItem& i) { return const_cast<TPngPicture*>(&i.PngImage()); }))

TPngPictureItem::TPngPictureItem(TCollection* collection) : TCollectionItem(collection) {
    // A change of the picture's bytes counts as a change of the item.
    FPngImage.OnChange = [this] { Changed(); };
}

void TPngPictureItem::SetName(const WideString& name) {
    if (name == FName) return;
    FName = name;
    Changed();
}

// ---------------------------------------------------------------------------------------------

DEFINE_CLASS(TPngPictureList, TCustomImageList,
    b.Publish({"Width", "Height"});
    b.Object("PngImages", [](const TPngPictureList& l) { return const_cast<TCollection*>(&l.PngImages()); })
     .Property("PngOptions", &TPngPictureList::PngOptions, &TPngPictureList::SetPngOptions, kDefaultPngOptions)
     .Property("EnabledImages", &TPngPictureList::EnabledImages, &TPngPictureList::SetEnabledImages, true);
    b.Publish({"AllocBy", "BkColor", "BlendColor", "DrawingStyle", "ImageType", "Masked", "ShareImages",
               "OnChange"}))

TPngPictureList::TPngPictureList(TComponent* owner)
    : TCustomImageList(owner), FPngImages(TCollection::ItemsOf<TPngPictureItem>()) {
    FPngImages.OnChange = [this] { PicturesChanged(); };
}

// Unhooked first, so the collection's own teardown cannot call PicturesChanged on a list that is
// being destroyed.
TPngPictureList::~TPngPictureList() { FPngImages.OnChange = nullptr; }

TPngPictureItem* TPngPictureList::Item(int index) const {
    if (index < 0 || index >= FPngImages.Count()) return nullptr;
    return FPngImages.Get<TPngPictureItem>(index);
}

const TPngPicture& TPngPictureList::Picture(int index) const {
    // One shared empty picture lets a bad index still return a reference.
    static const TPngPicture none;
    const TPngPictureItem* item = Item(index);
    return item ? item->PngImage() : none;
}

void TPngPictureList::PicturesChanged() {
    std::vector<TBitmap> images;
    images.reserve(static_cast<std::size_t>(FPngImages.Count()));
    for (int i = 0; i < FPngImages.Count(); ++i) images.push_back(Picture(i).Bitmap());
    SetImages(images);
}

int TPngPictureList::AddPng(const TPngPicture& png, const WideString& name) {
    // The update brackets the new item, its picture and its name, so all three are in place before
    // the update ends.
    FPngImages.BeginUpdate();
    auto* item = static_cast<TPngPictureItem*>(FPngImages.Add());
    item->PngImage().Assign(png);
    item->SetName(name);
    FPngImages.EndUpdate();
    return item->Index();
}

int TPngPictureList::Add(const TBitmap& image) {
    TPngPicture png;
    png.SetBitmap(image);
    return AddPng(png);
}

void TPngPictureList::Replace(int index, const TBitmap& image) {
    if (TPngPictureItem* item = Item(index)) item->PngImage().SetBitmap(image);
}

void TPngPictureList::Delete(int index) {
    if (index < 0 || index >= FPngImages.Count()) return;
    FPngImages.Delete(index);
}

void TPngPictureList::Clear() { FPngImages.Clear(); }

void TPngPictureList::SetPngOptions(TPngOptions options) {
    if (options == FPngOptions) return;
    FPngOptions = options;
    Changed();
}

void TPngPictureList::SetEnabledImages(bool v) {
    if (v == FEnabledImages) return;
    FEnabledImages = v;
    Changed();
}

void TPngPictureList::Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const {
    if (index < 0 || index >= FPngImages.Count()) return;
    // Example: a control that asks for enabled while EnabledImages is false gets FPngOptions. An
    // empty option set draws the picture as it is.
    const bool asEnabled = enabled && FEnabledImages;
    // The rectangle at the list's Width and Height is DrawPngPicture's clip, so a larger picture
    // is cut to it.
    DrawPngPicture(Picture(index), canvas, Bounds(x, y, Width(), Height()), asEnabled ? TPngOptions{} : FPngOptions);
}

}  // namespace korvane
