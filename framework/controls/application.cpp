/*
 * Runs the program's event loop and the top-level windows it feeds. TApplication keeps the live
 * windows, a stack of modal windows and a stack of open pop-ups; windows register themselves when
 * constructed and unregister when destroyed, and the stacks are pruned then. Each loop pass pumps
 * assistive technology, paints due windows, runs timers, waits for one display event no longer
 * than the nearest deadline, dispatches it, then handles queued events, cross-thread calls, timers
 * and paints again. Dispatch finds the target window by id, enforces modality, lets the top pop-up
 * take keys and clicks, and tracks the active window. Windows released meanwhile are deleted only
 * once no dispatch or timer call is running.
 */
#include "framework/controls/application.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>

#include "framework/controls/dialogs.h"
#include "framework/core/strings.h"
#include "framework/platform/headless/headless_display.h"
#include "framework/platform/platform.h"
#include "framework/platform/system.h"

namespace korvane {

// =============================================================================================
// TCustomWindow

DEFINE_CLASS(TCustomWindow, TWinControl, )

TCustomWindow::TCustomWindow(TComponent* owner) : TWinControl(owner) {
    // Registering in the constructor lets Dispatch, painting and modality see the window from the
    // start; the destructor undoes it.
    Application->RegisterWindow(this);
    AccAddRoot(this);
    // Hover positions arrive relative to the window and are turned into screen coordinates by
    // adding the window's origin.
    FInput.OnHoverChanged = [this](TControl* control, TPoint at) {
        if (Application->OnHover) Application->OnHover(control, WindowScreenOrigin() + at);
    };
    FInput.OnHelpKey = [](TWinControl* control) { Application->HelpFor(control); };
}

TCustomWindow::~TCustomWindow() {
    // Assistive listeners hear of the destruction first; unregistering then dismisses the pop-ups
    // this window owns, and the platform window goes last.
    AccDestroying();
    AccRemoveRoot(this);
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
    // The platform window takes the control's current bounds and the back buffer is sized to
    // match; its enabled state comes from the modal stack at once, so a window made under a modal
    // box starts disabled.
    FWindow = korvane::Display().NewWindow(WindowParams());
    FPainting.SetSize(ClientWidth(), ClientHeight());
    Application->UpdateWindowsEnabled();
    // The first window with a platform window starts the one-time check for assistive technology.
    Application->WindowCreated(this);
}

void TCustomWindow::BoundsChanged() {
    TWinControl::BoundsChanged();
    // Before a platform window exists only the control's bounds change; CreateWnd picks them up
    // later.
    if (FWindow) {
        FWindow->SetClientSize(ClientWidth(), ClientHeight());
        FPainting.SetSize(ClientWidth(), ClientHeight());
    }
}

void TCustomWindow::InvalidateRect(const TRect& r) { FPainting.Invalidate(r); }

TAccStates TCustomWindow::AccStates() const {
    TAccStates s = TWinControl::AccStates();
    if (Application->ActiveWindow() == this) s << TAccState::Active;
    return s;
}

// Null before CreateWnd, so callers must check it.
TBitmap* TCustomWindow::DrawingSurface() { return FWindow ? &FPainting.BackBuffer() : nullptr; }

void TCustomWindow::ShowDrawn(const TRect& windowRect) {
    if (FWindow && Visible()) FPainting.PresentNow(*FWindow, windowRect);
}

// Without a platform window the control's own Left and Top are used.
TPoint TCustomWindow::WindowScreenOrigin() const { return FWindow ? FWindow->ScreenOrigin() : TPoint{Left(), Top()}; }

void TCustomWindow::Update() {
    // Paints and presents at once, unlike PaintIfDue, which leaves the timing to the painter; both
    // do nothing while hidden or without a platform window.
    if (!FWindow || !Visible()) return;
    FPainting.PaintDirty();
    FPainting.Present(*FWindow);
}

int TCustomWindow::PaintIfDue() {
    // -1 means nothing to wait for; PaintWindows passes the smallest other value to the event wait
    // as milliseconds.
    if (!FWindow || !Visible()) return -1;
    return FPainting.PaintIfDue(*FWindow);
}

void TCustomWindow::HandleEvent(const TDisplayEvent& e) {
    switch (e.kind) {
        // Keys carry whether the window previews them, so the input router can offer them to the
        // window before the focused control.
        case TDisplayEvent::KeyDown: FInput.KeyDown(e.key, e.shift, PreviewsKeys()); break;
        case TDisplayEvent::KeyUp: FInput.KeyUp(e.key, e.shift, PreviewsKeys()); break;
        case TDisplayEvent::Char: FInput.Char(e.ch, PreviewsKeys()); break;
        case TDisplayEvent::MouseDown:
        case TDisplayEvent::MouseMove:
        case TDisplayEvent::MouseUp:
        case TDisplayEvent::MouseWheel: FInput.Mouse(e); break;
        case TDisplayEvent::MouseLeave: FInput.MouseLeft(); break;
        case TDisplayEvent::CloseRequest: CloseRequested(); break;
        case TDisplayEvent::Expose:
            // The window lost its content: show the frame again at once.
            FPainting.Exposed();
            if (FWindow) FPainting.Present(*FWindow);
            break;
        case TDisplayEvent::Activate:
            // The desktop gave the active window the keyboard back: a screen reader that came
            // later hears the window and its focus now.
            if (Application->ActiveWindow() == this && !IsPopup() && AccListening()) {
                AccNotify(TAccEventKind::WindowActivated, this);
                if (TWinControl* focused = ActiveControl()) AccNotify(TAccEventKind::Focus, focused);
            }
            // The application is told in every case; WindowActivated itself ignores an already
            // active window and pop-ups.
            Application->WindowActivated(this);
            break;
        default: break;
    }
}

// =============================================================================================
// TPopupWindow

DEFINE_CLASS(TPopupWindow, TCustomWindow, )

TPopupWindow::TPopupWindow(TComponent* owner) : TCustomWindow(owner) {
    // The base SetVisible is called directly, so a pop-up starts hidden and is shown only through
    // Popup.
    TControl::SetVisible(false);
    SetParentFont(false);
    SetColor(clWindow);
}

TPopupWindow::~TPopupWindow() {
    // A pop-up destroyed while open is taken off the application's stack here, before the base
    // destructor runs.
    if (FOpen) Application->PopupClosed(this);
}

TWindowParams TPopupWindow::WindowParams() const {
    TWindowParams params = TCustomWindow::WindowParams();
    params.popup = true;
    params.centred = false;
    // 0 means no owner window: none was given, or its platform window does not exist yet.
    params.owner = FOwner && FOwner->Window() ? FOwner->Window()->Id() : 0;
    return params;
}

void TPopupWindow::Popup(TCustomWindow* owner, TPoint screenPos) {
    FOwner = owner;
    const TSize screen = korvane::Display().ScreenSize();
    // As much of it on the screen as fits, its top-left corner first.
    const int x = std::max(0, std::min(screenPos.X, screen.cx - Width()));
    const int y = std::max(0, std::min(screenPos.Y, screen.cy - Height()));
    SetBounds(x, y, Width(), Height());
    // HandleNeeded makes sure Window() exists before it is moved and sized to the clamped bounds.
    HandleNeeded();
    Window()->MoveTo(x, y);
    Window()->SetClientSize(Width(), Height());
    // Reopening an open pop-up only moves it; it is not pushed onto the application's stack again.
    if (!FOpen) {
        FOpen = true;
        Application->PopupOpened(this);
    }
    TControl::SetVisible(true);
    Window()->Show();
    Invalidate();
    Update();
    AccNotify(TAccEventKind::WindowShown, this);
}

// Dismiss closes without running OnClosePopup; ClosePopup is the path that runs the handler.
void TPopupWindow::Dismiss() {
    if (!FOpen) return;
    FOpen = false;
    Application->PopupClosed(this);
    TControl::SetVisible(false);
    if (Window()) Window()->Hide();
    AccNotify(TAccEventKind::WindowClosed, this);
}

void TPopupWindow::ClosePopup() {
    if (!FOpen) return;
    Dismiss();
    if (OnClosePopup) OnClosePopup();
}

bool TPopupWindow::PopupKeyDown(unsigned short key, TShiftState) {
    // Escape closes the pop-up and is consumed; any other key returns false, so Dispatch delivers
    // it to the window it came to.
    if (key != VK_ESCAPE) return false;
    ClosePopup();
    return true;
}

// The base pop-up never consumes characters.
bool TPopupWindow::PopupChar(char16_t) { return false; }

// =============================================================================================
// TApplication

struct TApplication::SyncCall {
    // Lives on the calling thread's stack while queued; error carries an exception back to the
    // caller, and done, written under FSyncMutex, releases it.
    std::function<void()> call;
    std::exception_ptr error;
    bool done = false;
};

namespace {
// One condition variable serves every waiting thread; each waiter checks its own done flag, which
// is why RunSynchronized notifies all.
std::condition_variable gSyncDone;
}

DEFINE_CLASS(TApplication, TComponent, )

TApplication::TApplication(TComponent* owner) : TComponent(owner), FMainThread(std::this_thread::get_id()) {
    // The display outlives the application's windows: its holder exists before this object does.
    (void)korvane::HasDisplay();
}

TApplication::~TApplication() {
    // The look wakes the display when it ends: it must end first.
    if (FAssistiveLook.joinable()) FAssistiveLook.join();
    // Windows are destroyed while the assistive bridge and the display still exist; the display is
    // dropped last.
    DestroyComponents();
    FAssistive.reset();
    korvane::SetDisplay(nullptr);
}

void TApplication::Initialize() {
    // A display that fails to open is fatal: the error is printed after the program name and the
    // process exits with status 1.
    if (FTitle.empty()) FTitle = ProgramName();
    try {
        (void)korvane::Display();
    } catch (const EDisplayError& e) {
        std::fprintf(stderr, "%s: %s\n", WideToUtf8(ProgramName()).c_str(), e.what());
        std::exit(1);
    }
    InstallStandardPresenters();
}

void TApplication::SetDisplay(std::unique_ptr<IDisplay> display) {
    // The display can change only while no form has a platform window, because those windows came
    // from the current display.
    for (TCustomWindow* w : FWindows)
        if (w->Window()) throw Exception("The display cannot change while forms have windows");
    korvane::SetDisplay(std::move(display));
}

THeadlessDisplay* TApplication::Headless() const {
    // Null when there is no display or the display is not the headless one.
    return korvane::HasDisplay() ? dynamic_cast<THeadlessDisplay*>(&korvane::Display()) : nullptr;
}

void TApplication::Run() {
    // A hidden main form is shown; the loop then runs until Terminate sets the flag.
    if (FMainForm && !FMainForm->Visible()) FMainForm->Show();
    while (!FTerminated) HandleMessage();
}

void TApplication::ProcessMessages() {
    if (korvane::HasDisplay()) {
        TDisplayEvent e;
        // Only what is already queued: a flood arriving meanwhile waits for the next call.
        for (int budget = 256; budget > 0 && korvane::Display().NextEvent(e, 0); --budget) Dispatch(e);
    }
    // Released windows are deleted only outside every dispatch and timer call, since a handler may
    // still be running inside one of them.
    RunSynchronized();
    RunTimers();
    PaintWindows();
    PumpAssistive();
    if (FDispatchDepth == 0) DestroyReleased();
}

void TApplication::WindowCreated(TCustomWindow* window) {
    // Checked once per application, for the first window that has a platform window; the headless
    // display skips the check.
    if (FAssistiveAsked || !window->Window()) return;
    FAssistiveAsked = true;
    if (Headless()) return;
    TAssistiveListening listening = AssistiveListening(korvane::Display(), window->Window()->Id());
    if (listening.known) {
        if (listening.listening) StartAssistive();
        return;
    }
    // An unknown answer is sought on a separate thread, which stores 1 for listening or 2 for not
    // and wakes the display so PumpAssistive picks it up.
    FAssistiveLook = std::thread([this, ask = std::move(listening.ask)] {
        FAssistiveAnswer = ask() ? 1 : 2;
        korvane::Display().Wake();
    });
}

void TApplication::StartAssistive() {
    FAssistive = CreatePlatformAssistiveBridge(korvane::Display(), FTitle.empty() ? ProgramName() : FTitle);
}

void TApplication::PumpAssistive() {
    // A nonzero answer means the thread is finished; after the join it is no longer joinable, so
    // the bridge starts at most once.
    if (FAssistiveAnswer != 0 && FAssistiveLook.joinable()) {
        FAssistiveLook.join();
        if (FAssistiveAnswer == 1) StartAssistive();
    }
    if (FAssistive) FAssistive->Pump();
}

void TApplication::HandleMessage(int maxWaitMs) {
    // Requests of assistive technology answered, and its watch set, before the loop sleeps.
    PumpAssistive();
    // The wait is the smaller of the next paint and the next timer, 0 when cross-thread calls are
    // queued, and capped by a non-negative maxWaitMs. Example: paint due in 16 ms, timer in 5,
    // maxWaitMs 100: the loop waits 5.
    int wait = PaintWindows();
    if (int timer = RunTimers(); timer >= 0 && (wait < 0 || timer < wait)) wait = timer;
    {
        std::lock_guard lock(FSyncMutex);
        if (!FSyncQueue.empty()) wait = 0;
    }
    if (maxWaitMs >= 0 && (wait < 0 || wait > maxWaitMs)) wait = maxWaitMs;
    // Checked after painting and timers, which may have called Terminate, so a terminated loop
    // does not wait for an event.
    if (FTerminated) return;
    TDisplayEvent e;
    if (korvane::HasDisplay() && korvane::Display().NextEvent(e, wait)) Dispatch(e);
    // After the one awaited event, whatever else is already queued is handled too.
    ProcessMessages();
}

void TApplication::Terminate() {
    FTerminated = true;
    // Waking the display lets a loop waiting in NextEvent return and see the flag.
    if (korvane::HasDisplay()) korvane::Display().Wake();
}

bool TApplication::Dispatch(const TDisplayEvent& e) {
    // Returns false for a dropped event: wake and empty events, an unknown window id, input
    // blocked by a modal window, and input to a hidden window.
    if (e.kind == TDisplayEvent::Wake || e.kind == TDisplayEvent::None) return false;
    TCustomWindow* window = nullptr;
    for (TCustomWindow* w : FWindows)
        if (w->Window() && w->Window()->Id() == e.window) window = w;
    if (!window) return false;
    // Close requests count as input, so a modal box also blocks closing other windows; wheel and
    // mouse-leave events pass the modal check.
    bool keyboard = e.kind == TDisplayEvent::KeyDown || e.kind == TDisplayEvent::KeyUp || e.kind == TDisplayEvent::Char;
    bool input = keyboard || e.kind == TDisplayEvent::MouseDown || e.kind == TDisplayEvent::MouseMove ||
                 e.kind == TDisplayEvent::MouseUp || e.kind == TDisplayEvent::CloseRequest;
    const bool popup = window->IsPopup();
    TCustomWindow* modal = ModalWindow();
    if (modal && window != modal && input) {
        // A modal box takes all input, its own pop-ups included.
        if (!popup || static_cast<TPopupWindow*>(window)->OwnerWindow() != modal) return false;
    }
    if (!window->Visible() && input) return false;
    // A window losing activation closes the pop-ups it owns; a copy is walked because ClosePopup
    // edits FPopups, and each pop-up is checked alive because a close handler may delete one.
    if (e.kind == TDisplayEvent::Deactivate)
        for (TPopupWindow* p : std::vector<TPopupWindow*>(FPopups))
            if (IsWindowAlive(p) && p->OwnerWindow() == window) p->ClosePopup();
    if (keyboard || e.kind == TDisplayEvent::MouseDown) {
        if (OnHover) OnHover(nullptr, {});  // hints give way to input
        // Only events for ordinary windows are offered to the top pop-up; one it takes ends here,
        // before the window is activated.
        if (!popup && RoutePopupInput(window, e)) return true;
        if (!popup) WindowActivated(window);
    }
    // The guard lowers the depth even if the handler throws; while the depth is above zero
    // DestroyReleased is not called.
    ++FDispatchDepth;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{FDispatchDepth};
    window->HandleEvent(e);
    return true;
}

bool TApplication::RoutePopupInput(TCustomWindow*, const TDisplayEvent& e) {
    // FSwallowChar drops the one character event after a key the top pop-up consumed, so the
    // Escape that closes a pop-up types nothing.
    if (e.kind == TDisplayEvent::Char && FSwallowChar) {
        FSwallowChar = false;
        return true;
    }
    if (FPopups.empty()) return false;
    TPopupWindow* top = FPopups.back();
    switch (e.kind) {
        case TDisplayEvent::KeyDown:
            FSwallowChar = false;
            if (!top->PopupKeyDown(e.key, e.shift)) return false;
            FSwallowChar = true;
            return true;
        case TDisplayEvent::Char: return top->PopupChar(e.ch);
        case TDisplayEvent::MouseDown:
            // A click outside every pop-up closes them all, and does nothing else.
            CloseAllPopups();
            return true;
        default: return false;
    }
}

void TApplication::CloseAllPopups() {
    while (!FPopups.empty()) FPopups.back()->ClosePopup();
}

void TApplication::PopupOpened(TPopupWindow* popup) {
    // A pop-up opened again moves to the top instead of appearing twice.
    std::erase(FPopups, popup);
    FPopups.push_back(popup);
}

void TApplication::PopupClosed(TPopupWindow* popup) { std::erase(FPopups, popup); }

TTimerId TApplication::SetTimer(int intervalMs, std::function<void()> call) {
    // Intervals below 1 ms become 1; ids come from a counter that only grows, so they are not
    // reused.
    const auto interval = std::chrono::milliseconds(std::max(intervalMs, 1));
    const TTimerId id = FNextTimer++;
    FTimers.push_back({id, interval, std::chrono::steady_clock::now() + interval, std::move(call)});
    if (korvane::HasDisplay()) korvane::Display().Wake();  // a waiting loop must wait less
    return id;
}

void TApplication::KillTimer(TTimerId id) {
    std::erase_if(FTimers, [id](const Timer& t) { return t.id == id; });
}

int TApplication::RunTimers() {
    if (FTimers.empty()) return -1;
    auto now = std::chrono::steady_clock::now();
    std::vector<TTimerId> due;
    // Due timers are collected first and looked up again by id before each call, because a handler
    // may kill or add timers.
    for (const Timer& t : FTimers)
        if (t.due <= now) due.push_back(t.id);
    for (TTimerId id : due) {
        auto it = std::find_if(FTimers.begin(), FTimers.end(), [id](const Timer& t) { return t.id == id; });
        if (it == FTimers.end()) continue;  // killed by an earlier call
        // The next call counts from now: a slow handler never makes calls pile up.
        it->due = std::chrono::steady_clock::now() + it->interval;
        // The call is copied so a handler that kills its own timer does not destroy the function
        // while it runs.
        std::function<void()> call = it->call;
        ++FDispatchDepth;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{FDispatchDepth};
        call();
    }
    // The result is milliseconds to the earliest timer plus one, so the loop wakes after it is
    // due: 0 if one is already due, -1 when none are left. Example: 4.6 ms left truncates to 4 and
    // gives 5.
    now = std::chrono::steady_clock::now();
    int wait = -1;
    for (const Timer& t : FTimers) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t.due - now).count();
        int ms = left <= 0 ? 0 : static_cast<int>(left) + 1;
        if (wait < 0 || ms < wait) wait = ms;
    }
    return wait;
}

void TApplication::Synchronize(const std::function<void()>& call) {
    // On the main thread the call runs at once; otherwise it is queued, the display is woken, and
    // the caller blocks until the main loop has run it, rethrowing any exception it raised.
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
            // The call runs without the mutex held, so it may queue more work. After done is set
            // nothing touches sc, because the waiting caller may then return and destroy it.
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
    // A new colour scheme (the desktop's colours changed, or the program chose one) shows in every
    // window at once.
    if (ColorSchemeSerial() != FSchemeShown) {
        FSchemeShown = ColorSchemeSerial();
        for (TCustomWindow* w : FWindows) w->Invalidate();
    }
    // Returns the shortest delay any window reports, or -1 when no window has a paint pending.
    int wait = -1;
    for (std::size_t i = 0; i < FWindows.size(); ++i) {
        int due = FWindows[i]->PaintIfDue();
        if (due >= 0 && (wait < 0 || due < wait)) wait = due;
    }
    return wait;
}

bool TApplication::HelpFor(TControl* control) {
    // Walks from the control up through its parents; the first one with help gets OnHelp and the
    // walk stops.
    for (TControl* c = control; c; c = c->Parent()) {
        if (!c->HasHelp()) continue;
        OnHelp(c, c->HelpType(), c->HelpContext(), c->HelpKeyword());
        return true;
    }
    return false;
}

void TApplication::ShowException(const std::exception& e) {
    WideString message;
    // Library exceptions keep their wide message; any other exception has its UTF-8 text
    // converted.
    if (auto* ex = dynamic_cast<const Exception*>(&e))
        message = ex->Message();
    else
        message = Utf8ToWide(e.what());
    MessageBox(message, FTitle, MB_OK | MB_ICONSTOP);
}

void TApplication::RegisterWindow(TCustomWindow* window) { FWindows.push_back(window); }

void TApplication::UnregisterWindow(TCustomWindow* window) {
    // Pop-ups this window owns are dismissed without their close handler; then every list forgets
    // the window, and the active window becomes the top modal window or none.
    for (TPopupWindow* p : std::vector<TPopupWindow*>(FPopups))
        if (p->OwnerWindow() == window) p->Dismiss();
    std::erase(FPopups, window);
    std::erase(FWindows, window);
    std::erase(FReleased, window);
    std::erase(FModalStack, window);
    if (FMainForm == window) FMainForm = nullptr;
    if (FActiveWindow == window) FActiveWindow = ModalWindow();
}

void TApplication::WindowActivated(TCustomWindow* window) {
    // Input to the active window is no news (a screen reader would hear the window and its focus
    // at every key).
    if (FActiveWindow == window || window->IsPopup()) return;
    TCustomWindow* old = FActiveWindow;
    FActiveWindow = window;
    if (old) {
        old->Activated(false);
        AccNotify(TAccEventKind::WindowDeactivated, old);
    }
    window->Activated(true);
    AccNotify(TAccEventKind::WindowActivated, window);
    // The control that has the window's keyboard has it again.
    if (TWinControl* focused = window->ActiveControl()) AccNotify(TAccEventKind::Focus, focused);
}

void TApplication::PushModal(TCustomWindow* window) {
    FModalStack.push_back(window);
    UpdateWindowsEnabled();
}

void TApplication::PopModal(TCustomWindow* window) {
    std::erase(FModalStack, window);
    UpdateWindowsEnabled();
    // When the closing modal window was active, activation passes to the next modal window, or
    // else the main form, if that window is visible.
    if (FActiveWindow == window) {
        TCustomWindow* next = ModalWindow();
        if (!next) next = FMainForm;
        if (next && next->Visible()) WindowActivated(next);
    }
}

void TApplication::UpdateWindowsEnabled() {
    // While a modal window is up, the platform keeps the user from every other window (pop-ups
    // aside: they belong to whoever opened them and never take the keyboard).
    TCustomWindow* modal = ModalWindow();
    for (TCustomWindow* w : FWindows)
        if (w->Window() && !w->IsPopup()) w->Window()->SetEnabled(!modal || w == modal);
}

void TApplication::ReleaseWindow(TCustomWindow* window) {
    // Releasing only queues the window, at most once; DestroyReleased deletes it later.
    if (std::find(FReleased.begin(), FReleased.end(), window) == FReleased.end()) FReleased.push_back(window);
}

bool TApplication::IsWindowAlive(const TCustomWindow* window) const {
    return std::find(FWindows.begin(), FWindows.end(), window) != FWindows.end();
}

void TApplication::DestroyReleased() {
    while (!FReleased.empty()) {
        TCustomWindow* window = FReleased.back();
        FReleased.pop_back();
        // Each queued window is deleted only if it is still registered.
        if (IsWindowAlive(window)) delete window;
    }
}

namespace {
// The application object is created during static initialisation, and Application points at it
// until static destruction.
std::unique_ptr<TApplication> gApplication = std::make_unique<TApplication>(nullptr);
}
TApplication* Application = gApplication.get();

}  // namespace korvane
