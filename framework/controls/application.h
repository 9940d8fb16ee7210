// The application object and the top-level windows it serves.
//
// The application runs the message loop: it takes the display's events, hands each to the window
// it belongs to (a modal form takes all input while it is shown), runs the calls other threads
// queued with Synchronize, and lets every visible window repaint what changed.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/controls/controls.h"
#include "framework/controls/input.h"
#include "framework/controls/painting.h"
#include "framework/platform/display.h"

namespace korvane {

class THeadlessDisplay;

// A control tree shown in a display window of its own: forms, and the pop-ups that menus, lists
// and hints open. It owns the display window, the painting pipeline and the input routing.
class TCustomWindow : public TWinControl {
    PUBLISHED_CLASS(TCustomWindow)
public:
    explicit TCustomWindow(TComponent* owner);
    ~TCustomWindow() override;

    IWindow* Window() const { return FWindow.get(); }
    const TBitmap& BackBuffer() const { return FPainting.BackBuffer(); }
    bool NeedsPaint() const { return FPainting.NeedsPaint(); }
    // Repaints and presents when something changed and a frame is due; returns the milliseconds
    // until the next frame is due, or -1 when nothing waits.
    int PaintIfDue();

    // Moves the focus to the next (or previous) tab stop after `from`, wrapping around.
    void SelectNext(TWinControl* from, bool forward) { FInput.SelectNext(from, forward); }
    // Runs the enabled action or menu item whose shortcut matches; true when one ran.
    bool IsShortCut(unsigned short key, TShiftState shift) { return FInput.IsShortCut(key, shift); }

    // The tree's questions end here.
    void InvalidateRect(const TRect& r) override;
    void Update() override;
    TWinControl* ActiveControl() const override { return FInput.ActiveControl(); }
    void SetActiveControl(TWinControl* control) override { FInput.SetActiveControl(control); }
    void ControlDestroying(TControl* control) override { FInput.ControlDestroying(control); }

    // One event of its display window, as the application dispatches it.
    virtual void HandleEvent(const TDisplayEvent& event);
    // The application made it the active window, or another one.
    virtual void Activated(bool active) { (void)active; }

    TCustomWindow* AsWindow() override { return this; }
    bool IsOpaque() const override { return true; }

protected:
    // What the display window should be, asked when it is created.
    virtual TWindowParams WindowParams() const;
    // The root sees keys before the focused control.
    virtual bool PreviewsKeys() const { return false; }
    // The user asked the window to close.
    virtual void CloseRequested() {}
    void CreateWnd() override;
    void BoundsChanged() override;

private:
    std::unique_ptr<IWindow> FWindow;
    TPaintPipeline FPainting{*this};
    TInputRouter FInput{*this};
};

class TApplication : public TComponent {
    PUBLISHED_CLASS(TApplication)
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // Opens the display now (headless when KORVANE_DISPLAY=headless, the platform's own
    // otherwise); throws EDisplayError when there is none.
    void Initialize();
    // Installs a display explicitly (tests use a THeadlessDisplay); refused while windows exist.
    void SetDisplay(std::unique_ptr<IDisplay> display);
    IDisplay& Display() { return korvane::Display(); }
    bool HasDisplay() const { return korvane::HasDisplay(); }
    // The headless display in force, or nullptr.
    THeadlessDisplay* Headless() const;

    // Creates a form owned by the application; the first becomes the main form.
    template <class F>
    void CreateForm(F*& reference) {
        reference = new F(this);
        if (!FMainForm) FMainForm = reference;
    }
    TCustomForm* MainForm() const { return FMainForm ? FMainForm->AsForm() : nullptr; }
    void SetMainForm(TCustomWindow* form) { FMainForm = form; }
    TCustomForm* ActiveForm() const { return FActiveWindow ? FActiveWindow->AsForm() : nullptr; }

    const WideString& Title() const { return FTitle; }
    void SetTitle(const WideString& t) { FTitle = t; }

    // Shows the main form and processes messages until Terminate.
    void Run();
    // Handles everything pending without waiting: input, synchronized calls, repaints.
    void ProcessMessages();
    // Waits for the next message (or a due repaint, or at most maxWaitMs when that is not negative)
    // and handles what is pending.
    void HandleMessage(int maxWaitMs = -1);
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // The standard exception message box.
    void ShowException(const std::exception& e);

    // Runs `call` on the user-interface thread; from another thread it blocks until it has run.
    void Synchronize(const std::function<void()>& call);
    // Runs the calls other threads are waiting on (user-interface thread only).
    void CheckSynchronize();
    bool InMainThread() const { return std::this_thread::get_id() == FMainThread; }

    // --- bookkeeping the windows call ---
    void RegisterWindow(TCustomWindow* window);
    void UnregisterWindow(TCustomWindow* window);
    void WindowActivated(TCustomWindow* window);
    void PushModal(TCustomWindow* window);
    void PopModal(TCustomWindow* window);
    // Destroys the window once no handler runs any more.
    void ReleaseWindow(TCustomWindow* window);
    bool IsWindowAlive(const TCustomWindow* window) const;
    TCustomForm* ModalForm() const { return FModalStack.empty() ? nullptr : FModalStack.back()->AsForm(); }

private:
    struct SyncCall;
    bool Dispatch(const TDisplayEvent& event);
    void RunSynchronized();
    int PaintWindows();  // returns the milliseconds until a delayed present is due, or -1
    void DestroyReleased();
    TCustomWindow* ModalWindow() const { return FModalStack.empty() ? nullptr : FModalStack.back(); }

    TCustomWindow* FMainForm = nullptr;
    TCustomWindow* FActiveWindow = nullptr;
    std::vector<TCustomWindow*> FWindows;
    std::vector<TCustomWindow*> FModalStack;
    std::vector<TCustomWindow*> FReleased;
    int FDispatchDepth = 0;  // handlers running: released windows wait until it is 0
    WideString FTitle;
    bool FTerminated = false;
    std::thread::id FMainThread;
    std::mutex FSyncMutex;
    std::deque<SyncCall*> FSyncQueue;
};

// The application object, created before main on the thread that runs the user interface.
extern TApplication* Application;

}  // namespace korvane
