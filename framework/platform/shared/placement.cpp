/*
 * Finds a centred client origin from the outer size, clamped to the screen's top-left corner.
 */
#include "framework/platform/shared/placement.h"

#include <algorithm>

namespace korvane {

TPoint CentredClientOrigin(const TRect& screen, TSize client, const TRect& frame) {
    const int outerWidth = frame.Left + client.cx + frame.Right;
    const int outerHeight = frame.Top + client.cy + frame.Bottom;
    // Screen 800 wide, outer width 1000: (800 - 1000) / 2 = -100, clamped to screen.Left.
    const int left = std::max(screen.Left + (screen.Width() - outerWidth) / 2, screen.Left);
    const int top = std::max(screen.Top + (screen.Height() - outerHeight) / 2, screen.Top);
    return {left + frame.Left, top + frame.Top};
}

}  // namespace korvane
