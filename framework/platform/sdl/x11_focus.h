#pragma once

struct SDL_Window;

namespace korvane {

// Shows `window` and leaves the X keyboard focus where it was. Without a window manager SDL hands
// every window it maps the focus, pop-ups too: the window that held it (ours or another
// program's) gets it back before anybody sees the change, so its loss and return come as one
// batch of events. Other video drivers only show the window.
void ShowWithoutTakingFocus(SDL_Window* window);

}  // namespace korvane
