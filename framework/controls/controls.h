// The control hierarchy: TControl (a rectangle on a parent), TWinControl (holds children, takes
// the keyboard focus), TCustomControl (a windowed control with its own canvas) and TGraphicControl
// (painted on its parent's surface).
//
// Every control draws into its form's back buffer through a canvas that the painting pipeline has
// already placed at the control and clipped to it; see TCustomForm for the pipeline.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/classes.h"
#include "framework/core/keys.h"
#include "framework/graphics/graphics.h"

class TWinControl;
class TCustomForm;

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

using TCursor = short;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crHandPoint = -21;

// What a windowed control asks of its window when it is created.
struct TCreateParams {
    WideString Caption;
    std::uint32_t Style = 0;
    std::uint32_t ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    TWinControl* Parent = nullptr;
};

class TControl : public TComponent {
    PUBLISHED_CLASS(TControl)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }
    void SetClientWidth(int w) { SetClientSize(w, ClientHeight()); }
    void SetClientHeight(int h) { SetClientSize(ClientWidth(), h); }
    virtual void SetClientSize(int w, int h) { SetBounds(left_, top_, w, h); }

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    // The form this control lives on (itself for a form), or nullptr.
    TCustomForm* Form() const;
    // This control's top-left in its form's client coordinates.
    TPoint FormOrigin() const;

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and so are all its parents up to a visible form.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);
    // Enabled, and so are all its parents.
    bool EffectivelyEnabled() const;

    TFont& Font() { return *font_; }
    const TFont& Font() const { return *font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);
    TColor Color() const { return color_; }
    virtual void SetColor(TColor c);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign a);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors a) { anchors_ = a; }
    const WideString& Hint() const { return hint_; }
    void SetHint(const WideString& h) { hint_ = h; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v) { showHint_ = v; }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c) { cursor_ = c; }

    // Marks the control for repainting at the next message processing.
    void Invalidate();
    // Repaints now.
    void Repaint();
    // Whether the pipeline fills the control with Color before Paint.
    virtual bool IsOpaque() const { return false; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // Input as the form dispatches it, in this control's coordinates.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void Loaded() override;

    // Called by the painting pipeline with the canvas placed and clipped.
    void PaintTo(TCanvas& canvas);
    TCanvas& ControlCanvas() { return *canvas_; }

protected:
    virtual void Paint() {}
    virtual void Resize();
    virtual void FontChanged();
    virtual void ColorChanged() { Invalidate(); }
    virtual void EnabledChanged() { Invalidate(); }
    virtual void VisibleChanged() {}
    virtual void BoundsChanged() {}
    // The parent's font or colour changed; follow it when the Parent* flag is set.
    void ParentFontChanged();
    void ParentColorChanged();
    TRect PreviousBounds() const { return previous_; }

    std::unique_ptr<TCanvas> canvas_;

private:
    friend class TWinControl;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TRect previous_;
    TWinControl* parent_ = nullptr;
    bool visible_ = true;
    bool enabled_ = true;
    std::unique_ptr<TFont> font_;
    bool parentFont_ = true;
    bool followingParent_ = false;
    TColor color_ = clWindow;
    bool parentColor_ = true;
    TAlign align_ = alNone;
    TAnchors anchors_{akLeft, akTop};
    WideString hint_;
    bool showHint_ = false;
    TCursor cursor_ = crDefault;
};

class TWinControl : public TControl {
    PUBLISHED_CLASS(TWinControl)
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int i) const { return controls_.at(i); }
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    // The deepest visible child under a point in this control's coordinates, or this control.
    TControl* ControlAtPos(TPoint p);

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v) { tabStop_ = v; }
    // Position among the parent's tab stops; -1 without a parent.
    int TabOrder() const;
    void SetTabOrder(int order);
    const std::vector<TWinControl*>& TabList() const { return tabList_; }

    bool CanFocus() const;
    void SetFocus();
    // Whether this control holds its form's keyboard focus.
    bool Focused() const;

    bool HandleAllocated() const { return handle_; }
    void Loaded() override;
    // Creates the control's window (and its children's) if not done yet.
    void HandleNeeded();

    bool DoubleBuffered() const { return doubleBuffered_; }
    void SetDoubleBuffered(bool v) { doubleBuffered_ = v; }
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool v);
    bool ParentCtl3D() const { return parentCtl3D_; }
    void SetParentCtl3D(bool v);

    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnEnter;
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

    // Lays out aligned children and applies anchors after a size change.
    void AlignControls();

protected:
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    void BoundsChanged() override;
    void FontChanged() override;
    void ColorChanged() override;
    void EnabledChanged() override;

private:
    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    bool tabStop_ = false;
    bool handle_ = false;
    bool doubleBuffered_ = false;
    bool ctl3D_ = true;
    bool parentCtl3D_ = true;
    int pendingTabOrder_ = -1;  // read from a form file, applied once the siblings exist
    TSize alignedSize_;
};

class TCustomControl : public TWinControl {
    PUBLISHED_CLASS(TCustomControl)
public:
    explicit TCustomControl(TComponent* owner);
    TCanvas& Canvas() { return *canvas_; }

protected:
    void Paint() override {}
};

class TGraphicControl : public TControl {
    PUBLISHED_CLASS(TGraphicControl)
public:
    explicit TGraphicControl(TComponent* owner);
    TCanvas& Canvas() { return *canvas_; }
};

// Components that run something when their shortcut is pressed in their form (action lists,
// menus); the form asks each one it owns.
class IShortCutHandler {
public:
    virtual ~IShortCutHandler() = default;
    virtual bool HandleShortCut(TShortCut shortCut) = 0;
};

// Splits text into lines that fit `width` in the canvas font: CR LF and LF break lines; words
// break at spaces; a word wider than the width stands alone on its line.
std::vector<WideString> WrapText(const TCanvas& canvas, const WideString& text, int width, bool wordWrap);
// The size of text laid out by WrapText in `font`: the widest line, and one line height per line
// (at least one).
TSize MeasureTextBlock(const TFont& font, const WideString& text, int width, bool wordWrap);
// Removes accelerator ampersands: "&Ok" -> "Ok", "&&" -> "&".
WideString StripAccelChars(const WideString& text);
