#include "framework/controls/dialogs.h"

#include <cstdio>

#include "framework/core/strings.h"
#include "framework/platform/display.h"

namespace korvane {

namespace {

TMessageBoxHook& Hook() {
    static TMessageBoxHook hook;
    return hook;
}

TMessageBoxHook& Presenter() {
    static TMessageBoxHook presenter;
    return presenter;
}

}  // namespace

void SetMessageBoxHook(TMessageBoxHook hook) { Hook() = std::move(hook); }

void SetMessageBoxPresenter(TMessageBoxHook presenter) { Presenter() = std::move(presenter); }

int DefaultButton(unsigned flags) {
    switch (flags & 0xF) {
        case MB_YESNO:
        case MB_YESNOCANCEL: return IDYES;
        default: return IDOK;
    }
}

int MessageBox(const WideString& text, const WideString& caption, unsigned flags) {
    if (Hook()) return Hook()({text, caption, flags});
    // A box nobody can see or answer would wait for ever: it says its text where a person reading
    // the program's output finds it, and takes its default answer.
    if (Presenter() && Display().Attended()) return Presenter()({text, caption, flags});
    if (caption.empty())
        std::fprintf(stderr, "%s\n", WideToUtf8(text).c_str());
    else
        std::fprintf(stderr, "%s: %s\n", WideToUtf8(caption).c_str(), WideToUtf8(text).c_str());
    return DefaultButton(flags);
}

}  // namespace korvane
