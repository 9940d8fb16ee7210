// Lists of items, one a row: the list code that the list box and a combo box's drop-down share.
//
// TCustomListControl shows a list of strings it does not own, one row per item, scrolled by a
// vertical bar that shows only while the rows do not fit. It draws only the rows in view and keeps
// no per-item state, so a list of any length opens and scrolls at the cost of one screen of rows.
// Up, Down, Page Up, Page Down, Home and End move the selection, letters typed quickly after each
// other find an item by its first letters, the mouse selects the row it presses or drags over
// (or, with HotTrack, the row it hovers), the wheel scrolls.
#pragma once

#include "framework/accessibility/parts.h"

#include <chrono>
#include <functional>

#include "framework/core/widestrings.h"
#include "framework/widgets/scrollbar.h"

namespace korvane {

// What an owner-drawn item is: odSelected is bit 0.
enum class TOwnerDrawStateItem {
    odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight, odInactive, odNoAccel,
    odNoFocusRect, odReserved1, odReserved2,
    odComboBoxEdit,  // the item shown in a closed combo box, not in its list
};
using enum TOwnerDrawStateItem;
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
// Sender, item index, the item's rectangle on the sender's canvas, its state.
using TDrawItemEvent = TEvent<TObject*, int, TRect, TOwnerDrawState>;

// A string list that says where it grew or shrank, so that a selection stays on its item.
class TListItems : public TWideStringList {
public:
    // Told before each change: an item goes in at `index` (delta +1) or out (delta -1); Clear
    // tells (-1, 0).
    std::function<void(int index, int delta)> OnItemsMoving;

    void Insert(int index, const WideString& s) override;
    void Delete(int index) override;
    void Clear() override;
};

// Finds an item by the letters the user types: each letter typed within kResetMs of the last one
// lengthens the prefix searched for; the same letter typed again goes on to the next item that
// starts with it. Letters compare without case.
class TTypeAhead {
public:
    static constexpr int kResetMs = 1000;
    // The item `ch` leads to from the item `current` (-1 for none), or -1 when no item matches.
    int Next(const TWideStrings& items, int current, char16_t ch);
    void Reset() { FPrefix.clear(); }

private:
    WideString FPrefix;
    std::chrono::steady_clock::time_point FLast;
};

class TCustomListControl : public TCustomScrollingControl, private IAccPartHost {
    PUBLISHED_CLASS(TCustomListControl)
public:
    explicit TCustomListControl(TComponent* owner);
    ~TCustomListControl() override;

    int Count() const { return FSource ? FSource->Count() : 0; }
    // -1: no selection. Setting it scrolls the item into view; it fires nothing.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);
    // The first row in view.
    int TopIndex() const { return FTopIndex; }
    void SetTopIndex(int index);
    // The height of a row; 0 (the default) takes the font's line height and two pixels. At most
    // kMaxWindowSize.
    int ItemHeight() const;
    void SetItemHeight(int h);
    // Rows that fit whole in the client area (at least 1).
    int RowsInView() const;
    // The row of an item, in control coordinates (outside the client area when not in view).
    TRect ItemRect(int index) const;
    // The item whose row holds a point of the control, or -1.
    int ItemAtPos(TPoint p) const;
    // The selection follows the pointer without a button held (a drop-down list).
    bool HotTrack() const { return FHotTrack; }
    void SetHotTrack(bool v) { FHotTrack = v; }

    // Moves the selection as the navigation key would (Up, Down, Page Up, Page Down, Home, End);
    // false for any other key.
    bool NavigationKey(unsigned short key, TShiftState shift);
    // Moves the selection to the item a typed character leads to; false when none matches.
    bool TypeAhead(char16_t ch);

    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    // A list whose items are its children (a long list's only while in view: kAccAllItemsUpTo); the
    // chosen item is the selected one.
    TAccRole AccRole() const override { return TAccRole::List; }
    int AccChildCount() const override;
    TAccessible* AccChild(int index) const override;
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Selection}; }
    bool AccIsChildSelected(int index) const override { return index >= 0 && AccFirstChild() + index == FItemIndex; }
    bool AccSelectChild(int index) override;

protected:
    // The items shown; the subclass keeps them alive and calls ItemsChanged after each change
    // (and ItemsMoving before an insertion or deletion, to keep the selection on its item).
    void SetItemSource(const TWideStrings* items);
    const TWideStrings* ItemSource() const { return FSource; }
    void ItemsChanged();
    void ItemsMoving(int index, int delta);

    // Draws one item on Canvas(); the default fills the row and writes the text, in the highlight
    // colours when selected. The focus frame follows when the state has odFocused.
    virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
    // Whether the selected row shows the focus frame.
    virtual bool FocusShown() const { return Focused(); }
    // The selection moved by a key, a typed letter or the mouse (not by SetItemIndex).
    virtual void SelectionMoved() {}
    // The left button was released over an item after a press on the list.
    virtual void ItemReleased(int index) { (void)index; }

    void UpdateScrollRanges() override;
    void Scrolled(TScrollBarKind kind, TScrollCode code, int position) override;
    void PaintContent() override;
    void FontChanged() override;
    void EnabledChanged() override;

    // Moves the selection for the user: scrolls it into view, then SelectionMoved when it changed.
    void MoveSelection(int index);

private:
    TAccRole AccPartRole(std::int64_t) const override { return TAccRole::ListItem; }
    WideString AccPartName(std::int64_t key) const override;
    TAccStates AccPartStates(std::int64_t key) const override;
    TRect AccPartBounds(std::int64_t key) const override;
    int AccPartIndex(std::int64_t key) const override;
    TAccActions AccPartActions(std::int64_t) const override { return {TAccAction::Select}; }
    bool AccPartAction(std::int64_t key, TAccAction action) override;
    bool AccPartSetPosition(std::int64_t key, int& position, int& size) const override;
    // The item the first child is: 0, or the top row of a long list.
    int AccFirstChild() const { return Count() > kAccAllItemsUpTo ? FTopIndex : 0; }
    bool AccSelectItem(int index);
    // A long list scrolled: its children are other items now.
    void AccScrolled();
    // The chosen item changed from `before`: listeners hear the selection move.
    void AccSelectionMoved(int before);

    void ScrollIntoView(int index);
    // The item a point dragged over selects: rows above or below the client area scroll one row.
    int DragTarget(TPoint p);

    const TWideStrings* FSource = nullptr;
    int FItemIndex = -1;
    int FTopIndex = 0;
    int FItemHeight = 0;
    bool FHotTrack = false;
    bool FMouseSelecting = false;
    TTypeAhead FTypeAhead;
    mutable TAccParts FAccItems{*this, *this};
};

enum class TListBoxStyle { lbStandard, lbOwnerDrawFixed };
using enum TListBoxStyle;
PUBLISH_ENUM(TListBoxStyle, "TListBoxStyle", {{"lbStandard", 0}, {"lbOwnerDrawFixed", 1}});

// A list box with its own items. A change of the selection by the user fires OnClick (the mouse
// through the click itself, keys and typed letters as they move it).
class TWideCustomListBox : public TCustomListControl {
    PUBLISHED_CLASS(TWideCustomListBox)
public:
    explicit TWideCustomListBox(TComponent* owner);
    ~TWideCustomListBox() override;

    // The texts of the list, one item each.
    TWideStrings& Items() { return FItems; }
    const TWideStrings& Items() const { return FItems; }
    void SetItems(const TWideStrings& items) { FItems.Assign(items); }
    // Sorted lists keep their items in code-unit order, re-sorted after every change (a batch of
    // changes between BeginUpdate and EndUpdate sorts once); the selection stays on its text.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool v);
    // lbOwnerDrawFixed: OnDrawItem draws each item (the standard drawing when it is not assigned).
    TListBoxStyle Style() const { return FStyle; }
    void SetStyle(TListBoxStyle s);

    // An item is drawn (index, rectangle, state) in an owner-drawn style: the handler draws on Canvas().
    TDrawItemEvent OnDrawItem;

    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyPress(char16_t& key) override;

protected:
    void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;

private:
    void ItemsChangedHere();

    TListItems FItems;
    bool FSorted = false;
    TListBoxStyle FStyle = lbStandard;
};

// A scrolling list of texts to choose one from.
class TWideListBox : public TWideCustomListBox {
    PUBLISHED_CLASS(TWideListBox)
public:
    explicit TWideListBox(TComponent* owner);
};

// Sorts a list the way sorted lists and combo boxes keep theirs; returns where the item that was
// at `keep` went (-1 stays -1).
int SortKeeping(TWideStringList& items, int keep);

namespace listbox {
// Makes TWideListBox known to form files.
void Register();
}  // namespace listbox

}  // namespace korvane
