// The portable helpers, the dispatch of the platform calls, locale settings and the clock.
#include <locale.h>

#include <vector>

#include <gtest/gtest.h>

#include "framework/core/strings.h"
#include "framework/platform/posix/posix_locale.h"
#include "framework/platform/platform.h"
#include "framework/platform/shared/windows_rules.h"
#include "framework/platform/system.h"
#include "system_test_util.h"

using namespace korvane;

using systest::ScopedEnv;

namespace {

// One row of the split table: the raw command line and the exact argument list it must produce, in
// order.
struct SplitCase {
    const char16_t* line;
    std::vector<WideString> expected;
};

TEST(SplitCommandLine, FollowsWindowsQuotingRules) {
    // The backslash rows show that the first token and later tokens follow different rules. In
    // `"C:\dir\\" "C:\dir\\"` the program keeps both backslashes, while the argument halves them
    // to one.
    const SplitCase cases[] = {
        // The installer line: a quote in the middle of an argument groups the rest of it.
        {uR"(C:\pkg\sdi759.exe /S /v"/q ADDLOCAL=Parallel_Driver,USB_Driver CONFIRMUPGRADE=TRUE")",
         {uR"(C:\pkg\sdi759.exe)", u"/S", u"/v/q ADDLOCAL=Parallel_Driver,USB_Driver CONFIRMUPGRADE=TRUE"}},
        {uR"("C:\Program Files\App\run.exe" -x)", {uR"(C:\Program Files\App\run.exe)", u"-x"}},
        {uR"(C:\dir\"quoted part"\x.exe y)", {uR"(C:\dir\quoted part\x.exe)", u"y"}},
        // Backslashes before a quote are literal in the program, escapes in the arguments.
        {uR"("C:\dir\\" "C:\dir\\")", {uR"(C:\dir\\)", uR"(C:\dir\)"}},
        {uR"(prog a\\\"b)", {u"prog", uR"(a\"b)"}},
        {uR"(prog "a\\")", {u"prog", uR"(a\)"}},
        {uR"(prog a\\\\"b c")", {u"prog", uR"(a\\b c)"}},
        {uR"(prog \"x\")", {u"prog", uR"("x")"}},
        {uR"(prog \\server\share a\\b)", {u"prog", uR"(\\server\share)", uR"(a\\b)"}},
        // "" inside quotes is a quote and quoting goes on.
        {uR"(prog "a""b")", {u"prog", uR"(a"b)"}},
        {uR"(prog "a""b c")", {u"prog", uR"(a"b c)"}},
        {uR"(prog a"b c"d)", {u"prog", u"ab cd"}},
        {uR"(prog "" x "")", {u"prog", u"", u"x", u""}},
        {u"\t prog\targ1 \t\targ2\t", {u"prog", u"arg1", u"arg2"}},
        {u"prog \"tab\tinside\"", {u"prog", u"tab\tinside"}},
        {uR"(prog "unterminated arg)", {u"prog", u"unterminated arg"}},
        {uR"("C:\My Prog\x.exe")", {uR"(C:\My Prog\x.exe)"}},
        {u"", {}},
        {u" \t ", {}},
    };
    // Whole vectors are compared, so a lost or extra empty argument fails as surely as a wrong
    // character. Example: in `prog a\\\\"b c"` the four backslashes before the quote become two
    // and the quote opens a quoted run, giving a\\b c.
    for (const SplitCase& c : cases) {
        EXPECT_EQ(SplitCommandLine(c.line), c.expected) << WideToUtf8(c.line);
    }
}

// The rows pin down the mask language. * matches any run, including none, and ? matches exactly
// one character. Brackets are literal, since "[a]" matches itself. The mask must cover the whole
// name, so "abc" does not match "*b", and an empty mask matches nothing.
TEST(MatchesMask, WildcardsAndAsciiCaseFolding) {
    struct Case {
        const char16_t* name;
        const char16_t* mask;
        bool matches;
    };
    // "abcbc" against "a*bc" needs a retry. The first "bc" after the star would leave "bc"
    // unmatched, so the star has to take "bc" and match the final pair.
    const Case cases[] = {
        {u"updsspd.exe", u"*", true},     {u"", u"*", true},          {u"x.EXE", u"*.exe", true},
        {u"x.exe.bak", u"*.exe", false},  {u"a", u"?", true},          {u"", u"?", false},
        {u"ab", u"?", false},             {u"Setup.exe", u"s?TUP.*", true}, {u"abcbc", u"a*bc", true},
        {u"ab", u"a*c", false},           {u"abc", u"*b", false},      {u"a.b.c", u"*.*.c", true},
        {u"README", u"readme", true},     {u"\u00e9", u"\u00c9", false},  // only ASCII folds
        {u"x", u"", false},               {u"aXbXc", u"*x*x*", true},  {u"[a]", u"[a]", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesMask(c.name, c.mask), c.matches) << WideToUtf8(c.name) << " ~ " << WideToUtf8(c.mask);
    }
}

TEST(LanguageId, LocaleNamesMapToTheirWindowsIdentifiers) {
    struct Case {
        const char* name;
        LANGID id;
    };
    const Case cases[] = {
        {"en_US.UTF-8", 0x0409},  {"en_GB", 0x0809},          {"de_AT.UTF-8", 0x0C07},   {"pt_BR", 0x0416},
        {"ja_JP.eucJP", 0x0411},  {"ru_RU.KOI8-R", 0x0419},   {"fr-CA", 0x0C0C},         {"FR_be", 0x080C},
        // Script variants: the modifier names the script, or the C library's own choice applies.
        {"sr_RS@latin", 0x241A},  {"sr_RS.UTF-8", 0x281A},    {"sr_ME", 0x301A},         {"uz_UZ", 0x0443},
        {"uz_UZ@cyrillic", 0x0843}, {"pa_PK", 0x0846},        {"pa_IN", 0x0446},         {"ks_IN@devanagari", 0x0860},
        {"zh_TW.Big5", 0x0404},   {"zh_CN.GB18030", 0x0804},  {"zh_HK", 0x0C04},         {"zh_SG", 0x1004},
        {"be_BY", 0x0423},        {"mn_MN", 0x0450},
        {"ca_ES@valencia", 0x0803}, {"ca_ES@euro", 0x0403},
        {"iw_IL", 0x040D},        {"es_419", 0x580A},         {"fr_029", 0x1C0C},
        // Regions Windows lists but gives no number of their own.
        {"gsw_CH", kUnknownLanguage}, {"fr_BF.UTF-8", kUnknownLanguage}, {"en_DE", kUnknownLanguage},
        // No such region on Windows, or no region: the language alone, never another region.
        {"fr", 0x000C},           {"fr_XX", 0x000C},          {"de_ZZ", 0x0007},         {"en_AQ.UTF-8", 0x0009},
        // A script Windows does not have for that region: not the region's other-script locale.
        {"be_BY@latin", 0x0023},
        // A language Windows does not know.
        {"xx_YY.UTF-8", kUnknownLanguage}, {"tlh", kUnknownLanguage},
    };
    // Each name is looked up on its own, so rows cannot depend on one another.
    for (const Case& c : cases) EXPECT_EQ(LanguageIdFromLocaleName(c.name), c.id) << c.name;
}

// Every name here must give 1033, which is the same value as 0x0409, the id the table above gives
// en_US.UTF-8.
TEST(LanguageId, NoLocaleOrOneThatIsNotALocaleNameIsTheCLocale) {
    const char* names[] = {
        "", "C", "POSIX", "C.UTF-8", "C.utf8", "POSIX@euro",
        // What the C library would refuse to load, and then speak C.
        "f", "french", "fr_", "_FR", "fr__FR", "fr_FRANCE", "fr_F1", "fr_FR.", "fr_FR@", "fr_FR@eu ro",
        "fr_FR.UTF 8", "fr_FR\n", "../../etc/passwd", "fr FR", "\xc3\xa9_FR",
    };
    // The empty string and names with spaces, newlines, path parts or non-ASCII bytes all fall to
    // the same result.
    for (const char* name : names) EXPECT_EQ(LanguageIdFromLocaleName(name), 1033) << "'" << name << "'";
}

// The rows check the precedence order. An empty value is passed over, but "C" is honoured.
// LANGUAGE set alone still gives 1033, so it is never consulted.
TEST(LanguageId, UILanguagePrefersLcAllThenLcMessagesThenLang) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        LANGID id;
    };
    const Case cases[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "en_GB.UTF-8", nullptr, 1036},
        {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", nullptr, 1031},
        {"", "", "pt_BR.UTF-8", nullptr, 1046},  // empty values do not count
        {nullptr, nullptr, "fr_CA", nullptr, 3084},
        {"C", nullptr, "fr_FR.UTF-8", nullptr, 1033},  // a C locale set on purpose is not skipped
        {nullptr, nullptr, nullptr, nullptr, 1033},
        // LANGUAGE is gettext's list of translations to prefer, not the system's language.
        {nullptr, nullptr, "en_GB.UTF-8", "fr_FR:fr", 2057},
        {nullptr, nullptr, nullptr, "fr_FR", 1033},
    };
    // One system object serves every row, so UILanguage must read the environment on each call,
    // not once at creation.
    auto system = CreatePlatformSystem();
    for (const Case& c : cases) {
        // The four ScopedEnv objects are declared in the loop body, so they are destroyed at the
        // end of each row.
        ScopedEnv all("LC_ALL", c.lcAll), messages("LC_MESSAGES", c.lcMessages), lang("LANG", c.lang),
            language("LANGUAGE", c.language);
        EXPECT_EQ(system->UILanguage(), c.id) << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-")
                                              << " " << (c.lang ? c.lang : "-") << " " << (c.language ? c.language : "-");
    }
}

// FormatSettingsFromLangInfo is a pure conversion from a radix string and a strftime-style date
// format, so no locale needs to be installed. The date separator is the first literal between
// fields, while the short format keeps every literal. For example, "%d de %m" gives ' ' and dd
// 'de' MM.
TEST(SystemLocaleFormat, ConvertsPosixConventions) {
    struct Case {
        const char* radix;
        const char* dateFormat;
        char16_t decimal;
        char16_t dateSeparator;
        const char16_t* shortDate;
    };
    const Case cases[] = {
        {",", "%d/%m/%Y", u',', u'/', u"dd/MM/yyyy"},
        {",", "%d.%m.%Y", u',', u'.', u"dd.MM.yyyy"},
        {".", "%Y-%m-%d", u'.', u'-', u"yyyy-MM-dd"},
        {".", "%m/%d/%y", u'.', u'/', u"MM/dd/yy"},
        {".", "%F", u'.', u'-', u"yyyy-MM-dd"},
        {".", "%D", u'.', u'/', u"MM/dd/yy"},
        {",", "%e.%-m.%Y", u',', u'.', u"d.M.yyyy"},
        {"\u066b", "%d/%m/%Y", u'\u066b', u'/', u"dd/MM/yyyy"},  // multi-byte radix
        {".", "%Y\u5e74%m\u6708%d\u65e5", u'.', u'\u5e74', u"yyyy\u5e74MM\u6708dd\u65e5"},
        {".", "%d de %m", u'.', u' ', u"dd 'de' MM"},  // letters of literal text are quoted
    };
    for (const Case& c : cases) {
        // %F and %D expand to their full forms. %e and %-m become the single letters d and M.
        TFormatSettings s = FormatSettingsFromLangInfo(c.radix, c.dateFormat);
        EXPECT_EQ(s.DecimalSeparator, c.decimal) << c.dateFormat;
        EXPECT_EQ(s.DateSeparator, c.dateSeparator) << c.dateFormat;
        EXPECT_EQ(s.ShortDateFormat, c.shortDate) << c.dateFormat;
    }
}

// An uninstalled name must give the same '.', '/', MM/dd/yyyy defaults as C and POSIX.
TEST(SystemLocaleFormat, CLocaleAndUninstalledLocaleGiveDefaults) {
    auto system = CreatePlatformSystem();
    for (const char* name : {"C", "POSIX", "xx_XX.UTF-8"}) {
        // Only LC_ALL is set here, so the result rests on LC_ALL taking precedence over any LANG
        // already in the environment.
        ScopedEnv all("LC_ALL", name);
        TFormatSettings s = system->LocaleFormat();
        EXPECT_EQ(s.DecimalSeparator, u'.') << name;
        EXPECT_EQ(s.DateSeparator, u'/') << name;
        EXPECT_EQ(s.ShortDateFormat, u"MM/dd/yyyy") << name;
    }
}

TEST(SystemLocaleFormat, FrenchLocaleWhenInstalled) {
    // The locale is probed with newlocale and freed at once. The test skips rather than fails on
    // machines that lack it.
    locale_t probe = newlocale(LC_ALL_MASK, "fr_FR.UTF-8", static_cast<locale_t>(0));
    if (!probe) GTEST_SKIP() << "fr_FR.UTF-8 is not installed";
    freelocale(probe);
    ScopedEnv all("LC_ALL", "fr_FR.UTF-8");
    TFormatSettings s = CreatePlatformSystem()->LocaleFormat();
    EXPECT_EQ(s.DecimalSeparator, u',');
    EXPECT_EQ(s.DateSeparator, u'/');
    EXPECT_EQ(s.ShortDateFormat, u"dd/MM/yyyy");
}

// Records what the dispatch hands over; everything else is inert.
class RecordingSystem : public ISystem {
public:
    // Returns 1036 rather than 1033, so a caller can tell that the call reached this object and
    // not the platform system.
    LANGID UILanguage() override { return 1036; }
    int PlatformId() override { return VER_PLATFORM_WIN32_WINDOWS; }
    // Stores a copy of the line, flags and show state. It returns the address of processToken as
    // the process handle, which the tests compare against pi.hProcess.
    HANDLE StartProcess(std::u16string_view commandLine, DWORD creationFlags, bool show) override {
        started.push_back({WideString(commandLine), creationFlags, show});
        return &processToken;
    }
    DWORD Wait(HANDLE, DWORD) override { return WAIT_OBJECT_0; }
    bool ExitCode(HANDLE, DWORD& code) override {
        // The fixed code 7 is what GetExitCodeProcess must pass back through the dispatch.
        code = 7;
        return true;
    }
    // Each handle that reaches Close is appended here. An empty list shows that the dispatch
    // absorbed the close itself.
    bool Close(HANDLE h) override {
        closed.push_back(h);
        return true;
    }
    DWORD LastError() override { return 0; }
    void Sleep(DWORD) override {}
    DWORD TickCount() override { return 0; }
    int FindFirst(std::u16string_view, int, TSearchRec&, TFindDetail) override { return ERROR_FILE_NOT_FOUND; }
    int FindNext(TSearchRec&) override { return ERROR_FILE_NOT_FOUND; }
    void FindClose(TSearchRec&) override {}
    bool DirectoryExists(std::u16string_view) override { return false; }
    // Uses values that differ from the C defaults, so the tests can tell a settings load from this
    // object apart from a fallback.
    TFormatSettings LocaleFormat() override { return {u',', u'.', u"dd.MM.yyyy"}; }
    WideString ProgramName() override { return u"probe"; }

    struct Start {
        WideString line;
        DWORD flags;
        bool show;
    };
    // Calls are kept in order, so back() is the most recent start.
    std::vector<Start> started;
    std::vector<HANDLE> closed;
    // Only the address of processToken matters, as a non-null handle that belongs to this object.
    int processToken = 0;
};

class SystemDispatch : public ::testing::Test {
protected:
    // Installs the fake before each test body.
    void SetUp() override { SetSystem(&fake); }
    // Uninstalls before reloading, so the reload reads the real system. Otherwise later tests
    // would see the fake's ',' and dd.MM.yyyy settings.
    void TearDown() override {
        SetSystem(nullptr);
        ReloadFormatSettings();
    }
    // As a member, the fake outlives the test body that uses its address.
    RecordingSystem fake;
};

TEST_F(SystemDispatch, CallsGoToTheInstalledSystem) {
    EXPECT_EQ(GetSystemDefaultUILanguage(), 1036);
    EXPECT_EQ(Win32Platform(), VER_PLATFORM_WIN32_WINDOWS);
    // With no system installed, the calls fall back to one that reports VER_PLATFORM_WIN32_NT.
    SetSystem(nullptr);
    EXPECT_EQ(Win32Platform(), VER_PLATFORM_WIN32_NT);
}

TEST_F(SystemDispatch, CreateProcessComposesTheLineAndShowState) {
    struct Case {
        const char16_t* application;
        const char16_t* commandLine;
        DWORD startFlags;
        WORD showWindow;
        const char16_t* expectedLine;
        bool expectedShow;
    };
    const Case cases[] = {
        {nullptr, uR"(C:\pkg\sdi759.exe /S)", STARTF_USESHOWWINDOW, SW_HIDE, uR"(C:\pkg\sdi759.exe /S)", false},
        {nullptr, u"run.exe", STARTF_USESHOWWINDOW, SW_SHOWNORMAL, u"run.exe", true},
        {nullptr, u"run.exe", 0, SW_HIDE, u"run.exe", true},  // show state ignored without the flag
        // An application name replaces the program token of the command line.
        {uR"(C:\My Tools\x.exe)", uR"("old name" a "b c")", 0, 0, uR"("C:\My Tools\x.exe" a "b c")", true},
        {uR"(C:\x.exe)", nullptr, 0, 0, uR"("C:\x.exe")", true},
    };
    for (const Case& c : cases) {
        STARTUPINFOW si{};
        si.cb = 68;
        si.dwFlags = c.startFlags;
        si.wShowWindow = c.showWindow;
        PROCESS_INFORMATION pi{};
        // A copy is needed because CreateProcessW takes a writable command-line buffer.
        WideString line = c.commandLine ? WideString(c.commandLine) : WideString();
        ASSERT_EQ(CreateProcessW(c.application, c.commandLine ? line.data() : nullptr, nullptr, nullptr, FALSE,
                                 CREATE_NEW_CONSOLE, nullptr, nullptr, &si, &pi),
                  TRUE);
        ASSERT_FALSE(fake.started.empty());
        EXPECT_EQ(fake.started.back().line, c.expectedLine);
        EXPECT_EQ(fake.started.back().show, c.expectedShow);
        // The creation flags reach the system unchanged.
        EXPECT_EQ(fake.started.back().flags, CREATE_NEW_CONSOLE);
        EXPECT_EQ(pi.hProcess, &fake.processToken);
        // The dispatch makes up its own thread handle, distinct from the process handle. Its first
        // close never reaches the fake.
        EXPECT_NE(pi.hThread, nullptr);
        EXPECT_NE(pi.hThread, pi.hProcess);
        EXPECT_EQ(CloseHandle(pi.hThread), TRUE);
        EXPECT_TRUE(fake.closed.empty()) << "the thread handle belongs to the dispatch";
    }
}

TEST_F(SystemDispatch, NarrowCallConvertsFromTheCodePage) {
    char line[] = "C:\\caf\xe9\\run.exe \x80";  // cp1252: e-acute, euro sign
    STARTUPINFOA si{};
    PROCESS_INFORMATION pi{};
    ASSERT_EQ(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi), TRUE);
    // The expected line is the same text after conversion from the narrow code page to UTF-16.
    EXPECT_EQ(fake.started.back().line, u"C:\\caf\u00e9\\run.exe \u20ac");
    EXPECT_EQ(CloseHandle(pi.hThread), TRUE);
}

// The first close of the thread handle is consumed by the dispatch. The second close is forwarded
// as an ordinary handle, with the same value.
TEST_F(SystemDispatch, ThreadHandleClosesOnceThenReachesTheSystem) {
    WideString line = u"x";
    PROCESS_INFORMATION pi{};
    // A null STARTUPINFO is accepted.
    ASSERT_EQ(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi), TRUE);
    EXPECT_EQ(CloseHandle(pi.hThread), TRUE);
    EXPECT_TRUE(fake.closed.empty());
    CloseHandle(pi.hThread);  // a second close is no longer the dispatch's business
    ASSERT_EQ(fake.closed.size(), 1u);
    EXPECT_EQ(fake.closed[0], pi.hThread);
    DWORD code = 0;
    // The process handle goes to the fake's ExitCode, which reports 7.
    EXPECT_EQ(GetExitCodeProcess(pi.hProcess, &code), TRUE);
    EXPECT_EQ(code, 7u);
}

TEST_F(SystemDispatch, FormatSettingsLoadOverrideAndReload) {
    // Reload pulls the settings from the installed fake's LocaleFormat.
    ReloadFormatSettings();
    const TFormatSettings& loaded = FormatSettings();
    EXPECT_EQ(loaded.DecimalSeparator, u',');
    EXPECT_EQ(loaded.ShortDateFormat, u"dd.MM.yyyy");

    // Set overrides the loaded settings without touching the system.
    SetFormatSettings({u'#', u'-', u"yyyy-MM-dd"});
    EXPECT_EQ(FormatSettings().DecimalSeparator, u'#');
    EXPECT_EQ(FormatSettings().ShortDateFormat, u"yyyy-MM-dd");
    // A reference taken earlier stays readable (a worker may still hold it).
    EXPECT_EQ(loaded.DateSeparator, u'.');

    // Reload drops the override and returns to the system's values.
    ReloadFormatSettings();
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
}

// Each step between reads is taken as an unsigned 32-bit difference. Any step below 0x80000000
// counts as forward, even across a wrap: 0xFFFFFFF0 followed by 0x10 is a step of 0x20.
TEST(SystemClock, TickCountAdvancesAcrossSleep) {
    DWORD previous = GetTickCount();
    const DWORD start = previous;
    for (int i = 0; i < 1000; ++i) {
        DWORD now = GetTickCount();
        EXPECT_LT(DWORD(now - previous), 0x80000000u) << "went backwards";  // wrap-safe
        previous = now;
    }
    // After sleeping 20, at least 20 must have elapsed since the first read.
    Sleep(20);
    EXPECT_GE(DWORD(GetTickCount() - start), 20u);
}

}  // namespace

// Sits outside the anonymous namespace. It expects the file name of the running test binary, with
// no folder.
TEST(SystemProgramName, IsTheRunningFileWithoutItsFolder) {
    EXPECT_EQ(CreatePlatformSystem()->ProgramName(), u"framework_tests");
}
