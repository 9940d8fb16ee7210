#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

#include "framework/core/keys.h"
#include "framework/platform/display.h"

char16_t ControlCharForKey(unsigned short key, TShiftState shift) {
    if (shift.Contains(ssAlt)) return 0;
    if (shift.Contains(ssCtrl)) return key >= 'A' && key <= 'Z' ? char16_t(key - 'A' + 1) : 0;
    switch (key) {
        case VK_BACK: return 8;
        case VK_RETURN: return 13;
        case VK_ESCAPE: return 27;
        default: return 0;
    }
}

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
    HeadlessWindow(THeadlessDisplay::Impl& d, std::uint32_t id) : d_(d), id_(id) {}
    ~HeadlessWindow() override {
        std::lock_guard lock(d_.mutex);
        d_.windows.erase(id_);
    }
    std::uint32_t Id() const override { return id_; }
    void SetTitle(const WideString& title) override {
        std::lock_guard lock(d_.mutex);
        d_.windows[id_].title = title;
    }
    void SetClientSize(int, int) override {}
    void Show() override {
        std::lock_guard lock(d_.mutex);
        d_.windows[id_].visible = true;
    }
    void Hide() override {
        std::lock_guard lock(d_.mutex);
        d_.windows[id_].visible = false;
    }
    void Present(const TBitmap& frame, const TRect& dirty) override {
        std::lock_guard lock(d_.mutex);
        WindowState& w = d_.windows[id_];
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
    THeadlessDisplay::Impl& d_;
    std::uint32_t id_;
};

}  // namespace

THeadlessDisplay::THeadlessDisplay() : impl_(std::make_unique<Impl>()) {}
THeadlessDisplay::~THeadlessDisplay() = default;

std::unique_ptr<IWindow> THeadlessDisplay::CreateWindow(const TWindowParams& params) {
    std::lock_guard lock(impl_->mutex);
    std::uint32_t id = impl_->nextId++;
    impl_->windows[id].title = params.title;
    return std::make_unique<HeadlessWindow>(*impl_, id);
}

bool THeadlessDisplay::NextEvent(TDisplayEvent& event, int timeoutMs) {
    std::unique_lock lock(impl_->mutex);
    auto ready = [&] { return !impl_->queue.empty() || impl_->woken; };
    if (!ready()) {
        if (timeoutMs == 0) return false;
        if (timeoutMs < 0)
            impl_->cv.wait(lock, ready);
        else if (!impl_->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
            return false;
    }
    if (impl_->queue.empty()) {
        impl_->woken = false;
        event = TDisplayEvent{};
        event.kind = TDisplayEvent::Wake;
        return true;
    }
    event = impl_->queue.front();
    impl_->queue.pop_front();
    return true;
}

void THeadlessDisplay::Wake() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->woken = true;
    }
    impl_->cv.notify_all();
}

void THeadlessDisplay::Post(const TDisplayEvent& event) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->queue.push_back(event);
    }
    impl_->cv.notify_all();
}

WideString THeadlessDisplay::ClipboardText() {
    std::lock_guard lock(impl_->mutex);
    return impl_->clipboard;
}

void THeadlessDisplay::SetClipboardText(const WideString& text) {
    std::lock_guard lock(impl_->mutex);
    impl_->clipboard = text;
}

const TBitmap* THeadlessDisplay::Frame(std::uint32_t window) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->windows.find(window);
    return it == impl_->windows.end() ? nullptr : &it->second.frame;
}

WideString THeadlessDisplay::Title(std::uint32_t window) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->windows.find(window);
    return it == impl_->windows.end() ? WideString() : it->second.title;
}

bool THeadlessDisplay::Visible(std::uint32_t window) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->windows.find(window);
    return it != impl_->windows.end() && it->second.visible;
}

int THeadlessDisplay::PresentCount(std::uint32_t window) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->windows.find(window);
    return it == impl_->windows.end() ? 0 : it->second.presents;
}

std::uint32_t THeadlessDisplay::NextWindowId() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->nextId;
}
