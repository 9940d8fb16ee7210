/*
 * Converts Linux names to Windows names and back, lays Windows paths onto host folders, and opens
 * them without leaving a drive's folder. AppendWindowsName walks a name byte by byte into UTF-16,
 * writing a forbidden ASCII character as U+F000 plus the character and a byte that is not UTF-8 as
 * U+DC00 plus the byte; HostNameFromWindows undoes both. MapWindowsPath yields a THostPath whose
 * root comes from DRIVE_<letter> and whose relative part already has "." and ".." resolved.
 * OpenMapped opens it beneath the root with openat2, or, once any call has met ENOSYS, with a
 * check through /proc; g_haveOpenat2 holds that choice for the whole process.
 */
#include "framework/platform/posix/posix_paths.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "framework/core/strings.h"

namespace korvane {

namespace {

constexpr char32_t kStandInBase = 0xF000;
constexpr char16_t kRawByteBase = 0xDC00;  // + a byte of 0x80..0xFF

// Characters a Windows name cannot hold ('/' never reaches here from a Linux name).
bool NeedsStandIn(char32_t c) {
    return (c >= 0x01 && c < 0x20) || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' ||
           c == '<' || c == '>' || c == '|';
}

// The range is U+F001..U+F07F, and only where the low part is a character NeedsStandIn accepts:
// ':' (0x3A) becomes U+F03A, but U+F041 ('A') is an ordinary character.
bool IsStandIn(char32_t c) { return c > kStandInBase && c < kStandInBase + 0x80 && NeedsStandIn(c - kStandInBase); }

void AppendRawBytes(std::string_view bytes, WideString& out) {
    // The units fall in U+DC80..U+DCFF, lone low surrogates that no well-formed UTF-8 decodes to.
    // For example, byte 0xE9 becomes U+DCE9.
    for (char b : bytes) out += static_cast<char16_t>(kRawByteBase + static_cast<unsigned char>(b));
}

// The length of the well-formed UTF-8 sequence at the start of `s` and its code point; 0 when the
// first byte does not start one (shortest forms only, no surrogates).
std::size_t DecodeUtf8(std::string_view s, char32_t& cp) {
    // `s` must not be empty; AppendWindowsName calls this only at a byte of 0x80 or more. A stray
    // continuation byte or a byte of 0xF8 and up falls through to return 0.
    const auto b0 = static_cast<unsigned char>(s[0]);
    std::size_t len;
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) len = 2, cp = b0 & 0x1F, min = 0x80;
    else if ((b0 & 0xF0) == 0xE0) len = 3, cp = b0 & 0x0F, min = 0x800;
    else if ((b0 & 0xF8) == 0xF0) len = 4, cp = b0 & 0x07, min = 0x10000;
    else return 0;
    if (len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Rejects overlong forms, so the sequence C0 AF decodes to 0x2F, which is below 0x80, and goes
    // out as two raw bytes rather than as '/'. Values above U+10FFFF and surrogates are refused in
    // the same way.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Whether this kernel has openat2; cleared at the first ENOSYS.
std::atomic<bool> g_haveOpenat2{true};

int Openat2Beneath(int dirfd, const char* path, int flags) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags);
    // RESOLVE_BENEATH fails any resolution that would leave dirfd, including absolute paths and
    // ".." above it, with EXDEV. RESOLVE_NO_MAGICLINKS refuses the /proc descriptor links.
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
    int fd;
    do fd = static_cast<int>(syscall(SYS_openat2, dirfd, path, &how, sizeof how));
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Without openat2: open normally, then look where the descriptor really is. The check is made on
// the object opened, so a link swapped in meanwhile cannot slip through.
int OpenAndCheckBeneath(const std::string& root, const std::string& relative, int flags) {
    char realRoot[PATH_MAX];
    // The root is resolved first because /proc reports the opened object's path with every link
    // followed, and the prefix test must compare like with like.
    if (!realpath(root.c_str(), realRoot)) return -1;
    const std::string full = relative.empty() ? root : root + "/" + relative;
    const int fd = open(full.c_str(), flags);
    if (fd < 0) return -1;
    char where[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), where, sizeof where - 1);
    // When readlink fails, `real` stays empty and `beneath` is false, so the descriptor is closed.
    const std::string_view real(where, n > 0 ? std::size_t(n) : 0);
    const std::string_view base(realRoot);
    const bool beneath = n > 0 && real.starts_with(base) &&
                         (real.size() == base.size() || real[base.size()] == '/' || base == "/");
    if (!beneath) {
        close(fd);
        errno = EXDEV;
        return -1;
    }
    return fd;
}

}  // namespace

void AppendWindowsName(std::string_view name, WideString& out) {
    std::size_t i = 0;
    while (i < name.size()) {
        const auto b = static_cast<unsigned char>(name[i]);
        if (b < 0x80) {
            out += NeedsStandIn(b) ? static_cast<char16_t>(kStandInBase + b) : static_cast<char16_t>(b);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t len = DecodeUtf8(name.substr(i), cp);
        if (len == 0) {
            AppendRawBytes(name.substr(i, 1), out);  // not UTF-8: the byte as it is
            ++i;
            continue;
        }
        // A Linux name that itself holds U+F03A (bytes EF 80 BA) goes out as three raw units.
        if (IsStandIn(cp)) {
            AppendRawBytes(name.substr(i, len), out);  // would read back as the character it stands for
        } else if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // For example, U+1F600 gives 0xD83D, then 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
        i += len;
    }
}

WideString WindowsNameFromHost(std::string_view name) {
    WideString out;
    out.reserve(name.size());
    AppendWindowsName(name, out);
    return out;
}

std::string HostNameFromWindows(std::u16string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const char32_t cp = NextCodePoint(name, i);
        // U+F03A turns back into ':', and U+DCE9 into the byte 0xE9.
        if (IsStandIn(cp)) out += static_cast<char>(cp - kStandInBase);
        else if (cp >= kRawByteBase + 0x80 && cp <= kRawByteBase + 0xFF) out += static_cast<char>(cp - kRawByteBase);
        else if (cp >= 0xD800 && cp <= 0xDFFF) AppendUtf8(out, 0xFFFD);  // a lone surrogate has no bytes
        else AppendUtf8(out, cp);
    }
    return out;
}

std::string THostPath::Full() const {
    if (!HasDrive()) return relative;
    if (relative.empty()) return root;
    // This avoids a doubled slash: root "/" with "etc" gives "/etc".
    return root.back() == '/' ? root + relative : root + "/" + relative;
}

std::optional<THostPath> MapWindowsPath(std::u16string_view path) {
    THostPath mapped;
    const bool drive = path.size() >= 2 && path[1] == u':' && IsAsciiLetter(path[0]);
    if (!drive) {
        // A host path: only the names are translated; "." and ".." keep their host meaning.
        std::size_t start = 0;
        // A leading separator keeps the host path absolute. Empty components are dropped, so
        // "\a\\b" maps to "/a/b".
        if (!path.empty() && IsSeparator(path[0])) mapped.relative = "/";
        while (start < path.size()) {
            std::size_t end = start;
            while (end < path.size() && !IsSeparator(path[end])) ++end;
            if (end > start) {
                if (!mapped.relative.empty() && mapped.relative.back() != '/') mapped.relative += '/';
                mapped.relative += HostNameFromWindows(path.substr(start, end - start));
            }
            start = end + 1;
        }
        return mapped;
    }
    // Clearing bit 0x20 upper-cases an ASCII letter, so "c:" reads DRIVE_C.
    const char letter = static_cast<char>(path[0] & ~0x20);
    const std::string variable = std::string("DRIVE_") + letter;
    const char* folder = std::getenv(variable.c_str());
    // A variable that is set but empty counts as unset.
    if (folder && *folder) mapped.root = folder;
    else if (letter == 'C') mapped.root = "/";
    else return std::nullopt;

    // "C:", "C:\" and "C:dir" all start at the drive's root; ".." never climbs above it.
    std::size_t start = 2;
    while (start < path.size()) {
        std::size_t end = start;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        const std::u16string_view name = path.substr(start, end - start);
        // ".." drops the last component and stops at the drive's root: "C:\a\b\..\..\.." goes
        // "a/b", "a", "", "".
        if (name == u"..") {
            const std::size_t slash = mapped.relative.rfind('/');
            mapped.relative.erase(slash == std::string::npos ? 0 : slash);
        } else if (!name.empty() && name != u".") {
            if (!mapped.relative.empty()) mapped.relative += '/';
            mapped.relative += HostNameFromWindows(name);
        }
        start = end + 1;
    }
    return mapped;
}

int OpenMapped(const THostPath& path, int flags) {
    flags |= O_CLOEXEC;
    // Without a drive, the path resolves relative to the current folder; an empty path means "."
    // itself.
    if (!path.HasDrive()) return open(path.relative.empty() ? "." : path.relative.c_str(), flags);
    if (path.root == "/") return open(path.Full().c_str(), flags);  // the whole host: nothing to leave
    if (!g_haveOpenat2.load(std::memory_order_relaxed)) return OpenAndCheckBeneath(path.root, path.relative, flags);

    // O_PATH suffices, since the root descriptor only anchors openat2 and is never read.
    const int root = open(path.root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (root < 0) return -1;
    int fd = Openat2Beneath(root, path.relative.empty() ? "." : path.relative.c_str(), flags);
    // errno is saved because close may overwrite it.
    const int error = errno;
    close(root);
    // Relaxed ordering is enough here: a thread that still sees true only pays for one more ENOSYS
    // before taking the same fallback.
    if (fd < 0 && error == ENOSYS) {
        g_haveOpenat2.store(false, std::memory_order_relaxed);
        return OpenAndCheckBeneath(path.root, path.relative, flags);
    }
    errno = error;
    return fd;
}

}  // namespace korvane
