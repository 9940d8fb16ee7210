// The combo box: a box showing one item of a list, and the list itself in a pop-up window below
// the box (above it near the screen's bottom) with its own scroll bar.
//
// Styles: csDropDown, editable text (a single-line edit inside the box) with the list of
// suggestions; csDropDownList, a choice among the items only; csOwnerDrawFixed, the same choice
// with every item drawn by DrawItem (OnDrawItem) in rows of ItemHeight.
//
// Keys on the closed box: Alt+Down, Alt+Up or F4 open the list; Up and Down (and, without the
// edit, Left, Right, Page Up, Page Down, Home and End) choose the previous or next item; without
// the edit, typed letters find an item by its first letters. In the open list: the navigation
// keys move the highlight, typed letters find an item, Enter (or Alt+Up, Alt+Down, F4, Tab) takes
// the highlighted item, Escape closes the list and keeps the choice. Mouse: a press on the box (on
// its button with the edit) opens the list, a click on an item or a release after dragging onto
// it takes it, the wheel scrolls the list or, over the focused closed box, steps the choice.
//
// Events: a choice the user makes fires OnSelect, then OnChange, then OnClick, only when the
// choice changed; typing in the edit fires OnChange. Setting ItemIndex, Text or Items from code
// fires none of them. OnDropDown comes before the list opens (a handler may fill it), OnCloseUp
// after it closed.
#pragma once

#include <memory>

#include "framework/widgets/extctrls.h"
#include "framework/widgets/listbox.h"

namespace korvane {

enum class TComboBoxStyle { csDropDown, csDropDownList, csOwnerDrawFixed };
using enum TComboBoxStyle;
PUBLISH_ENUM(TComboBoxStyle, "TComboBoxStyle", {{"csDropDown", 0}, {"csDropDownList", 1}, {"csOwnerDrawFixed", 2}});

enum class TBevelKind { bkNone, bkTile, bkSoft, bkFlat };
using enum TBevelKind;
PUBLISH_ENUM(TBevelKind, "TBevelKind", {{"bkNone", 0}, {"bkTile", 1}, {"bkSoft", 2}, {"bkFlat", 3}});

class TWideCustomEdit;
class TComboEdit;
class TComboList;
class TComboPopup;

class TWideCustomComboBox : public TCustomControl, private IAccPartHost {
    PUBLISHED_CLASS(TWideCustomComboBox)
public:
    explicit TWideCustomComboBox(TComponent* owner);
    ~TWideCustomComboBox() override;

    // The texts of the list, one item each.
    TWideStrings& Items() { return FItems; }
    const TWideStrings& Items() const { return FItems; }
    void SetItems(const TWideStrings& items) { FItems.Assign(items); }
    // -1: nothing chosen. With the edit, the edit shows the item's text.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int index);
    // The edit's text; without the edit, the chosen item's text. Setting it chooses the first item
    // with exactly that text (none when there is no such item).
    WideString Text() const;
    void SetText(const WideString& text);
    // csDropDown lets the user type, csDropDownList only choose; the owner-drawn styles let OnDrawItem draw the items.
    TComboBoxStyle Style() const { return FStyle; }
    void SetStyle(TComboBoxStyle style);
    // Rows the open list shows at most before it scrolls (at least 1).
    int DropDownCount() const { return FDropDownCount; }
    void SetDropDownCount(int count);
    // Sorted items are kept in code-unit order, re-sorted after every change.
    bool Sorted() const { return FSorted; }
    void SetSorted(bool v);
    // The height of a row of the list; 0 (the default) takes the font's line height and two pixels.
    // At most kMaxWindowSize.
    int ItemHeight() const;
    void SetItemHeight(int h);
    // Characters the user may type into the edit; 0 = no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int v);
    bool DroppedDown() const { return FDroppedDown; }
    void SetDroppedDown(bool v);
    // A bevel around the box (the box's own 3-D border lies inside it); bkNone draws none.
    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut b);
    // The bevel around the box when BevelKind is not bkNone.
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut b);
    // Draws a bevel (BevelOuter) around the box instead of the 3-D border.
    TBevelKind BevelKind() const { return FBevelKind; }
    void SetBevelKind(TBevelKind k);

    // The canvas items are drawn on: the open list's while it draws its rows, the box's own
    // otherwise (DrawItem and OnDrawItem handlers draw here).
    TCanvas& Canvas();
    // The edit of csDropDown (nullptr before the style first needs it), and the list once it has
    // been opened (nullptr before).
    TWideCustomEdit* EditControl() const;
    TCustomListControl* ListControl() const;
    // Where the drop-down button lies in the box.
    TRect ButtonRect() const;

    // The text changed, by typing or by choosing an item.
    TNotifyEvent OnChange;
    // The user chose an item from the list.
    TNotifyEvent OnSelect;
    // The list is about to open.
    TNotifyEvent OnDropDown;
    // The list closed.
    TNotifyEvent OnCloseUp;
    // An item is drawn (index, rectangle, state) in an owner-drawn style: the handler draws on Canvas().
    TDrawItemEvent OnDrawItem;

    TRect ClientArea() const override;
    // OnClick means a choice here: a plain click on the box fires nothing.
    void Click() override {}
    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void DoEnter() override;
    void DoExit() override;

    // A combo box whose children are its edit (when it has one) and then its items, the chosen
    // one selected; it expands into its list. Of a long list's items (kAccAllItemsUpTo) only the
    // chosen one is a child: the open list shows the others as they come into view.
    TAccRole AccRole() const override { return TAccRole::ComboBox; }
    WideString AccName() const override;
    TAccStates AccStates() const override;
    int AccChildCount() const override;
    TAccessible* AccChild(int index) const override;
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Selection}; }
    bool AccIsChildSelected(int index) const override {
        return FItemIndex >= 0 && index == ControlCount() + (AccLongList() ? 0 : FItemIndex);
    }
    bool AccSelectChild(int index) override;
    TAccActions AccActions() const override;
    bool AccDoAction(TAccAction action) override;

protected:
    // Draws item `index` in `rect` of Canvas(): OnDrawItem when the style is csOwnerDrawFixed and
    // it is assigned, otherwise the text in the window colours, or the highlight colours when
    // selected. odComboBoxEdit marks the item shown in the closed box.
    virtual void DrawItem(int index, const TRect& rect, TOwnerDrawState state);
    virtual void Change();
    virtual void Select();
    virtual void DropDown();
    virtual void CloseUp();

    void Paint() override;
    void BoundsChanged() override;
    void FontChanged() override;
    void EnabledChanged() override;
    void VisibleChanged() override;
    void Ctl3DChanged() override;

private:
    friend class TComboEdit;
    friend class TComboList;
    friend class TComboPopup;

    TAccRole AccPartRole(std::int64_t) const override { return TAccRole::ListItem; }
    WideString AccPartName(std::int64_t key) const override;
    TAccStates AccPartStates(std::int64_t key) const override;
    TRect AccPartBounds(std::int64_t key) const override;
    int AccPartIndex(std::int64_t key) const override;
    TAccActions AccPartActions(std::int64_t) const override { return {TAccAction::Select}; }
    bool AccPartAction(std::int64_t key, TAccAction action) override;
    bool AccPartSetPosition(std::int64_t key, int& position, int& size) const override;
    bool AccLongList() const { return FItems.Count() > kAccAllItemsUpTo; }
    bool AccChooseItem(int index);

    // A choice by the user: ItemIndex and the text follow, then the events.
    void Choose(int index);
    // Closes the list; with `take`, the highlighted item becomes the choice.
    void CloseList(bool take);
    void ListClosed();
    // Draws one row of the open list through DrawItem on the list's canvas.
    void DrawListItem(TCanvas& canvas, int index, const TRect& rect, TOwnerDrawState state);
    void ItemsChanged();
    void ItemsMoving(int index, int delta);
    void EditChanged();
    void LayoutEdit();
    void ShowItemInEdit();
    // Inside the bevel and the border, at the left of the button.
    TRect FaceRect() const;
    TRect InsideBorder() const;

    TListItems FItems;
    int FItemIndex = -1;
    TComboBoxStyle FStyle = csDropDown;
    int FDropDownCount = 8;
    bool FSorted = false;
    int FItemHeight = 0;
    int FMaxLength = 0;
    bool FDroppedDown = false;
    TBevelCut FBevelInner = bvRaised;
    TBevelCut FBevelOuter = bvLowered;
    TBevelKind FBevelKind = bkNone;
    TComboEdit* FEdit = nullptr;   // a child, owned by this box
    bool FSettingText = false;     // the edit's text is set by code: no OnChange
    bool FFocusInside = false;     // the box or its edit holds the focus
    bool FTracking = false;        // the press that opened the list is still held
    int FWheelRest = 0;            // a partial wheel turn not used yet
    TCanvas* FItemCanvas = nullptr;
    TTypeAhead FTypeAhead;
    mutable TAccParts FAccItems{*this, *this};
    // Last: it shows FItems, so it goes first.
    std::unique_ptr<TComboPopup> FPopup;
};

// An edit with a list that drops down to choose from.
class TWideComboBox : public TWideCustomComboBox {
    PUBLISHED_CLASS(TWideComboBox)
public:
    explicit TWideComboBox(TComponent* owner);
};

namespace combobox {
// Makes TWideComboBox known to form files.
void Register();
}  // namespace combobox

}  // namespace korvane
