// The tile board (status label look 5) over arbitrary captions and sizes: drawing never crashes
// and never reaches outside the label; every tile and empty slot where the caption's items put
// them; and the hit test agrees, at every slot and at points from the input, with a plain
// transcription of its rule that walks the slots one by one.
//
// Input: width - 1, height - 1, a flag byte (bit 0: the caption is UTF-8, otherwise code page
// bytes; bit 1: a font height override), four probe points of two bytes each (x + 8, y + 8),
// then the caption.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "components/labels/Zrlabelinfo.h"
#include "framework/core/strings.h"
#include "framework/graphics/bitmap.h"

using namespace korvane;

namespace {

constexpr std::uint32_t kBoard = 0x123456;  // LightColor: the board's background
constexpr std::uint32_t kOutside = 0x654321;
constexpr int kMargin = 8;  // around the label in the bitmap, which must stay untouched

void Check(bool ok) {
    if (!ok) std::abort();
}

// What the rule draws in one slot.
struct Slot {
    int x, top;
    std::optional<std::uint32_t> fill, border;  // empty: nothing drawn
    std::string text;
};

std::vector<Slot> ReferenceSlots(std::string text, int W, int H) {
    std::vector<Slot> slots;
    const int columns = std::max(1, W / 32);
    for (int n = 1;; ++n) {
        Slot s{(n - 1) % columns * 32 + 2, (n - 1) / columns * 30 + 2, {}, {}, {}};
        if (s.top > H) break;
        const std::size_t p = text.find('|');
        if (p == std::string::npos) break;
        std::string item = text.substr(0, p);
        text.erase(0, p + 1);
        if (!item.empty() && (item.back() == '\xB0' || item.back() == '^')) item.pop_back();
        if (!item.empty()) {
            s.fill = 0xFFFFFF;
            s.border = 0;
            const char marker = item.back();
            const std::uint32_t red = 0x5A5AFF;
            if (marker == 'r') s.fill = red;
            if (marker == 'g') s.fill = 0x50EB64;
            if (marker == 'b') s.fill = 0xFFB45A;
            if (marker == '?' || marker == 'x') s.fill = s.border = red;
            if (std::string("rgb?x").find(marker) != std::string::npos) item.pop_back();
            s.text = item;
        }
        slots.push_back(s);
    }
    return slots;
}

// The hit test as its rule walks it, slot after slot; an item counts only when closed by its "|".
int ReferenceHit(std::string text, int W, int H, int X, int Y) {
    const int columns = std::max(1, W / 32);
    int hit = 0;
    for (int n = 1; n <= 9998 && hit == 0; ++n) {
        const int row = (n - 1) / columns, column = (n - 1) % columns;
        if (H < row * 30 + 2) return 0;
        if (column * 32 + 4 < X && X < column * 32 + 30 && row * 30 + 4 < Y && Y < row * 30 + 28) hit = n;
    }
    if (hit == 0) return 0;
    for (int i = 1; i < hit; ++i) {
        const std::size_t p = text.find('|');
        if (p == std::string::npos) return 0;
        text.erase(0, p + 1);
    }
    if (text.find('|') == std::string::npos) return 0;
    long long value = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') break;
        value = value * 10 + (ch - '0');
        if (value > 2147483647LL) return 0;
    }
    return static_cast<int>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 11) return 0;
    const int W = data[0] + 1, H = data[1] + 1;
    const std::uint8_t flags = data[2];
    std::vector<TPoint> probes;
    for (int i = 0; i < 4; ++i) probes.push_back({data[3 + 2 * i] - 8, data[4 + 2 * i] - 8});
    const std::string bytes(reinterpret_cast<const char*>(data) + 11, size - 11);
    const WideString caption = (flags & 1) ? Utf8ToWide(bytes) : AnsiToWide(bytes);
    const bool override = flags & 2;

    TZRLabelInfo label(nullptr);
    label.SetBounds(0, 0, W, H);
    label.SetLabelType(5);
    label.SetLightColor(MakeTColor(kBoard));
    label.SetCaption(caption);
    if (override) label.SetFontHeight(-20);
    TBitmap bmp(W + 2 * kMargin, H + 2 * kMargin, PixelFromRGB(kOutside));
    label.PaintTo(bmp, {kMargin, kMargin});
    const auto at = [&](int x, int y) { return RGBFromPixel(bmp.Pixel(x + kMargin, y + kMargin)); };

    // Nothing outside the label.
    for (int y = -kMargin; y < H + kMargin; ++y)
        for (int x = -kMargin; x < W + kMargin; ++x)
            if (x < 0 || y < 0 || x >= W || y >= H) Check(at(x, y) == kOutside);

    // Tiles and empty slots, where no text can run over them: short texts in the board's own font.
    const std::string text = WideToAnsi(caption);
    const std::vector<Slot> slots = ReferenceSlots(text, W, H);
    TCanvas measure;
    measure.Font().SetName("Arial");
    measure.Font().SetHeight(-14);
    measure.Font().SetStyle({fsBold});
    const bool narrowTexts = std::all_of(slots.begin(), slots.end(), [&](const Slot& s) { return measure.TextWidth(s.text) <= 22; });
    if (!override && narrowTexts) {
        for (const Slot& s : slots) {
            if (s.x + 31 >= W || s.top + 29 >= H) continue;
            Check(at(s.x + 2, s.top + 14) == s.fill.value_or(kBoard));
            Check(at(s.x, s.top + 14) == s.border.value_or(kBoard));
            Check(at(s.x + 31, s.top + 14) == kBoard);  // the gap to the next column
        }
        // No tile after the last slot drawn.
        const int columns = std::max(1, W / 32);
        const int next = static_cast<int>(slots.size());
        const int x = next % columns * 32 + 2, top = next / columns * 30 + 2;
        if (x + 31 < W && top + 29 < H) Check(at(x, top + 14) == kBoard);
    }

    // The hit test at every slot's centre and edges, and at the input's points.
    for (std::size_t i = 0; i < slots.size() + 2; ++i) {
        const int columns = std::max(1, W / 32);
        const int x = static_cast<int>(i) % columns * 32 + 2, top = static_cast<int>(i) / columns * 30 + 2;
        for (TPoint p : {TPoint{x + 15, top + 14}, TPoint{x + 2, top + 14}, TPoint{x + 3, top + 3}, TPoint{x + 27, top + 25},
                         TPoint{x + 28, top + 14}, TPoint{x + 15, top + 26}})
            Check(label.GetNumByPosForType5(p) == ReferenceHit(text, W, H, p.X, p.Y));
    }
    for (TPoint p : probes) Check(label.GetNumByPosForType5(p) == ReferenceHit(text, W, H, p.X, p.Y));
    return 0;
}
