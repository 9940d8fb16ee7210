#include "framework/controls/painting.h"

namespace korvane {

void TPaintPipeline::SetSize(int width, int height) {
    FBackBuffer.SetSize(width, height);
    Invalidate({0, 0, width, height});
}

void TPaintPipeline::Invalidate(const TRect& rootRect) {
    TRect r = rootRect.Intersect({0, 0, FBackBuffer.Width(), FBackBuffer.Height()});
    if (!r.IsEmpty()) FDirty = FDirty.Union(r);
}

void TPaintPipeline::PaintControl(TControl& c, TPoint origin, const TRect& clip) {
    if (!c.Visible()) return;
    TRect r = Bounds(origin.X, origin.Y, c.Width(), c.Height()).Intersect(clip);
    if (r.IsEmpty()) return;
    TCanvas& canvas = c.ControlCanvas();
    canvas.SetTarget(&FBackBuffer, origin, r.Offset(-origin.X, -origin.Y));
    c.PaintTo(canvas);
    auto* w = dynamic_cast<TWinControl*>(&c);
    if (!w) return;
    // Graphic children lie on the parent's surface, windowed children above them.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < w->ControlCount(); ++i) {
            TControl* child = w->Controls(i);
            if ((dynamic_cast<TWinControl*>(child) != nullptr) != (pass == 1)) continue;
            PaintControl(*child, {origin.X + child->Left(), origin.Y + child->Top()}, r);
        }
}

void TPaintPipeline::PaintDirty() {
    if (FDirty.IsEmpty()) return;
    TRect dirty = FDirty;
    FDirty = {};
    PaintControl(FRoot, {0, 0}, dirty);
    FUnpresented = FUnpresented.Union(dirty);
}

void TPaintPipeline::Present(IWindow& window) {
    if (FUnpresented.IsEmpty()) return;
    window.Present(FBackBuffer, FUnpresented);
    FUnpresented = {};
    FLastPresent = std::chrono::steady_clock::now();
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
    return left.count() > 0 ? static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) + 1 : 0;
}

}  // namespace korvane
