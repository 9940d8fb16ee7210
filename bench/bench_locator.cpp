// The package search without a match, ticking the bar and pumping messages per folder, against GNU
// find walking the same tree in the same run: 50,653 folders (per-folder costs), 200,000 files in
// 2,000 folders (per-entry costs), the 50,653 folders again behind a real window when there is a
// display (what the program itself pays for pumping), and one folder of 300,000 entries, where the
// longest time the window went without its messages being handled is reported as well.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Unitmainform.h"
#include "components/register.h"
#include "framework/platform/headless/headless_display.h"
#include "framework/platform/platform.h"

using namespace korvane;

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Trees are made once per run, on first use, in memory-backed storage when there is some.
fs::path MakeTree(const std::string& name, const std::function<void(const fs::path&)>& fill) {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path root = base / ("korvane-bench-" + std::to_string(getpid()) + "-" + name);
    fs::create_directories(root);
    fill(root);
    return root;
}

void RemoveTrees() {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    const std::string prefix = "korvane-bench-" + std::to_string(getpid()) + "-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(base, ec))
        if (entry.path().filename().string().starts_with(prefix)) fs::remove_all(entry.path(), ec);
}

void Touch(const fs::path& file) {
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0) close(fd);
}

// 37 x 37 x 37 = 50,653 folders.
const fs::path& Folders50k() {
    static const fs::path root = MakeTree("folders", [](const fs::path& r) {
        for (int a = 0; a < 37; ++a)
            for (int b = 0; b < 37; ++b)
                for (int c = 0; c < 37; ++c)
                    fs::create_directories(r / ("a" + std::to_string(a)) / ("b" + std::to_string(b)) / ("c" + std::to_string(c)));
    });
    return root;
}

// 20 x 100 = 2,000 folders of 100 files each.
const fs::path& Files200k() {
    static const fs::path root = MakeTree("files", [](const fs::path& r) {
        for (int a = 0; a < 20; ++a)
            for (int b = 0; b < 100; ++b) {
                fs::path folder = r / ("a" + std::to_string(a)) / ("b" + std::to_string(b));
                fs::create_directories(folder);
                for (int f = 0; f < 100; ++f) Touch(folder / ("file" + std::to_string(f) + ".dat"));
            }
    });
    return root;
}

// One folder of 300,000 files.
const fs::path& WideFolder() {
    static const fs::path root = MakeTree("wide", [](const fs::path& r) {
        fs::create_directories(r / "wide");
        for (int f = 0; f < 300000; ++f) Touch(r / "wide" / ("entry" + std::to_string(f)));
    });
    return root;
}

void Find(benchmark::State& state, const fs::path& tree) {
    const std::string root = tree.string();
    const char* argv[] = {"find", root.c_str(), "-name", "updsspd.exe", "-print", "-quit", nullptr};
    for (auto _ : state) {
        pid_t pid;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        const int error = posix_spawnp(&pid, "find", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0) {
            state.SkipWithError("GNU find is not installed");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
}

// A headless display that notes the longest time between two looks at its queue.
class TTimingDisplay : public THeadlessDisplay {
public:
    bool NextEvent(TDisplayEvent& event, int timeoutMs) override {
        const auto now = std::chrono::steady_clock::now();
        FLongest = std::max(FLongest, now - FLast);
        FLast = now;
        return THeadlessDisplay::NextEvent(event, timeoutMs);
    }
    void Restart() {
        FLast = std::chrono::steady_clock::now();
        FLongest = {};
    }
    double LongestMs() const { return std::chrono::duration<double, std::milli>(FLongest).count(); }

private:
    std::chrono::steady_clock::time_point FLast = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration FLongest{};
};

TTimingDisplay& UseTimingDisplay() {
    if (auto* timing = dynamic_cast<TTimingDisplay*>(Application->Headless())) return *timing;
    auto display = std::make_unique<TTimingDisplay>();
    TTimingDisplay& ref = *display;
    Application->SetDisplay(std::move(display));
    ref.SetFrameIntervalMs(15);  // as often as the SDL2 window shows frames
    return ref;
}

// Searches the tree as the button does; `timing`, when given, is watched during each search.
void Search(benchmark::State& state, const fs::path& tree, TTimingDisplay* timing) {
    RegisterComponentLibrary();
    setenv("DRIVE_C", tree.c_str(), 1);
    TMainForm form(nullptr);
    form.Show();
    Application->ProcessMessages();
    double longest = 0;
    for (auto _ : state) {
        if (timing) timing->Restart();
        WideString found = SearchUpdateFolder(u"C:");
        if (timing) longest = std::max(longest, timing->LongestMs());
        if (!found.empty()) state.SkipWithError("found a package that is not there");
    }
    state.counters["final_bar_position"] = form.ProgressBar->Position();
    // The longest the window went without its messages being looked at.
    if (timing) state.counters["longest_deaf_ms"] = longest;
}

void Headless(benchmark::State& state, const fs::path& tree) { Search(state, tree, &UseTimingDisplay()); }

void Window(benchmark::State& state, const fs::path& tree) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    std::string error;
    std::unique_ptr<IDisplay> display = CreatePlatformDisplay(error);
    if (!display) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    Application->SetDisplay(std::move(display));
    Search(state, tree, nullptr);
    UseTimingDisplay();  // the next benchmarks stay headless
}

void Find50k(benchmark::State& state) { Find(state, Folders50k()); }
void Locator50k(benchmark::State& state) { Headless(state, Folders50k()); }
void Window50k(benchmark::State& state) { Window(state, Folders50k()); }
void Find200k(benchmark::State& state) { Find(state, Files200k()); }
void Locator200k(benchmark::State& state) { Headless(state, Files200k()); }
void FindWide(benchmark::State& state) { Find(state, WideFolder()); }
void LocatorWide(benchmark::State& state) { Headless(state, WideFolder()); }

[[maybe_unused]] const int kCleanUp = std::atexit(RemoveTrees);

}  // namespace

// Wall time: find's work happens in another process.
BENCHMARK(Find50k)->Name("locator_50k_folders/baseline")->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Locator50k)->Name("locator_50k_folders/framework")->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Find50k)->Name("locator_50k_folders_window/baseline")->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Window50k)->Name("locator_50k_folders_window/framework")->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Find200k)->Name("locator_200k_files/baseline")->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Locator200k)->Name("locator_200k_files/framework")->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(FindWide)->Name("locator_300k_entry_folder/baseline")->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(LocatorWide)->Name("locator_300k_entry_folder/framework")->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2);
