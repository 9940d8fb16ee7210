// Draws the utility's banner (164 x 327, with alpha) and puts it into the main form's description:
//   make_banner app/banner.png app/Unitmainform.form
// The picture is drawn with the framework's own canvas; the right edge is a soft wave whose alpha
// fades into the window's colour, so the banner sits on any background.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/core/strings.h"
#include "framework/graphics/graphics.h"

using namespace korvane;

namespace {

constexpr int kW = 164, kH = 327;

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, double t) {
    auto ch = [&](int shift) {
        double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
        return static_cast<std::uint32_t>(std::lround(va + (vb - va) * t)) << shift;
    };
    return ch(0) | ch(8) | ch(16);
}

void DrawBackground(TCanvas& c) {
    const std::uint32_t top = 0x45250B, middle = 0x5C3113, bottom = 0x8B991B;  // 0x00BBGGRR
    for (int y = 0; y < kH; ++y) {
        double t = double(y) / (kH - 1);
        std::uint32_t col = t < 0.55 ? Mix(top, middle, t / 0.55) : Mix(middle, bottom, (t - 0.55) / 0.45);
        c.HorzLine(0, kW, y, MakeTColor(col));
    }
}

void DrawWaves(TCanvas& c) {
    // Signal rings rising from the bottom-left corner.
    c.Brush().SetStyle(bsClear);
    c.Pen().SetColor(MakeTColor(0xA7B53C));
    for (int r = 40; r <= 220; r += 30) c.Ellipse(-r, kH - r, r, kH + r);
}

void DrawKey(TCanvas& c) {
    const int cx = 76;
    // Plug: metal shell with the two contact windows.
    c.Pen().SetColor(MakeTColor(0x7A7A7A));
    c.Brush().SetColor(MakeTColor(0xDADADA));
    c.Rectangle(cx - 16, 70, cx + 16, 112);
    c.Brush().SetColor(MakeTColor(0x4A4A4A));
    c.Rectangle(cx - 9, 80, cx - 3, 88);
    c.Rectangle(cx + 3, 80, cx + 9, 88);
    // Body with a keyring hole and a status light.
    c.Pen().SetColor(MakeTColor(0xF5F5F5));
    c.Brush().SetColor(MakeTColor(0xF8F3EC));
    c.RoundRect(cx - 26, 110, cx + 26, 212, 18, 18);
    c.Brush().SetColor(MakeTColor(0x5C3113));
    c.Ellipse(cx - 8, 188, cx + 8, 204);
    c.Brush().SetColor(MakeTColor(0x50EB64));
    c.Pen().SetColor(MakeTColor(0x2E8C3A));
    c.Ellipse(cx - 5, 124, cx + 5, 134);
    // A shield on the body: the key protects.
    c.Pen().SetColor(MakeTColor(0x8B991B));
    c.Brush().SetColor(MakeTColor(0x8B991B));
    c.RoundRect(cx - 13, 144, cx + 13, 170, 8, 8);
    c.Pen().SetColor(clWhite);
    c.MoveTo(cx - 6, 157);
    c.LineTo(cx - 1, 163);
    c.LineTo(cx + 8, 150);
    // Circuit traces down to the caption.
    c.Pen().SetColor(MakeTColor(0xC9D36E));
    c.Brush().SetColor(MakeTColor(0xC9D36E));
    for (int dx : {-18, 0, 18}) {
        c.MoveTo(cx + dx, 212);
        c.LineTo(cx + dx, 236);
        c.LineTo(cx + dx * 2, 248);
        c.Ellipse(cx + dx * 2 - 3, 246, cx + dx * 2 + 3, 252);
    }
}

void DrawCaption(TCanvas& c) {
    c.Brush().SetStyle(bsClear);
    c.Font().SetName("Arial");
    c.Font().SetStyle({fsBold});
    c.Font().SetHeight(-15);
    c.Font().SetColor(clWhite);
    WideString brand = u"KORVANE";
    c.TextOut(76 - c.TextWidth(brand) / 2, 270, brand);
    c.Font().SetStyle({});
    c.Font().SetHeight(-10);
    c.Font().SetColor(MakeTColor(0xE6D7B9));
    WideString line = u"USB KEY DRIVER";
    c.TextOut(76 - c.TextWidth(line) / 2, 290, line);
}

// The right edge: a gentle wave, fading over 14 pixels into transparency.
void ShapeAlpha(TBitmap& b) {
    for (int y = 0; y < kH; ++y) {
        double edge = 146 + 8 * std::sin(y / 38.0);
        TPixel* row = b.Row(y);
        for (int x = 0; x < kW; ++x) {
            double a = std::clamp((edge - x) / 14.0, 0.0, 1.0);
            row[x] = (row[x] & 0x00FFFFFF) | (static_cast<TPixel>(std::lround(a * 255)) << 24);
        }
    }
}

std::string Hex(const TBytes& bytes, const std::string& indent) {
    static const char* digits = "0123456789ABCDEF";
    std::string out = "{";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 32 == 0) out += "\n" + indent;
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out + "}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s banner.png form-file\n", argv[0]);
        return 2;
    }
    TBitmap banner(kW, kH);
    {
        TCanvas c(banner);
        DrawBackground(c);
        DrawWaves(c);
        DrawKey(c);
        DrawCaption(c);
    }
    ShapeAlpha(banner);
    banner.SaveToFile(argv[1]);
    TBytes png = EncodePng(banner);

    std::ifstream in(argv[2]);
    std::stringstream all;
    all << in.rdbuf();
    std::string form = all.str();
    const std::string key = "Picture.Data = ";
    auto p = form.find(key);
    if (p == std::string::npos) {
        std::fprintf(stderr, "%s has no Picture.Data\n", argv[2]);
        return 1;
    }
    auto lineStart = form.rfind('\n', p) + 1;
    std::string indent = form.substr(lineStart, p - lineStart) + "  ";
    auto end = form.find('}', p);
    form.replace(p + key.size(), end + 1 - (p + key.size()), Hex(png, indent));
    std::ofstream(argv[2]) << form;
    std::printf("%s: %zu bytes of PNG\n", argv[1], png.size());
    return 0;
}
