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
#include "framework/text/shaping.h"
#include "framework/text/unicode.h"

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
    // Makes this size the face's current one, as shaping reads it.
    void Activate() const { FT_Activate_Size(FSize); }
    // What synthetic bold adds to every advance, 26.6.
    FT_Pos ExtraAdvance() const { return FEmbolden ? EmboldenStrength() : 0; }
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
        const FT_Pos strength = EmboldenStrength();
        FT_Outline_EmboldenXY(&slot->outline, strength, 0);
        FT_Outline_Translate(&slot->outline, strength / 2, 0);
        return strength;
    }
    FT_Pos EmboldenStrength() const { return 64 * std::max(1, (FEm + 12) / 24); }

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

// A glyph chosen for a character: the face it comes from, its index there and its rendering.
struct Placed {
    SizedFace* face = nullptr;
    FT_UInt index = 0;
    const Glyph* glyph = nullptr;
};

// Characters that select or join rather than draw: they never decide a cluster's face.
bool IsIgnorable(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || (c >= 0xE0100 && c <= 0xE01EF);
}

bool shapingOn = true;

// Text drawn and measured one glyph per character, without shaping or reordering.
bool GlyphByGlyph(std::u16string_view text) { return !shapingOn || IsPlainText(text); }

// Rounds 26.6 to whole pixels, halves up, negative values too.
int Pixels(FT_Pos v) { return int((v + 32) >> 6); }

// Recent lines by (instance, text): grids and lists repaint the same cells over and over.
constexpr std::size_t kLayoutCacheLines = 2048;
TShapeCache<std::shared_ptr<const TLineLayout>>& LayoutCache() {
    static auto* cache = new TShapeCache<std::shared_ptr<const TLineLayout>>(kLayoutCacheLines);
    return *cache;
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
    }

    int Ascent() const override { return FAscent; }
    int Descent() const override { return FDescent; }
    int EmPixels() const override { return FEm; }
    std::string FaceFile() const override { return FFile; }

    int TextWidth(std::u16string_view text) const override {
        return GlyphByGlyph(text) ? PlainWidth(text) : Layout(text)->Width();
    }

    std::shared_ptr<const TLineLayout> Layout(std::u16string_view text) const override {
        constexpr int direction = int(TTextDirection::Auto);
        if (const auto* cached = LayoutCache().Find(this, text, direction)) return *cached;
        return LayoutCache().Add(this, text, direction,
                                 std::make_shared<const TLineLayout>(GlyphByGlyph(text) ? LayOutPlain(text) : LayOutShaped(text)));
    }

    void DrawText(TBitmap& target, int x, int y, std::u16string_view text, std::uint32_t rgb,
                  const TRect& clip) const override {
        // Ink is kept to the measured cell, so that TextExtent bounds every pixel drawn (overhangs
        // such as W's right edge lose a faint antialiased column at most).
        const bool plain = GlyphByGlyph(text);
        std::shared_ptr<const TLineLayout> layout = plain ? nullptr : Layout(text);
        const TRect cell = Rect(x, y, x + (plain ? PlainWidth(text) : layout->Width()), y + CellHeight());
        const TRect box = clip.Intersect(Rect(0, 0, target.Width(), target.Height())).Intersect(cell);
        if (box.IsEmpty()) return;
        const TPixel colour = PixelFromRGB(rgb);
        const int baseline = y + FAscent;
        int pen = x;
        if (plain) {
            // Glyph by glyph: the common case, kept free of shaping and of the cache.
            for (std::size_t i = 0; i < text.size();) {
                const Glyph& g = *Lookup(NextCodePoint(text, i)).glyph;
                if (g.rows > 0) Blit(target, g, pen + g.left, baseline - g.top, colour, box);
                pen += g.advance;
            }
        } else {
            for (const TLayoutGlyph& placed : layout->Glyphs()) {
                auto* face = static_cast<SizedFace*>(const_cast<void*>(placed.face));
                const Glyph& g = face->GlyphAt(placed.glyph);
                if (g.rows > 0) Blit(target, g, x + placed.x + g.left, baseline + placed.y - g.top, colour, box);
            }
            pen = x + layout->Width();
        }
        if (FRequest.underline) Bar(target, x, pen, y + FUnderlineTop, FUnderlineSize, colour, box);
        if (FRequest.strikeOut) Bar(target, x, pen, y + FStrikeTop, FStrikeSize, colour, box);
    }

private:
    int PlainWidth(std::u16string_view text) const {
        int width = 0;
        for (std::size_t i = 0; i < text.size();)
            width += Lookup(NextCodePoint(text, i)).glyph->advance;
        return width;
    }

    const Placed& Lookup(char32_t cp) const {
        if (cp < FLatin.size()) {
            Placed& slot = FLatin[cp];
            if (!slot.glyph) slot = Resolve(cp);
            return slot;
        }
        auto it = FOthers.find(cp);
        if (it == FOthers.end()) it = FOthers.emplace(cp, Resolve(cp)).first;
        return it->second;
    }

    // The primary face's glyph, else a fallback face's, else the primary's .notdef box.
    Placed Resolve(char32_t cp) const {
        if (FT_UInt index = FPrimary->IndexOf(cp)) return {FPrimary, index, &FPrimary->GlyphAt(index)};
        if (SizedFace* face = FallbackFor(cp)) {
            FT_UInt index = face->IndexOf(cp);
            return {face, index, &face->GlyphAt(index)};
        }
        return {FPrimary, 0, &FPrimary->GlyphAt(0)};
    }

    // A face other than the primary that has `cp`, nullptr when there is none.
    SizedFace* FallbackFor(char32_t cp) const {
        if (cp < 0x20) return nullptr;
        auto known = FFallbacks.find(cp);
        if (known != FFallbacks.end()) return known->second;
        SizedFace* found = nullptr;
        if (auto loc = LocateFallbackFace(FFamily, FRequest.bold, FRequest.italic, cp)) {
            try {
                SizedFace& face =
                    TheRegistry().Sized(*loc, FEm, FRequest.bold && !loc->bold, FRequest.italic && !loc->italic);
                if (face.IndexOf(cp)) found = &face;
            } catch (const Exception&) {
                // An unusable fallback file: the primary's box.
            }
        }
        FFallbacks.emplace(cp, found);
        return found;
    }

    // The face a whole grapheme cluster is drawn from, so that a mark stays with its base: the
    // primary when it has every character of it, else the fallback face for the first character
    // it lacks if that one has them all, else the primary (with boxes for what it lacks).
    SizedFace* FaceForCluster(std::u16string_view cluster) const {
        char32_t missing = 0;
        for (std::size_t i = 0; i < cluster.size() && !missing;) {
            const char32_t cp = NextCodePoint(cluster, i);
            if (!IsIgnorable(cp) && !FPrimary->IndexOf(cp)) missing = cp;
        }
        if (!missing) return FPrimary;
        SizedFace* fallback = FallbackFor(missing);
        if (!fallback) return FPrimary;
        for (std::size_t i = 0; i < cluster.size();) {
            const char32_t cp = NextCodePoint(cluster, i);
            if (!IsIgnorable(cp) && !fallback->IndexOf(cp)) return FPrimary;
        }
        return fallback;
    }

    // Simple text: one glyph per character from the per-character table, a cluster per grapheme.
    TLineLayout LayOutPlain(std::u16string_view text) const {
        std::vector<TLayoutGlyph> glyphs;
        std::vector<TLayoutCluster> clusters;
        glyphs.reserve(text.size());
        int pen = 0;
        const int n = int(text.size());
        for (int start = 0; start < n;) {
            const int end = NextGraphemeBoundary(text, start);
            const int left = pen;
            for (std::size_t i = std::size_t(start); i < std::size_t(end);) {
                const int at = int(i);
                const Placed& p = Lookup(NextCodePoint(text, i));
                glyphs.push_back({p.face, p.index, pen, 0, p.glyph->advance, at});
                pen += p.glyph->advance;
            }
            clusters.push_back({start, end, left, pen, false});
            start = end;
        }
        return TLineLayout(n, false, std::move(glyphs), std::move(clusters), pen);
    }

    // Any other text: bidirectional levels over the whole string as one line, runs in visual
    // order, each cut where the script or the cluster's face changes, and each piece shaped.
    TLineLayout LayOutShaped(std::u16string_view text) const {
        const int n = int(text.size());
        const TBidiParagraph paragraph = AnalyseBidi(text, TTextDirection::Auto);
        const std::vector<TBidiRun> runs = VisualRuns(paragraph, text, 0, n);
        const std::vector<std::uint32_t> scripts = ScriptRuns(text);
        std::vector<SizedFace*> faces(std::size_t(n), FPrimary);
        std::vector<int> graphemeEnd(std::size_t(n) + 1, -1);  // per grapheme start: its end
        for (int start = 0; start < n;) {
            const int end = NextGraphemeBoundary(text, start);
            SizedFace* face = FaceForCluster(text.substr(std::size_t(start), std::size_t(end - start)));
            std::fill(faces.begin() + start, faces.begin() + end, face);
            graphemeEnd[std::size_t(start)] = end;
            start = end;
        }

        std::vector<TLayoutGlyph> glyphs;
        std::vector<TLayoutCluster> clusters;
        FT_Pos pen = 0;  // 26.6
        for (const TBidiRun& run : runs) {
            const bool rtl = run.level % 2 != 0;
            std::vector<TShapeRun> pieces;
            for (int i = run.start; i < run.start + run.length; ++i) {
                if (!pieces.empty() && scripts[std::size_t(i)] == pieces.back().script && faces[std::size_t(i)] == faces[std::size_t(i - 1)]) {
                    ++pieces.back().length;
                    continue;
                }
                pieces.push_back({i, 1, scripts[std::size_t(i)], rtl, false});
            }
            if (rtl) std::reverse(pieces.begin(), pieces.end());
            for (TShapeRun& piece : pieces) {
                piece.full = NeedsFullShaping(text, piece.start, piece.length, piece.script);
                SizedFace* face = faces[std::size_t(piece.start)];
                face->Activate();
                const std::vector<TShapedGlyph> shaped = ShapeRun(face->Face(), text, piece);
                const int pieceEnd = piece.start + piece.length;
                for (std::size_t g = 0; g < shaped.size();) {
                    // The glyphs of one shaping cluster, and the text it covers: up to the next
                    // larger cluster value of the piece.
                    const int start = shaped[g].cluster;
                    int end = pieceEnd;
                    for (const TShapedGlyph& other : shaped)
                        if (other.cluster > start && other.cluster < end) end = other.cluster;
                    const FT_Pos left = pen;
                    for (; g < shaped.size() && shaped[g].cluster == start; ++g) {
                        const TShapedGlyph& sg = shaped[g];
                        const FT_Pos advance = sg.advance + (sg.advance ? face->ExtraAdvance() : 0);
                        glyphs.push_back({face, sg.glyph, Pixels(pen + sg.xOffset), -Pixels(sg.yOffset),
                                          Pixels(pen + advance) - Pixels(pen), start});
                        pen += advance;
                    }
                    AddClusters(clusters, text, start, end, Pixels(left), Pixels(pen), rtl, graphemeEnd);
                }
            }
        }
        return TLineLayout(n, paragraph.baseLevel % 2 != 0, std::move(glyphs), std::move(clusters), Pixels(pen));
    }

    // One shaping cluster's text [start, end) over [left, right) of the line, split evenly into
    // its graphemes (the letters of a ligature), placed in visual order.
    static void AddClusters(std::vector<TLayoutCluster>& clusters, std::u16string_view text, int start, int end,
                            int left, int right, bool rtl, const std::vector<int>& graphemeEnd) {
        std::vector<int> cuts{start};
        while (cuts.back() < end) {
            const int at = cuts.back();
            const int next = graphemeEnd[std::size_t(at)] > at ? graphemeEnd[std::size_t(at)]
                                                                : NextGraphemeBoundary(text, at);
            cuts.push_back(std::min(next, end));
        }
        const int count = int(cuts.size()) - 1;
        for (int v = 0; v < count; ++v) {
            const int k = rtl ? count - 1 - v : v;  // the grapheme at visual position v
            const int l = left + (right - left) * v / count, r = left + (right - left) * (v + 1) / count;
            clusters.push_back({cuts[std::size_t(k)], cuts[std::size_t(k) + 1], l, r, rtl});
        }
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
    mutable std::array<Placed, 256> FLatin{};
    mutable std::unordered_map<char32_t, Placed> FOthers;
    mutable std::unordered_map<char32_t, SizedFace*> FFallbacks;  // nullptr: no face has it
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

void SetTextShaping(bool on) {
    if (on == shapingOn) return;
    shapingOn = on;
    LayoutCache().Clear();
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
