#include "framework/core/leak_checks.h"

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace korvane {

namespace {

// Plain storage: the checker reads it at exit, after the program's objects are gone.
constexpr std::size_t kMaxLibraries = 16;
std::array<const char*, kMaxLibraries> g_libraries{};
std::atomic<std::size_t> g_count{0};
std::mutex g_mutex;

}  // namespace

void IgnoreLeaksInLibrary(const char* library) {
    std::lock_guard lock(g_mutex);
    const std::size_t count = g_count.load();
    for (std::size_t i = 0; i < count; ++i)
        if (std::strcmp(g_libraries[i], library) == 0) return;
    if (count < kMaxLibraries) {
        g_libraries[count] = library;
        g_count.store(count + 1);
    }
}

}  // namespace korvane

#if defined(__SANITIZE_ADDRESS__)
#define KORVANE_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KORVANE_LSAN 1
#endif
#endif

#ifdef KORVANE_LSAN
// The leak checker asks for its default suppressions when it runs, at exit.
extern "C" const char* __lsan_default_suppressions() {
    static char text[1024];
    text[0] = 0;
    const std::size_t count = korvane::g_count.load();
    for (std::size_t i = 0; i < count; ++i) {
        if (std::strlen(text) + std::strlen(korvane::g_libraries[i]) + 7 >= sizeof text) break;
        std::strcat(text, "leak:");
        std::strcat(text, korvane::g_libraries[i]);
        std::strcat(text, "\n");
    }
    return text;
}

// A program's stderr is part of what it says: the list of suppressions used is not news.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
