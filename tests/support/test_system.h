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

class TTestSystem : public ISystem {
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
    int PlatformId() override { return FReal->PlatformId(); }
    HANDLE StartProcess(std::u16string_view commandLine, DWORD flags, bool show) override;
    DWORD Wait(HANDLE h, DWORD ms) override { return FReal->Wait(h, ms); }
    bool ExitCode(HANDLE h, DWORD& code) override { return FReal->ExitCode(h, code); }
    bool Close(HANDLE h) override { return FReal->Close(h); }
    DWORD LastError() override { return FReal->LastError(); }
    void Sleep(DWORD ms) override;
    DWORD TickCount() override { return ticks ? ticks() : FReal->TickCount(); }
    int FindFirst(std::u16string_view pattern, int attr, TSearchRec& rec, TFindDetail detail) override;
    int FindNext(TSearchRec& rec) override;
    void FindClose(TSearchRec& rec) override { FReal->FindClose(rec); }
    bool DirectoryExists(std::u16string_view path) override { return FReal->DirectoryExists(path); }
    TFormatSettings LocaleFormat() override { return FReal->LocaleFormat(); }
    WideString ProgramName() override { return FReal->ProgramName(); }

private:
    std::unique_ptr<ISystem> FReal;
    mutable std::mutex FMutex;
    std::vector<DWORD> FSleeps;
    std::vector<WideString> FStarted;
    int FFindFirstCalls = 0;
};
