#pragma once

namespace korvane {

// An X error about a window the server no longer knows (a request racing a dialog's end), or about
// the keyboard handed to one no longer shown, is reported on stderr instead of ending the program,
// as Xlib's own handler does; other errors go on to that handler. Called before SDL opens its
// video session: SDL keeps the handler it finds as the one it falls back to and restores it when
// it closes the display, where such errors arrive too. Does nothing when Xlib cannot be loaded.
void TolerateGoneWindowErrors();

// How many such errors have been tolerated (tests).
int ToleratedXErrors();

}  // namespace korvane
