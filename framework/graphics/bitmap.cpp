#include "framework/graphics/bitmap.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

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

// ---------------------------------------------------------------------------------------------
// Adam7-interlaced 16-bit files go through libpng's classic reader: the simplified reader scales
// them down to 8 bits through a row buffer that holds another pass's data (a fault of libpng 1.6
// itself), which spoils whole rows. Here libpng hands over every sample at 16 bits and we round it
// to 8 ourselves, exactly as the simplified reader does for the files it reads right.
//
// libpng reports errors by longjmp. The two steps that may jump own nothing with a destructor, and
// every buffer they fill exists before them, so a jump skips no C++ object.

namespace {

struct ClassicReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    char message[200] = "";

    ~ClassicReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

void ClassicError(png_structp png, png_const_charp message) {
    auto* reader = static_cast<ClassicReader*>(png_get_error_ptr(png));
    std::snprintf(reader->message, sizeof reader->message, "%s", message);
    png_longjmp(png, 1);
}

void ClassicWarning(png_structp, png_const_charp) {}

void ClassicRead(png_structp png, png_bytep out, png_size_t n) {
    auto* reader = static_cast<ClassicReader*>(png_get_io_ptr(png));
    if (n > reader->size - reader->pos) png_error(png, "truncated data");
    std::memcpy(out, reader->data + reader->pos, n);
    reader->pos += n;
}

// Reads the header and sets the transforms: palettes, low depths and tRNS chunks become channels,
// grey becomes RGB, and gamma is treated as the simplified reader treats it. Samples stay at 16
// bits. Fills `rowBytes` and `channels`; false with a message when libpng refused the data.
bool ReadClassicHeader(ClassicReader& r, png_uint_32& width, png_uint_32& height, std::size_t& rowBytes,
                       int& channels) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_read_fn(r.png, &r, ClassicRead);
    png_read_info(r.png, r.info);
    width = png_get_image_width(r.png, r.info);
    height = png_get_image_height(r.png, r.info);
    png_set_expand(r.png);
    png_set_gray_to_rgb(r.png);
    png_set_alpha_mode(r.png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    rowBytes = png_get_rowbytes(r.png, r.info);
    channels = png_get_channels(r.png, r.info);
    return true;
}

bool ReadClassicRows(ClassicReader& r, png_bytepp rows) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_read_image(r.png, rows);
    png_read_end(r.png, nullptr);
    return true;
}

// A 16-bit sample to the nearest of 256 levels: v * 255 / 65535 is v / 257, and 257 being odd
// there are no ties.
inline std::uint32_t Round16To8(const png_byte* sample) {
    const std::uint32_t v = (std::uint32_t(sample[0]) << 8) | sample[1];
    return (v + 128) / 257;
}

[[noreturn]] void FailClassic(const ClassicReader& r, const char* fallback) {
    throw EPngError(std::string("PNG: ") + (r.message[0] ? r.message : fallback));
}

TBitmap DecodeInterlaced16(const std::uint8_t* data, std::size_t size) {
    ClassicReader r;
    r.data = data;
    r.size = size;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, ClassicError, ClassicWarning);
    if (!r.png) throw EPngError(std::string("PNG: out of memory"));
    r.info = png_create_info_struct(r.png);
    if (!r.info) throw EPngError(std::string("PNG: out of memory"));
    png_uint_32 width = 0, height = 0;
    std::size_t rowBytes = 0;
    int channels = 0;
    if (!ReadClassicHeader(r, width, height, rowBytes, channels)) FailClassic(r, "unreadable header");
    if (channels != 3 && channels != 4) throw EPngError(std::string("PNG: unexpected channel layout"));

    std::vector<png_byte> samples(rowBytes * height);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = samples.data() + rowBytes * y;
    TBitmap bitmap(int(width), int(height), 0);
    if (!ReadClassicRows(r, rows.data())) FailClassic(r, "undecodable data");

    for (png_uint_32 y = 0; y < height; ++y) {
        const png_byte* in = rows[y];
        TPixel* out = bitmap.Row(int(y));
        for (png_uint_32 x = 0; x < width; ++x, in += 2 * channels) {
            const std::uint32_t alpha = channels == 4 ? Round16To8(in + 6) : 0xFF;
            out[x] = (alpha << 24) | (Round16To8(in) << 16) | (Round16To8(in + 2) << 8) | Round16To8(in + 4);
        }
    }
    return bitmap;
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

    // The header's bit depth and interlace method (bytes 24 and 28 of the file; the simplified
    // reader has just checked that a header is there).
    if (size > 28 && data[24] == 16 && data[28] == 1) return DecodeInterlaced16(data, size);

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
