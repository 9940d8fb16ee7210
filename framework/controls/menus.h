// Menus: a tree of items with captions, shortcuts and click events. This is the menus' model; the
// window that shows a pop-up menu is a standard control (widgets/menuwindow.h), so that controls
// can hold a PopupMenu without depending on how it is drawn.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/core/classes.h"
#include "framework/core/component_ref.h"
#include "framework/core/keys.h"

namespace korvane {

class TMenu;
class TCustomImageList;

// One entry of a menu, holding its sub-items.
class TMenuItem : public TComponent {
    PUBLISHED_CLASS(TMenuItem)
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;  // sub-items go with their item

    // The text; "&" marks the accelerator, "-" makes the item a separator line.
    const WideString& Caption() const { return FCaption; }
    void SetCaption(const WideString& c) { FCaption = c; }
    // The key that clicks the item while its form is active; shown at the right of the caption.
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut s) { FShortCut = s; }
    // Whether it can be chosen; a disabled item shows greyed.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v) { FEnabled = v; }
    // Whether it shows in its menu.
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    // Shows a check mark (a dot for a RadioItem).
    bool Checked() const { return FChecked; }
    void SetChecked(bool v) { FChecked = v; }
    // Checking it unchecks the other radio items of its GroupIndex.
    bool RadioItem() const { return FRadioItem; }
    void SetRadioItem(bool v) { FRadioItem = v; }
    // The group of radio items it belongs to.
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int g) { FGroupIndex = g; }
    // The picture of the menu's Images shown before the caption; -1: none.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int i) { FImageIndex = i; }
    // The text the application's hint shows while the item is highlighted.
    const WideString& Hint() const { return FHint; }
    void SetHint(const WideString& h) { FHint = h; }

    // The item was chosen (clicked, its accelerator or its ShortCut).
    TNotifyEvent OnClick;
    virtual void Click();
    // A separator line: the caption "-".
    bool IsLine() const { return FCaption == u"-"; }

    int Count() const { return static_cast<int>(FItems.size()); }
    TMenuItem* Items(int i) const { return FItems.at(i); }
    TMenuItem* ParentItem() const { return FParent; }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    // The enabled, visible item below this one whose shortcut matches, or nullptr.
    TMenuItem* FindShortCut(TShortCut sc);

    bool HasParent() const override { return FParent != nullptr; }
    TComponent* GetParentComponent() const override;
    void GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const override;
    bool AcceptChild(TComponent* child) override;

private:
    friend class TMenu;
    WideString FCaption;
    TShortCut FShortCut = 0;
    bool FEnabled = true;
    bool FVisible = true;
    bool FChecked = false;
    bool FRadioItem = false;
    int FGroupIndex = 0;
    int FImageIndex = -1;
    WideString FHint;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr;  // set on the root item of a menu
    std::vector<TMenuItem*> FItems;
};

class TMenu : public TComponent, public IShortCutHandler {
    PUBLISHED_CLASS(TMenu)
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    TMenuItem& Items() { return *FItems; }
    // The image list the items' ImageIndex points into.
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* images);

    bool HandleShortCut(TShortCut shortCut) override;
    void GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const override;
    bool AcceptChild(TComponent* child) override;

private:
    std::unique_ptr<TMenuItem> FItems;
    TComponentRef<TCustomImageList> FImages;
};

// The menu of a form, shown across its top by a TMenuBar.
class TMainMenu : public TMenu {
    PUBLISHED_CLASS(TMainMenu)
public:
    explicit TMainMenu(TComponent* owner);
};

// A menu that opens at the pointer, on a right click over the control that has it as PopupMenu.
class TPopupMenu : public TMenu {
    PUBLISHED_CLASS(TPopupMenu)
public:
    explicit TPopupMenu(TComponent* owner);
    // A right click on a control whose PopupMenu it is opens it.
    bool AutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool v) { FAutoPopup = v; }
    // Just before the menu opens: the handler may change its items.
    TNotifyEvent OnPopup;
    // Announces the menu (OnPopup) and shows its items at a screen point; a chosen item runs its
    // OnClick. Returns at once: the menu lives on until an item is chosen or it is closed.
    virtual void Popup(int x, int y);
    TPoint PopupPoint() const { return FPopupPoint; }
    // The component whose right click opened the menu, or nullptr.
    TComponent* PopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* c) { FPopupComponent = c; }

    // What shows pop-up menus; the standard controls install theirs when registered.
    using TPresenter = std::function<void(TPopupMenu& menu, int x, int y)>;
    static void SetPresenter(TPresenter presenter);

private:
    bool FAutoPopup = true;
    TPoint FPopupPoint;
    TComponentRef<TComponent> FPopupComponent;
};

using TWideMainMenu = TMainMenu;
using TWidePopupMenu = TPopupMenu;

namespace menus {
// Makes TMainMenu, TPopupMenu, TMenuItem known to form files.
void Register();
}  // namespace menus

}  // namespace korvane
