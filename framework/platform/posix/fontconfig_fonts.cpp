// Face files through fontconfig: the names the forms use go to their metric-compatible Liberation
// faces, any other name to fontconfig as it is.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "framework/core/leak_checks.h"
#include "framework/core/types.h"
#include "framework/graphics/font_files.h"
#include "framework/graphics/fonts.h"

namespace korvane {

namespace {

// fontconfig's configuration parser loses a few blocks once per process (and FcFini cannot run
// while faces are in use), so sanitizer builds would flag every program that draws text.
[[maybe_unused]] const bool kFontconfigLeaksIgnored = (IgnoreLeaksInLibrary("libfontconfig.so"), true);

[[noreturn]] void NoFace(std::string_view name, std::string_view family) {
    std::string msg = "Font \"" + std::string(name) + "\"";
    if (family != name) msg += " (" + std::string(family) + ")";
    msg += " cannot be found; install the fonts with: apt-get install fonts-liberation";
    throw Exception(msg);
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

FcConfig* Config() {
    // Loaded once; fontconfig keeps it for the life of the process.
    static FcConfig* config = FcInitLoadConfigAndFonts();
    return config;
}

PatternPtr MakePattern(const std::string& family, bool bold, bool italic) {
    PatternPtr p(FcPatternCreate());
    FcPatternAddString(p.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(p.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(p.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(p.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(Config(), p.get(), FcMatchPattern);
    FcDefaultSubstitute(p.get());
    return p;
}

bool HasFamily(FcPattern* font, std::string_view family) {
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (LowerAscii(reinterpret_cast<const char*>(value)) == LowerAscii(family)) return true;
    return false;
}

std::optional<TFaceLocation> LocationOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    TFaceLocation loc;
    loc.file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(font, FC_INDEX, 0, &loc.index);
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(font, FC_SLANT, 0, &slant);
    loc.bold = weight >= FC_WEIGHT_DEMIBOLD;
    loc.italic = slant != FC_SLANT_ROMAN;
    return loc;
}

// Faces for code points the requested face lacks, in fontconfig's order of preference.
class FallbackList {
public:
    FallbackList(const std::string& family, bool bold, bool italic) {
        PatternPtr pattern = MakePattern(family, bold, italic);
        FcResult result = FcResultNoMatch;
        FSet = FcFontSort(Config(), pattern.get(), FcTrue, nullptr, &result);
    }
    FallbackList(const FallbackList&) = delete;
    FallbackList& operator=(const FallbackList&) = delete;

    // The first scalable, non-colour face whose character map has cp.
    std::optional<TFaceLocation> Find(char32_t cp) const {
        if (!FSet) return std::nullopt;
        for (int i = 0; i < FSet->nfont; ++i) {
            FcPattern* font = FSet->fonts[i];
            FcCharSet* chars = nullptr;
            FcBool scalable = FcTrue, color = FcFalse;
            FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
            FcPatternGetBool(font, FC_COLOR, 0, &color);
            if (!scalable || color) continue;
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) continue;
            if (FcCharSetHasChar(chars, FcChar32(cp))) return LocationOf(font);
        }
        return std::nullopt;
    }

private:
    FcFontSet* FSet = nullptr;  // kept for the life of the process, like every face
};

}  // namespace

// The substituted families must really be there: any other face breaks the forms' layout.
TFaceLocation LocateFace(std::string_view name, bool bold, bool italic) {
    const char* substitute = MetricCompatibleFamily(name);
    const std::string family = substitute ? substitute : std::string(name);
    if (!Config()) NoFace(name, family);
    PatternPtr pattern = MakePattern(family, bold, italic);
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(Config(), pattern.get(), &result));
    if (!match || (substitute && !HasFamily(match.get(), family))) NoFace(name, family);
    auto loc = LocationOf(match.get());
    if (!loc) NoFace(name, family);
    return *loc;
}

std::optional<TFaceLocation> LocateFallbackFace(std::string_view family, bool bold, bool italic, char32_t cp) {
    // Never destroyed, like the faces: fonts may still draw while the process exits.
    static auto* lists = new std::map<std::tuple<std::string, bool, bool>, std::unique_ptr<FallbackList>>;
    auto key = std::make_tuple(LowerAscii(family), bold, italic);
    auto it = lists->find(key);
    if (it == lists->end())
        it = lists->emplace(key, std::make_unique<FallbackList>(std::string(family), bold, italic)).first;
    return it->second->Find(cp);
}

std::vector<std::string> InstalledFontFamilies() {
    std::vector<std::string> families;
    if (!Config()) return families;
    PatternPtr pattern(FcPatternCreate());
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    struct ObjectSetDeleter {
        void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
    };
    struct FontSetDeleter {
        void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
    };
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FAMILY, nullptr));
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(Config(), pattern.get(), objects.get()));
    if (!fonts) return families;
    for (int i = 0; i < fonts->nfont; ++i) {
        // A font lists its family in several languages; the first name is the one it goes by.
        FcChar8* family = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch)
            families.emplace_back(reinterpret_cast<const char*>(family));
    }
    SortFontFamilies(families);
    return families;
}

}  // namespace korvane
