/*
 * Shows strings from a TWideStrings source it does not own, one fixed-height row per item, with
 * FTopIndex as the first row in view and FItemIndex as the selection. Keys, type-ahead letters and
 * the mouse all go through MoveSelection and SetItemIndex, which repaint the old and new rows,
 * scroll the item into view and report to accessibility, where each item is a part keyed by its
 * index. TWideCustomListBox owns a TListItems whose hooks call ItemsMoving before an insertion or
 * deletion and ItemsChangedHere after each change, re-sorting first when Sorted. SortKeeping and
 * TTypeAhead are the helpers for sorting and letter search.
 */
#include "framework/widgets/listbox.h"

#include <algorithm>

#include "framework/graphics/fonts.h"
#include "framework/widgets/style.h"

namespace korvane {

namespace {

// Case folding for the letters people type to find an item: ASCII, Latin-1, basic Greek and
// Cyrillic.
char16_t Fold(char16_t c) {
    // Only capitals are mapped, each by a fixed offset, and everything else comes back unchanged,
    // so comparing Fold of both sides ignores case: 'A' (0x41) becomes 0x61, and 'a' stays 0x61.
    // In the range 0xC0 to 0xDE, only 0xD7 is left as it is.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return static_cast<char16_t>(c + 0x20);
    if (c >= 0x391 && c <= 0x3A9) return static_cast<char16_t>(c + 0x20);
    if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 0x20);
    // This block of sixteen capitals moves by 0x50, unlike the 0x410 block on the line above,
    // which moves by 0x20.
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 0x50);
    return c;
}

// A text shorter than the prefix can never match, and an empty prefix matches every text.
bool StartsWithFolded(const WideString& text, const WideString& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (Fold(text[i]) != Fold(prefix[i])) return false;
    return true;
}

}  // namespace

// =============================================================================================
// TListItems

void TListItems::Insert(int index, const WideString& s) {
    // The notice comes before the base insert, so the listener still sees the old positions. An
    // out-of-range index is passed to the base without a notice.
    if (index >= 0 && index <= Count() && OnItemsMoving) OnItemsMoving(index, 1);
    TWideStringList::Insert(index, s);
}

void TListItems::Delete(int index) {
    // As with Insert, the notice comes before the item goes and is given only for an existing
    // index.
    if (index >= 0 && index < Count() && OnItemsMoving) OnItemsMoving(index, -1);
    TWideStringList::Delete(index);
}

void TListItems::Clear() {
    // The (-1, 0) notice tells the listener to drop its selection and top row together.
    if (OnItemsMoving) OnItemsMoving(-1, 0);
    TWideStringList::Clear();
}

// Finds the kept item again after sorting by its text and by its rank among equal texts. A stable
// sort keeps equal texts in their old order, so text plus rank names one item.
int SortKeeping(TWideStringList& items, int keep) {
    const int n = items.Count();
    bool sorted = true;
    WideString previous;
    // This is a linear pre-check that stops at the first out-of-order pair, so an already sorted
    // list is neither sorted nor searched.
    for (int i = 0; i < n && sorted; ++i) {
        WideString s = items.Strings(i);
        if (i > 0 && s < previous) sorted = false;
        previous = std::move(s);
    }
    // Nothing moved, so the kept index is still right.
    if (sorted) return keep;
    // The sort is stable: the kept item is still the same one among the items equal to it.
    WideString text;
    // The rank counts how many equal texts come before the kept item. Equal texts before and after
    // it keep their order in the sort.
    int rank = 0;
    if (keep >= 0 && keep < n) {
        text = items.Strings(keep);
        for (int i = 0; i < keep; ++i)
            if (items.Strings(i) == text) ++rank;
    }
    items.Sort();
    // An out-of-range keep (for example -1, no selection) has no item to follow and is returned
    // unchanged.
    if (keep < 0 || keep >= n) return keep;
    // This is a lower-bound search for the first item not less than the kept text.
    int lo = 0, hi = n;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (items.Strings(mid) < text) lo = mid + 1;
        else hi = mid;
    }
    // For example, [b, a, b] with keep 2 gives text "b" and rank 1. The sorted list is [a, b, b],
    // the lower bound is 1, and the result is 2: the second "b" is still the kept one.
    return lo + rank;
}

// =============================================================================================
// TTypeAhead

int TTypeAhead::Next(const TWideStrings& items, int current, char16_t ch) {
    // After more than kResetMs with no letter, the search starts again from an empty prefix. FLast
    // is updated even when the list is empty.
    const auto now = std::chrono::steady_clock::now();
    if (now - FLast > std::chrono::milliseconds(kResetMs)) FPrefix.clear();
    FLast = now;
    const int n = items.Count();
    // This is checked after the timer update, so typing into an empty list still counts toward the
    // reset delay.
    if (n == 0) return -1;
    // One letter typed again and again walks through the items starting with it.
    const bool repeated = !FPrefix.empty() && std::all_of(FPrefix.begin(), FPrefix.end(),
                                                          [ch](char16_t c) { return Fold(c) == Fold(ch); });
    // A repeated letter still joins FPrefix, so a different letter typed after "bbb" searches for
    // "bbba".
    WideString prefix;
    int from;
    if (repeated) {
        FPrefix += ch;
        prefix = WideString(1, ch);
        // Each repeat starts past the current item: with items [ba, bb, bc], current 0 and "b"
        // typed twice, the second "b" finds index 1.
        from = current + 1;
    } else {
        FPrefix += ch;
        prefix = FPrefix;
        // A longer prefix may still fit the current item; a first letter looks past it.
        from = FPrefix.size() == 1 ? current + 1 : std::max(current, 0);
    }
    for (int k = 0; k < n; ++k) {
        // This wraps the search around the list. With current -1 and a first letter, from is 0.
        // With current at the last item, from equals n and wraps to 0.
        const int i = ((from + k) % n + n) % n;
        if (StartsWithFolded(items.Strings(i), prefix)) return i;
    }
    // -1 means no item starts with the prefix. The prefix is kept, so the next letter lengthens it
    // further.
    return -1;
}

// =============================================================================================
// TCustomListControl

DEFINE_CLASS(TCustomListControl, TCustomScrollingControl,
    b.Protected().Property("ItemHeight", [](const TCustomListControl& l) { return l.FItemHeight; },
                           &TCustomListControl::SetItemHeight, 0).Maximum(kMaxWindowSize))

TCustomListControl::TCustomListControl(TComponent* owner) : TCustomScrollingControl(owner) {
    // The vertical bar is used alone and is hidden while every row fits.
    SetScrollBars(ssVertical);
    SetHideScrollBars(true);
    SetTabStop(true);
    UpdateScrollBars();
}

// ItemsChanged brings the selection, top row, scroll bars and accessibility children in line with
// the new source.
void TCustomListControl::SetItemSource(const TWideStrings* items) {
    FSource = items;
    ItemsChanged();
}

int TCustomListControl::ItemHeight() const {
    if (FItemHeight > 0) return FItemHeight;
    // An FItemHeight of 0 follows the font: a 14-pixel cell gives 16-pixel rows.
    return Font().Instance().CellHeight() + 2;
}

void TCustomListControl::SetItemHeight(int h) {
    // Negative heights become 0, which returns to the font-based height.
    h = std::clamp(h, 0, kMaxWindowSize);
    if (h == FItemHeight) return;
    FItemHeight = h;
    UpdateScrollBars();
    Invalidate();
}

// Only whole rows count. A 50-pixel client area with 16-pixel rows gives 3, and a client area
// shorter than one row still gives 1, so paging and scrolling always have a positive row count.
int TCustomListControl::RowsInView() const { return std::max(1, ClientArea().Height() / ItemHeight()); }

TRect TCustomListControl::ItemRect(int index) const {
    const TRect client = ClientArea();
    // A long list's far rows lie beyond int's reach: placed in 64 bits, then clamped.
    const int top = ClampToInt(client.Top + (std::int64_t{index} - FTopIndex) * ItemHeight());
    // AddClamped keeps the bottom edge in range when the top is already near the int limit.
    return {client.Left, top, client.Right, AddClamped(top, ItemHeight())};
}

int TCustomListControl::ItemAtPos(TPoint p) const {
    const TRect client = ClientArea();
    // Points outside the client area (on the bar or border) hit no item. Inside it, p.Y minus
    // client.Top is never negative.
    if (!client.Contains(p)) return -1;
    const int index = FTopIndex + (p.Y - client.Top) / ItemHeight();
    // A point below the last item, in the empty part of the list, gives -1.
    return index < Count() ? index : -1;
}

void TCustomListControl::SetItemIndex(int index) {
    // Any index outside the items becomes -1 rather than failing.
    if (index < -1 || index >= Count()) index = -1;
    if (index != FItemIndex) {
        const int before = FItemIndex;
        // Only the old row and the new row are repainted, not the whole list.
        if (FItemIndex >= 0) InvalidateRect(ItemRect(FItemIndex));
        FItemIndex = index;
        if (FItemIndex >= 0) InvalidateRect(ItemRect(FItemIndex));
        // Accessibility is told only when the selection really changed and something is listening.
        if (AccListening()) AccSelectionMoved(before);
    }
    // This runs even when the index did not change, so setting the same index again still brings
    // it into view.
    ScrollIntoView(FItemIndex);
}

TCustomListControl::~TCustomListControl() {
    // Listeners hear of the end of the list before its item parts are dropped.
    AccDestroying();
    FAccItems.Reset();
}

int TCustomListControl::AccChildCount() const {
    // A short list exposes every item as a child. A long list exposes only the rows from FTopIndex
    // down: with 4 whole rows, 5 children, fewer near the end of the list.
    if (Count() <= kAccAllItemsUpTo) return Count();
    // The rows in view, the one cut at the bottom included.
    return std::min(Count() - FTopIndex, RowsInView() + 1);
}

TAccessible* TCustomListControl::AccChild(int index) const {
    // The child index is relative to AccFirstChild, which for a long list is the top row.
    return index >= 0 && index < AccChildCount() ? FAccItems.Part(AccFirstChild() + index) : nullptr;
}

bool TCustomListControl::AccSelectChild(int index) {
    // The item is selected only when the child is in range and AccSelectItem succeeds.
    return index >= 0 && index < AccChildCount() && AccSelectItem(AccFirstChild() + index);
}

bool TCustomListControl::AccSelectItem(int index) {
    // A disabled list refuses selection from accessibility.
    if (index < 0 || index >= Count() || !EffectivelyEnabled()) return false;
    MoveSelection(index);
    // The result is true only if the selection really landed on the item.
    return FItemIndex == index;
}

int TCustomListControl::AccPartIndex(std::int64_t key) const {
    // Keys are item indices. A key maps back to a child number only when the item is among the
    // children exposed now.
    const std::int64_t index = key - AccFirstChild();
    return key < Count() && index >= 0 && index < AccChildCount() ? static_cast<int>(index) : -1;
}

bool TCustomListControl::AccPartSetPosition(std::int64_t key, int& position, int& size) const {
    if (key >= Count()) return false;
    // Positions are 1-based: item 0 is 1 of Count().
    position = static_cast<int>(key) + 1;
    size = Count();
    return true;
}

void TCustomListControl::AccScrolled() {
    // Only a long list's children depend on the scroll position, so only then are listeners told
    // that they changed.
    if (Count() > kAccAllItemsUpTo) AccNotify(TAccEventKind::ChildrenChanged, this);
}

WideString TCustomListControl::AccPartName(std::int64_t key) const {
    // StripAccelChars removes accelerator marks from the name read out for an item. A key past the
    // end gives an empty name.
    return key < Count() ? StripAccelChars(FSource->Strings(static_cast<int>(key))) : WideString();
}

TAccStates TCustomListControl::AccPartStates(std::int64_t key) const {
    if (key >= Count()) return {};
    const int i = static_cast<int>(key);
    TAccStates s{TAccState::Selectable};
    const TAccStates own = AccStates();
    if (own.Contains(TAccState::Enabled)) s << TAccState::Enabled;
    s << TAccState::Visible;
    // An item shows only while the list shows and some of its row overlaps the client area, so
    // rows scrolled away are not Showing.
    if (own.Contains(TAccState::Showing) && ItemRect(i).Intersect(ClientArea()).Height() > 0) s << TAccState::Showing;
    if (i == FItemIndex) {
        s << TAccState::Selected;
        if (own.Contains(TAccState::Focused)) s << TAccState::Focused;
    }
    return s;
}

TRect TCustomListControl::AccPartBounds(std::int64_t key) const {
    const TRect r = ItemRect(static_cast<int>(key));
    // The row is turned from the control's coordinates into screen coordinates through the
    // position of the client origin.
    const TPoint at = ClientToScreen({0, 0});
    return r.Offset(at.X, at.Y);
}

bool TCustomListControl::AccPartAction(std::int64_t key, TAccAction action) {
    return action == TAccAction::Select && AccSelectItem(static_cast<int>(key));
}

void TCustomListControl::AccSelectionMoved(int before) {
    // The old item is notified only if FAccItems.Made returns a part for it.
    if (TAccessible* old = before >= 0 ? FAccItems.Made(before) : nullptr)
        AccNotifyState(old, TAccState::Selected, false);
    AccNotify(TAccEventKind::SelectionChanged, this);
    if (FItemIndex < 0) return;
    TAccessible* item = FAccItems.Part(FItemIndex);
    AccNotifyState(item, TAccState::Selected, true);
    // The keyboard is on the list: the chosen item is what a screen reader says.
    if (Focused()) AccNotify(TAccEventKind::Focus, item);
}

void TCustomListControl::SetTopIndex(int index) {
    // Top rows are limited so the last page is full: with 10 items and 4 rows in view, the top is
    // clamped to 0..6.
    const int top = std::clamp(index, 0, std::max(0, Count() - RowsInView()));
    if (top == FTopIndex) return;
    FTopIndex = top;
    VertScrollBar().SetPosition(top);
    InvalidateRect(ClientArea());
    AccScrolled();
}

void TCustomListControl::ScrollIntoView(int index) {
    if (index < 0) return;
    // Scrolling is the least needed. An item above the view becomes the top row, and one below it
    // becomes the bottom row: index 9 with 4 rows gives top 6.
    if (index < FTopIndex) SetTopIndex(index);
    else if (index >= FTopIndex + RowsInView()) SetTopIndex(index - RowsInView() + 1);
}

void TCustomListControl::MoveSelection(int index) {
    const int before = FItemIndex;
    SetItemIndex(index);
    // SelectionMoved is called only for a real move, so pressing Up on the first item fires
    // nothing.
    if (FItemIndex != before) SelectionMoved();
}

void TCustomListControl::ItemsMoving(int index, int delta) {
    // A delta of 0 comes from Clear: there are no items left, so the selection and top row start
    // over.
    if (delta == 0) {
        FItemIndex = -1;
        FTopIndex = 0;
        return;
    }
    if (FItemIndex < 0) return;
    // An insertion at or above the selected item pushes it down by one: selection 5, insert at 3,
    // selection 6.
    if (delta > 0 && index <= FItemIndex) ++FItemIndex;
    if (delta < 0) {
        // Deleting the selected item clears the selection. Deleting one above it moves it up, so
        // selection 5 becomes 4 after deleting item 2.
        if (index == FItemIndex) FItemIndex = -1;
        else if (index < FItemIndex) --FItemIndex;
    }
}

void TCustomListControl::ItemsChanged() {
    // A selection past the new end is dropped. ItemsMoving has usually kept it on its item
    // already.
    if (FItemIndex >= Count()) FItemIndex = -1;
    // Parts are keyed by index, and after a change an index may name another text, so all parts
    // are dropped.
    FAccItems.Reset();
    AccNotify(TAccEventKind::ChildrenChanged, this);
    // The top row is clamped with the same rule as SetTopIndex, since the list may have shrunk.
    FTopIndex = std::clamp(FTopIndex, 0, std::max(0, Count() - RowsInView()));
    UpdateScrollBars();
    Invalidate();
}

void TCustomListControl::UpdateScrollRanges() {
    const int rows = RowsInView();
    // Positions are top rows: the last page starts where the last row shows at the bottom.
    VertScrollBar().SetParams(0, std::max(0, Count() - 1), rows);
    VertScrollBar().SetSmallChange(1);
    // A page scroll keeps one row of the old view in sight. With one row in view, it still moves
    // by 1.
    VertScrollBar().SetLargeChange(std::max(1, rows - 1));
    VertScrollBar().SetPosition(FTopIndex);
}

void TCustomListControl::Scrolled(TScrollBarKind kind, TScrollCode, int position) {
    // Bar positions are top rows directly. A position equal to the current top causes no repaint.
    if (kind != sbVertical || position == FTopIndex) return;
    FTopIndex = position;
    InvalidateRect(ClientArea());
    AccScrolled();
}

void TCustomListControl::FontChanged() {
    TCustomScrollingControl::FontChanged();
    UpdateScrollBars();
}

void TCustomListControl::EnabledChanged() {
    TCustomScrollingControl::EnabledChanged();
    // A list disabled mid-drag must not go on selecting on later moves.
    FMouseSelecting = false;
}

bool TCustomListControl::NavigationKey(unsigned short key, TShiftState shift) {
    // Alt combinations are left to other handlers, for example a drop-down's Alt+Down.
    if (shift.Contains(ssAlt)) return false;
    // A page is one row less than the view, so the row at the edge stays in sight.
    const int n = Count(), page = std::max(1, RowsInView() - 1);
    int to;
    switch (key) {
        // With no selection, Up and Page Up go to the first item. Down goes there too, since -1 +
        // 1 is 0.
        case VK_UP: to = FItemIndex < 0 ? 0 : FItemIndex - 1; break;
        case VK_DOWN: to = FItemIndex + 1; break;
        case VK_PRIOR: to = FItemIndex < 0 ? 0 : FItemIndex - page; break;
        // With no selection, Page Down goes to row page. With a selection it goes page rows on:
        // with 4 rows in view, from 2 to 5.
        case VK_NEXT: to = FItemIndex < 0 ? page : FItemIndex + page; break;
        case VK_HOME: to = 0; break;
        case VK_END: to = n - 1; break;
        default: return false;
    }
    // A navigation key ends a type-ahead search, so the next letter starts a new prefix.
    FTypeAhead.Reset();
    // The target is clamped to the items, so Down on the last of 3 items asks for 3 and gets 2. An
    // empty list only consumes the key.
    if (n > 0) MoveSelection(std::clamp(to, 0, n - 1));
    return true;
}

bool TCustomListControl::TypeAhead(char16_t ch) {
    // Control characters below 32 (Enter, Tab, Backspace, Escape) are not search letters.
    if (!FSource || ch < 32) return false;
    const int index = FTypeAhead.Next(*FSource, FItemIndex, ch);
    if (index < 0) return false;
    MoveSelection(index);
    return true;
}

void TCustomListControl::KeyDown(unsigned short& key, TShiftState shift) {
    TCustomScrollingControl::KeyDown(key, shift);
    // The base handles the key first. A key it zeroed is skipped, and a key used here is zeroed so
    // no other handler acts on it.
    if (key != 0 && NavigationKey(key, shift)) key = 0;
}

void TCustomListControl::KeyPress(char16_t& key) {
    TCustomScrollingControl::KeyPress(key);
    if (key != 0 && TypeAhead(key)) key = 0;
}

int TCustomListControl::DragTarget(TPoint p) {
    const TRect client = ClientArea();
    // Dragging above the list selects the row just above the view, and SetItemIndex scrolls it in,
    // one row per move.
    if (p.Y < client.Top) return std::max(0, FTopIndex - 1);
    // Dragging below the list selects the row just past the last whole row, clamped to the last
    // item.
    if (p.Y >= client.Bottom) return std::min(Count() - 1, FTopIndex + RowsInView());
    const int at = FTopIndex + (p.Y - client.Top) / ItemHeight();
    // Inside the client area the row under the point is selected, and a point below the last item
    // gives the last item.
    return std::min(at, Count() - 1);
}

void TCustomListControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Presses on the bar or the border belong to the base.
    if (button == mbLeft && ClientArea().Contains({x, y})) {
        // The drag starts even when the press is below the last item, so a later move can still
        // select.
        FMouseSelecting = true;
        const int index = ItemAtPos({x, y});
        if (index >= 0) MoveSelection(index);
    }
    TCustomScrollingControl::MouseDown(button, shift, x, y);
}

void TCustomListControl::MouseMove(TShiftState shift, int x, int y) {
    // With no items, DragTarget would give -1, so a drag over an empty list does nothing.
    if (FMouseSelecting && Count() > 0) {
        MoveSelection(DragTarget({x, y}));
    } else if (FHotTrack && !shift.Contains(ssLeft)) {
        const int index = ItemAtPos({x, y});
        if (index >= 0) MoveSelection(index);
    }
    TCustomScrollingControl::MouseMove(shift, x, y);
}

void TCustomListControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // The drag flag is read and cleared in one step, before the base runs, so a release after a
    // drag begun elsewhere reports nothing.
    const bool selecting = button == mbLeft && std::exchange(FMouseSelecting, false);
    TCustomScrollingControl::MouseUp(button, shift, x, y);
    // Last: what the release does may free the list.
    if (selecting) {
        const int index = ItemAtPos({x, y});
        if (index >= 0) ItemReleased(index);
    }
}

void TCustomListControl::PaintContent() {
    TCanvas& c = Canvas();
    const TRect client = ClientArea();
    const bool enabled = EffectivelyEnabled(), focus = FocusShown();
    const int h = ItemHeight();
    // Only rows from the top row down to the client's bottom edge are visited, so the cost is one
    // screen of rows whatever the length.
    for (int i = FTopIndex, top = client.Top; i < Count() && top < client.Bottom; ++i, top += h) {
        const TRect row{client.Left, top, client.Right, top + h};
        // Rows outside the canvas clip rectangle are skipped, so a partial repaint draws only the
        // rows it touches.
        if (!row.IntersectsWith(c.ClipRect())) continue;
        TOwnerDrawState state;
        if (i == FItemIndex) state << odSelected;
        if (i == FItemIndex && focus) state << odFocused;
        if (!enabled) state << odDisabled;
        // Each item starts from the list's own colours, whatever the one before it left.
        c.Brush().SetColor(Color());
        c.Font().Assign(Font());
        DrawItem(i, row, state);
        // The focus frame is drawn after DrawItem, so owner drawing cannot paint over it.
        if (state.Contains(odFocused)) CurrentStyle().DrawFocus(c, row);
    }
}

void TCustomListControl::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    TCanvas& c = Canvas();
    // A disabled list shows no highlight even on its selected row.
    const bool selected = state.Contains(odSelected) && !state.Contains(odDisabled);
    c.Brush().SetColor(selected ? clHighlight : Color());
    c.FillRect(rect);
    // Grey for disabled comes before the highlight text colour, to match the fill chosen above.
    c.Font().SetColor(state.Contains(odDisabled) ? clGrayText : selected ? clHighlightText : Font().Color());
    // The row is already filled, so the text is drawn without a background of its own.
    c.Brush().SetStyle(bsClear);
    const WideString text = FSource->Strings(index);
    // The text sits two pixels in from the left and is centred vertically: a 16-pixel row with
    // 12-pixel text starts 2 pixels down.
    c.TextRect(rect, rect.Left + 2, rect.Top + (rect.Height() - c.TextHeight(text)) / 2, text);
}

// =============================================================================================
// TWideCustomListBox

DEFINE_CLASS(TWideCustomListBox, TCustomListControl,
    b.Protected()
     .Object("Items", [](const TWideCustomListBox& l) { return const_cast<TWideStrings*>(&l.Items()); })
     .Property("Sorted", &TWideCustomListBox::Sorted, &TWideCustomListBox::SetSorted, false)
     .Property("Style", &TWideCustomListBox::Style, &TWideCustomListBox::SetStyle, lbStandard)
     .Event("OnDrawItem", &TWideCustomListBox::OnDrawItem))

TWideCustomListBox::TWideCustomListBox(TComponent* owner) : TCustomListControl(owner) {
    // This is the default size for a new list box.
    SetBounds(0, 0, 121, 97);
    // The hooks are set before SetItemSource, so every change to FItems from here on keeps the
    // selection and the view in line.
    FItems.OnItemsMoving = [this](int index, int delta) { ItemsMoving(index, delta); };
    FItems.OnChange = [this] { ItemsChangedHere(); };
    // The list shows its own FItems. SetItemSource runs ItemsChanged once for the empty list.
    SetItemSource(&FItems);
}

TWideCustomListBox::~TWideCustomListBox() {
    // The hooks are cleared first, so no change FItems makes after this point calls back into a
    // control being destroyed.
    FItems.OnItemsMoving = nullptr;
    FItems.OnChange = nullptr;
}

void TWideCustomListBox::ItemsChangedHere() {
    if (FSorted) {
        // SortKeeping returns where the selected item went, so the selection follows its text, not
        // its old index.
        const int kept = SortKeeping(FItems, ItemIndex());
        // SetItemIndex is called only on a move, and it also scrolls the moved item into view
        // before ItemsChanged clamps and repaints.
        if (kept != ItemIndex()) SetItemIndex(kept);
    }
    // This runs for unsorted lists too, so every change reaches the control.
    ItemsChanged();
}

void TWideCustomListBox::SetSorted(bool v) {
    if (v == FSorted) return;
    FSorted = v;
    // Turning sorting on sorts at once. Turning it off leaves the items in their current order.
    if (v) ItemsChangedHere();
}

void TWideCustomListBox::SetStyle(TListBoxStyle s) {
    if (s == FStyle) return;
    FStyle = s;
    UpdateScrollBars();
    Invalidate();
}

void TWideCustomListBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    // Owner drawing needs both the style and a handler. Without OnDrawItem the standard drawing is
    // used.
    if (FStyle == lbOwnerDrawFixed && OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    TCustomListControl::DrawItem(index, rect, state);
}

void TWideCustomListBox::KeyDown(unsigned short& key, TShiftState shift) {
    const int before = ItemIndex();
    TCustomListControl::KeyDown(key, shift);
    // The selection is read before and after the key, and OnClick fires only when the key moved
    // it, not for keys that changed nothing.
    if (ItemIndex() != before) TControl::Click();
}

void TWideCustomListBox::KeyPress(char16_t& key) {
    const int before = ItemIndex();
    TCustomListControl::KeyPress(key);
    if (ItemIndex() != before) TControl::Click();
}

DEFINE_CLASS(TWideListBox, TWideCustomListBox,
    b.Publish({"Align", "Anchors", "BorderStyle", "Color", "Ctl3D", "Cursor", "Enabled", "Font", "Hint", "ItemHeight",
               "Items", "ParentColor", "ParentCtl3D", "ParentFont", "ShowHint", "Sorted", "Style", "TabOrder",
               "Visible", "OnClick", "OnDblClick", "OnDrawItem", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
               "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
    b.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true))

TWideListBox::TWideListBox(TComponent* owner) : TWideCustomListBox(owner) {}

namespace listbox {
// Registering TWideListBox lets form files create it by class name.
void Register() { RegisterClasses({&TWideListBox::StaticClass()}); }
}  // namespace listbox

}  // namespace korvane
