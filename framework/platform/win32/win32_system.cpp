// The services on Windows: each call goes to its Win32 counterpart, paths and command lines as
// given (no drive mapping), text as UTF-16 on both sides.
//
// Implemented features:
//  - the system's user-interface language; the platform is always the NT family
//  - programs started by CreateProcessW with the command line as given (the platform's own search
//    for the program), the caller's creation flags, hidden through STARTF_USESHOWWINDOW + SW_HIDE;
//    the process handle is returned and the thread handle closed at once
//  - waits, exit codes, handle closing, sleeps and the tick count: the Win32 calls themselves
//  - the last error per thread, as the platform keeps it, and also left in GetLastError()
//  - folder listings by FindFirstFileExW (basic information, large fetches) with the platform's
//    own mask matching; the attribute mask excludes hidden, system and folder entries unless
//    asked for, "." and ".." report a plain folder, a symbolic link or junction counts as a
//    system entry (a walk that skips those never loops); a listing's handle is closed as soon as
//    its last entry has been read
//  - folder tests that follow links to their target
//  - the user's decimal separator, date separator and short date format, the defaults of
//    TFormatSettings where the locale gives none
//  - the program's name from its module file
// Not implemented: paths longer than MAX_PATH without the "\\?\" prefix (the platform refuses
//  them), "." and ".." at a drive's root (Windows does not list them there), a suspended or
//  debugged start (the thread handle is not handed out, so nothing could resume or debug it).
//
// Listings ask for the quicker basic information and large fetches of Windows 7 and later, and fall
// back to the plain listing on older systems.

#include "framework/platform/win32/windows_api.h"

#include <cstdint>
#include <string>

#include "framework/platform/shared/windows_rules.h"
#include "framework/platform/system.h"
#include "framework/platform/win32/win32_system.h"

namespace korvane {

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 on both sides");

// Per thread, as the platform keeps it; also left where a caller of the Win32 call would look.
thread_local DWORD t_lastError = 0;

template <class T>
T Fail(DWORD error, T result) {
    t_lastError = error;
    ::SetLastError(error);
    return result;
}

// The error of the Win32 call that just failed; never 0, so that a failure always reads as one.
DWORD FailedCallError() {
    const DWORD error = ::GetLastError();
    return error ? error : ERROR_GEN_FAILURE;
}

// A NUL-terminated copy for the W functions; nothing when the text holds a NUL of its own, which
// would silently cut it short.
bool ToWide(std::u16string_view text, std::wstring& out) {
    if (text.find(u'\0') != std::u16string_view::npos) return false;
    out.assign(reinterpret_cast<const wchar_t*>(text.data()), text.size());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Folder listings

bool IsDots(const wchar_t* name) { return name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0)); }

// The listing's attributes of one entry: the platform's own bits, limited to those the listing
// knows. A link (symbolic link, junction) is a system entry; other reparse points (cloud files,
// deduplicated files) are ordinary files and folders.
int AttributesOf(const WIN32_FIND_DATAW& data) {
    if (IsDots(data.cFileName)) return faDirectory;  // the folder itself and its parent, already reached
    int attr = static_cast<int>(data.dwFileAttributes) & (faReadOnly | faHidden | faSysFile | faDirectory | faArchive);
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && IsReparseTagNameSurrogate(data.dwReserved0))
        attr |= faSysFile;
    return attr;
}

// An open listing: the platform's search handle and the entry it gave last, not yet handed out.
struct Listing {
    Listing(HANDLE search, const WIN32_FIND_DATAW& first, int excluded, TFindDetail wanted)
        : handle(search), data(first), exclude(excluded), detail(wanted) {}
    ~Listing() { CloseSearch(); }
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;

    void CloseSearch() {
        if (handle != INVALID_HANDLE_VALUE) ::FindClose(handle);
        handle = INVALID_HANDLE_VALUE;
    }

    HANDLE handle;  // INVALID_HANDLE_VALUE once the folder has been read to its end
    WIN32_FIND_DATAW data;
    bool pending = true;  // `data` holds an entry not yet looked at
    const int exclude;
    const TFindDetail detail;
};

// Its type marks a TSearchRec handle as one of ours (std::get_deleter).
struct ListingDeleter {
    void operator()(Listing* listing) const { delete listing; }
};

// Fills `rec` with the next entry that survives the exclusion set; false with `error` set at the
// end of the folder (ERROR_NO_MORE_FILES) or on a failure.
bool NextEntry(Listing& listing, TSearchRec& rec, DWORD& error) {
    for (;;) {
        if (!listing.pending) {
            if (listing.handle == INVALID_HANDLE_VALUE) {
                error = ERROR_NO_MORE_FILES;
                return false;
            }
            if (!::FindNextFileW(listing.handle, &listing.data)) {
                error = FailedCallError();
                listing.CloseSearch();
                return false;
            }
        }
        listing.pending = false;
        const WIN32_FIND_DATAW& data = listing.data;
        int attr = AttributesOf(data);
        if (listing.detail == TFindDetail::Types) attr &= ~faReadOnly;
        if (attr & listing.exclude) continue;
        rec.Name.assign(reinterpret_cast<const char16_t*>(data.cFileName));
        rec.Attr = attr;
        rec.Size = listing.detail == TFindDetail::Full
                       ? static_cast<std::int64_t>((std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow)
                       : -1;
        return true;
    }
}

// Whether an existing path is a folder, a link followed to its target.
bool IsDirectory(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
    // A link's own attributes say nothing of its target: open it (no access needed) and ask that.
    const HANDLE target = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (target == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool directory =
        ::GetFileInformationByHandle(target, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    ::CloseHandle(target);
    return directory;
}

// ---------------------------------------------------------------------------------------------

class Win32System final : public ISystem {
public:
    LANGID UILanguage() override { return ::GetSystemDefaultUILanguage(); }

    // Every Windows this builds for is of the NT family.
    int PlatformId() override { return VER_PLATFORM_WIN32_NT; }

    HANDLE StartProcess(std::u16string_view commandLine, DWORD creationFlags, bool show) override {
        std::wstring line;  // CreateProcessW may write into it
        if (!ToWide(commandLine, line)) return Fail<HANDLE>(ERROR_INVALID_PARAMETER, nullptr);
        const std::vector<WideString> tokens = SplitCommandLine(commandLine);
        if (tokens.empty() || tokens[0].empty()) return Fail<HANDLE>(ERROR_FILE_NOT_FOUND, nullptr);

        ::STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!show) {
            startup.dwFlags = STARTF_USESHOWWINDOW;
            startup.wShowWindow = SW_HIDE;
        }
        // The thread handle is closed at once: a process started suspended or under our debugging
        // would wait forever.
        const DWORD flags = creationFlags & ~DWORD(CREATE_SUSPENDED | DEBUG_PROCESS | DEBUG_ONLY_THIS_PROCESS);
        ::PROCESS_INFORMATION process{};
        if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, flags, nullptr, nullptr, &startup,
                              &process))
            return Fail<HANDLE>(FailedCallError(), nullptr);
        ::CloseHandle(process.hThread);
        return process.hProcess;
    }

    DWORD Wait(HANDLE h, DWORD milliseconds) override {
        const DWORD result = ::WaitForSingleObject(h, milliseconds);
        return result == WAIT_FAILED ? Fail(FailedCallError(), result) : result;
    }

    bool ExitCode(HANDLE h, DWORD& code) override {
        DWORD exitCode = 0;
        if (!::GetExitCodeProcess(h, &exitCode)) return Fail(FailedCallError(), false);
        code = exitCode;
        return true;
    }

    bool Close(HANDLE h) override { return ::CloseHandle(h) || Fail(FailedCallError(), false); }

    DWORD LastError() override { return t_lastError; }

    void Sleep(DWORD milliseconds) override { ::Sleep(milliseconds); }

    DWORD TickCount() override { return ::GetTickCount(); }  // wraps after 49.7 days

    int FindFirst(std::u16string_view pattern, int attr, TSearchRec& rec, TFindDetail detail) override {
        rec.FindHandle.reset();
        rec.ExcludeAttr = (faHidden | faSysFile | faVolumeID | faDirectory) & ~attr;

        std::wstring widePattern;
        if (!ToWide(pattern, widePattern)) return Fail(ERROR_INVALID_NAME, static_cast<int>(ERROR_INVALID_NAME));
        WIN32_FIND_DATAW first;
        // Short names are never read, so the file system need not look them up.
        HANDLE search = ::FindFirstFileExW(widePattern.c_str(), FindExInfoBasic, &first, FindExSearchNameMatch,
                                           nullptr, FIND_FIRST_EX_LARGE_FETCH);
        // Before Windows 7 neither the basic information nor large fetches exist.
        if (search == INVALID_HANDLE_VALUE && ::GetLastError() == ERROR_INVALID_PARAMETER)
            search = ::FindFirstFileW(widePattern.c_str(), &first);
        if (search == INVALID_HANDLE_VALUE) {
            const DWORD error = FailedCallError();
            return Fail(error, static_cast<int>(error));
        }
        std::shared_ptr<Listing> listing(new Listing(search, first, rec.ExcludeAttr, detail), ListingDeleter{});
        DWORD error = 0;
        if (!NextEntry(*listing, rec, error)) {
            // Entries that were all excluded: nothing found, as for a mask that matches nothing.
            if (error == ERROR_NO_MORE_FILES) error = ERROR_FILE_NOT_FOUND;
            return Fail(error, static_cast<int>(error));
        }
        rec.FindHandle = std::move(listing);
        return 0;
    }

    int FindNext(TSearchRec& rec) override {
        if (!rec.FindHandle || !std::get_deleter<ListingDeleter>(rec.FindHandle))
            return Fail(ERROR_INVALID_HANDLE, static_cast<int>(ERROR_INVALID_HANDLE));
        DWORD error = 0;
        if (!NextEntry(*static_cast<Listing*>(rec.FindHandle.get()), rec, error))
            return Fail(error, static_cast<int>(error));
        return 0;
    }

    void FindClose(TSearchRec& rec) override { rec.FindHandle.reset(); }

    bool DirectoryExists(std::u16string_view path) override {
        std::wstring widePath;
        return !path.empty() && ToWide(path, widePath) && IsDirectory(widePath);
    }

    TFormatSettings LocaleFormat() override {
        TFormatSettings settings;
        wchar_t text[128];  // the longest of these the platform allows is 80
        if (ReadLocale(LOCALE_SDECIMAL, text)) settings.DecimalSeparator = static_cast<char16_t>(text[0]);
        if (ReadLocale(LOCALE_SDATE, text)) settings.DateSeparator = static_cast<char16_t>(text[0]);
        if (ReadLocale(LOCALE_SSHORTDATE, text)) settings.ShortDateFormat = reinterpret_cast<const char16_t*>(text);
        return settings;
    }

    WideString ProgramName() override {
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
            if (length == 0) return {};
            if (length < path.size()) {
                path.resize(length);
                break;
            }
            if (path.size() >= 32768) return {};  // longer than any path the platform has
            path.resize(path.size() * 2);         // cut short: ask again with more room
        }
        const std::size_t slash = path.find_last_of(L"\\/");
        WideString name(reinterpret_cast<const char16_t*>(path.c_str()) +
                        (slash == std::wstring::npos ? 0 : slash + 1));
        if (auto dot = name.rfind(u'.'); dot != WideString::npos && dot > 0) name.erase(dot);
        return name;
    }

private:
    // One locale value, not empty; false when the locale has none.
    template <std::size_t N>
    static bool ReadLocale(LCTYPE type, wchar_t (&text)[N]) {
        return ::GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, static_cast<int>(N)) > 1;
    }
};

}  // namespace

std::unique_ptr<ISystem> CreateWin32System() { return std::make_unique<Win32System>(); }

}  // namespace korvane
