/*
 * Models menus as trees of TMenuItem, each item holding raw pointers to its sub-items and a
 * pointer back to its parent. A TMenu owns a root item whose FMenu points back at the menu, so
 * top-level items report the menu as their parent component. Shortcut keys reach HandleShortCut,
 * which searches the tree depth-first and clicks the first match. Form files place items through
 * AcceptChild and list them through GetChildren. Pop-up menus are shown by one presenter function
 * shared by every TPopupMenu.
 */
#include "framework/controls/menus.h"

#include <algorithm>

#include "framework/controls/imglist.h"

namespace korvane {

DEFINE_CLASS(TMenuItem, TComponent,
    b.Property("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
     .Property("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut, 0)
     .Property("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled, true)
     .Property("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible, true)
     .Property("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked, false)
     .Property("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem, false)
     .Property("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex, 0)
     .Property("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex, -1)
     .Property("Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
     .Event("OnClick", &TMenuItem::OnClick))

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem() {
    while (!FItems.empty()) delete FItems.back();
    if (FParent) FParent->Remove(this);
}

void TMenuItem::Click() {
    // A disabled item ignores Click, whatever asked for it.
    if (FEnabled) OnClick(this);
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item || item == this) return;
    // Detaching first keeps an item in at most one parent's list; when it moves within the same
    // parent, the index is clamped against the shortened list.
    if (item->FParent) item->FParent->Remove(item);
    // With 3 items, Insert(5, x) puts x at index 3, the end, and Insert(-1, x) puts it at index 0.
    index = std::clamp(index, 0, Count());
    FItems.insert(FItems.begin() + index, item);
    item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(FItems.begin(), FItems.end(), item);
    if (it == FItems.end()) return;
    FItems.erase(it);
    item->FParent = nullptr;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut sc) {
    for (TMenuItem* i : FItems) {
        // An invisible item hides its whole subtree, while a disabled visible item is not matched
        // but its sub-items are still searched.
        if (!i->FVisible) continue;
        if (i->FShortCut == sc && i->FEnabled) return i;
        if (TMenuItem* found = i->FindShortCut(sc)) return found;
    }
    return nullptr;
}

TComponent* TMenuItem::GetParentComponent() const {
    // The root item's FMenu lets top-level items name the TMenu instead of the root item.
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const {
    // Only direct sub-items whose Owner is `root` are handed to `proc`.
    for (TMenuItem* i : FItems)
        if (i->Owner() == root) proc(i);
}

bool TMenuItem::AcceptChild(TComponent* child) {
    auto* item = dynamic_cast<TMenuItem*>(child);
    if (!item) return false;
    Add(item);
    return true;
}

// =============================================================================================

DEFINE_CLASS(TMenu, TComponent, b.Protected().Property("Images", &TMenu::Images, &TMenu::SetImages))

TMenu::TMenu(TComponent* owner) : TComponent(owner), FItems(std::make_unique<TMenuItem>(nullptr)) {
    // The root item has no owner component and lives as long as the unique_ptr.
    FItems->FMenu = this;
}

TMenu::~TMenu() { SetImages(nullptr); }

void TMenu::SetImages(TCustomImageList* images) { FImages = images; }

bool TMenu::HandleShortCut(TShortCut shortCut) {
    // Shortcut 0, every item's default, never searches the tree.
    if (shortCut == 0) return false;
    TMenuItem* item = FItems->FindShortCut(shortCut);
    if (!item) return false;
    item->Click();
    return true;
}

void TMenu::GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const {
    FItems->GetChildren(proc, root);
}

bool TMenu::AcceptChild(TComponent* child) { return FItems->AcceptChild(child); }

DEFINE_CLASS(TMainMenu, TMenu, b.Publish({"Images"}))
TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

DEFINE_CLASS(TPopupMenu, TMenu,
    b.Publish({"Images"});
    b.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true)
     .Event("OnPopup", &TPopupMenu::OnPopup))
TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

namespace {

TPopupMenu::TPresenter& Presenter() {
    // A function-local static: one presenter for all pop-up menus, built on first use and empty
    // until SetPresenter.
    static TPopupMenu::TPresenter presenter;
    return presenter;
}

}  // namespace

void TPopupMenu::SetPresenter(TPresenter presenter) { Presenter() = std::move(presenter); }

void TPopupMenu::Popup(int x, int y) {
    // The point is stored before OnPopup, so the handler can read PopupPoint; with no presenter
    // installed, OnPopup still fires but nothing shows.
    FPopupPoint = {x, y};
    OnPopup(this);
    if (Presenter()) Presenter()(*this, x, y);
}

namespace menus {
void Register() { RegisterClasses({&TMainMenu::StaticClass(), &TPopupMenu::StaticClass(), &TMenuItem::StaticClass()}); }
}  // namespace menus

}  // namespace korvane
