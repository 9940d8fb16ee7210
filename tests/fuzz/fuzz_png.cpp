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
    const TBytes encoded = EncodePng(bitmap);
    const TBitmap again = DecodePng(encoded.data(), encoded.size());
    if (!(again == bitmap)) std::abort();
    return 0;
}
