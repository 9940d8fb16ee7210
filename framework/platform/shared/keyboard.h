// What every display backend does the same way with keys.
#pragma once

#include "framework/core/events.h"

namespace korvane {

// The character a key produces by itself when no text event brings one: Backspace 8, Enter 13,
// Escape 27, Ctrl+A..Z 1..26. 0 for none.
char16_t ControlCharForKey(unsigned short key, TShiftState shift);

}  // namespace korvane
