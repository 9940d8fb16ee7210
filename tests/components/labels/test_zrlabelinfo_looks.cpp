// The status label's looks 1 to 5 on pixels: gradient rows, frames, rounded corners, the light,
// the balloon and its shadow, where lines break, and the tile board's items and hit test.
//
// Expected colours come from the looks' rules written out here; expected text comes from the
// canvas drawing the expected lines at the rule's places, compared pixel for pixel under a
// black-on-white scheme where every glyph pixel shows.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "components/labels/Zrlabelinfo.h"
#include "framework/core/strings.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

constexpr int X0 = 10, Y0 = 10;              // the label's place on its form
const TColor kParent = RGB(0x90, 0xC8, 0xE0);  // the form's colour, which the label takes as Color

int Channel(std::uint32_t c, int k) { return int((c >> (8 * k)) & 0xFF); }

// The channel-wise weighted mix of the looks, integer division.
std::uint32_t Blend(TColor a, int wa, TColor b, int wb) {
    const std::uint32_t x = ColorToRGB(a), y = ColorToRGB(b);
    std::uint32_t out = 0;
    for (int k = 0; k < 3; ++k) out |= std::uint32_t((Channel(x, k) * wa + Channel(y, k) * wb) / (wa + wb)) << (8 * k);
    return out;
}

// Row y of the vertical gradient from c1 at the top to c2 at the bottom, the two terms divided apart.
std::uint32_t GradientRow(std::uint32_t c1, std::uint32_t c2, int y, int H) {
    std::uint32_t out = 0;
    for (int k = 0; k < 3; ++k)
        out |= std::uint32_t((y * Channel(c2, k)) / H + ((H - y) * Channel(c1, k)) / H) << (8 * k);
    return out;
}

// Row y of the caption bar: c1 in the middle, towards c2 with the distance, in single precision.
std::uint32_t CaptionBarRow(int y, int H) {
    const std::uint32_t c1 = ColorToRGB(clInactiveCaption), c2 = ColorToRGB(clGradientInactiveCaption);
    const float t = std::fabs(static_cast<float>(H / 2 - y) / static_cast<float>(H));
    std::uint32_t out = 0;
    for (int k = 0; k < 3; ++k)
        out |= std::uint32_t(int((1.0f - t) * float(Channel(c1, k)) + t * float(Channel(c2, k)))) << (8 * k);
    return out;
}

// A scheme in force while the guard lives.
class SchemeGuard {
public:
    explicit SchemeGuard(std::initializer_list<std::pair<TColor, std::uint32_t>> changes) : FScheme(DefaultColorScheme()) {
        for (auto [colour, rgb] : changes) FScheme[colour & ~kSystemColorFlag] = rgb;
        SetColorScheme(&FScheme);
    }
    ~SchemeGuard() { SetColorScheme(nullptr); }

private:
    TColorScheme FScheme;
};

// Black text on white everywhere text goes, so that every pixel a glyph touches shows.
SchemeGuard BlackOnWhite() {
    return SchemeGuard{{clInactiveCaptionText, 0}, {clInactiveCaption, 0xFFFFFF}, {clGradientInactiveCaption, 0xFFFFFF},
                       {clCaptionText, 0},         {clActiveCaption, 0xFFFFFF},   {clGradientActiveCaption, 0xFFFFFF},
                       {clInfoText, 0},            {clWindow, 0xFFFFFF},          {clInfoBk, 0xFFFFFF}};
}

struct TFontSpec {
    int height;
    bool bold;
};

TCanvas& SetFont(TCanvas& c, TFontSpec f) {
    c.Font().SetName("Arial");
    c.Font().SetHeight(f.height);
    c.Font().SetStyle(f.bold ? TFontStyles{fsBold} : TFontStyles{});
    return c;
}

int TextHeightOf(TFontSpec f) {
    TCanvas c;
    return SetFont(c, f).TextHeight(WideString(u"Wp"));
}

int TextWidthOf(TFontSpec f, const WideString& s) {
    TCanvas c;
    return SetFont(c, f).TextWidth(s);
}

// The lines of looks 3 and 4 by their rule, word for word: the whole rest first, cut before its
// last space while too wide, and the rest of the text after the cut on the next line.
std::vector<WideString> RuleLines(WideString rest, TFontSpec f, int width) {
    TZRLabelInfo::Replace(rest, u"\r\n", u" ");
    std::vector<WideString> lines;
    while (!rest.empty()) {
        const std::size_t skipped = std::min(rest.find_first_not_of(u' '), rest.size());
        WideString line = rest.substr(skipped);
        while (TextWidthOf(f, line) > width) {
            const int p = TZRLabelInfo::LastDelimiter(line, u' ');
            if (p == 0) break;
            line = TZRLabelInfo::Cut(line, p - 1);
        }
        lines.push_back(line);
        if (line.empty()) break;
        rest.erase(0, std::min(rest.size(), skipped + line.size() + 1));
    }
    return lines;
}

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
    void Add(int x, int y) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    friend bool operator==(const Box&, const Box&) = default;
};
std::ostream& operator<<(std::ostream& o, const Box& b) {
    return o << "[" << b.left << "," << b.top << " .. " << b.right << "," << b.bottom << "]";
}

std::string Hex(std::uint32_t c) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", c);
    return text;
}

bool Dark(std::uint32_t c) { return Channel(c, 0) < 100 && Channel(c, 1) < 100 && Channel(c, 2) < 100; }

class Looks : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetColor(kParent);
        form->SetClientSize(420, 300);
        label = new TZRLabelInfo(form.get());
        label->SetParent(form.get());
        form->Show();
    }
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), "labelinfo-looks"); }

    void Place(int type, int w, int h, const WideString& caption) {
        label->SetBounds(X0, Y0, w, h);
        label->SetLabelType(type);
        label->SetCaption(caption);
        form->Invalidate();
        Frame(*form);
    }
    // The label's pixel at (x, y) of its own coordinates.
    std::uint32_t At(int x, int y) { return RGBAt(Frame(*form), X0 + x, Y0 + y); }

    // The first pixel of `area` (label coordinates) where the label differs from `expected`
    // (which has the label's size), or an empty string.
    std::string Differs(const TBitmap& expected, const TRect& area) {
        const TBitmap& frame = Frame(*form);
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (RGBAt(frame, X0 + x, Y0 + y) != RGBAt(expected, x, y))
                    return "at " + std::to_string(x) + "," + std::to_string(y) + ": " + Hex(RGBAt(frame, X0 + x, Y0 + y)) +
                           " instead of " + Hex(RGBAt(expected, x, y));
        return {};
    }

    std::unique_ptr<TForm> form;
    TZRLabelInfo* label = nullptr;
};

// Under BlackOnWhite the looks' gradients run from white to white: rounding leaves some rows a
// shade below white, by the look's own rule.
std::uint32_t WhiteRow(int type, int y, int H) {
    switch (type) {
        case 1: return CaptionBarRow(y, H);
        case 2:
        case 3: return GradientRow(0xFFFFFF, 0xFFFFFF, y, H);
        default: return 0xFFFFFF;
    }
}

// The look's background under BlackOnWhite, with the given lines drawn by the canvas where the
// rule puts them.
TBitmap Expected(int type, int w, int h, TFontSpec f, std::uint32_t colour, const std::vector<std::pair<TPoint, WideString>>& lines) {
    TBitmap bmp(w, h);
    for (int y = 0; y < h; ++y) std::fill_n(bmp.Row(y), w, PixelFromRGB(WhiteRow(type, y, h)));
    TCanvas c(bmp);
    SetFont(c, f).Font().SetColor(MakeTColor(colour));
    c.Brush().SetStyle(bsClear);
    for (const auto& [at, text] : lines) c.TextOut(at.X, at.Y, text);
    return bmp;
}

// --- look 1 -------------------------------------------------------------------------------------

TEST_F(Looks, CaptionBarGradientRowsFrameAndLight) {
    const TFontSpec font{-12, true};
    for (int H : {22, 23, 40}) {
        const int W = 160;
        label->SetLight(true);
        Place(1, W, H, u"Bar");
        // Every row from 1 to H - 2 between the frame lines, with the middle row in c1 exactly.
        for (int y = 1; y <= H - 2; ++y) {
            ASSERT_EQ(At(1, y), CaptionBarRow(y, H)) << "H " << H << " row " << y;
            ASSERT_EQ(At(W - 2, y), CaptionBarRow(y, H)) << "H " << H << " row " << y;
        }
        EXPECT_EQ(At(1, H / 2), ColorToRGB(clInactiveCaption)) << H;
        // One closed frame line, corners included.
        const std::uint32_t border = ColorToRGB(clInactiveBorder);
        for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}, {W / 2, 0}, {W / 2, H - 1}, {0, H / 2}, {W - 1, H / 2}})
            EXPECT_EQ(At(x, y), border) << "H " << H << " at " << x << "," << y;
        // The light at the right: side TH - 4, black outline, LightColor inside.
        const int q = TextHeightOf(font) - 4;
        const int left = W - 5 - q, top = (H - q) / 2, right = W - 6, bottom = (H + q) / 2 - 1;
        for (auto [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}})
            EXPECT_EQ(At(x, y), 0u) << "H " << H << " light corner " << x << "," << y;
        EXPECT_EQ(At((left + right) / 2, (top + bottom) / 2), ColorToRGB(clRed)) << H;
        EXPECT_EQ(At(right + 1, top), CaptionBarRow(top, H)) << H;
    }
}

// --- look 2 -------------------------------------------------------------------------------------

TEST_F(Looks, ActiveCaptionBarGradientAndTwoRoundedOutlines) {
    const int W = 150, H = 24;
    struct Case {
        const char* scheme;
        std::optional<std::uint32_t> activeCaption;
        std::uint32_t c1, c2;
    };
    const std::uint32_t active = DefaultColorScheme()[2], gradient = DefaultColorScheme()[27];
    for (const Case& k : {Case{"default", std::nullopt, active, gradient},
                          Case{"silver caption", 0xC0C0C0u, 0xBFA6AAu, 0xFFFFFFu}}) {
        std::optional<SchemeGuard> scheme;
        if (k.activeCaption) scheme.emplace(std::initializer_list<std::pair<TColor, std::uint32_t>>{{clActiveCaption, *k.activeCaption}});
        Place(2, W, H, WideString());
        for (int y = 2; y <= H - 3; ++y) {
            ASSERT_EQ(At(2, y), GradientRow(k.c1, k.c2, y, H)) << k.scheme << " row " << y;
            ASSERT_EQ(At(W - 3, y), GradientRow(k.c1, k.c2, y, H)) << k.scheme << " row " << y;
        }
        // The outer outline mixes one part black into five of the label's colour; the inner one is black.
        const std::uint32_t outer = Blend(clBlack, 1, kParent, 5);
        for (auto [x, y] : {std::pair{W / 2, 0}, {W / 2, H - 1}, {0, H / 2}, {W - 1, H / 2}})
            EXPECT_EQ(At(x, y), outer) << k.scheme << " at " << x << "," << y;
        for (auto [x, y] : {std::pair{W / 2, 1}, {W / 2, H - 2}, {1, H / 2}, {W - 2, H / 2}, {2, 1}, {1, 2}})
            EXPECT_EQ(At(x, y), 0u) << k.scheme << " at " << x << "," << y;
        // Rounded: the corners show the parent, the inner outline's corner pixel its outer one's inside.
        for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}, {1, 0}, {0, 1}})
            EXPECT_EQ(At(x, y), ColorToRGB(kParent)) << k.scheme << " at " << x << "," << y;
        EXPECT_NE(At(1, 1), 0u) << k.scheme;
    }
}

TEST_F(Looks, ActiveCaptionBarLightAtTheRightEdge) {
    const int W = 150, H = 24, q = TextHeightOf({-13, true}) - 4;
    label->SetLight(true);
    label->SetLightColor(MakeTColor(0x0080FF));
    Place(2, W, H, u"Light");
    const int left = W - 5 - q, top = (H - q) / 2, right = W - 6, bottom = (H + q) / 2 - 1;
    for (auto [x, y] : {std::pair{left, top}, {right, top}, {left, bottom}, {right, bottom}})
        EXPECT_EQ(At(x, y), 0u) << x << "," << y;
    EXPECT_EQ(At(left + 1, top + 1), 0x0080FFu);
    EXPECT_EQ(At(right + 1, H / 2), GradientRow(DefaultColorScheme()[2], DefaultColorScheme()[27], H / 2, H));
}

// --- look 3 -------------------------------------------------------------------------------------

TEST_F(Looks, InformationBoxGradientAndFrameWhateverTheEnabledState) {
    const int W = 120, H = 40;
    Place(3, W, H, WideString());
    const TBitmap enabled = Frame(*form);
    for (int y = 1; y <= H - 2; ++y) {
        ASSERT_EQ(At(1, y), GradientRow(ColorToRGB(clWindow), ColorToRGB(clInfoBk), y, H)) << "row " << y;
        ASSERT_EQ(At(W - 2, y), GradientRow(ColorToRGB(clWindow), ColorToRGB(clInfoBk), y, H)) << "row " << y;
    }
    for (auto [x, y] : {std::pair{W / 2, 0}, {W / 2, H - 1}, {0, H / 2}, {W - 1, H / 2}, {1, 0}, {0, 1}})
        EXPECT_EQ(At(x, y), ColorToRGB(clBtnShadow)) << x << "," << y;
    for (auto [x, y] : {std::pair{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}}) EXPECT_EQ(At(x, y), ColorToRGB(kParent));
    // Unlike look 0 it has no disabled variant; and no light.
    label->SetEnabled(false);
    label->SetLight(true);
    EXPECT_TRUE(Frame(*form) == enabled);
}

// --- look 4 -------------------------------------------------------------------------------------

TEST_F(Looks, HintBalloonOverItsShadow) {
    const int W = 120, H = 40;
    Place(4, W, H, WideString());
    const std::uint32_t shadow = Blend(clBtnShadow, 1, kParent, 1);
    const std::uint32_t border = Blend(clBtnShadow, 2, kParent, 3);
    const std::uint32_t body = ColorToRGB(clInfoBk);
    // The shadow is the balloon's shape moved one pixel right and up: it shows along the top
    // and the right, and nothing shows left of the balloon or below it.
    EXPECT_EQ(At(W / 2, 0), shadow);
    EXPECT_EQ(At(W - 1, H / 2), shadow);
    EXPECT_EQ(At(0, H / 2), ColorToRGB(kParent));
    EXPECT_EQ(At(W / 2, H - 1), ColorToRGB(kParent));
    // The balloon: its outline, then clInfoBk inside.
    for (auto [x, y] : {std::pair{W / 2, 1}, {W / 2, H - 2}, {1, H / 2}, {W - 2, H / 2}})
        EXPECT_EQ(At(x, y), border) << x << "," << y;
    EXPECT_EQ(At(W / 2, H / 2), body);
    EXPECT_EQ(At(2, H / 2), body);
    // Its 10 x 4 corners are rounded wider than tall: the top edge starts further in than the
    // left edge does.
    EXPECT_NE(At(1, 1), border);
    EXPECT_NE(At(2, 1), border);
    EXPECT_EQ(At(3, 1), border);
    EXPECT_EQ(At(1, 2), border);
}

TEST_F(Looks, HintBalloonTextMixesThreePartsInfoTextWithOneOfInfoBk) {
    Place(4, 200, 30, u"lll HHH lll");
    const std::uint32_t ink = Blend(clInfoText, 3, clInfoBk, 1);
    int full = 0;
    for (int y = 3; y < 27; ++y)
        for (int x = 6; x < 190; ++x) {
            const std::uint32_t c = At(x, y);
            for (int k = 0; k < 3; ++k) ASSERT_GE(Channel(c, k), Channel(ink, k)) << "darker than the text at " << x << "," << y;
            full += c == ink;
        }
    EXPECT_GT(full, 10) << "the stems are drawn in the text colour";
}

// --- text of looks 1 to 4 -----------------------------------------------------------------------

const WideString kGreekCyrillic = u"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1 \u0437\u0434\u0440\u0430\u0432\u0441\u0442\u0432\u0443\u0439";

TEST_F(Looks, OneLineCaptionsAtTheirPlaceWithCrLfAsSpacesAndAnyUnicode) {
    auto scheme = BlackOnWhite();
    struct Case {
        int type;
        int w, h;
        WideString caption;
    };
    for (const Case& k : {Case{1, 200, 22, u"Caption bar"}, Case{1, 200, 23, u"One\r\nline"}, Case{1, 90, 30, u"Runs out at the right edge"},
                          Case{1, 200, 22, kGreekCyrillic}, Case{2, 200, 24, u"Active bar"}, Case{2, 200, 25, u"One\r\n\r\nline"},
                          Case{2, 200, 24, kGreekCyrillic}}) {
        const TFontSpec font = k.type == 1 ? TFontSpec{-12, true} : TFontSpec{-13, true};
        const int TH = TextHeightOf(font);
        const int y = k.type == 1 ? (k.h - TH) / 2 : (k.h - TH) / 2 - 1;
        WideString line = k.caption;
        TZRLabelInfo::Replace(line, u"\r\n", u" ");
        Place(k.type, k.w, k.h, k.caption);
        const TRect inside = k.type == 1 ? Rect(1, 1, k.w - 1, k.h - 1) : Rect(2, 2, k.w - 2, k.h - 2);
        EXPECT_EQ(Differs(Expected(k.type, k.w, k.h, font, 0, {{{7, y}, line}}), inside), "") << "look " << k.type << ": " << WideToUtf8(k.caption);
    }
}

// Where looks 3 and 4 break their lines, against their rule spelled out word by word.
TEST_F(Looks, WrappedLinesBreakWhereTheRuleBreaksThem) {
    auto scheme = BlackOnWhite();
    const TFontSpec box{-13, true}, balloon{-9, false};
    const int twoWords = TextWidthOf(box, u"aaa bbb");
    struct Case {
        const char* what;
        int type;
        int width;  // available: W - 10
        WideString caption;
        std::vector<WideString> lines;  // when given, what the rule must give too
    };
    const WideString longRest = u"aaa " + WideString(1200, u'b');
    const Case cases[] = {
        {"two words fit exactly", 3, twoWords, u"aaa bbb ccc", {u"aaa bbb", u"ccc"}},
        {"one pixel short of two words", 3, twoWords - 1, u"aaa bbb ccc", {u"aaa", u"bbb", u"ccc"}},
        {"two spaces between words", 3, twoWords - 1, u"aaa  bbb  ccc", {}},
        {"two spaces, wide", 3, TextWidthOf(box, u"aaa  bbb"), u"aaa  bbb  ccc", {u"aaa  bbb", u"ccc"}},
        {"spaces around", 3, twoWords, u"  aaa bbb ccc  ", {}},
        {"line breaks are spaces", 3, twoWords, u"aaa\r\nbbb\r\nccc", {u"aaa bbb", u"ccc"}},
        {"an over-long word stands alone", 3, twoWords, u"aaa Supercalifragilisticexpialidocious bbb", {u"aaa", u"Supercalifragilisticexpialidocious", u"bbb"}},
        {"over 999 characters after the last space", 3, twoWords, longRest, {u"aaa", WideString(1200, u'b')}},
        {"Greek and Cyrillic", 3, 150, kGreekCyrillic + u" " + kGreekCyrillic, {}},
        {"only spaces", 3, twoWords, u"     ", {}},
        {"balloon", 4, TextWidthOf(balloon, u"aaa bbb"), u"aaa bbb ccc ddd", {u"aaa bbb", u"ccc ddd"}},
        {"balloon, long word", 4, 60, u"x Supercalifragilisticexpialidocious y z", {}},
    };
    for (const Case& k : cases) {
        const TFontSpec font = k.type == 3 ? box : balloon;
        const std::vector<WideString> lines = RuleLines(k.caption, font, k.width);
        if (!k.lines.empty()) {
            ASSERT_EQ(lines, k.lines) << k.what << ": the rule itself";
        }
        const int W = k.width + 10, TH = TextHeightOf(font);
        const int H = std::max<int>(30, 3 + TH * static_cast<int>(lines.size()) + 4);
        std::vector<std::pair<TPoint, WideString>> at;
        for (std::size_t i = 0; i < lines.size(); ++i) at.push_back({{6, 3 + TH * static_cast<int>(i)}, lines[i]});
        Place(k.type, W, H, k.caption);
        const std::uint32_t colour = k.type == 3 ? 0u : Blend(clInfoText, 3, clInfoBk, 1);
        const TRect inside = k.type == 3 ? Rect(1, 1, W - 1, H - 1) : Rect(6, 4, W - 6, H - 4);
        EXPECT_EQ(Differs(Expected(k.type, W, H, font, colour, at), inside), "") << k.what;
    }
}

// A line is cut at its last space however much text follows that space: nothing of the rest may
// join the first line, be dropped, or come twice.
TEST_F(Looks, WrapCutsAtTheLastSpaceHoweverLongTheRestIs) {
    auto scheme = BlackOnWhite();
    const TFontSpec font{-13, true};
    const int TH = TextHeightOf(font), W = 300, H = 3 + 2 * TH + 4;
    const WideString rest(1500, u'b');
    Place(3, W, H, u"aaa " + rest);
    EXPECT_EQ(Differs(Expected(3, W, H, font, 0, {{{6, 3}, u"aaa"}, {{6, 3 + TH}, rest}}), Rect(1, 1, W - 1, H - 1)), "");
}

// --- look 5 -------------------------------------------------------------------------------------

const TColor kBoard = RGB(0xC0, 0xC8, 0xD0);
const std::uint32_t kRed = 0x5A5AFF, kGreen = 0x50EB64, kBlue = 0xFFB45A, kWhite = 0xFFFFFF;
const TFontSpec kTileFont{-14, true};

class Board : public Looks {
protected:
    void Show(int w, int h, const WideString& caption) {
        label->SetLightColor(kBoard);
        Place(5, w, h, caption);
    }
    // Slot n's tile corner, for a board `w` wide.
    static TPoint Slot(int n, int w) {
        const int columns = std::max(1, w / 32);
        return {(n - 1) % columns * 32 + 2, (n - 1) / columns * 30 + 2};
    }
    // The dark pixels of a tile's text, below the badges and inside the outline.
    Box TextInk(TPoint t) {
        Box b;
        for (int y = t.Y + 8; y < t.Y + 27; ++y)
            for (int x = t.X + 1; x < t.X + 29; ++x)
                if (Dark(At(x, y))) b.Add(x - t.X, y - t.Y);
        return b;
    }
    // The same, for `text` drawn alone where the rule centres it.
    static Box ExpectedTextInk(const AnsiString& text, std::uint32_t fill) {
        TBitmap bmp(30, 28, PixelFromRGB(fill));
        TCanvas c(bmp);
        SetFont(c, kTileFont).Font().SetColor(clBlack);
        c.Brush().SetColor(MakeTColor(fill));
        c.TextOut((30 - c.TextWidth(text)) / 2, (28 - c.TextHeight(AnsiString("Wp"))) / 2, text);
        Box b;
        for (int y = 8; y < 27; ++y)
            for (int x = 1; x < 29; ++x)
                if (Dark(RGBAt(bmp, x, y))) b.Add(x, y);
        return b;
    }
};

TEST_F(Board, ThreeTilesPerRowAtAHundredPixels) {
    Show(100, 70, u"1|2|3|4|");
    for (int n = 1; n <= 4; ++n) {
        const TPoint t = Slot(n, 100);
        EXPECT_EQ(At(t.X, t.Y + 14), 0u) << n << ": left outline";
        EXPECT_EQ(At(t.X + 29, t.Y + 14), 0u) << n << ": right outline";
        EXPECT_EQ(At(t.X + 14, t.Y + 27), 0u) << n << ": bottom outline";
        EXPECT_EQ(At(t.X + 2, t.Y + 14), kWhite) << n;
        EXPECT_EQ(At(t.X, t.Y), ColorToRGB(kBoard)) << n << ": rounded corner";
        // The shadow: down the right side and along the bottom, bevelled at its corner.
        EXPECT_EQ(At(t.X + 30, t.Y + 3), 0u) << n;
        EXPECT_EQ(At(t.X + 30, t.Y + 25), 0u) << n;
        EXPECT_EQ(At(t.X + 30, t.Y + 2), ColorToRGB(kBoard)) << n;
        EXPECT_EQ(At(t.X + 3, t.Y + 28), 0u) << n;
        EXPECT_EQ(At(t.X + 26, t.Y + 28), 0u) << n;
        EXPECT_EQ(At(t.X + 28, t.Y + 27), 0u) << n;
        EXPECT_EQ(At(t.X + 2, t.Y + 28), ColorToRGB(kBoard)) << n;
        EXPECT_EQ(At(t.X + 30, t.Y + 27), ColorToRGB(kBoard)) << n << ": bevel, not a square corner";
        EXPECT_EQ(At(t.X + 31, t.Y + 14), ColorToRGB(kBoard)) << n << ": the gap";
    }
    EXPECT_EQ(Slot(4, 100).X, 2);
    EXPECT_EQ(Slot(4, 100).Y, 32);
    EXPECT_EQ(At(Slot(2, 100).X, 2 + 14), 0u);
    EXPECT_EQ(At(34, 16), 0u);
    EXPECT_EQ(At(66, 16), 0u);
    EXPECT_EQ(At(98, 16), ColorToRGB(kBoard)) << "no fourth column in 100 pixels";
    EXPECT_EQ(At(34, 46), ColorToRGB(kBoard)) << "nothing after the fourth item";
}

// One item per board: its fill and outline, shadow, badges, cross and the text left on it.
TEST_F(Board, TileItemGrammar) {
    struct Case {
        const char16_t* item;
        std::uint32_t fill, outline;
        int badge;
        bool cross;
        std::optional<AnsiString> text;  // not checked where the cross runs over it
    };
    const AnsiString degree = "\xB0";
    const Case cases[] = {
        {u"7", kWhite, 0, 0, false, "7"},
        {u"13r", kRed, 0, 0, false, "13"},
        {u"14g", kGreen, 0, 0, false, "14"},
        {u"16b", kBlue, 0, 0, false, "16"},
        {u"17?", kRed, kRed, 0, false, "17"},
        {u"15x", kRed, kRed, 0, true, std::nullopt},
        {u"14g\u00B0", kGreen, 0, 1, false, "14"},
        {u"14\u00B0g", kGreen, 0, 0, false, "14" + degree},
        {u"7r^", kRed, 0, 2, false, "7"},
        {u"9^\u00B0", kWhite, 0, 1, false, "9^"},
        {u"abc", kWhite, 0, 0, false, "abc"},
        {u"R", kWhite, 0, 0, false, "R"},
        {u"r", kRed, 0, 0, false, ""},
        {u"x^", kRed, kRed, 2, true, std::nullopt},
    };
    for (const Case& k : cases) {
        Show(40, 40, WideString(k.item) + u"|");
        const std::string what = WideToUtf8(k.item);
        const TPoint t = Slot(1, 40);
        EXPECT_EQ(At(t.X + 2, t.Y + 14), k.fill) << what;
        EXPECT_EQ(At(t.X, t.Y + 14), k.outline) << what;
        const std::uint32_t shadow = k.outline == 0 ? 0u : ColorToRGB(kBoard);
        EXPECT_EQ(At(t.X + 30, t.Y + 14), shadow) << what;
        EXPECT_EQ(At(t.X + 15, t.Y + 28), shadow) << what;
        // Badge 1 at the top left, badge 2 at the top right: black boxes with a white number.
        EXPECT_EQ(At(t.X + 1, t.Y + 1) == 0u && At(t.X + 13, t.Y + 7) == 0u, k.badge == 1) << what;
        EXPECT_EQ(At(t.X + 16, t.Y + 1) == 0u && At(t.X + 28, t.Y + 7) == 0u, k.badge == 2) << what;
        // The cross: white, two pixels wide, corner to corner, over the badges.
        for (auto [dx, dy] : {std::pair{5, 23}, {25, 23}})
            EXPECT_EQ(At(t.X + dx, t.Y + dy) == kWhite, k.cross || k.fill == kWhite) << what << " at " << dx << "," << dy;
        if (k.cross) {
            for (auto [dx, dy] : {std::pair{4, 4}, {26, 4}, {15, 14}}) EXPECT_EQ(At(t.X + dx, t.Y + dy), kWhite) << what;
        }
        if (k.text) {
            EXPECT_EQ(TextInk(t), ExpectedTextInk(*k.text, k.fill)) << what << ": text " << *k.text;
        }
    }
}

TEST_F(Board, EmptySlotsAndUnclosedItems) {
    struct Case {
        const char16_t* caption;
        std::vector<bool> drawn;  // slot by slot
    };
    for (const Case& k : {Case{u"12||14|", {true, false, true}}, Case{u"|7|", {false, true}},
                          Case{u"\u00B0|7|", {false, true}}, Case{u"^|7|", {false, true}},
                          Case{u"12|13", {true, false}}, Case{u"12", {false}}, Case{u"", {false}},
                          Case{u"|||4|", {false, false, false, true}}}) {
        Show(160, 40, k.caption);
        for (std::size_t i = 0; i < k.drawn.size(); ++i) {
            const TPoint t = Slot(static_cast<int>(i) + 1, 160);
            EXPECT_EQ(At(t.X, t.Y + 14) == 0u, k.drawn[i]) << WideToUtf8(k.caption) << " slot " << i + 1;
        }
    }
    // A badge marker alone leaves its slot empty and gives the next tile no badge.
    Show(160, 40, u"\u00B0|7|");
    EXPECT_EQ(At(Slot(2, 160).X + 1, 3), kWhite);
}

TEST_F(Board, CharactersTheCodePageLacksMakeRedTiles) {
    // Omega and a CJK character are "?" in the narrow text: the red tile with a red outline.
    const WideString caption = u"5\u03A9|\u4E2D|6|";
    Show(160, 40, caption);
    for (int n : {1, 2}) {
        const TPoint t = Slot(n, 160);
        EXPECT_EQ(At(t.X + 2, t.Y + 14), kRed) << n;
        EXPECT_EQ(At(t.X, t.Y + 14), kRed) << n;
        EXPECT_EQ(At(t.X + 30, t.Y + 14), ColorToRGB(kBoard)) << n << ": no shadow";
    }
    EXPECT_EQ(TextInk(Slot(1, 160)), ExpectedTextInk("5", kRed));
    EXPECT_TRUE(TextInk(Slot(2, 160)).Empty());
    EXPECT_EQ(At(Slot(3, 160).X + 2, 16), kWhite);
    EXPECT_EQ(label->GetNumByPosForType5({Slot(1, 160).X + 15, 16}), 5);
    EXPECT_EQ(label->GetNumByPosForType5({Slot(2, 160).X + 15, 16}), 0);
    EXPECT_EQ(label->GetNumByPosForType5({Slot(3, 160).X + 15, 16}), 6);
}

// Slot 2 of "12|13r|" on a 100-pixel board spans x 34 to 63 and y 2 to 29; a hit must lie
// strictly inside x 36 .. 62 and y 4 .. 28.
TEST_F(Board, HitTestStrictBounds) {
    Show(100, 62, u"12|13r|");
    struct Case {
        int x, y, number;
    };
    for (const Case& k : {Case{49, 16, 13}, Case{37, 16, 13}, Case{61, 16, 13}, Case{36, 16, 0}, Case{62, 16, 0},
                          Case{49, 5, 13}, Case{49, 27, 13}, Case{49, 4, 0}, Case{49, 28, 0},
                          Case{5, 5, 12}, Case{29, 27, 12}, Case{4, 16, 0}, Case{30, 16, 0},
                          Case{32, 16, 0}, Case{33, 16, 0}, Case{34, 16, 0}, Case{81, 16, 0},
                          Case{17, 46, 0}, Case{-20, 16, 0}, Case{17, -14, 0}, Case{110, 16, 0}})
        EXPECT_EQ(label->GetNumByPosForType5({k.x, k.y}), k.number) << k.x << "," << k.y;

    // A row counts while its top (30 x row + 2) is not below the bottom edge, as drawn.
    struct Rows {
        int height, number;
    };
    for (const Rows& k : {Rows{31, 0}, Rows{32, 4}, Rows{200, 4}}) {
        Show(100, k.height, u"1|2|3|4|");
        EXPECT_EQ(label->GetNumByPosForType5({17, 46}), k.number) << "height " << k.height;
    }
}

TEST_F(Board, HitTestReadsTheItemsLeadingDigits) {
    struct Case {
        const char16_t* caption;
        int number;
    };
    for (const Case& k : {Case{u"12|", 12}, Case{u"13r|", 13}, Case{u"14g\u00B0|", 14}, Case{u"007x|", 7},
                          Case{u"12ab34|", 12}, Case{u"abc|", 0}, Case{u"|", 0}, Case{u"\u00B0|", 0},
                          Case{u"2147483647|", 2147483647}, Case{u"2147483648|", 0},
                          Case{u"99999999999999999999|", 0}, Case{u"00000000000000000042|", 42},
                          Case{u"12", 0}, Case{u"", 0}}) {
        Show(40, 40, k.caption);
        EXPECT_EQ(label->GetNumByPosForType5({17, 16}), k.number) << WideToUtf8(k.caption);
    }
    // Empty slots count: slot 3 of "12||14|" is item 14.
    Show(160, 40, u"12||14|");
    EXPECT_EQ(label->GetNumByPosForType5({Slot(2, 160).X + 15, 16}), 0);
    EXPECT_EQ(label->GetNumByPosForType5({Slot(3, 160).X + 15, 16}), 14);
    // An item without its closing "|" is not drawn, and so cannot be hit.
    Show(160, 40, u"12|13");
    EXPECT_EQ(label->GetNumByPosForType5({Slot(2, 160).X + 15, 16}), 0);
}

// A click on the board finds the tile under the pointer, as an application would ask.
TEST_F(Board, ClickedTileNumber) {
    Show(100, 62, u"21|22g|23r^|24|");
    int hit = -1;
    label->OnMouseUp = TMouseEvent([&](TObject*, TMouseButton, TShiftState, int x, int y) {
        hit = label->GetNumByPosForType5({x, y});
    });
    ClickAt(*form, X0 + Slot(3, 100).X + 15, Y0 + Slot(3, 100).Y + 14);
    EXPECT_EQ(hit, 23);
    ClickAt(*form, X0 + Slot(4, 100).X + 15, Y0 + Slot(4, 100).Y + 14);
    EXPECT_EQ(hit, 24);
    ClickAt(*form, X0 + 33, Y0 + 16);
    EXPECT_EQ(hit, 0);
}

}  // namespace
