// Windows names for Linux names and back, and Windows paths that stay on their drive.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "framework/core/strings.h"
#include "framework/platform/posix/posix_paths.h"
#include "system_test_util.h"

using namespace korvane;

using systest::ScopedEnv;
using systest::TempDir;

namespace {

std::string Hex(std::u16string_view s) {
    std::string out;
    for (char16_t c : s) out += std::to_string(unsigned(c)) + " ";
    return out;
}

TEST(WindowsNames, CharactersAWindowsNameCannotHoldBecomeStandIns) {
    struct Case {
        std::string host;
        WideString windows;
    };
    const Case cases[] = {
        {"plain name.txt", u"plain name.txt"},
        {"\\", u"\uF05C"},
        {"..\\outside", u"..\uF05Coutside"},
        {"Key\"Pkg", u"Key\uF022Pkg"},
        {"pkg\\", u"pkg\uF05C"},
        {"a:b*c?d<e>f|g", u"a\uF03Ab\uF02Ac\uF03Fd\uF03Ce\uF03Ef\uF07Cg"},
        {"tab\there\x01\x1f", u"tab\uF009here\uF001\uF01F"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x94\x91", u"caf\u00e9 \u20ac \U0001F511"},
        {"\x7f~. ", u"\x7f~. "},  // allowed in Windows names (the platform strips trailing dots itself)
        // Bytes that are not UTF-8 stay bytes.
        {"bad\xff\xfe", u"bad\xdcff\xdcfe"},
        {"\xe9t\xe9", u"\xdce9t\xdce9"},
        // A stand-in character in the Linux name itself is kept byte by byte, so that it cannot
        // read back as the character it stands for.
        {"\xef\x81\x9c", u"\xdcef\xdc81\xdc9c"},
        {"x\xef\x80\xa2y", u"x\xdcef\xdc80\xdca2y"},
        // Private-use characters that stand for nothing are ordinary characters.
        {"\xef\x80\x80\xef\x81\x81", u"\uF000\uF041"},
    };
    for (const Case& c : cases) {
        const WideString windows = WindowsNameFromHost(c.host);
        EXPECT_EQ(windows, c.windows) << c.host << " gave " << Hex(windows);
        EXPECT_EQ(HostNameFromWindows(windows), c.host) << c.host;
        EXPECT_EQ(windows.find_first_of(u"\\/:*?\"<>|"), WideString::npos) << c.host;
    }
}

TEST(WindowsNames, EveryByteRoundTrips) {
    // Every single byte and every pair of bytes a name can hold.
    for (int a = 1; a < 256; ++a) {
        if (a == '/') continue;
        for (int b = 0; b < 256; ++b) {
            if (b == '/') continue;
            std::string host(1, char(a));
            if (b != 0) host += char(b);
            const WideString windows = WindowsNameFromHost(host);
            ASSERT_EQ(HostNameFromWindows(windows), host) << a << " " << b;
            for (char16_t c : windows) ASSERT_GE(c, 0x20) << a << " " << b << ": a control character";
        }
    }
}

TEST(WindowsNames, WindowsNamesTypedByHandMapToTheirLinuxNames) {
    struct Case {
        WideString windows;
        std::string host;
    };
    const Case cases[] = {
        {u"Key\uF022Pkg", "Key\"Pkg"},
        {u"caf\u00e9", "caf\xc3\xa9"},
        {u"lone\xd800", "lone\xef\xbf\xbd"},  // a lone high surrogate has no bytes of its own
        {u"\uF02F", "/"},                     // never made by a listing; stays one component below
    };
    for (const Case& c : cases) EXPECT_EQ(HostNameFromWindows(c.windows), c.host) << WideToUtf8(c.windows);
}

TEST(WindowsPaths, MapOntoTheDriveFolderAndNeverClimbAboveIt) {
    ScopedEnv driveC("DRIVE_C", "/srv/c"), driveD("DRIVE_D", "/mnt/d/"), driveE("DRIVE_E", nullptr);
    struct Case {
        const char16_t* windows;
        const char* root;
        const char* relative;
    };
    const Case cases[] = {
        {u"C:", "/srv/c", ""},
        {u"C:\\", "/srv/c", ""},
        {u"c:/Program Files\\\\Key Pkg\\", "/srv/c", "Program Files/Key Pkg"},
        {u"C:dir", "/srv/c", "dir"},
        {u"C:\\a\\.\\b\\..\\c", "/srv/c", "a/c"},
        {u"C:\\..", "/srv/c", ""},
        {u"C:\\..\\..\\..\\etc\\passwd", "/srv/c", "etc/passwd"},
        {u"C:\\a\\..\\..\\b", "/srv/c", "b"},
        {u"C:\\\uF05C", "/srv/c", "\\"},
        {u"C:\\..\uF05Coutside\\x", "/srv/c", "..\\outside/x"},
        {u"C:\\..\uF05C..\uF05C..", "/srv/c", "..\\..\\.."},
        {u"C:\\Key\uF022Pkg\\sdi759.exe", "/srv/c", "Key\"Pkg/sdi759.exe"},
        {u"D:\\x", "/mnt/d/", "x"},
        // No drive: a host path, taken as it is.
        {u"/tmp/x/../y", "", "/tmp/x/../y"},
        {u"rel\\dir", "", "rel/dir"},
    };
    for (const Case& c : cases) {
        std::optional<THostPath> mapped = MapWindowsPath(c.windows);
        ASSERT_TRUE(mapped) << WideToUtf8(c.windows);
        EXPECT_EQ(mapped->root, c.root) << WideToUtf8(c.windows);
        EXPECT_EQ(mapped->relative, c.relative) << WideToUtf8(c.windows);
    }
    EXPECT_FALSE(MapWindowsPath(u"E:\\x")) << "an unmapped drive";
    EXPECT_EQ(MapWindowsPath(u"D:\\x")->Full(), "/mnt/d/x");
    EXPECT_EQ(MapWindowsPath(u"C:")->Full(), "/srv/c");

    ScopedEnv unmapped("DRIVE_C", nullptr);
    EXPECT_EQ(MapWindowsPath(u"C:\\..\\usr\\bin")->Full(), "/usr/bin") << "C: is the host's root when unmapped";
}

TEST(WindowsPaths, LinksThatLeaveTheDriveAreRefused) {
    TempDir tmp;
    namespace fs = std::filesystem;
    fs::create_directories(tmp / "c/inside/deeper");
    fs::create_directories(tmp / "outside");
    fs::create_directory_symlink("inside", tmp / "c/in");
    fs::create_directory_symlink("../../inside", tmp / "c/inside/deeper/back");
    fs::create_directory_symlink("../outside", tmp / "c/out");
    fs::create_directory_symlink(tmp / "c/inside", tmp / "c/absolute");  // a host path, even one on the drive
    fs::create_directory_symlink("../../..", tmp / "c/inside/deeper/up");
    ScopedEnv drive("DRIVE_C", (tmp / "c").c_str());

    struct Case {
        const char16_t* path;
        int error;  // 0: opens
    };
    const Case cases[] = {
        {u"C:\\", 0},
        {u"C:\\in", 0},
        {u"C:\\inside\\deeper\\back\\deeper", 0},
        {u"C:\\out", EXDEV},
        {u"C:\\absolute", EXDEV},
        {u"C:\\inside\\deeper\\up", EXDEV},
        {u"C:\\..\\outside", ENOENT},  // ".." stops at the root: C:\outside, which is not there
        {u"C:\\missing", ENOENT},
    };
    for (const Case& c : cases) {
        std::optional<THostPath> mapped = MapWindowsPath(c.path);
        ASSERT_TRUE(mapped);
        errno = 0;
        const int fd = OpenMapped(*mapped, O_PATH | O_DIRECTORY);
        if (fd >= 0) close(fd);
        EXPECT_EQ(fd >= 0 ? 0 : errno, c.error) << WideToUtf8(c.path);
    }
}

}  // namespace
