/*
 * Implements the headless display around one Impl, guarded by a single mutex, that holds the event
 * queue, each window's state keyed by id, the clipboard, the cursor and the screen size. Each
 * HeadlessWindow keeps a reference to that Impl and its own id, writes its title, geometry,
 * visibility and presented pixels into its entry, and erases the entry when destroyed. NextEvent
 * drains the queue that Post fills, and Wake sets a flag that NextEvent turns into one Wake event
 * once the queue is empty. The query methods read the same entries, so a caller sees what each
 * window last presented.
 */
#include "framework/platform/headless/headless_display.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include "framework/platform/shared/placement.h"

namespace korvane {

namespace {

struct WindowState {
    WideString title;
    TBitmap frame;
    bool visible = false;
    bool enabled = true;
    // Counts calls to Present; PresentCount reads it.
    int presents = 0;
    bool popup = false;
    TRect screen;  // the client area on the screen
};

}  // namespace

struct THeadlessDisplay::Impl {
    mutable std::mutex mutex;
    std::condition_variable cv;
    std::deque<TDisplayEvent> queue;
    std::map<std::uint32_t, WindowState> windows;
    std::uint32_t nextId = 1;
    WideString clipboard;
    bool woken = false;
    TCursor cursor = crDefault;
    // The screen size is used for centring new windows and as the size of a Screenshot.
    TSize screen{1280, 1024};
};

namespace {

class HeadlessWindow : public IWindow {
public:
    HeadlessWindow(THeadlessDisplay::Impl& d, std::uint32_t id) : FD(d), FId(id) {}
    // Erasing the entry makes the display's queries treat the id as unknown. The window refers to
    // the Impl, so it must be destroyed before the display.
    ~HeadlessWindow() override {
        std::lock_guard lock(FD.mutex);
        FD.windows.erase(FId);
    }
    std::uint32_t Id() const override { return FId; }
    void SetTitle(const WideString& title) override {
        std::lock_guard lock(FD.mutex);
        FD.windows[FId].title = title;
    }
    void SetClientSize(int width, int height) override {
        std::lock_guard lock(FD.mutex);
        TRect& r = FD.windows[FId].screen;
        // The origin stays and the right and bottom edges move: {100,50,300,250} resized to
        // 400x300 becomes {100,50,500,350}.
        r.Right = r.Left + width;
        r.Bottom = r.Top + height;
    }
    TPoint ScreenOrigin() const override {
        std::lock_guard lock(FD.mutex);
        return FD.windows[FId].screen.TopLeft();
    }
    void MoveTo(int left, int top) override {
        std::lock_guard lock(FD.mutex);
        TRect& r = FD.windows[FId].screen;
        // The size stays and only the origin moves.
        r = Bounds(left, top, r.Width(), r.Height());
    }
    void Show() override {
        std::lock_guard lock(FD.mutex);
        FD.windows[FId].visible = true;
    }
    void Hide() override {
        std::lock_guard lock(FD.mutex);
        FD.windows[FId].visible = false;
    }
    void SetEnabled(bool enabled) override {
        std::lock_guard lock(FD.mutex);
        FD.windows[FId].enabled = enabled;
    }
    void Present(const TBitmap& frame, const TRect& dirty) override {
        std::lock_guard lock(FD.mutex);
        WindowState& w = FD.windows[FId];
        // Only what changed is copied, so that a pump that repaints one control stays cheap.
        TRect r = dirty.Intersect({0, 0, frame.Width(), frame.Height()});
        // A frame of a different size replaces the stored copy whole, whatever `dirty` says. Rows
        // are copied only when both sizes match.
        if (w.frame.Width() != frame.Width() || w.frame.Height() != frame.Height()) {
            w.frame = frame;
        } else {
            // `r` was clipped to the frame, so a dirty rect outside it copies nothing. For
            // example, {-5,0,10,4} on a 100x50 frame copies columns 0 to 9 of rows 0 to 3.
            for (int y = r.Top; y < r.Bottom; ++y)
                std::copy(frame.Row(y) + r.Left, frame.Row(y) + r.Right, w.frame.Row(y) + r.Left);
        }
        ++w.presents;
    }

private:
    THeadlessDisplay::Impl& FD;
    std::uint32_t FId;
};

}  // namespace

THeadlessDisplay::THeadlessDisplay() : FImpl(std::make_unique<Impl>()) {}
THeadlessDisplay::~THeadlessDisplay() = default;

std::unique_ptr<IWindow> THeadlessDisplay::NewWindow(const TWindowParams& params) {
    std::lock_guard lock(FImpl->mutex);
    // Ids start at 1 and are never reused after a window is destroyed, which is why NextWindowId
    // can name the next one.
    std::uint32_t id = FImpl->nextId++;
    WindowState& w = FImpl->windows[id];
    w.title = params.title;
    w.popup = params.popup;
    TPoint at{params.left, params.top};
    // When centred, left and top are ignored and the screen size at this moment is used.
    if (params.centred)
        at = CentredClientOrigin({0, 0, FImpl->screen.cx, FImpl->screen.cy}, {params.clientWidth, params.clientHeight});
    w.screen = Bounds(at.X, at.Y, params.clientWidth, params.clientHeight);
    return std::make_unique<HeadlessWindow>(*FImpl, id);
}

bool THeadlessDisplay::NextEvent(TDisplayEvent& event, int timeoutMs) {
    std::unique_lock lock(FImpl->mutex);
    // The predicate is rechecked after every wakeup, so a spurious one neither returns early nor
    // loses an event.
    auto ready = [&] { return !FImpl->queue.empty() || FImpl->woken; };
    if (!ready()) {
        // A timeout of 0 only polls, a negative one waits without limit, and a positive one
        // returns false when it runs out.
        if (timeoutMs == 0) return false;
        if (timeoutMs < 0)
            FImpl->cv.wait(lock, ready);
        else if (!FImpl->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
            return false;
    }
    // An empty queue here means the flag was set. Clearing it makes one Wake call give one Wake
    // event, and queued events are delivered first while the flag waits.
    if (FImpl->queue.empty()) {
        FImpl->woken = false;
        event = TDisplayEvent{};
        event.kind = TDisplayEvent::Wake;
        return true;
    }
    event = FImpl->queue.front();
    FImpl->queue.pop_front();
    return true;
}

void THeadlessDisplay::Wake() {
    {
        std::lock_guard lock(FImpl->mutex);
        FImpl->woken = true;
    }
    // Waiters are notified after the lock is released, so they do not wake straight into a held
    // mutex.
    FImpl->cv.notify_all();
}

TSize THeadlessDisplay::ScreenSize() {
    std::lock_guard lock(FImpl->mutex);
    return FImpl->screen;
}

void THeadlessDisplay::SetScreenSize(TSize size) {
    std::lock_guard lock(FImpl->mutex);
    FImpl->screen = size;
}

void THeadlessDisplay::Post(const TDisplayEvent& event) {
    {
        std::lock_guard lock(FImpl->mutex);
        FImpl->queue.push_back(event);
    }
    FImpl->cv.notify_all();
}

WideString THeadlessDisplay::ClipboardText() {
    std::lock_guard lock(FImpl->mutex);
    return FImpl->clipboard;
}

void THeadlessDisplay::SetClipboardText(const WideString& text) {
    std::lock_guard lock(FImpl->mutex);
    FImpl->clipboard = text;
}

// The pointer refers to the window's map entry: it stays valid until that window is destroyed, and
// later presents change what it shows.
const TBitmap* THeadlessDisplay::Frame(std::uint32_t window) const {
    std::lock_guard lock(FImpl->mutex);
    auto it = FImpl->windows.find(window);
    return it == FImpl->windows.end() ? nullptr : &it->second.frame;
}

WideString THeadlessDisplay::Title(std::uint32_t window) const {
    std::lock_guard lock(FImpl->mutex);
    auto it = FImpl->windows.find(window);
    return it == FImpl->windows.end() ? WideString() : it->second.title;
}

bool THeadlessDisplay::Visible(std::uint32_t window) const {
    std::lock_guard lock(FImpl->mutex);
    auto it = FImpl->windows.find(window);
    return it != FImpl->windows.end() && it->second.visible;
}

bool THeadlessDisplay::Enabled(std::uint32_t window) const {
    std::lock_guard lock(FImpl->mutex);
    auto it = FImpl->windows.find(window);
    return it != FImpl->windows.end() && it->second.enabled;
}

int THeadlessDisplay::PresentCount(std::uint32_t window) const {
    std::lock_guard lock(FImpl->mutex);
    auto it = FImpl->windows.find(window);
    return it == FImpl->windows.end() ? 0 : it->second.presents;
}

void THeadlessDisplay::SetCursor(TCursor cursor) {
    std::lock_guard lock(FImpl->mutex);
    FImpl->cursor = cursor;
}

TCursor THeadlessDisplay::Cursor() const {
    std::lock_guard lock(FImpl->mutex);
    return FImpl->cursor;
}

TRect THeadlessDisplay::ScreenRect(std::uint32_t window) const {
    std::lock_guard lock(FImpl->mutex);
    auto it = FImpl->windows.find(window);
    return it == FImpl->windows.end() ? TRect{} : it->second.screen;
}

bool THeadlessDisplay::IsPopup(std::uint32_t window) const {
    std::lock_guard lock(FImpl->mutex);
    auto it = FImpl->windows.find(window);
    return it != FImpl->windows.end() && it->second.popup;
}

// Ids only grow, so the map's ascending order is creation order.
std::vector<std::uint32_t> THeadlessDisplay::ShownWindows() const {
    std::lock_guard lock(FImpl->mutex);
    std::vector<std::uint32_t> ids;
    for (const auto& [id, w] : FImpl->windows)
        if (w.visible) ids.push_back(id);
    return ids;
}

TBitmap THeadlessDisplay::Screenshot() const {
    std::lock_guard lock(FImpl->mutex);
    const TSize size = FImpl->screen;
    // Every pixel that no window covers keeps this desktop colour.
    TBitmap screen(size.cx, size.cy, 0xFF3A6EA5u);
    // Ordinary windows are drawn in the first pass and pop-ups in the second, so pop-ups cover
    // them. Within a pass, a later id is drawn over an earlier one.
    for (bool popups : {false, true})
        for (const auto& [id, w] : FImpl->windows) {
            if (!w.visible || w.popup != popups) continue;
            const TRect r = w.screen.Intersect({0, 0, size.cx, size.cy});
            for (int y = r.Top; y < r.Bottom; ++y)
                for (int x = r.Left; x < r.Right; ++x) {
                    // These are frame coordinates. A window at Left -10 has screen x 0 map to
                    // frame column 10.
                    const int fx = x - w.screen.Left, fy = y - w.screen.Top;
                    // Where the presented frame is smaller than the window's rect, including
                    // before the first present, the desktop shows through.
                    if (fx < w.frame.Width() && fy < w.frame.Height()) screen.SetPixel(x, y, w.frame.Pixel(fx, fy));
                }
        }
    return screen;
}

// Reading the value reserves nothing: the next NewWindow takes it.
std::uint32_t THeadlessDisplay::NextWindowId() const {
    std::lock_guard lock(FImpl->mutex);
    return FImpl->nextId;
}

}  // namespace korvane
