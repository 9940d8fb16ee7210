// Forms: the windows an application shows, with a caption, a border, a position on the screen,
// modal showing and closing.
#pragma once

#include "framework/controls/application.h"

namespace korvane {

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

class TCustomForm : public TCustomWindow {
    PUBLISHED_CLASS(TCustomForm)
public:
    explicit TCustomForm(TComponent* owner);
    ~TCustomForm() override;

    // The title bar's text.
    const WideString& Caption() const { return FCaption; }
    void SetCaption(const WideString& caption);
    // The frame: bsSizeable lets the user resize, bsDialog and bsSingle do not, bsNone has none.
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle s) { FBorderStyle = s; }
    // Where it first shows: where Left and Top say (poDesigned) or centred on the screen (poScreenCenter).
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition p) { FPosition = p; }
    // The form's OnKeyDown, OnKeyPress and OnKeyUp hear each key before the focused control.
    bool KeyPreview() const { return FKeyPreview; }
    void SetKeyPreview(bool v) { FKeyPreview = v; }
    // Set while the form shows modally, it ends ShowModal, which returns it.
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult r) { FModalResult = r; }

    void SetVisible(bool v) override;
    void Show() { SetVisible(true); }
    // Shows the form and processes messages until ModalResult is set; other forms get no input.
    TModalResult ShowModal();
    bool Modal() const { return FModal; }
    // Asks CloseQuery, then hides the form (frees it for caFree); closing the main form ends the
    // application.
    void Close();
    // Hides the form and destroys it once no handler runs any more: the way for a form created
    // with new to free itself from its own event handlers.
    void Release();
    virtual bool CloseQuery();

    // After the form was built (from its form file, when it has one).
    TNotifyEvent OnCreate;
    // Before the form is destroyed, its controls still there.
    TNotifyEvent OnDestroy;
    // Before the form shows.
    TNotifyEvent OnShow;
    // After the form was hidden.
    TNotifyEvent OnHide;
    // The form became the active window.
    TNotifyEvent OnActivate;
    // Another window became the active one.
    TNotifyEvent OnDeactivate;
    // The form closes; the handler may change what happens to it (caHide, caFree, caNone).
    TCloseEvent OnClose;
    // Before the form closes: the handler sets the flag to false to keep it open.
    TCloseQueryEvent OnCloseQuery;

    void Activated(bool active) override;
    TCustomForm* AsForm() override { return this; }
    // Named by its caption; a dialog frame makes it a dialog.
    TAccRole AccRole() const override { return FBorderStyle == bsDialog ? TAccRole::Dialog : TAccRole::Window; }
    WideString AccName() const override { return FCaption; }
    TAccStates AccStates() const override;
    // Before the form is shown the control is remembered and gets the focus when it shows.
    void SetActiveControl(TWinControl* control) override;

protected:
    TWindowParams WindowParams() const override;
    bool PreviewsKeys() const override { return FKeyPreview; }
    void CloseRequested() override { Close(); }
    virtual void DoShow() { OnShow(this); }
    virtual void DoHide() { OnHide(this); }
    void Loaded() override;

private:
    WideString FCaption;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TPosition FPosition = poDesigned;
    bool FKeyPreview = false;
    TModalResult FModalResult = mrNone;
    bool FModal = false;
    bool FClosing = false;
    TComponentRef<TWinControl> FPendingFocus;
};

// A window of the program with its controls; the first one made with CreateForm is the main form.
class TForm : public TCustomForm {
    PUBLISHED_CLASS(TForm)
public:
    explicit TForm(TComponent* owner);
};

namespace forms {
// Makes TForm known to form files.
void Register();
}  // namespace forms

}  // namespace korvane
