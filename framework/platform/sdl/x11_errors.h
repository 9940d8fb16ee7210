#pragma once

namespace korvane {

// Once SDL has loaded Xlib: an X error about a window the server no longer knows (a dialog that
// has just been destroyed) is reported on stderr instead of ending the program, as Xlib's own
// handler does. Other errors go to the handler that was installed before. Does nothing when Xlib
// is not loaded (Wayland, the dummy drivers).
void TolerateGoneWindowErrors();

// How many such errors have been tolerated (tests).
int ToleratedXErrors();

}  // namespace korvane
