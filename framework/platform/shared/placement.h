// Where windows go on the screen: one rule for every display backend.
#pragma once

#include "framework/core/types.h"

namespace korvane {

// The screen position of a centred window's client area. The window with its frame is centred on
// `screen` (the screen or its work area), then moved right and down as far as needed to keep the
// frame's top-left corner on it: a window larger than the screen still shows its caption and close
// box. `frame` is the frame's thickness on each side (Left, Top, Right, Bottom); empty without one.
TPoint CentredClientOrigin(const TRect& screen, TSize client, const TRect& frame = {});

}  // namespace korvane
