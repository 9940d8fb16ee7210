// One line of text laid out for drawing, measuring, carets and hit testing: glyphs in visual order
// (after the bidirectional algorithm, itemizing by script and face, and shaping), and the clusters
// a caret stops at. Controls hold one per line instead of measuring characters themselves.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/core/win32_names_begin.h"

namespace korvane {

// A glyph placed on the line. Positions in pixels from the line's left end and its baseline.
struct TLayoutGlyph {
    const void* face = nullptr;  // the font layer's face at its size
    std::uint32_t glyph = 0;     // glyph index in that face
    int x = 0;                   // where the glyph's origin is drawn
    int y = 0;                   // down from the baseline (marks raised above it are negative)
    int advance = 0;             // how far the pen moves after it
    int cluster = 0;             // UTF-16 index of the first code unit it comes from
};

// The smallest piece of text a caret steps over or a click lands on (a grapheme cluster, or a part
// of a ligature), in visual order: [start, end) of the text covers [left, right) of the line.
struct TLayoutCluster {
    int start = 0;
    int end = 0;
    int left = 0;
    int right = 0;
    bool rightToLeft = false;
};

class TLineLayout {
public:
    TLineLayout() = default;
    TLineLayout(int length, bool rightToLeft, std::vector<TLayoutGlyph> glyphs, std::vector<TLayoutCluster> clusters,
                int width)
        : FLength(length), FRightToLeft(rightToLeft), FGlyphs(std::move(glyphs)), FClusters(std::move(clusters)),
          FWidth(width) {}

    int Width() const { return FWidth; }
    int Length() const { return FLength; }  // of the text, in UTF-16 code units
    bool RightToLeft() const { return FRightToLeft; }  // the paragraph's direction
    const std::vector<TLayoutGlyph>& Glyphs() const { return FGlyphs; }
    const std::vector<TLayoutCluster>& Clusters() const { return FClusters; }

    // Where a caret before text index `index` stands: the leading edge of the cluster starting
    // there (its left in left-to-right text, its right in right-to-left), at the end of the text
    // the trailing edge of the last character; an index inside a cluster goes to its start.
    int CaretX(int index) const;
    // The caret index nearest to x: the cluster under x, its leading or trailing edge by the half
    // of it x is in (the exact middle counts as the left half); beyond either end of the line, the
    // cluster at that end.
    int IndexAt(int x) const;
    // CaretX of every index 0..Length(), in one pass.
    std::vector<int> CaretXs() const;

private:
    int FLength = 0;
    bool FRightToLeft = false;
    std::vector<TLayoutGlyph> FGlyphs;
    std::vector<TLayoutCluster> FClusters;
    int FWidth = 0;
};

}  // namespace korvane

#include "framework/core/win32_names_end.h"
