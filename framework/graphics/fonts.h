// Fonts through FreeType, with a glyph cache; the platform finds the face files (font_files.h).
//
// Names the controls use map to metric-compatible faces: "Microsoft Sans Serif", "MS Sans Serif",
// "Arial", "Tahoma", "Verdana" -> Liberation Sans; "Courier", "Courier New" -> Liberation Mono;
// "Times New Roman" -> Liberation Serif (on Windows only when the face itself is missing); any
// other name goes to the platform's font lookup as it is.
// A negative height is the em size in pixels (the character height); a positive height is the
// cell height (ascent + descent). Used from the user-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/types.h"
#include "framework/graphics/bitmap.h"
#include "framework/text/layout.h"

#include "framework/core/win32_names_begin.h"

namespace korvane {

struct TFontRequest {
    std::string name;
    int height = -11;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const TFontRequest&, const TFontRequest&) = default;
};

// One face at one size, with its metrics in whole pixels and its cached glyphs.
class TFontInstance {
public:
    virtual ~TFontInstance() = default;
    virtual int Ascent() const = 0;   // baseline below the cell top
    virtual int Descent() const = 0;  // below the baseline
    int CellHeight() const { return Ascent() + Descent(); }
    virtual int EmPixels() const = 0;  // the character height
    virtual std::string FaceFile() const = 0;

    // Advance width of the text in pixels; drawing the same text covers exactly this width.
    virtual int TextWidth(std::u16string_view text) const = 0;
    // Draws with the cell's top-left at (x, y) of the bitmap, blending `rgb` (0x00BBGGRR) by glyph
    // coverage, only inside `clip` (bitmap coordinates).
    virtual void DrawText(TBitmap& target, int x, int y, std::u16string_view text, std::uint32_t rgb,
                          const TRect& clip) const = 0;
    // The text as one line, in the paragraph direction of its first strong character: glyphs in
    // visual order, clusters for carets and hit testing. Shared with a cache of recent lines.
    // Text with any character of a complex script, a mark or a direction control is shaped and
    // reordered; simple text (Latin, Greek, Cyrillic, common symbols) goes glyph by glyph,
    // without kerning or ligatures, as the desktop's plain text output draws it.
    virtual std::shared_ptr<const TLineLayout> Layout(std::u16string_view text) const = 0;
};

// The shared instance for a request; lives until the process ends.
const TFontInstance& GetFontInstance(const TFontRequest& request);

// Whether text beyond simple scripts is shaped and put in visual order (on unless switched off).
// Off, every string goes glyph by glyph as simple text always does: the path the benchmarks
// measure the shaped one against.
void SetTextShaping(bool on);

// The face file a family name resolves to (after the substitution table), for diagnostics/tests.
std::string ResolveFontFile(std::string_view name, bool bold, bool italic);

// The families of the scalable fonts installed, each once, sorted without case.
std::vector<std::string> InstalledFontFamilies();

}  // namespace korvane

#include "framework/core/win32_names_end.h"
