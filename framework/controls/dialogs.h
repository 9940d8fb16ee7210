// Modal message boxes.
#pragma once

#include <functional>

#include "framework/core/types.h"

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

// The text, an OK button, the application's title as caption; Enter or Escape close it.
void ShowMessage(const WideString& text);
// The narrow form: text in the system code page.
void ShowMessage(const AnsiString& text);
inline void ShowMessage(const char16_t* text) { ShowMessage(WideString(text)); }
inline void ShowMessage(const char* text) { ShowMessage(AnsiString(text)); }
// A box with the buttons of `flags`; returns IDOK, IDCANCEL, IDYES or IDNO.
int MessageBox(const WideString& text, const WideString& caption, unsigned flags);

// Tests answer boxes instead of showing them: while a hook is set, every box is handed to it and
// its result returned at once.
struct TMessageBoxRequest {
    WideString text;
    WideString caption;
    unsigned flags = 0;
};
using TMessageBoxHook = std::function<int(const TMessageBoxRequest&)>;
void SetMessageBoxHook(TMessageBoxHook hook);
