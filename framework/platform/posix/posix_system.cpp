// The services on Linux: Windows paths map onto host folders through DRIVE_<letter>, programs
// start with posix_spawn, folder listings come from readdir, the locale from the environment.
#include <dirent.h>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "framework/core/strings.h"
#include "framework/platform/posix/posix_locale.h"
#include "framework/platform/posix/posix_paths.h"
#include "framework/platform/posix/posix_system.h"
#include "framework/platform/shared/windows_rules.h"
#include "framework/platform/system.h"

extern char** environ;

namespace korvane {

namespace {

constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_NO_MORE_FILES = 18;
constexpr DWORD ERROR_GEN_FAILURE = 31;

// Per thread, as the platform keeps it: a worker's failure must not show up on another thread.
thread_local DWORD t_lastError = 0;

template <class T>
T Fail(DWORD error, T result) {
    t_lastError = error;
    return result;
}


bool HasDrive(std::u16string_view path) { return path.size() >= 2 && path[1] == u':' && IsAsciiLetter(path[0]); }

// ---------------------------------------------------------------------------------------------
// Paths

// Whether a Windows path names an existing folder; links are followed while they stay on the drive.
bool IsMappedDirectory(std::u16string_view path) {
    std::optional<THostPath> host = MapWindowsPath(path);
    if (!host) return false;
    const int fd = OpenMapped(*host, O_PATH | O_DIRECTORY);
    if (fd < 0) return false;
    close(fd);
    return true;
}

// A missing program: "file not found" when its folder exists, "path not found" otherwise.
DWORD MissingFileError(THostPath path) {
    const std::size_t slash = path.relative.find_last_of('/');
    if (slash == std::string::npos) return ERROR_FILE_NOT_FOUND;  // the drive's root or a bare name
    path.relative.erase(slash == 0 ? 1 : slash);
    const int fd = OpenMapped(path, O_PATH | O_DIRECTORY);
    if (fd < 0) return ERROR_PATH_NOT_FOUND;
    close(fd);
    return ERROR_FILE_NOT_FOUND;
}

DWORD ErrorFromErrno(int error) {
    switch (error) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP: return ERROR_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EXDEV:  // leads out of its drive
        case EISDIR:
        case ETXTBSY: return ERROR_ACCESS_DENIED;
        case ENOEXEC: return ERROR_BAD_EXE_FORMAT;
        case ENOMEM:
        case EAGAIN: return ERROR_NOT_ENOUGH_MEMORY;
        default: return ERROR_GEN_FAILURE;
    }
}

// ---------------------------------------------------------------------------------------------
// Programs

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Whether an open regular file starts with "MZ".
bool HasWindowsMagic(int fd) {
    char magic[2] = {};
    ssize_t got;
    do got = pread(fd, magic, sizeof magic, 0);
    while (got < 0 && errno == EINTR);
    return got == 2 && magic[0] == 'M' && magic[1] == 'Z';
}

// Whether the file at `path` is a regular file that starts with "MZ". Opened so that nothing
// blocks, and checked before it is read: a fifo would hang the open, a device the read.
bool IsWindowsExecutable(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    const bool windows = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && HasWindowsMagic(fd);
    close(fd);
    return windows;
}

bool CanExecute(const std::string& path) { return access(path.c_str(), X_OK) == 0; }

// Looks `name` up in PATH as exec does (an empty entry is the current folder; the current folder
// is not searched first). A Windows program counts as found even without an execute bit; a plain
// file that can be run by neither way is kept as a last resort so that the caller can tell
// "access denied" from "not found".
std::string SearchPath(const std::string& name, bool acceptWindowsPrograms) {
    std::string searchPath;
    if (const char* path = std::getenv("PATH")) {
        searchPath = path;
    } else {
        std::size_t length = confstr(_CS_PATH, nullptr, 0);
        searchPath.resize(length);
        if (length > 0) confstr(_CS_PATH, searchPath.data(), length);
        searchPath.resize(std::strlen(searchPath.c_str()));
    }
    std::string fallback;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = searchPath.find(':', start);
        std::string folder = searchPath.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
        if (IsRegularFile(candidate)) {
            if (CanExecute(candidate) || (acceptWindowsPrograms && IsWindowsExecutable(candidate))) return candidate;
            if (fallback.empty()) fallback = candidate;
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return acceptWindowsPrograms ? fallback : std::string();
}

// Where an open descriptor really is (no links left in it), or empty.
std::string RealPathOf(int fd) {
    char where[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), where, sizeof where - 1);
    return n > 0 && where[0] == '/' ? std::string(where, std::size_t(n)) : std::string();
}

// The host file a program token names; empty with `error` set when there is none. A path with a
// drive never leads out of the drive's folder, and only a regular file is a program.
std::string ResolveProgram(std::u16string_view token, DWORD& error, bool& windows) {
    windows = false;
    const bool hasFolder = HasDrive(token) || token.find_first_of(u"\\/") != std::u16string_view::npos;
    if (!hasFolder) {
        std::string found = SearchPath(HostNameFromWindows(token), true);
        if (found.empty()) error = ERROR_FILE_NOT_FOUND;
        else windows = IsWindowsExecutable(found);
        return found;
    }
    std::optional<THostPath> host = MapWindowsPath(token);
    if (!host) {
        error = ERROR_PATH_NOT_FOUND;
        return {};
    }
    // Not opened for reading yet: the open of a fifo would block until a writer came.
    const int fd = OpenMapped(*host, O_PATH);
    if (fd < 0) {
        error = errno == ENOENT ? MissingFileError(*host) : ErrorFromErrno(errno);
        return {};
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        error = ERROR_ACCESS_DENIED;  // a folder, a fifo, a device: nothing to start
        return {};
    }
    // The file itself, found again through its descriptor: a regular file, so nothing blocks.
    const int file = open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file >= 0) {
        windows = HasWindowsMagic(file);
        close(file);
    }
    // Started by the path it was found at, with no link left to follow elsewhere.
    std::string real = RealPathOf(fd);
    close(fd);
    return real.empty() ? host->Full() : real;
}

// Starts `executable` detached from the terminal, with no input and its output discarded (the
// platform's hidden window or new console), and without the caller's descriptors. posix_spawn
// reports a failed exec as its result, so a program that cannot run never counts as started.
int Spawn(const std::string& executable, const std::vector<std::string>& args, pid_t& pid) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (int error = posix_spawn_file_actions_init(&actions)) return error;
    if (int error = posix_spawnattr_init(&attributes)) {
        posix_spawn_file_actions_destroy(&actions);
        return error;
    }
    int error = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!error) error = posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (!error) error = posix_spawn_file_actions_adddup2(&actions, 1, 2);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    if (!error) error = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    // The spawning thread's blocked signals and ignored dispositions must not reach the child.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    if (!error) error = posix_spawnattr_setsigmask(&attributes, &none);
    if (!error) error = posix_spawnattr_setsigdefault(&attributes, &all);
    if (!error)
        error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                                          POSIX_SPAWN_SETSIGDEF);
    if (!error) error = posix_spawn(&pid, executable.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

int OpenPidFd(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    return -1;
#endif
}

// A started child. The pid stays ours until it is reaped (a zombie keeps it), so waitpid on it
// can never hit an unrelated process while `reaped` is false.
struct Process {
    Process(pid_t p, int fd) : pid(p), pidfd(fd) {}
    ~Process() {
        if (pidfd >= 0) close(pidfd);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    const pid_t pid;
    const int pidfd;  // -1 without pidfd_open: waits fall back to waitid or short sleeps
    std::mutex mutex;
    bool reaped = false;  // guarded by mutex
    DWORD exitCode = 0;   // guarded by mutex
};

// Collects the child's status if it has ended; the caller holds p.mutex.
bool TryReap(Process& p) {
    if (p.reaped) return true;
    int status = 0;
    pid_t result;
    do result = waitpid(p.pid, &status, WNOHANG);
    while (result < 0 && errno == EINTR);
    if (result == 0) return false;
    p.reaped = true;
    if (result < 0) p.exitCode = 0;  // reaped behind our back (SIGCHLD ignored): status lost
    else if (WIFEXITED(status)) p.exitCode = static_cast<DWORD>(WEXITSTATUS(status));
    else if (WIFSIGNALED(status)) p.exitCode = 128 + static_cast<DWORD>(WTERMSIG(status));
    return true;
}

// The open process handles. They are valid in the whole program, as the platform's are, whichever
// PosixSystem object is asked: a test may wrap its own around the one in force while a handle is
// open. Kept until exit (never destroyed), since handles may still be closed while statics go.
class ProcessTable {
public:
    static ProcessTable& Instance() {
        static ProcessTable* const table = new ProcessTable;
        return *table;
    }

    HANDLE Add(std::shared_ptr<Process> process) {
        std::lock_guard lock(FMutex);
        SweepOrphans();
        FLastHandle += 4;  // never reused, so a stale handle is always recognised
        FHandles.emplace(FLastHandle, std::move(process));
        return reinterpret_cast<HANDLE>(FLastHandle);
    }

    std::shared_ptr<Process> Find(HANDLE h) {
        std::lock_guard lock(FMutex);
        auto it = FHandles.find(reinterpret_cast<std::uintptr_t>(h));
        return it == FHandles.end() ? nullptr : it->second;
    }

    // A child still running when its handle closes goes on running; once ended it stays a zombie
    // only until the next start or close reaps it, and no thread is spent waiting for it.
    bool Remove(HANDLE h) {
        std::lock_guard lock(FMutex);
        auto it = FHandles.find(reinterpret_cast<std::uintptr_t>(h));
        if (it == FHandles.end()) return false;
        FOrphans.push_back(std::move(it->second));
        FHandles.erase(it);
        SweepOrphans();
        return true;
    }

private:
    // Reaps closed children that have ended; the caller holds FMutex.
    void SweepOrphans() {
        std::erase_if(FOrphans, [](const std::shared_ptr<Process>& process) {
            std::lock_guard lock(process->mutex);
            return TryReap(*process);
        });
    }

    std::mutex FMutex;
    std::unordered_map<std::uintptr_t, std::shared_ptr<Process>> FHandles;  // guarded by FMutex
    std::vector<std::shared_ptr<Process>> FOrphans;                        // guarded by FMutex
    std::uintptr_t FLastHandle = 0;                                        // guarded by FMutex
};

void SleepMilliseconds(long milliseconds) {
    timespec left{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

// ---------------------------------------------------------------------------------------------
// Folder listings

int AttributesFromMode(mode_t mode) {
    int attr = 0;
    if (S_ISDIR(mode)) attr |= faDirectory;
    else if (S_ISREG(mode)) attr |= faArchive;
    else attr |= faSysFile;  // links, sockets, fifos, devices: a walk that skips these never loops
    if (!(mode & S_IWUSR)) attr |= faReadOnly;
    return attr;
}

// The attributes the entry's type alone tells; -1 when the file system did not say.
int AttributesFromType(unsigned char type) {
    switch (type) {
        case DT_UNKNOWN: return -1;
        case DT_DIR: return faDirectory;
        case DT_REG: return faArchive;
        default: return faSysFile;
    }
}

// An open listing. The folder is read in blocks as the caller advances, so that a caller can keep
// its window answering through a folder of any size; its descriptor is closed as soon as the last
// block has been read (a walk that reads each folder to its end before entering a subfolder holds
// none along its path).
struct Listing {
    Listing(int folder, std::u16string_view pattern, int excluded, TFindDetail wanted)
        : fd(folder), mask(pattern), matchAll(pattern == u"*"), exclude(excluded),
          detail(wanted) {}
    ~Listing() { CloseFolder(); }
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;

    void CloseFolder() {
        if (fd >= 0) close(fd);
        fd = -1;
    }

    // Reads the next block of the folder; false at its end or on an error.
    bool Fill() {
        pos = end = 0;
        if (fd < 0) return false;
        ssize_t n;
        do n = getdents64(fd, buffer, sizeof buffer);
        while (n < 0 && errno == EINTR);
        if (n <= 0) {
            CloseFolder();
            return false;
        }
        end = std::size_t(n);
        return true;
    }

    int fd;
    const WideString mask;
    const bool matchAll;
    const int exclude;
    const TFindDetail detail;
    int dots = 0;  // how many of "." and ".." were given
    std::size_t pos = 0, end = 0;
    alignas(dirent64) char buffer[32768];
};

// Its type marks a TSearchRec handle as one of ours (std::get_deleter).
struct ListingDeleter {
    void operator()(Listing* listing) const { delete listing; }
};

bool IsDots(const char* name) { return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)); }

// Fills `rec` with the next entry that matches the mask and survives the exclusion set; "." and
// ".." come first, as the platform lists them.
bool NextEntry(Listing& listing, TSearchRec& rec) {
    for (;;) {
        const char* name;
        int attr;
        if (listing.dots < 2) {
            name = listing.dots++ == 0 ? "." : "..";
            attr = faDirectory;
        } else {
            if (listing.pos == listing.end && !listing.Fill()) return false;
            const auto* entry = reinterpret_cast<const dirent64*>(listing.buffer + listing.pos);
            listing.pos += entry->d_reclen;
            name = entry->d_name;
            if (IsDots(name)) continue;
            attr = AttributesFromType(entry->d_type);
        }
        const int hidden = (name[0] == '.' && !IsDots(name)) ? faHidden : 0;
        rec.Name.clear();
        AppendWindowsName(name, rec.Name);
        if (!listing.matchAll && !MatchesMask(rec.Name, listing.mask)) continue;
        // The entry's type, when the file system gives it, spares the stat of an excluded entry.
        if (attr >= 0 && ((attr | hidden) & listing.exclude)) continue;
        rec.Size = -1;
        if (attr < 0 || listing.detail == TFindDetail::Full) {
            struct stat st;
            if (fstatat(listing.fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
            attr = AttributesFromMode(st.st_mode);
            if (listing.detail == TFindDetail::Full) rec.Size = static_cast<std::int64_t>(st.st_size);
            else attr &= ~faReadOnly;
        }
        attr |= hidden;
        if (attr & listing.exclude) continue;
        rec.Attr = attr;
        return true;
    }
}

// ---------------------------------------------------------------------------------------------

class PosixSystem final : public ISystem {
public:
    // The locale the C library takes for messages: the first of LC_ALL, LC_MESSAGES and LANG that
    // is set and not empty. LANGUAGE does not count: it is GNU gettext's list of translation
    // preferences (gettext itself ignores it under the C locale), not the system's language, and it
    // mostly holds bare languages ("fr:en") that cannot tell French of France from French of Belgium.
    LANGID UILanguage() override {
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(variable);
            if (value && *value) return LanguageIdFromLocaleName(value);
        }
        return LanguageIdFromLocaleName("");
    }

    int PlatformId() override { return VER_PLATFORM_WIN32_NT; }

    HANDLE StartProcess(std::u16string_view commandLine, DWORD, bool) override {
        const std::vector<WideString> tokens = SplitCommandLine(commandLine);
        if (tokens.empty() || tokens[0].empty()) return Fail<HANDLE>(ERROR_FILE_NOT_FOUND, nullptr);
        DWORD error = 0;
        bool windows = false;
        const std::string program = ResolveProgram(tokens[0], error, windows);
        if (program.empty()) return Fail<HANDLE>(error, nullptr);

        std::string executable;
        std::vector<std::string> args;
        if (windows) {
            executable = SearchPath("wine", false);
            if (executable.empty()) return Fail<HANDLE>(ERROR_BAD_EXE_FORMAT, nullptr);
            args = {"wine", program};
        } else {
            if (!CanExecute(program)) return Fail<HANDLE>(ERROR_ACCESS_DENIED, nullptr);
            executable = program;
            args = {program};
        }
        for (std::size_t i = 1; i < tokens.size(); ++i) args.push_back(WideToUtf8(tokens[i]));

        pid_t pid = 0;
        if (int spawnError = Spawn(executable, args, pid)) return Fail<HANDLE>(ErrorFromErrno(spawnError), nullptr);
        return ProcessTable::Instance().Add(std::make_shared<Process>(pid, OpenPidFd(pid)));
    }

    DWORD Wait(HANDLE h, DWORD milliseconds) override {
        std::shared_ptr<Process> process = ProcessTable::Instance().Find(h);
        if (!process) return Fail(ERROR_INVALID_HANDLE, WAIT_FAILED);
        using Clock = std::chrono::steady_clock;
        const bool forever = milliseconds == INFINITE;
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : milliseconds);
        for (;;) {
            {
                std::lock_guard lock(process->mutex);
                if (TryReap(*process)) return WAIT_OBJECT_0;
            }
            int timeout = -1;
            if (!forever) {
                auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
                if (left <= 0) return WAIT_TIMEOUT;
                timeout = static_cast<int>(std::min<long long>(left, INT_MAX));
            }
            // Each branch returns early on a signal or at the child's end; the loop then re-checks.
            if (process->pidfd >= 0) {
                pollfd fd{process->pidfd, POLLIN, 0};
                poll(&fd, 1, timeout);
            } else if (forever) {
                siginfo_t info;
                // WNOWAIT leaves the status for TryReap, which collects it under the lock.
                waitid(P_PID, static_cast<id_t>(process->pid), &info, WEXITED | WNOWAIT);
            } else {
                SleepMilliseconds(std::min(timeout, 5));
            }
        }
    }

    bool ExitCode(HANDLE h, DWORD& code) override {
        std::shared_ptr<Process> process = ProcessTable::Instance().Find(h);
        if (!process) return Fail(ERROR_INVALID_HANDLE, false);
        std::lock_guard lock(process->mutex);
        code = TryReap(*process) ? process->exitCode : STILL_ACTIVE;
        return true;
    }

    bool Close(HANDLE h) override {
        return ProcessTable::Instance().Remove(h) || Fail(ERROR_INVALID_HANDLE, false);
    }

    DWORD LastError() override { return t_lastError; }

    void Sleep(DWORD milliseconds) override {
        if (milliseconds == INFINITE) {
            for (;;) pause();
        }
        SleepMilliseconds(static_cast<long>(milliseconds));
    }

    DWORD TickCount() override {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        const std::uint64_t ms = std::uint64_t(now.tv_sec) * 1000u + std::uint64_t(now.tv_nsec) / 1000000u;
        return static_cast<DWORD>(ms);  // wraps after 49.7 days, as the platform's does
    }

    int FindFirst(std::u16string_view pattern, int attr, TSearchRec& rec, TFindDetail detail) override {
        rec.FindHandle.reset();
        rec.ExcludeAttr = (faHidden | faSysFile | faVolumeID | faDirectory) & ~attr;

        // "<folder>\<mask>"; "C:*" lists the drive's root, a bare mask the current folder.
        std::size_t slash = pattern.find_last_of(u"\\/");
        std::u16string_view folder, mask;
        if (slash != std::u16string_view::npos) {
            folder = pattern.substr(0, slash == 0 ? 1 : slash);
            mask = pattern.substr(slash + 1);
        } else if (HasDrive(pattern)) {
            folder = pattern.substr(0, 2);
            mask = pattern.substr(2);
        } else {
            mask = pattern;
        }
        std::optional<THostPath> host = MapWindowsPath(folder);
        if (!host) return Fail(ERROR_PATH_NOT_FOUND, static_cast<int>(ERROR_PATH_NOT_FOUND));
        // Non-blocking: a fifo in the folder's place must not hang the listing (O_DIRECTORY refuses it).
        const int fd = OpenMapped(*host, O_RDONLY | O_DIRECTORY | O_NONBLOCK);
        if (fd < 0) {
            const DWORD error = (errno == EACCES || errno == EPERM) ? ERROR_ACCESS_DENIED : ERROR_PATH_NOT_FOUND;
            return Fail(error, static_cast<int>(error));
        }
        std::shared_ptr<Listing> listing(new Listing(fd, mask, rec.ExcludeAttr, detail), ListingDeleter{});
        if (!NextEntry(*listing, rec)) return Fail(ERROR_FILE_NOT_FOUND, static_cast<int>(ERROR_FILE_NOT_FOUND));
        rec.FindHandle = std::move(listing);
        return 0;
    }

    int FindNext(TSearchRec& rec) override {
        if (!rec.FindHandle || !std::get_deleter<ListingDeleter>(rec.FindHandle))
            return Fail(ERROR_INVALID_HANDLE, static_cast<int>(ERROR_INVALID_HANDLE));
        if (!NextEntry(*static_cast<Listing*>(rec.FindHandle.get()), rec))
            return Fail(ERROR_NO_MORE_FILES, static_cast<int>(ERROR_NO_MORE_FILES));
        return 0;
    }

    void FindClose(TSearchRec& rec) override { rec.FindHandle.reset(); }

    bool DirectoryExists(std::u16string_view path) override { return !path.empty() && IsMappedDirectory(path); }

    WideString ProgramName() override {
        WideString name = Utf8ToWide(program_invocation_short_name);
        if (auto dot = name.rfind(u'.'); dot != WideString::npos && dot > 0) name.erase(dot);
        return name;
    }

    TFormatSettings LocaleFormat() override {
        // The C locale's own date format has a two-digit year; the platform's default has four.
        const char* timeLocale = nullptr;
        for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
            const char* value = std::getenv(variable);
            if (value && *value) {
                timeLocale = value;
                break;
            }
        }
        const std::string_view name = timeLocale ? timeLocale : "C";
        const bool plainC = name == "C" || name == "POSIX" || name.starts_with("C.");

        locale_t locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
        if (!locale) return FormatSettingsFromLangInfo(".", "%m/%d/%Y");  // not installed: C
        TFormatSettings settings = FormatSettingsFromLangInfo(nl_langinfo_l(RADIXCHAR, locale),
                                                              plainC ? "%m/%d/%Y" : nl_langinfo_l(D_FMT, locale));
        freelocale(locale);
        return settings;
    }
};

// Appends the framework's form of a strftime date format; the first literal character met is
// the date separator.
void AppendDateFormat(std::string_view format, WideString& out, char16_t& separator) {
    auto literal = [&](std::u16string_view text) {
        if (!separator && !text.empty()) separator = text[0];
        bool quoted = false;  // runs of letters are quoted: they would read as fields
        for (char16_t c : text) {
            if (IsAsciiLetter(c) != quoted) out += u'\'', quoted = !quoted;
            out += c;
        }
        if (quoted) out += u'\'';
    };
    for (std::size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            std::size_t next = std::min(format.find('%', i), format.size());
            literal(Utf8ToWide(format.substr(i, next - i)));
            i = next;
            continue;
        }
        ++i;
        bool unpadded = false;  // "%-d": no leading zero
        while (i < format.size() && format[i] != '\0' && std::strchr("_-0^#EO123456789", format[i])) {
            if (format[i] == '-') unpadded = true;
            ++i;
        }
        if (i == format.size()) break;
        switch (format[i++]) {
            case 'd': out += unpadded ? u"d" : u"dd"; break;
            case 'e': out += u"d"; break;
            case 'm': out += unpadded ? u"M" : u"MM"; break;
            case 'y': out += u"yy"; break;
            case 'Y': out += u"yyyy"; break;
            case 'b':
            case 'h': out += u"MMM"; break;
            case 'B': out += u"MMMM"; break;
            case 'a': out += u"ddd"; break;
            case 'A': out += u"dddd"; break;
            case 'D': AppendDateFormat("%m/%d/%y", out, separator); break;
            case 'F': AppendDateFormat("%Y-%m-%d", out, separator); break;
            case '%': literal(u"%"); break;
            default: break;  // no counterpart in a short date
        }
    }
}

}  // namespace

TFormatSettings FormatSettingsFromLangInfo(std::string_view radix, std::string_view dateFormat) {
    TFormatSettings settings;
    const WideString decimal = Utf8ToWide(radix);
    settings.DecimalSeparator = decimal.empty() ? u'.' : decimal[0];
    WideString shortDate;
    char16_t separator = 0;
    AppendDateFormat(dateFormat, shortDate, separator);
    settings.DateSeparator = separator ? separator : u'/';
    if (!shortDate.empty()) settings.ShortDateFormat = shortDate;
    return settings;
}

std::unique_ptr<ISystem> CreatePosixSystem() { return std::make_unique<PosixSystem>(); }

}  // namespace korvane
