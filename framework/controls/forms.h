// Forms, the application object and the message loop.
//
// Painting pipeline: Invalidate marks a rectangle of the form dirty; when messages are processed
// the form repaints that rectangle into its back buffer, back to front (the form, then on each
// parent its graphic children, then its windowed children), each control clipped to its bounds,
// and hands the frame to its window. Repaints are coalesced: many invalidations between two
// passes cost one repaint, and a display may space presents out (FrameIntervalMs).
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "framework/controls/controls.h"
#include "framework/platform/display.h"

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using enum TFormBorderStyle;
using TBorderStyle = TFormBorderStyle;  // controls use bsNone and bsSingle
PUBLISH_ENUM(TFormBorderStyle, "TFormBorderStyle",
             {{"bsNone", 0}, {"bsSingle", 1}, {"bsSizeable", 2}, {"bsDialog", 3}, {"bsToolWindow", 4}, {"bsSizeToolWin", 5}});

enum class TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
using enum TPosition;
PUBLISH_ENUM(TPosition, "TPosition",
             {{"poDesigned", 0}, {"poDefault", 1}, {"poDefaultPosOnly", 2}, {"poDefaultSizeOnly", 3},
              {"poScreenCenter", 4}, {"poDesktopCenter", 5}, {"poMainFormCenter", 6}, {"poOwnerFormCenter", 7}});

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using enum TCloseAction;
using TCloseEvent = TEvent<TObject*, TCloseAction&>;
using TCloseQueryEvent = TEvent<TObject*, bool&>;

class TCustomForm : public TWinControl {
    PUBLISHED_CLASS(TCustomForm)
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    const WideString& Caption() const { return caption_; }
    void SetCaption(const WideString& caption);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle s) { borderStyle_ = s; }
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool v) { keyPreview_ = v; }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }

    void SetVisible(bool v) override;
    void Show() { SetVisible(true); }
    // Shows the form and processes messages until ModalResult is set; other forms get no input.
    TModalResult ShowModal();
    bool Modal() const { return modal_; }
    // Asks CloseQuery, then hides the form (frees it for caFree); closing the main form ends the
    // application.
    void Close();
    // Hides the form and destroys it once no handler runs any more: the way for a form created
    // with new to free itself from its own event handlers.
    void Release();
    virtual bool CloseQuery();

    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    // Moves the focus to the next (or previous) tab stop after `from`, wrapping around.
    void SelectNext(TWinControl* from, bool forward);
    // Runs the enabled action or menu item whose shortcut matches; true when one ran.
    virtual bool IsShortCut(unsigned short key, TShiftState shift);

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    // --- painting pipeline ---
    void InvalidateRect(const TRect& formRect);
    bool NeedsPaint() const { return !dirty_.IsEmpty(); }
    // Repaints the dirty part now and presents the frame.
    void Update();
    // Repaints and presents when something changed and the display's frame interval has passed;
    // returns the milliseconds until the next frame is due, or -1 when nothing waits.
    int PaintIfDue();
    const TBitmap& BackBuffer() const { return backBuffer_; }
    IWindow* Window() const { return window_.get(); }

    // --- input, as the application dispatches it ---
    void HandleEvent(const TDisplayEvent& event);
    // Told by controls that leave the form, so that no dangling focus or capture stays.
    void ControlDestroying(TControl* control);

    bool IsOpaque() const override { return true; }

protected:
    void CreateWnd() override;
    void BoundsChanged() override;
    virtual void DoShow() { OnShow(this); }
    virtual void DoHide() { OnHide(this); }
    void Loaded() override;

private:
    void KeyDownEvent(unsigned short key, TShiftState shift);
    void CharEvent(char16_t ch);
    void KeyUpEvent(unsigned short key, TShiftState shift);
    void MouseEvent(const TDisplayEvent& e);
    void PaintControl(TControl& c, TPoint origin, const TRect& clip);
    void PaintDirty();
    void Present();  // hands the changed part of the frame to the window
    int MillisecondsToNextFrame() const;
    TWinControl* KeyTarget();

    WideString caption_;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
    bool keyPreview_ = false;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool closing_ = false;
    TWinControl* activeControl_ = nullptr;
    std::unique_ptr<IWindow> window_;
    TBitmap backBuffer_;
    TRect dirty_;
    TRect unpresented_;
    std::chrono::steady_clock::time_point lastPresent_{};
    bool suppressChar_ = false;
    TControl* capture_ = nullptr;
    TControl* pressed_ = nullptr;
    bool pressWasDouble_ = false;
};

class TForm : public TCustomForm {
    PUBLISHED_CLASS(TForm)
public:
    explicit TForm(TComponent* owner);
};

// Thrown when no display can be opened.
class EDisplayError : public Exception {
public:
    using Exception::Exception;
};

class TApplication : public TComponent {
    PUBLISHED_CLASS(TApplication)
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // Chooses the display: headless when KORVANE_DISPLAY=headless, SDL2 otherwise.
    // Throws EDisplayError when there is none.
    void Initialize();
    // Installs a display explicitly (tests use a THeadlessDisplay); replaces any other.
    void SetDisplay(std::unique_ptr<IDisplay> display);
    IDisplay& Display();
    bool HasDisplay() const { return display_ != nullptr; }
    // The headless display in force, or nullptr.
    THeadlessDisplay* Headless() const;

    // Creates a form owned by the application; the first becomes the main form.
    template <class F>
    void CreateForm(F*& reference) {
        reference = new F(this);
        if (!mainForm_) mainForm_ = reference;
    }
    TCustomForm* MainForm() const { return mainForm_; }
    void SetMainForm(TCustomForm* form) { mainForm_ = form; }
    TCustomForm* ActiveForm() const { return activeForm_; }

    const WideString& Title() const { return title_; }
    void SetTitle(const WideString& t) { title_ = t; }

    // Shows the main form and processes messages until Terminate.
    void Run();
    // Handles everything pending without waiting: input, synchronized calls, repaints.
    void ProcessMessages();
    // Waits for the next message (or a due repaint, or at most maxWaitMs when that is not negative)
    // and handles what is pending.
    void HandleMessage(int maxWaitMs = -1);
    void Terminate();
    bool Terminated() const { return terminated_; }

    // The standard exception message box.
    void ShowException(const std::exception& e);

    // Runs `call` on the user-interface thread; from another thread it blocks until it has run.
    void Synchronize(const std::function<void()>& call);
    // Runs the calls other threads are waiting on (user-interface thread only).
    void CheckSynchronize();
    bool InMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // --- bookkeeping the forms call ---
    void RegisterForm(TCustomForm* form);
    void UnregisterForm(TCustomForm* form);
    void FormActivated(TCustomForm* form);
    void PushModal(TCustomForm* form);
    void PopModal(TCustomForm* form);
    void ReleaseForm(TCustomForm* form);
    bool IsFormAlive(const TCustomForm* form) const;
    TCustomForm* ModalForm() const { return modalStack_.empty() ? nullptr : modalStack_.back(); }

private:
    struct SyncCall;
    bool Dispatch(const TDisplayEvent& event);
    void RunSynchronized();
    int PaintForms();  // returns the milliseconds until a delayed present is due, or -1
    void DestroyReleased();

    std::unique_ptr<IDisplay> display_;
    TCustomForm* mainForm_ = nullptr;
    TCustomForm* activeForm_ = nullptr;
    std::vector<TCustomForm*> forms_;
    std::vector<TCustomForm*> modalStack_;
    std::vector<TCustomForm*> released_;
    int dispatchDepth_ = 0;  // handlers running: released forms wait until it is 0
    WideString title_;
    bool terminated_ = false;
    std::thread::id mainThread_;
    std::mutex syncMutex_;
    std::deque<SyncCall*> syncQueue_;
};

// The application object, created before main on the thread that runs the user interface.
extern TApplication* Application;
// Registers the framework's streamable classes (harmless to repeat).
void RegisterStandardClasses();
