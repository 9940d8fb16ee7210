#include "framework/text/unicode.h"

#include <algorithm>
#include <initializer_list>

#include <fribidi.h>

namespace korvane {

namespace {

struct TGraphemeRange {
    char32_t first;
    char32_t last;
    std::uint8_t value;
};

// Line-break classes after rule LB1 (the generated table's names).
enum TLineClass : std::uint8_t {
    lbBK, lbCR, lbLF, lbCM, lbNL, lbWJ, lbZW, lbGL, lbSP, lbZWJ, lbB2, lbBA, lbBB, lbHY, lbCB, lbCL, lbCP, lbEX,
    lbIN, lbNS, lbOP, lbQU, lbIS, lbNU, lbPO, lbPR, lbSY, lbAL, lbEB, lbEM, lbH2, lbH3, lbHL, lbID, lbJL, lbJV,
    lbJT, lbRI
};
constexpr std::uint8_t kEastAsianWide = 0x40;
constexpr std::uint8_t kUnassignedPictographic = 0x80;

struct TLineRange {
    char32_t first;
    char32_t last;
    std::uint8_t value;
};

struct TScriptRange {
    char32_t first;
    char32_t last;
    std::uint32_t script;
};

constexpr std::uint32_t ScriptTag(const char (&code)[5]) {
    return std::uint32_t(std::uint8_t(code[0])) << 24 | std::uint32_t(std::uint8_t(code[1])) << 16 |
           std::uint32_t(std::uint8_t(code[2])) << 8 | std::uint8_t(code[3]);
}

#include "framework/text/unicode_tables.inc"

bool IsHighHalf(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowHalf(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The character starting at index; a lone surrogate stands for itself.
char32_t CodePointAt(std::u16string_view text, std::size_t index, int* units = nullptr) {
    const char16_t u = text[index];
    if (IsHighHalf(u) && index + 1 < text.size() && IsLowHalf(text[index + 1])) {
        if (units) *units = 2;
        return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[index + 1]) - 0xDC00);
    }
    if (units) *units = 1;
    return u;
}

// The start of the character that ends just before index.
std::size_t PreviousStart(std::u16string_view text, std::size_t index) {
    if (index >= 2 && IsLowHalf(text[index - 1]) && IsHighHalf(text[index - 2])) return index - 2;
    return index - 1;
}

template <typename Range>
const Range* FindRange(const Range* begin, const Range* end, char32_t c) {
    const Range* it = std::upper_bound(begin, end, c, [](char32_t v, const Range& r) { return v < r.first; });
    if (it == begin) return nullptr;
    --it;
    return c <= it->last ? it : nullptr;
}

// --- grapheme clusters -----------------------------------------------------------------------

enum TGraphemeProperty : std::uint8_t {
    gpOther, gpCR, gpLF, gpControl, gpExtend, gpZWJ, gpRegionalIndicator, gpPrepend, gpSpacingMark,
    gpL, gpV, gpT, gpLV, gpLVT
};
constexpr std::uint8_t kPictographic = 0x80;

std::uint8_t GraphemeValue(char32_t c) {
    if (c < 0x7F) return c == 0x0D ? gpCR : c == 0x0A ? gpLF : c < 0x20 ? gpControl : gpOther;
    const TGraphemeRange* r = FindRange(std::begin(kGraphemeRanges), std::end(kGraphemeRanges), c);
    return r ? r->value : std::uint8_t(gpOther);
}

std::uint8_t GraphemeProperty(char32_t c) { return GraphemeValue(c) & ~kPictographic; }

bool IsControlLike(std::uint8_t p) { return p == gpCR || p == gpLF || p == gpControl; }

// Whether a cluster boundary lies at index, 0 < index < size, between two whole characters.
bool BoundaryBetween(std::u16string_view text, std::size_t index) {
    // Below U+0300 there are no marks, joiners or Hangul: every place is a boundary but CR LF.
    if (text[index] < 0x300 && text[index - 1] < 0x300) return !(text[index - 1] == u'\r' && text[index] == u'\n');
    const std::size_t beforeStart = PreviousStart(text, index);
    const std::uint8_t beforeValue = GraphemeValue(CodePointAt(text, beforeStart));
    const std::uint8_t afterValue = GraphemeValue(CodePointAt(text, index));
    const std::uint8_t before = beforeValue & ~kPictographic;
    const std::uint8_t after = afterValue & ~kPictographic;

    if (before == gpCR && after == gpLF) return false;                    // GB3
    if (IsControlLike(before) || IsControlLike(after)) return true;       // GB4, GB5
    if (before == gpL && (after == gpL || after == gpV || after == gpLV || after == gpLVT)) return false;  // GB6
    if ((before == gpLV || before == gpV) && (after == gpV || after == gpT)) return false;                // GB7
    if ((before == gpLVT || before == gpT) && after == gpT) return false;                                 // GB8
    if (after == gpExtend || after == gpZWJ || after == gpSpacingMark) return false;                       // GB9, GB9a
    if (before == gpPrepend) return false;                                                                // GB9b
    if (before == gpZWJ && (afterValue & kPictographic)) {                                                // GB11
        std::size_t i = beforeStart;
        while (i > 0) {
            i = PreviousStart(text, i);
            const std::uint8_t v = GraphemeValue(CodePointAt(text, i));
            if (v & kPictographic) return false;
            if ((v & ~kPictographic) != gpExtend) break;
        }
        return true;
    }
    if (before == gpRegionalIndicator && after == gpRegionalIndicator) {                                  // GB12, GB13
        // Pairs from the start of the run of indicators: a boundary after an even count.
        int count = 0;
        std::size_t i = index;
        while (i > 0) {
            const std::size_t start = PreviousStart(text, i);
            if (GraphemeProperty(CodePointAt(text, start)) != gpRegionalIndicator) break;
            ++count;
            i = start;
        }
        return count % 2 == 0;
    }
    return true;  // GB999
}

bool InsidePair(std::u16string_view text, std::size_t index) {
    return index > 0 && index < text.size() && IsLowHalf(text[index]) && IsHighHalf(text[index - 1]);
}

// --- bidirectional order -----------------------------------------------------------------------

// Below the Hebrew block nothing is right to left, an Arabic number or an explicit direction: a
// left-to-right or undetermined paragraph of such text is all at level 0.
bool AllLeftToRight(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t u) { return u < 0x0590; });
}

// Rule L1's whitespace: reset to the paragraph level before a separator and at the line's end.
bool IsTrailingKind(FriBidiCharType t) { return FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(t) || FRIBIDI_IS_ISOLATE(t); }

}  // namespace

TBidiParagraph AnalyseBidi(std::u16string_view paragraph, TTextDirection direction) {
    TBidiParagraph result;
    result.baseLevel = direction == TTextDirection::RightToLeft ? 1 : 0;
    result.levels.assign(paragraph.size(), std::uint8_t(result.baseLevel));
    if (paragraph.empty() || (direction != TTextDirection::RightToLeft && AllLeftToRight(paragraph))) return result;

    // Scratch kept per thread: a repaint analyses many short strings.
    thread_local std::vector<FriBidiChar> chars;
    thread_local std::vector<FriBidiCharType> types;
    thread_local std::vector<FriBidiBracketType> brackets;
    thread_local std::vector<FriBidiLevel> levels;
    chars.clear();
    for (std::size_t i = 0; i < paragraph.size();) {
        int units = 1;
        chars.push_back(CodePointAt(paragraph, i, &units));
        i += std::size_t(units);
    }
    const auto n = FriBidiStrIndex(chars.size());
    types.resize(chars.size());
    brackets.resize(chars.size());
    levels.resize(chars.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    FriBidiParType base = direction == TTextDirection::LeftToRight    ? FRIBIDI_PAR_LTR
                          : direction == TTextDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                                       : FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) {
        return result;  // out of memory inside FriBidi: left to right rather than nothing
    }
    result.baseLevel = FRIBIDI_DIR_TO_LEVEL(base);
    std::size_t unit = 0;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        result.levels[unit++] = std::uint8_t(levels[i]);
        if (chars[i] > 0xFFFF) result.levels[unit++] = std::uint8_t(levels[i]);
    }
    return result;
}

std::vector<TBidiRun> VisualRuns(const TBidiParagraph& paragraph, std::u16string_view text, int lineStart, int lineEnd) {
    std::vector<TBidiRun> runs;
    const int size = int(std::min(paragraph.levels.size(), text.size()));
    lineStart = std::clamp(lineStart, 0, size);
    lineEnd = std::clamp(lineEnd, lineStart, size);
    if (lineStart == lineEnd) return runs;
    const std::uint8_t base = std::uint8_t(paragraph.baseLevel);
    const auto first = paragraph.levels.begin() + lineStart;
    const auto last = paragraph.levels.begin() + lineEnd;
    if (std::all_of(first, last, [base](std::uint8_t l) { return l == base; })) {
        runs.push_back({lineStart, lineEnd - lineStart, base});
        return runs;
    }

    thread_local std::vector<std::uint8_t> levels;
    levels.assign(first, last);
    // L1: separators, and whitespace before them or at the line's end, go to the paragraph level.
    int trailing = -1;  // start of the current whitespace sequence, line-relative
    for (int i = lineStart; i < lineEnd;) {
        int units = 1;
        const FriBidiCharType t = fribidi_get_bidi_type(CodePointAt(text, std::size_t(i), &units));
        const int end = std::min(i + units, lineEnd);
        if (FRIBIDI_IS_SEPARATOR(t)) {
            std::fill(levels.begin() + (trailing >= 0 ? trailing : i - lineStart), levels.begin() + (end - lineStart), base);
            trailing = -1;
        } else if (IsTrailingKind(t)) {
            if (trailing < 0) trailing = i - lineStart;
        } else {
            trailing = -1;
        }
        i = end;
    }
    if (trailing >= 0) std::fill(levels.begin() + trailing, levels.end(), base);

    // Runs of one level in logical order, then L2 on the runs: from the highest level down to the
    // lowest odd one, every sequence of runs at that level or above is reversed.
    std::uint8_t highest = 0, lowestOdd = 255;
    for (int i = 0; i < int(levels.size());) {
        int j = i + 1;
        while (j < int(levels.size()) && levels[std::size_t(j)] == levels[std::size_t(i)]) ++j;
        const std::uint8_t level = levels[std::size_t(i)];
        runs.push_back({lineStart + i, j - i, level});
        highest = std::max(highest, level);
        if (level % 2) lowestOdd = std::min(lowestOdd, level);
        i = j;
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (auto it = runs.begin(); it != runs.end();) {
            if (it->level < level) {
                ++it;
                continue;
            }
            auto end = std::find_if(it, runs.end(), [level](const TBidiRun& r) { return r.level < level; });
            std::reverse(it, end);
            it = end;
        }
    }
    return runs;
}

char32_t MirroredCharacter(char32_t c) {
    FriBidiChar mirrored = c;
    return fribidi_get_mirror_char(c, &mirrored) ? char32_t(mirrored) : c;
}

bool IsGraphemeBoundary(std::u16string_view text, int index) {
    if (index <= 0 || std::size_t(index) >= text.size()) return true;
    if (InsidePair(text, std::size_t(index))) return false;
    return BoundaryBetween(text, std::size_t(index));
}

int NextGraphemeBoundary(std::u16string_view text, int index) {
    const int size = int(text.size());
    if (index >= size) return size;
    std::size_t i = std::size_t(std::max(index, 0));
    if (InsidePair(text, i)) --i;
    do {
        int units = 1;
        CodePointAt(text, i, &units);
        i += std::size_t(units);
    } while (i < text.size() && !BoundaryBetween(text, i));
    return int(i);
}

int PreviousGraphemeBoundary(std::u16string_view text, int index) {
    if (index <= 0) return 0;
    std::size_t i = std::min(std::size_t(index), text.size());
    if (InsidePair(text, i)) ++i;
    do {
        i = PreviousStart(text, i);
    } while (i > 0 && !BoundaryBetween(text, i));
    return int(i);
}

namespace {

std::uint8_t LineValue(char32_t c) {
    const TLineRange* r = FindRange(std::begin(kLineRanges), std::end(kLineRanges), c);
    return r ? r->value : std::uint8_t(lbAL);
}

// One character for the line-break rules: its class after rules LB9 and LB10 (a mark takes its
// base's), whether it was so joined to the one before, and where it starts.
struct TLineChar {
    std::uint8_t cls;
    std::uint8_t raw;    // before LB9 and LB10
    std::uint8_t flags;  // kEastAsianWide, kUnassignedPictographic
    bool joined;
    int unit;
};

bool IsOneOf(std::uint8_t c, std::initializer_list<std::uint8_t> set) { return std::find(set.begin(), set.end(), c) != set.end(); }

}  // namespace

// UAX #14's default rules with its numbers tailoring (the one LineBreakTest.txt tests).
std::vector<TLineBreak> LineBreaks(std::u16string_view text) {
    std::vector<TLineBreak> result(text.size() + 1, TLineBreak::None);
    result.back() = TLineBreak::Mandatory;  // LB3
    if (text.empty()) return result;

    thread_local std::vector<TLineChar> chars;
    chars.clear();
    for (std::size_t i = 0; i < text.size();) {
        int units = 1;
        const std::uint8_t value = LineValue(CodePointAt(text, i, &units));
        TLineChar c{std::uint8_t(value & 0x3F), std::uint8_t(value & 0x3F), std::uint8_t(value & 0xC0), false, int(i)};
        if (c.cls == lbCM || c.cls == lbZWJ) {
            // LB9: X (CM | ZWJ)* is X, unless X is a break, a space or ZW; LB10: otherwise AL.
            const TLineChar* base = chars.empty() ? nullptr : &chars.back();
            if (base && !IsOneOf(base->cls, {lbBK, lbCR, lbLF, lbNL, lbSP, lbZW})) {
                c.cls = base->cls;
                c.flags = base->flags;
                c.joined = true;
            } else {
                c.cls = lbAL;
            }
        }
        chars.push_back(c);
        i += std::size_t(units);
    }

    // State over the characters before the current place (joined marks are part of their base).
    std::size_t before = 0;                    // the last character not joined
    std::uint8_t beforeBefore = 0xFF;          // the class of the one not joined before that
    std::uint8_t beforeSpaces = chars[0].cls;  // the last class that is not SP
    int regional = chars[0].cls == lbRI ? 1 : 0;  // RI in a row up to here
    bool number = chars[0].cls == lbNU;            // inside NU (NU | SY | IS)*
    bool closedNumber = false;                     // just after NU (NU | SY | IS)* (CL | CP)
    for (std::size_t k = 1; k < chars.size(); ++k) {
        const TLineChar& cur = chars[k];
        const std::uint8_t a = chars[before].cls, b = cur.cls;
        const auto decide = [&]() -> TLineBreak {
            constexpr TLineBreak no = TLineBreak::None, may = TLineBreak::Allowed;
            if (a == lbBK) return TLineBreak::Mandatory;                                // LB4
            if (a == lbCR && b == lbLF) return no;                                      // LB5
            if (a == lbCR || a == lbLF || a == lbNL) return TLineBreak::Mandatory;
            if (IsOneOf(b, {lbBK, lbCR, lbLF, lbNL})) return no;                             // LB6
            if (b == lbSP || b == lbZW) return no;                                      // LB7
            if (beforeSpaces == lbZW) return may;                                       // LB8
            if (chars[k - 1].raw == lbZWJ) return no;                                   // LB8a
            if (cur.joined) return no;                                                  // LB9
            if (a == lbWJ || b == lbWJ) return no;                                      // LB11
            if (a == lbGL) return no;                                                   // LB12
            if (b == lbGL && !IsOneOf(a, {lbSP, lbBA, lbHY})) return no;                     // LB12a
            if (IsOneOf(b, {lbCL, lbCP, lbEX, lbIS, lbSY})) return no;                       // LB13
            if (beforeSpaces == lbOP) return no;                                        // LB14
            if (beforeSpaces == lbQU && b == lbOP) return no;                           // LB15
            if ((beforeSpaces == lbCL || beforeSpaces == lbCP) && b == lbNS) return no; // LB16
            if (beforeSpaces == lbB2 && b == lbB2) return no;                           // LB17
            if (a == lbSP) return may;                                                  // LB18
            if (a == lbQU || b == lbQU) return no;                                      // LB19
            if (a == lbCB || b == lbCB) return may;                                     // LB20
            if (IsOneOf(b, {lbBA, lbHY, lbNS}) || a == lbBB) return no;                      // LB21
            if (beforeBefore == lbHL && (a == lbHY || a == lbBA)) return no;            // LB21a
            if (a == lbSY && b == lbHL) return no;                                      // LB21b
            if (b == lbIN) return no;                                                   // LB22
            if ((IsOneOf(a, {lbAL, lbHL}) && b == lbNU) || (a == lbNU && IsOneOf(b, {lbAL, lbHL}))) return no;  // LB23
            if ((a == lbPR && IsOneOf(b, {lbID, lbEB, lbEM})) || (IsOneOf(a, {lbID, lbEB, lbEM}) && b == lbPO)) return no;  // LB23a
            if ((IsOneOf(a, {lbPR, lbPO}) && IsOneOf(b, {lbAL, lbHL})) || (IsOneOf(a, {lbAL, lbHL}) && IsOneOf(b, {lbPR, lbPO}))) return no;  // LB24
            // LB25 as the numbers tailoring: (PR | PO)? (OP | HY)? NU (NU | SY | IS)* (CL | CP)? (PR | PO)?
            if (IsOneOf(a, {lbPR, lbPO}) && b == lbNU) return no;
            if (IsOneOf(a, {lbPR, lbPO}) && IsOneOf(b, {lbOP, lbHY})) {
                std::size_t next = k + 1;
                while (next < chars.size() && chars[next].joined) ++next;
                if (next < chars.size() && chars[next].cls == lbNU) return no;
            }
            if (IsOneOf(a, {lbOP, lbHY}) && b == lbNU) return no;
            if (number && IsOneOf(b, {lbNU, lbSY, lbIS, lbCL, lbCP})) return no;
            if ((number || closedNumber) && IsOneOf(b, {lbPO, lbPR})) return no;
            if (a == lbJL && IsOneOf(b, {lbJL, lbJV, lbH2, lbH3})) return no;               // LB26
            if (IsOneOf(a, {lbJV, lbH2}) && IsOneOf(b, {lbJV, lbJT})) return no;
            if (IsOneOf(a, {lbJT, lbH3}) && b == lbJT) return no;
            if (IsOneOf(a, {lbJL, lbJV, lbJT, lbH2, lbH3}) && b == lbPO) return no;         // LB27
            if (a == lbPR && IsOneOf(b, {lbJL, lbJV, lbJT, lbH2, lbH3})) return no;
            if (IsOneOf(a, {lbAL, lbHL}) && IsOneOf(b, {lbAL, lbHL})) return no;                 // LB28
            if (a == lbIS && IsOneOf(b, {lbAL, lbHL})) return no;                            // LB29
            if (IsOneOf(a, {lbAL, lbHL, lbNU}) && b == lbOP && !(cur.flags & kEastAsianWide)) return no;  // LB30
            if (a == lbCP && !(chars[before].flags & kEastAsianWide) && IsOneOf(b, {lbAL, lbHL, lbNU})) return no;
            if (a == lbRI && b == lbRI && regional % 2 == 1) return no;                // LB30a
            if (b == lbEM && (a == lbEB || (chars[before].flags & kUnassignedPictographic))) return no;  // LB30b
            return may;                                                                 // LB31
        };
        result[std::size_t(cur.unit)] = decide();
        if (cur.joined) continue;
        closedNumber = number && (b == lbCL || b == lbCP);
        number = b == lbNU || (number && (b == lbSY || b == lbIS));
        regional = b == lbRI ? regional + 1 : 0;
        beforeBefore = a;
        before = k;
        if (b != lbSP) beforeSpaces = b;
    }
    return result;
}

std::vector<std::uint32_t> ScriptRuns(std::u16string_view text) {
    constexpr std::uint32_t kCommon = ScriptTag("Zyyy"), kInherited = ScriptTag("Zinh"), kLatin = ScriptTag("Latn");
    std::vector<std::uint32_t> scripts(text.size(), kCommon);
    // Opening brackets still open, with the script they took: the closing one takes the same.
    struct TOpen {
        FriBidiBracketType id;
        std::uint32_t script;
    };
    thread_local std::vector<TOpen> open;
    open.clear();
    std::uint32_t current = 0;  // the last real script seen; 0 before the first
    std::size_t firstReal = text.size();
    for (std::size_t i = 0; i < text.size();) {
        int units = 1;
        const char32_t c = CodePointAt(text, i, &units);
        std::uint32_t script;
        if (c < 0x80) {
            script = ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? kLatin : kCommon;
        } else {
            const TScriptRange* r = FindRange(std::begin(kScriptRanges), std::end(kScriptRanges), c);
            script = r ? r->script : ScriptTag("Zzzz");
        }
        if (script == kCommon || script == kInherited) {
            std::uint32_t resolved = current ? current : script;
            if (script == kCommon) {
                const FriBidiBracketType bracket = fribidi_get_bracket(c);
                if (bracket != FRIBIDI_NO_BRACKET) {
                    if (FRIBIDI_IS_BRACKET_OPEN(bracket)) {
                        if (open.size() < 64) open.push_back({FRIBIDI_BRACKET_ID(bracket), resolved});
                    } else {
                        for (std::size_t k = open.size(); k-- > 0;) {
                            if (open[k].id == FRIBIDI_BRACKET_ID(bracket)) {
                                const std::uint32_t opened = open[k].script;
                                // What follows the pair goes on in the script around it.
                                if (opened != kCommon && opened != kInherited) resolved = current = opened;
                                open.resize(k);
                                break;
                            }
                        }
                    }
                }
            }
            script = resolved;
        } else {
            current = script;
            if (firstReal == text.size()) firstReal = i;
        }
        for (int k = 0; k < units; ++k) scripts[i + std::size_t(k)] = script;
        i += std::size_t(units);
    }
    // What comes before the first real script takes that script.
    if (firstReal < text.size()) std::fill(scripts.begin(), scripts.begin() + std::ptrdiff_t(firstReal), scripts[firstReal]);
    return scripts;
}

}  // namespace korvane
