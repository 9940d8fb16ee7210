#include "framework/controls/dialogs.h"

#include <cstdio>

#include "framework/core/strings.h"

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

int MessageBox(const WideString& text, const WideString& caption, unsigned flags) {
    if (Hook()) return Hook()({text, caption, flags});
    if (Presenter()) return Presenter()({text, caption, flags});
    std::fprintf(stderr, "%s: %s\n", WideToUtf8(caption).c_str(), WideToUtf8(text).c_str());
    return IDOK;
}

}  // namespace korvane
