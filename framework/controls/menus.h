// Menus: a tree of items with captions, shortcuts and click events.
#pragma once

#include <memory>
#include <vector>

#include "framework/controls/controls.h"

class TMenu;
class TCustomImageList;

class TMenuItem : public TComponent {
    PUBLISHED_CLASS(TMenuItem)
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;  // sub-items go with their item

    const WideString& Caption() const { return caption_; }
    void SetCaption(const WideString& c) { caption_ = c; }
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut s) { shortCut_ = s; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    bool Checked() const { return checked_; }
    void SetChecked(bool v) { checked_ = v; }
    bool RadioItem() const { return radioItem_; }
    void SetRadioItem(bool v) { radioItem_ = v; }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g) { groupIndex_ = g; }
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int i) { imageIndex_ = i; }
    const WideString& Hint() const { return hint_; }
    void SetHint(const WideString& h) { hint_ = h; }

    TNotifyEvent OnClick;
    virtual void Click();

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(i); }
    TMenuItem* ParentItem() const { return parent_; }
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    // The enabled, visible item below this one whose shortcut matches, or nullptr.
    TMenuItem* FindShortCut(TShortCut sc);

    bool HasParent() const override { return parent_ != nullptr; }
    TComponent* GetParentComponent() const override;
    void GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const override;
    bool AcceptChild(TComponent* child) override;

private:
    friend class TMenu;
    WideString caption_;
    TShortCut shortCut_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    bool radioItem_ = false;
    int groupIndex_ = 0;
    int imageIndex_ = -1;
    WideString hint_;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr;  // set on the root item of a menu
    std::vector<TMenuItem*> items_;
};

class TMenu : public TComponent, public IShortCutHandler {
    PUBLISHED_CLASS(TMenu)
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    TMenuItem& Items() { return *items_; }
    TCustomImageList* Images() const { return images_; }
    void SetImages(TCustomImageList* images);

    bool HandleShortCut(TShortCut shortCut) override;
    void GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const override;
    bool AcceptChild(TComponent* child) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    std::unique_ptr<TMenuItem> items_;
    TCustomImageList* images_ = nullptr;
};

class TMainMenu : public TMenu {
    PUBLISHED_CLASS(TMainMenu)
public:
    explicit TMainMenu(TComponent* owner);
};

class TPopupMenu : public TMenu {
    PUBLISHED_CLASS(TPopupMenu)
public:
    explicit TPopupMenu(TComponent* owner);
    bool AutoPopup() const { return autoPopup_; }
    void SetAutoPopup(bool v) { autoPopup_ = v; }
    TNotifyEvent OnPopup;
    // Announces the menu at a screen point (OnPopup); the items are chosen through their events.
    virtual void Popup(int x, int y);
    TPoint PopupPoint() const { return popupPoint_; }

private:
    bool autoPopup_ = true;
    TPoint popupPoint_;
};

using TWideMainMenu = TMainMenu;
using TWidePopupMenu = TPopupMenu;
