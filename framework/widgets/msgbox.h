// The message box: a modal form with the text and its buttons.
#pragma once

#include "framework/controls/dialogs.h"

#include "framework/core/win32_names_begin.h"

namespace korvane {

// Shows a box now, whatever hook is set.
int ShowMessageBox(const TMessageBoxRequest& request);

// The text, an OK button, the application's title as caption; Enter or Escape close it.
void ShowMessage(const WideString& text);
// The narrow form: text in the system code page.
void ShowMessage(const AnsiString& text);
inline void ShowMessage(const char16_t* text) { ShowMessage(WideString(text)); }
inline void ShowMessage(const char* text) { ShowMessage(AnsiString(text)); }

namespace msgbox {
// Makes MessageBox show this box.
void Register();
}  // namespace msgbox

}  // namespace korvane

#include "framework/core/win32_names_end.h"
