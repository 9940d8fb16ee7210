// The window of an open pop-up menu, and of each submenu opened from it.
//
// Items show their caption (accelerator ampersands stripped), their shortcut at the right, a check
// mark or a radio dot when checked, an arrow when they hold a submenu; separators are etched lines;
// disabled items are embossed and cannot be chosen. Up, Down, Home and End move the selection,
// Right or Enter open a submenu, Left or Escape close one level, Enter or a click runs an item,
// and an item's accelerator letter runs it. Running an item closes every menu first.
#pragma once

#include "framework/accessibility/parts.h"
#include "framework/controls/application.h"
#include "framework/controls/menus.h"

namespace korvane {

class TMenuWindow : public TPopupWindow, private IAccPartHost {
    PUBLISHED_CLASS(TMenuWindow)
public:
    // A window listing the items of `parent`; `parentMenu` is the window it opened from, if any.
    TMenuWindow(TMenuItem& parent, TMenuWindow* parentMenu);
    ~TMenuWindow() override;

    // Opens a menu of `items` at a screen point for `owner`; it frees itself once closed.
    static TMenuWindow* Open(TMenuItem& items, TCustomWindow* owner, TPoint screenPos);

    int ItemCount() const { return static_cast<int>(FRows.size()); }
    TMenuItem* Item(int index) const { return FRows.at(static_cast<std::size_t>(index)).item; }
    // The item under the selection bar, or -1.
    int Selected() const { return FSelected; }
    void Select(int index);
    // The submenu window open from this one, or nullptr.
    TMenuWindow* Submenu() const { return FSubmenu; }
    // The item's rectangle in the window.
    TRect ItemRect(int index) const;

    bool PopupKeyDown(unsigned short key, TShiftState shift) override;
    bool PopupChar(char16_t ch) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    // A menu whose items are its children; the item under the bar is selected and focused.
    TAccRole AccRole() const override { return TAccRole::Menu; }
    WideString AccName() const override;
    int AccChildCount() const override { return ItemCount(); }
    TAccessible* AccChild(int index) const override;
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Selection}; }
    bool AccIsChildSelected(int index) const override { return index >= 0 && index == FSelected; }
    bool AccSelectChild(int index) override;

protected:
    void Paint() override;

private:
    TAccRole AccPartRole(std::int64_t key) const override;
    WideString AccPartName(std::int64_t key) const override;
    TAccStates AccPartStates(std::int64_t key) const override;
    TRect AccPartBounds(std::int64_t key) const override;
    int AccPartIndex(std::int64_t key) const override { return key < ItemCount() ? int(key) : -1; }
    TAccActions AccPartActions(std::int64_t key) const override;
    bool AccPartAction(std::int64_t key, TAccAction action) override;

    struct Row {
        TMenuItem* item;
        int top;
        int height;
    };
    void Layout();
    int RowAt(TPoint p) const;
    // Next selectable row from `from` in direction `step`, wrapping; -1 when there is none.
    int NextSelectable(int from, int step) const;
    void OpenSubmenu(bool selectFirst);
    void CloseSubmenu();
    // Runs the selected item, or opens its submenu.
    void Activate(int index);
    void ClosedNow();

    TComponentRef<TMenuItem> FParentItem;
    TMenuWindow* FParentMenu;
    TMenuWindow* FSubmenu = nullptr;
    std::vector<Row> FRows;
    int FSelected = -1;
    int FShortCutColumn = 0;  // x where shortcut texts start
    mutable TAccParts FAccItems{*this, *this};
};

// Shows pop-up menus through TMenuWindow.
namespace menuwindow {
void Register();
}  // namespace menuwindow

}  // namespace korvane
