#include "framework/text/shaping.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <map>

namespace korvane {

namespace {

constexpr std::uint32_t Tag(char a, char b, char c, char d) {
    return std::uint32_t(std::uint8_t(a)) << 24 | std::uint32_t(std::uint8_t(b)) << 16 |
           std::uint32_t(std::uint8_t(c)) << 8 | std::uint32_t(std::uint8_t(d));
}

// Letters, digits, punctuation and symbols that are laid out glyph by glyph without looking at
// their neighbours: Latin, Greek, Cyrillic and the common blocks, minus combining marks, joiners,
// direction controls and anything outside the basic plane.
bool IsPlainCodePoint(char32_t c) {
    if (c < 0x0300) return true;
    if (c < 0x0370) return false;                 // combining diacritical marks
    if (c < 0x0483) return true;                  // Greek, Cyrillic
    if (c < 0x048A) return false;                 // Cyrillic combining marks
    if (c < 0x0530) return true;                  // Cyrillic
    if (c >= 0x1D00 && c < 0x1DC0) return true;   // phonetic extensions
    if (c >= 0x1E00 && c < 0x2000) return true;   // Latin extended additional, Greek extended
    if (c >= 0x2000 && c < 0x200B) return true;   // spaces
    if (c >= 0x2010 && c < 0x2028) return true;   // punctuation
    if (c >= 0x2030 && c < 0x205F) return true;
    if (c >= 0x2070 && c < 0x20D0) return true;   // super- and subscripts, currency
    if (c >= 0x2100 && c < 0x2C00) return true;   // letterlike, arrows, maths, boxes, shapes
    if (c >= 0x2C60 && c < 0x2C80) return true;   // Latin extended C
    if (c >= 0xA720 && c < 0xA800) return true;   // Latin extended D
    return false;
}

bool IsSimpleScript(std::uint32_t script) {
    return script == 0 || script == Tag('L', 'a', 't', 'n') || script == Tag('G', 'r', 'e', 'k') ||
           script == Tag('C', 'y', 'r', 'l') || script == Tag('Z', 'y', 'y', 'y') ||
           script == Tag('Z', 'i', 'n', 'h') || script == Tag('Z', 'z', 'z', 'z');
}

// One HarfBuzz font per FreeType size: the scale is taken from the size active when it is made.
// Faces and sizes live until the process ends (fonts.cpp's registry), so these do too.
hb_font_t* FontFor(FT_Face face) {
    // Never destroyed, like the faces: a map torn down at exit would leave the fonts unreachable.
    static auto& fonts = *new std::map<FT_Size, hb_font_t*>;
    auto it = fonts.find(face->size);
    if (it != fonts.end()) return it->second;
    hb_font_t* font = hb_ft_font_create_referenced(face);
    // Hinted advances, as fonts.cpp renders and advances its glyphs.
    hb_ft_font_set_load_flags(font, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL);
    return fonts.emplace(face->size, font).first->second;
}

}  // namespace

bool IsPlainText(std::u16string_view text) {
    for (char16_t c : text)
        if (!IsPlainCodePoint(c)) return false;  // a surrogate half is never plain
    return true;
}

bool NeedsFullShaping(std::u16string_view text, int start, int length, std::uint32_t script) {
    return !IsSimpleScript(script) || !IsPlainText(text.substr(std::size_t(start), std::size_t(length)));
}

std::vector<TShapedGlyph> ShapeRun(FT_FaceRec_* face, std::u16string_view text, const TShapeRun& run) {
    static hb_buffer_t* buffer = hb_buffer_create();  // the user-interface thread's, reused
    static const hb_feature_t plain[] = {{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
                                         {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
                                         {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END}};
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf16(buffer, reinterpret_cast<const std::uint16_t*>(text.data()), int(text.size()), unsigned(run.start),
                        run.length);
    hb_buffer_set_direction(buffer, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, run.script ? hb_script_t(run.script) : HB_SCRIPT_COMMON);
    hb_buffer_set_language(buffer, hb_language_get_default());
    int flags = HB_BUFFER_FLAG_DEFAULT;
    if (run.start == 0) flags |= HB_BUFFER_FLAG_BOT;
    if (std::size_t(run.start + run.length) == text.size()) flags |= HB_BUFFER_FLAG_EOT;
    hb_buffer_set_flags(buffer, hb_buffer_flags_t(flags));
    hb_shape(FontFor(face), buffer, run.full ? nullptr : plain, run.full ? 0 : 3);

    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<TShapedGlyph> glyphs(count);
    for (unsigned i = 0; i < count; ++i)
        glyphs[i] = {info[i].codepoint, int(info[i].cluster), pos[i].x_advance, pos[i].x_offset, pos[i].y_offset};
    return glyphs;
}

}  // namespace korvane
