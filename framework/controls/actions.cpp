/*
 * Implements actions and the lists that hold them. Membership is kept in two places, the list's
 * vector and the action's FActionList pointer, and only AddAction and RemoveAction write both;
 * SetActionList goes through them. Each property setter returns early on an equal value and
 * otherwise calls Changed, which runs the callback of every registered client. A list runs an
 * action by shortcut, reports the actions a given root owns to a callback, and on destruction
 * detaches every action and drops its image list.
 */
#include "framework/controls/actions.h"

#include <algorithm>

#include "framework/controls/imglist.h"

namespace korvane {

DEFINE_CLASS(TContainedAction, TComponent,
    b.Property("Category", &TContainedAction::Category, &TContainedAction::SetCategory))

TContainedAction::TContainedAction(TComponent* owner) : TComponent(owner) {}

// Leaving the list removes this pointer from the list's vector, so a list never keeps a deleted
// action.
TContainedAction::~TContainedAction() { SetActionList(nullptr); }

void TContainedAction::SetActionList(TCustomActionList* list) {
    if (list == FActionList) return;
    // Moving between lists detaches from the old one first; AddAction then calls
    // SetActionList(nullptr), which finds no list and returns at once.
    if (FActionList) FActionList->RemoveAction(this);
    if (list) list->AddAction(this);
}

// The list, not the owner, is the parent, which matches HasParent being true only while the action
// is in a list.
TComponent* TContainedAction::GetParentComponent() const { return FActionList; }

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

// Every setter follows this pattern: an equal value returns before Changed, so clients hear only
// of real changes.
void TCustomAction::SetCaption(const WideString& c) {
    if (c == FCaption) return;
    FCaption = c;
    Changed();
}
void TCustomAction::SetShortCut(TShortCut s) {
    if (s == FShortCut) return;
    FShortCut = s;
    Changed();
}
void TCustomAction::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    Changed();
}
void TCustomAction::SetVisible(bool v) {
    if (v == FVisible) return;
    FVisible = v;
    Changed();
}
void TCustomAction::SetChecked(bool v) {
    if (v == FChecked) return;
    FChecked = v;
    Changed();
}
void TCustomAction::SetHint(const WideString& h) {
    if (h == FHint) return;
    FHint = h;
    Changed();
}
void TCustomAction::SetImageIndex(int i) {
    if (i == FImageIndex) return;
    FImageIndex = i;
    Changed();
}

// The update handler runs first, so state it sets, such as Enabled, decides this call; an action
// with no OnExecute returns false even when enabled.
bool TCustomAction::Execute() {
    OnUpdate(this);
    if (!FEnabled || !OnExecute) return false;
    OnExecute(this);
    return true;
}

void TCustomAction::RegisterClient(const void* client, std::function<void()> changed) {
    // Registering the same client again replaces its callback instead of adding a second one, so
    // each client is told once per change.
    UnregisterClient(client);
    FClients.emplace_back(client, std::move(changed));
}

void TCustomAction::UnregisterClient(const void* client) {
    std::erase_if(FClients, [&](const auto& c) { return c.first == client; });
}

void TCustomAction::Changed() {
    auto copy = FClients;  // a client may unregister while being told
    // Callbacks run in registration order over the snapshot, so a client removed by an earlier
    // callback is still called this time.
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
    while (!FActions.empty()) FActions.back()->SetActionList(nullptr);
    SetImages(nullptr);
}

void TCustomActionList::AddAction(TContainedAction* a) {
    // Duplicates are ignored. Clearing the action's old list before the pointer is set here keeps
    // each action in at most one list.
    if (std::find(FActions.begin(), FActions.end(), a) != FActions.end()) return;
    a->SetActionList(nullptr);
    FActions.push_back(a);
    a->FActionList = this;
}

void TCustomActionList::RemoveAction(TContainedAction* a) {
    auto it = std::find(FActions.begin(), FActions.end(), a);
    // An action not in this list is left alone, including its FActionList pointer.
    if (it == FActions.end()) return;
    FActions.erase(it);
    a->FActionList = nullptr;
}

void TCustomActionList::SetImages(TCustomImageList* images) { FImages = images; }

bool TCustomActionList::HandleShortCut(TShortCut shortCut) {
    // Zero means no shortcut and never matches. A snapshot is walked because a handler may add or
    // remove actions. The first enabled match decides the result, so a match without OnExecute
    // returns false and ends the search.
    if (shortCut == 0) return false;
    auto copy = FActions;
    for (TContainedAction* a : copy) {
        auto* action = dynamic_cast<TCustomAction*>(a);
        if (action && action->ShortCut() == shortCut && action->Enabled()) return action->Execute();
    }
    return false;
}

void TCustomActionList::GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const {
    // Only actions whose owner is root are reported; actions with another owner are left out.
    for (TContainedAction* a : FActions)
        if (a->Owner() == root) proc(a);
}

bool TCustomActionList::AcceptChild(TComponent* child) {
    // Anything that is not an action is refused; an accepted action is moved into this list.
    auto* a = dynamic_cast<TContainedAction*>(child);
    if (!a) return false;
    a->SetActionList(this);
    return true;
}

DEFINE_CLASS(TActionList, TCustomActionList, b.Publish({"Images"}))

TActionList::TActionList(TComponent* owner) : TCustomActionList(owner) {}

namespace actions {
void Register() { RegisterClasses({&TActionList::StaticClass(), &TAction::StaticClass()}); }
}  // namespace actions

}  // namespace korvane
