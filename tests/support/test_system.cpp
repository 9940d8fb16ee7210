#include "tests/support/test_system.h"

TTestSystem::TTestSystem() : real_(CreatePlatformSystem()) { SetSystem(this); }

TTestSystem::~TTestSystem() { SetSystem(nullptr); }

LANGID TTestSystem::UILanguage() { return language ? *language : real_->UILanguage(); }

HANDLE TTestSystem::StartProcess(std::u16string_view commandLine, DWORD flags, bool show) {
    if (onStart) onStart(commandLine);
    {
        std::lock_guard lock(mutex_);
        started_.emplace_back(commandLine);
    }
    return real_->StartProcess(commandLine, flags, show);
}

void TTestSystem::Sleep(DWORD ms) {
    if (onSleep) onSleep(ms);
    {
        std::lock_guard lock(mutex_);
        sleeps_.push_back(ms);
    }
    if (!instantSleep) real_->Sleep(ms);
}

int TTestSystem::FindFirst(std::u16string_view pattern, int attr, TSearchRec& rec) {
    {
        std::lock_guard lock(mutex_);
        ++findFirstCalls_;
    }
    return real_->FindFirst(pattern, attr, rec);
}

std::vector<DWORD> TTestSystem::Sleeps() const {
    std::lock_guard lock(mutex_);
    return sleeps_;
}

std::vector<WideString> TTestSystem::Started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

int TTestSystem::FindFirstCalls() const {
    std::lock_guard lock(mutex_);
    return findFirstCalls_;
}
