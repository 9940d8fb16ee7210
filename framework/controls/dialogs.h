// Modal message boxes: the call every layer may make, and who answers it.
#pragma once

#include <functional>

#include "framework/core/types.h"

#include "framework/core/win32_names_begin.h"

namespace korvane {

constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONSTOP = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

struct TMessageBoxRequest {
    WideString text;
    WideString caption;
    unsigned flags = 0;
};

// A box with the buttons of `flags`; returns IDOK, IDCANCEL, IDYES or IDNO. The box itself is
// drawn by the standard controls (msgbox.h), which install it when the framework's classes are
// registered. Before that, and on a display nobody attends (IDisplay::Attended), the text goes to
// the standard error stream and the box gives its default answer.
int MessageBox(const WideString& text, const WideString& caption, unsigned flags);
// The answer of a box's default button: its first, OK or Yes.
int DefaultButton(unsigned flags);

// Tests answer boxes instead of showing them: while a hook is set, every box is handed to it and
// its result returned at once.
using TMessageBoxHook = std::function<int(const TMessageBoxRequest&)>;
void SetMessageBoxHook(TMessageBoxHook hook);
// What shows the boxes when no hook is set.
void SetMessageBoxPresenter(TMessageBoxHook presenter);

}  // namespace korvane

#include "framework/core/win32_names_end.h"
