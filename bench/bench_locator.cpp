// The package search over 50,000 folders without a match, ticking the bar and pumping messages
// per folder, against GNU find walking the same tree in the same run.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Unitmainform.h"
#include "framework/platform/headless/headless_display.h"

using namespace korvane;

extern char** environ;

namespace {

namespace fs = std::filesystem;

// 37 x 37 x 37 = 50,653 folders, made once per run in memory-backed storage when there is some.
const fs::path& Tree() {
    static const fs::path root = [] {
        fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path r = base / ("korvane-bench-" + std::to_string(getpid()));
        for (int a = 0; a < 37; ++a)
            for (int b = 0; b < 37; ++b)
                for (int c = 0; c < 37; ++c)
                    fs::create_directories(r / ("a" + std::to_string(a)) / ("b" + std::to_string(b)) / ("c" + std::to_string(c)));
        std::atexit([] { fs::remove_all(Tree()); });
        return r;
    }();
    return root;
}

void Find(benchmark::State& state) {
    std::string root = Tree().string();
    const char* argv[] = {"find", root.c_str(), "-name", "updsspd.exe", "-print", "-quit", nullptr};
    for (auto _ : state) {
        pid_t pid;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid, "find", &actions, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("GNU find is not installed");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        posix_spawn_file_actions_destroy(&actions);
    }
}

void Locator(benchmark::State& state) {
    if (!Application->Headless()) Application->SetDisplay(std::make_unique<THeadlessDisplay>());
    Application->Headless()->SetFrameIntervalMs(15);  // as often as the SDL2 window shows frames
    setenv("DRIVE_C", Tree().c_str(), 1);
    TMainForm form(nullptr);
    form.Show();
    for (auto _ : state) {
        WideString found = SearchUpdateFolder(u"C:");
        if (!found.empty()) state.SkipWithError("found a package that is not there");
    }
    state.counters["final_bar_position"] = form.ProgressBar->Position();
}

}  // namespace

// Wall time: find's work happens in another process.
BENCHMARK(Find)->Name("locator_50k_folders/baseline")->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Locator)->Name("locator_50k_folders/framework")->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
