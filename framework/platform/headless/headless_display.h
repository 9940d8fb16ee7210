// A display with no window, for tests, CI and off-screen rendering: events come from Post(),
// frames stay as bitmaps a caller can read.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/platform/display.h"

namespace korvane {

class THeadlessDisplay : public IDisplay {
public:
    THeadlessDisplay();
    ~THeadlessDisplay() override;
    const char* Name() const override { return "headless"; }
    std::unique_ptr<IWindow> NewWindow(const TWindowParams& params) override;
    bool NextEvent(TDisplayEvent& event, int timeoutMs) override;
    void Wake() override;
    TSize ScreenSize() override;
    // A screen of another size (1280 x 1024 at first) for the windows created from now on.
    void SetScreenSize(TSize size);
    WideString ClipboardText() override;
    void SetClipboardText(const WideString& text) override;
    void CaptureMouse(bool) override {}
    void SetCursor(TCursor cursor) override;
    // The shape last asked for.
    TCursor Cursor() const;
    int FrameIntervalMs() const override { return FFrameInterval; }
    // Spaces frames out like a real screen (benchmarks); 0, the default, shows every repaint.
    void SetFrameIntervalMs(int ms) { FFrameInterval = ms; }
    // Nobody sees these windows, so a modal box answers itself (a program drawing off-screen must
    // not wait for ever), unless the caller drives the display and answers its boxes: tests do.
    bool Attended() const override { return FAttended; }
    void SetAttended(bool attended) { FAttended = attended; }

    // Queues an event as a backend would (thread-safe).
    void Post(const TDisplayEvent& event);
    // The last frame presented by a window, or nullptr for an unknown id.
    const TBitmap* Frame(std::uint32_t window) const;
    WideString Title(std::uint32_t window) const;
    bool Visible(std::uint32_t window) const;
    // False while a modal window keeps the user from it.
    bool Enabled(std::uint32_t window) const;
    int PresentCount(std::uint32_t window) const;
    // Where a window's client area lies on the screen; windows have no frame here.
    TRect ScreenRect(std::uint32_t window) const;
    bool IsPopup(std::uint32_t window) const;
    // Every window shown now, in the order they were created.
    std::vector<std::uint32_t> ShownWindows() const;
    // The screen as a person would see it: shown windows over a grey desktop, pop-ups on top.
    TBitmap Screenshot() const;
    // The id the next window will get (lets a test address a modal box before it exists).
    std::uint32_t NextWindowId() const;

    struct Impl;  // shared with the windows it creates

private:
    std::unique_ptr<Impl> FImpl;
    int FFrameInterval = 0;
    bool FAttended = false;
};

}  // namespace korvane
