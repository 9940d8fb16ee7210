// Scroll bars: the bar a control embeds around its client area (TScrollBarPart), the scroll bar
// control (TScrollBar), and the base of controls that scroll what they show
// (TCustomScrollingControl: memo, grids, list boxes, a combo box's list).
//
// Units are the host's: Min..Max is the whole content, PageSize how much of it is in view at once
// (0: the host has no page). Positions run from Min to MaxPosition() = Max - PageSize + 1 (Max
// without a page), so that the last page ends at Max. "Up" in names means towards Min: up on a
// vertical bar, left on a horizontal one.
#pragma once

#include <functional>
#include <memory>

#include "framework/controls/application.h"
#include "framework/controls/forms.h"

namespace korvane {

enum class TScrollBarKind { sbHorizontal, sbVertical };
using enum TScrollBarKind;
PUBLISH_ENUM(TScrollBarKind, "TScrollBarKind", {{"sbHorizontal", 0}, {"sbVertical", 1}});

// What moved a bar, as it reports it.
enum class TScrollCode {
    scLineUp, scLineDown,  // an arrow button (repeating while held), the wheel, an arrow key
    scPageUp, scPageDown,  // the track beside the thumb (repeating), the wheel with Ctrl, Page keys
    scPosition,            // a thumb drag ended at this position
    scTrack,               // the thumb is being dragged: the position it shows now
    scTop, scBottom,       // Home, End
    scEndScroll,           // the mouse button that held a part of the bar was released
};
using enum TScrollCode;

// The parts of a bar from its Min end to its Max end.
enum class TScrollBarZone { szNone, szLineUp, szPageUp, szThumb, szPageDown, szLineDown };
using enum TScrollBarZone;

// Sender, what moved, and the new position (a handler may change it).
using TScrollEvent = TEvent<TObject*, TScrollCode, int&>;

// A scroll bar that a windowed control (its host) owns and places in its own coordinates, usually
// in the border area outside ClientArea(). The host passes it the mouse presses that fall on it and
// the moves and release that follow, the wheel, and paints it; the bar repaints itself through the
// host and answers to the user only while it and its host are enabled and there is something to
// scroll.
//
// Mouse, classic desktop behaviour: an arrow steps by SmallChange at once and repeats while held
// over it (after kRepeatDelay ms, then every kRepeatInterval ms); the track pages by LargeChange
// towards the pointer and repeats until the thumb reaches the pointer; the thumb follows the
// pointer with the point grabbed kept under it, and goes back to where the drag began while the
// pointer is farther than kSnapBackWidths bar thicknesses beside the bar. Position follows the
// thumb during a drag (scTrack); a host that does not track the thumb waits for scPosition.
//
// Wheel: a notch scrolls kWheelLines x SmallChange, or LargeChange (a page) with Ctrl; partial
// turns add up. Wheel and keys report their step alone; mouse presses end with scEndScroll.
//
// Reports go to OnScroll after the position is set, only when it changed (scPosition and
// scEndScroll always). A report may destroy the host and the bar with it: nothing of the bar is
// touched after a report that did.
class TScrollBarPart {
public:
    TScrollBarPart(TWinControl& host, TScrollBarKind kind);
    ~TScrollBarPart();
    TScrollBarPart(const TScrollBarPart&) = delete;
    TScrollBarPart& operator=(const TScrollBarPart&) = delete;

    static constexpr int kRepeatDelay = 400;
    static constexpr int kRepeatInterval = 50;
    static constexpr int kWheelLines = 3;
    static constexpr int kSnapBackWidths = 3;

    TScrollBarKind Kind() const { return FKind; }
    void SetKind(TScrollBarKind kind);
    // Where the bar lies, in the host's coordinates; an empty rectangle hides it from the mouse.
    const TRect& BoundsRect() const { return FBounds; }
    void SetBounds(const TRect& r);

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int PageSize() const { return FPageSize; }
    int Position() const { return FPosition; }
    // Each setter keeps Position within [Min, MaxPosition()]; a Max below Min counts as Min.
    void SetMin(int v) { SetParams(v, FMax, FPageSize); }
    void SetMax(int v) { SetParams(FMin, v, FPageSize); }
    void SetPageSize(int v) { SetParams(FMin, FMax, v); }
    // The range and page at once: the position is clamped once, against all three.
    void SetParams(int min, int max, int pageSize);
    // Moves the thumb without reporting (the caller knows).
    void SetPosition(int v);
    int MaxPosition() const;
    int SmallChange() const { return FSmallChange; }
    void SetSmallChange(int v);
    int LargeChange() const { return FLargeChange; }
    void SetLargeChange(int v);

    // A disabled bar ignores the user and looks it.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    // Part of the content lies out of view.
    bool NeedsScrolling() const { return MaxPosition() > FMin; }
    // The user can scroll it now: it and its host are enabled and NeedsScrolling.
    bool CanScroll() const;

    // The part of the bar under a point of the host (szNone outside the bar), and where each part
    // lies. Without room for both arrows they share the bar; the thumb shows only while the bar can
    // scroll and the track is at least as long as the thumb (PageSize's share of the track, at least
    // MinThumbSize; ScrollArrowSize without a page). Without a thumb the page parts meet where it
    // would be.
    TScrollBarZone ZoneAt(TPoint p) const;
    TRect ZoneRect(TScrollBarZone zone) const;
    // The part the mouse holds down, or szNone.
    TScrollBarZone PressedZone() const { return FPressed; }

    // A press at a point of the host: true when it fell on the bar (whatever the button, and
    // whether or not the bar could act on it), so the host does not act on it too.
    bool MouseDown(TMouseButton button, TShiftState shift, TPoint p);
    // The pointer moved, or was released, after a press on the bar (nothing otherwise).
    void MouseMove(TPoint p);
    void MouseUp(TPoint p);
    // Ends a press without reporting anything (the host went away from the user).
    void CancelPress();
    // A wheel turn (+120 a notch away from the user, towards Min); true when the bar used it.
    bool MouseWheel(TShiftState shift, int wheelDelta);
    // Steps as the user would: lines, pages, top or bottom (other codes do nothing).
    void Scroll(TScrollCode code);

    // Draws the bar through the style in force, on the host's canvas: greyed arrows and no thumb
    // while the user cannot scroll it (CanScroll), the held part pressed while under the pointer.
    void Paint(TCanvas& canvas) const;

    std::function<void(TScrollCode code, int position)> OnScroll;

private:
    // The bar's measures along its length, relative to its start.
    struct TLayout {
        int length = 0, arrow = 0, trackStart = 0, trackEnd = 0;
        int thumbStart = 0, thumbLength = 0;  // thumbLength 0: no thumb, the page parts meet at thumbStart
    };
    TLayout Layout() const;
    int ThumbLength(int track) const;
    int ThumbOffsetFor(int position, int room) const;  // pixels from the track's start
    int PositionFor(int offset, int room) const;
    int Along(TPoint p) const;   // from the bar's start along its length
    int Across(TPoint p) const;  // beside the bar: 0 on it, the distance off its long sides
    TRect Span(int from, int to) const;  // a run along the bar, in host coordinates
    bool Hot() const;  // the pressed arrow or page part lies under the pointer
    void Invalidate() const;
    void MoveTo(long long target, TScrollCode code);
    // Tells OnScroll; false when that destroyed the bar.
    bool Report(TScrollCode code);
    void StartRepeat();
    void Repeat();
    void StopRepeat();
    void Track(TPoint p);

    TWinControl& FHost;
    TScrollBarKind FKind;
    TRect FBounds;
    int FMin = 0, FMax = 100, FPageSize = 0, FPosition = 0;
    int FSmallChange = 1, FLargeChange = 1;
    bool FEnabled = true;
    TScrollBarZone FPressed = szNone;
    TPoint FPointer;      // where the pointer is during a press
    int FGrab = 0;        // thumb drag: the grabbed point's distance from the thumb's start
    int FDragOffset = 0;  // thumb drag: the thumb's start from the track's start
    int FDragFrom = 0;    // thumb drag: the position it began at
    int FWheelRest = 0;   // a partial turn not used yet
    TTimerId FTimer = 0;
    std::shared_ptr<char> FLife = std::make_shared<char>();  // expires with the bar
};

// The scroll bar control: one bar filling the control, a tab stop moved by the arrow keys (either
// pair), Page Up/Down, Home and End while it has the focus.
class TScrollBar : public TWinControl {
    PUBLISHED_CLASS(TScrollBar)
public:
    explicit TScrollBar(TComponent* owner);

    TScrollBarKind Kind() const { return FBar.Kind(); }
    // Also swaps width and height, except while a form file is read.
    void SetKind(TScrollBarKind kind);
    // The lowest Position.
    int Min() const { return FBar.Min(); }
    void SetMin(int v);
    // The highest position plus PageSize - 1.
    int Max() const { return FBar.Max(); }
    void SetMax(int v);
    // How much of the range is in view: the thumb's share of the track (0: a thumb of fixed size).
    int PageSize() const { return FBar.PageSize(); }
    void SetPageSize(int v);
    // Where the thumb is, from Min to Max - PageSize + 1.
    int Position() const { return FBar.Position(); }
    void SetPosition(int v);
    // How far an arrow click or arrow key moves Position.
    int SmallChange() const { return FBar.SmallChange(); }
    void SetSmallChange(int v) { FBar.SetSmallChange(v); }
    // How far a click on the track or Page Up/Down moves Position.
    int LargeChange() const { return FBar.LargeChange(); }
    void SetLargeChange(int v) { FBar.SetLargeChange(v); }
    const TScrollBarPart& Bar() const { return FBar; }

    TAccRole AccRole() const override { return TAccRole::ScrollBar; }
    TAccStates AccStates() const override;
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Value}; }
    bool AccValue(TAccValue& value) const override;
    bool AccSetValue(double value) override;

    // Position changed, whatever changed it.
    TNotifyEvent OnChange;
    // The user scrolled; the handler may change the position it gets.
    TScrollEvent OnScroll;

    void KeyDown(unsigned short& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

protected:
    void Paint() override;
    void BoundsChanged() override;
    void EnabledChanged() override;

private:
    void BarScrolled(TScrollCode code, int position);
    // Fires OnChange when Position differs from the last one told.
    void Changed();

    TScrollBarPart FBar{*this, sbHorizontal};
    int FToldPosition = 0;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
using enum TScrollStyle;
PUBLISH_ENUM(TScrollStyle, "TScrollStyle", {{"ssNone", 0}, {"ssHorizontal", 1}, {"ssVertical", 2}, {"ssBoth", 3}});

// The base of controls that scroll their content. Inside an optional border lie the bars that
// ScrollBars lists (vertical at the right, horizontal at the bottom, a plain square where they
// meet) and ClientArea(), the rest, where the subclass paints (PaintContent) and children live.
//
// A subclass decides what a position means (pixels, lines, rows): UpdateScrollRanges sets the
// bars' ranges and pages for the ClientArea() of the moment, and Scrolled tells it every move of
// a bar (an offset of children goes through SetScrollOffset). Call UpdateScrollBars whenever the
// content's extent changes, and once from the subclass's constructor (the base's constructor cannot
// reach the subclass's hook); the base calls it on resizing and when its own properties change
// (the bars' visibility, and with it ClientArea(), follow). Mouse presses on a bar and the wheel
// (vertical; horizontal with Shift) never reach the subclass's handlers.
class TCustomScrollingControl : public TCustomControl {
    PUBLISHED_CLASS(TCustomScrollingControl)
public:
    explicit TCustomScrollingControl(TComponent* owner);

    // Which scroll bars the control shows: none, horizontal, vertical or both.
    TScrollStyle ScrollBars() const { return FScrollBars; }
    void SetScrollBars(TScrollStyle v);
    // False: the bars listed in ScrollBars always show, disabled while there is nothing to scroll.
    // True: each shows only while there is.
    bool HideScrollBars() const { return FHideScrollBars; }
    void SetHideScrollBars(bool v);
    // bsSingle: a sunken 3-D edge with Ctl3D, one flat line without; bsNone: no border.
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle v);

    TScrollBarPart& HorzScrollBar() { return FHorz; }
    const TScrollBarPart& HorzScrollBar() const { return FHorz; }
    TScrollBarPart& VertScrollBar() { return FVert; }
    const TScrollBarPart& VertScrollBar() const { return FVert; }
    bool ScrollBarShown(TScrollBarKind kind) const { return kind == sbHorizontal ? FHorzShown : FVertShown; }

    TRect ClientArea() const override;
    // The arrow over the bars and the border, whatever shape the content has.
    TCursor CursorAt(TPoint p) const override;
    // Asks UpdateScrollRanges again (more than once while bars come and go), shows the bars that
    // are needed, re-aligns the children when ClientArea() changed, and tells Scrolled about
    // positions that the new ranges moved.
    void UpdateScrollBars();

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void Click() override;
    void DblClick() override;
    void Loaded() override;

protected:
    // Sets HorzScrollBar() and VertScrollBar() ranges, pages and steps for ClientArea() as it is.
    virtual void UpdateScrollRanges() {}
    // A bar moved: by the user (every code), or to fit new ranges (scPosition).
    virtual void Scrolled(TScrollBarKind kind, TScrollCode code, int position) {
        (void)kind, (void)code, (void)position;
    }
    // Paints the content, in control coordinates, with Canvas() clipped to ClientArea(). The
    // border and the bars are painted by Paint around it.
    virtual void PaintContent() {}
    void Paint() override;
    void BoundsChanged() override;
    void EnabledChanged() override;
    void Ctl3DChanged() override;
    int BorderWidth() const;

private:
    TRect InsideBorder() const;
    void PlaceScrollBars();
    TScrollBarPart* BarAt(TPoint p);

    TScrollBarPart FHorz{*this, sbHorizontal};
    TScrollBarPart FVert{*this, sbVertical};
    TScrollStyle FScrollBars = ssBoth;
    bool FHideScrollBars = false;
    TBorderStyle FBorderStyle = bsSingle;
    bool FHorzShown = false, FVertShown = false;
    bool FLayingOut = false;
    TScrollBarPart* FPressedBar = nullptr;  // the bar a press fell on, until the release
    bool FPressOnBar = false;               // the last press fell on a bar: no click follows
};

namespace scrollbar {
// Makes TScrollBar known to form files.
void Register();
}  // namespace scrollbar

}  // namespace korvane
