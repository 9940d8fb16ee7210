/*
 * Implements a scroll bar drawn inside a host control: TScrollBarPart keeps range, page and
 * position, derives arrow, track and thumb geometry from its bounds, hit-tests zones and handles
 * presses, thumb drags, auto-repeat and the wheel, reporting each move through OnScroll.
 * TScrollBar fills itself with one part, forwards input to it and turns its reports into OnScroll,
 * OnChange and accessibility events. TCustomScrollingControl holds two parts, decides which are
 * shown, places them beside the client area, sends mouse input to the pressed bar and clips
 * PaintContent to the client area. Because a report can free the host, the part checks the weak
 * pointer from FLife after reporting, and callers touch nothing after a bar has acted.
 */
#include "framework/widgets/scrollbar.h"

#include <algorithm>
#include <utility>

#include "framework/widgets/style.h"

namespace korvane {

namespace {

// round(a * b / c) for a, b >= 0 and c > 0, in 64 bits: ranges reach the whole int span.
long long MulDivRound(long long a, long long b, long long c) { return (2 * a * b + c) / (2 * c); }

}  // namespace

// =============================================================================================
// TScrollBarPart

TScrollBarPart::TScrollBarPart(TWinControl& host, TScrollBarKind kind) : FHost(host), FKind(kind) {}

// The repeat timer is killed first, so its callback never runs on a destroyed part.
TScrollBarPart::~TScrollBarPart() { StopRepeat(); }

void TScrollBarPart::SetKind(TScrollBarKind kind) {
    if (kind == FKind) return;
    // A change of orientation calls off any press, since the geometry it was made on no longer
    // holds.
    CancelPress();
    FKind = kind;
    Invalidate();
}

void TScrollBarPart::SetBounds(const TRect& r) {
    if (r == FBounds) return;
    // Both the old and the new rectangles are repainted.
    Invalidate();
    FBounds = r;
    Invalidate();
}

void TScrollBarPart::SetParams(int min, int max, int pageSize) {
    // A negative page size counts as none.
    pageSize = std::max(pageSize, 0);
    if (min == FMin && max == FMax && pageSize == FPageSize) return;
    FMin = min;
    FMax = max;
    FPageSize = pageSize;
    // A position left outside the new range is pulled back without a report.
    FPosition = std::clamp(FPosition, FMin, MaxPosition());
    Invalidate();
}

void TScrollBarPart::SetPosition(int v) {
    // Clamped like every other move; unlike MoveTo it reports nothing through OnScroll.
    v = std::clamp(v, FMin, MaxPosition());
    if (v == FPosition) return;
    FPosition = v;
    Invalidate();
}

int TScrollBarPart::MaxPosition() const {
    // Max below Min is treated as Max equal to Min.
    const long long top = std::max(FMax, FMin);
    if (FPageSize == 0) return static_cast<int>(top);
    // The last position shows the final page: Min 0, Max 100 and page 10 give 91; a page larger
    // than the range gives Min.
    return static_cast<int>(std::max<long long>(FMin, top - FPageSize + 1));
}

// Changes of less than 1 are raised to 1, so each step moves.
void TScrollBarPart::SetSmallChange(int v) { FSmallChange = std::max(v, 1); }

void TScrollBarPart::SetLargeChange(int v) { FLargeChange = std::max(v, 1); }

void TScrollBarPart::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    if (!v) CancelPress();
    Invalidate();
}

bool TScrollBarPart::CanScroll() const { return FEnabled && NeedsScrolling() && FHost.EffectivelyEnabled(); }

// --- geometry -------------------------------------------------------------------------------

int TScrollBarPart::ThumbLength(int track) const {
    const TStyle& style = CurrentStyle();
    // Number of values in the range: Min 0 and Max 100 give 101.
    const long long span = static_cast<long long>(std::max(FMax, FMin)) - FMin + 1;
    // The thumb shows the page's share of the track: track 200, page 10 and span 101 give a thumb
    // of 20. Without a page it is as long as an arrow.
    int length = FPageSize > 0 ? static_cast<int>(MulDivRound(track, FPageSize, span)) : style.ScrollArrowSize();
    length = std::max(length, style.MinThumbSize());
    // When even the minimum length does not fit the track, the length is 0 and no thumb is drawn.
    return length <= track ? length : 0;
}

int TScrollBarPart::ThumbOffsetFor(int position, int room) const {
    const long long span = static_cast<long long>(MaxPosition()) - FMin;
    // With no range or no room to move, the thumb sits at the start of the track.
    if (span <= 0 || room <= 0) return 0;
    // Room 180, position 45, Min 0 and last position 91 put the thumb 89 px along the track.
    return static_cast<int>(MulDivRound(room, static_cast<long long>(position) - FMin, span));
}

int TScrollBarPart::PositionFor(int offset, int room) const {
    if (room <= 0) return FMin;
    const long long span = static_cast<long long>(MaxPosition()) - FMin;
    // Inverse of ThumbOffsetFor: offset 89 in room 180 with last position 91 maps back to 45.
    return static_cast<int>(FMin + MulDivRound(offset, span, room));
}

TScrollBarPart::TLayout TScrollBarPart::Layout() const {
    TLayout l;
    l.length = std::max(0, FKind == sbVertical ? FBounds.Height() : FBounds.Width());
    // A bar too short for two whole arrows gives each half of it.
    l.arrow = std::min(CurrentStyle().ScrollArrowSize(), l.length / 2);
    l.trackStart = l.arrow;
    l.trackEnd = l.length - l.arrow;
    l.thumbStart = l.trackStart;
    // A bar that cannot scroll keeps the thumb at TLayout's defaults, so the track shows as one
    // page zone.
    if (!CanScroll()) return l;
    const int track = l.trackEnd - l.trackStart;
    l.thumbLength = ThumbLength(track);
    const int room = track - l.thumbLength;
    // While dragging, the thumb follows the pointer's pixel offset rather than jumping from one
    // position's place to the next.
    const int offset = FPressed == szThumb ? std::clamp(FDragOffset, 0, room) : ThumbOffsetFor(FPosition, room);
    l.thumbStart = l.trackStart + offset;
    return l;
}

int TScrollBarPart::Along(TPoint p) const { return FKind == sbVertical ? p.Y - FBounds.Top : p.X - FBounds.Left; }

int TScrollBarPart::Across(TPoint p) const {
    const int at = FKind == sbVertical ? p.X : p.Y;
    const int low = FKind == sbVertical ? FBounds.Left : FBounds.Top;
    const int high = FKind == sbVertical ? FBounds.Right : FBounds.Bottom;
    // Distance outside the bar across its thickness, 0 inside: a vertical bar spanning x 0 to 17
    // and a pointer at x 20 give 4.
    return at < low ? low - at : at >= high ? at - high + 1 : 0;
}

TRect TScrollBarPart::Span(int from, int to) const {
    // Empty zones give empty rectangles, which Paint skips.
    if (to <= from) return {};
    if (FKind == sbVertical) return {FBounds.Left, FBounds.Top + from, FBounds.Right, FBounds.Top + to};
    return {FBounds.Left + from, FBounds.Top, FBounds.Left + to, FBounds.Bottom};
}

TScrollBarZone TScrollBarPart::ZoneAt(TPoint p) const {
    if (!FBounds.Contains(p)) return szNone;
    const TLayout l = Layout();
    const int a = Along(p);
    // Arrows are tested first, so they win when the track is too short to hold them all.
    if (a < l.arrow) return szLineUp;
    if (a >= l.length - l.arrow) return szLineDown;
    if (a < l.thumbStart) return szPageUp;
    if (a < l.thumbStart + l.thumbLength) return szThumb;
    return szPageDown;
}

TRect TScrollBarPart::ZoneRect(TScrollBarZone zone) const {
    const TLayout l = Layout();
    switch (zone) {
        case szLineUp: return Span(0, l.arrow);
        case szPageUp: return Span(l.trackStart, l.thumbStart);
        case szThumb: return Span(l.thumbStart, l.thumbStart + l.thumbLength);
        case szPageDown: return Span(l.thumbStart + l.thumbLength, l.trackEnd);
        case szLineDown: return Span(l.length - l.arrow, l.length);
        case szNone: break;
    }
    return {};
}

bool TScrollBarPart::Hot() const {
    // True while the pressed arrow or page zone lies under the pointer; a page zone moves with the
    // thumb, so this turns false once the thumb reaches the pointer.
    return FPressed != szNone && FPressed != szThumb && ZoneAt(FPointer) == FPressed;
}

void TScrollBarPart::Invalidate() const {
    // A part with empty bounds never asks for a repaint.
    if (!FBounds.IsEmpty()) FHost.InvalidateRect(FBounds);
}

// --- moving ---------------------------------------------------------------------------------

bool TScrollBarPart::Report(TScrollCode code) {
    // Without a handler nothing can free the part, so it reports itself still alive.
    if (!OnScroll) return true;
    // If the part is destroyed inside the handler this weak pointer expires and false is returned.
    const std::weak_ptr<char> life = FLife;
    const auto call = OnScroll;  // the handler may replace OnScroll while it runs
    call(code, FPosition);
    return !life.expired();
}

void TScrollBarPart::MoveTo(long long target, TScrollCode code) {
    // Clamped in 64 bits, so position plus or minus a change cannot overflow.
    const int v = static_cast<int>(std::clamp<long long>(target, FMin, MaxPosition()));
    // A move that changes nothing, such as Line Up at the top, reports nothing.
    if (v == FPosition) return;
    FPosition = v;
    Invalidate();
    Report(code);
}

void TScrollBarPart::Scroll(TScrollCode code) {
    const long long at = FPosition;
    switch (code) {
        case scLineUp: MoveTo(at - FSmallChange, code); break;
        case scLineDown: MoveTo(at + FSmallChange, code); break;
        case scPageUp: MoveTo(at - FLargeChange, code); break;
        case scPageDown: MoveTo(at + FLargeChange, code); break;
        case scTop: MoveTo(FMin, code); break;
        case scBottom: MoveTo(MaxPosition(), code); break;
        default: break;
    }
}

namespace {

TScrollCode CodeFor(TScrollBarZone zone) {
    switch (zone) {
        case szLineUp: return scLineUp;
        case szLineDown: return scLineDown;
        case szPageUp: return scPageUp;
        // Page Down also covers any zone not listed.
        default: return scPageDown;
    }
}

}  // namespace

// --- mouse ----------------------------------------------------------------------------------

bool TScrollBarPart::MouseDown(TMouseButton button, TShiftState, TPoint p) {
    // False tells the host the press lay outside the bar.
    if (!FBounds.Contains(p)) return false;
    // A press inside the bar that cannot be acted on is still consumed.
    if (button != mbLeft || FPressed != szNone || !CanScroll()) return true;
    const TScrollBarZone zone = ZoneAt(p);
    const TLayout l = Layout();
    FPointer = p;
    FPressed = zone;
    Invalidate();
    if (zone == szThumb) {
        // FGrab keeps the pointer's distance into the thumb so the thumb does not jump under it.
        FGrab = Along(p) - l.thumbStart;
        FDragOffset = l.thumbStart - l.trackStart;
        // FDragFrom is where a drag dragged too far sideways snaps back to.
        FDragFrom = FPosition;
        return true;
    }
    const std::weak_ptr<char> life = FLife;
    Scroll(CodeFor(zone));
    // Scroll's report may free the part or end the press, so repeating starts only if both still
    // hold.
    if (!life.expired() && FPressed == zone) StartRepeat();
    return true;
}

void TScrollBarPart::MouseMove(TPoint p) {
    if (FPressed == szNone) return;
    // If a handler made the bar unable to scroll, the press is dropped.
    if (!CanScroll()) {
        CancelPress();
        return;
    }
    if (FPressed == szThumb) {
        Track(p);
        return;
    }
    const bool wasHot = Hot();
    FPointer = p;
    // Repainted only when the pointer moves on or off the pressed zone.
    if (Hot() != wasHot) Invalidate();
}

void TScrollBarPart::Track(TPoint p) {
    FPointer = p;
    const TLayout l = Layout();
    const int room = l.trackEnd - l.trackStart - l.thumbLength;
    const int thickness = FKind == sbVertical ? FBounds.Width() : FBounds.Height();
    int offset, position;
    // More than kSnapBackWidths thicknesses beside the bar, the thumb returns to where the drag
    // began.
    if (Across(p) > kSnapBackWidths * thickness) {
        // Far beside the bar the drag is called off until the pointer comes back.
        position = std::clamp(FDragFrom, FMin, MaxPosition());
        offset = ThumbOffsetFor(position, room);
    } else {
        // The thumb's offset from the track start, kept between 0 and the room left by the thumb.
        offset = std::clamp(Along(p) - FGrab - l.trackStart, 0, std::max(room, 0));
        position = PositionFor(offset, room);
    }
    if (offset != FDragOffset) {
        FDragOffset = offset;
        Invalidate();
    }
    if (position != FPosition) {
        // Each new position is reported as scTrack while dragging; the thumb's pixel offset is
        // repainted separately.
        FPosition = position;
        Invalidate();
        Report(scTrack);
    }
}

void TScrollBarPart::MouseUp(TPoint p) {
    if (FPressed == szNone) return;
    const std::weak_ptr<char> life = FLife;
    const bool thumb = FPressed == szThumb;
    // A final Track at the release point; if its report freed the part or ended the press, nothing
    // more follows.
    if (thumb && CanScroll()) {
        Track(p);
        if (life.expired() || FPressed == szNone) return;
    }
    StopRepeat();
    FPressed = szNone;
    Invalidate();
    // A thumb release reports scPosition, then scEndScroll; if the first report frees the part the
    // second is skipped. Arrow and page releases report only scEndScroll.
    if (thumb && !Report(scPosition)) return;
    Report(scEndScroll);
}

void TScrollBarPart::CancelPress() {
    StopRepeat();
    if (FPressed == szNone) return;
    FPressed = szNone;
    Invalidate();
}

void TScrollBarPart::StartRepeat() {
    StopRepeat();
    // Waits kRepeatDelay once, then swaps in a timer firing every kRepeatInterval and scrolls
    // straight away.
    FTimer = Application->SetTimer(kRepeatDelay, [this] {
        // Kills the one-shot delay timer, so FTimer only ever holds the live timer.
        StopRepeat();
        FTimer = Application->SetTimer(kRepeatInterval, [this] { Repeat(); });
        Repeat();
    });
}

void TScrollBarPart::Repeat() {
    if (!CanScroll()) {
        CancelPress();
        return;
    }
    // Held but moved off the part: wait until the pointer comes back (a page part also stops
    // once the thumb has reached the pointer).
    if (Hot()) Scroll(CodeFor(FPressed));
}

void TScrollBarPart::StopRepeat() {
    if (FTimer == 0) return;
    // Application is checked because a part may be destroyed when it is null.
    if (Application) Application->KillTimer(FTimer);
    FTimer = 0;
}

bool TScrollBarPart::MouseWheel(TShiftState shift, int wheelDelta) {
    if (!CanScroll()) return false;
    // A turn the other way starts afresh.
    if ((FWheelRest > 0 && wheelDelta < 0) || (FWheelRest < 0 && wheelDelta > 0)) FWheelRest = 0;
    FWheelRest += wheelDelta;
    // Division truncates toward zero, so the leftover keeps its sign; two half-notch turns make
    // one notch and leave nothing.
    const int notches = FWheelRest / kWheelNotch;
    FWheelRest -= notches * kWheelNotch;
    if (notches == 0) return true;
    const bool page = shift.Contains(ssCtrl);
    // Ctrl scrolls a page per notch; otherwise kWheelLines small changes.
    const long long step = page ? FLargeChange : static_cast<long long>(kWheelLines) * FSmallChange;
    const TScrollCode code = notches > 0 ? (page ? scPageUp : scLineUp) : (page ? scPageDown : scLineDown);
    // A positive delta lowers the position, so turning the wheel away scrolls up.
    MoveTo(FPosition - notches * step, code);
    return true;
}

// --- painting -------------------------------------------------------------------------------

void TScrollBarPart::Paint(TCanvas& canvas) const {
    if (FBounds.IsEmpty()) return;
    const TStyle& style = CurrentStyle();
    const bool vertical = FKind == sbVertical;
    // A bar that cannot scroll is still drawn, every zone disabled.
    const bool active = CanScroll();
    const bool hot = Hot();
    auto states = [&](TScrollBarZone zone) {
        TElementStates s;
        if (!active) s << esDisabled;
        // A pressed zone looks pressed only while the pointer is over it.
        if (hot && FPressed == zone) s << esPressed;
        return s;
    };
    style.DrawElement(canvas, ZoneRect(szLineUp), vertical ? seScrollUp : seScrollLeft, states(szLineUp));
    style.DrawElement(canvas, ZoneRect(szLineDown), vertical ? seScrollDown : seScrollRight, states(szLineDown));
    for (TScrollBarZone zone : {szPageUp, szPageDown}) {
        const TRect r = ZoneRect(zone);
        if (!r.IsEmpty()) style.DrawElement(canvas, r, seScrollTrack, states(zone));
    }
    const TRect thumb = ZoneRect(szThumb);
    // The thumb is drawn without states; it is empty, and skipped, when no thumb fits or the bar
    // cannot scroll.
    if (!thumb.IsEmpty()) style.DrawElement(canvas, thumb, seScrollThumb, {});
}

// =============================================================================================
// TScrollBar

DEFINE_CLASS(TScrollBar, TWinControl,
    b.Publish({"Align", "Anchors", "Cursor", "Enabled", "Hint", "ShowHint", "TabOrder", "Visible", "OnEnter",
               "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp"});
    // The range before the position, so that a form file's position fits when it is read.
    b.Property("Kind", &TScrollBar::Kind, &TScrollBar::SetKind, sbHorizontal)
     .Property("Min", &TScrollBar::Min, &TScrollBar::SetMin, 0)
     .Property("Max", &TScrollBar::Max, &TScrollBar::SetMax, 100)
     .Property("PageSize", &TScrollBar::PageSize, &TScrollBar::SetPageSize, 0)
     .Property("Position", &TScrollBar::Position, &TScrollBar::SetPosition, 0)
     .Property("SmallChange", &TScrollBar::SmallChange, &TScrollBar::SetSmallChange, 1)
     .Property("LargeChange", &TScrollBar::LargeChange, &TScrollBar::SetLargeChange, 1)
     .Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
     .Event("OnChange", &TScrollBar::OnChange)
     .Event("OnScroll", &TScrollBar::OnScroll))

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) {
    // Every move of the part goes through BarScrolled.
    FBar.OnScroll = [this](TScrollCode code, int position) { BarScrolled(code, position); };
    // A horizontal bar one style scroll-bar width high.
    SetBounds(0, 0, 121, CurrentStyle().ScrollBarWidth());
    SetTabStop(true);
}

void TScrollBar::SetKind(TScrollBarKind kind) {
    if (kind == FBar.Kind()) return;
    FBar.SetKind(kind);
    // Width and height swap when the kind changes, except while loading, where the form file's
    // bounds are kept.
    if (!ComponentState().Contains(csLoading)) SetBounds(Left(), Top(), Height(), Width());
}

void TScrollBar::SetMin(int v) {
    FBar.SetMin(v);
    // A new range can clamp the position; Changed notifies only when it moved.
    Changed();
}

void TScrollBar::SetMax(int v) {
    FBar.SetMax(v);
    Changed();
}

void TScrollBar::SetPageSize(int v) {
    FBar.SetPageSize(v);
    Changed();
}

void TScrollBar::SetPosition(int v) {
    FBar.SetPosition(v);
    Changed();
}

void TScrollBar::Changed() {
    // Compared with the last position announced, so repeated sets of the same value notify once.
    if (FBar.Position() == FToldPosition) return;
    FToldPosition = FBar.Position();
    AccNotify(TAccEventKind::ValueChanged, this);
    OnChange(this);
}

TAccStates TScrollBar::AccStates() const {
    return TWinControl::AccStates() + TAccStates{Kind() == sbHorizontal ? TAccState::Horizontal : TAccState::Vertical};
}

bool TScrollBar::AccValue(TAccValue& value) const {
    // The reported maximum is the last reachable position, so the page size is already taken off.
    value = {double(Position()), double(Min()), double(FBar.MaxPosition()), double(SmallChange())};
    return true;
}

bool TScrollBar::AccSetValue(double value) {
    // The value is truncated toward zero and then clamped into range by the part.
    SetPosition(static_cast<int>(value));
    return true;
}

void TScrollBar::BarScrolled(TScrollCode code, int position) {
    // The reference clears if OnScroll frees the control, and then nothing more is done.
    TComponentRef<TScrollBar> alive;
    alive = this;
    OnScroll(this, code, position);
    if (!alive) return;
    FBar.SetPosition(position);
    // OnChange follows OnScroll for the same move.
    Changed();
}

void TScrollBar::KeyDown(unsigned short& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    TScrollCode code;
    switch (key) {
        case VK_UP:
        case VK_LEFT: code = scLineUp; break;
        case VK_DOWN:
        case VK_RIGHT: code = scLineDown; break;
        case VK_PRIOR: code = scPageUp; break;
        case VK_NEXT: code = scPageDown; break;
        case VK_HOME: code = scTop; break;
        case VK_END: code = scBottom; break;
        default: return;
    }
    // The key is consumed so the form does not act on it as well.
    key = 0;
    // Keyboard steps go through the part, so they are reported like mouse steps.
    FBar.Scroll(code);
}

// The bar fills the control: every press falls on it, and a report may free the control, so
// nothing follows the bar's handling.
void TScrollBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) { FBar.MouseDown(button, shift, {x, y}); }

void TScrollBar::MouseMove(TShiftState, int x, int y) { FBar.MouseMove({x, y}); }

void TScrollBar::MouseUp(TMouseButton, TShiftState, int x, int y) { FBar.MouseUp({x, y}); }

bool TScrollBar::MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    // The base handler gets the wheel first; the bar scrolls only if it declined.
    if (TWinControl::MouseWheel(shift, wheelDelta, mousePos)) return true;
    return FBar.MouseWheel(shift, wheelDelta);
}

void TScrollBar::Paint() { FBar.Paint(PaintCanvas()); }

void TScrollBar::BoundsChanged() {
    TWinControl::BoundsChanged();
    // The part always covers the whole control.
    FBar.SetBounds({0, 0, Width(), Height()});
}

void TScrollBar::EnabledChanged() {
    TWinControl::EnabledChanged();
    if (!Enabled()) FBar.CancelPress();
}

// =============================================================================================
// TCustomScrollingControl

DEFINE_CLASS(TCustomScrollingControl, TCustomControl,
    b.Protected()
     .Property("ScrollBars", &TCustomScrollingControl::ScrollBars, &TCustomScrollingControl::SetScrollBars, ssBoth)
     .Property("HideScrollBars", &TCustomScrollingControl::HideScrollBars,
               &TCustomScrollingControl::SetHideScrollBars, false)
     .Property("BorderStyle", &TCustomScrollingControl::BorderStyle, &TCustomScrollingControl::SetBorderStyle,
               bsSingle))

TCustomScrollingControl::TCustomScrollingControl(TComponent* owner) : TCustomControl(owner) {
    // Nothing to scroll until the subclass says so.
    FHorz.SetParams(0, 0, 0);
    // Empty ranges until UpdateScrollBars sets real ones.
    FVert.SetParams(0, 0, 0);
    // Both parts report through Scrolled, tagged with their orientation.
    FHorz.OnScroll = [this](TScrollCode code, int position) { Scrolled(sbHorizontal, code, position); };
    FVert.OnScroll = [this](TScrollCode code, int position) { Scrolled(sbVertical, code, position); };
    SetColor(clWindow);
    SetBounds(0, 0, 185, 89);
}

void TCustomScrollingControl::SetScrollBars(TScrollStyle v) {
    if (v == FScrollBars) return;
    FScrollBars = v;
    UpdateScrollBars();
    Invalidate();
}

void TCustomScrollingControl::SetHideScrollBars(bool v) {
    if (v == FHideScrollBars) return;
    FHideScrollBars = v;
    UpdateScrollBars();
    Invalidate();
}

void TCustomScrollingControl::SetBorderStyle(TBorderStyle v) {
    if (v == FBorderStyle) return;
    FBorderStyle = v;
    UpdateScrollBars();
    Invalidate();
}

int TCustomScrollingControl::BorderWidth() const {
    if (FBorderStyle == bsNone) return 0;
    return CurrentStyle().EdgeWidth(Ctl3D() ? edSunken : edFlat);
}

TRect TCustomScrollingControl::InsideBorder() const {
    const int b = BorderWidth();
    // The max calls keep the rectangle from inverting when the control is smaller than its border.
    return {b, b, std::max(b, Width() - b), std::max(b, Height() - b)};
}

TCursor TCustomScrollingControl::CursorAt(TPoint p) const {
    // Over the border and the bars the cursor is always the arrow.
    return ClientArea().Contains(p) ? Cursor() : crArrow;
}

TRect TCustomScrollingControl::ClientArea() const {
    TRect r = InsideBorder();
    const int w = CurrentStyle().ScrollBarWidth();
    // Each shown bar takes its width from the right or bottom, never past the opposite side.
    if (FVertShown) r.Right = std::max(r.Left, r.Right - w);
    if (FHorzShown) r.Bottom = std::max(r.Top, r.Bottom - w);
    return r;
}

void TCustomScrollingControl::PlaceScrollBars() {
    const TRect in = InsideBorder(), client = ClientArea();
    // The vertical bar stops at the client bottom, leaving the corner square for Paint.
    FVert.SetBounds(FVertShown ? TRect{client.Right, in.Top, in.Right, client.Bottom} : TRect{});
    FHorz.SetBounds(FHorzShown ? TRect{in.Left, client.Bottom, client.Right, in.Bottom} : TRect{});
}

void TCustomScrollingControl::UpdateScrollBars() {
    // While a form file is read the ranges are not known yet: Loaded lays out.
    if (FLayingOut || ComponentState().Contains(csLoading)) return;
    FLayingOut = true;
    // Done clears the flag on every way out, an exception included.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{FLayingOut};
    const TRect before = ClientArea();
    const bool horzBefore = FHorzShown, vertBefore = FVertShown;
    const int horzFrom = FHorz.Position(), vertFrom = FVert.Position();
    const bool wantHorz = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    const bool wantVert = FScrollBars == ssVertical || FScrollBars == ssBoth;
    // With HideScrollBars the loop starts with no bars and adds only those needed; otherwise every
    // wanted bar is shown.
    FHorzShown = wantHorz && !FHideScrollBars;
    FVertShown = wantVert && !FHideScrollBars;
    for (;;) {
        PlaceScrollBars();
        // Ranges are recomputed each pass for the client area the current bars leave.
        UpdateScrollRanges();
        if (!FHideScrollBars) break;
        // A bar shown only narrows the client area, so bars are only ever added: this ends.
        const bool horz = FHorzShown || (wantHorz && FHorz.NeedsScrolling());
        const bool vert = FVertShown || (wantVert && FVert.NeedsScrolling());
        // For example a needed vertical bar narrows the client, which may need a horizontal bar on
        // the next pass; the pass after that finds nothing new and stops.
        if (horz == FHorzShown && vert == FVertShown) break;
        FHorzShown = horz;
        FVertShown = vert;
    }
    if (FHorzShown != horzBefore || FVertShown != vertBefore) Invalidate();
    if (ClientArea() != before) AlignControls();
    // Positions pulled in by the new ranges are reported as scPosition once layout is done.
    if (FHorz.Position() != horzFrom) Scrolled(sbHorizontal, scPosition, FHorz.Position());
    if (FVert.Position() != vertFrom) Scrolled(sbVertical, scPosition, FVert.Position());
}

void TCustomScrollingControl::Loaded() {
    TCustomControl::Loaded();
    // The layout skipped during loading happens here.
    UpdateScrollBars();
}

void TCustomScrollingControl::BoundsChanged() {
    // Bars and ranges are updated before the base class reacts to the new bounds.
    UpdateScrollBars();
    TCustomControl::BoundsChanged();
}

void TCustomScrollingControl::EnabledChanged() {
    TCustomControl::EnabledChanged();
    if (Enabled()) return;
    FHorz.CancelPress();
    FVert.CancelPress();
    // The press is forgotten, so later moves go to the content again.
    FPressedBar = nullptr;
}

void TCustomScrollingControl::Ctl3DChanged() {
    UpdateScrollBars();
    Invalidate();
}

TScrollBarPart* TCustomScrollingControl::BarAt(TPoint p) {
    // The vertical bar is tested first.
    if (FVertShown && FVert.BoundsRect().Contains(p)) return &FVert;
    if (FHorzShown && FHorz.BoundsRect().Contains(p)) return &FHorz;
    return nullptr;
}

// A bar's report may free the control: nothing of it is touched after the bar has acted.
void TCustomScrollingControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Reset on each press, so Click and DblClick know whether this press fell on a bar.
    FPressOnBar = false;
    if (TScrollBarPart* bar = BarAt({x, y})) {
        FPressOnBar = true;
        FPressedBar = bar;
        bar->MouseDown(button, shift, {x, y});
        return;
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomScrollingControl::MouseMove(TShiftState shift, int x, int y) {
    // While a bar is pressed, every move goes to it, even outside its bounds.
    if (FPressedBar) {
        FPressedBar->MouseMove({x, y});
        return;
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TCustomScrollingControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // The pointer is cleared before the call, so nothing of the control is touched after the bar
    // acts.
    if (TScrollBarPart* bar = std::exchange(FPressedBar, nullptr)) {
        bar->MouseUp({x, y});
        return;
    }
    TCustomControl::MouseUp(button, shift, x, y);
}

void TCustomScrollingControl::Click() {
    // A click on a bar scrolled; it was not a click on the content.
    if (std::exchange(FPressOnBar, false)) return;
    TCustomControl::Click();
}

void TCustomScrollingControl::DblClick() {
    // Unlike Click this leaves the flag set.
    if (FPressOnBar) return;
    TCustomControl::DblClick();
}

bool TCustomScrollingControl::MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    if (TCustomControl::MouseWheel(shift, wheelDelta, mousePos)) return true;
    // Shift turns the wheel sideways.
    const bool horizontal = shift.Contains(ssShift);
    // A hidden bar declines, leaving the wheel to others.
    if (!ScrollBarShown(horizontal ? sbHorizontal : sbVertical)) return false;
    return (horizontal ? FHorz : FVert).MouseWheel(shift, wheelDelta);
}

void TCustomScrollingControl::Paint() {
    TCanvas& c = Canvas();
    const TStyle& style = CurrentStyle();
    if (FBorderStyle != bsNone) style.DrawEdge(c, {0, 0, Width(), Height()}, Ctl3D() ? edSunken : edFlat);
    if (FHorzShown) FHorz.Paint(c);
    if (FVertShown) FVert.Paint(c);
    const TRect client = ClientArea();
    if (FHorzShown && FVertShown) {
        // The square where the bars meet.
        const TRect in = InsideBorder();
        c.Brush().SetColor(clBtnFace);
        // Fills the corner square between the bars, then puts the brush back to the control's
        // colour.
        c.FillRect({client.Right, client.Bottom, in.Right, in.Bottom});
        c.Brush().SetColor(Color());
    }
    // The clip keeps PaintContent off the border and bars; the saved state undoes it afterwards.
    const TCanvas::State saved = c.SaveState();
    c.IntersectClipRect(client);
    PaintContent();
    c.RestoreState(saved);
}

namespace scrollbar {
void Register() { RegisterClasses({&TScrollBar::StaticClass()}); }
}  // namespace scrollbar

}  // namespace korvane
