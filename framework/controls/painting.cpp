/*
 * Keeps a back buffer in step with a control tree using two rectangles: the dirty area not yet
 * repainted and the repainted area not yet shown. Invalidate grows the first. PaintDirty moves it
 * into the buffer and into the second. Present hands the second to the window and stamps the time
 * that MillisecondsToNextFrame counts from. PaintIfDue chains these steps once the display's frame
 * interval allows.
 */
#include "framework/controls/painting.h"

namespace korvane {

void TPaintPipeline::SetSize(int width, int height) {
    FBackBuffer.SetSize(width, height);
    Invalidate({0, 0, width, height});
}

void TPaintPipeline::Invalidate(const TRect& rootRect) {
    // Clipping to the buffer means an invalidation outside it adds nothing. Before any SetSize,
    // the buffer's own size bounds the clip.
    TRect r = rootRect.Intersect({0, 0, FBackBuffer.Width(), FBackBuffer.Height()});
    if (!r.IsEmpty()) FDirty = FDirty.Union(r);
}

void TPaintPipeline::PaintDirty() {
    if (FDirty.IsEmpty()) return;
    TRect dirty = FDirty;
    // Cleared before the tree paints, so an Invalidate raised during painting stays in FDirty for
    // the next pass instead of being wiped.
    FDirty = {};
    FPainter.SetTarget(&FBackBuffer, {0, 0}, {0, 0, FBackBuffer.Width(), FBackBuffer.Height()});
    PaintControlTree(FRoot, FPainter, {0, 0}, dirty);
    FUnpresented = FUnpresented.Union(dirty);
}

void TPaintPipeline::Present(IWindow& window) {
    if (FUnpresented.IsEmpty()) return;
    window.Present(FBackBuffer, FUnpresented);
    FUnpresented = {};
    FLastPresent = std::chrono::steady_clock::now();
}

void TPaintPipeline::PresentNow(IWindow& window, const TRect& r) {
    TRect shown = r.Intersect({0, 0, FBackBuffer.Width(), FBackBuffer.Height()});
    if (shown.IsEmpty()) return;
    window.Present(FBackBuffer, shown);
}

void TPaintPipeline::Exposed() { FUnpresented = {0, 0, FBackBuffer.Width(), FBackBuffer.Height()}; }

int TPaintPipeline::PaintIfDue(IWindow& window) {
    if (FDirty.IsEmpty() && FUnpresented.IsEmpty()) return -1;
    // Changes wait for the next frame: a control changed a thousand times between two frames is
    // painted once.
    int wait = MillisecondsToNextFrame();
    if (wait > 0) return wait;
    PaintDirty();
    Present(window);
    return -1;
}

int TPaintPipeline::MillisecondsToNextFrame() const {
    int interval = Display().FrameIntervalMs();
    if (interval <= 0) return 0;
    auto left = FLastPresent + std::chrono::milliseconds(interval) - std::chrono::steady_clock::now();
    // Adding 1 rounds up. With 0.4 ms left, duration_cast gives 0 and the caller is told 1, so it
    // does not wake before the frame is due.
    return left.count() > 0 ? static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) + 1 : 0;
}

}  // namespace korvane
