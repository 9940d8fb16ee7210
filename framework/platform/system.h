// Operating-system services the components and the utility call, shaped like the desktop
// platform's own calls so that the calling code stays the same on every platform. Each call goes
// through the ISystem in force: posix/ on Linux, a test double where a test installs one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/types.h"

#include "framework/core/win32_names_begin.h"

namespace korvane {

// The platform's own types where it has them, so that a program seeing both <windows.h> and these
// names finds one type behind each.
#ifdef _WIN32
using DWORD = unsigned long;
#else
using DWORD = std::uint32_t;
#endif
using WORD = unsigned short;
using BOOL = int;
using LANGID = WORD;
using HANDLE = void*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD STILL_ACTIVE = 259;
constexpr DWORD CREATE_NEW_CONSOLE = 0x10;
constexpr DWORD CREATE_NO_WINDOW = 0x08000000;
constexpr DWORD STARTF_USESHOWWINDOW = 0x1;
constexpr WORD SW_HIDE = 0;
constexpr WORD SW_SHOWNORMAL = 1;
constexpr WORD SW_SHOW = 5;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_BAD_EXE_FORMAT = 193;
constexpr int VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr int VER_PLATFORM_WIN32_NT = 2;

template <class Char>
struct STARTUPINFO_T {
    DWORD cb = 0;
    Char* lpReserved = nullptr;
    Char* lpDesktop = nullptr;
    Char* lpTitle = nullptr;
    DWORD dwX = 0, dwY = 0, dwXSize = 0, dwYSize = 0, dwXCountChars = 0, dwYCountChars = 0;
    DWORD dwFillAttribute = 0;
    DWORD dwFlags = 0;
    WORD wShowWindow = 0;
    WORD cbReserved2 = 0;
    std::uint8_t* lpReserved2 = nullptr;
    HANDLE hStdInput = nullptr, hStdOutput = nullptr, hStdError = nullptr;
};
using STARTUPINFOW = STARTUPINFO_T<char16_t>;
using STARTUPINFOA = STARTUPINFO_T<char>;

struct PROCESS_INFORMATION {
    HANDLE hProcess = nullptr;
    HANDLE hThread = nullptr;
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;
};

// File attributes of the folder listing.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faVolumeID = 0x08;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faAnyFile = 0x3F;

// What a listing reports of each entry. Types: the name and the attributes the folder itself
// records (directory, hidden, system, archive), without the read-only bit and the size (-1), which
// on some platforms cost one more call per entry. A walk that only needs names and folders asks
// for Types.
enum class TFindDetail { Full, Types };

// One entry of a folder listing, and the open listing behind it.
struct TSearchRec {
    WideString Name;
    int Attr = 0;
    std::int64_t Size = 0;
    int ExcludeAttr = 0;
    std::shared_ptr<void> FindHandle;
};

// Locale settings the edits read.
struct TFormatSettings {
    char16_t DecimalSeparator = u'.';
    char16_t DateSeparator = u'/';
    WideString ShortDateFormat = u"dd/MM/yyyy";
};

// What a platform provides. Implementations: posix/ (Linux); tests may install their own.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual LANGID UILanguage() = 0;
    virtual int PlatformId() = 0;
    // Starts `commandLine` (Windows quoting rules); hidden/new-console flags are accepted.
    // Returns the process handle or nullptr with LastError() set.
    virtual HANDLE StartProcess(std::u16string_view commandLine, DWORD creationFlags, bool show) = 0;
    virtual DWORD Wait(HANDLE h, DWORD milliseconds) = 0;
    virtual bool ExitCode(HANDLE h, DWORD& code) = 0;
    virtual bool Close(HANDLE h) = 0;
    virtual DWORD LastError() = 0;
    virtual void Sleep(DWORD milliseconds) = 0;
    virtual DWORD TickCount() = 0;
    // Folder listing on a Windows pattern ("C:\dir\*"); 0 when an entry was found. Each listing
    // reads the folder as it is when it is opened.
    virtual int FindFirst(std::u16string_view pattern, int attr, TSearchRec& rec, TFindDetail detail) = 0;
    virtual int FindNext(TSearchRec& rec) = 0;
    virtual void FindClose(TSearchRec& rec) = 0;
    virtual bool DirectoryExists(std::u16string_view path) = 0;
    virtual TFormatSettings LocaleFormat() = 0;
    // The running program's file name without folder and extension ("driverupdate").
    virtual WideString ProgramName() = 0;
};

// Another system's services passed through, as a base for one that changes a few answers (a
// fixed language, sleeps that return at once) and installs itself while it lives.
class TForwardingSystem : public ISystem {
public:
    explicit TForwardingSystem(std::unique_ptr<ISystem> owned) : FOwned(std::move(owned)), FInner(*FOwned) {}
    explicit TForwardingSystem(ISystem& borrowed) : FInner(borrowed) {}

    LANGID UILanguage() override { return FInner.UILanguage(); }
    int PlatformId() override { return FInner.PlatformId(); }
    HANDLE StartProcess(std::u16string_view commandLine, DWORD flags, bool show) override {
        return FInner.StartProcess(commandLine, flags, show);
    }
    DWORD Wait(HANDLE h, DWORD milliseconds) override { return FInner.Wait(h, milliseconds); }
    bool ExitCode(HANDLE h, DWORD& code) override { return FInner.ExitCode(h, code); }
    bool Close(HANDLE h) override { return FInner.Close(h); }
    DWORD LastError() override { return FInner.LastError(); }
    void Sleep(DWORD milliseconds) override { FInner.Sleep(milliseconds); }
    DWORD TickCount() override { return FInner.TickCount(); }
    int FindFirst(std::u16string_view pattern, int attr, TSearchRec& rec, TFindDetail detail) override {
        return FInner.FindFirst(pattern, attr, rec, detail);
    }
    int FindNext(TSearchRec& rec) override { return FInner.FindNext(rec); }
    void FindClose(TSearchRec& rec) override { FInner.FindClose(rec); }
    bool DirectoryExists(std::u16string_view path) override { return FInner.DirectoryExists(path); }
    TFormatSettings LocaleFormat() override { return FInner.LocaleFormat(); }
    WideString ProgramName() override { return FInner.ProgramName(); }

protected:
    ISystem& Inner() { return FInner; }

private:
    std::unique_ptr<ISystem> FOwned;
    ISystem& FInner;
};

ISystem& System();
// Installs another implementation (tests); nullptr restores the platform's own.
void SetSystem(ISystem* system);

// ---------------------------------------------------------------------------------------------
// The platform calls, as the calling code spells them.

LANGID GetSystemDefaultUILanguage();
BOOL CreateProcessW(const char16_t* applicationName, char16_t* commandLine, void* processAttributes,
                    void* threadAttributes, BOOL inheritHandles, DWORD creationFlags, void* environment,
                    const char16_t* currentDirectory, STARTUPINFOW* startupInfo,
                    PROCESS_INFORMATION* processInformation);
BOOL CreateProcessA(const char* applicationName, char* commandLine, void* processAttributes,
                    void* threadAttributes, BOOL inheritHandles, DWORD creationFlags, void* environment,
                    const char* currentDirectory, STARTUPINFOA* startupInfo,
                    PROCESS_INFORMATION* processInformation);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
BOOL CloseHandle(HANDLE handle);
DWORD GetLastError();
void Sleep(DWORD milliseconds);
DWORD GetTickCount();
int Win32Platform();

int FindFirst(const WideString& pattern, int attr, TSearchRec& rec, TFindDetail detail = TFindDetail::Full);
int FindNext(TSearchRec& rec);
void FindClose(TSearchRec& rec);
bool DirectoryExists(const WideString& path);

// The running program's name, as the application's default title.
WideString ProgramName();

// The locale's separators and short date format; tests may set them.
const TFormatSettings& FormatSettings();
void SetFormatSettings(const TFormatSettings& settings);
// Reads them afresh from the platform.
void ReloadFormatSettings();

}  // namespace korvane

#include "framework/core/win32_names_end.h"
