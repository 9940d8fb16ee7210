// The Windows services on the real platform: processes started by cmd.exe, listings of a temporary
// folder made with the Win32 calls, the locale and the program's name.
#ifdef _WIN32

#include "framework/platform/win32/windows_api.h"

#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/strings.h"
#include "framework/platform/system.h"
#include "framework/platform/win32/win32_system.h"

// Inside the namespace, the calling code's names (GetLastError, CloseHandle...) are the framework's.
namespace korvane {
namespace {

// Reinterprets the framework's UTF-16 text as wchar_t for the Win32 calls, which holds because
// wchar_t is 16 bits on Windows.
const wchar_t* Wide(const WideString& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
// Built from c_str, so the copy stops at the first NUL in the source.
WideString FromWide(const std::wstring& s) { return WideString(reinterpret_cast<const char16_t*>(s.c_str())); }

// The Windows services in force for the test, whatever the program's wiring chose.
class Win32SystemTest : public ::testing::Test {
protected:
    // Installs these services as the process-wide system, so the framework calls below
    // (GetLastError, FindFirst, StartProcess...) reach them.
    void SetUp() override { SetSystem(FSystem.get()); }
    // Cleared before FSystem is destroyed, so the global never points at a freed object between
    // tests.
    void TearDown() override { SetSystem(nullptr); }

    // Each test gets its own fresh instance, created before SetUp runs.
    std::unique_ptr<ISystem> FSystem = CreateWin32System();
};

// ---------------------------------------------------------------------------------------------
// Processes

class Win32Processes : public Win32SystemTest {
protected:
    // Goes through the framework's CreateProcessW, not the Win32 one. On success the caller owns
    // both handles in pi and must close them.
    static BOOL Start(const WideString& commandLine, PROCESS_INFORMATION& pi) {
        STARTUPINFOW si{};
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_HIDE;
        // A copy, because CreateProcessW may write into its command-line buffer.
        WideString writable = commandLine;
        return CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                              &si, &pi);
    }

    // cmd.exe by its full path, in quotes (the system folder may hold a space).
    static WideString Cmd() {
        wchar_t folder[MAX_PATH];
        // The returned length excludes the terminating NUL, so it sizes the copy on the next lines
        // exactly.
        const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
        WideString cmd = u"\"";
        cmd += FromWide(std::wstring(folder, length));
        cmd += u"\\cmd.exe\"";
        return cmd;
    }
};

// The same kind of child is started three ways: a bare name with ".exe", a bare name without it,
// and a quoted full path.
TEST_F(Win32Processes, ExitCodesComeBack) {
    struct Case {
        WideString commandLine;
        DWORD code;
    };
    const Case cases[] = {
        {u"cmd.exe /c exit 3", 3},
        {u"cmd /c exit 0", 0},  // the platform adds ".exe" and searches the system folder
        {Cmd() + u" /c exit 255", 255},
    };
    for (const Case& c : cases) {
        PROCESS_INFORMATION pi{};
        ASSERT_EQ(Start(c.commandLine, pi), TRUE) << WideToUtf8(c.commandLine) << ": error " << GetLastError();
        // Only the process handle is needed, so the thread handle is closed at once.
        EXPECT_EQ(CloseHandle(pi.hThread), TRUE);
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), DWORD{WAIT_OBJECT_0});
        // Preset to a value no case expects, so a call that reports success without writing the
        // code still fails the check.
        DWORD code = 12345;
        EXPECT_EQ(GetExitCodeProcess(pi.hProcess, &code), TRUE);
        EXPECT_EQ(code, c.code) << WideToUtf8(c.commandLine);
        EXPECT_EQ(CloseHandle(pi.hProcess), TRUE);
    }
}

TEST_F(Win32Processes, RunningProcessTimesOutUntilItEnds) {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
    // The process id in the name keeps test runs in separate processes from sharing one gate file.
    const std::wstring gate = std::wstring(temp) + L"korvane-gate-" + std::to_wstring(::GetCurrentProcessId());
    ::DeleteFileW(gate.c_str());
    // Loops until the gate file exists.
    PROCESS_INFORMATION pi{};
    // A /l loop with step 0 never reaches its end, so the child only exits, with code 7, once the
    // gate file appears.
    ASSERT_EQ(Start(u"cmd.exe /c \"for /l %i in (0,0,1) do @if exist " + FromWide(gate) + u" exit 7\"", pi), TRUE)
        << GetLastError();
    // A zero timeout only polls: the child is still looping because the gate was deleted just
    // before the start.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), DWORD{WAIT_TIMEOUT});
    DWORD code = 0;
    EXPECT_EQ(GetExitCodeProcess(pi.hProcess, &code), TRUE);
    EXPECT_EQ(code, DWORD{STILL_ACTIVE});

    // CREATE_NEW fails if the file exists, which is why any leftover gate was deleted before the
    // child started.
    const HANDLE file =
        ::CreateFileW(gate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
    // After the gate appears, the wait returns once the loop sees the file and exits.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), DWORD{WAIT_OBJECT_0});
    EXPECT_EQ(GetExitCodeProcess(pi.hProcess, &code), TRUE);
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(CloseHandle(pi.hProcess), TRUE);
    EXPECT_EQ(CloseHandle(pi.hThread), TRUE);
    ::DeleteFileW(gate.c_str());
}

// Each case checks that the failing start returns no process and leaves the expected error as the
// last error.
TEST_F(Win32Processes, ProgramsThatCannotStartReportWhy) {
    struct Case {
        WideString commandLine;
        DWORD error;
    };
    const Case cases[] = {
        {u"korvane-no-such-program.exe /c exit 0", ERROR_FILE_NOT_FOUND},
        {u"", ERROR_FILE_NOT_FOUND},
        {u"  \"\" /c exit 0", ERROR_FILE_NOT_FOUND},
        {u"cmd.exe /c exit 0" + WideString(1, u'\0') + u"x", ERROR_INVALID_PARAMETER},  // would run cut short
    };
    for (const Case& c : cases) {
        PROCESS_INFORMATION pi{};
        // The services' own call: the dispatch layer reads the command line only to its NUL.
        EXPECT_EQ(System().StartProcess(c.commandLine, 0, false), nullptr) << WideToUtf8(c.commandLine);
        EXPECT_EQ(GetLastError(), c.error) << WideToUtf8(c.commandLine);
        // Only strings without a NUL also go through Start, because that path would see just the
        // part before the NUL.
        if (c.commandLine.find(u'\0') == WideString::npos) {
            // Both paths must fail with the same error for the same command line.
            EXPECT_EQ(Start(c.commandLine, pi), FALSE);
            EXPECT_EQ(GetLastError(), c.error) << WideToUtf8(c.commandLine);
        }
    }

    // A folder that does not exist: the platform's search tells "path" (Windows) or "file" (Wine).
    EXPECT_EQ(System().StartProcess(u"C:\\korvane-no-such-folder\\program.exe", 0, false), nullptr);
    // Either error is accepted, as the comment above explains.
    EXPECT_TRUE(GetLastError() == ERROR_PATH_NOT_FOUND || GetLastError() == ERROR_FILE_NOT_FOUND) << GetLastError();
}

TEST_F(Win32Processes, BadHandlesFailWithTheirErrorOnTheirThreadOnly) {
    DWORD code = 0;
    // A null handle makes the wait fail and sets ERROR_INVALID_HANDLE.
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), DWORD{WAIT_FAILED});
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});
    EXPECT_EQ(GetExitCodeProcess(nullptr, &code), FALSE);
    EXPECT_EQ(CloseHandle(nullptr), FALSE);
    // CloseHandle leaves ERROR_INVALID_HANDLE as the last error, and the check after the thread
    // relies on that value.
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE});

    DWORD otherThreadError = 0;
    // The thread's failed start sets only that thread's last error. join() makes otherThreadError
    // safe to read afterwards.
    std::thread([&] {
        EXPECT_EQ(System().StartProcess(u"korvane-no-such-program.exe", 0, false), nullptr);
        otherThreadError = GetLastError();
    }).join();
    EXPECT_EQ(otherThreadError, DWORD{ERROR_FILE_NOT_FOUND});
    // The main thread's error must still be ERROR_INVALID_HANDLE from CloseHandle, which shows
    // that the last error is kept per thread.
    EXPECT_EQ(GetLastError(), DWORD{ERROR_INVALID_HANDLE}) << "another thread's failure showed here";
}

// ---------------------------------------------------------------------------------------------
// Folder listings

struct Entry {
    std::string name;
    int attr;
    // Defaulted equality, so EXPECT_EQ can compare whole entries by name and attributes.
    bool operator==(const Entry&) const = default;
};

// Collects entries in the order the listing returns them and stops at the first nonzero result.
// FindClose runs even when FindFirst failed.
std::vector<Entry> List(const WideString& pattern, int attr, TFindDetail detail = TFindDetail::Full) {
    std::vector<Entry> entries;
    TSearchRec rec;
    for (int r = FindFirst(pattern, attr, rec, detail); r == 0; r = FindNext(rec)) {
        entries.push_back({WideToUtf8(rec.Name), rec.Attr});
    }
    FindClose(rec);
    return entries;
}

// A name seen twice keeps only its last attributes, so callers that must catch duplicates also
// compare sizes.
std::map<std::string, int> ByName(const std::vector<Entry>& entries) {
    std::map<std::string, int> result;
    for (const Entry& e : entries) result[e.name] = e.attr;
    return result;
}

// A fresh folder under the temporary folder with one entry of each kind the listing tells apart;
// removed with everything in it.
class Win32Listing : public Win32SystemTest {
protected:
    // The pid separates processes and the static counter separates tests within one process, so
    // every test starts in an empty folder.
    void SetUp() override {
        Win32SystemTest::SetUp();
        wchar_t temp[MAX_PATH];
        ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
        static int counter = 0;
        // For example, pid 4100 gives "korvane-sys-4100-1" for the first test and
        // "korvane-sys-4100-2" for the next.
        FDir = FromWide(std::wstring(temp) + L"korvane-sys-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                        std::to_wstring(++counter));
        ASSERT_TRUE(::CreateDirectoryW(Wide(FDir), nullptr)) << ::GetLastError();
        MakeFolder(u"sub", 0);
        MakeFolder(u"hidden_dir", FILE_ATTRIBUTE_HIDDEN);
        MakeFile(u"plain.txt", "12345", FILE_ATTRIBUTE_ARCHIVE);
        MakeFile(u"hidden.txt", "h", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
        MakeFile(u"system.sys", "s", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_SYSTEM);
        MakeFile(u"readonly.txt", "r", FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
        // The upper-case name lets the "*.exe" pattern test show that matching ignores case.
        MakeFile(u"TOOL.EXE", "MZ", FILE_ATTRIBUTE_ARCHIVE);
    }

    // Errors are ignored throughout, so a partial setup is still cleaned up as far as possible.
    void TearDown() override {
        namespace fs = std::filesystem;
        std::error_code ignored;
        // Read-only entries must be made writable to be removed.
        for (auto it = fs::recursive_directory_iterator(fs::path(Wide(FDir)), ignored);
             it != fs::recursive_directory_iterator(); it.increment(ignored))
            ::SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
        // Removal comes after the attribute reset above, and the base TearDown comes last so the
        // system stays installed until then.
        fs::remove_all(fs::path(Wide(FDir)), ignored);
        Win32SystemTest::TearDown();
    }

    // Joins a name to the test folder with a backslash, as in *this / u"sub".
    WideString operator/(const WideString& name) const { return FDir + u"\\" + name; }

    // CreateDirectoryW takes no attributes, so any attributes are set afterwards. Passing 0 leaves
    // the new folder's defaults.
    void MakeFolder(const WideString& name, DWORD attributes) {
        ASSERT_TRUE(::CreateDirectoryW(Wide(*this / name), nullptr)) << ::GetLastError();
        if (attributes) {
            ASSERT_TRUE(::SetFileAttributesW(Wide(*this / name), attributes)) << ::GetLastError();
        }
    }

    // The attributes go to CreateFileW at creation. The content length gives Size in the listing,
    // for example 5 for plain.txt.
    void MakeFile(const WideString& name, const std::string& content, DWORD attributes) {
        const HANDLE file =
            ::CreateFileW(Wide(*this / name), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << ::GetLastError();
        DWORD written = 0;
        EXPECT_TRUE(::WriteFile(file, content.data(), DWORD(content.size()), &written, nullptr));
        ::CloseHandle(file);
    }

    WideString FDir;
};

// The attributes each entry in the test folder should show in a full listing with faAnyFile, the
// dot entries included.
const std::map<std::string, int> kAllEntries = {
    {".", faDirectory},
    {"..", faDirectory},
    {"sub", faDirectory},
    {"hidden_dir", faDirectory | faHidden},
    {"plain.txt", faArchive},
    {"hidden.txt", faArchive | faHidden},
    {"system.sys", faArchive | faSysFile},
    {"readonly.txt", faArchive | faReadOnly},
    {"TOOL.EXE", faArchive},
};

// Hidden, system and directory entries are listed only when the mask holds their bit. For example,
// faHidden | faDirectory drops only system.sys.
TEST_F(Win32Listing, AttributeMasksSelectEntries) {
    struct Case {
        int mask;
        int excludedAttributes;  // an entry carrying any of these is not listed
    };
    const Case cases[] = {
        {faAnyFile, 0},
        {faHidden | faDirectory, faSysFile},
        {faDirectory, faHidden | faSysFile},
        {0, faHidden | faSysFile | faDirectory},
        {faReadOnly | faArchive, faHidden | faSysFile | faDirectory},  // those bits never exclude
    };
    for (const Case& c : cases) {
        std::map<std::string, int> expected;
        for (const auto& [name, attr] : kAllEntries)
            if (!(attr & c.excludedAttributes)) expected[name] = attr;
        std::vector<Entry> listed = List(FDir + u"\\*", c.mask);
        EXPECT_EQ(ByName(listed), expected) << "mask " << c.mask;
        // ByName merges duplicates, so only this size check can catch an entry listed twice.
        EXPECT_EQ(listed.size(), expected.size()) << "mask " << c.mask << ": an entry came twice";
    }
}

TEST_F(Win32Listing, DotEntriesComeFirstAndSizesAreReported) {
    std::vector<Entry> listed = List(FDir + u"\\*", faAnyFile);
    ASSERT_GE(listed.size(), 2u);
    // The "." and ".." entries must come first and in that order, whatever else the folder holds.
    EXPECT_EQ(listed[0], (Entry{".", faDirectory}));
    EXPECT_EQ(listed[1], (Entry{"..", faDirectory}));
    // The dots stand for folders already reached: plain folders even inside a hidden one.
    EXPECT_EQ(ByName(List(*this / u"hidden_dir\\*", faDirectory)),
              (std::map<std::string, int>{{".", faDirectory}, {"..", faDirectory}}));

    TSearchRec rec;
    // A pattern naming a single file lists just that file.
    ASSERT_EQ(FindFirst(*this / u"plain.txt", faAnyFile, rec), 0);
    EXPECT_EQ(rec.Name, u"plain.txt");
    // "12345" was written to plain.txt, so its size is 5.
    EXPECT_EQ(rec.Size, 5);
    // With the only match used up, FindNext reports ERROR_NO_MORE_FILES.
    EXPECT_EQ(FindNext(rec), static_cast<int>(ERROR_NO_MORE_FILES));
    EXPECT_EQ(FindNext(rec), static_cast<int>(ERROR_NO_MORE_FILES)) << "the end of a listing stays the end";
    FindClose(rec);
}

// For each mask, the Types detail must yield the same names in the same order as Full. Only the
// read-only bit and the size differ.
TEST_F(Win32Listing, TypesOnlyListingLeavesOutReadOnlyAndSize) {
    for (int mask : {faAnyFile, faHidden | faDirectory, faReadOnly}) {
        const std::vector<Entry> full = List(FDir + u"\\*", mask);
        std::vector<Entry> types;
        TSearchRec rec;
        for (int r = FindFirst(FDir + u"\\*", mask, rec, TFindDetail::Types); r == 0; r = FindNext(rec)) {
            types.push_back({WideToUtf8(rec.Name), rec.Attr});
            // The Types detail reports no size, shown as -1.
            EXPECT_EQ(rec.Size, -1) << types.back().name;
        }
        FindClose(rec);
        ASSERT_EQ(types.size(), full.size()) << "mask " << mask;
        for (std::size_t i = 0; i < full.size(); ++i) {
            EXPECT_EQ(types[i].name, full[i].name) << "the same order";
            // For example, readonly.txt is faArchive | faReadOnly in the full listing but only
            // faArchive here.
            EXPECT_EQ(types[i].attr, full[i].attr & ~faReadOnly) << full[i].name;
        }
    }
}

TEST_F(Win32Listing, PatternsAndFailures) {
    // "*.exe" matches TOOL.EXE despite the case. The next line shows that "/" works as a separator
    // and "?" matches one character.
    EXPECT_EQ(ByName(List(FDir + u"\\*.exe", faAnyFile)), (std::map<std::string, int>{{"TOOL.EXE", faArchive}}));
    EXPECT_EQ(ByName(List(FDir + u"/?lain.*", faAnyFile)), (std::map<std::string, int>{{"plain.txt", faArchive}}));

    struct Case {
        WideString pattern;
        int attr;
        DWORD error;
    };
    const Case cases[] = {
        {FDir + u"\\*.none", faAnyFile, ERROR_FILE_NOT_FOUND},
        {FDir + u"\\hidden.txt", 0, ERROR_FILE_NOT_FOUND},  // found, but excluded
        {FDir + u"\\missing\\*", faAnyFile, ERROR_PATH_NOT_FOUND},
        {FDir + u"\\*" + WideString(1, u'\0'), faAnyFile, ERROR_INVALID_NAME},
    };
    for (const Case& c : cases) {
        TSearchRec rec;
        // FindFirst returns the same error it leaves as the last error. A failed listing holds no
        // handle, and FindClose on it is still called.
        EXPECT_EQ(FindFirst(c.pattern, c.attr, rec), static_cast<int>(c.error)) << WideToUtf8(c.pattern);
        EXPECT_EQ(GetLastError(), c.error) << WideToUtf8(c.pattern);
        EXPECT_EQ(rec.FindHandle, nullptr);
        FindClose(rec);
    }

    TSearchRec fresh;
    // A default-constructed record holds no listing, so FindNext reports ERROR_INVALID_HANDLE.
    EXPECT_EQ(FindNext(fresh), static_cast<int>(ERROR_INVALID_HANDLE));
    TSearchRec foreign;
    foreign.FindHandle = std::make_shared<int>(0);  // not a listing
    // A handle that is not a listing is rejected with the same error.
    EXPECT_EQ(FindNext(foreign), static_cast<int>(ERROR_INVALID_HANDLE));
}

TEST_F(Win32Listing, LinksAreSystemEntriesAndLeadToTheirTarget) {
    // The directory flag makes a folder link. The unprivileged flag lets it be made without
    // administrator rights where the platform allows it.
    const DWORD flags = SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    // Some platforms (Wine 8) report success and make nothing.
    if (!::CreateSymbolicLinkW(Wide(*this / u"link"), Wide(*this / u"sub"), flags) ||
        ::GetFileAttributesW(Wide(*this / u"link")) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "symbolic links cannot be made here";
    const std::map<std::string, int> listed = ByName(List(FDir + u"\\l*", faAnyFile));
    ASSERT_EQ(listed.count("link"), 1u);
    // The link is reported with the system bit set.
    EXPECT_TRUE(listed.at("link") & faSysFile);
    // A mask without faSysFile leaves the link out, as the message says.
    EXPECT_TRUE(List(FDir + u"\\l*", faHidden | faDirectory).empty()) << "a walk skipping system entries enters it";
    // DirectoryExists follows the link to its target, so the answer tracks sub. The next lines
    // remove the empty sub and expect false.
    EXPECT_TRUE(DirectoryExists(*this / u"link"));
    ASSERT_TRUE(::RemoveDirectoryW(Wide(*this / u"sub")));
    EXPECT_FALSE(DirectoryExists(*this / u"link")) << "a link to nothing";
}

TEST_F(Win32Listing, FoldersAreToldFromFilesAndMissingPaths) {
    struct Case {
        WideString path;
        bool exists;
    };
    const Case cases[] = {
        {FDir, true},
        {FDir + u"\\", true},
        {FDir + u"/sub", true},
        {*this / u"hidden_dir", true},
        {*this / u"plain.txt", false},
        {*this / u"missing", false},
        {u"", false},
        {*this / u"sub" + WideString(1, u'\0') + u"x", false},  // not "sub" cut short
    };
    // Folders count only when the whole string names one. Trailing and forward slashes are
    // accepted, while files, empty strings and embedded NULs give false.
    for (const Case& c : cases) EXPECT_EQ(DirectoryExists(c.path), c.exists) << WideToUtf8(c.path);
}

// ---------------------------------------------------------------------------------------------
// Locale and program

// The values the locale gives through the newer, name-based call.
WideString LocaleValue(LCTYPE type) {
    wchar_t text[128];
    // The returned count includes the terminating NUL, and 0 means failure. For example, "." gives
    // 2, and length - 1 keeps one character.
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text, 128);
    return length > 1 ? FromWide(std::wstring(text, length - 1)) : WideString();
}

TEST_F(Win32SystemTest, LocaleFormatIsTheUsersLocale) {
    const TFormatSettings settings = FSystem->LocaleFormat();
    const WideString decimal = LocaleValue(LOCALE_SDECIMAL), date = LocaleValue(LOCALE_SDATE);
    ASSERT_FALSE(decimal.empty());
    ASSERT_FALSE(date.empty());
    // Only the first character of each separator is compared.
    EXPECT_EQ(settings.DecimalSeparator, decimal[0]);
    EXPECT_EQ(settings.DateSeparator, date[0]);
    EXPECT_EQ(settings.ShortDateFormat, LocaleValue(LOCALE_SSHORTDATE));
    // A short date format must contain day, month and year fields.
    for (char16_t field : {u'd', u'M', u'y'})
        EXPECT_NE(settings.ShortDateFormat.find(field), WideString::npos) << WideToUtf8(settings.ShortDateFormat);

    // ReloadFormatSettings refreshes the global settings, which must then agree with what
    // LocaleFormat returned.
    ReloadFormatSettings();
    EXPECT_EQ(FormatSettings().ShortDateFormat, settings.ShortDateFormat);
}

TEST_F(Win32SystemTest, ProgramLanguageAndPlatform) {
    wchar_t module[MAX_PATH];
    // The length excludes the NUL, so the path copy below is exact.
    const DWORD length = ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    ASSERT_GT(length, 0u);
    const WideString name = ProgramName();
    // The program name is the module file's stem: for example, "C:\\t\\tests.exe" gives "tests",
    // with no folder and no extension.
    EXPECT_EQ(name, FromWide(std::filesystem::path(std::wstring(module, length)).stem().wstring()));
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find_first_of(u"\\/"), WideString::npos);

    // The framework's call must agree with the Win32 call named with the leading ::.
    EXPECT_EQ(GetSystemDefaultUILanguage(), ::GetSystemDefaultUILanguage());
    // The platform is reported as NT.
    EXPECT_EQ(Win32Platform(), VER_PLATFORM_WIN32_NT);
}

}  // namespace
}  // namespace korvane

#endif  // _WIN32
