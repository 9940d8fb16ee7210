// The Unicode algorithms under the toolkit's text path: bidirectional order, grapheme clusters,
// line-break opportunities and scripts. No drawing here; layout builds on these.
//
// Every index is a UTF-16 code-unit index into the string given (WideString is UTF-16). A lone
// surrogate counts as one character of its own.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "framework/core/win32_names_begin.h"

namespace korvane {

// Auto: from the paragraph's first strong character, left to right if it has none.
enum class TTextDirection { Auto, LeftToRight, RightToLeft };

// A logical range [start, start + length) at one embedding level (odd = right to left).
struct TBidiRun {
    int start = 0;
    int length = 0;
    int level = 0;
};

// One analysed paragraph.
struct TBidiParagraph {
    int baseLevel = 0;                 // 0 or 1
    std::vector<std::uint8_t> levels;  // per UTF-16 code unit (both halves of a pair alike)
};

// Runs the bidirectional algorithm on one paragraph (no paragraph separators inside: callers split).
TBidiParagraph AnalyseBidi(std::u16string_view paragraph, TTextDirection direction);

// The runs of the line [lineStart, lineEnd) of an analysed paragraph in visual order, left to right,
// with trailing whitespace and separators at the base level and the levels reordered.
std::vector<TBidiRun> VisualRuns(const TBidiParagraph& paragraph, std::u16string_view text, int lineStart, int lineEnd);

// The mirrored form of a character drawn at an odd level (brackets), or the character itself.
char32_t MirroredCharacter(char32_t c);

// Extended grapheme cluster boundaries: indices 0..size, never inside a surrogate pair.
bool IsGraphemeBoundary(std::u16string_view text, int index);
// The next boundary after index (at most size).
int NextGraphemeBoundary(std::u16string_view text, int index);
// The boundary before index (at least 0).
int PreviousGraphemeBoundary(std::u16string_view text, int index);

// Whether a line may or must break before a code unit.
enum class TLineBreak : std::uint8_t { None, Allowed, Mandatory };
// size() + 1 entries: entry i for a break before index i; entry 0 is None, entry size Mandatory (the end).
std::vector<TLineBreak> LineBreaks(std::u16string_view text);

// The script of each code unit as an ISO 15924 tag packed big-endian ('Latn', 'Arab', 'Hebr'...),
// Common and Inherited characters taking their neighbours' script.
std::vector<std::uint32_t> ScriptRuns(std::u16string_view text);

}  // namespace korvane

#include "framework/core/win32_names_end.h"
