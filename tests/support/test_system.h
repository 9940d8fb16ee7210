// The platform's own services with a few answers a test can choose: the UI language, sleeps that
// return at once (recorded), and a look at every program started.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "framework/platform/system.h"

class TTestSystem : public ISystem {
public:
    TTestSystem();  // installs itself
    ~TTestSystem() override;  // and restores the platform's own

    std::optional<LANGID> language;
    bool instantSleep = true;
    // Called on the calling thread before a sleep or a program start.
    std::function<void(DWORD)> onSleep;
    std::function<void(std::u16string_view)> onStart;

    std::vector<DWORD> Sleeps() const;
    std::vector<WideString> Started() const;
    int FindFirstCalls() const;

    LANGID UILanguage() override;
    int PlatformId() override { return real_->PlatformId(); }
    HANDLE StartProcess(std::u16string_view commandLine, DWORD flags, bool show) override;
    DWORD Wait(HANDLE h, DWORD ms) override { return real_->Wait(h, ms); }
    bool ExitCode(HANDLE h, DWORD& code) override { return real_->ExitCode(h, code); }
    bool Close(HANDLE h) override { return real_->Close(h); }
    DWORD LastError() override { return real_->LastError(); }
    void Sleep(DWORD ms) override;
    DWORD TickCount() override { return real_->TickCount(); }
    int FindFirst(std::u16string_view pattern, int attr, TSearchRec& rec) override;
    int FindNext(TSearchRec& rec) override { return real_->FindNext(rec); }
    void FindClose(TSearchRec& rec) override { real_->FindClose(rec); }
    bool DirectoryExists(std::u16string_view path) override { return real_->DirectoryExists(path); }
    TFormatSettings LocaleFormat() override { return real_->LocaleFormat(); }
    WideString ProgramName() override { return real_->ProgramName(); }

private:
    std::unique_ptr<ISystem> real_;
    mutable std::mutex mutex_;
    std::vector<DWORD> sleeps_;
    std::vector<WideString> started_;
    int findFirstCalls_ = 0;
};
