/*
 * Implements top-level forms, whose visibility drives creating, showing, focusing and hiding the
 * platform window, together with modal display and the close protocol. ShowModal runs the
 * application's message loop until the modal result is set, the application terminates or the form
 * stops being alive. Close asks OnCloseQuery, then lets OnClose choose between doing nothing,
 * hiding or freeing; a modal form instead ends its loop, and the main form terminates the
 * application. Focus requested while the form is hidden waits in FPendingFocus until it is shown.
 */
#include "framework/controls/forms.h"

namespace korvane {

DEFINE_CLASS(TCustomForm, TCustomWindow,
    b.Protected()
     .Property("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption)
     .Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, bsSizeable)
     .Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition, poDesigned)
     .Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false)
     .Property("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth, NoDefault).Maximum(kMaxWindowSize)
     .Property("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight, NoDefault).Maximum(kMaxWindowSize)
     .Event("OnCreate", &TCustomForm::OnCreate)
     .Event("OnDestroy", &TCustomForm::OnDestroy)
     .Event("OnShow", &TCustomForm::OnShow)
     .Event("OnHide", &TCustomForm::OnHide)
     .Event("OnActivate", &TCustomForm::OnActivate)
     .Event("OnDeactivate", &TCustomForm::OnDeactivate)
     .Event("OnClose", &TCustomForm::OnClose)
     .Event("OnCloseQuery", &TCustomForm::OnCloseQuery))

TCustomForm::TCustomForm(TComponent* owner) : TCustomWindow(owner) {
    // The qualified call skips this class's SetVisible, which on hiding would touch the window and
    // raise the hide events; forms start hidden.
    TControl::SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);  // a form has no parent to follow
    SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm() = default;

void TCustomForm::SetCaption(const WideString& caption) {
    if (caption == FCaption) return;
    FCaption = caption;
    // Only an existing window gets the new title here; a window created later takes it from
    // WindowParams.
    if (Window()) Window()->SetTitle(caption);
    AccNotify(TAccEventKind::NameChanged, this);
}

TAccStates TCustomForm::AccStates() const {
    TAccStates s = TCustomWindow::AccStates();
    // Modal is reported only while ShowModal runs.
    if (FModal) s << TAccState::Modal;
    return s;
}

TWindowParams TCustomForm::WindowParams() const {
    TWindowParams params = TCustomWindow::WindowParams();
    params.title = FCaption;
    // Only the two sizeable styles allow resizing, bsDialog asks for a dialog window, and any of
    // the four centring positions sets centred.
    params.resizable = FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin;
    params.dialog = FBorderStyle == bsDialog;
    params.centred = FPosition == poScreenCenter || FPosition == poDesktopCenter || FPosition == poMainFormCenter ||
                     FPosition == poOwnerFormCenter;
    return params;
}

void TCustomForm::Loaded() {
    TWinControl::Loaded();
    // OnCreate fires after loading, so its handlers see the streamed properties.
    OnCreate(this);
}

void TCustomForm::SetVisible(bool v) {
    if (v == Visible()) return;
    if (v) {
        // The window must exist before Show is called through Window().
        HandleNeeded();
        TControl::SetVisible(true);
        Window()->Show();
        AccNotify(TAccEventKind::WindowShown, this);
        Application->WindowActivated(this);
        // Focus requested while hidden is applied now, through the base setter so it is not
        // deferred again.
        if (TWinControl* pending = FPendingFocus) {
            FPendingFocus = nullptr;
            TCustomWindow::SetActiveControl(pending);
        }
        if (!ActiveControl()) SelectNext(nullptr, true);
        DoShow();
        // The whole client area is invalidated and painted at once, so the form is drawn before
        // this returns.
        InvalidateRect(ClientRect());
        Update();
    } else {
        TControl::SetVisible(false);
        // A form that was never shown may have no window to hide.
        if (Window()) Window()->Hide();
        AccNotify(TAccEventKind::WindowClosed, this);
        DoHide();
    }
}

TModalResult TCustomForm::ShowModal() {
    // Nested ShowModal on the same form throws; FModal stays true until the unwinder clears it.
    if (FModal) throw Exception("The form is already shown modally");
    FModalResult = mrNone;
    FModal = true;
    Application->PushModal(this);
    // However the loop ends (a handler throwing, the form released), the others get input back.
    struct Unwind {
        TCustomForm* form;
        // Runs on return, break or exception; a form that is no longer alive may be gone, so it is
        // not touched.
        ~Unwind() {
            if (!Application->IsWindowAlive(form)) return;
            Application->PopModal(form);
            form->FModal = false;
        }
    } unwind{this};
    Show();
    for (;;) {
        // A form released during the loop ends it with mrCancel, reading no members.
        if (!Application->IsWindowAlive(this)) return mrCancel;
        if (FModalResult != mrNone) break;
        // Termination cancels the box, so the loop does not go on after the application has been
        // told to stop.
        if (Application->Terminated()) {
            FModalResult = mrCancel;
            break;
        }
        Application->HandleMessage();
    }
    TModalResult result = FModalResult;
    // The form is hidden before returning; the unwinder then pops the modal entry.
    Hide();
    return result;
}

// Hides now and hands the form to the application, which does the freeing.
void TCustomForm::Release() {
    Hide();
    Application->ReleaseWindow(this);
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    // canClose starts true; a handler clears it to veto closing.
    OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    if (FClosing) return;
    // FClosing ignores a Close called again from inside OnCloseQuery or OnClose; the Reset guard
    // clears it on every exit, including throws.
    FClosing = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{FClosing};
    if (!CloseQuery()) return;
    // The default action is hiding; OnClose may change it to caNone to cancel or caFree to free.
    TCloseAction action = caHide;
    OnClose(this, action);
    if (action == caNone) return;
    // A modal form only gets mrCancel, whatever the action; ShowModal's loop then hides it.
    if (FModal) {
        FModalResult = mrCancel;
        return;
    }
    // Closing the main form ends the application instead of hiding or freeing it.
    if (Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    if (action == caFree)
        Release();
    else
        Hide();
}

void TCustomForm::SetActiveControl(TWinControl* control) {
    // Only a control on this form is deferred while it is hidden; null or a control elsewhere goes
    // straight to the base.
    if (!Visible() && control && control->RootWindow() == this) {
        FPendingFocus = control;
        return;
    }
    TCustomWindow::SetActiveControl(control);
}

void TCustomForm::Activated(bool active) {
    if (active)
        OnActivate(this);
    else
        OnDeactivate(this);
}

// Width and Height are hidden in favour of the client size; Color and ParentFont are declared
// again with defaults that match the constructor.
DEFINE_CLASS(TForm, TCustomForm,
    b.Publish({"Caption", "BorderStyle", "Position", "KeyPreview", "ClientWidth", "ClientHeight", "Font",
               "ParentFont", "Color", "Enabled", "Hint", "ShowHint", "HelpType", "HelpKeyword", "HelpContext",
               "OnCreate", "OnDestroy", "OnShow", "OnHide", "OnActivate", "OnDeactivate", "OnClose", "OnCloseQuery",
               "OnClick", "OnDblClick", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
               "OnMouseUp", "OnResize"});
    b.Hide("Width").Hide("Height");
    b.Property("Color", &TControl::Color, &TControl::SetColor, clBtnFace);
    b.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, false))

TForm::TForm(TComponent* owner) : TCustomForm(owner) {}

namespace forms {
// Registers TForm with the class registry; only TForm is listed here.
void Register() { RegisterClasses({&TForm::StaticClass()}); }
}  // namespace forms

}  // namespace korvane
