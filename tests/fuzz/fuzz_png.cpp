// Decodes arbitrary bytes as PNG; whatever decodes must survive an encode/decode round trip exactly.
#include <cstdint>
#include <cstdlib>

#include "framework/graphics/bitmap.h"

using namespace korvane;

namespace {

// Pictures the header says are large decode to hundreds of megabytes each, twice per input: slow,
// near the fuzzer's memory limit, and no new path through the parser. The refusal of pictures too
// large to decode is the unit tests' business.
bool HeaderPromisesALargePicture(const std::uint8_t* data, std::size_t size) {
    if (size < 24) return false;
    auto be32 = [&](std::size_t at) {
        return std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 | std::uint32_t(data[at + 2]) << 8 |
               data[at + 3];
    };
    return std::uint64_t(be32(16)) * be32(20) > (1u << 22);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (HeaderPromisesALargePicture(data, size)) return 0;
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
