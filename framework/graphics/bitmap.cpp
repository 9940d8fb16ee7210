#include "framework/graphics/bitmap.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace korvane {

TBitmap::TBitmap(int width, int height, TPixel fill) { SetSize(width, height, fill); }

void TBitmap::SetSize(int width, int height, TPixel fill) {
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    FPixels.assign(std::size_t(FWidth) * std::size_t(FHeight), fill);
}

// ---------------------------------------------------------------------------------------------
// PNG through libpng's simplified API: it reports errors through png_image::message, so no
// setjmp/longjmp crosses our frames. TPixel 0xAARRGGBB in memory (little endian) is B, G, R, A,
// which is exactly PNG_FORMAT_BGRA.

namespace {

static_assert(sizeof(TPixel) == 4);

// Frees libpng's reader state whichever way we leave.
struct ImageGuard {
    png_image* image;
    ~ImageGuard() { png_image_free(image); }
};

[[noreturn]] void Fail(const png_image& image, const char* fallback) {
    const char* reason = image.message[0] ? image.message : fallback;
    throw EPngError(std::string("PNG: ") + reason);
}

// libpng reserves a chunk's declared length before it reads the chunk, and lets an oversized
// ancillary chunk through with a warning: a few bytes announcing a text chunk of 2 GB would make it
// allocate 2 GB. No chunk can be longer than what is left of the data.
void CheckChunkLengths(const std::uint8_t* data, std::size_t size) {
    auto be32 = [data](std::size_t at) {
        return std::uint32_t(data[at]) << 24 | std::uint32_t(data[at + 1]) << 16 | std::uint32_t(data[at + 2]) << 8 |
               data[at + 3];
    };
    for (std::size_t at = 8; at + 8 <= size;) {  // after the signature: length, type, data, CRC
        const std::uint32_t length = be32(at);
        if (length > size - at - 8) {
            const char type[5] = {char(data[at + 4]), char(data[at + 5]), char(data[at + 6]), char(data[at + 7]), 0};
            throw EPngError("PNG: chunk " + std::string(type) + " claims " + std::to_string(length) +
                            " bytes, longer than the data");
        }
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
        at += 12 + std::size_t(length);
    }
}

}  // namespace

TBitmap DecodePng(const std::uint8_t* data, std::size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ImageGuard guard{&image};
    if (!data || size == 0) throw EPngError(std::string("PNG: no data"));
    CheckChunkLengths(data, size);
    if (!png_image_begin_read_from_memory(&image, data, size)) Fail(image, "unreadable header");

    // The header alone tells the size: refuse before allocating anything for the pixels.
    const std::uint64_t pixels = std::uint64_t(image.width) * image.height;
    if (pixels > kMaxPngPixels)
        throw EPngError("PNG: picture of " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                        " pixels is too large");

    image.format = PNG_FORMAT_BGRA;
    // Without this, 16-bit samples are taken as linear light and gamma-encoded on the way down to
    // 8 bits, which changes every colour; files in the wild are sRGB.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    TBitmap bitmap(int(image.width), int(image.height), 0);
    if (!png_image_finish_read(&image, nullptr, bitmap.Data(), 0, nullptr)) Fail(image, "undecodable data");
    return bitmap;
}

TBytes EncodePng(const TBitmap& bitmap) {
    if (bitmap.Empty()) throw EPngError(std::string("PNG: cannot encode an empty bitmap"));
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(bitmap.Width());
    image.height = png_uint_32(bitmap.Height());
    image.format = PNG_FORMAT_BGRA;

    // First pass measures, second writes.
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, bitmap.Data(), 0, nullptr)) Fail(image, "cannot encode");
    TBytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, bitmap.Data(), 0, nullptr))
        Fail(image, "cannot encode");
    out.resize(size);
    return out;
}

void TBitmap::LoadFromPng(const TBytes& png) { *this = DecodePng(png.data(), png.size()); }

TBytes TBitmap::SaveToPng() const { return EncodePng(*this); }

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

TBytes ReadWholeFile(const std::string& path) {
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) throw EPngError("PNG: cannot open " + path);
    TBytes bytes;
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f.get())) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    if (std::ferror(f.get())) throw EPngError("PNG: cannot read " + path);
    return bytes;
}

}  // namespace

void TBitmap::LoadFromFile(const std::string& path) {
    TBytes bytes = ReadWholeFile(path);
    try {
        LoadFromPng(bytes);
    } catch (const EPngError& e) {
        throw EPngError(std::string(e.what()) + " (" + path + ")");
    }
}

void TBitmap::SaveToFile(const std::string& path) const {
    TBytes bytes = SaveToPng();
    FilePtr f(std::fopen(path.c_str(), "wb"));
    if (!f) throw EPngError("PNG: cannot create " + path);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    ok = std::fclose(f.release()) == 0 && ok;
    if (!ok) throw EPngError("PNG: cannot write " + path);
}

}  // namespace korvane
