#include "framework/controls/actions.h"

#include <algorithm>

#include "framework/controls/imglist.h"

DEFINE_CLASS(TContainedAction, TComponent,
    b.Property("Category", &TContainedAction::Category, &TContainedAction::SetCategory))

TContainedAction::TContainedAction(TComponent* owner) : TComponent(owner) {}

TContainedAction::~TContainedAction() { SetActionList(nullptr); }

void TContainedAction::SetActionList(TCustomActionList* list) {
    if (list == actionList_) return;
    if (actionList_) actionList_->RemoveAction(this);
    if (list) list->AddAction(this);
}

TComponent* TContainedAction::GetParentComponent() const { return actionList_; }

DEFINE_CLASS(TCustomAction, TContainedAction,
    b.Protected()
     .Property("Caption", &TCustomAction::Caption, &TCustomAction::SetCaption)
     .Property("ShortCut", &TCustomAction::ShortCut, &TCustomAction::SetShortCut, 0)
     .Property("Enabled", &TCustomAction::Enabled, &TCustomAction::SetEnabled, true)
     .Property("Visible", &TCustomAction::Visible, &TCustomAction::SetVisible, true)
     .Property("Checked", &TCustomAction::Checked, &TCustomAction::SetChecked, false)
     .Property("Hint", &TCustomAction::Hint, &TCustomAction::SetHint)
     .Property("ImageIndex", &TCustomAction::ImageIndex, &TCustomAction::SetImageIndex, -1)
     .Event("OnExecute", &TCustomAction::OnExecute)
     .Event("OnUpdate", &TCustomAction::OnUpdate))

TCustomAction::TCustomAction(TComponent* owner) : TContainedAction(owner) {}

void TCustomAction::SetCaption(const WideString& c) {
    if (c == caption_) return;
    caption_ = c;
    Changed();
}
void TCustomAction::SetShortCut(TShortCut s) {
    if (s == shortCut_) return;
    shortCut_ = s;
    Changed();
}
void TCustomAction::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Changed();
}
void TCustomAction::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    Changed();
}
void TCustomAction::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Changed();
}
void TCustomAction::SetHint(const WideString& h) {
    if (h == hint_) return;
    hint_ = h;
    Changed();
}
void TCustomAction::SetImageIndex(int i) {
    if (i == imageIndex_) return;
    imageIndex_ = i;
    Changed();
}

bool TCustomAction::Execute() {
    OnUpdate(this);
    if (!enabled_ || !OnExecute) return false;
    OnExecute(this);
    return true;
}

void TCustomAction::RegisterClient(const void* client, std::function<void()> changed) {
    UnregisterClient(client);
    clients_.emplace_back(client, std::move(changed));
}

void TCustomAction::UnregisterClient(const void* client) {
    std::erase_if(clients_, [&](const auto& c) { return c.first == client; });
}

void TCustomAction::Changed() {
    auto copy = clients_;  // a client may unregister while being told
    for (auto& [client, fn] : copy) fn();
}

DEFINE_CLASS(TAction, TCustomAction,
    b.Publish({"Caption", "Category", "Checked", "Enabled", "Hint", "ImageIndex", "ShortCut", "Visible",
               "OnExecute", "OnUpdate"}))

TAction::TAction(TComponent* owner) : TCustomAction(owner) {}

// =============================================================================================

DEFINE_CLASS(TCustomActionList, TComponent,
    b.Protected().Property("Images", &TCustomActionList::Images, &TCustomActionList::SetImages))

TCustomActionList::TCustomActionList(TComponent* owner) : TComponent(owner) {}

TCustomActionList::~TCustomActionList() {
    while (!actions_.empty()) actions_.back()->SetActionList(nullptr);
    SetImages(nullptr);
}

void TCustomActionList::AddAction(TContainedAction* a) {
    if (std::find(actions_.begin(), actions_.end(), a) != actions_.end()) return;
    a->SetActionList(nullptr);
    actions_.push_back(a);
    a->actionList_ = this;
}

void TCustomActionList::RemoveAction(TContainedAction* a) {
    auto it = std::find(actions_.begin(), actions_.end(), a);
    if (it == actions_.end()) return;
    actions_.erase(it);
    a->actionList_ = nullptr;
}

void TCustomActionList::SetImages(TCustomImageList* images) {
    if (images == images_) return;
    if (images_) images_->RemoveFreeNotification(this);
    images_ = images;
    if (images_) images_->FreeNotification(this);
}

bool TCustomActionList::HandleShortCut(TShortCut shortCut) {
    if (shortCut == 0) return false;
    auto copy = actions_;
    for (TContainedAction* a : copy) {
        auto* action = dynamic_cast<TCustomAction*>(a);
        if (action && action->ShortCut() == shortCut && action->Enabled()) return action->Execute();
    }
    return false;
}

void TCustomActionList::GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const {
    for (TContainedAction* a : actions_)
        if (a->Owner() == root) proc(a);
}

bool TCustomActionList::AcceptChild(TComponent* child) {
    auto* a = dynamic_cast<TContainedAction*>(child);
    if (!a) return false;
    a->SetActionList(this);
    return true;
}

void TCustomActionList::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == images_) images_ = nullptr;
}

DEFINE_CLASS(TActionList, TCustomActionList, b.Publish({"Images"}))

TActionList::TActionList(TComponent* owner) : TCustomActionList(owner) {}
