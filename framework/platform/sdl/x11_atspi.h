// Whether the AT-SPI bus is advertised on the X server of an SDL window.
#pragma once

#include <cstdint>

namespace korvane {

// True when the root window of the window's X server carries the AT_SPI_BUS property (the bus
// launcher sets it when assistive technology may listen); false on another window system.
bool SdlAtspiBusAdvertised(std::uint32_t windowId);

}  // namespace korvane
