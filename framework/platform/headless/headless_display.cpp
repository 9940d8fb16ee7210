#include "framework/platform/headless/headless_display.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>


namespace korvane {

namespace {

struct WindowState {
    WideString title;
    TBitmap frame;
    bool visible = false;
    int presents = 0;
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
};

namespace {

class HeadlessWindow : public IWindow {
public:
    HeadlessWindow(THeadlessDisplay::Impl& d, std::uint32_t id) : FD(d), FId(id) {}
    ~HeadlessWindow() override {
        std::lock_guard lock(FD.mutex);
        FD.windows.erase(FId);
    }
    std::uint32_t Id() const override { return FId; }
    void SetTitle(const WideString& title) override {
        std::lock_guard lock(FD.mutex);
        FD.windows[FId].title = title;
    }
    void SetClientSize(int, int) override {}
    void Show() override {
        std::lock_guard lock(FD.mutex);
        FD.windows[FId].visible = true;
    }
    void Hide() override {
        std::lock_guard lock(FD.mutex);
        FD.windows[FId].visible = false;
    }
    void Present(const TBitmap& frame, const TRect& dirty) override {
        std::lock_guard lock(FD.mutex);
        WindowState& w = FD.windows[FId];
        // Only what changed is copied, so that a pump that repaints one control stays cheap.
        TRect r = dirty.Intersect({0, 0, frame.Width(), frame.Height()});
        if (w.frame.Width() != frame.Width() || w.frame.Height() != frame.Height()) {
            w.frame = frame;
        } else {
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
    std::uint32_t id = FImpl->nextId++;
    FImpl->windows[id].title = params.title;
    return std::make_unique<HeadlessWindow>(*FImpl, id);
}

bool THeadlessDisplay::NextEvent(TDisplayEvent& event, int timeoutMs) {
    std::unique_lock lock(FImpl->mutex);
    auto ready = [&] { return !FImpl->queue.empty() || FImpl->woken; };
    if (!ready()) {
        if (timeoutMs == 0) return false;
        if (timeoutMs < 0)
            FImpl->cv.wait(lock, ready);
        else if (!FImpl->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
            return false;
    }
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
    FImpl->cv.notify_all();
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

int THeadlessDisplay::PresentCount(std::uint32_t window) const {
    std::lock_guard lock(FImpl->mutex);
    auto it = FImpl->windows.find(window);
    return it == FImpl->windows.end() ? 0 : it->second.presents;
}

std::uint32_t THeadlessDisplay::NextWindowId() const {
    std::lock_guard lock(FImpl->mutex);
    return FImpl->nextId;
}

}  // namespace korvane
