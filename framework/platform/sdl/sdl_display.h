// The SDL2 display (see sdl_display.cpp for what it implements).
#pragma once

#include <memory>
#include <string>

#include "framework/platform/display.h"

namespace korvane {

// Opens the SDL2 display; nullptr with `error` set when no display can be opened.
std::unique_ptr<IDisplay> CreateSdlDisplay(std::string& error);

}  // namespace korvane
