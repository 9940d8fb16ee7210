// Dispatch of the platform calls to the ISystem in force, and the locale settings cache.
#include "framework/platform/system.h"

#include <array>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "framework/core/strings.h"
#include "framework/platform/platform.h"

namespace korvane {

namespace {

// The implementation a test installed; nullptr means the platform's own.
std::atomic<ISystem*> g_installedSystem{nullptr};

ISystem& PlatformSystem() {
    static const std::unique_ptr<ISystem> system = CreatePlatformSystem();
    return *system;
}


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
    while (i < line.size() && IsSpaceOrTab(line[i])) ++i;
    bool quoted = false;
    for (; i < line.size(); ++i) {
        if (line[i] == u'"') quoted = !quoted;
        else if (!quoted && IsSpaceOrTab(line[i])) break;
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

int FindFirst(const WideString& pattern, int attr, TSearchRec& rec, TFindDetail detail) {
    return System().FindFirst(pattern, attr, rec, detail);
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

}  // namespace korvane
