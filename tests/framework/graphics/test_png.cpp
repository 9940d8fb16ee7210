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
    const char* name;
    PngLayout layout;
    TBitmap expected;
};

std::vector<DecodeCase> DecodeCases() {
    std::vector<DecodeCase> cases;
    const int w = 13, h = 11;  // odd sizes exercise partial bytes and every Adam7 pass

    // Values away from rounding ties; a linear-light reading of the samples would shift them all.
    auto rgba16 = [](int x, int y) {
        return std::vector<unsigned>{unsigned(0x1234 + 1000 * x), unsigned(0xABCD - 900 * y),
                                     unsigned(0x00FF + 257 * x * y), unsigned(0xFFFF - 3000 * x)};
    };
    cases.push_back({"rgba16", MakeLayout(w, h, PNG_COLOR_TYPE_RGBA, 16, rgba16), MakeExpected(w, h, [&](int x, int y) {
                         auto v = rgba16(x, y);
                         return Argb(To8(v[3]), To8(v[0]), To8(v[1]), To8(v[2]));
                     })});

    auto rgb16 = [](int x, int y) {
        return std::vector<unsigned>{unsigned(0x8080 + 100 * x), unsigned(0x4000 + 50 * y), unsigned(0x0101 * (x + y))};
    };
    cases.push_back({"rgb16", MakeLayout(w, h, PNG_COLOR_TYPE_RGB, 16, rgb16), MakeExpected(w, h, [&](int x, int y) {
                         auto v = rgb16(x, y);
                         return Argb(255, To8(v[0]), To8(v[1]), To8(v[2]));
                     })});

    // Palette files at every depth, with a tRNS chunk shorter than the palette (the rest opaque).
    const std::vector<png_color> palette = {{10, 20, 30}, {200, 100, 50}, {0, 255, 0}, {255, 255, 255}};
    const std::vector<png_byte> alphas = {0, 128, 77};
    for (int depth : {1, 2, 4, 8}) {
        const int colours = std::min(1 << depth, int(palette.size()));
        auto index = [=](int x, int y) { return std::vector<unsigned>{unsigned((x + 2 * y) % colours)}; };
        PngLayout layout = MakeLayout(w, h, PNG_COLOR_TYPE_PALETTE, depth, index);
        layout.palette.assign(palette.begin(), palette.begin() + colours);
        layout.paletteAlpha.assign(alphas.begin(), alphas.begin() + std::min(colours, int(alphas.size())));
        auto expected = MakeExpected(w, h, [&](int x, int y) {
            const unsigned i = index(x, y)[0];
            const unsigned a = i < layout.paletteAlpha.size() ? layout.paletteAlpha[i] : 255;
            return Argb(a, palette[i].red, palette[i].green, palette[i].blue);
        });
        static const char* names[] = {"", "palette1", "palette2", "", "palette4", "", "", "", "palette8"};
        cases.push_back({names[depth], layout, expected});
    }

    // Grey scales up to 8 bits by repeating the bits: 1 -> 255, a 4-bit 5 -> 0x55.
    for (int depth : {1, 2, 4, 8, 16}) {
        const unsigned max = (1u << depth) - 1;
        auto grey = [=](int x, int y) { return std::vector<unsigned>{unsigned((x * 7 + y * 3) * 2741u % (max + 1))}; };
        auto expected = MakeExpected(w, h, [&](int x, int y) {
            const unsigned v = grey(x, y)[0];
            const unsigned g = depth == 16 ? To8(v) : v * 255 / max;
            return Argb(255, g, g, g);
        });
        static const char* names[] = {"", "grey1", "grey2", "", "grey4", "", "", "",      "grey8",
                                      "", "",      "",      "", "",      "", "", "grey16"};
        cases.push_back({names[depth], MakeLayout(w, h, PNG_COLOR_TYPE_GRAY, depth, grey), expected});
    }

    // Grey with one transparent value.
    {
        auto grey = [](int x, int y) { return std::vector<unsigned>{unsigned((x + y) % 4) * 5}; };
        PngLayout layout = MakeLayout(w, h, PNG_COLOR_TYPE_GRAY, 4, grey);
        layout.transparentGrey = 10;
        cases.push_back({"grey4_trns", layout, MakeExpected(w, h, [&](int x, int y) {
                             const unsigned v = grey(x, y)[0];
                             return Argb(v == 10 ? 0 : 255, v * 17, v * 17, v * 17);
                         })});
    }

    auto greyAlpha = [](int x, int y) { return std::vector<unsigned>{unsigned(x * 19), unsigned(255 - y * 23)}; };
    cases.push_back({"grey_alpha8", MakeLayout(w, h, PNG_COLOR_TYPE_GRAY_ALPHA, 8, greyAlpha),
                     MakeExpected(w, h, [&](int x, int y) {
                         auto v = greyAlpha(x, y);
                         return Argb(v[1], v[0], v[0], v[0]);
                     })});

    auto rgba8 = [](int x, int y) {
        return std::vector<unsigned>{unsigned(x * 17), unsigned(y * 23), unsigned((x * y) & 0xFF),
                                     unsigned(40 + 13 * x + y)};
    };
    PngLayout interlaced = MakeLayout(w, h, PNG_COLOR_TYPE_RGBA, 8, rgba8);
    interlaced.interlaced = true;
    cases.push_back({"rgba8_interlaced", interlaced, MakeExpected(w, h, [&](int x, int y) {
                         auto v = rgba8(x, y);
                         return Argb(v[3], v[0], v[1], v[2]);
                     })});

    auto rgb8 = [](int x, int y) { return std::vector<unsigned>{unsigned(x * 11), unsigned(y * 13), 200u}; };
    PngLayout rgbInterlaced = MakeLayout(w, h, PNG_COLOR_TYPE_RGB, 8, rgb8);
    rgbInterlaced.interlaced = true;
    cases.push_back({"rgb8_interlaced", rgbInterlaced, MakeExpected(w, h, [&](int x, int y) {
                         auto v = rgb8(x, y);
                         return Argb(255, v[0], v[1], v[2]);
                     })});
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
    for (const auto& c : DecodeCases()) {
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

TEST(Png, ChunkLongerThanTheDataIsRefusedBeforeAnythingIsReserved) {
    // A text chunk after the header announcing almost 2 GB, of which a few bytes follow: libpng
    // would reserve what it announces before reading it.
    const TBytes good = EncodePng(Pattern(4, 4));
    const std::size_t afterHeader = 8 + 12 + 13;  // signature, IHDR
    for (std::uint32_t claimed : {0x7FFFFFF0u, 4096u}) {
        TBytes bad(good.begin(), good.begin() + afterHeader);
        const std::uint8_t chunk[] = {std::uint8_t(claimed >> 24), std::uint8_t(claimed >> 16), std::uint8_t(claimed >> 8),
                                      std::uint8_t(claimed), 'z', 'T', 'X', 't', 'k', 0, 0, 0x78, 0x9C};
        bad.insert(bad.end(), std::begin(chunk), std::end(chunk));
        bad.insert(bad.end(), good.begin() + afterHeader, good.end());
        try {
            DecodePng(bad.data(), bad.size());
            ADD_FAILURE() << "decoded with a chunk of " << claimed << " bytes";
        } catch (const EPngError& e) {
            EXPECT_EQ(std::string(e.what()), "PNG: chunk zTXt claims " + std::to_string(claimed) + " bytes, longer than the data");
        }
    }
}

TEST(Png, EmptyBitmapCannotBeEncoded) { EXPECT_THROW(EncodePng(TBitmap()), EPngError); }
