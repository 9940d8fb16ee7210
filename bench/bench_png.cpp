// Refusing a PNG file that declares more than it holds, against decoding a real picture:
//   png_refusal: a 69-byte file whose header declares 8192 x 8192 pixels at 16 bits, interlaced,
//                over the image data of eight pixels, refused by DecodePng, against DecodePng of a
//                16 x 16 glyph with alpha in the same run (aim: at most 1x, the refusal costing no
//                more than a small picture). Each side also reports peak_MB, the most resident
//                memory one call adds above what the process held before it (aim: under 20 MB).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "framework/graphics/bitmap.h"

using namespace korvane;

namespace {

// tests/fuzz/corpus/fuzz_png/declares_8192x8192_rgba16_interlaced_holds_8_pixels.png
constexpr std::uint8_t kDeclaresTooMuch[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00,
    0x20, 0x00, 0x00, 0x00, 0x20, 0x00, 0x10, 0x06, 0x00, 0x00, 0x01, 0x55, 0x3d, 0x26, 0x8c, 0x00, 0x00, 0x00,
    0x0c, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x60, 0xa0, 0x1c, 0x00, 0x00, 0x00, 0x44, 0x00, 0x01, 0xe9,
    0x1e, 0x9b, 0x51, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// A field of /proc/self/status in kilobytes: "VmRSS:" (resident now) or "VmHWM:" (the peak).
long StatusKB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;)
        if (word == field) {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return 0;
}

// The peak resident memory `body` adds above what the process holds before it, in megabytes. The
// peak is reset first (Linux 4.0 and later), so what earlier benchmarks held does not count.
template <class F>
double PeakMBAboveIdle(F body) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const long idle = StatusKB("VmRSS:");
    body();
    return double(StatusKB("VmHWM:") - idle) / 1024.0;
}

void Refusal_Baseline(benchmark::State& state) {
    TBitmap glyph(16, 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) glyph.SetPixel(x, y, (std::uint32_t(x * 16) << 24) | (std::uint32_t(y * 16) << 8) | 0x40u);
    const TBytes file = EncodePng(glyph);
    state.counters["peak_MB"] = PeakMBAboveIdle([&] { benchmark::DoNotOptimize(DecodePng(file.data(), file.size()).Data()); });
    for (auto _ : state) {
        TBitmap decoded = DecodePng(file.data(), file.size());
        benchmark::DoNotOptimize(decoded.Data());
    }
}

void Refusal_Framework(benchmark::State& state) {
    state.counters["peak_MB"] = PeakMBAboveIdle([] {
        try {
            DecodePng(kDeclaresTooMuch, sizeof kDeclaresTooMuch);
        } catch (const EPngError&) {
        }
    });
    for (auto _ : state) {
        try {
            DecodePng(kDeclaresTooMuch, sizeof kDeclaresTooMuch);
            state.SkipWithError("the file decoded");
            break;
        } catch (const EPngError& e) {
            benchmark::DoNotOptimize(e.what());
        }
    }
}

}  // namespace

BENCHMARK(Refusal_Baseline)->Name("png_refusal/baseline");
BENCHMARK(Refusal_Framework)->Name("png_refusal/framework");
