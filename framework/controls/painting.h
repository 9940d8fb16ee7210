// The painting pipeline of a window.
//
// Invalidations merge into one dirty rectangle; when messages are processed the window repaints
// that rectangle into its back buffer, back to front (the root, then on each parent its graphic
// children, then its windowed children), each control clipped to its bounds, and hands the
// changed part of the frame to its display window. Many invalidations between two passes cost
// one repaint, and a display may space presents out (FrameIntervalMs).
#pragma once

#include <chrono>

#include "framework/controls/controls.h"
#include "framework/platform/display.h"

namespace korvane {

class TPaintPipeline {
public:
    explicit TPaintPipeline(TWinControl& root) : FRoot(root) {}

    // Resizes the back buffer; everything is dirty afterwards.
    void SetSize(int width, int height);
    // Marks a rectangle of the root's client area.
    void Invalidate(const TRect& rootRect);
    bool NeedsPaint() const { return !FDirty.IsEmpty(); }
    // Repaints the dirty part into the back buffer.
    void PaintDirty();
    // Hands what was repainted since the last present to the window.
    void Present(IWindow& window);
    // The window lost its content: everything is shown again at the next present.
    void Exposed();
    // Repaints and presents when something changed and the display's frame interval has passed;
    // returns the milliseconds until the next frame is due, or -1 when nothing waits.
    int PaintIfDue(IWindow& window);
    const TBitmap& BackBuffer() const { return FBackBuffer; }
    TBitmap& BackBuffer() { return FBackBuffer; }
    // Shows a part of the back buffer at once (drawing done outside the paint).
    void PresentNow(IWindow& window, const TRect& r);

private:
    int MillisecondsToNextFrame() const;

    TWinControl& FRoot;
    TBitmap FBackBuffer;
    TCanvas FPainter{FBackBuffer};
    TRect FDirty;
    TRect FUnpresented;
    std::chrono::steady_clock::time_point FLastPresent{};
};

}  // namespace korvane
