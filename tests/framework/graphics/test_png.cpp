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
#include "tests/support/png_files.h"

using namespace korvane;

namespace {

TBitmap Pattern(int w, int h) {
    return MakeExpected(w, h, [](int x, int y) {
        const unsigned a = unsigned(x * 37 + y * 11) & 0xFF;  // includes 0 and 255
        return Argb(a, unsigned(x * 53 + y) & 0xFF, unsigned(y * 71) & 0xFF, unsigned(x ^ (y * 5)) & 0xFF);
    });
}

}  // namespace

TEST(Png, DecodesEveryStorageFormatToTheRightPixels) {
    const auto cases = EveryPngFormat();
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

TEST(Png, ChunkLongerThanTheDataIsRefusedBeforeAnythingIsReserved) {
    // A text chunk after the header announcing almost 2 GB, of which a few bytes follow: libpng
    // would reserve what it announces before reading it.
    const TBytes good = EncodePng(Pattern(4, 4));
    const std::size_t afterHeader = 8 + 12 + 13;  // signature, IHDR
    // The chunk's name comes from the file: a crafted one must not reach a terminal as it is.
    struct Case {
        std::uint32_t claimed;
        char type[5];
        const char* named;
    };
    for (const Case& c : {Case{0x7FFFFFF0u, "zTXt", "zTXt"}, Case{4096u, "zTXt", "zTXt"},
                          Case{4096u, "\x1B[2J", "\\x1B[2J"}, Case{4096u, {'a', 0, '\n', 'b', 0}, "a\\x00\\x0Ab"}}) {
        const std::uint32_t claimed = c.claimed;
        TBytes bad(good.begin(), good.begin() + afterHeader);
        const std::uint8_t chunk[] = {std::uint8_t(claimed >> 24), std::uint8_t(claimed >> 16), std::uint8_t(claimed >> 8),
                                      std::uint8_t(claimed), std::uint8_t(c.type[0]), std::uint8_t(c.type[1]),
                                      std::uint8_t(c.type[2]), std::uint8_t(c.type[3]), 'k', 0, 0, 0x78, 0x9C};
        bad.insert(bad.end(), std::begin(chunk), std::end(chunk));
        bad.insert(bad.end(), good.begin() + afterHeader, good.end());
        try {
            DecodePng(bad.data(), bad.size());
            ADD_FAILURE() << "decoded with a chunk of " << claimed << " bytes";
        } catch (const EPngError& e) {
            EXPECT_EQ(std::string(e.what()), "PNG: chunk " + std::string(c.named) + " claims " + std::to_string(claimed) +
                                                  " bytes, longer than the data");
        }
    }
}

TEST(Png, EmptyBitmapCannotBeEncoded) { EXPECT_THROW(EncodePng(TBitmap()), EPngError); }

TEST(Png, TinyFilesDeclaringMoreThanTheirDataCanHoldAreRefusedFromTheHeader) {
    // Headers of 8192 x 8192 pixels (the most a picture may have) over the image data of a tiny
    // picture: a 16-bit interlaced one of eight pixels (69 bytes in all), an 8-bit one of a single row
    // (109 bytes), a 1-bit one of a single row. Deflate cannot turn so few bytes into the rows
    // declared, so the refusal comes before anything is allocated for them.
    auto zeros = [](int channels) { return [channels](int, int) { return std::vector<unsigned>(channels, 0); }; };
    PngLayout interlaced16 = MakeLayout(8, 1, PNG_COLOR_TYPE_RGBA, 16, zeros(4));
    interlaced16.interlaced = true;
    const PngLayout layouts[] = {interlaced16, MakeLayout(8192, 1, PNG_COLOR_TYPE_RGBA, 8, zeros(4)),
                                 MakeLayout(8192, 1, PNG_COLOR_TYPE_GRAY, 1, zeros(1))};
    for (const PngLayout& layout : layouts) {
        const TBytes file = PngDeclaringMore(layout, 8192, 8192);
        SCOPED_TRACE(std::to_string(file.size()) + " bytes");
        ASSERT_LT(file.size(), 200u);
        try {
            DecodePng(file.data(), file.size());
            ADD_FAILURE() << "decoded";
        } catch (const EPngError& e) {
            EXPECT_NE(std::string(e.what()).find("bytes of image data cannot hold a picture of 8192x8192 pixels"),
                      std::string::npos)
                << e.what();
        }
    }
    // Data compressed as far as deflate goes is still enough for its picture.
    const TBytes blank = WritePng(MakeLayout(1024, 1024, PNG_COLOR_TYPE_GRAY, 1, zeros(1)));
    ASSERT_LT(blank.size(), 300u) << "hundreds of times smaller than its rows";
    const TBitmap decoded = DecodePng(blank.data(), blank.size());
    EXPECT_EQ(decoded.Width(), 1024);
    EXPECT_EQ(decoded.Pixel(1023, 1023), 0xFF000000u);
}

TEST(Png, InterlacedPicturesOfEverySmallSizeDecodeAsTheirPlainTwins) {
    // Small pictures leave some of the seven passes empty; 16-bit ones are put together pass by
    // pass by our own code.
    for (int depth : {8, 16})
        for (auto [w, h] : {std::pair{1, 1}, {2, 1}, {1, 2}, {5, 1}, {1, 9}, {3, 3}, {4, 4}, {8, 8}, {9, 3}, {17, 6}}) {
            SCOPED_TRACE(std::to_string(depth) + " bits, " + std::to_string(w) + "x" + std::to_string(h));
            PngLayout layout = MakeLayout(w, h, PNG_COLOR_TYPE_RGBA, depth, [depth](int x, int y) {
                const unsigned max = (1u << depth) - 1;
                return std::vector<unsigned>{(x * 7919u) % max, (y * 104729u) % max, unsigned(x ^ y) % max, max - x};
            });
            const TBytes plain = WritePng(layout);
            layout.interlaced = true;
            const TBytes interlaced = WritePng(layout);
            EXPECT_EQ(FirstDifference(DecodePng(interlaced.data(), interlaced.size()), DecodePng(plain.data(), plain.size())),
                      "");
        }
}

TEST(Png, BytesThatAreNoPngFileAreRefusedAsSuch) {
    const std::string text = "This is a letter, not a picture; it is long enough to look like chunks.";
    const TBytes letter(text.begin(), text.end());
    const TBytes jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01, 0x00, 0x00, 0x01, 0x00, 0x01};
    const TBytes almost = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x00, 0x00, 0x00, 0x00, 0x0D, 'I', 'H', 'D', 'R'};
    const TBytes shortBytes = {0x89, 'P', 'N'};
    for (const TBytes* bytes : {&letter, &jpeg, &almost, &shortBytes}) {
        try {
            DecodePng(bytes->data(), bytes->size());
            ADD_FAILURE() << "decoded";
        } catch (const EPngError& e) {
            EXPECT_EQ(std::string(e.what()), "PNG: not a PNG file");
        }
    }
}
