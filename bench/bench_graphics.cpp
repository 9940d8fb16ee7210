// The canvas's two hot paths against the cheapest code that could do the same job, measured in the
// same run. Each pair is named "<case>/baseline" and "<case>/framework"; bench_main.cpp prints the
// framework/baseline ratio of every pair.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/strings.h"
#include "framework/graphics/fonts.h"
#include "framework/graphics/graphics.h"

using namespace korvane;

namespace {

constexpr int kWidth = 507, kHeight = 327;

// Red follows the low byte of y, green falls by half of y, and blue is fixed. For example, y = 300
// gives red 44 (300 wraps in uint8_t) and green 105.
TColor RowColour(int y) { return RGB(std::uint8_t(y), std::uint8_t(255 - y / 2), 0x40); }

// --- (1) a per-row gradient: one horizontal line per row --------------------------------------

void Gradient_Baseline(benchmark::State& state) {
    TBitmap bmp(kWidth, kHeight);
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y)
            std::fill_n(bmp.Row(y), kWidth, PixelFromRGB(ColorToRGB(RowColour(y))));
        // DoNotOptimize on the data and ClobberMemory keep the compiler from discarding the pixel
        // writes.
        benchmark::DoNotOptimize(bmp.Data());
        benchmark::ClobberMemory();
    }
}

void Gradient_Framework(benchmark::State& state) {
    TBitmap bmp(kWidth, kHeight);
    TCanvas canvas(bmp);
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y) {
            // Sets the pen colour per row, as the baseline changes its value per row, then draws a
            // horizontal line across the full width.
            canvas.Pen().SetColor(RowColour(y));
            canvas.MoveTo(0, y);
            canvas.LineTo(kWidth, y);
        }
        benchmark::DoNotOptimize(bmp.Data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(Gradient_Baseline)->Name("gradient_507x327/baseline");
BENCHMARK(Gradient_Framework)->Name("gradient_507x327/framework");

// --- (2) 1000 short texts --------------------------------------------------------------------

const char16_t kText[] = u"Cleanup...Ok";
constexpr int kTexts = 1000;

// Spreads the 1000 texts over the bitmap. For example, i = 10 gives (370, 130).
TPoint TextPosition(int i) { return {(i * 37) % 400, (i * 13) % 300}; }

// The same glyphs FreeType renders for the canvas, rendered once up front.
struct RawGlyph {
    std::vector<std::uint8_t> coverage;
    int width = 0, rows = 0, left = 0, top = 0, advance = 0;
};

std::vector<RawGlyph> PrerenderText() {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType");
    if (FT_New_Face(lib, ResolveFontFile("Arial", true, false).c_str(), 0, &face) != 0)
        throw std::runtime_error("face");
    // 13 pixels, matching the height of -13 set on the canvas font and on the font whose ascent
    // the baseline uses.
    FT_Set_Pixel_Sizes(face, 0, 13);
    std::vector<RawGlyph> glyphs;
    for (const char16_t* p = kText; *p; ++p) {
        FT_Load_Char(face, *p, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
        const FT_Bitmap& bm = face->glyph->bitmap;
        RawGlyph g;
        g.width = int(bm.width);
        g.rows = int(bm.rows);
        g.left = face->glyph->bitmap_left;
        g.top = face->glyph->bitmap_top;
        // The advance is in 26.6 fixed point. Adding 32 before shifting by 6 rounds to the nearest
        // pixel, so 470 (7.34 px) becomes 7.
        g.advance = int((face->glyph->advance.x + 32) >> 6);
        for (int y = 0; y < g.rows; ++y)
            g.coverage.insert(g.coverage.end(), bm.buffer + y * bm.pitch, bm.buffer + y * bm.pitch + g.width);
        glyphs.push_back(std::move(g));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return glyphs;
}

inline std::uint32_t Mix(std::uint32_t s, std::uint32_t d, std::uint32_t c) {
    // Blends s over d by coverage c, then divides by 255 using an add-and-shift with the +128
    // rounding term. For example, s = 0, d = 255, c = 128 gives t = 32513 and a result of 127.
    std::uint32_t t = s * c + d * (255 - c) + 128;
    return (t + (t >> 8)) >> 8;
}

void Text_Baseline(benchmark::State& state) {
    // Glyphs are rendered before the timed loop, so only placing and compositing them is measured.
    const std::vector<RawGlyph> glyphs = PrerenderText();
    const int ascent = GetFontInstance({"Arial", -13, true}).Ascent();
    TBitmap bmp(kWidth, kHeight, 0xFFFFFFFF);
    const TPixel colour = PixelFromRGB(ColorToRGB(clBlack));
    for (auto _ : state) {
        for (int i = 0; i < kTexts; ++i) {
            const TPoint at = TextPosition(i);
            int pen = at.X;
            for (const RawGlyph& g : glyphs) {
                // Positions each glyph on the same baseline TextOut uses: the text's top plus the
                // framework font's ascent, minus the glyph's top bearing.
                const int gx = pen + g.left, gy = at.Y + ascent - g.top;
                for (int y = 0; y < g.rows; ++y) {
                    const std::uint8_t* src = g.coverage.data() + y * g.width;
                    TPixel* dst = bmp.Row(gy + y) + gx;
                    for (int x = 0; x < g.width; ++x) {
                        const std::uint32_t c = src[x];
                        // Zero coverage leaves the pixel as it is. Full coverage replaces the
                        // colour bytes while keeping the top byte of the destination.
                        if (c == 0) continue;
                        if (c == 255) {
                            dst[x] = (dst[x] & 0xFF000000u) | (colour & 0x00FFFFFFu);
                            continue;
                        }
                        const TPixel d = dst[x];
                        // Partial coverage blends each of the three colour channels separately.
                        // The destination's top byte is carried over unchanged.
                        dst[x] = (d & 0xFF000000u) | (Mix((colour >> 16) & 0xFF, (d >> 16) & 0xFF, c) << 16) |
                                 (Mix((colour >> 8) & 0xFF, (d >> 8) & 0xFF, c) << 8) | Mix(colour & 0xFF, d & 0xFF, c);
                    }
                }
                pen += g.advance;
            }
        }
        benchmark::DoNotOptimize(bmp.Data());
        benchmark::ClobberMemory();
    }
}

void Text_Framework(benchmark::State& state) {
    // Starts from a white bitmap, as the baseline does, so both blend black ink over the same
    // background.
    TBitmap bmp(kWidth, kHeight, 0xFFFFFFFF);
    TCanvas canvas(bmp);
    canvas.Font().SetName("Arial");
    canvas.Font().SetHeight(-13);
    canvas.Font().SetStyle({fsBold});
    canvas.Font().SetColor(clBlack);
    canvas.Brush().SetStyle(bsClear);  // glyphs only, as the baseline draws
    const WideString text = kText;
    for (auto _ : state) {
        for (int i = 0; i < kTexts; ++i) {
            const TPoint at = TextPosition(i);
            canvas.TextOut(at.X, at.Y, text);
        }
        benchmark::DoNotOptimize(bmp.Data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(Text_Baseline)->Name("text_1000x_cleanup_ok/baseline");
BENCHMARK(Text_Framework)->Name("text_1000x_cleanup_ok/framework");

}  // namespace
