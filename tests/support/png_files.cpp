/*
 * Builds PNG test inputs with libpng together with the bitmaps they should decode to. MakeLayout
 * turns a per-pixel sample function into PngLayout rows, PackRow packs those rows at the file's
 * bit depth, and WritePng writes the layout, its palette and any transparency into bytes in
 * memory. PngDeclaringMore patches the header of such a file to claim other dimensions.
 * EveryPngFormat pairs a layout for each colour type, depth, interlace and transparency choice
 * with the bitmap MakeExpected builds from the same samples, and FirstDifference reports where two
 * bitmaps differ.
 */
#include "tests/support/png_files.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>

namespace {

// Packs samples of 1/2/4 bits MSB first, and 16-bit samples big-endian, as PNG stores them.
std::vector<png_byte> PackRow(const std::vector<unsigned>& samples, int bitDepth) {
    std::vector<png_byte> out;
    if (bitDepth == 16) {
        for (unsigned s : samples)
            out.insert(out.end(), {png_byte(s >> 8), png_byte(s & 0xFF)});
    } else if (bitDepth == 8) {
        for (unsigned s : samples)
            out.push_back(png_byte(s));
    } else {
        // Below 8 bits the first sample of a byte takes its top bits: at depth 2 the samples 3, 1,
        // 0, 2 shift by 6, 4, 2 and 0 and pack into 11010010. A row ends on a partial byte padded
        // with zero bits, and each sample must already fit the depth because nothing masks it.
        const int perByte = 8 / bitDepth;
        out.assign((samples.size() + perByte - 1) / perByte, 0);
        for (std::size_t i = 0; i < samples.size(); ++i)
            out[i / perByte] |= png_byte(samples[i] << (8 - bitDepth * int(i % perByte + 1)));
    }
    return out;
}

}  // namespace

TBytes WritePng(const PngLayout& layout) {
    TBytes out;
    // Everything with a destructor exists before setjmp, so an error jump skips none.
    std::vector<std::vector<png_byte>> packed;
    for (const auto& row : layout.rows)
        packed.push_back(PackRow(row, layout.bitDepth));
    std::vector<png_bytep> pointers;
    std::vector<png_color> palette;
    for (const auto& c : layout.palette) palette.push_back({c.red, c.green, c.blue});
    for (auto& row : packed)
        pointers.push_back(row.data());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // On a libpng error control returns here: the write struct is freed, the failure is reported
    // and an empty byte string is returned.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test file";
        return {};
    }
    // Each written block is appended to out through the io pointer; no flush function is given.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* bytes = static_cast<TBytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, png_uint_32(layout.width), png_uint_32(layout.height), layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Each transparency field of the layout adds its own tRNS setting: palette alphas when given,
    // a grey key when transparentGrey is not negative, and an RGB key from the first three values
    // of transparentRgb.
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!layout.paletteAlpha.empty())
        png_set_tRNS(png, info, const_cast<png_bytep>(layout.paletteAlpha.data()), int(layout.paletteAlpha.size()), nullptr);
    if (layout.transparentGrey >= 0) {
        png_color_16 grey{};
        grey.gray = png_uint_16(layout.transparentGrey);
        png_set_tRNS(png, info, nullptr, 0, &grey);
    }
    if (!layout.transparentRgb.empty()) {
        png_color_16 colour{};
        colour.red = png_uint_16(layout.transparentRgb[0]);
        colour.green = png_uint_16(layout.transparentRgb[1]);
        colour.blue = png_uint_16(layout.transparentRgb[2]);
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_set_rows(png, info, pointers.data());
    // The rows are written as packed, with no libpng transform.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

namespace {

// The CRC of PNG chunks (ISO 3309, as zlib's crc32).
std::uint32_t Crc32(const std::uint8_t* data, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1) is all ones when the low bit is set, so the polynomial is XORed in
        // without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void PutBigEndian32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = std::uint8_t(v >> (24 - 8 * i));
}

}  // namespace

TBytes PngDeclaringMore(const PngLayout& layout, std::uint32_t width, std::uint32_t height) {
    TBytes file = WritePng(layout);
    // 33 bytes are the 8-byte signature plus the header chunk's length, type, 13 data bytes and
    // CRC; a shorter result is returned as it is. Only the declared size changes, while the image
    // data stays as written for the layout's size.
    if (file.size() < 33) return file;
    // The header chunk follows the signature: length (8), type (12), width (16), height (20), ...,
    // and its CRC over type and data (29).
    PutBigEndian32(file.data() + 16, width);
    PutBigEndian32(file.data() + 20, height);
    // The CRC covers the 4 type bytes and the 13 data bytes, 17 bytes from offset 12.
    PutBigEndian32(file.data() + 29, Crc32(file.data() + 12, 17));
    return file;
}

PngLayout MakeLayout(int w, int h, int colorType, int bitDepth,
                     const std::function<std::vector<unsigned>(int, int)>& px) {
    PngLayout s;
    s.width = w;
    s.height = h;
    s.colorType = colorType;
    s.bitDepth = bitDepth;
    for (int y = 0; y < h; ++y) {
        std::vector<unsigned> row;
        for (int x = 0; x < w; ++x) {
            // px returns the channel samples of one pixel, which are appended to the row in order.
            auto v = px(x, y);
            row.insert(row.end(), v.begin(), v.end());
        }
        s.rows.push_back(std::move(row));
    }
    return s;
}

TBitmap MakeExpected(int w, int h, const std::function<TPixel(int, int)>& px) {
    TBitmap b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b.SetPixel(x, y, px(x, y));
    return b;
}

namespace {

// One sample of channel `c` at (x, y) for a file of `depth` bits: spread over the whole range, so
// that every bit of a sample matters, and different for each channel, row and column.
unsigned Sample(int x, int y, int c, int depth) {
    // The hash is reduced modulo 2^depth, so every value the depth allows can occur; at depth 16
    // that is 0..65535.
    const unsigned max = (1u << depth) - 1;
    const std::uint32_t h = (std::uint32_t(x) * 73856093u) ^ (std::uint32_t(y) * 19349663u) ^ (std::uint32_t(c + 1) * 83492791u);
    return (h ^ (h >> 13)) % (max + 1);
}

// A sample of the file's depth as the 8-bit value it must decode to: low depths repeat their bits
// (a 4-bit 5 is 0x55, 1 is 255), 16 bits round to the nearest of 256 levels.
unsigned Scaled(unsigned v, int depth) { return depth == 16 ? To8(v) : v * 255 / ((1u << depth) - 1); }

}  // namespace

std::vector<PngSample> EveryPngFormat() {
    std::vector<PngSample> cases;
    const int w = 13, h = 11;  // odd sizes exercise partial bytes and every Adam7 pass
    struct Format {
        int colorType;
        const char* name;
        int channels;
        std::vector<int> depths;
        bool trnsAllowed;
    };
    // Transparency keys are allowed only for grey, RGB and palette files, since the others carry
    // alpha. The loops give 52 cases: 20 grey, 8 RGB, 16 palette, 4 grey-alpha and 4 RGBA.
    const std::vector<Format> formats = {
        {PNG_COLOR_TYPE_GRAY, "grey", 1, {1, 2, 4, 8, 16}, true},
        {PNG_COLOR_TYPE_RGB, "rgb", 3, {8, 16}, true},
        {PNG_COLOR_TYPE_PALETTE, "palette", 1, {1, 2, 4, 8}, true},
        {PNG_COLOR_TYPE_GRAY_ALPHA, "grey_alpha", 2, {8, 16}, false},
        {PNG_COLOR_TYPE_RGBA, "rgba", 4, {8, 16}, false},
    };
    for (const Format& f : formats)
        for (int depth : f.depths)
            for (bool interlaced : {false, true})
                for (bool trns : {false, true}) {
                    if (trns && !f.trnsAllowed) continue;
                    PngSample c;
                    c.name = std::string(f.name) + std::to_string(depth) + (interlaced ? "_interlaced" : "") +
                             (trns ? "_trns" : "");
                    const bool palette = f.colorType == PNG_COLOR_TYPE_PALETTE;
                    auto samples = [&](int x, int y) {
                        std::vector<unsigned> v;
                        for (int ch = 0; ch < f.channels; ++ch) v.push_back(Sample(x, y, ch, depth));
                        return v;
                    };
                    c.layout = MakeLayout(w, h, f.colorType, depth, samples);
                    c.layout.interlaced = interlaced;
                    std::vector<PngLayout::Colour> palEntries;
                    if (palette) {
                        // A palette has 2^depth entries, exactly the indices Sample can give at
                        // that depth; the channel bytes wrap at 256.
                        for (int i = 0; i < (1 << depth); ++i)
                            palEntries.push_back({png_byte(i * 37 + 11), png_byte(255 - i * 5), png_byte(i * 101)});
                        c.layout.palette = palEntries;
                        // Shorter than the palette: the entries past it stay opaque.
                        if (trns) {
                            c.layout.paletteAlpha = {0, 128, 77, 255, 3};
                            // The alpha list is cut to at most one entry fewer than the palette,
                            // so a 1-bit palette gets only alpha 0 for entry 0, a 2-bit one three
                            // alphas, and larger ones all five.
                            c.layout.paletteAlpha.resize(std::min(c.layout.paletteAlpha.size(), palEntries.size() - 1));
                        }
                    }
                    // The transparent colour of grey and RGB files: the one at (3, 2), and at any
                    // other pixel that happens to have the same samples.
                    const std::vector<unsigned> key = samples(3, 2);
                    if (trns && f.colorType == PNG_COLOR_TYPE_GRAY) c.layout.transparentGrey = int(key[0]);
                    if (trns && f.colorType == PNG_COLOR_TYPE_RGB) c.layout.transparentRgb = key;
                    c.expected = MakeExpected(w, h, [&](int x, int y) {
                        const std::vector<unsigned> v = samples(x, y);
                        if (palette) {
                            const PngLayout::Colour e = palEntries[v[0]];
                            const auto& alphas = c.layout.paletteAlpha;
                            return Argb(v[0] < alphas.size() ? alphas[v[0]] : 255, e.red, e.green, e.blue);
                        }
                        // The expected bitmap gives a keyed pixel alpha 0 but keeps its scaled
                        // colour.
                        const bool keyed = trns && v == key;
                        unsigned r, g, b, a = 255;
                        switch (f.channels) {
                            case 1: r = g = b = Scaled(v[0], depth); break;
                            case 2: r = g = b = Scaled(v[0], depth), a = Scaled(v[1], depth); break;
                            case 3: r = Scaled(v[0], depth), g = Scaled(v[1], depth), b = Scaled(v[2], depth); break;
                            default:
                                r = Scaled(v[0], depth), g = Scaled(v[1], depth), b = Scaled(v[2], depth);
                                a = Scaled(v[3], depth);
                                break;
                        }
                        return Argb(keyed ? 0 : a, r, g, b);
                    });
                    cases.push_back(std::move(c));
                }
    return cases;
}

std::string FirstDifference(const TBitmap& got, const TBitmap& want) {
    // A size mismatch reports only the decoded size; otherwise the first differing pixel in row
    // order is named, and an empty string means the bitmaps are equal.
    if (got.Width() != want.Width() || got.Height() != want.Height())
        return "size " + std::to_string(got.Width()) + "x" + std::to_string(got.Height());
    for (int y = 0; y < want.Height(); ++y)
        for (int x = 0; x < want.Width(); ++x)
            if (got.Pixel(x, y) != want.Pixel(x, y)) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "(%d,%d): got %08X want %08X", x, y, got.Pixel(x, y), want.Pixel(x, y));
                return buf;
            }
    return "";
}
