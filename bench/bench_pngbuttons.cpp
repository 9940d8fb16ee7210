// The PNG buttons' drawing, each against what it is measured by in the same run:
//   png_24x24_on_face: DrawPngPicture of a 24 x 24 picture with soft alpha onto a button face, against
//                      a plain per-pixel alpha blend loop of the same pixels (aim: at most 1.5x);
//   zrbutton_paint:    a disabled TZRButton's whole paint (a fresh copy of its picture blended and
//                      greyed each time) against the same button's enabled paint (aim: at most 3x).
#include <benchmark/benchmark.h>

#include <memory>

#include "components/buttons/Zrbutton.h"
#include "components/png/Pngdrawing.h"
#include "components/register.h"
#include "framework/controls/forms.h"
#include "framework/platform/headless/headless_display.h"

using namespace korvane;

namespace {

constexpr int kSize = 24;

// A disc with a soft rim and a fading shadow: every alpha from 0 to 255 occurs.
TBitmap SoftPicture() {
    TBitmap b(kSize, kSize, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int dx = 2 * x - (kSize - 1), dy = 2 * y - (kSize - 1);
            const int d = dx * dx + dy * dy;
            const int a = d < 300 ? 255 : d < 600 ? 255 - (d - 300) * 255 / 300 : 0;
            b.SetPixel(x, y, (std::uint32_t(a) << 24) | (std::uint32_t(40 + 8 * x) << 16) | (std::uint32_t(200 - 5 * y) << 8) | 90u);
        }
    return b;
}

void Blend_Baseline(benchmark::State& state) {
    const TBitmap picture = SoftPicture();
    TBitmap face(100, 30, PixelFromRGB(ColorToRGB(clBtnFace)));
    const int left = 38, top = 3;
    for (auto _ : state) {
        for (int y = 0; y < kSize; ++y) {
            const TPixel* src = picture.Row(y);
            TPixel* dst = face.Row(top + y) + left;
            for (int x = 0; x < kSize; ++x) {
                const std::uint32_t s = src[x], d = dst[x], a = s >> 24;
                auto ch = [&](int shift) {
                    return ((((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * (255 - a) + 127) / 255) << shift;
                };
                dst[x] = 0xFF000000u | ch(16) | ch(8) | ch(0);
            }
        }
        benchmark::DoNotOptimize(face.Data());
        benchmark::ClobberMemory();
    }
}

void Blend_Framework(benchmark::State& state) {
    TPngPicture png;
    png.SetBitmap(SoftPicture());
    TBitmap face(100, 30, PixelFromRGB(ColorToRGB(clBtnFace)));
    TCanvas canvas(face);
    const TRect rect = Bounds(38, 3, kSize, kSize);
    for (auto _ : state) {
        DrawPngPicture(png, canvas, rect, {});
        benchmark::DoNotOptimize(face.Data());
        benchmark::ClobberMemory();
    }
}

// A 100 x 30 button with a caption and the picture, painted into a bitmap of its own.
void PaintButton(benchmark::State& state, bool enabled) {
    RegisterComponentLibrary();
    if (!Application->Headless()) Application->SetDisplay(std::make_unique<THeadlessDisplay>());
    auto form = std::make_unique<TForm>(nullptr);
    auto* button = new TZRButton(form.get());
    button->SetParent(form.get());
    button->SetBounds(0, 0, 100, 30);
    button->SetCaption(u"Save");
    TPngPicture png;
    png.SetBitmap(SoftPicture());
    button->SetPngImage(&png);
    button->SetPngOptions({pngBlendWhenDisabled, pngGrayWhenDisabled});
    button->SetEnabled(enabled);
    TBitmap target(100, 30);
    for (auto _ : state) {
        button->PaintTo(target);
        benchmark::DoNotOptimize(target.Data());
        benchmark::ClobberMemory();
    }
}

void Paint_Enabled(benchmark::State& state) { PaintButton(state, true); }
void Paint_Disabled(benchmark::State& state) { PaintButton(state, false); }

}  // namespace

BENCHMARK(Blend_Baseline)->Name("png_24x24_on_face/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(Blend_Framework)->Name("png_24x24_on_face/framework")->Unit(benchmark::kMicrosecond);
BENCHMARK(Paint_Enabled)->Name("zrbutton_paint/baseline")->Unit(benchmark::kMicrosecond);
BENCHMARK(Paint_Disabled)->Name("zrbutton_paint/framework")->Unit(benchmark::kMicrosecond);
