// Starting and waiting for real processes: small shell scripts in a temporary folder mapped as C:.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/strings.h"
#include "framework/platform/platform.h"
#include "framework/platform/shared/windows_rules.h"
#include "framework/platform/system.h"
#include "system_test_util.h"

using namespace korvane;

using systest::ReadFile;
using systest::ScopedEnv;
using systest::TempDir;
using systest::WriteFile;
using systest::WriteScript;

namespace {

// Holds a script until the test creates the file "gate" beside it.
constexpr const char* kGateLoop = "while [ ! -e \"${0%/*}/gate\" ]; do sleep 0.02; done";

// Each test gets its own temporary folder mapped as C:, where its scripts are written and from
// where they are started.
class SystemProcesses : public ::testing::Test {
protected:
    // Starts a command line the way the utility does: hidden, new console, no application name.
    static BOOL Start(const WideString& commandLine, PROCESS_INFORMATION& pi) {
        STARTUPINFOW si{};
        si.cb = 68;
        si.dwFlags = STARTF_USESHOWWINDOW;
        si.wShowWindow = SW_HIDE;
        // CreateProcessW takes the command line as a writable buffer, so a copy is passed instead
        // of the caller's string.
        WideString writable = commandLine;
        return CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr,
                              nullptr, &si, &pi);
    }

    // Runs a command line to its end and gives its exit code.
    static DWORD Run(const WideString& commandLine) {
        PROCESS_INFORMATION pi{};
        if (!Start(commandLine, pi)) {
            ADD_FAILURE() << "could not start " << WideToUtf8(commandLine) << ": error " << GetLastError();
            return ~DWORD{0};
        }
        // The thread handle is closed at once; the process handle is then waited on, read and
        // closed, in that order.
        EXPECT_EQ(CloseHandle(pi.hThread), TRUE);
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
        DWORD code = ~DWORD{0};
        EXPECT_EQ(GetExitCodeProcess(pi.hProcess, &code), TRUE);
        EXPECT_EQ(CloseHandle(pi.hProcess), TRUE);
        return code;
    }

    TempDir tmp;
    ScopedEnv drive{"DRIVE_C", tmp.path().c_str()};
};

TEST_F(SystemProcesses, ArgumentsArriveAsTheCommandLineSplitsThem) {
    WriteScript(tmp / "my tools/args.sh",
                "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"${0%/*}/args.txt\"\nexit 3");
    // The line covers a quoted program path with a space, quotes in the middle of an argument, an
    // empty quoted argument, backslashes before and not before a quote, a tab as separator and a
    // non-ASCII letter.
    const WideString line =
        uR"("C:\my tools\args.sh" /S /v"/q ADDLOCAL=Parallel_Driver,USB_Driver CONFIRMUPGRADE=TRUE" "" )"
        uR"(a\\\"b \\server\share)"
        u"\tcaf\u00e9";
    EXPECT_EQ(Run(line), 3u);
    // Under the command-line rules, /v"/q …" joins into one argument without its quotes; a\\\"b
    // has three backslashes before a quote, which give one backslash and a literal quote; the
    // backslashes of \\server\share are kept as written; é arrives as UTF-8.
    EXPECT_EQ(ReadFile(tmp / "my tools/args.txt"),
              "[/S]\n"
              "[/v/q ADDLOCAL=Parallel_Driver,USB_Driver CONFIRMUPGRADE=TRUE]\n"
              "[]\n"
              "[a\\\"b]\n"
              "[\\\\server\\share]\n"
              "[caf\xc3\xa9]\n");
}

TEST_F(SystemProcesses, ExitCodes) {
    struct Case {
        const char* body;
        DWORD code;
    };
    const Case cases[] = {
        {"exit 0", 0}, {"exit 3", 3}, {"exit 255", 255},
        {"kill -TERM $$", 128 + 15},  // a killed child reports 128 + signal
        {"kill -KILL $$", 128 + 9},
    };
    for (const Case& c : cases) {
        WriteScript(tmp / "code.sh", c.body);
        EXPECT_EQ(Run(uR"(C:\code.sh)"), c.code) << c.body;
    }
}

TEST_F(SystemProcesses, TimedWaitsUntilTheProgramEnds) {
    WriteScript(tmp / "gated.sh", std::string(kGateLoop) + "\nexit 5");
    PROCESS_INFORMATION pi{};
    ASSERT_EQ(Start(uR"(C:\gated.sh)", pi), TRUE);
    // While the script waits for its gate, both an immediate and a 50 ms wait time out, and the
    // exit code reads STILL_ACTIVE.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 50), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_EQ(GetExitCodeProcess(pi.hProcess, &code), TRUE);
    EXPECT_EQ(code, STILL_ACTIVE);

    // Creating the gate lets the script reach exit 5; the 60 s wait only bounds the test.
    WriteFile(tmp / "gate", "");
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_OBJECT_0) << "an ended process stays signalled";
    EXPECT_EQ(GetExitCodeProcess(pi.hProcess, &code), TRUE);
    EXPECT_EQ(code, 5u);
    EXPECT_EQ(CloseHandle(pi.hThread), TRUE);
    EXPECT_EQ(CloseHandle(pi.hProcess), TRUE);

    // The handle is gone now.
    EXPECT_EQ(CloseHandle(pi.hProcess), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    // After CloseHandle the old value is no longer a handle, so the wait fails at once instead of
    // blocking for ever.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_FAILED);
    EXPECT_EQ(GetExitCodeProcess(pi.hProcess, &code), FALSE);
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
}

TEST_F(SystemProcesses, ProgramsThatCannotStart) {
    WriteFile(tmp / "plain.txt", "text");
    std::filesystem::create_directory(tmp / "sub");
    WriteFile(tmp / "badinterp.sh", "#!/nonexistent/interpreter\n", 0755);
    WriteFile(tmp / "noshebang", "echo hi\n", 0755);
    struct Case {
        const char16_t* line;
        DWORD error;
    };
    // A missing folder and a missing file give different errors, as does a file that exists but
    // cannot be run.
    const Case cases[] = {
        {uR"(C:\nope\missing.exe /S)", ERROR_PATH_NOT_FOUND},
        {uR"(C:\missing.exe)", ERROR_FILE_NOT_FOUND},
        {u"definitely-not-a-program-4711 x", ERROR_FILE_NOT_FOUND},  // searched on PATH
        {uR"(Q:\tool.exe)", ERROR_PATH_NOT_FOUND},                     // drive not mapped
        {uR"(C:\plain.txt)", ERROR_ACCESS_DENIED},
        {uR"(C:\sub)", ERROR_ACCESS_DENIED},
        {uR"(C:\badinterp.sh)", ERROR_FILE_NOT_FOUND},  // exec fails after the checks
        {uR"(C:\noshebang)", ERROR_BAD_EXE_FORMAT},
        {u"", ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        PROCESS_INFORMATION pi{};
        EXPECT_EQ(Start(c.line, pi), FALSE) << WideToUtf8(c.line);
        EXPECT_EQ(GetLastError(), c.error) << WideToUtf8(c.line);
        // A failed start leaves both handles null.
        EXPECT_EQ(pi.hProcess, nullptr);
        EXPECT_EQ(pi.hThread, nullptr);
    }
}

TEST_F(SystemProcesses, OnlyRegularFilesOnTheDriveStart) {
    namespace fs = std::filesystem;
    TempDir outside;
    WriteScript(outside / "evil.sh", "touch \"${0%/*}/ran\"");
    fs::create_symlink(outside / "evil.sh", tmp / "absolute.sh");
    fs::create_symlink(fs::relative(outside / "evil.sh", tmp.path()), tmp / "relative.sh");
    fs::create_directory_symlink(fs::relative(outside.path(), tmp.path()), tmp / "outdir");
    WriteScript(tmp / "real.sh", "exit 2");
    fs::create_symlink("real.sh", tmp / "inside.sh");
    ASSERT_EQ(mkfifo((tmp / "fifo.exe").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((tmp / "fifo.sh").c_str(), 0755), 0);

    struct Case {
        WideString line;
        DWORD error;
    };
    const Case cases[] = {
        {uR"(C:\absolute.sh)", ERROR_ACCESS_DENIED},
        {uR"(C:\relative.sh)", ERROR_ACCESS_DENIED},
        {uR"(C:\outdir\evil.sh)", ERROR_ACCESS_DENIED},
        // ".." stops at the drive's root: this names C:\<outside's name>\evil.sh, which is not there.
        {u"C:\\..\\" + Utf8ToWide(fs::path(outside.path()).filename().string()) + u"\\evil.sh", ERROR_PATH_NOT_FOUND},
        // Opening a fifo to look for "MZ" would wait for a writer for ever.
        {uR"(C:\fifo.exe /q)", ERROR_ACCESS_DENIED},
        {uR"(C:\fifo.sh)", ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        // Each start runs on its own thread so that a start stuck on a fifo fails the test after
        // 20 s instead of blocking it.
        auto start = std::async(std::launch::async, [&] {
            PROCESS_INFORMATION pi{};
            const BOOL started = Start(c.line, pi);
            return std::make_pair(started, GetLastError());
        });
        if (start.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << WideToUtf8(c.line) << " hangs";
            // Opening each fifo for writing without blocking lets a start that is waiting on it go
            // on, so start.get() below can return.
            for (const char* fifo : {"fifo.exe", "fifo.sh"}) close(open((tmp / fifo).c_str(), O_WRONLY | O_NONBLOCK));
        }
        const auto [started, error] = start.get();
        EXPECT_EQ(started, FALSE) << WideToUtf8(c.line);
        EXPECT_EQ(error, c.error) << WideToUtf8(c.line);
    }
    // No start that was refused may have run the outside script, which would leave a "ran" file
    // beside it.
    EXPECT_FALSE(fs::exists(outside / "ran")) << "a program beside the drive ran";
    EXPECT_EQ(Run(uR"(C:\inside.sh)"), 2u) << "a link that stays on the drive is followed";
}

TEST_F(SystemProcesses, ProgramsInFoldersWhoseNamesWindowsCannotHold) {
    WriteScript(tmp / "Key\"Pkg/args.sh", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"${0%/*}/args.txt\"");
    WriteScript(tmp / "back\\slash/args.sh", "echo ran > \"${0%/*}/args.txt\"");
    // In the command line, U+F022 names the folder whose real name holds a double quote; the
    // quoted argument after it still splits as usual.
    EXPECT_EQ(Run(u"\"C:\\Key\uF022Pkg\\args.sh\" /S /v\"/q X=1\""), 0u);
    EXPECT_EQ(ReadFile(tmp / "Key\"Pkg/args.txt"), "[/S]\n[/v/q X=1]\n");
    // U+F05C likewise names the folder whose real name holds a backslash.
    EXPECT_EQ(Run(u"C:\\back\uF05Cslash\\args.sh"), 0u);
    EXPECT_EQ(ReadFile(tmp / "back\\slash/args.txt"), "ran\n");
}

TEST_F(SystemProcesses, WindowsProgramsRunThroughWine) {
    // The file starts with MZ and is not executable, so it can only be started through a program
    // named wine found on PATH.
    WriteFile(tmp / "pkg/sdi759.exe", "MZ\x90", 0644);
    std::filesystem::create_directory(tmp / "nowine");
    const WideString line = uR"(C:\pkg\sdi759.exe /S /v"/q X=1")";
    {
        ScopedEnv path("PATH", (tmp / "nowine").c_str());
        PROCESS_INFORMATION pi{};
        EXPECT_EQ(Start(line, pi), FALSE);
        // With no wine on PATH the file is refused as a bad format.
        EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
    }
    WriteScript(tmp / "bin/wine", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"${0%/*}/wine-args.txt\"");
    ScopedEnv path("PATH", (tmp / "bin").c_str());
    EXPECT_EQ(Run(line), 0u);
    // The wine script gets the program's host path first, then the arguments split as usual.
    EXPECT_EQ(ReadFile(tmp / "bin/wine-args.txt"), "[" + (tmp / "pkg/sdi759.exe") + "]\n[/S]\n[/v/q X=1]\n");
}

TEST_F(SystemProcesses, ProgramsAreFoundOnPathOnly) {
    WriteScript(tmp / "bin/tool", "exit 4");
    WriteScript(tmp / "cwd/tool", "exit 9");
    // The current folder holds a tool that exits 9 and PATH a tool that exits 4; getting 4 shows
    // that the current folder is not searched first.
    const std::string oldDir = std::filesystem::current_path();
    std::filesystem::current_path(tmp / "cwd");
    {
        ScopedEnv path("PATH", (tmp / "bin").c_str());
        EXPECT_EQ(Run(u"tool"), 4u) << "the current folder is not searched first";
    }
    // The old folder is restored even if the check above failed, since EXPECT does not leave the
    // test.
    std::filesystem::current_path(oldDir);
}

TEST_F(SystemProcesses, ChildIsDetachedWithNoInputOutputOrInheritedDescriptors) {
    WriteScript(tmp / "probe.sh",
                "sid=$(cut -d' ' -f6 /proc/$$/stat)\n"
                "in=$(readlink /proc/$$/fd/0); out=$(readlink /proc/$$/fd/1); err=$(readlink /proc/$$/fd/2)\n"
                "leak=no; [ -e /proc/$$/fd/47 ] && leak=yes\n"
                "echo \"$$ $sid $in $out $err $leak\" > \"${0%/*}/probe.txt\"");
    int fd = open("/dev/null", O_RDONLY);  // deliberately inheritable
    ASSERT_GE(fd, 0);
    // Descriptor 47 is a dup2 copy and so has no close-on-exec flag; finding it in the child would
    // mean it was inherited.
    ASSERT_EQ(dup2(fd, 47), 47);
    close(fd);
    EXPECT_EQ(Run(uR"(C:\probe.sh)"), 0u);
    close(47);

    std::istringstream probe(ReadFile(tmp / "probe.txt"));
    std::string pid, sid, in, out, err, leak;
    probe >> pid >> sid >> in >> out >> err >> leak;
    EXPECT_EQ(pid, sid) << "the child leads its own session";
    EXPECT_EQ(in, "/dev/null");
    EXPECT_EQ(out, "/dev/null");
    EXPECT_EQ(err, "/dev/null");
    EXPECT_EQ(leak, "no");
}

TEST_F(SystemProcesses, HandlesOutliveTheSystemObjectThatMadeThem) {
    WriteScript(tmp / "six.sh", "exit 6");
    // The system object is destroyed at the end of this statement, yet the handle it returned
    // still waits, reads and closes correctly.
    HANDLE process = CreatePlatformSystem()->StartProcess(uR"(C:\six.sh)", 0, false);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(WaitForSingleObject(process, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_EQ(GetExitCodeProcess(process, &code), TRUE);
    EXPECT_EQ(code, 6u);
    EXPECT_EQ(CloseHandle(process), TRUE);
}

TEST_F(SystemProcesses, NarrowCallStartsTheSameProgram) {
    WriteScript(tmp / "caf\xc3\xa9/args.sh", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"${0%/*}/args.txt\"");
    // The byte for é in the command line must reach the script as UTF-8, both in the folder path
    // and in the argument.
    char line[] = "\"C:\\caf\xe9\\args.sh\" \"x \xe9\"";  // code page 1252
    STARTUPINFOA si{};
    PROCESS_INFORMATION pi{};
    ASSERT_EQ(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr, &si, &pi),
              TRUE);
    EXPECT_EQ(CloseHandle(pi.hThread), TRUE);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(CloseHandle(pi.hProcess), TRUE);
    EXPECT_EQ(ReadFile(tmp / "caf\xc3\xa9/args.txt"), "[x \xc3\xa9]\n");
}

TEST_F(SystemProcesses, TwoThreadsStartAndWaitAtOnce) {
    WriteScript(tmp / "gated.sh", std::string(kGateLoop) + "\nexit 5");
    WriteScript(tmp / "quick.sh", "exit 7");

    // One thread polls a long-running program while the other runs short ones, then lets it end.
    std::thread poller([&] {
        PROCESS_INFORMATION pi{};
        ASSERT_EQ(Start(uR"(C:\gated.sh)", pi), TRUE);
        DWORD result = WAIT_TIMEOUT;
        // The poller waits at most 3000 × 20 ms, 60 s, while the runner starts and reaps ten short
        // programs on the other thread.
        for (int i = 0; i < 3000 && result == WAIT_TIMEOUT; ++i) result = WaitForSingleObject(pi.hProcess, 20);
        EXPECT_EQ(result, WAIT_OBJECT_0);
        DWORD code = 0;
        EXPECT_EQ(GetExitCodeProcess(pi.hProcess, &code), TRUE);
        EXPECT_EQ(code, 5u);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    });
    std::thread runner([&] {
        for (int i = 0; i < 10; ++i) EXPECT_EQ(Run(uR"(C:\quick.sh)"), 7u);
        // Only once the runner is done does the gate let the gated script end, so both threads
        // work at the same time throughout.
        WriteFile(tmp / "gate", "");
    });
    runner.join();
    poller.join();
}

// State of a process from /proc: 'Z' for an ended child nobody has reaped, 0 once it is gone.
char ProcessState(const std::string& pid) {
    std::string stat = ReadFile("/proc/" + pid + "/stat");
    // The process name inside the parentheses may hold spaces or parentheses itself, so the last
    // ')' is taken, and the state letter is two characters after it.
    std::size_t paren = stat.rfind(')');
    return paren == std::string::npos || paren + 2 >= stat.size() ? 0 : stat[paren + 2];
}

TEST_F(SystemProcesses, ClosedWhileRunningIsReapedByALaterCall) {
    // The pid is written to a temporary file and then renamed, so the test never reads a partly
    // written pid.
    WriteScript(tmp / "orphan.sh", "echo $$ > \"${0%/*}/pid.tmp\"; mv \"${0%/*}/pid.tmp\" \"${0%/*}/pid\"\n" +
                                       std::string(kGateLoop));
    WriteScript(tmp / "quick.sh", "exit 0");
    PROCESS_INFORMATION pi{};
    ASSERT_EQ(Start(uR"(C:\orphan.sh)", pi), TRUE);
    CloseHandle(pi.hThread);
    // Waits up to 3000 × 10 ms for the pid file.
    for (int i = 0; i < 3000 && !std::filesystem::exists(tmp / "pid"); ++i) Sleep(10);
    const std::string pid = ReadFile(tmp / "pid").substr(0, ReadFile(tmp / "pid").find('\n'));
    ASSERT_FALSE(pid.empty());

    EXPECT_EQ(CloseHandle(pi.hProcess), TRUE);
    // Closing the last handle while the script runs must not stop it.
    EXPECT_NE(ProcessState(pid), 0) << "closing the handle does not end the program";
    WriteFile(tmp / "gate", "");
    // With no one waiting on it, the ended script stays a zombie ('Z').
    for (int i = 0; i < 3000 && ProcessState(pid) != 'Z'; ++i) Sleep(10);
    ASSERT_EQ(ProcessState(pid), 'Z');

    // Starting or waiting on any later process must reap the zombie, after which its /proc entry
    // is gone.
    EXPECT_EQ(Run(uR"(C:\quick.sh)"), 0u);
    EXPECT_EQ(ProcessState(pid), 0) << "the ended orphan was reaped";
}

}  // namespace
