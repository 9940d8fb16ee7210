// Action lists and actions: named commands with a caption, a shortcut and an execute event.
#pragma once

#include <functional>
#include <vector>

#include "framework/controls/controls.h"

class TCustomActionList;
class TCustomImageList;

class TContainedAction : public TComponent {
    PUBLISHED_CLASS(TContainedAction)
public:
    explicit TContainedAction(TComponent* owner);
    ~TContainedAction() override;

    TCustomActionList* ActionList() const { return actionList_; }
    void SetActionList(TCustomActionList* list);
    const WideString& Category() const { return category_; }
    void SetCategory(const WideString& c) { category_ = c; }

    bool HasParent() const override { return actionList_ != nullptr; }
    TComponent* GetParentComponent() const override;

private:
    friend class TCustomActionList;
    TCustomActionList* actionList_ = nullptr;
    WideString category_;
};

class TCustomAction : public TContainedAction {
    PUBLISHED_CLASS(TCustomAction)
public:
    explicit TCustomAction(TComponent* owner);

    const WideString& Caption() const { return caption_; }
    void SetCaption(const WideString& c);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut s);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Checked() const { return checked_; }
    void SetChecked(bool v);
    const WideString& Hint() const { return hint_; }
    void SetHint(const WideString& h);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i);

    TNotifyEvent OnExecute;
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
    WideString caption_;
    TShortCut shortCut_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    WideString hint_;
    int imageIndex_ = -1;
    std::vector<std::pair<const void*, std::function<void()>>> clients_;
};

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

    int ActionCount() const { return static_cast<int>(actions_.size()); }
    TContainedAction* Actions(int i) const { return actions_.at(i); }
    void AddAction(TContainedAction* a);
    void RemoveAction(TContainedAction* a);

    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);

    // Runs the enabled action whose shortcut matches.
    bool HandleShortCut(TShortCut shortCut) override;

    void GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const override;
    bool AcceptChild(TComponent* child) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    std::vector<TContainedAction*> actions_;
    TCustomImageList* images_ = nullptr;
};

class TActionList : public TCustomActionList {
    PUBLISHED_CLASS(TActionList)
public:
    explicit TActionList(TComponent* owner);
};

// The Unicode variants the library derives from: every string here is UTF-16 already.
using TWideActionList = TActionList;
using TWideAction = TAction;
