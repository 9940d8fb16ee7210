#include "framework/graphics/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "framework/core/strings.h"
#include "framework/graphics/font_files.h"

namespace korvane {

namespace {

constexpr int kDefaultEmPixels = 11;  // what a zero height means: the framework's default font
constexpr int kMaxEmPixels = 2000;    // keeps a silly height from rendering giant coverage maps

using FaceLocation = TFaceLocation;

// ---------------------------------------------------------------------------------------------
// FreeType faces and their glyphs.

struct Glyph {
    std::vector<std::uint8_t> coverage;  // rows x width, 0..255
    int width = 0;
    int rows = 0;
    int left = 0;  // from the pen position to the first column
    int top = 0;   // from the baseline up to the first row
    int advance = 0;
};

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) throw Exception(std::string("FreeType cannot be initialised"));
        return lib;
    }();
    return library;
}

// One face file at one pixel size: owns an FT_Size of the shared FT_Face and the glyphs rendered
// at that size, so repeated text costs no rendering.
class SizedFace {
public:
    SizedFace(FT_Face face, int em, bool embolden, bool oblique)
        : FFace(face), FEm(em), FEmbolden(embolden), FOblique(oblique) {
        if (FT_New_Size(FFace, &FSize) != 0 || FT_Activate_Size(FSize) != 0 ||
            FT_Set_Pixel_Sizes(FFace, 0, FT_UInt(em)) != 0)
            throw Exception(std::string("FreeType cannot size the face ") +
                            (FFace->family_name ? FFace->family_name : "(unnamed)") + " to " + std::to_string(em) +
                            " pixels");
    }
    SizedFace(const SizedFace&) = delete;
    SizedFace& operator=(const SizedFace&) = delete;

    FT_Face Face() const { return FFace; }
    int Em() const { return FEm; }
    FT_UInt IndexOf(char32_t cp) const { return FT_Get_Char_Index(FFace, FT_ULong(cp)); }

    const Glyph& GlyphAt(FT_UInt index) {
        auto it = FGlyphs.find(index);
        if (it == FGlyphs.end()) it = FGlyphs.emplace(index, Render(index)).first;
        return it->second;
    }

private:
    Glyph Render(FT_UInt index) {
        Glyph g;
        FT_Activate_Size(FSize);
        if (FT_Load_Glyph(FFace, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL) != 0 &&
            FT_Load_Glyph(FFace, index, FT_LOAD_NO_HINTING) != 0)
            return g;
        FT_GlyphSlot slot = FFace->glyph;
        FT_Pos extra = 0;
        if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            if (FEmbolden) extra = Embolden(slot);
            if (FOblique) FT_GlyphSlot_Oblique(slot);
        }
        g.advance = int((slot->advance.x + extra + 32) >> 6);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
        g.width = int(bm.width);
        g.rows = int(bm.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.coverage.resize(std::size_t(g.width) * g.rows);
        for (int y = 0; y < g.rows; ++y)
            std::copy_n(bm.buffer + std::ptrdiff_t(y) * bm.pitch, g.width,
                        g.coverage.data() + std::size_t(y) * g.width);
        return g;
    }

    // Widens the strokes by whole pixels to the right only (the cap height stays), and returns the
    // advance to add so that synthetic bold is always wider than regular.
    FT_Pos Embolden(FT_GlyphSlot slot) const {
        const FT_Pos strength = 64 * std::max(1, (FEm + 12) / 24);
        FT_Outline_EmboldenXY(&slot->outline, strength, 0);
        FT_Outline_Translate(&slot->outline, strength / 2, 0);
        return strength;
    }

    FT_Face FFace;
    FT_Size FSize = nullptr;
    int FEm;
    bool FEmbolden;
    bool FOblique;
    std::unordered_map<FT_UInt, Glyph> FGlyphs;  // node-based: references stay valid
};

// Every face, size and instance lives until the process ends: TFont hands out references.
class Registry {
public:
    FT_Face FaceFor(const FaceLocation& loc) {
        auto key = std::make_pair(loc.file, loc.index);
        auto it = FFaces.find(key);
        if (it != FFaces.end()) return it->second;
        FT_Face face = nullptr;
        if (FT_New_Face(Library(), loc.file.c_str(), loc.index, &face) != 0)
            throw Exception("FreeType cannot open the font file " + loc.file);
        FFaces.emplace(key, face);
        return face;
    }

    SizedFace& Sized(const FaceLocation& loc, int em, bool embolden, bool oblique) {
        auto key = std::make_tuple(loc.file, loc.index, em, embolden, oblique);
        auto it = FSized.find(key);
        if (it == FSized.end())
            it = FSized.emplace(key, std::make_unique<SizedFace>(FaceFor(loc), em, embolden, oblique)).first;
        return *it->second;
    }

    std::map<std::tuple<std::string, int, bool, bool, bool, bool>, std::unique_ptr<TFontInstance>> instances;

private:
    std::map<std::pair<std::string, int>, FT_Face> FFaces;
    std::map<std::tuple<std::string, int, int, bool, bool>, std::unique_ptr<SizedFace>> FSized;
};

Registry& TheRegistry() {
    // Never destroyed: static TFonts elsewhere may still draw while the process exits.
    static Registry* registry = new Registry;
    return *registry;
}

// ---------------------------------------------------------------------------------------------
// Metrics in font units, as the desktop platform takes them: the OS/2 "win" values.

struct VerticalMetrics {
    long ascent = 0;
    long descent = 0;
    long underlinePos = 0;  // centre of the underline, negative below the baseline
    long underlineSize = 0;
    long strikePos = 0;  // top of the strike-out stroke above the baseline
    long strikeSize = 0;
};

VerticalMetrics MetricsOf(FT_Face face) {
    VerticalMetrics m;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        m.ascent = os2->usWinAscent;
        m.descent = os2->usWinDescent;
    } else {
        m.ascent = face->ascender;
        m.descent = -face->descender;
    }
    if (m.ascent + m.descent <= 0) {
        m.ascent = face->units_per_EM;
        m.descent = face->units_per_EM / 4;
    }
    m.underlinePos = face->underline_position ? face->underline_position : -face->units_per_EM / 10;
    m.underlineSize = face->underline_thickness > 0 ? face->underline_thickness : face->units_per_EM / 20;
    if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
        m.strikePos = os2->yStrikeoutPosition;
        m.strikeSize = os2->yStrikeoutSize;
    } else {
        m.strikePos = face->units_per_EM * 3 / 10;
        m.strikeSize = m.underlineSize;
    }
    return m;
}

int Scale(long units, int em, int unitsPerEm) { return int(std::lround(double(units) * em / unitsPerEm)); }

int EmFromHeight(int height, const VerticalMetrics& m, int unitsPerEm) {
    // 64 bits: long is 32 on Windows, where -long(INT_MIN) would overflow.
    const std::int64_t em = height < 0    ? -std::int64_t{height}
                            : height == 0 ? kDefaultEmPixels
                                          : std::llround(double(height) * unitsPerEm / (m.ascent + m.descent));
    return int(std::clamp<std::int64_t>(em, 1, kMaxEmPixels));
}

// Per-channel blend of 0x..RRGGBB words: dst + (src - dst) * c / 255, rounded to nearest.
inline std::uint32_t MixChannel(std::uint32_t s, std::uint32_t d, std::uint32_t c) {
    std::uint32_t t = s * c + d * (255 - c) + 128;
    return (t + (t >> 8)) >> 8;
}

inline TPixel BlendPixel(TPixel dst, TPixel src, std::uint32_t c) {
    return (dst & 0xFF000000u) | (MixChannel((src >> 16) & 0xFF, (dst >> 16) & 0xFF, c) << 16) |
           (MixChannel((src >> 8) & 0xFF, (dst >> 8) & 0xFF, c) << 8) | MixChannel(src & 0xFF, dst & 0xFF, c);
}

class FontInstance final : public TFontInstance {
public:
    explicit FontInstance(const TFontRequest& request) : FRequest(request) {
        const FaceLocation loc = LocateFace(request.name, request.bold, request.italic);
        Registry& reg = TheRegistry();
        FT_Face face = reg.FaceFor(loc);
        const VerticalMetrics m = MetricsOf(face);
        const int upem = face->units_per_EM ? face->units_per_EM : 2048;
        FEm = EmFromHeight(request.height, m, upem);
        FPrimary = &reg.Sized(loc, FEm, request.bold && !loc.bold, request.italic && !loc.italic);
        const char* substitute = MetricCompatibleFamily(request.name);
        FFamily = substitute ? substitute : request.name;
        FFile = loc.file;

        FAscent = Scale(m.ascent, FEm, upem);
        FDescent = Scale(m.descent, FEm, upem);
        FUnderlineSize = std::max(1, Scale(m.underlineSize, FEm, upem));
        // The stroke's top row, below the baseline, kept inside the cell.
        FUnderlineTop = FAscent + Scale(-m.underlinePos, FEm, upem) - FUnderlineSize / 2;
        FUnderlineTop = std::clamp(FUnderlineTop, FAscent, std::max(FAscent, CellHeight() - FUnderlineSize));
        FStrikeSize = std::max(1, Scale(m.strikeSize, FEm, upem));
        FStrikeTop = std::max(0, FAscent - Scale(m.strikePos, FEm, upem));
        FLatin.fill(nullptr);
    }

    int Ascent() const override { return FAscent; }
    int Descent() const override { return FDescent; }
    int EmPixels() const override { return FEm; }
    std::string FaceFile() const override { return FFile; }

    int TextWidth(std::u16string_view text) const override {
        int width = 0;
        for (std::size_t i = 0; i < text.size();)
            width += Lookup(NextCodePoint(text, i)).advance;
        return width;
    }

    void DrawText(TBitmap& target, int x, int y, std::u16string_view text, std::uint32_t rgb,
                  const TRect& clip) const override {
        // Ink is kept to the measured cell, so that TextExtent bounds every pixel drawn (overhangs
        // such as W's right edge lose a faint antialiased column at most).
        const TRect cell = Rect(x, y, x + TextWidth(text), y + CellHeight());
        const TRect box = clip.Intersect(Rect(0, 0, target.Width(), target.Height())).Intersect(cell);
        if (box.IsEmpty()) return;
        const TPixel colour = PixelFromRGB(rgb);
        const int baseline = y + FAscent;
        int pen = x;
        for (std::size_t i = 0; i < text.size();) {
            const Glyph& g = Lookup(NextCodePoint(text, i));
            if (g.rows > 0) Blit(target, g, pen + g.left, baseline - g.top, colour, box);
            pen += g.advance;
        }
        if (FRequest.underline) Bar(target, x, pen, y + FUnderlineTop, FUnderlineSize, colour, box);
        if (FRequest.strikeOut) Bar(target, x, pen, y + FStrikeTop, FStrikeSize, colour, box);
    }

private:
    const Glyph& Lookup(char32_t cp) const {
        if (cp < FLatin.size()) {
            const Glyph*& slot = FLatin[cp];
            if (!slot) slot = &Resolve(cp);
            return *slot;
        }
        auto it = FOthers.find(cp);
        if (it == FOthers.end()) it = FOthers.emplace(cp, &Resolve(cp)).first;
        return *it->second;
    }

    // The primary face's glyph, else a fallback face's, else the primary's .notdef box.
    const Glyph& Resolve(char32_t cp) const {
        if (FT_UInt index = FPrimary->IndexOf(cp)) return FPrimary->GlyphAt(index);
        if (cp >= 0x20) {
            Registry& reg = TheRegistry();
            auto loc = LocateFallbackFace(FFamily, FRequest.bold, FRequest.italic, cp);
            if (loc) {
                try {
                    SizedFace& face =
                        reg.Sized(*loc, FEm, FRequest.bold && !loc->bold, FRequest.italic && !loc->italic);
                    if (FT_UInt index = face.IndexOf(cp)) return face.GlyphAt(index);
                } catch (const Exception&) {
                    // An unusable fallback file: fall through to the box.
                }
            }
        }
        return FPrimary->GlyphAt(0);
    }

    static void Blit(TBitmap& target, const Glyph& g, int gx, int gy, TPixel colour, const TRect& box) {
        const int x0 = std::max(gx, box.Left), x1 = std::min(gx + g.width, box.Right);
        const int y0 = std::max(gy, box.Top), y1 = std::min(gy + g.rows, box.Bottom);
        for (int y = y0; y < y1; ++y) {
            const std::uint8_t* src = g.coverage.data() + std::size_t(y - gy) * g.width + (x0 - gx);
            TPixel* dst = target.Row(y) + x0;
            for (int n = x1 - x0; n > 0; --n, ++src, ++dst) {
                const std::uint32_t c = *src;
                if (c == 255)
                    *dst = (*dst & 0xFF000000u) | (colour & 0x00FFFFFFu);
                else if (c != 0)
                    *dst = BlendPixel(*dst, colour, c);
            }
        }
    }

    static void Bar(TBitmap& target, int x1, int x2, int top, int height, TPixel colour, const TRect& box) {
        const TRect r = Rect(x1, top, x2, top + height).Intersect(box);
        for (int y = r.Top; y < r.Bottom; ++y) {
            TPixel* row = target.Row(y);
            for (int x = r.Left; x < r.Right; ++x)
                row[x] = (row[x] & 0xFF000000u) | (colour & 0x00FFFFFFu);
        }
    }

    TFontRequest FRequest;
    std::string FFamily;
    std::string FFile;
    SizedFace* FPrimary = nullptr;
    int FEm = 0, FAscent = 0, FDescent = 0;
    int FUnderlineTop = 0, FUnderlineSize = 1, FStrikeTop = 0, FStrikeSize = 1;
    // Code point -> glyph: a flat table for Latin-1, where nearly all text is.
    mutable std::array<const Glyph*, 256> FLatin;
    mutable std::unordered_map<char32_t, const Glyph*> FOthers;
};

}  // namespace

const TFontInstance& GetFontInstance(const TFontRequest& request) {
    Registry& reg = TheRegistry();
    auto key = std::make_tuple(LowerAscii(request.name), request.height, request.bold, request.italic, request.underline,
                               request.strikeOut);
    auto it = reg.instances.find(key);
    if (it == reg.instances.end()) it = reg.instances.emplace(key, std::make_unique<FontInstance>(request)).first;
    return *it->second;
}

std::string ResolveFontFile(std::string_view name, bool bold, bool italic) {
    return LocateFace(name, bold, italic).file;
}

std::string LowerAscii(std::string_view s) {
    std::string out(s);
    for (char& ch : out)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

void SortFontFamilies(std::vector<std::string>& families) {
    std::sort(families.begin(), families.end(), [](const std::string& a, const std::string& b) {
        const std::string la = LowerAscii(a), lb = LowerAscii(b);
        return la != lb ? la < lb : a < b;
    });
    families.erase(std::unique(families.begin(), families.end()), families.end());
}

const char* MetricCompatibleFamily(std::string_view name) {
    static const std::map<std::string, const char*> table = {{"microsoft sans serif", "Liberation Sans"},
                                                             {"ms sans serif", "Liberation Sans"},
                                                             {"arial", "Liberation Sans"},
                                                             {"tahoma", "Liberation Sans"},
                                                             {"verdana", "Liberation Sans"},
                                                             {"courier", "Liberation Mono"},
                                                             {"courier new", "Liberation Mono"},
                                                             {"times new roman", "Liberation Serif"}};
    auto it = table.find(LowerAscii(name));
    return it == table.end() ? nullptr : it->second;
}

}  // namespace korvane
