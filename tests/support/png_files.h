// PNG files of every storage format for tests, written with libpng's low-level API so that sample
// values go in exactly as given, each with the pixels it must decode to.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/graphics/bitmap.h"

using namespace korvane;

constexpr TPixel Argb(unsigned a, unsigned r, unsigned g, unsigned b) { return (a << 24) | (r << 16) | (g << 8) | b; }

// What a test file holds.
struct PngLayout {
    int width = 0, height = 0;
    int colorType = 6;  // PNG_COLOR_TYPE_RGBA
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<std::vector<unsigned>> rows;  // samples per row, channel-interleaved, unpacked
    struct Colour {
        unsigned char red, green, blue;
    };
    std::vector<Colour> palette;
    std::vector<unsigned char> paletteAlpha;  // tRNS for palette files
    int transparentGrey = -1;                 // tRNS for grey files
    std::vector<unsigned> transparentRgb;     // tRNS for RGB files
};

// The file's bytes; empty (and a test failure) when libpng refused the layout.
TBytes WritePng(const PngLayout& layout);

// The file of `layout` with its header changed to declare `width` x `height` pixels: a few bytes of
// image data behind a header that promises a far larger picture.
TBytes PngDeclaringMore(const PngLayout& layout, std::uint32_t width, std::uint32_t height);

// A layout of w x h pixels from a per-pixel sample function.
PngLayout MakeLayout(int w, int h, int colorType, int bitDepth, const std::function<std::vector<unsigned>(int, int)>& px);
TBitmap MakeExpected(int w, int h, const std::function<TPixel(int, int)>& px);

// 16 bits reduce to 8 by v / 257 rounded (65535 maps to 255 exactly).
inline unsigned To8(unsigned v16) { return (v16 + 128) / 257; }

struct PngSample {
    std::string name;  // "rgb16_interlaced_trns"
    PngLayout layout;
    TBitmap expected;  // 0xAARRGGBB, straight alpha
};

// Every storage format a PNG file may have: each colour type at each of its depths, plain and
// Adam7-interlaced, and, where the format allows one, with a tRNS chunk (52 in all). Pictures are
// 13 x 11, so that partial bytes and every Adam7 pass occur.
std::vector<PngSample> EveryPngFormat();

// "" when equal, else the first differing pixel.
std::string FirstDifference(const TBitmap& got, const TBitmap& want);
