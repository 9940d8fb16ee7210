// Decodes arbitrary bytes as PNG; whatever decodes must survive an encode/decode round trip exactly.
#include <cstdint>
#include <cstdlib>

#include "framework/graphics/bitmap.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TBitmap bitmap;
    try {
        bitmap = DecodePng(data, size);
    } catch (const EPngError&) {
        return 0;  // refusing bad input is the expected outcome
    }
    // A few kilobytes of well-compressed data can hold a picture of millions of pixels: encoding
    // and decoding it again is slow and takes no new path through the parser.
    if (std::uint64_t(bitmap.Width()) * bitmap.Height() > (1u << 22)) return 0;
    const TBytes encoded = EncodePng(bitmap);
    const TBitmap again = DecodePng(encoded.data(), encoded.size());
    if (!(again == bitmap)) std::abort();
    return 0;
}
