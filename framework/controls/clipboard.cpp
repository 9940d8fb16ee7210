/*
 * Routes Unicode clipboard reads and writes to the application's display, and hands out one shared
 * instance created on first use.
 */
#include "framework/controls/clipboard.h"

#include "framework/controls/forms.h"

namespace korvane {

WideString TWideClipboard::AsWideText() const { return Application->Display().ClipboardText(); }

void TWideClipboard::SetAsWideText(const WideString& text) { Application->Display().SetClipboardText(text); }

TWideClipboard& WideClipboard() {
    static TWideClipboard clipboard;
    return clipboard;
}

}  // namespace korvane
