#include "framework/text/unicode.h"

#include <algorithm>
#include <mutex>

#include <fribidi.h>
#include <linebreak.h>

namespace korvane {

namespace {

struct TGraphemeRange {
    char32_t first;
    char32_t last;
    std::uint8_t value;
};

struct TScriptRange {
    char32_t first;
    char32_t last;
    std::uint32_t script;
};

constexpr std::uint32_t Tag(const char (&code)[5]) {
    return std::uint32_t(std::uint8_t(code[0])) << 24 | std::uint32_t(std::uint8_t(code[1])) << 16 |
           std::uint32_t(std::uint8_t(code[2])) << 8 | std::uint8_t(code[3]);
}

#include "framework/text/unicode_tables.inc"

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The character starting at index; a lone surrogate stands for itself.
char32_t CodePointAt(std::u16string_view text, std::size_t index, int* units = nullptr) {
    const char16_t u = text[index];
    if (IsHigh(u) && index + 1 < text.size() && IsLow(text[index + 1])) {
        if (units) *units = 2;
        return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[index + 1]) - 0xDC00);
    }
    if (units) *units = 1;
    return u;
}

// The start of the character that ends just before index.
std::size_t PreviousStart(std::u16string_view text, std::size_t index) {
    if (index >= 2 && IsLow(text[index - 1]) && IsHigh(text[index - 2])) return index - 2;
    return index - 1;
}

template <typename Range>
const Range* Find(const Range* begin, const Range* end, char32_t c) {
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
    const TGraphemeRange* r = Find(std::begin(kGraphemeRanges), std::end(kGraphemeRanges), c);
    return r ? r->value : gpOther;
}

std::uint8_t GraphemeProperty(char32_t c) { return GraphemeValue(c) & ~kPictographic; }

bool IsControlLike(std::uint8_t p) { return p == gpCR || p == gpLF || p == gpControl; }

// Whether a cluster boundary lies at index, 0 < index < size, between two whole characters.
bool BoundaryBetween(std::u16string_view text, std::size_t index) {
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
    return index > 0 && index < text.size() && IsLow(text[index]) && IsHigh(text[index - 1]);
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

std::vector<TLineBreak> LineBreaks(std::u16string_view text) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { init_linebreak(); });
    std::vector<TLineBreak> result(text.size() + 1, TLineBreak::None);
    result.back() = TLineBreak::Mandatory;
    if (text.empty()) return result;
    thread_local std::vector<char> breaks;
    breaks.resize(text.size());
    static_assert(sizeof(utf16_t) == sizeof(char16_t));
    set_linebreaks_utf16(reinterpret_cast<const utf16_t*>(text.data()), text.size(), nullptr, breaks.data());
    // breaks[i] is about the place after unit i.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        result[i + 1] = breaks[i] == LINEBREAK_MUSTBREAK    ? TLineBreak::Mandatory
                        : breaks[i] == LINEBREAK_ALLOWBREAK ? TLineBreak::Allowed
                                                            : TLineBreak::None;
    }
    return result;
}

std::vector<std::uint32_t> ScriptRuns(std::u16string_view text) {
    constexpr std::uint32_t kCommon = Tag("Zyyy"), kInherited = Tag("Zinh"), kLatin = Tag("Latn");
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
            const TScriptRange* r = Find(std::begin(kScriptRanges), std::end(kScriptRanges), c);
            script = r ? r->script : Tag("Zzzz");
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
