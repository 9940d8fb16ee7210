// Lines laid out by the font layer: shaping against HarfBuzz's own command-line shaper for the same
// font file and size, visual order of mixed directions, joining, and the fallback face per cluster.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "framework/core/strings.h"
#include "framework/graphics/font_files.h"
#include "framework/graphics/fonts.h"
#include "framework/text/layout.h"

using namespace korvane;

namespace {

constexpr int kEm = 13;

// DejaVu Sans at 13 pixels, or nullptr when the family is not installed.
const TFontInstance* DejaVu() {
    try {
        const TFontInstance& f = GetFontInstance({"DejaVu Sans", -kEm});
        if (f.FaceFile().find("DejaVuSans.ttf") == std::string::npos) return nullptr;
        return &f;
    } catch (const Exception&) {
        return nullptr;
    }
}

struct ReferenceGlyph {
    unsigned glyph;
    int dy;       // 26.6, up
    int advance;  // 26.6
};

// hb-shape with FreeType's font functions at the same pixel size (26.6 units), nullopt without it.
std::optional<std::vector<ReferenceGlyph>> ShapeWithHbShape(const std::string& fontFile, std::u16string_view text) {
#ifdef _WIN32
    (void)fontFile, (void)text;
    return std::nullopt;
#else
    if (std::system("command -v hb-shape >/dev/null 2>&1") != 0) return std::nullopt;
    const std::string command = "hb-shape --font-funcs=ft --font-size=" + std::to_string(kEm * 64) +
                                " --font-ppem=" + std::to_string(kEm) + " --no-glyph-names -O json '" + fontFile +
                                "' '" + WideToUtf8(text) + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[4096];
    while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    if (pclose(pipe) != 0) return std::nullopt;
    std::vector<ReferenceGlyph> glyphs;
    const std::regex entry(R"re(\{"g":(\d+),"cl":\d+,"dx":-?\d+,"dy":(-?\d+),"ax":(-?\d+))re");
    for (std::sregex_iterator it(out.begin(), out.end(), entry), end; it != end; ++it)
        glyphs.push_back({unsigned(std::stoul((*it)[1])), std::stoi((*it)[2]), std::stoi((*it)[3])});
    return glyphs;
#endif
}

std::vector<std::uint32_t> GlyphIds(const TLineLayout& layout) {
    std::vector<std::uint32_t> ids;
    for (const TLayoutGlyph& g : layout.Glyphs()) ids.push_back(g.glyph);
    return ids;
}

}  // namespace

TEST(LineLayout, ShapesAsHarfBuzzDoesForTheSameFontAndSize) {
    const TFontInstance* font = DejaVu();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed (package fonts-dejavu-core)";
    struct Line {
        const char* what;
        std::u16string text;
    };
    const Line lines[] = {
        {"Arabic, joined", u"السلام عليكم"},
        {"Persian", u"زبان فارسی"},
        {"Hebrew with points", u"שָׁלוֹם עוֹלָם"},
        // A mark anywhere makes the run fully shaped: kerning and ligatures too.
        {"Latin with stacked marks", u"q\u0307\u0323 A\u030Amelie n\u0303o TAVA"},
        {"Cyrillic with a mark", u"и\u0306 ё"},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.what);
        const auto reference = ShapeWithHbShape(font->FaceFile(), line.text);
        if (!reference) GTEST_SKIP() << "hb-shape is not installed (package libharfbuzz-bin)";
        ASSERT_FALSE(reference->empty());
        const auto layout = font->Layout(line.text);
        std::vector<std::uint32_t> expected;
        for (const ReferenceGlyph& r : *reference) expected.push_back(r.glyph);
        ASSERT_EQ(GlyphIds(*layout), expected);
        // Hinted advances against hb-shape's unhinted ones: within one pixel; marks raised alike.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(layout->Glyphs()[i].advance * 64, (*reference)[i].advance, 64);
            EXPECT_NEAR(-layout->Glyphs()[i].y * 64, (*reference)[i].dy, 64);
        }
    }
}

TEST(LineLayout, MixedDirectionsComeOutInVisualOrder) {
    const TFontInstance* font = DejaVu();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed (package fonts-dejavu-core)";
    struct Case {
        std::u16string text;
        std::vector<int> clusters;  // of the glyphs, left to right
        bool rightToLeft;
    };
    const Case cases[] = {
        // A Hebrew word inside a Latin line: reversed in place.
        {u"abc אבג def", {0, 1, 2, 3, 6, 5, 4, 7, 8, 9, 10}, false},
        // A Hebrew line with a number: the digits keep their order, the words go right to left.
        {u"אבג 123 דה", {9, 8, 7, 4, 5, 6, 3, 2, 1, 0}, true},
        // Hebrew first: the paragraph is right to left, the Latin word stays left to right in it.
        {u"אב cd", {3, 4, 2, 1, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.text));
        const auto layout = font->Layout(c.text);
        std::vector<int> clusters;
        for (const TLayoutGlyph& g : layout->Glyphs()) clusters.push_back(g.cluster);
        EXPECT_EQ(clusters, c.clusters);
        EXPECT_EQ(layout->RightToLeft(), c.rightToLeft);
        // Glyphs are placed left to right in the order listed.
        for (std::size_t i = 1; i < layout->Glyphs().size(); ++i)
            EXPECT_GE(layout->Glyphs()[i].x, layout->Glyphs()[i - 1].x);
    }
}

TEST(LineLayout, ArabicLettersTakeTheirJoiningForms) {
    const TFontInstance* font = DejaVu();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed (package fonts-dejavu-core)";
    // Beh, yeh, teh: initial, medial and final forms, none the isolated one.
    const std::u16string word = u"بيت";
    const auto joined = GlyphIds(*font->Layout(word));
    ASSERT_EQ(joined.size(), word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        SCOPED_TRACE(i);
        const auto alone = GlyphIds(*font->Layout(word.substr(i, 1)));
        ASSERT_EQ(alone.size(), 1u);
        EXPECT_NE(joined[word.size() - 1 - i], alone[0]);  // drawn right to left
    }
}

TEST(LineLayout, AMarkTheFaceLacksTakesItsBaseToTheFallbackFace) {
    // Liberation Sans has "a" but not the combining macron below.
    const TFontInstance& font = GetFontInstance({"Arial", -kEm});
    const std::u16string text = u"xa\u0331";
    if (!LocateFallbackFace("Arial", false, false, 0x0331)) GTEST_SKIP() << "no installed face has U+0331";
    const auto layout = font.Layout(text);
    ASSERT_EQ(layout->Glyphs().size(), 3u);
    const TLayoutGlyph& x = layout->Glyphs()[0];
    const TLayoutGlyph& base = layout->Glyphs()[1];
    const TLayoutGlyph& mark = layout->Glyphs()[2];
    EXPECT_NE(base.glyph, 0u);
    EXPECT_NE(mark.glyph, 0u);
    EXPECT_EQ(base.face, mark.face);
    EXPECT_NE(x.face, base.face);  // the cluster before keeps the primary face
    // One cluster for the caret: the mark is not a stop of its own.
    ASSERT_EQ(layout->Clusters().size(), 2u);
    EXPECT_EQ(layout->Clusters()[1].start, 1);
    EXPECT_EQ(layout->Clusters()[1].end, 3);
}

TEST(LineLayout, MeasuresAndDrawsSimpleTextGlyphByGlyph) {
    // Simple scripts keep their unkerned, unligated widths: "AV" and "fi" are the sums of their letters.
    const TFontInstance& font = GetFontInstance({"Arial", -kEm});
    for (const char16_t* text : {u"AVATAR", u"office", u"Ωμέγα", u"Привет"}) {
        SCOPED_TRACE(WideToUtf8(text));
        const std::u16string_view s(text);
        int sum = 0;
        for (std::size_t i = 0; i < s.size(); ++i) sum += font.TextWidth(s.substr(i, 1));
        EXPECT_EQ(font.TextWidth(s), sum);
        EXPECT_EQ(font.Layout(s)->Width(), sum);
        EXPECT_EQ(font.Layout(s)->Glyphs().size(), s.size());
    }
}

TEST(LineLayout, CaretsAndHitsFollowTheVisualRunsAndClusters) {
    const TFontInstance* font = DejaVu();
    if (!font) GTEST_SKIP() << "DejaVu Sans is not installed (package fonts-dejavu-core)";
    // "ab " then Hebrew alef, bet: drawn a b space bet alef, left to right.
    const auto layout = font->Layout(u"ab \u05D0\u05D1 e\u0301");
    ASSERT_EQ(layout->Length(), 8);
    auto edge = [&](int cluster, bool right) {
        for (const TLayoutGlyph& g : layout->Glyphs())
            if (g.cluster == cluster) return right ? g.x + g.advance : g.x;
        ADD_FAILURE() << "no glyph of cluster " << cluster;
        return -1;
    };
    struct Caret {
        int index;
        int cluster;  // whose edge the caret stands at
        bool right;
    };
    const Caret carets[] = {
        {0, 0, false},  // before a
        {1, 0, true},   // between a and b
        {3, 3, true},   // before alef: its right edge, right to left
        {4, 4, true},   // between alef and bet: bet's right edge
        {5, 5, false},  // after bet, before the space: the space's left edge
        {6, 6, false},  // before e
        {7, 6, false},  // inside e + acute: at the cluster's start
        {8, 6, true},   // the end
    };
    for (const Caret& c : carets) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(layout->CaretX(c.index), edge(c.cluster, c.right));
    }
    struct Hit {
        int x;
        int index;
    };
    const Hit hits[] = {
        {-10, 0},
        {edge(0, false) + 1, 0},  // left half of a
        {edge(0, true) - 1, 1},   // right half of a
        {edge(3, false) + 1, 4},  // left half of alef: after it
        {edge(3, true) - 1, 3},   // right half of alef: before it
        {edge(6, true) - 1, 8},   // right half of e + acute: never between them
        {layout->Width() + 10, 8},
    };
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.x);
        EXPECT_EQ(layout->IndexAt(h.x), h.index);
    }
}
