// Dispatch of the platform calls to the ISystem in force, the locale settings cache and the
// portable helpers every implementation shares.
#include "framework/platform/system.h"

#include <array>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "framework/core/strings.h"

namespace {

// The implementation a test installed; nullptr means the platform's own.
std::atomic<ISystem*> g_installedSystem{nullptr};

ISystem& PlatformSystem() {
    static const std::unique_ptr<ISystem> system = CreatePlatformSystem();
    return *system;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// Locale settings. Callers keep the reference FormatSettings() returns (a worker thread may read
// it while the user-interface thread installs new settings), so every published value is kept
// until the program ends; only the pointer to the current one changes.
std::mutex g_formatMutex;
std::atomic<const TFormatSettings*> g_currentFormat{nullptr};

const TFormatSettings& PublishFormat(const TFormatSettings& settings) {
    static std::vector<std::unique_ptr<const TFormatSettings>> published;  // guarded by g_formatMutex
    published.push_back(std::make_unique<const TFormatSettings>(settings));
    g_currentFormat.store(published.back().get(), std::memory_order_release);
    return *published.back();
}

// The primary thread handle CreateProcess hands out. The services have no notion of threads, so
// it is a token of the dispatch layer: closing it is all it supports.
struct ThreadToken {
    char unused = 0;
};
std::mutex g_tokenMutex;
std::unordered_map<HANDLE, std::unique_ptr<ThreadToken>> g_threadTokens;  // guarded by g_tokenMutex

HANDLE NewThreadToken() {
    auto token = std::make_unique<ThreadToken>();
    HANDLE h = token.get();
    std::lock_guard lock(g_tokenMutex);
    g_threadTokens.emplace(h, std::move(token));
    return h;
}

bool CloseThreadToken(HANDLE h) {
    std::lock_guard lock(g_tokenMutex);
    return g_threadTokens.erase(h) != 0;
}

// Where the program token of a command line ends (leading blanks included in it).
std::size_t ProgramTokenEnd(std::u16string_view line) {
    std::size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    bool quoted = false;
    for (; i < line.size(); ++i) {
        if (line[i] == u'"') quoted = !quoted;
        else if (!quoted && IsBlank(line[i])) break;
    }
    return i;
}

// The command line the process is started with: an application name replaces the program token.
WideString ComposeCommandLine(const char16_t* applicationName, const char16_t* commandLine) {
    std::u16string_view line = commandLine ? std::u16string_view(commandLine) : std::u16string_view();
    if (!applicationName || !*applicationName) return WideString(line);
    WideString composed = u"\"" + WideString(applicationName) + u"\"";
    composed += line.substr(ProgramTokenEnd(line));
    return composed;
}

template <class Char>
BOOL StartAndFill(const WideString& line, DWORD creationFlags, const STARTUPINFO_T<Char>* startupInfo,
                  PROCESS_INFORMATION* processInformation) {
    bool show = true;
    if (startupInfo && (startupInfo->dwFlags & STARTF_USESHOWWINDOW))
        show = startupInfo->wShowWindow != SW_HIDE;
    HANDLE process = System().StartProcess(line, creationFlags, show);
    if (!process) return FALSE;
    if (!processInformation) {
        // Nowhere to hand the handle to; the process runs on regardless.
        System().Close(process);
        return TRUE;
    }
    processInformation->hProcess = process;
    processInformation->hThread = NewThreadToken();
    processInformation->dwProcessId = 0;  // the services do not expose identifiers
    processInformation->dwThreadId = 0;
    return TRUE;
}

char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c; }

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

// ---------------------------------------------------------------------------------------------

ISystem& System() {
    if (ISystem* installed = g_installedSystem.load(std::memory_order_acquire)) return *installed;
    return PlatformSystem();
}

void SetSystem(ISystem* system) { g_installedSystem.store(system, std::memory_order_release); }

LANGID GetSystemDefaultUILanguage() { return System().UILanguage(); }

BOOL CreateProcessW(const char16_t* applicationName, char16_t* commandLine, void*, void*, BOOL,
                    DWORD creationFlags, void*, const char16_t*, STARTUPINFOW* startupInfo,
                    PROCESS_INFORMATION* processInformation) {
    return StartAndFill(ComposeCommandLine(applicationName, commandLine), creationFlags, startupInfo,
                        processInformation);
}

BOOL CreateProcessA(const char* applicationName, char* commandLine, void*, void*, BOOL,
                    DWORD creationFlags, void*, const char*, STARTUPINFOA* startupInfo,
                    PROCESS_INFORMATION* processInformation) {
    // Narrow text is in the system code page.
    WideString application = applicationName ? AnsiToWide(applicationName) : WideString();
    WideString line = commandLine ? AnsiToWide(commandLine) : WideString();
    return StartAndFill(ComposeCommandLine(applicationName ? application.c_str() : nullptr, line.c_str()),
                        creationFlags, startupInfo, processInformation);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) { return System().Wait(handle, milliseconds); }

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) {
    DWORD code = 0;
    if (!System().ExitCode(process, code)) return FALSE;
    if (exitCode) *exitCode = code;
    return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
    if (CloseThreadToken(handle)) return TRUE;
    return System().Close(handle) ? TRUE : FALSE;
}

DWORD GetLastError() { return System().LastError(); }
void Sleep(DWORD milliseconds) { System().Sleep(milliseconds); }
DWORD GetTickCount() { return System().TickCount(); }
int Win32Platform() { return System().PlatformId(); }
WideString ProgramName() { return System().ProgramName(); }

int FindFirst(const WideString& pattern, int attr, TSearchRec& rec) {
    return System().FindFirst(pattern, attr, rec);
}
int FindNext(TSearchRec& rec) { return System().FindNext(rec); }
void FindClose(TSearchRec& rec) { System().FindClose(rec); }
bool DirectoryExists(const WideString& path) { return System().DirectoryExists(path); }

const TFormatSettings& FormatSettings() {
    if (const TFormatSettings* current = g_currentFormat.load(std::memory_order_acquire)) return *current;
    std::lock_guard lock(g_formatMutex);
    if (const TFormatSettings* current = g_currentFormat.load(std::memory_order_acquire)) return *current;
    return PublishFormat(System().LocaleFormat());
}

void SetFormatSettings(const TFormatSettings& settings) {
    std::lock_guard lock(g_formatMutex);
    PublishFormat(settings);
}

void ReloadFormatSettings() {
    TFormatSettings fresh = System().LocaleFormat();
    std::lock_guard lock(g_formatMutex);
    PublishFormat(fresh);
}

// ---------------------------------------------------------------------------------------------

std::vector<WideString> SplitCommandLine(std::u16string_view line) {
    std::vector<WideString> tokens;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n && IsBlank(line[i])) ++i;
    if (i == n) return tokens;

    // The program: quotes only group, backslashes are part of the path.
    WideString program;
    bool quoted = false;
    for (; i < n && (quoted || !IsBlank(line[i])); ++i) {
        if (line[i] == u'"') quoted = !quoted;
        else program += line[i];
    }
    tokens.push_back(std::move(program));

    for (;;) {
        while (i < n && IsBlank(line[i])) ++i;
        if (i == n) break;
        WideString arg;
        quoted = false;
        while (i < n && (quoted || !IsBlank(line[i]))) {
            std::size_t backslashes = 0;
            while (i < n && line[i] == u'\\') ++backslashes, ++i;
            if (i < n && line[i] == u'"') {
                arg.append(backslashes / 2, u'\\');
                if (backslashes % 2 == 1) {
                    arg += u'"';  // escaped quote
                } else if (quoted && i + 1 < n && line[i + 1] == u'"') {
                    arg += u'"';  // "" inside quotes; quoting goes on
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                arg.append(backslashes, u'\\');
                if (i < n && (quoted || !IsBlank(line[i]))) arg += line[i++];
            }
        }
        tokens.push_back(std::move(arg));
    }
    return tokens;
}

bool MatchesMask(std::u16string_view name, std::u16string_view mask) {
    // Greedy matching that backtracks only to the last "*": linear for masks with one star.
    std::size_t n = 0, m = 0;
    std::size_t starMask = std::u16string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == u'*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == u'?' || FoldAscii(mask[m]) == FoldAscii(name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::u16string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == u'*') ++m;
    return m == mask.size();
}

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
