// Clipboard text through SDL, whole whatever it holds.
//
// SDL takes and gives clipboard text as C strings, where a NUL character would end it and the rest
// of the text would never reach the desktop. So a NUL goes to SDL as U+FFFD, the replacement
// character, and every video driver carries the whole text. X11 can do better: its UTF8_STRING
// payload has a length of its own, as GTK and Qt use it there. SDL serves the text it was given
// from a property of the root window; once SDL has stored it, the bytes with their NULs are put
// there instead, so other programs read the NULs as they were, and reading our own clipboard back
// reads that property too. Lone surrogates, which no UTF-8 can carry, become U+FFFD.
#pragma once

#include <string>

#include "framework/core/types.h"

struct SDL_Window;

namespace korvane {

class TSdlClipboard {
public:
    // `window`: any window of the display, through which the X11 connection is found; none (or
    // another driver) leaves the NULs replaced.
    void SetText(const WideString& text, SDL_Window* window);
    WideString Text(SDL_Window* window);

private:
    unsigned long FOwner = 0;  // the X11 selection's owner (SDL's window) when our bytes went in
    std::string FBytes;        // those bytes, NULs included; empty when SDL holds the text alone
};

}  // namespace korvane
