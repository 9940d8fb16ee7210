#include "framework/platform/posix/posix_locale.h"

#include <algorithm>
#include <optional>
#include <string>

namespace korvane {

namespace {

struct WindowsLocale {
    std::string_view name;     // "fr-SN", "sr-Latn-RS", "fr" (a language alone)
    LANGID id;                 // kUnknownLanguage where Windows gives the locale no number
    std::string_view scripts;  // "Latn;", "Hani;Hant;"
};

// Every locale Windows defines, from the platform's own locale list.
constexpr WindowsLocale kWindowsLocales[] = {
#include "framework/platform/posix/windows_locales.inc"
};

// Looked up by binary search: sorted, each name once.
static_assert(std::is_sorted(std::begin(kWindowsLocales), std::end(kWindowsLocales),
                             [](const WindowsLocale& a, const WindowsLocale& b) { return a.name <= b.name; }));

constexpr LANGID kCLocale = 1033;  // the C locale's messages are American English

const WindowsLocale* Find(std::string_view name) {
    auto it = std::lower_bound(std::begin(kWindowsLocales), std::end(kWindowsLocales), name,
                               [](const WindowsLocale& l, std::string_view n) { return l.name < n; });
    return it != std::end(kWindowsLocales) && it->name == name ? it : nullptr;
}

bool HasScript(const WindowsLocale& locale, std::string_view script) {
    for (std::size_t start = 0; start < locale.scripts.size();) {
        const std::size_t end = locale.scripts.find(';', start);
        if (locale.scripts.substr(start, end - start) == script) return true;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return false;
}

// The script a C library locale is written in when its name does not say: only where Windows
// names the script. Read from the day names of glibc 2.36's locale definitions
// (/usr/share/i18n/locales): sr_RS, sr_ME, mn_MN, tg_TJ, be_BY and tt_RU are Cyrillic, uz_UZ, az_AZ,
// bs_BA, ha_NG, ff_SN and ku_TR Latin, az_IR, pa_PK, ks_IN and sd_IN Arabic, pa_IN Gurmukhi,
// iu_CA Canadian syllabics, zh_CN and zh_SG simplified, zh_TW and zh_HK traditional Han.
std::string_view DefaultScript(std::string_view language, std::string_view region) {
    struct Rule {
        std::string_view language, region, script;  // an empty region: any region
    };
    static constexpr Rule kRules[] = {
        {"az", "IR", "Arab"}, {"az", "", "Latn"},   {"be", "", "Cyrl"},   {"bs", "", "Latn"},
        {"ff", "", "Latn"},   {"ha", "", "Latn"},   {"iu", "", "Cans"},   {"ks", "", "Arab"},
        {"ku", "", "Latn"},   {"mn", "", "Cyrl"},   {"pa", "PK", "Arab"}, {"pa", "", "Guru"},
        {"sd", "", "Arab"},   {"sr", "", "Cyrl"},   {"tg", "", "Cyrl"},   {"tt", "", "Cyrl"},
        {"uz", "", "Latn"},   {"zh", "TW", "Hant"}, {"zh", "HK", "Hant"}, {"zh", "MO", "Hant"},
        {"zh", "", "Hans"},
    };
    for (const Rule& r : kRules)
        if (r.language == language && (r.region.empty() || r.region == region)) return r.script;
    return {};
}

// A locale name modifier that names a script or a Windows variant.
struct Modifier {
    std::string_view script;
    std::string_view variant;
};

Modifier ReadModifier(std::string_view modifier) {
    if (modifier == "latin" || modifier == "iqtelif") return {"Latn", {}};
    if (modifier == "cyrillic") return {"Cyrl", {}};
    if (modifier == "devanagari") return {"Deva", {}};
    if (modifier == "arabic") return {"Arab", {}};
    if (modifier == "valencia") return {{}, "valencia"};
    return {};  // "euro" and the like say nothing about the language
}

bool IsLower(std::string_view s) { return std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; }); }
bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

struct LocaleName {
    std::string language;  // lower case
    std::string region;    // upper case, or three digits; may be empty
    std::string modifier;  // may be empty
};

// language[_REGION][.codeset][@modifier], as the C library spells locale names; nullopt for
// anything else.
std::optional<LocaleName> Parse(std::string_view text) {
    LocaleName name;
    if (const std::size_t at = text.find('@'); at != std::string_view::npos) {
        name.modifier = std::string(text.substr(at + 1));
        text = text.substr(0, at);
        if (name.modifier.empty() || !std::all_of(name.modifier.begin(), name.modifier.end(), IsAlnum)) return std::nullopt;
    }
    if (const std::size_t dot = text.find('.'); dot != std::string_view::npos) {
        const std::string_view codeset = text.substr(dot + 1);
        if (codeset.empty() || !std::all_of(codeset.begin(), codeset.end(), [](char c) { return IsAlnum(c) || c == '-' || c == '_'; }))
            return std::nullopt;
        text = text.substr(0, dot);
    }
    const std::size_t sep = text.find_first_of("_-");
    std::string language(text.substr(0, sep));
    std::string region(sep == std::string_view::npos ? std::string_view() : text.substr(sep + 1));
    if (sep != std::string_view::npos && region.empty()) return std::nullopt;
    for (char& c : language)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    for (char& c : region)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (language.size() < 2 || language.size() > 3 || !IsLower(language)) return std::nullopt;
    const bool letters = region.size() == 2 && std::all_of(region.begin(), region.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    const bool digits = region.size() == 3 && std::all_of(region.begin(), region.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!region.empty() && !letters && !digits) return std::nullopt;
    for (char& c : name.modifier)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    // Withdrawn language codes the C library still knows.
    if (language == "iw") language = "he";
    else if (language == "in") language = "id";
    else if (language == "ji") language = "yi";
    name.language = std::move(language);
    name.region = std::move(region);
    return name;
}

}  // namespace

LANGID LanguageIdFromLocaleName(std::string_view localeName) {
    if (localeName.empty()) return kCLocale;
    const std::string_view base = localeName.substr(0, localeName.find_first_of(".@"));
    if (base == "C" || base == "POSIX") return kCLocale;
    const std::optional<LocaleName> name = Parse(localeName);
    if (!name) return kCLocale;  // the C library would not load it either, and speaks C

    const Modifier modifier = ReadModifier(name->modifier);
    const std::string& language = name->language;
    const std::string& region = name->region;
    const std::string script(!modifier.script.empty() ? modifier.script : DefaultScript(language, region));

    if (!region.empty()) {
        if (!modifier.variant.empty())
            if (const WindowsLocale* l = Find(language + "-" + region + "-" + std::string(modifier.variant))) return l->id;
        if (!script.empty())
            if (const WindowsLocale* l = Find(language + "-" + script + "-" + region)) return l->id;
        // Without a script in its name, the region's locale is the right one only in the same script.
        if (const WindowsLocale* l = Find(language + "-" + region))
            if (script.empty() || HasScript(*l, script)) return l->id;
    }
    // A region Windows does not know (or none): the language alone, never another region's number.
    if (!script.empty())
        if (const WindowsLocale* l = Find(language + "-" + script)) return l->id;
    if (const WindowsLocale* l = Find(language)) return l->id;
    return kUnknownLanguage;
}

}  // namespace korvane
