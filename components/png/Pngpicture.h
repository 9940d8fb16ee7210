// TPngPicture: the picture of the library's buttons and image list. It holds the bytes of a PNG file
// (what a form file stores as PngImage.Data) and the pixels they decode to.
//
// A picture never throws. Bytes that do not decode (a damaged or truncated form file) are kept as
// they are, so that saving writes them back unchanged; such a picture shows nothing.
#pragma once

#include <functional>
#include <string>

#include "framework/core/classes.h"
#include "framework/graphics/bitmap.h"

namespace korvane {

// How a disabled control shows its picture.
enum class TPngOption { pngBlendWhenDisabled, pngGrayWhenDisabled };
using enum TPngOption;
using TPngOptions = TSet<TPngOption>;
PUBLISH_ENUM(TPngOption, "TPngOption", {{"pngBlendWhenDisabled", 0}, {"pngGrayWhenDisabled", 1}});
inline constexpr TPngOptions kDefaultPngOptions{pngBlendWhenDisabled};

class TPngPicture : public TPersistent {
    PUBLISHED_CLASS(TPngPicture)
public:
    TPngPicture() = default;
    TPngPicture(const TPngPicture&) = delete;
    TPngPicture& operator=(const TPngPicture&) = delete;

    // The PNG file's bytes, exactly as they were given.
    const TBytes& Data() const { return FData; }
    // Takes the bytes of a PNG file. Bytes that do not decode are kept, and the picture is Damaged.
    void SetData(const TBytes& png);
    // Makes the picture from pixels (0xAARRGGBB, straight alpha), kept as a PNG file.
    void SetBitmap(const TBitmap& pixels);
    // The pixels the bytes decode to; empty when there are none.
    const TBitmap& Bitmap() const { return FBitmap; }
    int Width() const { return FBitmap.Width(); }
    int Height() const { return FBitmap.Height(); }
    // No bytes at all: the owner has no picture.
    bool Empty() const { return FData.empty(); }
    // Bytes that did not decode; Error() tells why.
    bool Damaged() const { return !FError.empty(); }
    const std::string& Error() const { return FError; }
    void Clear();

    void Assign(const TPersistent& source) override;

    // Told after every change of the bytes.
    std::function<void()> OnChange;

private:
    void Changed();

    TBytes FData;
    TBitmap FBitmap;
    std::string FError;
};

}  // namespace korvane
