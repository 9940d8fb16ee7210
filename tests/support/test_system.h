// The platform's own services with a few answers a test can choose: the UI language, sleeps that
// return at once (recorded), and a look at every program started.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "framework/platform/system.h"

using namespace korvane;

class TTestSystem : public TForwardingSystem {
public:
    TTestSystem();  // installs itself
    ~TTestSystem() override;  // and restores the platform's own

    std::optional<LANGID> language;
    bool instantSleep = true;
    // Called on the calling thread before a sleep or a program start.
    std::function<void(DWORD)> onSleep;
    std::function<void(std::u16string_view)> onStart;
    // Called on the calling thread before each FindNext.
    std::function<void()> onFindNext;
    // The clock GetTickCount reads, instead of the real one.
    std::function<DWORD()> ticks;

    std::vector<DWORD> Sleeps() const;
    std::vector<WideString> Started() const;
    int FindFirstCalls() const;

    LANGID UILanguage() override;
    HANDLE StartProcess(std::u16string_view commandLine, DWORD flags, bool show) override;
    void Sleep(DWORD ms) override;
    DWORD TickCount() override { return ticks ? ticks() : Inner().TickCount(); }
    int FindFirst(std::u16string_view pattern, int attr, TSearchRec& rec, TFindDetail detail) override;
    int FindNext(TSearchRec& rec) override;

private:
    mutable std::mutex FMutex;
    std::vector<DWORD> FSleeps;
    std::vector<WideString> FStarted;
    int FFindFirstCalls = 0;
};
