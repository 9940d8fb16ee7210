#pragma once

// Sends an event to a window the X server does not know, on a connection of its own, and waits for
// the server's answer. False when Xlib or the server cannot be reached.
bool SendEventToGoneWindow();
