/*
 * Implements the control tree: size limits, the base control with its bounds, visibility, colour,
 * font and action handling, windowed containers that own and lay out their children, accessibility
 * links, and text helpers. Requests travel up through the parents: invalidation, cursor, focus and
 * drawing-surface queries are forwarded one level at a time until the root window answers. Colour,
 * font and alignment travel down from a parent to its children. Painting walks the tree with each
 * level clipped by its parent's client area. Accessible names come from one global label index
 * that is kept in both directions.
 */
#include "framework/controls/controls.h"

#include <algorithm>
#include <unordered_map>

#include "framework/controls/actions.h"


namespace korvane {

// =============================================================================================
// TSizeConstraints

DEFINE_CLASS(TSizeConstraints, TPersistent,
    b.Property("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0)
     .Property("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0)
     .Property("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0)
     .Property("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0))

void TSizeConstraints::SetMinWidth(int v) {
    // Negative values become 0. Raising the minimum past a set maximum pulls the maximum up with
    // it, so the minimum never exceeds a positive maximum; a maximum of 0 means no limit. For
    // example, with max 50, SetMinWidth(80) gives min 80 and max 80.
    v = std::max(v, 0);
    if (v == FMinWidth) return;
    FMinWidth = v;
    if (FMaxWidth > 0 && FMaxWidth < v) FMaxWidth = v;
    Changed();
}

// Follows the same rules as SetMinWidth, applied to the height pair.
void TSizeConstraints::SetMinHeight(int v) {
    v = std::max(v, 0);
    if (v == FMinHeight) return;
    FMinHeight = v;
    if (FMaxHeight > 0 && FMaxHeight < v) FMaxHeight = v;
    Changed();
}

void TSizeConstraints::SetMaxWidth(int v) {
    v = std::max(v, 0);
    if (v == FMaxWidth) return;
    FMaxWidth = v;
    // A maximum of 0 leaves the minimum alone; a positive maximum below the minimum drags the
    // minimum down. For example, with min 80, SetMaxWidth(50) gives 50 and 50.
    if (v > 0 && FMinWidth > v) FMinWidth = v;
    Changed();
}

void TSizeConstraints::SetMaxHeight(int v) {
    v = std::max(v, 0);
    if (v == FMaxHeight) return;
    FMaxHeight = v;
    if (v > 0 && FMinHeight > v) FMinHeight = v;
    Changed();
}

// =============================================================================================
// TControl

DEFINE_CLASS(TControl, TComponent,
    b.Property("Left", &TControl::Left, &TControl::SetLeft, NoDefault)
     .Property("Top", &TControl::Top, &TControl::SetTop, NoDefault)
     .Property("Width", &TControl::Width, &TControl::SetWidth, NoDefault).Maximum(kMaxWindowSize)
     .Property("Height", &TControl::Height, &TControl::SetHeight, NoDefault).Maximum(kMaxWindowSize);
    b.Protected()
     .Property("Align", &TControl::Align, &TControl::SetAlign, alNone)
     .Property("Anchors", &TControl::Anchors, &TControl::SetAnchors, TAnchors{akLeft, akTop})
     // Inherited colour and font are the parent's business: stored only when the control's own.
     .Property("Color", &TControl::Color, &TControl::SetColor, clWindow)
     .Stored([](const TControl& c) { return !c.ParentColor(); })
     .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, true)
     .Object("Font", [](const TControl& c) { return const_cast<TFont*>(&c.Font()); })
     .Stored([](const TControl& c) { return !c.ParentFont(); })
     .Property("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, true)
     .Property("Visible", &TControl::Visible, &TControl::SetVisible, true)
     .Property("Enabled", &TControl::Enabled, &TControl::SetEnabled, true)
     .Property("Hint", &TControl::Hint, &TControl::SetHint)
     .Property("ShowHint", &TControl::ShowHint, &TControl::SetShowHint, false)
     .Property("Cursor", &TControl::Cursor, &TControl::SetCursor, crDefault)
     .Property("HelpType", &TControl::HelpType, &TControl::SetHelpType, htContext)
     .Property("HelpKeyword", &TControl::HelpKeyword, &TControl::SetHelpKeyword)
     .Property("HelpContext", &TControl::HelpContext, &TControl::SetHelpContext, 0)
     .Object("Constraints", [](const TControl& c) { return const_cast<TSizeConstraints*>(&c.Constraints()); })
     .Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu)
     .Property("Action", &TControl::Action, &TControl::SetAction)
     .Event("OnClick", &TControl::OnClick)
     .Event("OnDblClick", &TControl::OnDblClick)
     .Event("OnResize", &TControl::OnResize)
     .Event("OnMouseDown", &TControl::OnMouseDown)
     .Event("OnMouseUp", &TControl::OnMouseUp)
     .Event("OnMouseMove", &TControl::OnMouseMove)
     .Event("OnMouseEnter", &TControl::OnMouseEnter)
     .Event("OnMouseLeave", &TControl::OnMouseLeave)
     .Event("OnMouseWheel", &TControl::OnMouseWheel))

TControl::TControl(TComponent* owner)
    : TComponent(owner),
      FCanvas(std::make_unique<TCanvas>()),
      FFont(std::make_unique<TFont>()),
      FConstraints(std::make_unique<TSizeConstraints>()) {
    // New limits hold at once.
    FConstraints->OnChange = [this] { SetBounds(FLeft, FTop, FWidth, FHeight); };
    // Font edits made directly clear ParentFont, but copies made while following the parent
    // (FFollowingParent set) keep it. The canvas font is refreshed so that drawing outside a paint
    // uses the new font.
    FFont->OnChange = [this] {
        if (!FFollowingParent) FParentFont = false;
        FCanvas->Font().Assign(*FFont);
        FontChanged();
    };
    // The canvas starts with the control's font before any OnChange can have fired.
    FCanvas->Font().Assign(*FFont);
}

// Leaves the accessibility tree first, then drops its entry in the label index, its action
// registration and finally its place in the parent.
TControl::~TControl() {
    AccDestroying();
    AccSetLabelTarget(nullptr);
    if (FAction) FAction->UnregisterClient(this);
    if (FParent) FParent->RemoveControl(this);
}

// Registering gives the action a callback that re-reads the action's values whenever it changes.
// While the control is loading, checkDefaults keeps what the file set; Loaded applies the action
// again once references are resolved.
void TControl::SetAction(TCustomAction* action) {
    if (action == FAction) return;
    if (FAction) FAction->UnregisterClient(this);
    FAction = action;
    if (!action) return;
    action->RegisterClient(this, [this] {
        if (FAction) ActionChange(FAction, false);
    });
    ActionChange(action, ComponentState().Contains(csLoading));
}

// With checkDefaults, a value already moved off its default stays: a non-empty hint, or Enabled or
// Visible already false, is not overwritten. Without it, the action's values replace the
// control's.
void TControl::ActionChange(TObject* sender, bool checkDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    if (!checkDefaults || FHint.empty()) SetHint(action->Hint());
    if (!checkDefaults || FEnabled) SetEnabled(action->Enabled());
    if (!checkDefaults || FVisible) SetVisible(action->Visible());
    Invalidate();  // whatever else the control shows of the action may have changed
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Positions far beyond any screen, and far enough from the int limits for every sum the
    // drawing makes; no control, and so no window's back buffer, larger than the largest window.
    constexpr int kLimit = 1 << 20;
    // Width and height pass through the constraints first and the absolute cap second; for
    // example, with MaxWidth 200, a width of 500 becomes 200.
    left = std::clamp(left, -kLimit, kLimit);
    top = std::clamp(top, -kLimit, kLimit);
    width = std::clamp(FConstraints->ConstrainWidth(width), 0, kMaxWindowSize);
    height = std::clamp(FConstraints->ConstrainHeight(height), 0, kMaxWindowSize);
    // When nothing changed there is no invalidation, no alignment and no event.
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    // The old area is invalidated before the fields change and the new area after, so both get
    // repainted.
    Invalidate();
    // Recorded before the fields change, so it holds the former rectangle while BoundsChanged
    // runs.
    FPrevious = BoundsRect();
    bool resized = width != FWidth || height != FHeight;
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    BoundsChanged();
    AccNotify(TAccEventKind::BoundsChanged, this);
    Invalidate();
    // The neighbours of an aligned control make room for its new size (and it takes its place
    // again) before anyone hears of the resize.
    if (FParent && FAlign != alNone && FVisible && !FParent->FAligning) FParent->AlignControls();
    // OnResize fires only when the width or height changed, and only after alignment has settled;
    // a pure move fires nothing.
    if (resized) Resize();
}

// Outside of reading, whichever of keyword and context was set last decides HelpType.
void TControl::SetHelpKeyword(const WideString& keyword) {
    FHelpKeyword = keyword;
    // A file sets the kind itself, in any order.
    if (!ComponentState().Contains(csReading)) FHelpType = htKeyword;
}

void TControl::SetHelpContext(int context) {
    FHelpContext = context;
    if (!ComponentState().Contains(csReading)) FHelpType = htContext;
}

void TControl::Resize() { OnResize(this); }

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    // Walks up from the new parent. Meeting this control means the new parent is this control or
    // one of its descendants, which would make a cycle.
    for (const TControl* p = parent; p; p = p->FParent)
        if (p == this) throw Exception("A control cannot be placed inside itself");
    if (FParent) {
        // The old area is invalidated while the control still sits in the old parent, whose
        // coordinates that area is measured in.
        Invalidate();
        FParent->RemoveControl(this);
    }
    // A null parent leaves the control detached; InsertControl is what sets FParent.
    if (parent) parent->InsertControl(this);
}

// Climbs to the topmost control. The result is nullptr when that root is not a form, for example
// when the control is not yet placed under one.
TCustomForm* TControl::Form() const {
    TControl* c = const_cast<TControl*>(this);
    while (c->FParent) c = c->FParent;
    return c->AsForm();
}

TCustomWindow* TControl::RootWindow() const {
    TControl* c = const_cast<TControl*>(this);
    while (c->FParent) c = c->FParent;
    return c->AsWindow();
}

// Adds each level's position plus its parent's child origin, up to but not including the root's
// own position, which gives coordinates on the root window's surface. For example, a button at
// (10,5) in a panel with child origin (2,2), where the panel is at (20,30) in a form with child
// origin (0,0), gives (32,37).
TPoint TControl::FormOrigin() const {
    TPoint p;
    for (const TControl* c = this; c->FParent; c = c->FParent) p += TPoint{c->FLeft, c->FTop} + c->FParent->ChildOrigin();
    return p;
}

// The root window's screen origin is added only when the root is windowed; otherwise the point
// stays relative to the root.
TPoint TControl::ClientToScreen(TPoint p) const {
    const TControl* root = this;
    while (root->FParent) root = root->FParent;
    auto* w = dynamic_cast<const TWinControl*>(root);
    return p + FormOrigin() + (w ? w->WindowScreenOrigin() : TPoint{});
}

// The inverse of ClientToScreen: subtracts the screen position of the control's own (0,0).
TPoint TControl::ScreenToClient(TPoint p) const { return p - ClientToScreen({0, 0}); }

TRect TControl::VisibleRect() const {
    // Each parent clips its children to its client area.
    TRect r{0, 0, FWidth, FHeight};
    TPoint offset;  // this control's top-left in the coordinates of the parent reached so far
    for (const TControl* c = this; c->FParent; c = c->FParent) {
        offset += TPoint{c->FLeft, c->FTop} + c->FParent->ChildOrigin();
        // The parent's client area is shifted by the accumulated offset into this control's own
        // coordinates before clipping. An empty result ends the walk early.
        r = r.Intersect(c->FParent->ClientArea().Offset(-offset.X, -offset.Y));
        if (r.IsEmpty()) return {};
    }
    return r;
}

void TControl::SetCursor(TCursor c) {
    if (c == FCursor) return;
    FCursor = c;
    // Forwarded up the parents to the root window, which updates the pointer shape.
    if (FParent) FParent->CursorChanged();
}

void TControl::SetVisible(bool v) {
    if (v == FVisible) return;
    // Invalidate does nothing for invisible controls. So when hiding, the area is invalidated
    // while the control is still visible, and when showing, after it has become visible.
    if (!v) Invalidate();
    FVisible = v;
    if (v) Invalidate();
    VisibleChanged();
    if (AccListening()) {
        AccNotifyState(this, TAccState::Visible, v);
        AccNotifyState(this, TAccState::Showing, Showing());
    }
    // Alignment skips hidden controls, so aligned siblings take over or give up the space.
    if (FParent) FParent->AlignControls();
}

// True only when every level up to the root is visible and the root is a window; a tree that is
// not under a window never shows.
bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FVisible) return false;
    return RootWindow() != nullptr;
}

void TControl::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    EnabledChanged();
    AccNotifyState(this, TAccState::Enabled, v);
}

// Unlike the control's own flag, any disabled ancestor makes this false.
bool TControl::EffectivelyEnabled() const {
    for (const TControl* c = this; c; c = c->FParent)
        if (!c->FEnabled) return false;
    return true;
}

// Setting false keeps the current font; setting true copies the parent's font at once.
void TControl::SetParentFont(bool v) {
    FParentFont = v;
    if (v) ParentFontChanged();
}

// Without a parent nothing happens; InsertControl calls this again once the control is placed.
// FFollowingParent stops the font's OnChange from clearing ParentFont during the copy.
void TControl::ParentFontChanged() {
    if (!FParentFont || !FParent) return;
    FFollowingParent = true;
    FFont->Assign(FParent->Font());
    FFollowingParent = false;
    FParentFont = true;
}

void TControl::FontChanged() { Invalidate(); }

void TControl::SetColor(TColor c) {
    // Any explicit colour, even the current one, stops the control from following its parent.
    FParentColor = false;
    if (c == FColor) return;
    FColor = c;
    ColorChanged();
}

void TControl::SetParentColor(bool v) {
    FParentColor = v;
    if (v) ParentColorChanged();
}

void TControl::ParentColorChanged() {
    if (!FParentColor || !FParent) return;
    // ColorChanged is called only on an actual change; for windowed controls it passes the change
    // on to the children.
    if (FColor != FParent->Color()) {
        FColor = FParent->Color();
        ColorChanged();
    }
}

void TControl::SetAlign(TAlign a) {
    if (a == FAlign) return;
    FAlign = a;
    if (FParent) FParent->AlignControls();
}

// Asks the parent to repaint the bounds, translated into the parent's coordinates and clipped to
// its client area; a root control invalidates its whole area. Hidden or empty controls ask for
// nothing.
void TControl::Invalidate() {
    if (!FVisible || FWidth <= 0 || FHeight <= 0) return;
    if (FParent)
        FParent->InvalidateRect(BoundsRect().Offset(FParent->ChildOrigin()).Intersect(FParent->ClientArea()));
    else if (auto* w = dynamic_cast<TWinControl*>(this))
        w->InvalidateRect({0, 0, FWidth, FHeight});
}

// Invalidates, then asks the chain of parents up to the root window to update instead of waiting
// for the message loop.
void TControl::Repaint() {
    Invalidate();
    if (FParent)
        FParent->Update();
    else if (auto* w = dynamic_cast<TWinControl*>(this))
        w->Update();
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::Loaded() {
    TComponent::Loaded();
    // References are resolved only now (the action's list and its images may come later in the
    // file than the control): take the action's values again.
    if (FAction) ActionChange(FAction, true);
    // Properties read from a file may have set the font before the parent's font was known.
    if (FParentFont) ParentFontChanged();
    if (FParentColor) ParentColorChanged();
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) { OnMouseMove(this, shift, x, y); }

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) { OnMouseUp(this, button, shift, x, y); }

// The action runs only when no OnClick handler is set; with a handler set, the handler runs and
// the action is not executed.
void TControl::Click() {
    if (OnClick || !FAction)
        OnClick(this);
    else
        FAction->Execute();
}

void TControl::DblClick() { OnDblClick(this); }

void TControl::MouseEnter() { OnMouseEnter(this); }

void TControl::MouseLeave() { OnMouseLeave(this); }

// Handlers set `handled` by reference; false means no handler claimed the wheel.
bool TControl::MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    bool handled = false;
    OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
    return handled;
}

// A menu with AutoPopup off ends the search and reports that nothing was shown. A control without
// a menu defers to its parent, so the nearest menu up the tree opens.
bool TControl::ContextPopup(TPoint screenPos) {
    if (TPopupMenu* menu = FPopupMenu) {
        if (!menu->AutoPopup()) return false;
        menu->SetPopupComponent(this);
        menu->Popup(screenPos.X, screenPos.Y);
        return true;
    }
    return FParent && FParent->ContextPopup(screenPos);
}

void TControl::PaintTo(TCanvas& canvas) {
    // Each paint starts from the control's own font and colour, so nothing leaks between paints.
    canvas.Font().Assign(*FFont);
    canvas.Brush().SetColor(FColor);
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetStyle(psSolid);
    // Only opaque controls clear their area to the background colour first; the others draw over
    // what their parent painted.
    if (IsOpaque()) canvas.FillRect({0, 0, FWidth, FHeight});
    // The Restore guard puts the previous canvas back when the scope ends, even if Paint throws,
    // so an outer paint that drew another control into a bitmap gets its own canvas again.
    TCanvas* outer = FPaintCanvas;  // a control painting another into a bitmap from its Paint
    FPaintCanvas = &canvas;
    struct Restore {
        TCanvas*& slot;
        TCanvas* value;
        ~Restore() { slot = value; }
    } restore{FPaintCanvas, outer};
    Paint();
}

namespace {

// Paints a control and then its children recursively, each clipped to its own bounds within the
// clip handed down. Children are also clipped to the parent's client area and placed from the
// parent's child origin. VisitChildren(false) goes back to front: graphic children first, then
// windowed ones, each group in list order.
void PaintTree(TControl& c, TCanvas& canvas, TPoint origin, const TRect& clip) {
    if (!c.Visible()) return;
    const TRect r = Bounds(origin.X, origin.Y, c.Width(), c.Height()).Intersect(clip);
    if (r.IsEmpty()) return;
    // Saving the state keeps the target and clip that the control's drawing changes from leaking
    // to its siblings.
    const TCanvas::State saved = canvas.SaveState();
    // The clip is given relative to the control's origin, so Paint draws in the control's own
    // coordinates.
    canvas.SetTarget(canvas.Target(), origin, r.Offset(-origin.X, -origin.Y));
    c.PaintTo(canvas);
    canvas.RestoreState(saved);
    auto* w = dynamic_cast<TWinControl*>(&c);
    if (!w) return;
    const TRect childClip = r.Intersect(w->ClientArea().Offset(origin));
    const TPoint childOrigin = origin + w->ChildOrigin();
    w->VisitChildren(false, [&](TControl& child) {
        PaintTree(child, canvas, childOrigin + TPoint{child.Left(), child.Top()}, childClip);
        return false;
    });
}

}  // namespace

// Paints the whole tree under this control with its top-left at `at`, clipped to the bitmap.
void TControl::PaintTo(TBitmap& bitmap, TPoint at) {
    TCanvas canvas(bitmap);
    PaintTree(*this, canvas, at, {0, 0, bitmap.Width(), bitmap.Height()});
}

void PaintControlTree(TControl& control, TCanvas& canvas, TPoint origin, const TRect& clip) {
    PaintTree(control, canvas, origin, clip);
}

// Inside PaintTo, the canvas handed to the paint is used; otherwise the control's own canvas is
// aimed at the window's surface.
TCanvas& TControl::PaintCanvas() {
    if (FPaintCanvas) return *FPaintCanvas;
    PrepareDirectCanvas();
    return *FCanvas;
}

void TControl::PrepareDirectCanvas() {
    TControl* root = this;
    while (root->FParent) root = root->FParent;
    auto* window = dynamic_cast<TWinControl*>(root);
    TBitmap* surface = window && Showing() ? window->DrawingSurface() : nullptr;
    // A control that is not showing, or that has no window surface, gets a canvas with no target
    // and no OnDrawn callback.
    if (!surface) {
        FCanvas->SetTarget(nullptr, {}, {});
        FCanvas->OnDrawn = nullptr;
        return;
    }
    const TPoint origin = FormOrigin();
    FCanvas->SetTarget(surface, origin, VisibleRect());
    // Each drawn rectangle is reported to the root window, so that what was drawn outside a paint
    // gets shown.
    FCanvas->OnDrawn = [window](const TRect& r) { window->ShowDrawn(r); };
}

// =============================================================================================
// TWinControl

DEFINE_CLASS(TWinControl, TControl,
    b.Protected()
     .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, false)
     .Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder, -1)
     .Property("DoubleBuffered", &TWinControl::DoubleBuffered, &TWinControl::SetDoubleBuffered, false)
     .Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D, true)
     .Property("ParentCtl3D", &TWinControl::ParentCtl3D, &TWinControl::SetParentCtl3D, true)
     .Event("OnKeyDown", &TWinControl::OnKeyDown)
     .Event("OnKeyUp", &TWinControl::OnKeyUp)
     .Event("OnKeyPress", &TWinControl::OnKeyPress)
     .Event("OnEnter", &TWinControl::OnEnter)
     .Event("OnExit", &TWinControl::OnExit))

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
    // The rest of what it owns goes with it: telling every one of them about each child that goes
    // would take as long as the children's number squared.
    Destroying();
    // Gone for assistive technology before its children leave it one by one.
    AccDestroying();
    // Children go with their parent, whoever owns them.
    while (!FControls.empty()) delete FControls.back();
}

// Children are appended, so each one ends up above its siblings of the same kind, and windowed
// ones also go last in the tab order. Font and colour come from the new parent before alignment
// and repaint. A windowed child gets its handle at once when this container already has one.
void TWinControl::InsertControl(TControl* c) {
    c->FParent = this;
    FControls.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c)) FTabList.push_back(w);
    c->ParentFontChanged();
    c->ParentColorChanged();
    if (auto* w = dynamic_cast<TWinControl*>(c); w && FHandle) w->HandleNeeded();
    if (c->FAlign != alNone) AlignControls();
    c->Invalidate();
    AccNotifyChild(this, c, static_cast<int>(FControls.size()) - 1, true);
}

// A control that is not a child here is ignored. The router hears ControlDestroying first; then
// the control leaves the child list, the accessibility tree and the tab list, and its parent link
// is cleared last.
void TWinControl::RemoveControl(TControl* c) {
    // From the end: a parent going away frees its last child first.
    auto it = std::find(FControls.rbegin(), FControls.rend(), c);
    if (it == FControls.rend()) return;
    ControlDestroying(c);
    // std::next(it).base() turns the reverse iterator into a forward one at the same element.
    const auto at = std::next(it).base();
    const int index = static_cast<int>(at - FControls.begin());
    FControls.erase(at);
    AccNotifyChild(this, c, index, false);
    if (auto tab = std::find(FTabList.rbegin(), FTabList.rend(), c); tab != FTabList.rend())
        FTabList.erase(std::next(tab).base());
    c->FParent = nullptr;
}

// Moves the child only when it stands at or before the sibling: rotating [child..sibling] puts the
// child just after the sibling, which paints it above. For example, [A,B,C] with A placed above C
// gives [B,C,A].
void TWinControl::PlaceChildAbove(TControl* child, const TControl* sibling) {
    const auto c = std::find(FControls.begin(), FControls.end(), child);
    const auto s = std::find(FControls.begin(), FControls.end(), sibling);
    if (c == FControls.end() || s == FControls.end() || c > s) return;
    std::rotate(c, c + 1, s + 1);
    child->Invalidate();
}

void TWinControl::VisitChildren(bool frontToBack, const std::function<bool(TControl&)>& visit) const {
    // Windowed children lie above graphic ones; later siblings above earlier ones.
    const int n = static_cast<int>(FControls.size());
    for (int pass = 0; pass < 2; ++pass) {
        // Front to back, the first pass takes windowed children from last to first and the second
        // pass takes graphic ones; back to front reverses both. A visitor that returns true ends
        // the walk.
        const bool windowedPass = (pass == 0) == frontToBack;
        for (int k = 0; k < n; ++k) {
            TControl* c = FControls[static_cast<std::size_t>(frontToBack ? n - 1 - k : k)];
            if ((dynamic_cast<TWinControl*>(c) != nullptr) != windowedPass) continue;
            if (visit(*c)) return;
        }
    }
}

// Hit-testing runs front to back, so the topmost visible child containing the point wins, and
// windowed children are searched in turn. A point in the client area that lies on no child returns
// this control.
TControl* TWinControl::ControlAtPos(TPoint p) {
    if (!ClientArea().Contains(p)) return this;  // borders and captions belong to the control
    // Child bounds are measured from ChildOrigin, not from the control's corner.
    const TPoint local = p - ChildOrigin();
    TControl* hit = this;
    VisitChildren(true, [&](TControl& c) {
        if (!c.Visible() || !c.BoundsRect().Contains(local)) return false;
        const TPoint inner = local - TPoint{c.Left(), c.Top()};
        auto* w = dynamic_cast<TWinControl*>(&c);
        hit = w ? w->ControlAtPos(inner) : &c;
        return true;
    });
    return hit;
}

void TWinControl::SetScrollOffset(TPoint offset) {
    if (offset == FScrollOffset) return;
    FScrollOffset = offset;
    // Any change repaints the whole client area.
    InvalidateRect(ClientArea());
}

// The tab order is the index in the parent's tab list; it is -1 without a parent or when the
// control is absent from that list.
int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    const auto& list = Parent()->FTabList;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
    // While a form file is read the later siblings do not exist yet: the parent sorts at the end.
    if (ComponentState().Contains(csReading)) {
        FPendingTabOrder = order;
        return;
    }
    if (!Parent()) return;
    auto& list = Parent()->FTabList;
    std::erase(list, this);
    // The control is removed and then reinserted at the clamped index. For example, with 3 other
    // entries, order 7 puts it last at index 3, and a negative order puts it first.
    order = std::clamp(order, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + order, this);
}

// Needs a root window, and every level up to the root must be Visible and Enabled.
bool TWinControl::CanFocus() const {
    if (!RootWindow()) return false;
    for (const TControl* c = this; c; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return true;
}

void TWinControl::SetFocus() {
    // Focus is asked of the parent, which forwards it up to the root window's input router;
    // Focused reads the answer back the same way.
    if (Parent()) Parent()->SetActiveControl(this);
}

bool TWinControl::Focused() const { return Parent() && Parent()->ActiveControl() == this; }

void TWinControl::InvalidateRect(const TRect& r) {
    // Hidden containers hide their children: nothing to repaint.
    if (!Visible() || !Parent()) return;
    // Each level clips the rectangle to itself, translates it into the parent's coordinates and
    // clips it to the parent's client area; the chain ends at the root window's override.
    const TRect inParent = r.Intersect({0, 0, Width(), Height()}).Offset(Left(), Top()).Offset(Parent()->ChildOrigin());
    Parent()->InvalidateRect(inParent.Intersect(Parent()->ClientArea()));
}

// This query and the ones after it climb the parents until the root window answers; with no window
// above, each yields nothing.
TBitmap* TWinControl::DrawingSurface() { return Parent() ? Parent()->DrawingSurface() : nullptr; }

void TWinControl::ShowDrawn(const TRect& windowRect) {
    if (Parent()) Parent()->ShowDrawn(windowRect);
}

TPoint TWinControl::WindowScreenOrigin() const { return Parent() ? Parent()->WindowScreenOrigin() : TPoint{}; }

void TWinControl::CursorChanged() {
    if (Parent()) Parent()->CursorChanged();
}

void TWinControl::Update() {
    if (Parent()) Parent()->Update();
}

TWinControl* TWinControl::ActiveControl() const { return Parent() ? Parent()->ActiveControl() : nullptr; }

void TWinControl::SetActiveControl(TWinControl* control) {
    if (Parent()) Parent()->SetActiveControl(control);
}

void TWinControl::ControlDestroying(TControl* control) {
    if (Parent()) Parent()->ControlDestroying(control);
}

// Creates this control's own window only once, but visits every windowed child on each call,
// whether or not that child already had one.
void TWinControl::HandleNeeded() {
    if (!FHandle) {
        FHandle = true;
        CreateWnd();
    }
    for (TControl* c : FControls)
        if (auto* w = dynamic_cast<TWinControl*>(c)) w->HandleNeeded();
}

void TWinControl::CreateParams(TCreateParams& params) {
    params.X = Left();
    params.Y = Top();
    params.Width = Width();
    params.Height = Height();
    params.Parent = Parent();
}

// The base class only gathers the parameters from the bounds and the parent.
void TWinControl::CreateWnd() {
    TCreateParams params;
    CreateParams(params);
}

void TWinControl::SetCtl3D(bool v) {
    // Like colour: an explicit value, even an unchanged one, stops the control from following its
    // parent.
    FParentCtl3D = false;
    if (v == FCtl3D) return;
    FCtl3D = v;
    Ctl3DChanged();
}

void TWinControl::SetParentCtl3D(bool v) {
    FParentCtl3D = v;
    // Turning it on copies the parent's value at once when the two differ.
    if (v && Parent() && FCtl3D != Parent()->FCtl3D) {
        FCtl3D = Parent()->FCtl3D;
        Ctl3DChanged();
    }
}

void TWinControl::KeyDown(unsigned short& key, TShiftState shift) { OnKeyDown(this, key, shift); }
void TWinControl::KeyPress(char16_t& key) { OnKeyPress(this, key); }
void TWinControl::KeyUp(unsigned short& key, TShiftState shift) { OnKeyUp(this, key, shift); }
bool TWinControl::WantsKey(unsigned short, TShiftState) const { return false; }
bool TWinControl::DialogKey(unsigned short, TShiftState) { return false; }
void TWinControl::DoEnter() { OnEnter(this); }
void TWinControl::DoExit() { OnExit(this); }

void TWinControl::Loaded() {
    TControl::Loaded();
    std::vector<TWinControl*> placed;
    for (TWinControl* w : FTabList)
        if (w->FPendingTabOrder >= 0) placed.push_back(w);
    if (placed.empty()) return;
    // Each takes the place the file gave it, the lowest first, as if set one after another: a
    // control whose class keeps no tab order of its own stays where it was read, between them.
    std::stable_sort(placed.begin(), placed.end(),
                     [](TWinControl* a, TWinControl* b) { return a->FPendingTabOrder < b->FPendingTabOrder; });
    // For example, with children read as A,B,C,D and pending orders C=0 and A=2, C is inserted at
    // 0 to give C,A,B,D, then A is moved to index 2 to give C,B,A,D.
    for (TWinControl* w : placed) {
        std::erase(FTabList, w);
        // An order past the end puts the control last; the pending value is then cleared.
        const auto at = std::min<std::size_t>(static_cast<std::size_t>(w->FPendingTabOrder), FTabList.size());
        FTabList.insert(FTabList.begin() + static_cast<std::ptrdiff_t>(at), w);
        w->FPendingTabOrder = -1;
    }
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const {
    // A control's own parts are made by its constructor, not by the file.
    for (TControl* c : FControls)
        if (c->Owner() == root && !c->IsSubComponent()) proc(c);
    // The root also lists what it owns that has no parent of its own (action lists, menus...).
    if (root == this) {
        for (int i = 0; i < ComponentCount(); ++i) {
            TComponent* c = Components(i);
            if (c->IsSubComponent()) continue;
            // A control that is owned but placed in no parent is listed here as well, so it is not
            // left out.
            if (!c->HasParent() || (dynamic_cast<TControl*>(c) && !c->GetParentComponent())) proc(c);
        }
    }
}

// A control read as a child is placed in this container; anything else goes to the base class.
bool TWinControl::AcceptChild(TComponent* child) {
    if (auto* c = dynamic_cast<TControl*>(child)) {
        c->SetParent(this);
        return true;
    }
    return TComponent::AcceptChild(child);
}

// A new size re-runs anchoring and alignment for the children.
void TWinControl::BoundsChanged() { AlignControls(); }

void TWinControl::FontChanged() {
    TControl::FontChanged();
    // Children that follow the parent copy the new font. Their own FontChanged, triggered by that
    // copy, passes it on down the tree.
    for (TControl* c : FControls) c->ParentFontChanged();
}

void TWinControl::EnabledChanged() {
    TControl::EnabledChanged();
    // A disabled control cannot keep the keyboard focus.
    if (!Enabled() && Focused()) SetActiveControl(nullptr);
}

void TWinControl::ColorChanged() {
    TControl::ColorChanged();
    // Same cascade as for fonts: each child that follows takes the colour, and windowed children
    // pass it on down.
    for (TControl* c : FControls) c->ParentColorChanged();
}

void TWinControl::AlignControls() {
    // A nested call (the client area changed meanwhile) still runs.
    struct Restore {
        bool& flag;
        bool was;
        ~Restore() { flag = was; }
    } restore{FAligning, FAligning};
    // The previous value is restored on exit, so a nested call leaves the outer call still marked
    // as aligning. SetBounds on aligned children does not call back in while the flag is set.
    FAligning = true;
    TSize now{ClientWidth(), ClientHeight()};
    TSize before = FAlignedSize;
    // The size is recorded before the children move, so the next call measures its change from
    // this one.
    FAlignedSize = now;
    // Anchors: keep the distance to the right/bottom edges the children were anchored to.
    if (before.cx > 0 || before.cy > 0) {
        int dx = now.cx - before.cx, dy = now.cy - before.cy;
        if (dx != 0 || dy != 0) {
            for (TControl* c : FControls) {
                if (c->Align() != alNone) continue;
                TAnchors a = c->Anchors();
                int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
                if (a.Contains(akRight)) {
                    if (a.Contains(akLeft)) w += dx;
                    else l += dx;
                }
                if (a.Contains(akBottom)) {
                    if (a.Contains(akTop)) h += dy;
                    else t += dy;
                }
                c->SetBounds(l, t, w, h);
            }
        }
    }
    // Edges are taken in a fixed order: every top child, then bottom, left, right and finally
    // client, each shrinking the remaining area, with children in list order within each edge.
    // Every alClient child gets the same remaining area. For example, a 400×300 client with a
    // 40-high top bar and a 100-wide left panel gives the bar (0,0) 400×40, the panel (0,40)
    // 100×260 and a client child (100,40) 300×260.
    TRect area = ClientRect();
    auto place = [&](TAlign which) {
        for (TControl* c : FControls) {
            if (c->Align() != which || !c->Visible()) continue;
            switch (which) {
                case alTop:
                    c->SetBounds(area.Left, area.Top, area.Width(), c->Height());
                    area.Top += c->Height();
                    break;
                case alBottom:
                    c->SetBounds(area.Left, area.Bottom - c->Height(), area.Width(), c->Height());
                    area.Bottom -= c->Height();
                    break;
                case alLeft:
                    c->SetBounds(area.Left, area.Top, c->Width(), area.Height());
                    area.Left += c->Width();
                    break;
                case alRight:
                    c->SetBounds(area.Right - c->Width(), area.Top, c->Width(), area.Height());
                    area.Right -= c->Width();
                    break;
                case alClient:
                    c->SetBounds(area.Left, area.Top, area.Width(), area.Height());
                    break;
                default:
                    break;
            }
        }
    };
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) place(a);
}

// =============================================================================================

DEFINE_CLASS(TCustomControl, TWinControl, )
TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {}

DEFINE_CLASS(TGraphicControl, TControl, )
TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

// =============================================================================================
// Accessibility

TAccessible* TControl::AccParent() const { return FParent; }

// Empty when there is no hint, or when the hint already serves as the name, so the same text is
// not given as both.
WideString TControl::AccDescription() const { return FHint.empty() || AccName() == FHint ? WideString() : FHint; }

TAccStates TControl::AccStates() const {
    TAccStates s;
    if (EffectivelyEnabled()) s << TAccState::Enabled;
    if (FVisible) s << TAccState::Visible;
    if (Showing()) s << TAccState::Showing;
    return s;
}

// The screen rectangle of the whole control, found by mapping its (0,0) to the screen.
TRect TControl::AccBounds() const {
    const TPoint at = ClientToScreen({0, 0});
    return Bounds(at.X, at.Y, FWidth, FHeight);
}

namespace {

// The first control of the tree under `c` whose label target is `target`.
const TControl* FindLabelOf(const TControl* c, const TAccessible* target) {
    // Depth-first in child-list order; the target is never counted as its own label.
    if (c != target && c->AccLabelFor() == target) return c;
    if (auto* w = dynamic_cast<const TWinControl*>(c))
        for (int i = 0; i < w->ControlCount(); ++i)
            if (const TControl* found = FindLabelOf(w->Controls(i), target)) return found;
    return nullptr;
}

const TControl* TopControlOf(const TControl* c) {
    while (c->Parent()) c = c->Parent();
    return c;
}

// Who names whom, both ways. A control gone leaves its entries until its labels go or point
// elsewhere: each is checked against the label's own target before it counts. Never destroyed:
// controls go at exit in no known order against statics.
struct TLabelIndex {
    std::unordered_map<const TControl*, const TControl*> targets;       // label -> the control it names
    std::unordered_multimap<const TControl*, const TControl*> labels;   // control -> labels naming it
};

TLabelIndex& Labels() {
    static auto* index = new TLabelIndex;
    return *index;
}

}  // namespace

// Removes this control's old entry from both maps, erasing only its own reverse entry, then
// records the new one; nullptr only removes. The early return skips the lookup while no label
// exists anywhere.
void TControl::AccSetLabelTarget(const TControl* target) {
    TLabelIndex& index = Labels();
    if (index.targets.empty() && !target) return;
    if (auto it = index.targets.find(this); it != index.targets.end()) {
        auto [first, last] = index.labels.equal_range(it->second);
        for (auto l = first; l != last; ++l)
            if (l->second == this) {
                index.labels.erase(l);
                break;
            }
        index.targets.erase(it);
    }
    if (!target) return;
    index.targets.emplace(this, target);
    index.labels.emplace(target, this);
}

// A control without a parent has no label. Only entries whose label still names this control and
// lives under the same root count. A single match is returned directly; with two or more, the tree
// walk picks the first in window order.
TAccessible* TControl::AccLabelledBy() const {
    if (!FParent) return nullptr;
    const TControl* root = TopControlOf(this);
    const TControl* found = nullptr;
    auto [first, last] = Labels().labels.equal_range(this);
    for (auto it = first; it != last; ++it) {
        if (it->second->AccLabelFor() != this || TopControlOf(it->second) != root) continue;
        // Several labels: the first in the window's order, as a walk finds it.
        if (found) return const_cast<TControl*>(FindLabelOf(root, this));
        found = it->second;
    }
    return const_cast<TControl*>(found);
}

WideString TControl::AccName() const {
    // The label's name comes first; otherwise the hint serves as the name.
    if (const TAccessible* label = AccLabelledBy()) return label->AccName();
    return FHint;
}

TAccessible* TControl::AccMemberOf() const {
    // A control counts as a member of its parent only when the parent's role is grouping.
    return FParent && FParent->AccRole() == TAccRole::Grouping ? FParent : nullptr;
}

TAccessible* TWinControl::AccChild(int index) const {
    // Children come in list order; an index out of range gives nullptr.
    return index >= 0 && index < static_cast<int>(FControls.size()) ? FControls[static_cast<std::size_t>(index)] : nullptr;
}

TAccStates TWinControl::AccStates() const {
    TAccStates s = TControl::AccStates();
    if (FTabStop) s << TAccState::Focusable;
    if (Focused()) s << TAccState::Focused;
    return s;
}

TAccActions TWinControl::AccActions() const {
    return FTabStop ? TAccActions{TAccAction::Focus} : TAccActions{};
}

bool TWinControl::AccDoAction(TAccAction action) {
    if (action != TAccAction::Focus || !CanFocus()) return false;
    SetFocus();
    // Reports whether the focus actually landed, since SetFocus goes through the parents to the
    // window's router.
    return Focused();
}

// =============================================================================================
// Text helpers

WideString StripAccelChars(const WideString& text) {
    WideString out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A single & is dropped, && becomes one &, and a trailing & is dropped: "&File && Save&"
        // gives "File & Save".
        if (text[i] != u'&') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'&') {
            out += u'&';
            ++i;
        }
    }
    return out;
}

TSize MeasureTextBlock(const TFont& font, const WideString& text, int width, bool wordWrap) {
    TCanvas measure;
    measure.Font().Assign(font);
    auto lines = WrapText(measure, text, width, wordWrap);
    TSize size;
    for (const auto& l : lines) size.cx = std::max(size.cx, measure.TextWidth(l));
    // The width is that of the widest line. The height is the height of "Wp" times the line count,
    // at least one line, so empty text still measures one line high.
    size.cy = std::max<int>(1, static_cast<int>(lines.size())) * measure.TextHeight(WideString(u"Wp"));
    return size;
}

std::vector<WideString> WrapText(const TCanvas& canvas, const WideString& text, int width, bool wordWrap) {
    std::vector<WideString> lines;
    std::size_t start = 0;
    // Splits at line feeds and drops a carriage return at the end of each piece. The <= makes an
    // empty text, or a text ending in a line feed, still yield a final empty line.
    while (start <= text.size()) {
        std::size_t end = text.find(u'\n', start);
        WideString para = text.substr(start, end == WideString::npos ? WideString::npos : end - start);
        if (!para.empty() && para.back() == u'\r') para.pop_back();
        // A paragraph that fits, or any paragraph when wrapping is off, becomes one line as it is.
        if (!wordWrap || canvas.TextWidth(para) <= width) {
            lines.push_back(para);
        } else {
            // Greedy: fill each line with whole words.
            std::size_t i = 0;
            while (i < para.size()) {
                while (i < para.size() && para[i] == u' ') ++i;
                if (i >= para.size()) break;
                std::size_t lineEnd = i, fit = WideString::npos;
                while (lineEnd < para.size()) {
                    std::size_t wordEnd = para.find(u' ', lineEnd);
                    if (wordEnd == WideString::npos) wordEnd = para.size();
                    // A word is always taken when the line has none yet, so a word wider than the
                    // line still gets a line of its own. For example, if "aa bb" fits but "aa bb
                    // cc" does not, the lines are "aa bb" and "cc".
                    if (canvas.TextWidth(para.substr(i, wordEnd - i)) > width && fit != WideString::npos) break;
                    fit = wordEnd;
                    lineEnd = wordEnd;
                    while (lineEnd < para.size() && para[lineEnd] == u' ') ++lineEnd;
                }
                // The line ends at the last fitting word; the spaces after it are skipped when the
                // next line starts.
                lines.push_back(para.substr(i, fit - i));
                i = fit;
            }
            // A too-wide paragraph made only of spaces yields no words, so one empty line keeps
            // its place.
            if (para.find_first_not_of(u' ') == WideString::npos) lines.push_back(WideString());
        }
        if (end == WideString::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace korvane
