// The application object and the top-level windows it serves.
//
// The application runs the message loop: it takes the display's events, hands each to the window
// it belongs to (a modal form takes all input while it is shown), runs the calls other threads
// queued with Synchronize, and lets every visible window repaint what changed.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/controls/controls.h"
#include "framework/controls/input.h"
#include "framework/controls/painting.h"
#include "framework/platform/assistive.h"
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
    TBitmap* DrawingSurface() override;
    void ShowDrawn(const TRect& windowRect) override;
    TPoint WindowScreenOrigin() const override;
    void CursorChanged() override { FInput.UpdateCursor(); }
    // The control under the pointer, or nullptr.
    TControl* Hover() const { return FInput.Hover(); }

    // One event of its display window, as the application dispatches it.
    virtual void HandleEvent(const TDisplayEvent& event);
    // The application made it the active window, or another one.
    virtual void Activated(bool active) { (void)active; }

    TCustomWindow* AsWindow() override { return this; }
    bool IsOpaque() const override { return true; }
    // Pop-ups are never active and take input only while shown.
    virtual bool IsPopup() const { return false; }

    // A root of the accessibility tree: a window, active while it has the keyboard.
    TAccRole AccRole() const override { return TAccRole::Window; }
    TAccStates AccStates() const override;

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

// A window of its own kind for drop-down lists, menus and hints: no border, placed in screen
// coordinates (it may reach past its owner's edges), above its owner, never taking the owner's
// activation. While it is open its owner's keys come to it first; a click anywhere else, Escape,
// or the owner losing the keyboard close it.
class TPopupWindow : public TCustomWindow {
    PUBLISHED_CLASS(TPopupWindow)
public:
    explicit TPopupWindow(TComponent* owner);
    ~TPopupWindow() override;

    // Shows it with its top-left at a screen point (moved to stay on the screen), for `owner`.
    void Popup(TCustomWindow* owner, TPoint screenPos);
    // Hides it and tells OnClosePopup; nothing when it is not open.
    void ClosePopup();
    // Hides it without telling anybody (its owner is going away).
    void Dismiss();
    bool IsOpen() const { return FOpen; }
    TCustomWindow* OwnerWindow() const { return FOwner; }
    std::function<void()> OnClosePopup;

    // The owner window's keys while the pop-up is open; true when used. Escape closes it.
    virtual bool PopupKeyDown(unsigned short key, TShiftState shift);
    virtual bool PopupChar(char16_t ch);

    bool IsPopup() const override { return true; }

protected:
    TWindowParams WindowParams() const override;

private:
    TComponentRef<TCustomWindow> FOwner;
    bool FOpen = false;
};

// Timers run on the user-interface thread, from the message loop.
using TTimerId = int;

// Help asked for a control (sender): its HelpType says whether the context number or the keyword names the topic.
using THelpEvent = TEvent<TObject*, THelpType, int, const WideString&>;

// The program: its display, forms, message loop, timers and hints (the global Application).
class TApplication : public TComponent {
    PUBLISHED_CLASS(TApplication)
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // Opens the display now (headless when KORVANE_DISPLAY=headless, the platform's own
    // otherwise) and makes the standard controls show message boxes, pop-up menus, hints and the
    // colour and font dialogs, so that a program which builds its forms in code registers nothing.
    // Without a display it says so in one line on the standard error stream and ends the program
    // with status 1: nothing of a program can show. (A program with words of its own opens
    // Display() first and catches EDisplayError.)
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
    TCustomWindow* ActiveWindow() const { return FActiveWindow; }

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

    // Calls `call` every `intervalMs` milliseconds (at least 1) from the message loop until
    // KillTimer; the first call comes after one interval. A call never overlaps the next.
    TTimerId SetTimer(int intervalMs, std::function<void()> call);
    void KillTimer(TTimerId id);

    // Hints: shown HintPause ms after the pointer stops over a control with ShowHint and a Hint,
    // hidden after HintHidePause ms or at the first key, click or move to another control.
    int HintPause() const { return FHintPause; }
    void SetHintPause(int ms) { FHintPause = std::max(ms, 0); }
    int HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(int ms) { FHintHidePause = std::max(ms, 0); }

    // F1 in a window asks for help about its focused control: OnHelp hears the topic of the
    // nearest of that control and its parents that has one. False when none has.
    bool HelpFor(TControl* control);
    THelpEvent OnHelp;

    // The pop-ups open now, the most recent last.
    const std::vector<TPopupWindow*>& Popups() const { return FPopups; }
    void CloseAllPopups();
    // Told when the control under the pointer changes (nullptr: none, or a key or click ended
    // the hover), with the pointer's screen position: hints follow it.
    std::function<void(TControl*, TPoint)> OnHover;
    bool InMainThread() const { return std::this_thread::get_id() == FMainThread; }

    // --- bookkeeping the windows call ---
    void RegisterWindow(TCustomWindow* window);
    void UnregisterWindow(TCustomWindow* window);
    void WindowActivated(TCustomWindow* window);
    void PushModal(TCustomWindow* window);
    void PopModal(TCustomWindow* window);
    // Disables every window but the top modal one at the platform's level (none when none is up).
    void UpdateWindowsEnabled();
    // Destroys the window once no handler runs any more.
    void ReleaseWindow(TCustomWindow* window);
    bool IsWindowAlive(const TCustomWindow* window) const;
    void PopupOpened(TPopupWindow* popup);
    void PopupClosed(TPopupWindow* popup);
    TCustomForm* ModalForm() const { return FModalStack.empty() ? nullptr : FModalStack.back()->AsForm(); }
    // A window's display window exists: the first one starts the platform's accessibility adapter
    // when assistive technology listens.
    void WindowCreated(TCustomWindow* window);
    // The adapter in force, or nullptr.
    IAssistiveBridge* Assistive() const { return FAssistive.get(); }

private:
    struct SyncCall;
    struct Timer {
        TTimerId id;
        std::chrono::milliseconds interval;
        std::chrono::steady_clock::time_point due;
        std::function<void()> call;
    };
    bool Dispatch(const TDisplayEvent& event);
    // Offers an input event of a non-pop-up window to the open pop-ups; true when they took it.
    bool RoutePopupInput(TCustomWindow* window, const TDisplayEvent& e);
    // Runs the timers that are due; returns the milliseconds until the next one, or -1.
    int RunTimers();
    void RunSynchronized();
    int PaintWindows();  // returns the milliseconds until a delayed present is due, or -1
    void DestroyReleased();
    void StartAssistive();
    // Starts the adapter when the look says so, then serves its requests.
    void PumpAssistive();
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
    std::vector<Timer> FTimers;
    TTimerId FNextTimer = 1;
    std::vector<TPopupWindow*> FPopups;
    bool FSwallowChar = false;  // the Char after a key a pop-up took
    std::unique_ptr<IAssistiveBridge> FAssistive;
    bool FAssistiveAsked = false;
    std::thread FAssistiveLook;            // asks the session bus whether anyone listens
    std::atomic<int> FAssistiveAnswer{0};  // 0 not yet, 1 someone listens, 2 nobody
    int FHintPause = 500;
    int FHintHidePause = 2500;
    std::uint32_t FSchemeShown = ColorSchemeSerial();  // the scheme the windows were last painted in
};

// The application object, created before main on the thread that runs the user interface.
extern TApplication* Application;

// Installs the standard controls' message box, pop-up menus, hints and colour and font dialogs;
// defined where the whole framework is wired together (framework/register.cpp), since this layer
// does not know the controls that draw them.
void InstallStandardPresenters();

}  // namespace korvane
