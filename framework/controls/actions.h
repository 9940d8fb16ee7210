// Action lists and actions: named commands with a caption, a shortcut and an execute event.
#pragma once

#include <functional>
#include <vector>

#include "framework/controls/controls.h"
#include "framework/core/component_ref.h"

namespace korvane {

class TCustomActionList;
class TCustomImageList;

class TContainedAction : public TComponent {
    PUBLISHED_CLASS(TContainedAction)
public:
    explicit TContainedAction(TComponent* owner);
    ~TContainedAction() override;

    TCustomActionList* ActionList() const { return FActionList; }
    void SetActionList(TCustomActionList* list);
    // A name that groups actions in a designer; the program's own.
    const WideString& Category() const { return FCategory; }
    void SetCategory(const WideString& c) { FCategory = c; }

    bool HasParent() const override { return FActionList != nullptr; }
    TComponent* GetParentComponent() const override;

private:
    friend class TCustomActionList;
    TCustomActionList* FActionList = nullptr;
    WideString FCategory;
};

class TCustomAction : public TContainedAction {
    PUBLISHED_CLASS(TCustomAction)
public:
    explicit TCustomAction(TComponent* owner);

    // The text the controls and menu items that use the action show.
    const WideString& Caption() const { return FCaption; }
    void SetCaption(const WideString& c);
    // The key that executes the action anywhere on its form (a virtual key plus 0x4000 for Ctrl, 0x8000 for Alt; "Ctrl+S" in a form file).
    TShortCut ShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut s);
    // Whether it can run; its controls are enabled and disabled with it.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);
    // Whether its controls and menu items show.
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);
    // The checked state its menu items and check boxes show.
    bool Checked() const { return FChecked; }
    void SetChecked(bool v);
    // The hint its controls show.
    const WideString& Hint() const { return FHint; }
    void SetHint(const WideString& h);
    // The picture of the action list's Images its controls show; -1: none.
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int i);

    // The action runs: a click on one of its controls or menu items, or its ShortCut.
    TNotifyEvent OnExecute;
    // While the application is idle: the handler may set Enabled, Checked and the others from the program's state.
    TNotifyEvent OnUpdate;

    // Runs OnExecute when the action is enabled and has a handler; true when it ran.
    virtual bool Execute();

    // Controls showing the action hear about every change; a client that goes away must
    // unregister itself.
    void RegisterClient(const void* client, std::function<void()> changed);
    void UnregisterClient(const void* client);

protected:
    void Changed();

private:
    WideString FCaption;
    TShortCut FShortCut = 0;
    bool FEnabled = true;
    bool FVisible = true;
    bool FChecked = false;
    WideString FHint;
    int FImageIndex = -1;
    std::vector<std::pair<const void*, std::function<void()>>> FClients;
};

// A command with its caption, shortcut, state and handler, shared by the buttons and menu items that use it.
class TAction : public TCustomAction {
    PUBLISHED_CLASS(TAction)
public:
    explicit TAction(TComponent* owner);
};

class TCustomActionList : public TComponent, public IShortCutHandler {
    PUBLISHED_CLASS(TCustomActionList)
public:
    explicit TCustomActionList(TComponent* owner);
    ~TCustomActionList() override;

    int ActionCount() const { return static_cast<int>(FActions.size()); }
    TContainedAction* Actions(int i) const { return FActions.at(i); }
    void AddAction(TContainedAction* a);
    void RemoveAction(TContainedAction* a);

    // The image list the actions' ImageIndex points into.
    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* images);

    // Runs the enabled action whose shortcut matches.
    bool HandleShortCut(TShortCut shortCut) override;

    void GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const override;
    bool AcceptChild(TComponent* child) override;

private:
    std::vector<TContainedAction*> FActions;
    TComponentRef<TCustomImageList> FImages;
};

// Holds a form's actions and the image list their pictures come from; runs their shortcuts.
class TActionList : public TCustomActionList {
    PUBLISHED_CLASS(TActionList)
public:
    explicit TActionList(TComponent* owner);
};

// The Unicode variants the library derives from: every string here is UTF-16 already.
using TWideActionList = TActionList;
using TWideAction = TAction;

namespace actions {
// Makes TActionList, TAction known to form files.
void Register();
}  // namespace actions

}  // namespace korvane
