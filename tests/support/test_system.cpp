/*
 * Wraps the platform's own system services, installing itself as the current system on
 * construction and clearing that on destruction. Each override first runs the test's hook, if one
 * is set, then records the call under FMutex, then forwards to the wrapped system. The recorded
 * lists can be filled from several threads, so the getters copy them while holding the lock.
 */
#include "tests/support/test_system.h"

#include "framework/platform/platform.h"

using namespace korvane;

TTestSystem::TTestSystem() : TForwardingSystem(CreatePlatformSystem()) { SetSystem(this); }

TTestSystem::~TTestSystem() { SetSystem(nullptr); }

// With no language set, the platform's own answer is used.
LANGID TTestSystem::UILanguage() { return language ? *language : Inner().UILanguage(); }

HANDLE TTestSystem::StartProcess(std::u16string_view commandLine, DWORD flags, bool show) {
    // Hooks run before the lock is taken, so a hook may call Started() or Sleeps() without
    // deadlocking on the non-recursive mutex.
    if (onStart) onStart(commandLine);
    {
        std::lock_guard lock(FMutex);
        FStarted.emplace_back(commandLine);
    }
    return Inner().StartProcess(commandLine, flags, show);
}

void TTestSystem::Sleep(DWORD ms) {
    if (onSleep) onSleep(ms);
    {
        std::lock_guard lock(FMutex);
        FSleeps.push_back(ms);
    }
    // With instantSleep (the default) the duration is only recorded and the call returns at once.
    if (!instantSleep) Inner().Sleep(ms);
}

int TTestSystem::FindFirst(std::u16string_view pattern, int attr, TSearchRec& rec, TFindDetail detail) {
    {
        std::lock_guard lock(FMutex);
        ++FFindFirstCalls;
    }
    return Inner().FindFirst(pattern, attr, rec, detail);
}

int TTestSystem::FindNext(TSearchRec& rec) {
    if (onFindNext) onFindNext();
    return Inner().FindNext(rec);
}

// A copy taken under the lock, so the caller can read it while other threads keep appending.
std::vector<DWORD> TTestSystem::Sleeps() const {
    std::lock_guard lock(FMutex);
    return FSleeps;
}

std::vector<WideString> TTestSystem::Started() const {
    std::lock_guard lock(FMutex);
    return FStarted;
}

int TTestSystem::FindFirstCalls() const {
    std::lock_guard lock(FMutex);
    return FFindFirstCalls;
}
