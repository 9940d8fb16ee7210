// The PNG codec: every storage format decodes to the right 0xAARRGGBB values, our own files round
// trip exactly, and damaged input is refused cleanly.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/bitmap.h"

using namespace korvane;

namespace {

constexpr TPixel Argb(unsigned a, unsigned r, unsigned g, unsigned b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// What a test file holds, written with libpng's low-level API so that every storage format the
// simplified reader must cope with can be produced: sample values go in exactly as given.
struct PngLayout {
    int width = 0, height = 0;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::vector<unsigned>> rows;  // samples per row, channel-interleaved, unpacked
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;  // tRNS for palette files
    int transparentGrey = -1;            // tRNS for grey files
    std::vector<unsigned> transparentRgb;  // tRNS for RGB files
};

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
        const int perByte = 8 / bitDepth;
        out.assign((samples.size() + perByte - 1) / perByte, 0);
        for (std::size_t i = 0; i < samples.size(); ++i)
            out[i / perByte] |= png_byte(samples[i] << (8 - bitDepth * int(i % perByte + 1)));
    }
    return out;
}

TBytes WritePng(const PngLayout& layout) {
    TBytes out;
    // Everything with a destructor exists before setjmp, so an error jump skips none.
    std::vector<std::vector<png_byte>> packed;
    for (const auto& row : layout.rows)
        packed.push_back(PackRow(row, layout.bitDepth));
    std::vector<png_bytep> pointers;
    for (auto& row : packed)
        pointers.push_back(row.data());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test file";
        return {};
    }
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
    if (!layout.palette.empty()) png_set_PLTE(png, info, layout.palette.data(), int(layout.palette.size()));
    if (!layout.paletteAlpha.empty())
        png_set_tRNS(png, info, layout.paletteAlpha.data(), int(layout.paletteAlpha.size()), nullptr);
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
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A layout of w x h pixels from a per-pixel sample function.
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

// 16 bits reduce to 8 by v / 257 rounded (65535 maps to 255 exactly).
unsigned To8(unsigned v16) { return (v16 + 128) / 257; }

struct DecodeCase {
    std::string name;
    PngLayout layout;
    TBitmap expected;
};

// One sample of channel `c` at (x, y) for a file of `depth` bits: spread over the whole range, so
// that every bit of a sample matters, and different for each channel, row and column.
unsigned Sample(int x, int y, int c, int depth) {
    const unsigned max = (1u << depth) - 1;
    const std::uint32_t h = (std::uint32_t(x) * 73856093u) ^ (std::uint32_t(y) * 19349663u) ^ (std::uint32_t(c + 1) * 83492791u);
    return (h ^ (h >> 13)) % (max + 1);
}

// A sample of the file's depth as the 8-bit value it must decode to: low depths repeat their bits
// (a 4-bit 5 is 0x55, 1 is 255), 16 bits round to the nearest of 256 levels.
unsigned Scaled(unsigned v, int depth) { return depth == 16 ? To8(v) : v * 255 / ((1u << depth) - 1); }

// Every storage format a PNG file may have: each colour type at each of its depths, plain and
// Adam7-interlaced, and, where the format allows one, with a tRNS chunk.
std::vector<DecodeCase> DecodeCases() {
    std::vector<DecodeCase> cases;
    const int w = 13, h = 11;  // odd sizes exercise partial bytes and every Adam7 pass
    struct Format {
        int colorType;
        const char* name;
        int channels;
        std::vector<int> depths;
        bool trnsAllowed;
    };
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
                    DecodeCase c;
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
                    std::vector<png_color> palEntries;
                    if (palette) {
                        for (int i = 0; i < (1 << depth); ++i)
                            palEntries.push_back({png_byte(i * 37 + 11), png_byte(255 - i * 5), png_byte(i * 101)});
                        c.layout.palette = palEntries;
                        // Shorter than the palette: the entries past it stay opaque.
                        if (trns) {
                            c.layout.paletteAlpha = {0, 128, 77, 255, 3};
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
                            const png_color e = palEntries[v[0]];
                            const auto& alphas = c.layout.paletteAlpha;
                            return Argb(v[0] < alphas.size() ? alphas[v[0]] : 255, e.red, e.green, e.blue);
                        }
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

TBitmap Pattern(int w, int h) {
    return MakeExpected(w, h, [](int x, int y) {
        const unsigned a = unsigned(x * 37 + y * 11) & 0xFF;  // includes 0 and 255
        return Argb(a, unsigned(x * 53 + y) & 0xFF, unsigned(y * 71) & 0xFF, unsigned(x ^ (y * 5)) & 0xFF);
    });
}

}  // namespace

TEST(Png, DecodesEveryStorageFormatToTheRightPixels) {
    const auto cases = DecodeCases();
    EXPECT_EQ(cases.size(), 52u);  // grey 20, RGB 8, palette 16, grey+alpha 4, RGBA 4
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TBytes file = WritePng(c.layout);
        ASSERT_FALSE(file.empty());
        TBitmap got = DecodePng(file.data(), file.size());
        EXPECT_EQ(FirstDifference(got, c.expected), "");
    }
}

TEST(Png, RoundTripKeepsEveryPixelAndAlpha) {
    const TBitmap original = Pattern(41, 29);
    const TBytes bytes = EncodePng(original);
    EXPECT_EQ(FirstDifference(DecodePng(bytes.data(), bytes.size()), original), "");

    TBitmap loaded;
    loaded.LoadFromPng(original.SaveToPng());
    EXPECT_TRUE(loaded == original);
}

TEST(Png, FilesRoundTripAndMissingFilesNameThePath) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("korvane_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "picture.png").string();
    const TBitmap original = Pattern(7, 5);
    original.SaveToFile(path);
    TBitmap loaded;
    loaded.LoadFromFile(path);
    EXPECT_TRUE(loaded == original);

    const std::string missing = (dir / "missing.png").string();
    try {
        loaded.LoadFromFile(missing);
        ADD_FAILURE() << "a missing file loaded";
    } catch (const EPngError& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    EXPECT_THROW(original.SaveToFile((dir / "no" / "such" / "dir.png").string()), EPngError);
    std::filesystem::remove_all(dir);
}

TEST(Png, TruncatedDataIsRefusedAtEveryCut) {
    const TBitmap original = Pattern(20, 20);
    const TBytes full = EncodePng(original);
    const std::size_t iend = 12;  // the closing chunk: length, type, CRC
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        try {
            TBitmap b = DecodePng(full.data(), cut);
            // Only a cut inside the closing chunk may still give the whole picture.
            EXPECT_GE(cut, full.size() - iend);
            EXPECT_TRUE(b == original);
        } catch (const EPngError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("PNG: ", 0), 0u) << e.what();
        }
    }
}

TEST(Png, GarbageIsRefused) {
    const TBytes good = EncodePng(Pattern(9, 9));
    TBytes badCrc = good;
    badCrc[29] ^= 0x01;  // last byte of the header chunk's CRC
    TBytes badData = good;
    for (std::size_t i = 45; i < badData.size() - 20; ++i)
        badData[i] = std::uint8_t(i * 131);
    TBytes signatureOnly(good.begin(), good.begin() + 8);
    signatureOnly.resize(200, 0x55);
    const TBytes text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};

    for (const TBytes* bytes : std::vector<const TBytes*>{&badCrc, &badData, &signatureOnly, &text}) {
        EXPECT_THROW(DecodePng(bytes->data(), bytes->size()), EPngError);
    }
    EXPECT_THROW(DecodePng(nullptr, 0), EPngError);
}

TEST(Png, OversizedHeaderIsRefusedBeforeDecoding) {
    // A header claiming 10000 x 10000 pixels and a token data chunk: the refusal has to come from
    // the size check, since decoding the data would fail differently.
    TBytes header;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        FAIL() << "libpng could not write the header";
    }
    png_set_write_fn(
        png, &header,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* bytes = static_cast<TBytes*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, 10000, 10000, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const png_byte token[4] = {0x78, 0x9C, 0x03, 0x00};
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), token, sizeof token);
    png_destroy_write_struct(&png, &info);
    static_assert(10000ull * 10000 > kMaxPngPixels);

    try {
        DecodePng(header.data(), header.size());
        ADD_FAILURE() << "an oversized picture decoded";
    } catch (const EPngError& e) {
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
}

TEST(Png, EmptyBitmapCannotBeEncoded) { EXPECT_THROW(EncodePng(TBitmap()), EPngError); }
