/*
 * Keeps a value beside each string of the combo box. TValueList stores the values by position,
 * plus a hash table from each value to its first and last position. SetItem adds to both lists or
 * rewrites the text of a known value, and the getters and SetValue map between values, positions
 * and texts. Items changed directly can put the two lists out of step, so positions are checked
 * against the item count.
 */
#include "components/buttons/Zrcombobox.h"

#include "components/buttons/bindkey.h"

#include <algorithm>
#include <cstdint>

namespace korvane {

// =============================================================================================
// TZRComboBox::TValueList

namespace {

// Fibonacci hashing: consecutive values (the usual case) spread over the whole table.
std::size_t SlotOf(int value, std::size_t mask) {
    // The mask keeps the low bits, giving a slot index inside the power-of-two table.
    return (static_cast<std::uint32_t>(value) * 2654435769u) & mask;
}

}  // namespace

const TZRComboBox::TValueList::TSpan* TZRComboBox::TValueList::Find(int value) const {
    if (FSpans.empty()) return nullptr;
    const std::size_t mask = FSpans.size() - 1;
    // Linear probing that wraps with the mask. The table is at most half full, so every miss ends
    // at a free slot.
    for (std::size_t i = SlotOf(value, mask);; i = (i + 1) & mask) {
        const TSpan& s = FSpans[i];
        // A free slot means the value was never appended.
        if (s.first < 0) return nullptr;
        if (s.value == value) return &s;
    }
}

TZRComboBox::TValueList::TSpan& TZRComboBox::TValueList::Slot(int value) {
    const std::size_t mask = FSpans.size() - 1;
    std::size_t i = SlotOf(value, mask);
    while (FSpans[i].first >= 0 && FSpans[i].value != value) i = (i + 1) & mask;
    return FSpans[i];
}

void TZRComboBox::TValueList::Grow() {
    // The new table is twice the size (at least 16 slots), with every slot free. After the swap,
    // each used span from the old table is placed again.
    std::vector<TSpan> old(std::max<std::size_t>(16, FSpans.size() * 2));
    old.swap(FSpans);
    for (const TSpan& s : old)
        if (s.first >= 0) Slot(s.value) = s;
}

void TZRComboBox::TValueList::Append(int value) {
    const int at = Count();
    FValues.push_back(value);
    // Never more than half full: probes stay short.
    if (2 * (static_cast<std::size_t>(at) + 1) > FSpans.size()) Grow();
    TSpan& s = Slot(value);
    // A new value starts and ends at this position; a repeated value only moves its last position.
    if (s.first < 0) s = {value, at, at};
    else s.last = at;
}

void TZRComboBox::TValueList::Clear() {
    FValues.clear();
    FSpans.clear();
}

int TZRComboBox::TValueList::FirstOf(int value) const {
    const TSpan* s = Find(value);
    return s ? s->first : -1;
}

int TZRComboBox::TValueList::LastOf(int value, int limit) const {
    const TSpan* s = Find(value);
    // Returns -1 when the value is absent, or when its first position is already at or past the
    // limit.
    if (!s || s->first >= limit) return -1;
    if (s->last < limit) return s->last;
    // Fewer items than values (the items were changed directly): look below the limit.
    for (int i = std::min(limit, Count()) - 1; i > s->first; --i)
        if (At(i) == value) return i;
    return s->first;
}

// =============================================================================================
// TZRComboBox

DEFINE_CLASS(TZRComboBox, TWideComboBox,
    b.Property("Value", &TZRComboBox::GetValue, &TZRComboBox::SetValue, 0)
     .Property("DBIndex", &TZRComboBox::DBIndex, &TZRComboBox::SetDBIndex, AnsiString()))

TZRComboBox::TZRComboBox(TComponent* owner) : TWideComboBox(owner) {
    SetItemHeight(15);
    SetStyle(csOwnerDrawFixed);
    SetSorted(false);
    SetParentCtl3D(false);
    SetParentFont(false);
    SetCtl3D(true);
    SetBevelInner(bvRaised);
    SetBevelOuter(bvLowered);
    SetBevelKind(bkNone);
    Font().SetName("Microsoft Sans Serif");
    Font().SetHeight(-11);
}

TZRComboBox::~TZRComboBox() = default;

void TZRComboBox::SetDBIndex(const AnsiString& value) { StoreBindKey(FDBIndex, value); }

WideString TZRComboBox::Replace(const WideString& text, const WideString& find, const WideString& with) {
    if (find.empty()) return text;
    WideString result;
    std::size_t from = 0;
    // Example: in "a\r\nb" the break is found at 1. "a" is copied, " / " is added, the search
    // resumes at 3, and "b" is copied, giving "a / b".
    for (std::size_t at = text.find(find); at != WideString::npos; at = text.find(find, from)) {
        result.append(text, from, at - from);
        result += with;
        from = at + find.size();
    }
    result.append(text, from, WideString::npos);
    return result;
}

void TZRComboBox::SetItem(int value, const WideString& text) {
    // Most texts have no line break: they go in as they are, without a copy.
    WideString replaced;
    const WideString* shown = &text;
    if (text.find(u"\r\n") != WideString::npos) {
        replaced = Replace(text, u"\r\n", u" / ");
        shown = &replaced;
    }
    TWideStrings& items = Items();
    // A known value keeps its position: only the text changes, and no value is appended.
    if (const int at = FValues.FirstOf(value); at >= 0) {
        // An item that went away behind the list's back has no text to replace.
        if (at < items.Count()) items.SetStrings(at, *shown);
        return;
    }
    items.Add(*shown);
    if (items.Count() == 1) SetItemIndex(0);
    // Appended after the string, so the value's position equals the new item's index.
    FValues.Append(value);
}

void TZRComboBox::ClearItems() {
    Items().Clear();
    FValues.Clear();
}

void TZRComboBox::CopyItems(const TZRComboBox* source) {
    if (source == this) return;
    if (!source) {
        ClearItems();
        return;
    }
    Items().Assign(source->Items());
    // Copies the positions and the hash table together, so lookups match the copied items.
    FValues = source->FValues;
}

int TZRComboBox::GetValueByIndex(int index) const {
    return index >= 0 && index < FValues.Count() ? FValues.At(index) : 0;
}

int TZRComboBox::GetValueForText(const WideString& text) const {
    const TWideStrings& items = Items();
    for (int i = items.Count() - 1; i >= 0; --i)
        if (items.Strings(i) == text) return GetValueByIndex(i);
    return 0;
}

WideString TZRComboBox::GetText(int value) const {
    const int at = FValues.FirstOf(value);
    return at >= 0 && at < Items().Count() ? Items().Strings(at) : WideString();
}

int TZRComboBox::GetValue() const { return GetValueByIndex(ItemIndex()); }

void TZRComboBox::SetValue(int value) {
    // Using the item count as the limit keeps the result inside the items. With values 3, 5, 3,
    // the value 3 selects position 2, and 7 falls back to position 0.
    const int at = FValues.LastOf(value, Items().Count());
    SetItemIndex(at >= 0 ? at : 0);
}

void TZRComboBox::FollowEnabled() {
    // Also run from CreateParams, so a new window gets the colour of the current enabled state.
    // The text colour is the same in both states.
    SetColor(Enabled() ? clWindow : clBtnFace);
    Font().SetColor(clWindowText);
}

void TZRComboBox::SetEnabled(bool value) {
    TWideComboBox::SetEnabled(value);
    FollowEnabled();
}

void TZRComboBox::CreateParams(TCreateParams& params) {
    TWideComboBox::CreateParams(params);
    FollowEnabled();
}

void TZRComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    TCanvas& c = Canvas();
    // The library's look: the active caption's colours for the selection, grey for all when
    // disabled.
    TColor back = clWindow, ink = clWindowText;
    if (state.Contains(odSelected)) {
        back = clActiveCaption;
        ink = clCaptionText;
    }
    // Checked after the selection, so a disabled list draws its selected item grey as well.
    if (!Enabled()) {
        back = clBtnFace;
        ink = clWindowText;
    }
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(back);
    c.FillRect(rect);
    c.Font().SetColor(ink);
    c.TextRect(rect, rect.Left + 1, rect.Top + 1, Items().Strings(index));
    // Called after the library's own paint, so a handler draws over it.
    if (OnDrawItem) OnDrawItem(this, index, rect, state);
}

namespace Zrcombobox {
void Register() { RegisterComponents("Korvane", {&TZRComboBox::StaticClass()}); }
}  // namespace Zrcombobox

}  // namespace korvane
