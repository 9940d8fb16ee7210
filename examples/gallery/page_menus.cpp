// Menus: the library's main menu in a menu bar and its pop-up menu, their items' shortcuts, checks
// and radio groups, submenus, separators and disabled items.
#include <vector>

#include "components/labels/Zrmainmenu.h"
#include "components/labels/Zrpopupmenu.h"
#include "examples/gallery/page.h"
#include "framework/core/strings.h"
#include "framework/widgets/extctrls.h"
#include "framework/widgets/menubar.h"

namespace {

using namespace layout;

// The Tag of the check items that a click turns on and off (here, those that start checked).
constexpr int kToggles = 1;

// A caption of "-" makes a separator. A non-empty items list makes a submenu, and such an item
// gets no click handler.
struct ItemSpec {
    const char16_t* caption;  // "-" for a separator
    TShortCut shortCut;
    bool enabled;
    bool checked;
    int radioGroup;  // 0: not a radio item
    std::vector<ItemSpec> items = {};  // a submenu
};

class TMenusPage : public TGalleryPage {
public:
    WideString Title() const override { return u"Menus"; }
    WideString Hint() const override {
        return u"Open the bar's menus with the mouse and walk them with the arrows, or press the items' shortcuts "
               u"(Ctrl+N, Ctrl+O, Ctrl+W, F7 to F9, F1, F2, F5, Alt+Enter); right-click the box for its pop-up "
               u"menu. The last line says which item ran.";
    }

    void Build(TPageBuilder& b, const TUtilityTexts&) override {
        b.Heading(kMargin, u"Main menu in a menu bar (TZRMainMenu, TMenuBar)");
        int y = kMargin + 24;
        auto* menu = b.Component<TZRMainMenu>();
        // F-key codes follow each other, so VK_F1 + 6, + 7 and + 8 are F7, F8 and F9, the View
        // menu's radio items in group 1.
        const std::vector<ItemSpec> tops = {
            {u"&File", 0, true, false, 0,
             {{u"&New", scCtrl | 'N', true, false, 0},
              {u"&Open...", scCtrl | 'O', true, false, 0},
              {u"&Save", scCtrl | 'S', false, false, 0},
              {u"-", 0, true, false, 0},
              {u"Recent &files", 0, true, false, 0,
               {{u"Report 2026.txt", 0, true, false, 0}, {u"Notes.txt", 0, true, false, 0}}},
              {u"-", 0, true, false, 0},
              {u"E&xit", 0, false, false, 0}}},
            {u"&View", 0, true, false, 0,
             {{u"&Word wrap", scCtrl | 'W', true, true, 0},
              {u"Status &bar", 0, true, true, 0},
              {u"-", 0, true, false, 0},
              {u"&Small", VK_F1 + 6, true, false, 1},
              {u"&Normal", VK_F1 + 7, true, true, 1},
              {u"&Large", VK_F1 + 8, true, false, 1}}},
            {u"&Help", 0, true, false, 0, {{u"&About", VK_F1, true, false, 0}}},
        };
        // The whole tree is built under the main menu's root item.
        AddItems(b, menu->Items(), tops);
        auto* bar = b.Add<TMenuBar>(kMargin, y, kPageWidth - 2 * kMargin, 20);
        bar->SetMenu(menu);
        // FBar is kept so that OpenForPicture can open one of its menus.
        FBar = bar;

        // Below the bar, 150 pixels are left empty on top of the section gap.
        y += 20 + kSectionGap + 150;
        b.Heading(y, u"Pop-up menu (TZRPopupMenu)");
        y += 24;
        auto* popup = b.Component<TZRPopupMenu>();
        AddItems(b, popup->Items(),
                 {{u"&Rename", VK_F1 + 1, true, false, 0},
                  {u"Re&fresh", VK_F1 + 4, true, false, 0},
                  {u"-", 0, true, false, 0},
                  {u"&Sort by", 0, true, false, 0,
                   {{u"&Name", 0, true, true, 2}, {u"&Date", 0, true, false, 2}, {u"Si&ze", 0, true, false, 2}}},
                  {u"&Properties", scAlt | VK_RETURN, true, false, 0}});
        auto* area = b.Add<TPanel>(kMargin, y, kPageWidth - 2 * kMargin, 80);
        area->SetBevelOuter(bvLowered);
        area->SetColor(clWindow);
        area->SetCaption(u"Right-click here");
        area->SetPopupMenu(popup);
        // FLast is created further down in Build, but this handler runs only when the menu pops
        // up, after Build has finished.
        popup->OnPopup = TNotifyEvent([this, popup](TObject*) {
            FLast->SetCaption(u"OnPopup at the screen point " + IntToWide(popup->PopupPoint().X) + u", " +
                              IntToWide(popup->PopupPoint().Y));
        });

        y += 80 + kSectionGap;
        b.Heading(y, u"Live");
        y += 24;
        b.RowCaption(y - 4, u"Last item");
        FLast = b.Live(kControlX, y - 4, kPageWidth - kControlX - kMargin);
        FLast->SetCaption(u"none yet");
    }

    TWinControl* Shown() override { return nullptr; }
    // The View menu: checks, a radio group and shortcuts.
    bool HasOpenPicture() const override { return true; }
    // Index 1 is the second top-level item, View.
    void OpenForPicture() override { FBar->OpenItem(1); }

private:
    // AddItems calls itself for each submenu. A checked item outside any radio group gets Tag
    // kToggles: Word wrap gets 1, while Normal, checked but in group 1, gets 0. Separators and
    // items that have a submenu get no OnClick.
    void AddItems(TPageBuilder& b, TMenuItem& parent, const std::vector<ItemSpec>& specs) {
        for (const ItemSpec& spec : specs) {
            auto* item = b.Component<TMenuItem>();
            item->SetCaption(spec.caption);
            item->SetShortCut(spec.shortCut);
            item->SetEnabled(spec.enabled);
            item->SetChecked(spec.checked);
            item->SetRadioItem(spec.radioGroup != 0);
            item->SetGroupIndex(spec.radioGroup);
            item->Tag = spec.checked && spec.radioGroup == 0 ? kToggles : 0;
            parent.Add(item);
            if (!spec.items.empty())
                AddItems(b, *item, spec.items);
            else if (WideString(spec.caption) != u"-")
                item->OnClick = TNotifyEvent([this, item](TObject*) { Clicked(*item); });
        }
    }

    // A radio item checks itself and unchecks its siblings that share its GroupIndex. An item
    // tagged kToggles flips its check, and any other item keeps its check state. The path then
    // climbs ParentItem until it reaches a caption that is empty, such as the root's, and builds
    // "View > Large" with the shortcut text in parentheses.
    void Clicked(TMenuItem& item) {
        if (item.RadioItem()) {
            if (TMenuItem* up = item.ParentItem())
                for (int i = 0; i < up->Count(); ++i)
                    if (up->Items(i)->RadioItem() && up->Items(i)->GroupIndex() == item.GroupIndex())
                        up->Items(i)->SetChecked(up->Items(i) == &item);
        } else if (item.Tag == kToggles) {
            item.SetChecked(!item.Checked());
        }
        WideString path = StripAccelChars(item.Caption());
        for (TMenuItem* up = item.ParentItem(); up && !up->Caption().empty(); up = up->ParentItem())
            path = StripAccelChars(up->Caption()) + u" > " + path;
        const std::string keys = ShortCutToText(item.ShortCut());
        FLast->SetCaption(path + (keys.empty() ? WideString() : u" (" + AnsiToWide(keys) + u")") +
                          (item.Checked() ? u", now checked" : u""));
    }

    TMenuBar* FBar = nullptr;
    TLabel* FLast = nullptr;
};

}  // namespace

std::unique_ptr<TGalleryPage> MakeMenusPage() { return std::make_unique<TMenusPage>(); }
