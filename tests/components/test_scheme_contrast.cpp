// Every scheme but the classic one is readable: every element the style draws and every colour pair
// the library draws with reaches the WCAG 2 AA contrast (4.5:1 for text, 3:1 for edges, marks and
// focus), disabled text stays apart from enabled text, and raised edges light where lowered ones
// shade. (The classic scheme keeps its own colours, some below 4.5:1: red on white, grey on the face.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "components/buttons/Zreditcolor.h"
#include "components/buttons/Zreditfont.h"
#include "components/buttons/Zrgroupbox.h"
#include "framework/core/color_schemes.h"
#include "framework/widgets/extctrls.h"
#include "tests/support/kit.h"
#include "tools/style_catalogue.h"

using namespace korvane;

namespace {

constexpr double kText = 4.5, kGraphic = 3.0;

double Channel(std::uint32_t v) {
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// WCAG 2 relative luminance of 0x00BBGGRR.
double Luminance(std::uint32_t rgb) {
    return 0.2126 * Channel(GetRValue(rgb)) + 0.7152 * Channel(GetGValue(rgb)) + 0.0722 * Channel(GetBValue(rgb));
}

double Contrast(std::uint32_t a, std::uint32_t b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string Hex(std::uint32_t rgb) {
    char s[16];
    std::snprintf(s, sizeof s, "#%02X%02X%02X", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    return s;
}

// The strongest contrast a set of pixels makes with a colour, and the pixel's colour.
struct Strongest {
    double contrast = 1;
    std::uint32_t color = 0;
    bool any = false;
    void Take(std::uint32_t c, std::uint32_t against) {
        if (c == against) return;
        any = true;
        if (const double k = Contrast(c, against); k > contrast) contrast = k, color = c;
    }
};

// An element on the face it is made for, with a margin of face around it.
struct Drawn {
    static constexpr int kMargin = 4;
    TBitmap bitmap;
    TRect rect;
    std::uint32_t surround;
    Drawn(TSize size) : bitmap(size.cx + 2 * kMargin, size.cy + 2 * kMargin, PixelFromRGB(ColorToRGB(clBtnFace))),
                        rect(Bounds(kMargin, kMargin, size.cx, size.cy)), surround(ColorToRGB(clBtnFace)) {}
    std::uint32_t At(int x, int y) const { return RGBAt(bitmap, x, y); }

    // The edge: the two outermost rings of the element against the face around it.
    Strongest Edge() const {
        Strongest s;
        for (int y = rect.Top; y < rect.Bottom; ++y)
            for (int x = rect.Left; x < rect.Right; ++x)
                if (x < rect.Left + 2 || y < rect.Top + 2 || x >= rect.Right - 2 || y >= rect.Bottom - 2)
                    s.Take(At(x, y), surround);
        return s;
    }
    // What the element shows inside its edge (arrow, check mark, dot, thumb) against its fill, the
    // colour most of the inside has.
    Strongest Mark() const {
        const TRect inside = rect.Inflate(-2, -2);
        std::map<std::uint32_t, int> counts;
        for (int y = inside.Top; y < inside.Bottom; ++y)
            for (int x = inside.Left; x < inside.Right; ++x) ++counts[At(x, y)];
        const std::uint32_t fill =
            std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        Strongest s;
        for (int y = inside.Top; y < inside.Bottom; ++y)
            for (int x = inside.Left; x < inside.Right; ++x) s.Take(At(x, y), fill);
        return s;
    }
    // What a drawing added to this picture, each changed pixel against what it covered.
    Strongest Added(const Drawn& before) const {
        Strongest s;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                if (At(x, y) != before.At(x, y)) s.Take(At(x, y), before.At(x, y));
        return s;
    }
    // The mean luminance of the top-left and of the bottom-right lines of a two-pixel edge.
    std::pair<double, double> EdgeLight() const {
        double tl = 0, br = 0;
        int ntl = 0, nbr = 0;
        for (int i = 0; i < 2; ++i) {
            const int top = rect.Top + i, left = rect.Left + i, bottom = rect.Bottom - 1 - i, right = rect.Right - 1 - i;
            for (int x = left + 1; x < right; ++x) tl += Luminance(At(x, top)), br += Luminance(At(x, bottom)), ntl++, nbr++;
            for (int y = top + 1; y < bottom; ++y) tl += Luminance(At(left, y)), br += Luminance(At(right, y)), ntl++, nbr++;
        }
        return {tl / ntl, br / nbr};
    }
};

class SchemeContrast : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        UseHeadless();
        ASSERT_TRUE(SetColorSchemeByName(GetParam()));
    }
    void TearDown() override { SetColorScheme(nullptr); }

    void Expect(const std::string& what, double contrast, double minimum) {
        if (contrast + 1e-9 < minimum) failures << "\n  " << what << ": " << contrast << " < " << minimum;
    }
    std::ostringstream failures;
};

TEST_P(SchemeContrast, EveryElementAndLibraryColourIsReadable) {
    const TStyle& style = CurrentStyle();
    auto text = [](TCanvas& c, const TStyle& s, const TRect& r, TColor color, bool enabled) {
        c.Font().SetName("Microsoft Sans Serif");
        c.Font().SetHeight(-11);
        c.Font().SetColor(color);
        s.DrawAlignedText(c, r, u"Mg", {taCenter, tlCenter}, enabled);
    };

    // Every element in every state: its edge and its mark (an arrow; a check box's or radio
    // button's check, what checking adds); a button's caption and focus too. A scroll track has
    // neither: its dither is its fill.
    enum class Mark { none, arrow, check };
    auto markOf = [](TStyleElement e) {
        switch (e) {
            case seCheckBox:
            case seRadioButton: return Mark::check;
            case seComboButton: case seScrollUp: case seScrollDown: case seScrollLeft: case seScrollRight:
            case seSpinUp: case seSpinDown: case seSpinLeft: case seSpinRight: return Mark::arrow;
            default: return Mark::none;
        }
    };
    auto draw = [&](const style_catalogue::Row& row, TElementStates states) {
        Drawn drawn(row.size);
        TCanvas c(drawn.bitmap);
        style.DrawElement(c, drawn.rect, row.element, states);
        return drawn;
    };
    auto mark = [&](const style_catalogue::Row& row, TElementStates states) {
        const Drawn drawn = draw(row, states);
        if (markOf(row.element) == Mark::arrow) return drawn.Mark();
        return drawn.Added(draw(row, states - TElementStates{esChecked}));
    };
    for (const auto& row : style_catalogue::Rows(style))
        for (const auto& column : style_catalogue::Columns()) {
            const std::string what = std::string(row.name) + " (" + column.name + ")";
            const TElementStates states = column.states;
            const Drawn drawn = draw(row, states);
            const bool disabled = states.Contains(esDisabled);
            if (const Strongest edge = drawn.Edge(); edge.any && row.element != seScrollTrack)
                Expect(what + ", edge", edge.contrast, kGraphic);
            const Mark kind = markOf(row.element);
            if (kind == Mark::arrow || (kind == Mark::check && states.Contains(esChecked) && !states.Contains(esGrayed))) {
                const Strongest m = mark(row, states);
                EXPECT_TRUE(m.any) << what;
                if (!disabled) Expect(what + ", mark", m.contrast, kGraphic);
                // Disabled marks are exempt from the figures, but not in the enabled mark's colour.
                const Strongest enabled = mark(row, states - TElementStates{esDisabled});
                if (disabled && m.color == enabled.color)
                    failures << "\n  " << what << ": the disabled mark is drawn in the enabled mark's " << Hex(m.color);
            }
            if (row.element != seButton) continue;
            Drawn captioned = drawn;
            TCanvas cc(captioned.bitmap);
            text(cc, style, drawn.rect.Offset(style.ContentOffset(states)), clBtnText, !disabled);
            if (!disabled) Expect(what + ", caption", captioned.Added(drawn).contrast, kText);
            if (states.Contains(esFocused)) {
                Drawn focused = captioned;
                TCanvas cf(focused.bitmap);
                style.DrawFocus(cf, style.FocusRect(seButton, drawn.rect));
                Expect(what + ", focus", focused.Added(captioned).contrast, kGraphic);
            }
        }

    // Edges: seen on the face, raised ones lit at the top left, lowered ones at the bottom right.
    for (const auto& e : style_catalogue::Edges()) {
        Drawn drawn({48, 24});
        TCanvas c(drawn.bitmap);
        style.DrawEdge(c, drawn.rect, e.edge);
        Expect(std::string("edge ") + e.name, drawn.Edge().contrast, kGraphic);
        const auto [topLeft, bottomRight] = drawn.EdgeLight();
        if ((e.edge == edRaised || e.edge == edButton) && !(topLeft > bottomRight))
            failures << "\n  edge " << e.name << ": not lit at the top left";
        if (e.edge == edSunken && !(topLeft < bottomRight)) failures << "\n  edge " << e.name << ": not shaded at the top left";
    }

    // Text on a window and on the face; disabled text apart from enabled text.
    for (const auto& [back, fore, where] :
         {std::tuple{clWindow, clWindowText, "window"}, std::tuple{clBtnFace, clBtnText, "face"}}) {
        Drawn plain({60, 20});
        TCanvas c(plain.bitmap);
        c.Brush().SetColor(back);
        c.FillRect(Bounds(0, 0, plain.bitmap.Width(), plain.bitmap.Height()));
        Drawn enabled = plain, disabled = plain;
        TCanvas ce(enabled.bitmap), cd(disabled.bitmap);
        text(ce, style, enabled.rect, fore, true);
        text(cd, style, disabled.rect, fore, false);
        Expect(std::string("text on the ") + where, enabled.Added(plain).contrast, kText);
        if (disabled.Added(plain).color == enabled.Added(plain).color)
            failures << "\n  disabled text on the " << where << " in the enabled text's " << Hex(enabled.Added(plain).color);
    }

    // The library's own colours.
    auto blend = [](TColor a, int wa, TColor b, int wb) {
        const std::uint32_t x = ColorToRGB(a), y = ColorToRGB(b);
        auto mix = [&](int shift) { return ((((x >> shift) & 0xFF) * wa + ((y >> shift) & 0xFF) * wb) / (wa + wb)) << shift; };
        return mix(0) | mix(8) | mix(16);
    };
    struct Pair {
        const char* what;
        std::uint32_t fore, back;
        double minimum;
    };
    const Pair pairs[] = {
        {"status label look 0, text on its top", ColorToRGB(clInfoText), ColorToRGB(clWindow), kText},
        {"status label look 0, text on its bottom", ColorToRGB(clInfoText), ColorToRGB(clInfoBk), kText},
        {"status label look 0, outline", ColorToRGB(clBtnShadow), ColorToRGB(clBtnFace), kGraphic},
        {"status label look 1, text on its middle", ColorToRGB(clInactiveCaptionText), ColorToRGB(clInactiveCaption), kText},
        {"status label look 1, text on its top", ColorToRGB(clInactiveCaptionText),
         blend(clInactiveCaption, 1, clGradientInactiveCaption, 1), kText},
        {"status label look 2, text on its top", ColorToRGB(clCaptionText), ColorToRGB(clActiveCaption), kText},
        {"status label look 2, text on its bottom", ColorToRGB(clCaptionText), ColorToRGB(clGradientActiveCaption), kText},
        {"status label look 4, text", blend(clInfoText, 3, clInfoBk, 1), ColorToRGB(clInfoBk), kText},
        {"group box caption", ColorToRGB(TZRGroupBox::CaptionColor()), ColorToRGB(clBtnFace), kText},
        {"group box frame", ColorToRGB(clBtnShadow), ColorToRGB(clBtnFace), kGraphic},
        {"grid title", ColorToRGB(clWindowText), ColorToRGB(clBtnFace), kText},
        {"grid selection band, focused", ColorToRGB(clCaptionText), ColorToRGB(clActiveCaption), kText},
        {"grid selection band, focused, its edge", ColorToRGB(clCaptionText),
         blend(clActiveCaption, 3, clGradientActiveCaption, 7), kText},
        {"grid selection band, unfocused", ColorToRGB(clInactiveCaptionText), ColorToRGB(clInactiveCaption), kText},
        {"grid selection band, unfocused, its edge", ColorToRGB(clInactiveCaptionText),
         blend(clInactiveCaption, 3, clGradientInactiveCaption, 7), kText},
        {"grid copy banner", ColorToRGB(clInfoText), ColorToRGB(clInfoBk), kText},
        {"highlighted text", ColorToRGB(clHighlightText), ColorToRGB(clHighlight), kText},
        {"menu text", ColorToRGB(clMenuText), ColorToRGB(clMenu), kText},
    };
    for (const Pair& p : pairs)
        Expect(std::string(p.what) + " " + Hex(p.fore) + " on " + Hex(p.back), Contrast(p.fore, p.back), p.minimum);

    // The choosers' frames, drawn, on the face of the page they sit on.
    TForm form(nullptr);
    form.SetColor(clBtnFace);
    form.SetClientSize(200, 80);
    auto* color = new TZREditColor(&form);
    color->SetParent(&form);
    color->SetBounds(10, 10, 89, 24);
    color->SetEditColor(clBtnFace);
    auto* font = new TZREditFont(&form);
    font->SetParent(&form);
    font->SetBounds(10, 40, 120, 24);
    font->SetColorBk(clBtnFace);
    form.Show();
    const TBitmap& frame = Frame(form);
    Expect("colour chooser frame", Contrast(RGBAt(frame, 10, 20), ColorToRGB(clBtnFace)), kGraphic);
    Expect("font chooser frame", Contrast(RGBAt(frame, 10, 50), ColorToRGB(clBtnFace)), kGraphic);

    EXPECT_TRUE(failures.str().empty()) << GetParam() << ":" << failures.str();
}

INSTANTIATE_TEST_SUITE_P(Schemes, SchemeContrast, ::testing::Values("Dark", "High contrast"),
                         [](const auto& info) { return std::string(info.param[0] == 'D' ? "Dark" : "HighContrast"); });

}  // namespace
