#include "framework/controls/menus.h"

#include <algorithm>

#include "framework/controls/imglist.h"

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
    while (!items_.empty()) delete items_.back();
    if (parent_) parent_->Remove(this);
}

void TMenuItem::Click() {
    if (enabled_) OnClick(this);
}

void TMenuItem::Add(TMenuItem* item) { Insert(Count(), item); }

void TMenuItem::Insert(int index, TMenuItem* item) {
    if (!item || item == this) return;
    if (item->parent_) item->parent_->Remove(item);
    index = std::clamp(index, 0, Count());
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
}

void TMenuItem::Remove(TMenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end()) return;
    items_.erase(it);
    item->parent_ = nullptr;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut sc) {
    for (TMenuItem* i : items_) {
        if (!i->visible_) continue;
        if (i->shortCut_ == sc && i->enabled_) return i;
        if (TMenuItem* found = i->FindShortCut(sc)) return found;
    }
    return nullptr;
}

TComponent* TMenuItem::GetParentComponent() const {
    if (parent_ && parent_->menu_) return parent_->menu_;
    return parent_;
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const {
    for (TMenuItem* i : items_)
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

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(std::make_unique<TMenuItem>(nullptr)) {
    items_->menu_ = this;
}

TMenu::~TMenu() { SetImages(nullptr); }

void TMenu::SetImages(TCustomImageList* images) {
    if (images == images_) return;
    if (images_) images_->RemoveFreeNotification(this);
    images_ = images;
    if (images_) images_->FreeNotification(this);
}

bool TMenu::HandleShortCut(TShortCut shortCut) {
    if (shortCut == 0) return false;
    TMenuItem* item = items_->FindShortCut(shortCut);
    if (!item) return false;
    item->Click();
    return true;
}

void TMenu::GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const {
    items_->GetChildren(proc, root);
}

bool TMenu::AcceptChild(TComponent* child) { return items_->AcceptChild(child); }

void TMenu::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == images_) images_ = nullptr;
}

DEFINE_CLASS(TMainMenu, TMenu, b.Publish({"Images"}))
TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

DEFINE_CLASS(TPopupMenu, TMenu,
    b.Publish({"Images"});
    b.Property("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup, true)
     .Event("OnPopup", &TPopupMenu::OnPopup))
TPopupMenu::TPopupMenu(TComponent* owner) : TMenu(owner) {}

void TPopupMenu::Popup(int x, int y) {
    popupPoint_ = {x, y};
    OnPopup(this);
}
