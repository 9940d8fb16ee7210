// The Unicode algorithms under the text path: the Unicode Character Database's own conformance
// files in full (bidirectional levels and order, grapheme clusters, line breaks), read from where
// Debian's unicode-data installs them, and the cases those files leave out.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/text/unicode.h"

using namespace korvane;

namespace {

#ifdef _WIN32
const std::string kUnicodeData = "Z:/usr/share/unicode";  // Wine's drive Z: is the Linux root
#else
const std::string kUnicodeData = "/usr/share/unicode";
#endif

// Encodes code points as UTF-16. When starts is given, it appends the code-unit index where each
// character begins, then the final size, so starts is one longer than chars and starts[c + 1] -
// starts[c] is each character's width in units. A code point above 0xFFFF becomes a pair: U+1F600
// gives 0x1F600 - 0x10000 = 0xF600, a high unit of 0xD800 + (0xF600 >> 10) = 0xD83D and a low unit
// of 0xDC00 + (0xF600 & 0x3FF) = 0xDE00. Anything else, a lone surrogate value included, is
// written as one unit.
std::u16string Utf16(const std::vector<char32_t>& chars, std::vector<int>* starts = nullptr) {
    std::u16string s;
    for (char32_t c : chars) {
        if (starts) starts->push_back(int(s.size()));
        if (c > 0xFFFF) {
            s += char16_t(0xD800 + ((c - 0x10000) >> 10));
            s += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            s += char16_t(c);
        }
    }
    if (starts) starts->push_back(int(s.size()));
    return s;
}

// Splits on any whitespace and drops empty pieces, so a blank or all-space field gives an empty
// list.
std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Reports the first few failing lines of a conformance file and how many failed of how many.
class TConformance {
public:
    // Every failure is counted, but only the first ten reach the test log; Finish still reports
    // the full count.
    void Fail(int line, const std::string& why) {
        if (++failed_ <= 10) ADD_FAILURE() << "line " << line << ": " << why;
    }
    void Pass() { ++passed_; }
    // Called once after a file's loop. Besides requiring no failures it requires at least one
    // passing line, so a file that opens but yields no parseable lines cannot pass quietly.
    void Finish(const char* file) const {
        std::printf("%s: %d lines pass, %d fail\n", file, passed_, failed_);
        EXPECT_EQ(failed_, 0) << file;
        EXPECT_GT(passed_, 0) << file << " had no test lines";
    }

private:
    int passed_ = 0;
    int failed_ = 0;
};

// Declares the stream in the caller's own scope and skips by returning from the enclosing
// function, so it works only when written straight inside a test body; inside a helper the skip
// would return from the helper alone.
#define OPEN_OR_SKIP(stream, path)                                                                      \
    std::ifstream stream(path);                                                                           \
    if (!stream) GTEST_SKIP() << path << " is missing: install Debian's unicode-data to run this test"

// --- BidiCharacterTest.txt: levels and visual order through AnalyseBidi and VisualRuns ---

TEST(UnicodeConformance, BidiCharacterTestLevelsAndOrder) {
    // Each data line gives five semicolon fields that are used here: hex code points, the
    // paragraph direction (0, 1, or any other value for auto), the expected paragraph level, a
    // level per character with x for none, and the expected visual order as character indices.
    OPEN_OR_SKIP(in, kUnicodeData + "/BidiCharacterTest.txt");
    TConformance result;
    std::string line;
    // number counts every line read, comments and blanks too, so a failure names the line as it
    // stands in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string f; std::getline(split, f, ';');) fields.push_back(f);
        // Lines too short to carry all five fields are skipped, neither passed nor failed.
        if (fields.size() < 5) continue;
        std::vector<char32_t> chars;
        for (const auto& w : Words(fields[0])) chars.push_back(char32_t(std::stoul(w, nullptr, 16)));
        std::vector<int> starts;
        const std::u16string text = Utf16(chars, &starts);
        const int direction = std::stoi(fields[1]);
        const TBidiParagraph paragraph = AnalyseBidi(
            text, direction == 0 ? TTextDirection::LeftToRight : direction == 1 ? TTextDirection::RightToLeft : TTextDirection::Auto);
        const std::vector<std::string> levels = Words(fields[3]);
        std::string why;
        if (paragraph.baseLevel != std::stoi(fields[2])) why = "paragraph level " + std::to_string(paragraph.baseLevel);
        // Levels after rule L1 for the whole line: the visual runs carry them.
        const std::vector<TBidiRun> runs = VisualRuns(paragraph, text, 0, int(text.size()));
        // Levels are tracked per code unit and start at -1, so a unit that no run covers shows up
        // as a mismatch unless the file marks its character x.
        std::vector<int> lineLevels(text.size(), -1);
        std::vector<int> order;
        for (const TBidiRun& run : runs) {
            std::vector<int> inRun;
            // A character belongs to the run that holds its first code unit, and both units of a
            // pair take that run's level.
            for (std::size_t c = 0; c < chars.size(); ++c) {
                if (starts[c] >= run.start && starts[c] < run.start + run.length) {
                    inRun.push_back(int(c));
                    for (int u = starts[c]; u < starts[c + 1]; ++u) lineLevels[std::size_t(u)] = run.level;
                }
            }
            // inRun is gathered in logical order. An odd level reads right to left, so reversing
            // gives the run's visual order, and the runs themselves are walked in the order
            // returned: characters 4, 5 and 6 in a level-1 run are appended as 6 5 4.
            if (run.level % 2) std::reverse(inRun.begin(), inRun.end());
            order.insert(order.end(), inRun.begin(), inRun.end());
        }
        std::string visual;
        // Characters marked x carry no level to check; only the first mismatch is kept, so the
        // message names one character.
        for (std::size_t c = 0; c < chars.size() && c < levels.size(); ++c) {
            if (levels[c] == "x") continue;
            for (int u = starts[c]; u < starts[c + 1]; ++u) {
                if (lineLevels[std::size_t(u)] != std::stoi(levels[c]) && why.empty()) {
                    why = "level of character " + std::to_string(c) + " is " + std::to_string(lineLevels[std::size_t(u)]);
                }
            }
        }
        // The visual order leaves out x characters, as the file's expected order does. Both sides
        // are joined with single spaces so they compare as plain strings: an order 0 1 2 with
        // character 1 marked x becomes "0 2".
        for (int c : order) {
            if (levels[std::size_t(c)] != "x") visual += (visual.empty() ? "" : " ") + std::to_string(c);
        }
        const std::vector<std::string> expected = Words(fields[4]);
        std::string expectedOrder;
        for (const auto& w : expected) expectedOrder += (expectedOrder.empty() ? "" : " ") + w;
        // Only the first reason is kept, checked in turn: paragraph level, then a character's
        // level, then the order.
        if (why.empty() && visual != expectedOrder) why = "visual order " + visual;
        if (why.empty()) {
            result.Pass();
        } else {
            result.Fail(number, why + " (" + line + ")");
        }
    }
    result.Finish("BidiCharacterTest.txt");
}

// Lines of GraphemeBreakTest.txt and LineBreakTest.txt: "÷ 0020 × 0308 ÷ # comment", ÷ a break.
struct TBreakLine {
    std::u16string text;
    std::vector<int> unitStarts;  // per character, and the text's size last
    std::vector<bool> breakBefore;  // per character, and at the end
};

// Takes the line by value so the cut at '#' leaves the caller's copy whole, and refills out for
// each line because the tests reuse one TBreakLine. Returns false for a blank or comment-only
// line, and when the markers do not number exactly one more than the characters. For example, "÷
// 0020 × 0308 ÷" gives characters 0x20 and 0x308, breakBefore true, false, true, and unitStarts 0,
// 1, 2.
bool ParseBreakLine(std::string line, TBreakLine& out) {
    line = line.substr(0, line.find('#'));
    const std::vector<std::string> words = Words(line);
    if (words.empty()) return false;
    std::vector<char32_t> chars;
    out.breakBefore.clear();
    for (const auto& w : words) {
        if (w == "\xC3\xB7") {
            out.breakBefore.push_back(true);  // ÷
        } else if (w == "\xC3\x97") {
            out.breakBefore.push_back(false);  // ×
        } else {
            // Any word that is not a marker is read as hex; std::stoul throws on one that is not,
            // which ends the test with an exception rather than skipping the line.
            chars.push_back(char32_t(std::stoul(w, nullptr, 16)));
        }
    }
    out.unitStarts.clear();
    out.text = Utf16(chars, &out.unitStarts);
    return out.breakBefore.size() == chars.size() + 1;
}

TEST(UnicodeConformance, GraphemeBreakTestBoundariesAndSteps) {
    OPEN_OR_SKIP(in, kUnicodeData + "/auxiliary/GraphemeBreakTest.txt");
    TConformance result;
    std::string line;
    TBreakLine t;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!ParseBreakLine(line, t)) continue;
        std::vector<int> expected;  // the boundaries as code-unit indices
        std::string why;
        for (std::size_t c = 0; c < t.breakBefore.size(); ++c) {
            const int index = t.unitStarts[c];
            // Every ÷ marker becomes a boundary in expected, including the one at index 0 and the
            // one at the text's size, and the stepping checks below compare against that full
            // list.
            if (t.breakBefore[c]) expected.push_back(index);
            if (IsGraphemeBoundary(t.text, index) != t.breakBefore[c] && why.empty()) why = "IsGraphemeBoundary at " + std::to_string(index);
            // Never inside a pair.
            if (c + 1 < t.unitStarts.size() && t.unitStarts[c + 1] - index == 2 && IsGraphemeBoundary(t.text, index + 1)) {
                // When the character starting at index takes two units, index + 1 falls between
                // its halves. A boundary there replaces any earlier reason, whereas the other
                // checks keep the first.
                why = "boundary inside a surrogate pair at " + std::to_string(index + 1);
            }
        }
        // forward steps from 0 until it reaches the size, and backward steps from the size down to
        // 0, inserting at the front, so both lists come out ascending like expected: for "a",
        // U+1F600, "b" each should read 0, 1, 3, 4.
        std::vector<int> forward{0}, backward{int(t.text.size())};
        while (forward.back() < int(t.text.size())) forward.push_back(NextGraphemeBoundary(t.text, forward.back()));
        while (backward.front() > 0) backward.insert(backward.begin(), PreviousGraphemeBoundary(t.text, backward.front()));
        // The file's rule GB1 boundary at 0 and GB2 at the end are in `expected` already.
        if (why.empty() && forward != expected) why = "NextGraphemeBoundary steps differ";
        if (why.empty() && backward != expected) why = "PreviousGraphemeBoundary steps differ";
        if (why.empty()) {
            result.Pass();
        } else {
            result.Fail(number, why + " (" + line + ")");
        }
    }
    result.Finish("GraphemeBreakTest.txt");
}

TEST(UnicodeConformance, LineBreakTestOpportunities) {
    OPEN_OR_SKIP(in, kUnicodeData + "/auxiliary/LineBreakTest.txt");
    TConformance result;
    std::string line;
    TBreakLine t;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!ParseBreakLine(line, t)) continue;
        // LineBreaks gives one entry per code unit plus one for the end, entry i being the break
        // before unit i.
        const std::vector<TLineBreak> breaks = LineBreaks(t.text);
        std::string why;
        // A wrong size sets why, which stops the loop below before it can index past the end of
        // breaks.
        if (breaks.size() != t.text.size() + 1) why = "size " + std::to_string(breaks.size());
        // The file marks no break before the first character (rule LB2) and one at the end (LB3).
        for (std::size_t c = 1; c < t.breakBefore.size() && why.empty(); ++c) {
            // Only the entry at each character's first unit is checked here; the entry between a
            // pair's halves is covered by the own cases below.
            const TLineBreak b = breaks[std::size_t(t.unitStarts[c])];
            // The file tells only break from no break, so Allowed and Mandatory both count as a
            // break.
            if ((b != TLineBreak::None) != t.breakBefore[c]) why = "break before character " + std::to_string(c);
        }
        if (why.empty()) {
            result.Pass();
        } else {
            result.Fail(number, why + " (" + line + ")");
        }
    }
    result.Finish("LineBreakTest.txt");
}

// --- what the files leave out ---

TEST(Bidi, ParagraphLevelAndLevelsOfOwnCases) {
    // Expected levels are per code unit, so a character outside the basic plane takes two equal
    // entries, as the cases with U+10900 show.
    const struct {
        std::u16string text;
        TTextDirection direction;
        int baseLevel;
        std::vector<int> levels;
    } cases[] = {
        {u"", TTextDirection::Auto, 0, {}},
        {u"", TTextDirection::RightToLeft, 1, {}},
        {u"12 !?", TTextDirection::Auto, 0, {0, 0, 0, 0, 0}},  // no strong character: left to right
        {u"12 \u05D0", TTextDirection::Auto, 1, {2, 2, 1, 1}},  // the first strong one decides
        {u"ab", TTextDirection::RightToLeft, 1, {2, 2}},
        {u"\u05D0 ab", TTextDirection::LeftToRight, 0, {1, 0, 0, 0}},
        // Both halves of a pair alike (U+10900, a right-to-left letter).
        {u"a\U00010900b", TTextDirection::LeftToRight, 0, {0, 1, 1, 0}},
        {u"\U00010900x", TTextDirection::Auto, 1, {1, 1, 2}},
    };
    for (const auto& c : cases) {
        const TBidiParagraph p = AnalyseBidi(c.text, c.direction);
        EXPECT_EQ(p.baseLevel, c.baseLevel) << testing::PrintToString(c.text);
        // p.levels is copied into a vector<int> so it can be compared against the case's list.
        EXPECT_EQ(std::vector<int>(p.levels.begin(), p.levels.end()), c.levels) << testing::PrintToString(c.text);
    }
}

// Writes each run as [start+length@level], in the order VisualRuns returns them; no runs gives the
// empty string.
std::string Describe(const std::vector<TBidiRun>& runs) {
    std::string s;
    for (const TBidiRun& r : runs) s += "[" + std::to_string(r.start) + "+" + std::to_string(r.length) + "@" + std::to_string(r.level) + "]";
    return s;
}

// lineStart and lineEnd are code-unit indices into the paragraph; an empty line such as 1 to 1
// yields no runs.
TEST(Bidi, VisualRunsOfLinesAndPairs) {
    const struct {
        std::u16string text;
        TTextDirection direction;
        int lineStart, lineEnd;
        std::string runs;
    } cases[] = {
        {u"abc", TTextDirection::Auto, 0, 3, "[0+3@0]"},
        {u"abc", TTextDirection::Auto, 1, 1, ""},
        {u"ab \u05D0\u05D1 cd", TTextDirection::LeftToRight, 0, 8, "[0+3@0][3+2@1][5+3@0]"},
        // The trailing space of a right-to-left paragraph's line stays at its end, visually left.
        {u"\u05D0\u05D1 ab ", TTextDirection::Auto, 0, 6, "[5+1@1][3+2@2][0+3@1]"},
        // A line that ends inside the paragraph: its own trailing space goes to the base level.
        {u"ab \u05D0\u05D1 \u05D2", TTextDirection::LeftToRight, 0, 6, "[0+3@0][3+2@1][5+1@0]"},
        // A pair is never split between runs.
        {u"a\U00010900\U00010901b", TTextDirection::LeftToRight, 0, 6, "[0+1@0][1+4@1][5+1@0]"},
    };
    for (const auto& c : cases) {
        const TBidiParagraph p = AnalyseBidi(c.text, c.direction);
        EXPECT_EQ(Describe(VisualRuns(p, c.text, c.lineStart, c.lineEnd)), c.runs) << testing::PrintToString(c.text);
    }
}

// Characters with no mirrored form, letters and emoji alike, are expected back unchanged.
TEST(Bidi, MirroredCharacters) {
    const struct {
        char32_t c, mirrored;
    } cases[] = {{U'(', U')'}, {U')', U'('}, {U'[', U']'}, {U'<', U'>'}, {U'\u00AB', U'\u00BB'},
                 {U'\u2208', U'\u220B'}, {U'a', U'a'}, {U'\u05D0', U'\u05D0'}, {U'\U0001F600', U'\U0001F600'}};
    for (const auto& c : cases) EXPECT_EQ(MirroredCharacter(c.c), c.mirrored) << std::hex << std::uint32_t(c.c);
}

// The boundaries are code-unit indices and every case includes 0 and the size, so even the empty
// text has the single boundary 0.
TEST(Graphemes, StepsOverPairsAndAtTheEnds) {
    const struct {
        std::u16string text;
        std::vector<int> boundaries;
    } cases[] = {
        {u"", {0}},
        {u"a\U0001F600b", {0, 1, 3, 4}},
        {u"\U0001F600\u0301", {0, 3}},          // a mark joins the pair before it
        {u"e\u0301\u0302x", {0, 3, 4}},
        {u"\r\n\n", {0, 2, 3}},
        {u"\U0001F1E9\U0001F1EA\U0001F1EB", {0, 4, 6}},  // regional indicators pair up
        {u"\xD800\xD800x", {0, 1, 2, 3}},       // lone surrogates are characters of their own
        {u"\xDC00\xD83D", {0, 1, 2}},
    };
    for (const auto& c : cases) {
        const int size = int(c.text.size());
        std::vector<int> found;
        // i runs up to the size inclusive because the end is a boundary too.
        for (int i = 0; i <= size; ++i) {
            if (IsGraphemeBoundary(c.text, i)) found.push_back(i);
        }
        EXPECT_EQ(found, c.boundaries) << testing::PrintToString(c.text);
        // From any index, the steps land on the nearest boundary on that side.
        for (int i = 0; i <= size; ++i) {
            // upper_bound finds the first boundary strictly after i and lower_bound the first at
            // or after it, so the one before the latter is the last boundary strictly before i.
            // Past either end, the expected step clamps to the size or to 0. In "a", U+1F600, "b"
            // with boundaries 0, 1, 3, 4, i = 2 sits inside the pair and should step forward to 3
            // and back to 1.
            const auto after = std::upper_bound(c.boundaries.begin(), c.boundaries.end(), i);
            const auto before = std::lower_bound(c.boundaries.begin(), c.boundaries.end(), i);
            EXPECT_EQ(NextGraphemeBoundary(c.text, i), after == c.boundaries.end() ? size : *after) << i;
            EXPECT_EQ(PreviousGraphemeBoundary(c.text, i), before == c.boundaries.begin() ? 0 : *(before - 1)) << i;
        }
    }
}

// Each list has one entry per code unit plus one for the end, entry i being the break before unit
// i, and the last is Mandatory even for the empty text. In "a b" the break falls before "b" at
// index 2, not before the space.
TEST(LineBreaks, OwnCases) {
    using B = TLineBreak;
    const struct {
        std::u16string text;
        std::vector<TLineBreak> breaks;
    } cases[] = {
        {u"", {B::Mandatory}},
        {u"a b", {B::None, B::None, B::Allowed, B::Mandatory}},
        {u"a\nb", {B::None, B::None, B::Mandatory, B::Mandatory}},
        {u"a\r\nb", {B::None, B::None, B::None, B::Mandatory, B::Mandatory}},
        {u"\U0001D400\U0001D401", {B::None, B::None, B::None, B::None, B::Mandatory}},  // never inside a pair
        {u"\u4E00\u4E01", {B::None, B::Allowed, B::Mandatory}},
    };
    for (const auto& c : cases) EXPECT_EQ(LineBreaks(c.text), c.breaks) << testing::PrintToString(c.text);
}

// Expected script tags are per code unit, so both halves of a pair get the same tag, as the
// U+10900 case shows.
TEST(Scripts, CommonAndInheritedTakeTheirNeighbours) {
    constexpr std::uint32_t Latn = 0x4C61746E, Hebr = 0x48656272, Arab = 0x41726162, Grek = 0x4772656B,
                            Zyyy = 0x5A797979, Phnx = 0x50686E78;
    const struct {
        std::u16string text;
        std::vector<std::uint32_t> scripts;
    } cases[] = {
        {u"", {}},
        {u"123", {Zyyy, Zyyy, Zyyy}},
        {u"12 ab", {Latn, Latn, Latn, Latn, Latn}},                 // leading common: the first script
        {u"ab \u05D0", {Latn, Latn, Latn, Hebr}},                   // common: the script before
        {u"\u0628\u064E", {Arab, Arab}},                            // inherited mark: its base's
        {u"\u03B1 (ab) \u03B2", {Grek, Grek, Grek, Latn, Latn, Grek, Grek, Grek}},  // brackets pair up
        {u"\U00010900a", {Phnx, Phnx, Latn}},
    };
    for (const auto& c : cases) EXPECT_EQ(ScriptRuns(c.text), c.scripts) << testing::PrintToString(c.text);
}

}  // namespace
