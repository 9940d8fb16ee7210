#include "framework/controls/application.h"

#include <algorithm>
#include <condition_variable>

#include "framework/controls/dialogs.h"
#include "framework/core/strings.h"
#include "framework/platform/headless/headless_display.h"
#include "framework/platform/system.h"

namespace korvane {

// =============================================================================================
// TCustomWindow

DEFINE_CLASS(TCustomWindow, TWinControl, )

TCustomWindow::TCustomWindow(TComponent* owner) : TWinControl(owner) { Application->RegisterWindow(this); }

TCustomWindow::~TCustomWindow() {
    Application->UnregisterWindow(this);
    FWindow.reset();
}

TWindowParams TCustomWindow::WindowParams() const {
    TWindowParams params;
    params.clientWidth = ClientWidth();
    params.clientHeight = ClientHeight();
    params.left = Left();
    params.top = Top();
    return params;
}

void TCustomWindow::CreateWnd() {
    TWinControl::CreateWnd();
    FWindow = korvane::Display().NewWindow(WindowParams());
    FPainting.SetSize(ClientWidth(), ClientHeight());
}

void TCustomWindow::BoundsChanged() {
    TWinControl::BoundsChanged();
    if (FWindow) {
        FWindow->SetClientSize(ClientWidth(), ClientHeight());
        FPainting.SetSize(ClientWidth(), ClientHeight());
    }
}

void TCustomWindow::InvalidateRect(const TRect& r) { FPainting.Invalidate(r); }

void TCustomWindow::Update() {
    if (!FWindow || !Visible()) return;
    FPainting.PaintDirty();
    FPainting.Present(*FWindow);
}

int TCustomWindow::PaintIfDue() {
    if (!FWindow || !Visible()) return -1;
    return FPainting.PaintIfDue(*FWindow);
}

void TCustomWindow::HandleEvent(const TDisplayEvent& e) {
    switch (e.kind) {
        case TDisplayEvent::KeyDown: FInput.KeyDown(e.key, e.shift, PreviewsKeys()); break;
        case TDisplayEvent::KeyUp: FInput.KeyUp(e.key, e.shift, PreviewsKeys()); break;
        case TDisplayEvent::Char: FInput.Char(e.ch, PreviewsKeys()); break;
        case TDisplayEvent::MouseDown:
        case TDisplayEvent::MouseMove:
        case TDisplayEvent::MouseUp: FInput.Mouse(e); break;
        case TDisplayEvent::CloseRequest: CloseRequested(); break;
        case TDisplayEvent::Expose:
            // The window lost its content: show the frame again at once.
            FPainting.Exposed();
            if (FWindow) FPainting.Present(*FWindow);
            break;
        case TDisplayEvent::Activate: Application->WindowActivated(this); break;
        default: break;
    }
}

// =============================================================================================
// TApplication

struct TApplication::SyncCall {
    std::function<void()> call;
    std::exception_ptr error;
    bool done = false;
};

namespace {
std::condition_variable gSyncDone;
}

DEFINE_CLASS(TApplication, TComponent, )

TApplication::TApplication(TComponent* owner) : TComponent(owner), FMainThread(std::this_thread::get_id()) {
    // The display outlives the application's windows: its holder exists before this object does.
    (void)korvane::HasDisplay();
}

TApplication::~TApplication() {
    DestroyComponents();
    korvane::SetDisplay(nullptr);
}

void TApplication::Initialize() {
    if (FTitle.empty()) FTitle = ProgramName();
    (void)korvane::Display();
}

void TApplication::SetDisplay(std::unique_ptr<IDisplay> display) {
    for (TCustomWindow* w : FWindows)
        if (w->Window()) throw Exception("The display cannot change while forms have windows");
    korvane::SetDisplay(std::move(display));
}

THeadlessDisplay* TApplication::Headless() const {
    return korvane::HasDisplay() ? dynamic_cast<THeadlessDisplay*>(&korvane::Display()) : nullptr;
}

void TApplication::Run() {
    if (FMainForm && !FMainForm->Visible()) FMainForm->Show();
    while (!FTerminated) HandleMessage();
}

void TApplication::ProcessMessages() {
    if (korvane::HasDisplay()) {
        TDisplayEvent e;
        // Only what is already queued: a flood arriving meanwhile waits for the next call.
        for (int budget = 256; budget > 0 && korvane::Display().NextEvent(e, 0); --budget) Dispatch(e);
    }
    RunSynchronized();
    PaintWindows();
    if (FDispatchDepth == 0) DestroyReleased();
}

void TApplication::HandleMessage(int maxWaitMs) {
    int wait = PaintWindows();
    {
        std::lock_guard lock(FSyncMutex);
        if (!FSyncQueue.empty()) wait = 0;
    }
    if (maxWaitMs >= 0 && (wait < 0 || wait > maxWaitMs)) wait = maxWaitMs;
    if (FTerminated) return;
    TDisplayEvent e;
    if (korvane::HasDisplay() && korvane::Display().NextEvent(e, wait)) Dispatch(e);
    ProcessMessages();
}

void TApplication::Terminate() {
    FTerminated = true;
    if (korvane::HasDisplay()) korvane::Display().Wake();
}

bool TApplication::Dispatch(const TDisplayEvent& e) {
    if (e.kind == TDisplayEvent::Wake || e.kind == TDisplayEvent::None) return false;
    TCustomWindow* window = nullptr;
    for (TCustomWindow* w : FWindows)
        if (w->Window() && w->Window()->Id() == e.window) window = w;
    if (!window) return false;
    bool keyboard = e.kind == TDisplayEvent::KeyDown || e.kind == TDisplayEvent::KeyUp || e.kind == TDisplayEvent::Char;
    bool input = keyboard || e.kind == TDisplayEvent::MouseDown || e.kind == TDisplayEvent::MouseMove ||
                 e.kind == TDisplayEvent::MouseUp || e.kind == TDisplayEvent::CloseRequest;
    TCustomWindow* modal = ModalWindow();
    if (modal && window != modal && input) return false;  // a modal box takes all input
    if (!window->Visible() && input) return false;
    if (keyboard || e.kind == TDisplayEvent::MouseDown) WindowActivated(window);
    ++FDispatchDepth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{FDispatchDepth};
    window->HandleEvent(e);
    return true;
}

void TApplication::Synchronize(const std::function<void()>& call) {
    if (InMainThread()) {
        call();
        return;
    }
    SyncCall sc{call, nullptr, false};
    {
        std::lock_guard lock(FSyncMutex);
        FSyncQueue.push_back(&sc);
    }
    if (korvane::HasDisplay()) korvane::Display().Wake();
    std::unique_lock lock(FSyncMutex);
    gSyncDone.wait(lock, [&] { return sc.done; });
    if (sc.error) std::rethrow_exception(sc.error);
}

void TApplication::CheckSynchronize() { RunSynchronized(); }

void TApplication::RunSynchronized() {
    for (;;) {
        SyncCall* sc;
        {
            std::lock_guard lock(FSyncMutex);
            if (FSyncQueue.empty()) return;
            sc = FSyncQueue.front();
            FSyncQueue.pop_front();
        }
        try {
            sc->call();
        } catch (...) {
            sc->error = std::current_exception();
        }
        {
            std::lock_guard lock(FSyncMutex);
            sc->done = true;
        }
        gSyncDone.notify_all();
    }
}

int TApplication::PaintWindows() {
    int wait = -1;
    for (std::size_t i = 0; i < FWindows.size(); ++i) {
        int due = FWindows[i]->PaintIfDue();
        if (due >= 0 && (wait < 0 || due < wait)) wait = due;
    }
    return wait;
}

void TApplication::ShowException(const std::exception& e) {
    WideString message;
    if (auto* ex = dynamic_cast<const Exception*>(&e))
        message = ex->Message();
    else
        message = Utf8ToWide(e.what());
    MessageBox(message, FTitle, MB_OK | MB_ICONSTOP);
}

void TApplication::RegisterWindow(TCustomWindow* window) { FWindows.push_back(window); }

void TApplication::UnregisterWindow(TCustomWindow* window) {
    std::erase(FWindows, window);
    std::erase(FReleased, window);
    std::erase(FModalStack, window);
    if (FMainForm == window) FMainForm = nullptr;
    if (FActiveWindow == window) FActiveWindow = ModalWindow();
}

void TApplication::WindowActivated(TCustomWindow* window) {
    if (FActiveWindow == window) return;
    TCustomWindow* old = FActiveWindow;
    FActiveWindow = window;
    if (old) old->Activated(false);
    window->Activated(true);
}

void TApplication::PushModal(TCustomWindow* window) { FModalStack.push_back(window); }

void TApplication::PopModal(TCustomWindow* window) {
    std::erase(FModalStack, window);
    if (FActiveWindow == window) {
        TCustomWindow* next = ModalWindow();
        if (!next) next = FMainForm;
        if (next && next->Visible()) WindowActivated(next);
    }
}

void TApplication::ReleaseWindow(TCustomWindow* window) {
    if (std::find(FReleased.begin(), FReleased.end(), window) == FReleased.end()) FReleased.push_back(window);
}

bool TApplication::IsWindowAlive(const TCustomWindow* window) const {
    return std::find(FWindows.begin(), FWindows.end(), window) != FWindows.end();
}

void TApplication::DestroyReleased() {
    while (!FReleased.empty()) {
        TCustomWindow* window = FReleased.back();
        FReleased.pop_back();
        if (IsWindowAlive(window)) delete window;
    }
}

namespace {
std::unique_ptr<TApplication> gApplication = std::make_unique<TApplication>(nullptr);
}
TApplication* Application = gApplication.get();

}  // namespace korvane
