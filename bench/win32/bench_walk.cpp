// The package search on Windows against cmd.exe's `dir /s /b updsspd.exe` over the same tree, which
// holds no package, so both walk all of it; run under Wine here. A plain program (no benchmark
// library on Windows): each side runs several times and the fastest run counts. cmd.exe's own start
// is timed apart (an empty `cmd /c rem`) and taken off its walks, so the ratio compares walks.
//
// Usage: bench_walk [folders-per-level]   (default 16: 16 x 16 x 16 = 4,096 folders and the 272 above them, a file in each)
#include "framework/platform/win32/windows_api.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Unitmainform.h"
#include "components/register.h"
#include "framework/platform/headless/headless_display.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

std::wstring MakeTree(int perLevel) {
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring root = std::wstring(temp) + L"korvane-bench-walk-" + std::to_wstring(perLevel);
    // Kept between runs: making the folders costs more than walking them.
    const std::wstring done = root + L"\\complete";
    if (::GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES) return root;
    ::CreateDirectoryW(root.c_str(), nullptr);
    for (int a = 0; a < perLevel; ++a) {
        const std::wstring pa = root + L"\\a" + std::to_wstring(a);
        ::CreateDirectoryW(pa.c_str(), nullptr);
        for (int b = 0; b < perLevel; ++b) {
            const std::wstring pb = pa + L"\\b" + std::to_wstring(b);
            ::CreateDirectoryW(pb.c_str(), nullptr);
            for (int c = 0; c < perLevel; ++c) {
                const std::wstring pc = pb + L"\\c" + std::to_wstring(c);
                ::CreateDirectoryW(pc.c_str(), nullptr);
                HANDLE f = ::CreateFileW((pc + L"\\data.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
                if (f != INVALID_HANDLE_VALUE) ::CloseHandle(f);
            }
        }
    }
    ::CreateDirectoryW(done.c_str(), nullptr);
    return root;
}

// Seconds for one run of a command line, output thrown away; negative when it cannot start.
double Run(const std::wstring& commandLine) {
    std::wstring line = commandLine;
    ::STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = SW_HIDE;
    ::PROCESS_INFORMATION pi{};
    const auto start = Clock::now();
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
        return -1;
    ::WaitForSingleObject(pi.hProcess, INFINITE);
    const double s = Seconds(start);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace korvane;
    const int perLevel = argc > 1 ? std::max(2, std::atoi(argv[1])) : 16;
    constexpr int kRuns = 5;

    const auto madeAt = Clock::now();
    const std::wstring root = MakeTree(perLevel);
    std::printf("tree: %d folders, a file in each (ready in %.1f s)\n", perLevel * perLevel * perLevel + perLevel * perLevel + perLevel,
                Seconds(madeAt));

    // The search as the button runs it: the form shown, the bar ticking, messages pumped per folder.
    RegisterComponentLibrary();
    Application->SetDisplay(std::make_unique<THeadlessDisplay>());
    TMainForm form(nullptr);
    form.Show();
    Application->ProcessMessages();
    const WideString folder(root.begin(), root.end());
    double ours = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        const WideString found = SearchUpdateFolder(folder);
        ours = std::min(ours, Seconds(start));
        if (!found.empty()) {
            std::printf("error: found a package that is not there\n");
            return 1;
        }
    }

    double empty = 1e9, dir = 1e9;
    for (int i = 0; i < kRuns; ++i) {
        empty = std::min(empty, Run(L"cmd.exe /c rem"));
        dir = std::min(dir, Run(L"cmd.exe /c dir /s /b \"" + root + L"\\updsspd.exe\" > NUL 2>&1"));
    }
    if (empty < 0 || dir < 0) {
        std::printf("error: cmd.exe cannot be started\n");
        return 1;
    }
    const double dirWalk = std::max(dir - empty, 1e-6);
    std::printf("search (ours):              %8.3f s\n", ours);
    std::printf("dir /s /b (cmd.exe):        %8.3f s, of which %.3f s starting cmd.exe\n", dir, empty);
    std::printf("ratio ours / dir's walk:    %8.2fx   (aim <= 1.2x)\n", ours / dirWalk);
    std::printf("ratio ours / dir with start: %7.2fx\n", ours / dir);
    return 0;
}
