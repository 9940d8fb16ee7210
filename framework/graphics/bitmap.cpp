#include "framework/graphics/bitmap.h"

#include "framework/core/strings.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace korvane {

TBitmap::TBitmap(int width, int height, TPixel fill) { SetSize(width, height, fill); }

TBitmap TBitmap::Unfilled(int width, int height) {
    TBitmap b;
    b.FWidth = std::max(width, 0);
    b.FHeight = std::max(height, 0);
    b.FPixels.resize(std::size_t(b.FWidth) * std::size_t(b.FHeight));
    return b;
}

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

std::uint32_t BigEndian32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

// libpng reserves a chunk's declared length before it reads the chunk, and lets an oversized
// ancillary chunk through with a warning: a few bytes announcing a text chunk of 2 GB would make it
// allocate 2 GB. No chunk can be longer than what is left of the data. Returns how many bytes of
// image data (IDAT chunks) there are.
std::uint64_t CheckChunkLengths(const std::uint8_t* data, std::size_t size) {
    std::uint64_t imageData = 0;
    for (std::size_t at = 8; at + 8 <= size;) {  // after the signature: length, type, data, CRC
        const std::uint32_t length = BigEndian32(data + at);
        if (length > size - at - 8) {
            const std::string_view type(reinterpret_cast<const char*>(data + at + 4), 4);
            throw EPngError("PNG: chunk " + EscapeForMessage(type) + " claims " + std::to_string(length) +
                            " bytes, longer than the data");
        }
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) imageData += length;
        if (std::memcmp(data + at + 4, "IEND", 4) == 0) break;
        at += 12 + std::size_t(length);
    }
    return imageData;
}

// Deflate, which compresses the image data, gives at most 258 bytes for 2 bits of its stream (a
// match of the longest length coded in one bit, its distance in another): 1032 bytes a byte.
constexpr std::uint64_t kMaxInflateRatio = 1032;

// The Adam7 passes: first column, first row, column step, row step.
constexpr int kAdam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};

// Columns and rows of a pass of a picture: 0 when the picture is too small for the pass to have any.
std::uint64_t PassLength(std::uint64_t length, int first, int step) {
    return length > std::uint64_t(first) ? (length - first + step - 1) / step : 0;
}

// How many bytes of decompressed image data the picture the header declares takes: each row of
// each pass starts with its filter byte.
std::uint64_t DeclaredImageData(const std::uint8_t* header) {
    const std::uint64_t width = BigEndian32(header), height = BigEndian32(header + 4);
    const int depth = header[8], colourType = header[9];
    const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const std::uint64_t bitsPerPixel = std::uint64_t(channels) * depth;
    auto bytes = [&](std::uint64_t cols, std::uint64_t rows) { return cols && rows ? rows * (1 + (cols * bitsPerPixel + 7) / 8) : 0; };
    if (header[12] != 1) return bytes(width, height);
    std::uint64_t total = 0;
    for (const auto& pass : kAdam7)
        total += bytes(PassLength(width, pass[0], pass[2]), PassLength(height, pass[1], pass[3]));
    return total;
}

// What the header declares against what the file can hold, before a pixel is allocated: a
// picture too large for anyone to use, or one whose image data, however well compressed, is too
// short for it (a header of 8192 x 8192 pixels with a few bytes of data behind it).
void CheckDeclaredSize(const std::uint8_t* header, std::uint64_t imageData) {
    const std::uint32_t width = BigEndian32(header), height = BigEndian32(header + 4);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (std::uint64_t(width) * height > kMaxPngPixels)
        throw EPngError("PNG: picture of " + size + " pixels is too large (at most " + std::to_string(kMaxPngPixels) +
                        " pixels)");
    if (DeclaredImageData(header) > imageData * kMaxInflateRatio)
        throw EPngError("PNG: " + std::to_string(imageData) + " bytes of image data cannot hold a picture of " + size +
                        " pixels");
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Adam7-interlaced 16-bit files go through libpng's classic reader: the simplified reader scales
// them down to 8 bits through a row buffer that holds another pass's data (a fault of libpng 1.6
// itself), which spoils whole rows. Here libpng hands over every sample at 16 bits and we round it
// to 8 ourselves, exactly as the simplified reader does for the files it reads right. The passes
// come one row at a time, each pixel put straight in its place in the picture: the only buffer
// beside the picture is one row of samples.
//
// libpng reports errors by longjmp. The steps that may jump own nothing with a destructor, and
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
// bits, and the passes stay apart. Fills `rowBytes` (a whole row's) and `channels`; false with a
// message when libpng refused the data.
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
    png_read_update_info(r.png, r.info);
    rowBytes = png_get_rowbytes(r.png, r.info);
    channels = png_get_channels(r.png, r.info);
    return true;
}

// A 16-bit sample to the nearest of 256 levels: v * 255 / 65535 is v / 257, and 257 being odd
// there are no ties.
inline std::uint32_t Round16To8(const png_byte* sample) {
    const std::uint32_t v = (std::uint32_t(sample[0]) << 8) | sample[1];
    return (v + 128) / 257;
}

// Reads the seven passes row by row into `row` and puts each pixel in its place in `out`, then
// the chunks after the image data. libpng skips the passes a small picture has no pixels in, and
// so does this. False with a message when libpng refused the data.
bool ReadClassicPasses(ClassicReader& r, png_bytep row, int channels, TBitmap& out) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    const std::uint64_t width = std::uint64_t(out.Width()), height = std::uint64_t(out.Height());
    for (const auto& pass : kAdam7) {
        const std::uint64_t cols = PassLength(width, pass[0], pass[2]), rows = PassLength(height, pass[1], pass[3]);
        if (cols == 0 || rows == 0) continue;
        for (std::uint64_t j = 0; j < rows; ++j) {
            png_read_row(r.png, row, nullptr);
            TPixel* line = out.Row(int(pass[1] + j * pass[3]));
            const png_byte* in = row;
            for (std::uint64_t i = 0; i < cols; ++i, in += 2 * channels) {
                const std::uint32_t alpha = channels == 4 ? Round16To8(in + 6) : 0xFF;
                line[pass[0] + i * pass[2]] =
                    (alpha << 24) | (Round16To8(in) << 16) | (Round16To8(in + 2) << 8) | Round16To8(in + 4);
            }
        }
    }
    png_read_end(r.png, nullptr);
    return true;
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

    std::vector<png_byte> row(rowBytes);
    TBitmap bitmap = TBitmap::Unfilled(int(width), int(height));
    if (!ReadClassicPasses(r, row.data(), channels, bitmap)) FailClassic(r, "undecodable data");
    return bitmap;
}

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

}  // namespace

TBitmap DecodePng(const std::uint8_t* data, std::size_t size) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ImageGuard guard{&image};
    if (!data || size == 0) throw EPngError(std::string("PNG: no data"));
    if (size < sizeof kSignature || std::memcmp(data, kSignature, sizeof kSignature) != 0)
        throw EPngError(std::string("PNG: not a PNG file"));
    const std::uint64_t imageData = CheckChunkLengths(data, size);
    if (!png_image_begin_read_from_memory(&image, data, size)) Fail(image, "unreadable header");

    // libpng has checked the header, the first chunk (its 13 bytes start at byte 16), so the
    // size it declares can be weighed before anything is allocated for the pixels.
    const std::uint8_t* header = data + 16;
    CheckDeclaredSize(header, imageData);

    // Pixels are written row by row as the data decodes, and a file that stops early has touched
    // only the rows it had.
    if (header[8] == 16 && header[12] == 1) return DecodeInterlaced16(data, size);

    image.format = PNG_FORMAT_BGRA;
    // Without this, 16-bit samples are taken as linear light and gamma-encoded on the way down to
    // 8 bits, which changes every colour; files in the wild are sRGB.
    image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    TBitmap bitmap = TBitmap::Unfilled(int(image.width), int(image.height));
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
