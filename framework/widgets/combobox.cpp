/*
 * Implements a combo box whose drop-down list lives in a pop-up window, with an inner edit for the
 * csDropDown style. TComboEdit passes its keys, focus and text changes to the box. TComboList
 * draws the box's own items through DrawListItem, and TComboPopup handles keys inside the open
 * list and reports its closing through ListClosed. The box keeps FItemIndex in step with its
 * items, the edit text and the open list. Every user choice goes through Choose, which fires
 * OnSelect, OnChange and OnClick in that order and stops if a handler destroyed the box. Only
 * SetDroppedDown opens the list, and ListClosed clears FDroppedDown whatever closed it.
 */
#include "framework/widgets/combobox.h"

#include <algorithm>

#include "framework/graphics/fonts.h"
#include "framework/widgets/edits.h"
#include "framework/widgets/style.h"

namespace korvane {

namespace {
// F4, as the fourth of the consecutive function-key codes.
constexpr unsigned short kF4 = VK_F1 + 3;
}

// =============================================================================================
// The parts of a combo box: the edit inside it, the list and the pop-up that holds the list.

// The edit of csDropDown. Its keys go to the box first (the box's KeyDown and KeyPress, and their
// events, see everything typed), and its focus counts as the box's.
class TComboEdit : public TWideCustomEdit {
public:
    explicit TComboEdit(TWideCustomComboBox& combo) : TWideCustomEdit(&combo), FCombo(combo) {
        SetSubComponent(true);
        SetParent(&combo);
        SetTabStop(false);  // the box is the tab stop; it hands the focus on
        SetCtl3D(false);    // its one-line frame lies outside the box's client area, unseen
        SetParentColor(true);
        // The maximum length is copied here once; SetMaxLength keeps it in step afterwards.
        SetMaxLength(combo.MaxLength());
    }

    // Named as its box, whose text it holds.
    WideString AccName() const override { return FCombo.AccName(); }

    void KeyDown(unsigned short& key, TShiftState shift) override {
        // The box sees each key first, and a key it zeroes never reaches the edit. Up and Down are
        // consumed to step through the items, while Left and Right pass on to move the caret.
        FCombo.KeyDown(key, shift);
        if (key != 0) TWideCustomEdit::KeyDown(key, shift);
    }
    void KeyPress(char16_t& key) override {
        // In csDropDown the box's KeyPress returns without consuming, so typed characters land in
        // the edit.
        FCombo.KeyPress(key);
        if (key != 0) TWideCustomEdit::KeyPress(key);
    }
    void DoEnter() override {
        TWideCustomEdit::DoEnter();
        // The edit's focus counts as the box's: the box's DoEnter sets FFocusInside and runs the
        // box's own enter handling.
        FCombo.DoEnter();
    }
    void DoExit() override {
        TWideCustomEdit::DoExit();
        // When the box itself is the active control, the focus has only moved back to it, so the
        // box's DoExit is skipped.
        if (FCombo.ActiveControl() != &FCombo) FCombo.DoExit();
    }
    void DblClick() override {
        TWideCustomEdit::DblClick();
        FCombo.DblClick();
    }
    // The box claims keys for the edit it holds (an in-grid editor's Enter and Escape).
    bool WantsKey(unsigned short key, TShiftState shift) const override {
        return FCombo.WantsKey(key, shift) || TWideCustomEdit::WantsKey(key, shift);
    }

protected:
    void Change() override {
        TWideCustomEdit::Change();
        // User edits reach EditChanged. The box's own SetText calls are filtered out there by
        // FSettingText.
        FCombo.EditChanged();
    }

private:
    TWideCustomComboBox& FCombo;
};

// The open list: the box's own items, drawn by the box's DrawItem, the highlight following the
// pointer.
class TComboList : public TCustomListControl {
public:
    TComboList(TComponent* owner, TWideCustomComboBox& combo) : TCustomListControl(owner), FCombo(combo) {
        SetTabStop(false);
        SetHotTrack(true);
        SetCtl3D(false);  // a one-line frame, as drop-down lists have
        // The list takes the box's FItems as its item source, and the box forwards item moves and
        // changes to it.
        SetItemSource(&combo.FItems);
    }
    using TCustomListControl::ItemsChanged;
    using TCustomListControl::ItemsMoving;

protected:
    bool FocusShown() const override { return true; }
    void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override {
        FCombo.DrawListItem(Canvas(), index, rect, state);
    }
    // Releasing the mouse on a row takes that row and closes the list.
    void ItemReleased(int) override { FCombo.CloseList(true); }

private:
    TWideCustomComboBox& FCombo;
};

class TComboPopup : public TPopupWindow {
public:
    // The popup has no owner. The box holds it in FPopup and dismisses it in its destructor.
    explicit TComboPopup(TWideCustomComboBox& combo) : TPopupWindow(nullptr), FCombo(combo) {
        FList = new TComboList(this, combo);
        FList->SetParent(this);
        FList->SetAlign(alClient);
        // Every close of the popup reports to ListClosed, which is where the box learns the list
        // is shut.
        OnClosePopup = [this] { FCombo.ListClosed(); };
    }
    TComboList& List() { return *FList; }

    bool PopupKeyDown(unsigned short key, TShiftState shift) override {
        const bool alt = shift.Contains(ssAlt);
        switch (key) {
            // Escape closes without taking the highlighted item. Enter and Tab take it, and Tab
            // returns false so the key still moves the focus on.
            case VK_ESCAPE: FCombo.CloseList(false); return true;
            case VK_RETURN: FCombo.CloseList(true); return true;
            case VK_TAB: FCombo.CloseList(true); return false;  // and the focus moves on
            default: break;
        }
        // The keys that open the list also close it and take the highlighted item: F4 without Alt,
        // or Alt with Up or Down.
        if ((key == kF4 && !alt) || (alt && (key == VK_UP || key == VK_DOWN))) {
            FCombo.CloseList(true);
            return true;
        }
        // Other keys go to the list's navigation, whose result says whether the key was used.
        return FList->NavigationKey(key, shift);
    }

    bool PopupChar(char16_t ch) override {
        // Typing goes to the edit when there is one; otherwise it finds an item in the list.
        if (FCombo.Style() == csDropDown) return false;
        FList->TypeAhead(ch);
        return true;
    }

private:
    TWideCustomComboBox& FCombo;
    TComboList* FList;
};

// =============================================================================================
// TWideCustomComboBox

DEFINE_CLASS(TWideCustomComboBox, TCustomControl,
    b.Protected()
     .Property("Style", &TWideCustomComboBox::Style, &TWideCustomComboBox::SetStyle, csDropDown)
     .Object("Items", [](const TWideCustomComboBox& c) { return const_cast<TWideStrings*>(&c.Items()); })
     .Property("ItemIndex", &TWideCustomComboBox::ItemIndex, &TWideCustomComboBox::SetItemIndex, -1)
     // Without the edit the text is the chosen item's: ItemIndex says it.
     .Property("Text", &TWideCustomComboBox::Text, &TWideCustomComboBox::SetText)
     .Stored([](const TWideCustomComboBox& c) { return c.Style() == csDropDown; })
     .Property("DropDownCount", &TWideCustomComboBox::DropDownCount, &TWideCustomComboBox::SetDropDownCount, 8)
     .Property("Sorted", &TWideCustomComboBox::Sorted, &TWideCustomComboBox::SetSorted, false)
     .Property("ItemHeight", [](const TWideCustomComboBox& c) { return c.FItemHeight; },
               &TWideCustomComboBox::SetItemHeight, 0).Maximum(kMaxWindowSize)
     .Property("MaxLength", &TWideCustomComboBox::MaxLength, &TWideCustomComboBox::SetMaxLength, 0)
     .Property("BevelInner", &TWideCustomComboBox::BevelInner, &TWideCustomComboBox::SetBevelInner, bvRaised)
     .Property("BevelOuter", &TWideCustomComboBox::BevelOuter, &TWideCustomComboBox::SetBevelOuter, bvLowered)
     .Property("BevelKind", &TWideCustomComboBox::BevelKind, &TWideCustomComboBox::SetBevelKind, bkNone)
     .Event("OnChange", &TWideCustomComboBox::OnChange)
     .Event("OnSelect", &TWideCustomComboBox::OnSelect)
     .Event("OnDropDown", &TWideCustomComboBox::OnDropDown)
     .Event("OnCloseUp", &TWideCustomComboBox::OnCloseUp)
     .Event("OnDrawItem", &TWideCustomComboBox::OnDrawItem))

TWideCustomComboBox::TWideCustomComboBox(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 145, 21);
    SetTabStop(true);
    SetColor(clWindow);
    // The item list reports moves and changes back, so FItemIndex and the open list follow the
    // items.
    FItems.OnItemsMoving = [this](int index, int delta) { ItemsMoving(index, delta); };
    FItems.OnChange = [this] { ItemsChanged(); };
    // Every box gets an edit whatever its style; LayoutEdit hides it unless the style is
    // csDropDown.
    FEdit = new TComboEdit(*this);
    LayoutEdit();
}

TWideCustomComboBox::~TWideCustomComboBox() {
    // Accessibility parts go first. The item callbacks are then cut, so later clearing of FItems
    // does not call back into a box being destroyed.
    AccDestroying();
    FAccItems.Reset();
    FItems.OnItemsMoving = nullptr;
    FItems.OnChange = nullptr;
    // Closed without a word: nobody is left to hear it.
    if (FPopup) {
        // OnClosePopup is cleared first so that Dismiss does not reach ListClosed or OnCloseUp.
        FPopup->OnClosePopup = nullptr;
        FPopup->Dismiss();
    }
}

TWideCustomEdit* TWideCustomComboBox::EditControl() const { return FEdit; }

// There is a list control only after the popup has been made, on the first drop-down.
TCustomListControl* TWideCustomComboBox::ListControl() const { return FPopup ? &FPopup->List() : nullptr; }

// While a list row is being drawn, Canvas() returns the list's canvas so DrawItem and OnDrawItem
// paint there; otherwise it returns the box's paint canvas.
TCanvas& TWideCustomComboBox::Canvas() { return FItemCanvas ? *FItemCanvas : PaintCanvas(); }

// --- items and the choice ---------------------------------------------------------------------

int TWideCustomComboBox::ItemHeight() const {
    // An ItemHeight of 0 follows the font: a 13-pixel cell gives 15.
    return FItemHeight > 0 ? FItemHeight : Font().Instance().CellHeight() + 2;
}

void TWideCustomComboBox::SetItemHeight(int h) {
    // Negative heights become 0, which means the font-derived height.
    FItemHeight = std::clamp(h, 0, kMaxWindowSize);
    Invalidate();
}

void TWideCustomComboBox::SetItemIndex(int index) {
    // Out-of-range indices clear the choice instead of failing.
    if (index < -1 || index >= FItems.Count()) index = -1;
    const int before = FItemIndex;
    FItemIndex = index;
    // The edit text and the open list are refreshed even when the index is unchanged;
    // accessibility events go out only on a real change.
    ShowItemInEdit();
    if (FDroppedDown) FPopup->List().SetItemIndex(index);
    Invalidate();
    if (before != index && AccListening()) {
        if (TAccessible* old = before >= 0 ? FAccItems.Made(before) : nullptr)
            AccNotifyState(old, TAccState::Selected, false);
        if (index >= 0) AccNotifyState(FAccItems.Part(index), TAccState::Selected, true);
        // A long list's one item child is the chosen item: another one now.
        if (AccLongList()) AccNotify(TAccEventKind::ChildrenChanged, this);
        AccNotify(TAccEventKind::SelectionChanged, this);
        AccNotify(TAccEventKind::NameChanged, this);
    }
}

WideString TWideCustomComboBox::AccName() const {
    // The name falls back from the control's own name to its hint, then to the current text.
    WideString name = TCustomControl::AccName();
    if (name.empty()) name = Hint();
    if (name.empty()) name = Text();
    return name;
}

TAccStates TWideCustomComboBox::AccStates() const {
    // The box is always expandable. It is Expanded while the list is open, and Focused while the
    // focus is anywhere inside it, the edit included.
    TAccStates s = TCustomControl::AccStates() + TAccStates{TAccState::Expandable};
    if (FDroppedDown) s << TAccState::Expanded;
    if (FFocusInside) s << TAccState::Focused;
    return s;
}

int TWideCustomComboBox::AccChildCount() const {
    // Child controls come first, then the items. A long list exposes only the chosen item, or none
    // when nothing is chosen: with one control and 5 items the count is 6, or 2 for a long list
    // with a choice.
    return ControlCount() + (!AccLongList() ? FItems.Count() : FItemIndex >= 0 ? 1 : 0);
}

TAccessible* TWideCustomComboBox::AccChild(int index) const {
    if (index < 0) return nullptr;
    if (index < ControlCount()) return Controls(index);
    index -= ControlCount();
    if (AccLongList()) return index == 0 && FItemIndex >= 0 ? FAccItems.Part(FItemIndex) : nullptr;
    return index < FItems.Count() ? FAccItems.Part(index) : nullptr;
}

bool TWideCustomComboBox::AccSelectChild(int index) {
    // The index is made relative to the first item child. For a long list, the one item child
    // stands for FItemIndex, so selecting it chooses the current item again.
    index -= ControlCount();
    if (index < 0 || index >= AccChildCount() - ControlCount()) return false;
    return AccChooseItem(AccLongList() ? FItemIndex : index);
}

bool TWideCustomComboBox::AccChooseItem(int index) {
    // Refuses out-of-range items and a disabled box.
    if (index < 0 || index >= FItems.Count() || !EffectivelyEnabled()) return false;
    Choose(index);
    return true;
}

TAccActions TWideCustomComboBox::AccActions() const {
    return TCustomControl::AccActions() +
           TAccActions{TAccAction::Press, FDroppedDown ? TAccAction::Collapse : TAccAction::Expand};
}

bool TWideCustomComboBox::AccDoAction(TAccAction action) {
    switch (action) {
        // Press toggles the list. Expand and Collapse report whether the list ended up in the
        // wanted state, which fails when the box is disabled or not showing.
        case TAccAction::Press: SetDroppedDown(!FDroppedDown); return true;
        case TAccAction::Expand: SetDroppedDown(true); return FDroppedDown;
        case TAccAction::Collapse: SetDroppedDown(false); return !FDroppedDown;
        default: return TCustomControl::AccDoAction(action);
    }
}

WideString TWideCustomComboBox::AccPartName(std::int64_t key) const {
    // Keys are item indices; out-of-range keys get an empty name.
    return key < FItems.Count() ? FItems.Strings(static_cast<int>(key)) : WideString();
}

TAccStates TWideCustomComboBox::AccPartStates(std::int64_t key) const {
    if (key >= FItems.Count()) return {};
    // Every item is Selectable and Visible. Enabled follows the box, and Selected marks
    // FItemIndex.
    TAccStates s{TAccState::Selectable, TAccState::Visible};
    if (EffectivelyEnabled()) s << TAccState::Enabled;
    if (key == FItemIndex) s << TAccState::Selected;
    return s;
}

TRect TWideCustomComboBox::AccPartBounds(std::int64_t key) const {
    // While the list is open the item is where its row shows.
    if (FDroppedDown && key < FItems.Count()) {
        const TCustomListControl& list = FPopup->List();
        const TRect r = list.ItemRect(static_cast<int>(key));
        const TPoint at = list.ClientToScreen({0, 0});
        return r.Offset(at.X, at.Y);
    }
    // A closed list gives empty bounds.
    return {};
}

int TWideCustomComboBox::AccPartIndex(std::int64_t key) const {
    if (key >= FItems.Count()) return -1;
    // Items come after the controls. In a long list only the chosen item has a position, the first
    // one after the controls.
    if (AccLongList()) return key == FItemIndex ? ControlCount() : -1;
    return ControlCount() + static_cast<int>(key);
}

bool TWideCustomComboBox::AccPartAction(std::int64_t key, TAccAction action) {
    return action == TAccAction::Select && AccChooseItem(static_cast<int>(key));
}

bool TWideCustomComboBox::AccPartSetPosition(std::int64_t key, int& position, int& size) const {
    if (key >= FItems.Count()) return false;
    // Positions are 1-based: item 0 of 5 is 1 of 5.
    position = static_cast<int>(key) + 1;
    size = FItems.Count();
    return true;
}

void TWideCustomComboBox::ShowItemInEdit() {
    // Only the edit style shows the item as text. FSettingText stops EditChanged from treating the
    // change as typing and firing OnChange.
    if (FStyle != csDropDown || !FEdit) return;
    FSettingText = true;
    FEdit->SetText(FItemIndex >= 0 ? FItems.Strings(FItemIndex) : WideString());
    FSettingText = false;
    // A focused edit gets its text selected, so the next keystroke replaces it.
    if (FEdit->Focused()) FEdit->SelectAll();
}

WideString TWideCustomComboBox::Text() const {
    // With the edit, the text is whatever was typed, which need not be an item.
    if (FStyle == csDropDown && FEdit) return FEdit->Text();
    return FItemIndex >= 0 ? FItems.Strings(FItemIndex) : WideString();
}

void TWideCustomComboBox::SetText(const WideString& text) {
    if (FStyle != csDropDown || !FEdit) {
        // Without the edit, setting the text selects the matching item; SetItemIndex turns any
        // out-of-range result into -1.
        SetItemIndex(FItems.IndexOf(text));
        return;
    }
    FSettingText = true;
    FEdit->SetText(text);
    FSettingText = false;
    // The index follows the text directly rather than through SetItemIndex, so the edit is not
    // rewritten and no accessibility events are sent.
    FItemIndex = FItems.IndexOf(text);
    if (FDroppedDown) FPopup->List().SetItemIndex(FItemIndex);
    Invalidate();
}

void TWideCustomComboBox::EditChanged() {
    // Skips changes the box made itself.
    if (FSettingText) return;
    // Typed text that is an item's text chooses that item.
    FItemIndex = FItems.IndexOf(FEdit->Text());
    // The open list follows only a match; unmatched text leaves the highlight where it was.
    if (FDroppedDown && FItemIndex >= 0) FPopup->List().SetItemIndex(FItemIndex);
    // OnChange fires for each typed change, but OnSelect comes only through Choose.
    Change();
}

void TWideCustomComboBox::Choose(int index) {
    if (index < 0 || index >= FItems.Count()) return;
    // Choosing the current item again does nothing unless the edit text has drifted from it.
    // Picking that item after typing therefore still restores its text.
    if (index == FItemIndex && Text() == FItems.Strings(index)) return;
    SetItemIndex(index);
    // Any event handler may destroy the box, so the reference is checked after each event before
    // the next one fires.
    TComponentRef<TWideCustomComboBox> alive;
    alive = this;
    Select();
    if (!alive) return;
    Change();
    if (!alive) return;
    TControl::Click();
}

void TWideCustomComboBox::ItemsMoving(int index, int delta) {
    // A delta of 0 clears the choice. Otherwise the index moves by one whatever the delta's size:
    // inserting at 2 while item 5 is chosen gives 6, deleting item 5 clears it, and deleting item
    // 2 gives 4.
    if (delta == 0) FItemIndex = -1;
    else if (FItemIndex >= 0) {
        if (delta > 0 && index <= FItemIndex) ++FItemIndex;
        if (delta < 0 && index == FItemIndex) FItemIndex = -1;
        else if (delta < 0 && index < FItemIndex) --FItemIndex;
    }
    // Once made, the popup's list is kept in step even while it is closed.
    if (FPopup) FPopup->List().ItemsMoving(index, delta);
}

void TWideCustomComboBox::ItemsChanged() {
    // Kept cheap: filling a list calls it once per item.
    if (FSorted) FItemIndex = SortKeeping(FItems, FItemIndex);
    // An index left past the end after removals is cleared.
    if (FItemIndex >= FItems.Count()) FItemIndex = -1;
    if (FDroppedDown) FPopup->List().ItemsChanged();
    Invalidate();
    // Accessible item parts are dropped, because their keys are item indices that may now name
    // other items.
    if (FAccItems.Count()) FAccItems.Reset();
    AccNotify(TAccEventKind::ChildrenChanged, this);
}

void TWideCustomComboBox::SetStyle(TComboBoxStyle style) {
    if (style == FStyle) return;
    // The text is read before the style changes, since Text() depends on the style. It carries
    // into the edit when switching to csDropDown.
    const WideString text = Text();
    const bool editFocused = FEdit && FEdit->Focused();
    FStyle = style;
    if (FStyle == csDropDown) {
        if (!FEdit) FEdit = new TComboEdit(*this);
        FSettingText = true;
        FEdit->SetText(text);
        FSettingText = false;
    }
    LayoutEdit();
    // If the focus was in the edit that is now hidden, it moves to the box itself.
    if (editFocused && FStyle != csDropDown) SetFocus();
    Invalidate();
}

// At least one row.
void TWideCustomComboBox::SetDropDownCount(int count) { FDropDownCount = std::max(count, 1); }

void TWideCustomComboBox::SetSorted(bool v) {
    if (v == FSorted) return;
    FSorted = v;
    // Turning sorting on sorts at once; turning it off leaves the current order.
    if (v) ItemsChanged();
}

void TWideCustomComboBox::SetMaxLength(int v) {
    // Negative lengths become 0.
    FMaxLength = std::max(v, 0);
    if (FEdit) FEdit->SetMaxLength(FMaxLength);
}

void TWideCustomComboBox::SetBevelInner(TBevelCut b) {
    FBevelInner = b;
    LayoutEdit();
    Invalidate();
}

void TWideCustomComboBox::SetBevelOuter(TBevelCut b) {
    FBevelOuter = b;
    LayoutEdit();
    Invalidate();
}

void TWideCustomComboBox::SetBevelKind(TBevelKind k) {
    FBevelKind = k;
    LayoutEdit();
    Invalidate();
}

void TWideCustomComboBox::Change() { OnChange(this); }

void TWideCustomComboBox::Select() { OnSelect(this); }

void TWideCustomComboBox::DropDown() { OnDropDown(this); }

void TWideCustomComboBox::CloseUp() { OnCloseUp(this); }

// --- the list -----------------------------------------------------------------------------------

void TWideCustomComboBox::SetDroppedDown(bool v) {
    if (v == FDroppedDown) return;
    if (!v) {
        CloseList(false);
        return;
    }
    // A disabled or hidden box does not open.
    if (!EffectivelyEnabled() || !Showing()) return;
    TComponentRef<TWideCustomComboBox> alive;
    alive = this;
    // OnDropDown may destroy the box, open the list itself or hide the box, so each of these is
    // checked before going on.
    DropDown();
    if (!alive || FDroppedDown || !Showing()) return;
    // The popup is made on the first drop-down and reused after that.
    if (!FPopup) FPopup = std::make_unique<TComboPopup>(*this);
    TComboList& list = FPopup->List();
    FPopup->Font().Assign(Font());
    list.SetColor(Color());
    list.SetItemHeight(ItemHeight());
    // Only rows that show cost anything: the list is as long as DropDownCount at most.
    const int rows = std::clamp(FItems.Count(), 1, FDropDownCount);
    const int frame = 2 * CurrentStyle().EdgeWidth(edFlat);
    // The popup is as wide as the box. The 64-bit product keeps a very large ItemHeight from
    // overflowing before ClampToInt.
    FPopup->SetBounds(0, 0, Width(), ClampToInt(std::int64_t{rows} * ItemHeight() + frame));
    list.ItemsChanged();
    list.SetTopIndex(0);
    list.SetItemIndex(FItemIndex);
    // Below the box, or above it when the screen ends first.
    TPoint at = ClientToScreen({0, Height()});
    // If the list would run past the bottom of the screen it goes above the box, unless that would
    // pass the top, in which case it stays below.
    if (at.Y + FPopup->Height() > Display().ScreenSize().cy) {
        const int above = ClientToScreen({0, 0}).Y - FPopup->Height();
        if (above >= 0) at.Y = above;
    }
    FDroppedDown = true;
    Invalidate();
    FPopup->Popup(RootWindow(), at);
    AccNotifyState(this, TAccState::Expanded, true);
}

void TWideCustomComboBox::CloseList(bool take) {
    if (!FDroppedDown) return;
    // The highlighted row is read before closing, because ClosePopup leads to ListClosed and
    // OnCloseUp, whose handlers may change or destroy the box.
    const int index = FPopup->List().ItemIndex();
    TComponentRef<TWideCustomComboBox> alive;
    alive = this;
    FPopup->ClosePopup();
    // Choose ignores -1, so taking with no row highlighted changes nothing.
    if (alive && take) Choose(index);
}

void TWideCustomComboBox::ListClosed() {
    // Runs from the popup's close callback whatever closed the popup, so the open state and any
    // drag are cleared here.
    FDroppedDown = false;
    FTracking = false;
    Invalidate();
    AccNotifyState(this, TAccState::Expanded, false);
    CloseUp();
}

void TWideCustomComboBox::DrawListItem(TCanvas& canvas, int index, const TRect& rect, TOwnerDrawState state) {
    // The guard puts the previous canvas back when DrawItem returns or throws. Nested calls are
    // restored rather than cleared.
    struct Restore {
        TCanvas*& slot;
        TCanvas* value;
        ~Restore() { slot = value; }
    } restore{FItemCanvas, FItemCanvas};
    FItemCanvas = &canvas;
    DrawItem(index, rect, state);
}

// --- input --------------------------------------------------------------------------------------

void TWideCustomComboBox::KeyDown(unsigned short& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    // The base handler may already have consumed the key.
    if (key == 0) return;
    const bool alt = shift.Contains(ssAlt);
    // Alt with Up or Down, or F4 without Alt or Ctrl, toggles the list.
    if ((alt && (key == VK_DOWN || key == VK_UP)) || (key == kF4 && !alt && !shift.Contains(ssCtrl))) {
        key = 0;
        SetDroppedDown(!FDroppedDown);
        return;
    }
    // Other Alt or Ctrl combinations are left alone.
    if (alt || shift.Contains(ssCtrl)) return;
    // A page is one row less than the list shows: with DropDownCount 8, a page is 7.
    const int n = FItems.Count(), page = std::max(1, FDropDownCount - 1);
    const bool edit = FStyle == csDropDown;
    int to;
    switch (key) {
        case VK_UP: to = FItemIndex - 1; break;
        case VK_DOWN: to = FItemIndex + 1; break;
        case VK_PRIOR: to = FItemIndex - page; break;
        case VK_NEXT: to = FItemIndex + page; break;
        // Left, Right, Home and End move the edit's caret when there is one.
        case VK_LEFT:
            if (edit) return;
            to = FItemIndex - 1;
            break;
        case VK_RIGHT:
            if (edit) return;
            to = FItemIndex + 1;
            break;
        case VK_HOME:
            if (edit) return;
            to = 0;
            break;
        case VK_END:
            if (edit) return;
            to = n - 1;
            break;
        default: return;
    }
    key = 0;
    // Any navigation key restarts type-ahead.
    FTypeAhead.Reset();
    // The key is consumed even when there are no items. Steps are clamped to the list: Down on the
    // last item stays put, and End with 10 items chooses 9.
    if (n == 0) return;
    // Nothing chosen yet: any step starts at the first item.
    Choose(FItemIndex < 0 ? 0 : std::clamp(to, 0, n - 1));
}

void TWideCustomComboBox::KeyPress(char16_t& key) {
    TCustomControl::KeyPress(key);
    // Type-ahead works only without the edit, and control characters below space are left alone.
    if (key == 0 || FStyle == csDropDown || key < 32) return;
    const char16_t typed = key;
    key = 0;
    // FTypeAhead returns the next match counting from the current item, or a negative value when
    // there is none.
    const int index = FTypeAhead.Next(FItems, FItemIndex, typed);
    if (index >= 0) Choose(index);
}

void TWideCustomComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        // A left click focuses the box first.
        if (!FFocusInside && CanFocus()) SetFocus();
        // Without the edit, a click anywhere on the box toggles the list; with it, only clicks on
        // the drop-down button do.
        if (FStyle != csDropDown || ButtonRect().Contains({x, y})) {
            if (FDroppedDown) {
                CloseList(false);
            } else {
                SetDroppedDown(true);
                // Tracking starts only if the list really opened, so that a drag onto it can pick
                // a row.
                FTracking = FDroppedDown;
            }
        }
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TWideCustomComboBox::MouseMove(TShiftState shift, int x, int y) {
    // Dragging from the box onto the list it opened highlights the row under the pointer.
    if (FTracking && FDroppedDown) {
        TComboList& list = FPopup->List();
        // Box coordinates are taken through screen coordinates into list coordinates.
        const int index = list.ItemAtPos(list.ScreenToClient(ClientToScreen({x, y})));
        if (index >= 0) list.SetItemIndex(index);
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TWideCustomComboBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // The exchange clears tracking on every left release.
    const bool tracking = button == mbLeft && std::exchange(FTracking, false);
    TComponentRef<TWideCustomComboBox> alive;
    alive = this;
    // The base handler runs first and may destroy the box.
    TCustomControl::MouseUp(button, shift, x, y);
    if (!alive || !tracking || !FDroppedDown) return;
    // ... and releasing it there takes that row; a release on the box leaves the list open.
    TComboList& list = FPopup->List();
    const int index = list.ItemAtPos(list.ScreenToClient(ClientToScreen({x, y})));
    if (index < 0) return;
    list.SetItemIndex(index);
    CloseList(true);
}

bool TWideCustomComboBox::MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    if (TCustomControl::MouseWheel(shift, wheelDelta, mousePos)) return true;
    // An open list, or an unfocused or empty box, leaves the wheel to others.
    if (FDroppedDown || !FFocusInside || FItems.Count() == 0) return false;
    FWheelRest += wheelDelta;
    // Deltas build up until a full notch, so two half-notch deltas make one step and any remainder
    // carries over. A forward notch moves towards the first item.
    const int notches = FWheelRest / kWheelNotch;
    FWheelRest -= notches * kWheelNotch;
    if (notches != 0) Choose(std::clamp((FItemIndex < 0 ? 0 : FItemIndex) - notches, 0, FItems.Count() - 1));
    return true;
}

void TWideCustomComboBox::DoEnter() {
    // With the edit, the focus goes on into it; its DoEnter comes back here.
    if (FStyle == csDropDown && FEdit && !FEdit->Focused() && FEdit->CanFocus()) {
        FEdit->SetFocus();
        return;
    }
    // FFocusInside keeps a second enter, such as the edit's DoEnter arriving after the box's, from
    // running the base handler twice.
    if (std::exchange(FFocusInside, true)) return;
    Invalidate();
    TCustomControl::DoEnter();
}

void TWideCustomComboBox::DoExit() {
    if (FEdit && ActiveControl() == FEdit) return;  // into its own edit: still inside
    // Only the first exit counts.
    if (!std::exchange(FFocusInside, false)) return;
    // Leftover wheel movement is dropped.
    FWheelRest = 0;
    Invalidate();
    TComponentRef<TWideCustomComboBox> alive;
    alive = this;
    // Leaving the box closes the list without taking its highlight.
    CloseList(false);
    if (alive) TCustomControl::DoExit();
}

// --- layout and painting ------------------------------------------------------------------------

TRect TWideCustomComboBox::InsideBorder() const {
    const TStyle& style = CurrentStyle();
    TRect r{0, 0, Width(), Height()};
    // When a bevel kind is set, each bevel cut present takes one pixel, and then the style's edge
    // width comes off.
    if (FBevelKind != bkNone)
        for (TBevelCut cut : {FBevelOuter, FBevelInner})
            if (cut != bvNone) r = r.Inflate(-1, -1);
    const int b = style.EdgeWidth(Ctl3D() ? edSunken : edFlat);
    r = r.Inflate(-b, -b);
    // Clamped so that a box too small for its borders gives an empty rectangle, not an inverted
    // one.
    r.Right = std::max(r.Left, r.Right);
    r.Bottom = std::max(r.Top, r.Bottom);
    return r;
}

TRect TWideCustomComboBox::ButtonRect() const {
    const TRect in = InsideBorder();
    // The button takes the style's width from the right side, but never more than the inside.
    return {std::max(in.Left, in.Right - CurrentStyle().DropDownButtonWidth()), in.Top, in.Right, in.Bottom};
}

TRect TWideCustomComboBox::FaceRect() const {
    TRect r = InsideBorder();
    r.Right = ButtonRect().Left;
    return r;
}

TRect TWideCustomComboBox::ClientArea() const {
    // The edit's text line: the edit's own frame lies just outside it, where it is not shown.
    const TRect face = FaceRect();
    const int cell = Font().Instance().CellHeight();
    // The text line is centred in the face, with the area starting one pixel above it: a 17-pixel
    // face with a 13-pixel cell gives textTop at face.Top + 2 and an area from face.Top + 1.
    const int textTop = face.Top + std::max(0, (face.Height() - cell) / 2);
    return {face.Left, std::min(face.Bottom, std::max(face.Top, textTop - 1)), face.Right, face.Bottom};
}

void TWideCustomComboBox::LayoutEdit() {
    if (!FEdit) return;
    const TRect area = ClientArea();
    // The edit is offset by -1 and made 2 pixels larger, so only its text area shows inside the
    // box.
    FEdit->SetBounds(-1, -1, area.Width() + 2, area.Height() + 2);
    FEdit->SetVisible(FStyle == csDropDown);
}

void TWideCustomComboBox::BoundsChanged() {
    TCustomControl::BoundsChanged();
    LayoutEdit();
}

void TWideCustomComboBox::FontChanged() {
    TCustomControl::FontChanged();
    LayoutEdit();
}

void TWideCustomComboBox::Ctl3DChanged() {
    LayoutEdit();
    Invalidate();
}

void TWideCustomComboBox::EnabledChanged() {
    TCustomControl::EnabledChanged();
    // Disabling ends any drag and closes the list.
    if (!Enabled()) {
        FTracking = false;
        CloseList(false);
    }
}

void TWideCustomComboBox::VisibleChanged() {
    TCustomControl::VisibleChanged();
    if (!Visible()) CloseList(false);
}

void TWideCustomComboBox::Paint() {
    TCanvas& c = PaintCanvas();
    const TStyle& style = CurrentStyle();
    const bool enabled = EffectivelyEnabled();
    TRect r{0, 0, Width(), Height()};
    // The outer cut is drawn before the inner, each narrowing r, and the sunken or flat edge is
    // then drawn inside them.
    if (FBevelKind != bkNone)
        for (TBevelCut cut : {FBevelOuter, FBevelInner}) {
            if (cut == bvRaised) r = style.DrawEdge(c, r, edRaisedInner);
            else if (cut == bvLowered) r = style.DrawEdge(c, r, edSunkenOuter);
            else if (cut == bvSpace) r = r.Inflate(-1, -1);
        }
    style.DrawEdge(c, r, Ctl3D() ? edSunken : edFlat);
    TElementStates states;
    if (FDroppedDown) states << esPressed;
    if (!enabled) states << esDisabled;
    style.DrawElement(c, ButtonRect(), seComboButton, states);
    const TRect face = FaceRect();
    c.Brush().SetColor(Color());
    c.FillRect(face);
    if (FStyle == csDropDown) return;  // the edit shows the text

    const TRect item = face.Inflate(-1, -1);
    // The item shows as focused and highlighted only while the list is closed.
    const bool focused = Focused() && !FDroppedDown;
    if (FItemIndex >= 0 && !item.IsEmpty()) {
        TOwnerDrawState state{odComboBoxEdit};
        if (focused) state << odSelected << odFocused;
        if (!enabled) state << odDisabled;
        // Clipping to the item keeps owner drawing off the button and border, and the saved state
        // puts the clip back afterwards.
        const TCanvas::State saved = c.SaveState();
        c.IntersectClipRect(item);
        DrawItem(FItemIndex, item, state);
        c.RestoreState(saved);
    }
    if (focused && !item.IsEmpty()) style.DrawFocus(c, item);
}

void TWideCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    // OnDrawItem replaces the default drawing only for csOwnerDrawFixed.
    if (FStyle == csOwnerDrawFixed && OnDrawItem) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    TCanvas& c = Canvas();
    // Disabled overrides selected: a disabled item keeps the normal background and gets greyed
    // text.
    const bool selected = state.Contains(odSelected) && !state.Contains(odDisabled);
    c.Brush().SetColor(selected ? clHighlight : Color());
    c.FillRect(rect);
    c.Font().SetColor(state.Contains(odDisabled) ? clGrayText : selected ? clHighlightText : Font().Color());
    c.Brush().SetStyle(bsClear);
    const WideString text = FItems.Strings(index);
    // The text is indented 2 pixels and centred vertically, and TextRect clips it to the row.
    c.TextRect(rect, rect.Left + 2, rect.Top + (rect.Height() - c.TextHeight(text)) / 2, text);
}

// =============================================================================================

DEFINE_CLASS(TWideComboBox, TWideCustomComboBox,
    b.Publish({"Align", "Anchors", "BevelInner", "BevelKind", "BevelOuter", "Color", "Ctl3D", "Cursor",
               "DropDownCount", "Enabled", "Font", "Hint", "ItemHeight", "MaxLength", "ParentColor", "ParentCtl3D",
               "ParentFont", "ShowHint", "Sorted", "Style", "TabOrder", "Visible", "Items", "ItemIndex", "Text",
               "OnChange", "OnClick", "OnCloseUp", "OnDrawItem", "OnDropDown", "OnEnter", "OnExit", "OnKeyDown",
               "OnKeyPress", "OnKeyUp", "OnSelect"});
    b.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true))

TWideComboBox::TWideComboBox(TComponent* owner) : TWideCustomComboBox(owner) {}

namespace combobox {
// Registers the TWideComboBox class with the framework.
void Register() { RegisterClasses({&TWideComboBox::StaticClass()}); }
}  // namespace combobox

}  // namespace korvane
