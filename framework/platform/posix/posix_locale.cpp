#include "framework/platform/posix/posix_locale.h"

#include <array>
#include <string>

namespace korvane {

namespace {

struct LocaleId {
    std::string_view name;
    LANGID id;
};

// Language and region as the locale names spell them.
constexpr std::array kRegionIds = {
    LocaleId{"en_US", 1033}, LocaleId{"en_GB", 2057},  LocaleId{"en_CA", 4105},
    LocaleId{"en_AU", 3081}, LocaleId{"en_NZ", 5129},  LocaleId{"en_IE", 6153},
    LocaleId{"en_ZA", 7177}, LocaleId{"en_IN", 16393}, LocaleId{"fr_FR", 1036},
    LocaleId{"fr_BE", 2060}, LocaleId{"fr_CA", 3084},  LocaleId{"fr_CH", 4108},
    LocaleId{"fr_LU", 5132}, LocaleId{"br_FR", 1150},  LocaleId{"oc_FR", 1154},
    LocaleId{"co_FR", 1155}, LocaleId{"gsw_FR", 1156}, LocaleId{"de_DE", 1031},
    LocaleId{"de_AT", 3079}, LocaleId{"de_CH", 2055},  LocaleId{"de_LU", 4103},
    LocaleId{"es_ES", 3082}, LocaleId{"es_MX", 2058},  LocaleId{"it_IT", 1040},
    LocaleId{"it_CH", 2064}, LocaleId{"nl_NL", 1043},  LocaleId{"nl_BE", 2067},
    LocaleId{"pt_BR", 1046}, LocaleId{"pt_PT", 2070},  LocaleId{"ru_RU", 1049},
    LocaleId{"pl_PL", 1045}, LocaleId{"ja_JP", 1041},  LocaleId{"zh_CN", 2052},
    LocaleId{"zh_TW", 1028}, LocaleId{"zh_HK", 3076},  LocaleId{"ko_KR", 1042},
    LocaleId{"sv_SE", 1053}, LocaleId{"sv_FI", 2077},  LocaleId{"da_DK", 1030},
    LocaleId{"nb_NO", 1044}, LocaleId{"nn_NO", 2068},  LocaleId{"fi_FI", 1035},
    LocaleId{"cs_CZ", 1029}, LocaleId{"hu_HU", 1038},  LocaleId{"tr_TR", 1055},
    LocaleId{"el_GR", 1032}, LocaleId{"ar_SA", 1025},  LocaleId{"he_IL", 1037},
};

// A language alone, or with a region the first table lacks: its primary identifier.
constexpr std::array kLanguageIds = {
    LocaleId{"en", 1033},  LocaleId{"fr", 1036}, LocaleId{"br", 1150}, LocaleId{"oc", 1154},
    LocaleId{"co", 1155},  LocaleId{"gsw", 1156}, LocaleId{"de", 1031}, LocaleId{"es", 3082},
    LocaleId{"it", 1040},  LocaleId{"nl", 1043}, LocaleId{"pt", 1046}, LocaleId{"ru", 1049},
    LocaleId{"pl", 1045},  LocaleId{"ja", 1041}, LocaleId{"zh", 2052}, LocaleId{"ko", 1042},
    LocaleId{"sv", 1053},  LocaleId{"da", 1030}, LocaleId{"nb", 1044}, LocaleId{"no", 1044},
    LocaleId{"nn", 2068},  LocaleId{"fi", 1035}, LocaleId{"cs", 1029}, LocaleId{"hu", 1038},
    LocaleId{"tr", 1055},  LocaleId{"el", 1032}, LocaleId{"ar", 1025}, LocaleId{"he", 1037},
    LocaleId{"iw", 1037},
};

template <std::size_t N>
LANGID Lookup(const std::array<LocaleId, N>& table, std::string_view name) {
    for (const LocaleId& entry : table)
        if (entry.name == name) return entry.id;
    return 0;
}

}  // namespace

LANGID LanguageIdFromLocaleName(std::string_view localeName) {
    // "ll_CC.codeset@modifier": only language and region matter here.
    std::string_view base = localeName.substr(0, localeName.find_first_of(".@"));
    std::size_t sep = base.find_first_of("_-");
    std::string language(base.substr(0, sep));
    std::string region(sep == std::string_view::npos ? std::string_view() : base.substr(sep + 1));
    for (char& c : language)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    for (char& c : region)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (!region.empty())
        if (LANGID id = Lookup(kRegionIds, language + "_" + region)) return id;
    if (LANGID id = Lookup(kLanguageIds, language)) return id;
    return 1033;
}

}  // namespace korvane
