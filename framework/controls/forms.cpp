#include "framework/controls/forms.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>

#include "framework/controls/dialogs.h"
#include "framework/core/strings.h"
#include "framework/platform/system.h"

// =============================================================================================
// TCustomForm

DEFINE_CLASS(TCustomForm, TWinControl,
    b.Protected()
     .Property("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption)
     .Property("BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle, bsSizeable)
     .Property("Position", &TCustomForm::Position, &TCustomForm::SetPosition, poDesigned)
     .Property("KeyPreview", &TCustomForm::KeyPreview, &TCustomForm::SetKeyPreview, false)
     .Property("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth, NoDefault)
     .Property("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight, NoDefault)
     .Event("OnCreate", &TCustomForm::OnCreate)
     .Event("OnDestroy", &TCustomForm::OnDestroy)
     .Event("OnShow", &TCustomForm::OnShow)
     .Event("OnHide", &TCustomForm::OnHide)
     .Event("OnActivate", &TCustomForm::OnActivate)
     .Event("OnDeactivate", &TCustomForm::OnDeactivate)
     .Event("OnClose", &TCustomForm::OnClose)
     .Event("OnCloseQuery", &TCustomForm::OnCloseQuery))

TCustomForm::TCustomForm(TComponent* owner) : TWinControl(owner) {
    TControl::SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);  // a form has no parent to follow
    SetBounds(0, 0, 320, 240);
    Application->RegisterForm(this);
}

TCustomForm::~TCustomForm() {
    activeControl_ = nullptr;
    capture_ = pressed_ = nullptr;
    Application->UnregisterForm(this);
    window_.reset();
}

void TCustomForm::SetCaption(const WideString& caption) {
    caption_ = caption;
    if (window_) window_->SetTitle(caption);
}

void TCustomForm::CreateWnd() {
    TWinControl::CreateWnd();
    TWindowParams params;
    params.title = caption_;
    params.clientWidth = ClientWidth();
    params.clientHeight = ClientHeight();
    params.resizable = borderStyle_ == bsSizeable || borderStyle_ == bsSizeToolWin;
    params.dialog = borderStyle_ == bsDialog;
    params.centred = position_ == poScreenCenter || position_ == poDesktopCenter || position_ == poMainFormCenter ||
                     position_ == poOwnerFormCenter;
    params.left = Left();
    params.top = Top();
    window_ = Application->Display().CreateWindow(params);
    backBuffer_.SetSize(ClientWidth(), ClientHeight());
    InvalidateRect(ClientRect());
}

void TCustomForm::BoundsChanged() {
    TWinControl::BoundsChanged();
    if (window_) {
        window_->SetClientSize(ClientWidth(), ClientHeight());
        backBuffer_.SetSize(ClientWidth(), ClientHeight());
        InvalidateRect(ClientRect());
    }
}

void TCustomForm::Loaded() {
    TWinControl::Loaded();
    OnCreate(this);
}

void TCustomForm::SetVisible(bool v) {
    if (v == Visible()) return;
    if (v) {
        HandleNeeded();
        TControl::SetVisible(true);
        window_->Show();
        Application->FormActivated(this);
        if (!activeControl_) SelectNext(nullptr, true);
        DoShow();
        InvalidateRect(ClientRect());
        Update();
    } else {
        TControl::SetVisible(false);
        if (window_) window_->Hide();
        DoHide();
    }
}

TModalResult TCustomForm::ShowModal() {
    if (modal_) throw Exception("The form is already shown modally");
    modalResult_ = mrNone;
    modal_ = true;
    Application->PushModal(this);
    // However the loop ends (a handler throwing, the form released), the others get input back.
    struct Unwind {
        TCustomForm* form;
        ~Unwind() {
            if (!Application->IsFormAlive(form)) return;
            Application->PopModal(form);
            form->modal_ = false;
        }
    } unwind{this};
    Show();
    for (;;) {
        if (!Application->IsFormAlive(this)) return mrCancel;
        if (modalResult_ != mrNone) break;
        if (Application->Terminated()) {
            modalResult_ = mrCancel;
            break;
        }
        Application->HandleMessage();
    }
    TModalResult result = modalResult_;
    Hide();
    return result;
}

void TCustomForm::Release() {
    Hide();
    Application->ReleaseForm(this);
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::Close() {
    if (closing_) return;
    closing_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{closing_};
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    OnClose(this, action);
    if (action == caNone) return;
    if (modal_) {
        modalResult_ = mrCancel;
        return;
    }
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
    if (control == activeControl_) return;
    if (control && (control->Form() != this || !control->CanFocus())) return;
    TWinControl* old = activeControl_;
    // Both repaint before their handlers run: an OnExit handler may free either of them.
    if (old) old->Invalidate();
    if (control) control->Invalidate();
    // The new control holds the focus before the old one hears it lost it.
    activeControl_ = control;
    if (old) old->DoExit();
    if (control && activeControl_ == control) control->DoEnter();
}

namespace {

void CollectTabStops(TWinControl& parent, std::vector<TWinControl*>& out) {
    for (TWinControl* w : parent.TabList()) {
        if (!w->Visible() || !w->Enabled()) continue;
        if (w->TabStop()) out.push_back(w);
        CollectTabStops(*w, out);
    }
}

void CollectControls(TWinControl& parent, std::vector<TWinControl*>& out) {
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(parent.Controls(i))) {
            out.push_back(w);
            CollectControls(*w, out);
        }
}

}  // namespace

void TCustomForm::SelectNext(TWinControl* from, bool forward) {
    std::vector<TWinControl*> stops;
    CollectTabStops(*this, stops);
    if (stops.empty()) return;
    auto it = std::find(stops.begin(), stops.end(), from);
    std::size_t next;
    if (it == stops.end()) {
        next = forward ? 0 : stops.size() - 1;
    } else {
        std::size_t i = static_cast<std::size_t>(it - stops.begin());
        next = forward ? (i + 1) % stops.size() : (i + stops.size() - 1) % stops.size();
    }
    SetActiveControl(stops[next]);
}

bool TCustomForm::IsShortCut(unsigned short key, TShiftState shift) {
    if (key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU) return false;
    TShortCut sc = ShortCut(key, shift);
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* h = dynamic_cast<IShortCutHandler*>(Components(i)); h && h->HandleShortCut(sc)) return true;
    return false;
}

void TCustomForm::ControlDestroying(TControl* control) {
    // A container going away takes its children with it: whatever points into it goes.
    auto inside = [control](const TControl* c) {
        for (; c; c = c->Parent())
            if (c == control) return true;
        return false;
    };
    if (inside(capture_)) capture_ = nullptr;
    if (inside(pressed_)) pressed_ = nullptr;
    if (inside(activeControl_)) activeControl_ = nullptr;
}

// --- painting -------------------------------------------------------------------------------

void TCustomForm::InvalidateRect(const TRect& formRect) {
    TRect r = formRect.Intersect(ClientRect());
    if (!r.IsEmpty()) dirty_ = dirty_.Union(r);
}

void TCustomForm::PaintControl(TControl& c, TPoint origin, const TRect& clip) {
    if (!c.Visible()) return;
    TRect r = Bounds(origin.X, origin.Y, c.Width(), c.Height()).Intersect(clip);
    if (r.IsEmpty()) return;
    TCanvas& canvas = c.ControlCanvas();
    canvas.SetTarget(&backBuffer_, origin, r.Offset(-origin.X, -origin.Y));
    c.PaintTo(canvas);
    auto* w = dynamic_cast<TWinControl*>(&c);
    if (!w) return;
    // Graphic children lie on the parent's surface, windowed children above them.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < w->ControlCount(); ++i) {
            TControl* child = w->Controls(i);
            if ((dynamic_cast<TWinControl*>(child) != nullptr) != (pass == 1)) continue;
            PaintControl(*child, {origin.X + child->Left(), origin.Y + child->Top()}, r);
        }
}

void TCustomForm::PaintDirty() {
    if (!window_ || !Visible() || dirty_.IsEmpty()) return;
    TRect dirty = dirty_;
    dirty_ = {};
    PaintControl(*this, {0, 0}, dirty);
    unpresented_ = unpresented_.Union(dirty);
}

void TCustomForm::Update() {
    PaintDirty();
    Present();
}

int TCustomForm::PaintIfDue() {
    if (dirty_.IsEmpty() && unpresented_.IsEmpty()) return -1;
    // Changes wait for the next frame: a control changed a thousand times between two frames is
    // painted once.
    int wait = MillisecondsToNextFrame();
    if (wait > 0) return wait;
    PaintDirty();
    Present();
    return -1;
}

int TCustomForm::MillisecondsToNextFrame() const {
    int interval = Application->Display().FrameIntervalMs();
    if (interval <= 0) return 0;
    auto left = lastPresent_ + std::chrono::milliseconds(interval) - std::chrono::steady_clock::now();
    return left.count() > 0 ? static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(left).count()) + 1 : 0;
}

void TCustomForm::Present() {
    if (unpresented_.IsEmpty() || !window_) return;
    window_->Present(backBuffer_, unpresented_);
    unpresented_ = {};
    lastPresent_ = std::chrono::steady_clock::now();
}

// --- input ----------------------------------------------------------------------------------

TWinControl* TCustomForm::KeyTarget() {
    // A focused control hidden or disabled since (itself or a parent) gets no more keys.
    if (activeControl_ && !activeControl_->CanFocus()) activeControl_ = nullptr;
    return activeControl_ ? activeControl_ : this;
}

void TCustomForm::HandleEvent(const TDisplayEvent& e) {
    switch (e.kind) {
        case TDisplayEvent::KeyDown: KeyDownEvent(e.key, e.shift); break;
        case TDisplayEvent::KeyUp: KeyUpEvent(e.key, e.shift); break;
        case TDisplayEvent::Char: CharEvent(e.ch); break;
        case TDisplayEvent::MouseDown:
        case TDisplayEvent::MouseMove:
        case TDisplayEvent::MouseUp: MouseEvent(e); break;
        case TDisplayEvent::CloseRequest: Close(); break;
        case TDisplayEvent::Expose:
            unpresented_ = ClientRect();
            Present();  // the window lost its content: show the frame again at once
            break;
        case TDisplayEvent::Activate: Application->FormActivated(this); break;
        default: break;
    }
}

void TCustomForm::KeyDownEvent(unsigned short key, TShiftState shift) {
    suppressChar_ = false;
    if (keyPreview_) {
        TWinControl::KeyDown(key, shift);
        if (key == 0) {
            suppressChar_ = true;
            return;
        }
    }
    if (IsShortCut(key, shift)) {
        suppressChar_ = true;
        return;
    }
    TWinControl* target = KeyTarget();
    bool plain = !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
    if (key == VK_TAB && plain && !target->WantsKey(key, shift)) {
        SelectNext(activeControl_, !shift.Contains(ssShift));
        suppressChar_ = true;
        return;
    }
    if ((key == VK_RETURN || key == VK_ESCAPE) && !target->WantsKey(key, shift)) {
        std::vector<TWinControl*> all;
        CollectControls(*this, all);
        // The focused control first, so a focused button answers Enter itself.
        if (activeControl_) all.insert(all.begin(), activeControl_);
        for (TWinControl* w : all) {
            if (w->Showing() && w->EffectivelyEnabled() && w->DialogKey(key, shift)) {
                suppressChar_ = true;
                return;
            }
        }
    }
    if (target != this) {
        target->KeyDown(key, shift);
        if (key == 0) suppressChar_ = true;
    }
}

void TCustomForm::CharEvent(char16_t ch) {
    if (suppressChar_) {
        suppressChar_ = false;
        return;
    }
    if (keyPreview_) {
        TWinControl::KeyPress(ch);
        if (ch == 0) return;
    }
    TWinControl* target = KeyTarget();
    if (target != this) target->KeyPress(ch);
}

void TCustomForm::KeyUpEvent(unsigned short key, TShiftState shift) {
    if (keyPreview_) {
        TWinControl::KeyUp(key, shift);
        if (key == 0) return;
    }
    TWinControl* target = KeyTarget();
    if (target != this) target->KeyUp(key, shift);
}

void TCustomForm::MouseEvent(const TDisplayEvent& e) {
    TShiftState shift = e.shift;
    auto buttonState = [](TMouseButton b) { return b == mbLeft ? ssLeft : b == mbRight ? ssRight : ssMiddle; };
    TControl* target = capture_;
    if (!target) target = ControlAtPos({e.x, e.y});
    if (!target) return;
    TPoint o = target == this ? TPoint{} : target->FormOrigin();
    int x = e.x - o.X, y = e.y - o.Y;

    if (e.kind == TDisplayEvent::MouseDown) {
        if (!target->EffectivelyEnabled()) return;
        shift << buttonState(e.button);
        capture_ = target;
        pressed_ = target;
        pressWasDouble_ = shift.Contains(ssDouble);
        Application->Display().CaptureMouse(true);
        if (auto* w = dynamic_cast<TWinControl*>(target); w && w != this && w->TabStop()) SetActiveControl(w);
        if (capture_ != target) return;  // the focus change removed it
        target->MouseDown(e.button, shift, x, y);
        if (pressWasDouble_ && pressed_ == target) target->DblClick();
    } else if (e.kind == TDisplayEvent::MouseMove) {
        if (target->EffectivelyEnabled()) target->MouseMove(shift, x, y);
    } else {
        capture_ = nullptr;
        Application->Display().CaptureMouse(false);
        bool clicked = e.button == mbLeft && pressed_ == target && !pressWasDouble_ && target->ClientRect().Contains({x, y});
        if (!target->EffectivelyEnabled()) {
            pressed_ = nullptr;
            return;
        }
        target->MouseUp(e.button, shift, x, y);
        // MouseUp may have destroyed the control: ControlDestroying then cleared pressed_.
        clicked = clicked && pressed_ == target;
        pressed_ = nullptr;
        if (clicked && target->EffectivelyEnabled()) target->Click();
    }
}

DEFINE_CLASS(TForm, TCustomForm,
    b.Publish({"Caption", "BorderStyle", "Position", "KeyPreview", "ClientWidth", "ClientHeight", "Font",
               "ParentFont", "Color", "Enabled", "Hint", "ShowHint", "OnCreate", "OnDestroy", "OnShow",
               "OnHide", "OnActivate", "OnDeactivate", "OnClose", "OnCloseQuery", "OnClick", "OnDblClick",
               "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"});
    b.Hide("Width").Hide("Height");
    b.Property("Color", &TControl::Color, &TControl::SetColor, clBtnFace);
    b.Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, false))

TForm::TForm(TComponent* owner) : TCustomForm(owner) {}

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

TApplication::TApplication(TComponent* owner) : TComponent(owner), mainThread_(std::this_thread::get_id()) {
    RegisterStandardClasses();
}

TApplication::~TApplication() {
    DestroyComponents();
    display_.reset();
}

void TApplication::Initialize() {
    if (title_.empty()) title_ = ProgramName();
    if (display_) return;
    const char* choice = std::getenv("KORVANE_DISPLAY");
    if (choice && std::strcmp(choice, "headless") == 0) {
        display_ = std::make_unique<THeadlessDisplay>();
        return;
    }
    std::string error;
    display_ = CreateSdlDisplay(error);
    if (!display_)
        throw EDisplayError("cannot open a display (" + error +
                            "); start it under an X server or Wayland session, or set KORVANE_DISPLAY=headless");
}

void TApplication::SetDisplay(std::unique_ptr<IDisplay> display) {
    for (TCustomForm* f : forms_)
        if (f->Window()) throw Exception("The display cannot change while forms have windows");
    display_ = std::move(display);
}

IDisplay& TApplication::Display() {
    if (!display_) Initialize();
    return *display_;
}

THeadlessDisplay* TApplication::Headless() const { return dynamic_cast<THeadlessDisplay*>(display_.get()); }

void TApplication::Run() {
    if (mainForm_ && !mainForm_->Visible()) mainForm_->Show();
    while (!terminated_) HandleMessage();
}

void TApplication::ProcessMessages() {
    if (display_) {
        TDisplayEvent e;
        // Only what is already queued: a flood arriving meanwhile waits for the next call.
        for (int budget = 256; budget > 0 && display_->NextEvent(e, 0); --budget) Dispatch(e);
    }
    RunSynchronized();
    PaintForms();
    if (dispatchDepth_ == 0) DestroyReleased();
}

void TApplication::HandleMessage(int maxWaitMs) {
    int wait = PaintForms();
    {
        std::lock_guard lock(syncMutex_);
        if (!syncQueue_.empty()) wait = 0;
    }
    if (maxWaitMs >= 0 && (wait < 0 || wait > maxWaitMs)) wait = maxWaitMs;
    if (terminated_) return;
    TDisplayEvent e;
    if (display_ && display_->NextEvent(e, wait)) Dispatch(e);
    ProcessMessages();
}

void TApplication::Terminate() {
    terminated_ = true;
    if (display_) display_->Wake();
}

bool TApplication::Dispatch(const TDisplayEvent& e) {
    if (e.kind == TDisplayEvent::Wake || e.kind == TDisplayEvent::None) return false;
    TCustomForm* form = nullptr;
    for (TCustomForm* f : forms_)
        if (f->Window() && f->Window()->Id() == e.window) form = f;
    if (!form) return false;
    bool keyboard = e.kind == TDisplayEvent::KeyDown || e.kind == TDisplayEvent::KeyUp || e.kind == TDisplayEvent::Char;
    bool input = keyboard || e.kind == TDisplayEvent::MouseDown || e.kind == TDisplayEvent::MouseMove ||
                 e.kind == TDisplayEvent::MouseUp || e.kind == TDisplayEvent::CloseRequest;
    TCustomForm* modal = ModalForm();
    if (modal && form != modal && input) return false;  // a modal box takes all input
    if (!form->Visible() && input) return false;
    if (keyboard || e.kind == TDisplayEvent::MouseDown) FormActivated(form);
    ++dispatchDepth_;
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{dispatchDepth_};
    form->HandleEvent(e);
    return true;
}

void TApplication::Synchronize(const std::function<void()>& call) {
    if (InMainThread()) {
        call();
        return;
    }
    SyncCall sc{call, nullptr, false};
    {
        std::lock_guard lock(syncMutex_);
        syncQueue_.push_back(&sc);
    }
    if (display_) display_->Wake();
    std::unique_lock lock(syncMutex_);
    gSyncDone.wait(lock, [&] { return sc.done; });
    if (sc.error) std::rethrow_exception(sc.error);
}

void TApplication::CheckSynchronize() { RunSynchronized(); }

void TApplication::RunSynchronized() {
    for (;;) {
        SyncCall* sc;
        {
            std::lock_guard lock(syncMutex_);
            if (syncQueue_.empty()) return;
            sc = syncQueue_.front();
            syncQueue_.pop_front();
        }
        try {
            sc->call();
        } catch (...) {
            sc->error = std::current_exception();
        }
        {
            std::lock_guard lock(syncMutex_);
            sc->done = true;
        }
        gSyncDone.notify_all();
    }
}

int TApplication::PaintForms() {
    int wait = -1;
    for (std::size_t i = 0; i < forms_.size(); ++i) {
        TCustomForm* f = forms_[i];
        if (!f->Visible()) continue;
        int due = f->PaintIfDue();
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
    MessageBox(message, title_, MB_OK | MB_ICONSTOP);
}

void TApplication::RegisterForm(TCustomForm* form) { forms_.push_back(form); }

void TApplication::UnregisterForm(TCustomForm* form) {
    std::erase(forms_, form);
    std::erase(released_, form);
    std::erase(modalStack_, form);
    if (mainForm_ == form) mainForm_ = nullptr;
    if (activeForm_ == form) activeForm_ = ModalForm();
}

void TApplication::FormActivated(TCustomForm* form) {
    if (activeForm_ == form) return;
    TCustomForm* old = activeForm_;
    activeForm_ = form;
    if (old) old->OnDeactivate(old);
    form->OnActivate(form);
}

void TApplication::PushModal(TCustomForm* form) { modalStack_.push_back(form); }

void TApplication::ReleaseForm(TCustomForm* form) {
    if (std::find(released_.begin(), released_.end(), form) == released_.end()) released_.push_back(form);
}

bool TApplication::IsFormAlive(const TCustomForm* form) const {
    return std::find(forms_.begin(), forms_.end(), form) != forms_.end();
}

void TApplication::DestroyReleased() {
    while (!released_.empty()) {
        TCustomForm* form = released_.back();
        released_.pop_back();
        if (IsFormAlive(form)) delete form;
    }
}

void TApplication::PopModal(TCustomForm* form) {
    std::erase(modalStack_, form);
    if (activeForm_ == form) {
        TCustomForm* next = ModalForm();
        if (!next) next = mainForm_;
        if (next && next->Visible()) FormActivated(next);
    }
}

namespace {
std::unique_ptr<TApplication> gApplication = std::make_unique<TApplication>(nullptr);
}
TApplication* Application = gApplication.get();

// =============================================================================================

#include "framework/controls/actions.h"
#include "framework/controls/edits.h"
#include "framework/controls/extctrls.h"
#include "framework/controls/imglist.h"
#include "framework/controls/menus.h"
#include "framework/controls/stdctrls.h"

void RegisterStandardClasses() {
    for (const TClassInfo* c :
         {&TForm::StaticClass(), &TLabel::StaticClass(), &TStaticText::StaticClass(), &TButton::StaticClass(),
          &TImage::StaticClass(), &TPanel::StaticClass(), &TProgressBar::StaticClass(), &TActionList::StaticClass(),
          &TAction::StaticClass(), &TMainMenu::StaticClass(), &TPopupMenu::StaticClass(), &TMenuItem::StaticClass(),
          &TImageList::StaticClass()})
        RegisterClass(*c);
    RegisterEditClasses();
}
