// A menu bar: the top items of a main menu in a row; a click opens an item's menu below it, and
// while one is open, moving to another item opens that one instead.
#pragma once

#include "framework/controls/menus.h"
#include "framework/widgets/menuwindow.h"

namespace korvane {

class TMenuBar : public TCustomControl {
    PUBLISHED_CLASS(TMenuBar)
public:
    explicit TMenuBar(TComponent* owner);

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

protected:
    void Paint() override;

private:
    std::vector<TMenuItem*> VisibleItems() const;
    int ItemAt(TPoint p) const;

    TComponentRef<TMainMenu> FMenu;
    TComponentRef<TMenuWindow> FOpen;
    int FSelected = -1;
};

namespace menubar {
// Makes TMenuBar known to form files.
void Register();
}  // namespace menubar

}  // namespace korvane
