// A menu bar: the top items of a main menu in a row; a click opens an item's menu below it, and
// while one is open, moving to another item opens that one instead.
#pragma once

#include "framework/accessibility/parts.h"

#include "framework/controls/menus.h"
#include "framework/widgets/menuwindow.h"

namespace korvane {

// The bar that shows a main menu's top items and opens their menus.
class TMenuBar : public TCustomControl, private IAccPartHost {
    PUBLISHED_CLASS(TMenuBar)
public:
    explicit TMenuBar(TComponent* owner);
    ~TMenuBar() override;

    // The main menu whose top items the bar shows.
    TMainMenu* Menu() const { return FMenu; }
    void SetMenu(TMainMenu* menu);
    // The top item under the highlight, or -1.
    int Selected() const { return FSelected; }
    // The rectangle of top item `index` in the bar.
    TRect ItemRect(int index) const;
    int ItemCount() const;
    // Opens the menu of top item `index` (nothing for an item without sub-items: it runs).
    void OpenItem(int index);

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;

    // A menu bar whose top items are its children.
    TAccRole AccRole() const override { return TAccRole::MenuBar; }
    int AccChildCount() const override { return ItemCount(); }
    TAccessible* AccChild(int index) const override;

protected:
    void Paint() override;

private:
    TAccRole AccPartRole(std::int64_t) const override { return TAccRole::MenuItem; }
    WideString AccPartName(std::int64_t key) const override;
    TAccStates AccPartStates(std::int64_t key) const override;
    TRect AccPartBounds(std::int64_t key) const override;
    int AccPartIndex(std::int64_t key) const override { return key < ItemCount() ? int(key) : -1; }
    TAccActions AccPartActions(std::int64_t) const override { return {TAccAction::Press}; }
    bool AccPartAction(std::int64_t key, TAccAction action) override;

    std::vector<TMenuItem*> VisibleItems() const;
    int ItemAt(TPoint p) const;

    TComponentRef<TMainMenu> FMenu;
    TComponentRef<TMenuWindow> FOpen;
    int FSelected = -1;
    mutable TAccParts FAccItems{*this, *this};
};

namespace menubar {
// Makes TMenuBar known to form files.
void Register();
}  // namespace menubar

}  // namespace korvane
