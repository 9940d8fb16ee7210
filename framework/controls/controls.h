// The control hierarchy: TControl (a rectangle on a parent), TWinControl (holds children, takes
// the keyboard focus), TCustomControl (a windowed control with its own canvas) and TGraphicControl
// (painted on its parent's surface).
//
// Every control draws into its window's back buffer through a canvas that the painting pipeline
// has already placed at the control and clipped to it (painting.h). The window at the root of a
// control tree (a form, a pop-up) answers the tree's questions about focus and repainting: each
// TWinControl passes them to its parent, and the window overrides them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/accessibility/accessible.h"
#include "framework/controls/menus.h"
#include "framework/core/classes.h"
#include "framework/core/component_ref.h"
#include "framework/core/keys.h"
#include "framework/graphics/graphics.h"

namespace korvane {

class TWinControl;
class TCustomForm;
class TCustomWindow;
class TCustomAction;

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
using enum TAlign;
PUBLISH_ENUM(TAlign, "TAlign",
             {{"alNone", 0}, {"alTop", 1}, {"alBottom", 2}, {"alLeft", 3}, {"alRight", 4}, {"alClient", 5}, {"alCustom", 6}});

enum class TAnchorKind { akLeft, akTop, akRight, akBottom };
using enum TAnchorKind;
using TAnchors = TSet<TAnchorKind>;
PUBLISH_ENUM(TAnchorKind, "TAnchorKind", {{"akLeft", 0}, {"akTop", 1}, {"akRight", 2}, {"akBottom", 3}});

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;
PUBLISH_ENUM(TAlignment, "TAlignment", {{"taLeftJustify", 0}, {"taRightJustify", 1}, {"taCenter", 2}});

enum class TTextLayout { tlTop, tlCenter, tlBottom };
using enum TTextLayout;
PUBLISH_ENUM(TTextLayout, "TTextLayout", {{"tlTop", 0}, {"tlCenter", 1}, {"tlBottom", 2}});

// Whether a control's help topic is its HelpKeyword or its HelpContext number.
enum class THelpType { htKeyword, htContext };
using enum THelpType;
PUBLISH_ENUM(THelpType, "THelpType", {{"htKeyword", 0}, {"htContext", 1}});

// The smallest and largest size a control may take, 0 meaning no limit; SetBounds and alignment
// keep the control inside them. Setting a minimum above its maximum (or a maximum below its
// minimum) moves the other along, so the two never disagree.
class TSizeConstraints : public TPersistent {
    PUBLISHED_CLASS(TSizeConstraints)
public:
    // The smallest width; 0: none.
    int MinWidth() const { return FMinWidth; }
    // The smallest height; 0: none.
    int MinHeight() const { return FMinHeight; }
    // The largest width; 0: none.
    int MaxWidth() const { return FMaxWidth; }
    // The largest height; 0: none.
    int MaxHeight() const { return FMaxHeight; }
    // Negative values count as 0.
    void SetMinWidth(int v);
    void SetMinHeight(int v);
    void SetMaxWidth(int v);
    void SetMaxHeight(int v);

    int ConstrainWidth(int width) const { return Constrain(width, FMinWidth, FMaxWidth); }
    int ConstrainHeight(int height) const { return Constrain(height, FMinHeight, FMaxHeight); }

    // Told after any limit changed.
    std::function<void()> OnChange;

private:
    static int Constrain(int v, int min, int max) {
        if (min > 0 && v < min) return min;
        if (max > 0 && v > max) return max;
        return v;
    }
    void Changed() {
        if (OnChange) OnChange();
    }
    int FMinWidth = 0, FMinHeight = 0, FMaxWidth = 0, FMaxHeight = 0;
};


// What a windowed control asks of its window when it is created.
struct TCreateParams {
    WideString Caption;
    std::uint32_t Style = 0;
    std::uint32_t ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    TWinControl* Parent = nullptr;
};

// What every control has: bounds in its parent, visibility, colour and font, hint, mouse events.
class TControl : public TComponent, public TAccessible {
    PUBLISHED_CLASS(TControl)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // The left edge in the parent's client coordinates, in pixels.
    int Left() const { return FLeft; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    // The top edge in the parent's client coordinates, in pixels.
    int Top() const { return FTop; }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    // The outer width in pixels, borders included.
    int Width() const { return FWidth; }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    // The outer height in pixels, borders included.
    int Height() const { return FHeight; }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    // Sizes are clamped to 0..kMaxWindowSize, positions to within 1048576 of the parent's origin.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
    // The width inside the borders, where children and drawing go.
    virtual int ClientWidth() const { return FWidth; }
    void SetClientWidth(int w) { SetClientSize(w, ClientHeight()); }
    // The height inside the borders (and below a form's menu bar).
    virtual int ClientHeight() const { return FHeight; }
    void SetClientHeight(int h) { SetClientSize(ClientWidth(), h); }
    virtual void SetClientSize(int w, int h) { SetBounds(FLeft, FTop, w, h); }

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* parent);
    // The form this control lives on (itself for a form), or nullptr.
    TCustomForm* Form() const;
    // The window at the root of this control's tree (a form or a pop-up), or nullptr.
    TCustomWindow* RootWindow() const;
    // This control's top-left in its window's client coordinates.
    TPoint FormOrigin() const;
    // A point of this control in screen coordinates, and back.
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;
    // The part of the control its parents leave visible, in the control's coordinates.
    TRect VisibleRect() const;

    // Whether it shows (its parents must show too); hidden controls take no input.
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so are all its parents up to a window.
    bool Showing() const;
    // Whether it takes input; a disabled control draws greyed and passes no clicks.
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool v);
    // Enabled, and so are all its parents.
    bool EffectivelyEnabled() const;

    // The font of its text; see ParentFont.
    TFont& Font() { return *FFont; }
    const TFont& Font() const { return *FFont; }
    // Use the parent's Font and follow its changes; setting Font clears it.
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool v);
    // The background colour; a system colour (clWindow, clBtnFace) follows the colour scheme.
    TColor Color() const { return FColor; }
    virtual void SetColor(TColor c);
    // Use the parent's Color and follow its changes; setting Color clears it.
    bool ParentColor() const { return FParentColor; }
    void SetParentColor(bool v);

    // Sticks the control to a side of its parent (alTop, alLeft, ...) or fills what is left (alClient), resized with it.
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign a);
    // The parent's edges the control keeps its distance to when the parent is resized; left and right both: it stretches.
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors a) { FAnchors = a; }
    // The tool tip shown when the pointer rests on the control, if ShowHint; it also names the control to screen readers when no label does.
    const WideString& Hint() const { return FHint; }
    void SetHint(const WideString& h) {
        if (h == FHint) return;
        FHint = h;
        AccNotify(TAccEventKind::DescriptionChanged, this);
        AccNotify(TAccEventKind::NameChanged, this);  // it names a control without a label
    }
    // Whether the Hint shows as a tool tip.
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool v) { FShowHint = v; }
    // The pointer's shape over the control; crDefault takes the parent's.
    TCursor Cursor() const { return FCursor; }
    // The shape over one point of the control (control coordinates): Cursor() unless a part of
    // the control has its own, such as a scroll bar inside an edit.
    virtual TCursor CursorAt(TPoint p) const {
        (void)p;
        return FCursor;
    }
    void SetCursor(TCursor c);
    // The control's help topic, which F1 asks the application for (TApplication::OnHelp). Setting
    // the keyword or the context also makes it the topic's kind, except while a form file is read.
    THelpType HelpType() const { return FHelpType; }
    void SetHelpType(THelpType t) { FHelpType = t; }
    // The help topic by keyword (HelpType htKeyword).
    const WideString& HelpKeyword() const { return FHelpKeyword; }
    void SetHelpKeyword(const WideString& keyword);
    // The help topic by number (HelpType htContext); 0: none.
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int context);
    // Whether it has a topic of its HelpType: a keyword, or a context other than 0.
    bool HasHelp() const { return FHelpType == htKeyword ? !FHelpKeyword.empty() : FHelpContext != 0; }
    // The smallest and largest size the control takes (0: no limit).
    TSizeConstraints& Constraints() { return *FConstraints; }
    const TSizeConstraints& Constraints() const { return *FConstraints; }
    // The menu a right click (or the menu key) opens over the control; without one the parent's opens.
    TPopupMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(TPopupMenu* menu) { FPopupMenu = menu; }
    // The action the control shows and runs: its caption, hint, enabled and visible state (and
    // whatever else a control shows) follow the action, and a click without an OnClick handler of
    // the control's own executes it.
    TCustomAction* Action() const { return FAction; }
    void SetAction(TCustomAction* action);

    // Marks the control for repainting at the next message processing.
    void Invalidate();
    // Repaints now.
    void Repaint();
    // Whether the pipeline fills the control with Color before Paint.
    virtual bool IsOpaque() const { return false; }

    // A click: the left button pressed and released over the control, or the key or action that
    // stands for one (Space on a button, the accelerator of its caption).
    TNotifyEvent OnClick;
    // A second click soon after the first at the same place.
    TNotifyEvent OnDblClick;
    // After the control's size changed.
    TNotifyEvent OnResize;
    // A mouse button went down over the control (button, shift state, x and y in the control).
    TMouseEvent OnMouseDown;
    // A mouse button came up; the control that had the press hears it, wherever the pointer is.
    TMouseEvent OnMouseUp;
    // The pointer moved over the control, or anywhere while a button pressed on it is held.
    TMouseMoveEvent OnMouseMove;
    // The pointer came over the control.
    TNotifyEvent OnMouseEnter;
    // The pointer left the control.
    TNotifyEvent OnMouseLeave;
    // The wheel turned over the control (shift state, delta: 120 a notch, position, and a
    // handled flag the handler sets to keep the parent from scrolling).
    TMouseWheelEvent OnMouseWheel;

    // Input as the form dispatches it, in this control's coordinates.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();
    // The pointer came over the control, or left it.
    virtual void MouseEnter();
    virtual void MouseLeave();
    // The wheel turned over the control; true when it used the turn (otherwise its parent may).
    virtual bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos);
    // A right click asks for the control's context menu at a screen point; true when one opened.
    // Without a PopupMenu of its own the control asks its parent.
    virtual bool ContextPopup(TPoint screenPos);

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void Loaded() override;

    // What the control is, for the root walk (overridden by windows and forms).
    virtual TCustomWindow* AsWindow() { return nullptr; }
    virtual TCustomForm* AsForm() { return nullptr; }

    // --- what the control is to assistive technology (framework/accessibility) ---
    // By default a windowed control is a panel and a graphic one a canvas, named by nothing and
    // described by its hint; each widget says more.
    TAccessible* AccParent() const override;
    TAccRole AccRole() const override { return TAccRole::Canvas; }
    WideString AccDescription() const override;
    TAccStates AccStates() const override;
    TRect AccBounds() const override;
    // A label whose FocusControl is this control, on the same window.
    TAccessible* AccLabelledBy() const override;
    // The group box around the control.
    TAccessible* AccMemberOf() const override;
    // Names a control without a name of its own by the label that points at it, or else by its
    // hint, as a tool tip names a picture; the hint describes it when it is not its name.
    WideString AccName() const override;

    // Paints this control (not its children) on a canvas whose origin is the control's top-left;
    // Canvas() is that canvas while Paint runs.
    void PaintTo(TCanvas& canvas);
    // Paints the control and its children into any bitmap, the control's top-left at `at`.
    void PaintTo(TBitmap& bitmap, TPoint at = {});

protected:
    // A control that names another (AccLabelFor) tells which one, nullptr for none, so that the
    // other finds its label without a walk of the window.
    void AccSetLabelTarget(const TControl* target);

    // The action was assigned or one of its values changed. While a form file is read
    // (`checkDefaults`) only values still at their defaults are taken, so that the file's own values win.
    // Controls that show more of an action (a caption, a checked state, a picture) add theirs.
    virtual void ActionChange(TObject* sender, bool checkDefaults);
    virtual void Paint() {}
    // While Paint runs, the canvas it paints on. Otherwise a canvas on the control's visible part
    // of its window, whose drawing shows at once (for a blocking moment such as a progress
    // banner; the next repaint covers it), and whose font and measures work even off screen.
    TCanvas& PaintCanvas();
    virtual void Resize();
    virtual void FontChanged();
    virtual void ColorChanged() { Invalidate(); }
    virtual void EnabledChanged() { Invalidate(); }
    virtual void VisibleChanged() {}
    virtual void BoundsChanged() {}
    // The parent's font or colour changed; follow it when the Parent* flag is set.
    void ParentFontChanged();
    void ParentColorChanged();
    TRect PreviousBounds() const { return FPrevious; }

    std::unique_ptr<TCanvas> FCanvas;

private:
    friend class TWinControl;
    void PrepareDirectCanvas();
    TCanvas* FPaintCanvas = nullptr;
    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    TRect FPrevious;
    TWinControl* FParent = nullptr;
    bool FVisible = true;
    bool FEnabled = true;
    std::unique_ptr<TFont> FFont;
    bool FParentFont = true;
    bool FFollowingParent = false;
    TColor FColor = clWindow;
    bool FParentColor = true;
    TAlign FAlign = alNone;
    TAnchors FAnchors{akLeft, akTop};
    WideString FHint;
    bool FShowHint = false;
    TCursor FCursor = crDefault;
    THelpType FHelpType = htContext;
    WideString FHelpKeyword;
    int FHelpContext = 0;
    std::unique_ptr<TSizeConstraints> FConstraints;
    TComponentRef<TPopupMenu> FPopupMenu;
    TComponentRef<TCustomAction> FAction;
};

// A control that holds other controls and takes the focus and keys.
class TWinControl : public TControl {
    PUBLISHED_CLASS(TWinControl)
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int i) const { return FControls.at(i); }
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    // Moves a child lying below `sibling` (another child) to just above it in the painting and
    // hit-testing order; the tab order stays. Windowed children still lie above graphic ones.
    void PlaceChildAbove(TControl* child, const TControl* sibling);
    // The deepest visible child under a point in this control's coordinates, or this control.
    TControl* ControlAtPos(TPoint p);
    // The children in painting order (back to front: graphic children, then windowed ones, each in
    // insertion order), or in hit-testing order; the walk stops when `visit` returns true.
    void VisitChildren(bool frontToBack, const std::function<bool(TControl&)>& visit) const;

    // Where the client area lies in the control: children and client drawing live there.
    // Borders and captions lie around it.
    virtual TRect ClientArea() const { return {0, 0, Width(), Height()}; }
    int ClientWidth() const override { return ClientArea().Width(); }
    int ClientHeight() const override { return ClientArea().Height(); }
    void SetClientSize(int w, int h) override {
        SetBounds(Left(), Top(), AddClamped(w, SubClamped(Width(), ClientWidth())),
                  AddClamped(h, SubClamped(Height(), ClientHeight())));
    }
    // How far the children are scrolled: a child at (x, y) shows at (x, y) - offset.
    TPoint ScrollOffset() const { return FScrollOffset; }
    void SetScrollOffset(TPoint offset);
    // Where a child's (0, 0) lands in this control's coordinates.
    TPoint ChildOrigin() const { return ClientArea().TopLeft() - FScrollOffset; }

    // Whether Tab stops at the control.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v) { FTabStop = v; }
    // Position among the parent's tab stops; -1 without a parent.
    int TabOrder() const;
    void SetTabOrder(int order);
    const std::vector<TWinControl*>& TabList() const { return FTabList; }

    bool CanFocus() const;
    void SetFocus();
    // Whether this control holds its form's keyboard focus.
    bool Focused() const;

    // --- the tree's questions, passed up to the window at its root ---
    // Marks `r` (in this control's coordinates) for repainting.
    virtual void InvalidateRect(const TRect& r);
    // Repaints what is marked, now.
    virtual void Update();
    // The control holding the keyboard focus in this tree.
    virtual TWinControl* ActiveControl() const;
    virtual void SetActiveControl(TWinControl* control);
    // Told by a control that leaves the tree, so that no focus or capture stays on it.
    virtual void ControlDestroying(TControl* control);
    // The bitmap the tree is painted into, for drawing outside Paint; nullptr when none.
    virtual TBitmap* DrawingSurface();
    // Shows a part of that bitmap (window coordinates) at once.
    virtual void ShowDrawn(const TRect& windowRect);
    // Where the window's client area is on the screen.
    virtual TPoint WindowScreenOrigin() const;
    // A control's cursor changed: the pointer may need its new shape.
    virtual void CursorChanged();

    bool HandleAllocated() const { return FHandle; }
    void Loaded() override;
    // Creates the control's window (and its children's) if not done yet.
    void HandleNeeded();

    // Kept for form files: every control draws off screen first anyway.
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool v) { FDoubleBuffered = v; }
    // A sunken three-dimensional border rather than a flat line.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool v);
    // Use the parent's Ctl3D and follow its changes.
    bool ParentCtl3D() const { return FParentCtl3D; }
    void SetParentCtl3D(bool v);

    // A key went down while the control has the focus (virtual-key code, which the handler may set to 0 to swallow it, and shift state).
    TKeyEvent OnKeyDown;
    // A key came up while the control has the focus.
    TKeyEvent OnKeyUp;
    // A character was typed (UTF-16 code unit; the handler may replace it or set it to 0).
    TKeyPressEvent OnKeyPress;
    // The control received the focus.
    TNotifyEvent OnEnter;
    // The focus left the control for another of the same form.
    TNotifyEvent OnExit;

    // Key input, seen by the control before it acts; set key to 0 to swallow it.
    virtual void KeyDown(unsigned short& key, TShiftState shift);
    virtual void KeyPress(char16_t& key);
    virtual void KeyUp(unsigned short& key, TShiftState shift);
    // Keys the control handles itself instead of the form (Tab, Enter, Escape).
    virtual bool WantsKey(unsigned short key, TShiftState shift) const;
    // Enter and Escape offered to every control of the form (default and cancel buttons);
    // true when taken.
    virtual bool DialogKey(unsigned short key, TShiftState shift);
    virtual void DoEnter();
    virtual void DoExit();

    void GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const override;
    bool AcceptChild(TComponent* child) override;
    bool IsOpaque() const override { return true; }

    // Lays out aligned children and applies anchors after a size change. An aligned child whose
    // bounds change asks for it again.
    void AlignControls();

    // The child controls are the node's children, in insertion order.
    int AccChildCount() const override { return static_cast<int>(FControls.size()); }
    TAccessible* AccChild(int index) const override;
    TAccRole AccRole() const override { return TAccRole::Panel; }
    TAccStates AccStates() const override;
    TAccActions AccActions() const override;
    bool AccDoAction(TAccAction action) override;

protected:
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    // Ctl3D changed (set, or followed from the parent): a control whose border it sets lays out.
    virtual void Ctl3DChanged() { Invalidate(); }
    void BoundsChanged() override;
    void FontChanged() override;
    void ColorChanged() override;
    void EnabledChanged() override;

private:
    friend class TControl;
    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    bool FTabStop = false;
    bool FHandle = false;
    bool FDoubleBuffered = false;
    bool FCtl3D = true;
    bool FParentCtl3D = true;
    int FPendingTabOrder = -1;  // read from a form file, applied once the siblings exist
    TPoint FScrollOffset;
    TSize FAlignedSize;
    bool FAligning = false;  // the children's SetBounds come from AlignControls: no new request
};

class TCustomControl : public TWinControl {
    PUBLISHED_CLASS(TCustomControl)
public:
    explicit TCustomControl(TComponent* owner);
    TCanvas& Canvas() { return PaintCanvas(); }

protected:
    void Paint() override {}
};

class TGraphicControl : public TControl {
    PUBLISHED_CLASS(TGraphicControl)
public:
    explicit TGraphicControl(TComponent* owner);
    TCanvas& Canvas() { return PaintCanvas(); }
};


// Paints a control and its children with `canvas` (drawing on a bitmap from its (0, 0)), the
// control's top-left at `origin`, inside `clip`, both in bitmap coordinates: the one walk that the
// painting pipeline and off-screen painting share.
void PaintControlTree(TControl& control, TCanvas& canvas, TPoint origin, const TRect& clip);

// Splits text into lines that fit `width` in the canvas font: CR LF and LF break lines; words
// break at spaces; a word wider than the width stands alone on its line.
std::vector<WideString> WrapText(const TCanvas& canvas, const WideString& text, int width, bool wordWrap);
// The size of text laid out by WrapText in `font`: the widest line, and one line height per line
// (at least one).
TSize MeasureTextBlock(const TFont& font, const WideString& text, int width, bool wordWrap);
// Removes accelerator ampersands: "&Ok" -> "Ok", "&&" -> "&".
WideString StripAccelChars(const WideString& text);

}  // namespace korvane
