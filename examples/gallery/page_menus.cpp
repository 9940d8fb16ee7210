// Menus: the library's main menu and pop-up menu, their items' shortcuts, checks and radio groups.
//
// The framework runs menu items by their shortcuts but draws no menu bar and opens no pop-up
// window yet, so this page lays each menu out itself, from the menu's own items, and keeps that
// picture up to date as items are checked.
#include <vector>

#include "components/labels/Zrmainmenu.h"
#include "components/labels/Zrpopupmenu.h"
#include "examples/gallery/page.h"
#include "framework/core/strings.h"
#include "framework/widgets/extctrls.h"

namespace {

using namespace layout;

constexpr int kItemHeight = 18;
constexpr int kColumnWidth = 196;
constexpr int kCheckWidth = 18;
// The Tag of the check items that a click turns on and off (here, those that start checked).
constexpr int kToggles = 1;

struct ItemSpec {
    const char16_t* caption;  // "-" for a separator
    TShortCut shortCut;
    bool enabled;
    bool checked;
    int radioGroup;  // 0: not a radio item
};

class TMenusPage : public TGalleryPage {
public:
    WideString Title() const override { return u"Menus"; }
    WideString Hint() const override {
        return u"Press the items' shortcuts (Ctrl+N, Ctrl+O, Ctrl+W, F7 to F9, F1, F2, F5, Alt+Enter) and right-"
               u"click the box: checks and radio dots move, and the last line says which item ran.";
    }

    void Build(TPageBuilder& b, const TUtilityTexts&) override {
        b.Heading(kMargin, u"Main menu (TZRMainMenu)");
        int y = kMargin + 24;
        auto* menu = b.Component<TZRMainMenu>();
        struct Top {
            const char16_t* caption;
            std::vector<ItemSpec> items;
        };
        const Top tops[] = {
            {u"&File",
             {{u"&New", scCtrl | 'N', true, false, 0},
              {u"&Open...", scCtrl | 'O', true, false, 0},
              {u"&Save", scCtrl | 'S', false, false, 0},
              {u"-", 0, true, false, 0},
              {u"E&xit", 0, false, false, 0}}},
            {u"&View",
             {{u"&Word wrap", scCtrl | 'W', true, true, 0},
              {u"Status &bar", 0, true, true, 0},
              {u"-", 0, true, false, 0},
              {u"&Small", VK_F1 + 6, true, false, 1},
              {u"&Normal", VK_F1 + 7, true, true, 1},
              {u"&Large", VK_F1 + 8, true, false, 1}}},
            {u"&Help", {{u"&About", VK_F1, true, false, 0}}},
        };
        auto* bar = b.Add<TPanel>(kMargin, y, kPageWidth - 2 * kMargin, 22);
        bar->SetColor(clMenuBar);
        int x = kMargin;
        for (const Top& top : tops) {
            auto* item = b.Component<TMenuItem>();
            item->SetCaption(top.caption);
            menu->Items().Add(item);
            b.Text(x - kMargin + 8, 4, StripAccelChars(top.caption), bar);
            AddItems(b, *item, top.items, x, y + 24);
            x += kColumnWidth + 12;
        }

        y += 24 + 6 * kItemHeight + 8 + kSectionGap;
        b.Heading(y, u"Pop-up menu (TZRPopupMenu)");
        y += 24;
        auto* popup = b.Component<TZRPopupMenu>();
        auto* area = b.Add<TPanel>(kMargin, y, 2 * kColumnWidth + 12, 4 * kItemHeight + 8);
        area->SetBevelOuter(bvLowered);
        area->SetColor(clWindow);
        area->SetCaption(u"Right-click here");
        area->OnMouseDown = TMouseEvent([this, popup, area](TObject*, TMouseButton button, TShiftState, int px, int py) {
            if (button != mbRight) return;
            const TPoint o = area->FormOrigin();
            popup->Popup(o.X + px, o.Y + py);
        });
        popup->OnPopup = TNotifyEvent([this, popup](TObject*) {
            FLast->SetCaption(u"OnPopup ran for the point " + IntToWide(popup->PopupPoint().X) + u", " +
                              IntToWide(popup->PopupPoint().Y) + u" of the window; no pop-up window opens yet.");
        });
        AddItems(b, popup->Items(),
                 {{u"&Rename", VK_F1 + 1, true, false, 0},
                  {u"Re&fresh", VK_F1 + 4, true, false, 0},
                  {u"-", 0, true, false, 0},
                  {u"&Properties", scAlt | VK_RETURN, true, false, 0}},
                 kMargin + 2 * (kColumnWidth + 12), y);

        y += 4 * kItemHeight + 8 + kSectionGap;
        b.Heading(y, u"Live");
        y += 24;
        b.RowCaption(y - 4, u"Last item");
        FLast = b.Live(kControlX, y - 4, kPageWidth - kControlX - kMargin);
        FLast->SetCaption(u"none yet");
    }

private:
    struct Shown {
        TMenuItem* item;
        TLabel* mark;
    };

    // The items under `parent`, and their picture: a raised column at (x, y) of the page.
    void AddItems(TPageBuilder& b, TMenuItem& parent, const std::vector<ItemSpec>& specs, int x, int y) {
        auto* column = b.Add<TPanel>(x, y, kColumnWidth, static_cast<int>(specs.size()) * kItemHeight + 8);
        column->SetColor(clMenu);
        int top = 4;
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
            if (WideString(spec.caption) == u"-") {
                b.Add<TPanel>(4, top + kItemHeight / 2 - 1, kColumnWidth - 8, 2, column)->SetBevelOuter(bvLowered);
            } else {
                TLabel* mark = b.Text(6, top + 2, WideString(), column);
                mark->SetAutoSize(false);
                mark->SetBounds(6, top + 2, kCheckWidth - 6, kItemHeight - 4);
                TLabel* caption = b.Text(kCheckWidth + 6, top + 2, StripAccelChars(spec.caption), column);
                TLabel* keys = b.Text(0, top + 2, AnsiToWide(ShortCutToText(spec.shortCut)), column);
                keys->SetLeft(kColumnWidth - 10 - keys->Width());
                caption->SetEnabled(spec.enabled);
                keys->SetEnabled(spec.enabled);
                FShown.push_back({item, mark});
                item->OnClick = TNotifyEvent([this, item](TObject*) { Clicked(*item); });
            }
            top += kItemHeight;
        }
        ShowMarks();
    }

    void Clicked(TMenuItem& item) {
        if (item.RadioItem()) {
            for (const Shown& s : FShown)
                if (s.item->RadioItem() && s.item->GroupIndex() == item.GroupIndex()) s.item->SetChecked(s.item == &item);
        } else if (item.Tag == kToggles) {
            item.SetChecked(!item.Checked());
        }
        ShowMarks();
        WideString path = StripAccelChars(item.Caption());
        if (TMenuItem* up = item.ParentItem(); up && !up->Caption().empty()) path = StripAccelChars(up->Caption()) + u" > " + path;
        const std::string keys = ShortCutToText(item.ShortCut());
        FLast->SetCaption(path + (keys.empty() ? WideString() : u" (" + AnsiToWide(keys) + u")") +
                          (item.Checked() ? u", now checked" : u""));
    }

    void ShowMarks() {
        for (const Shown& s : FShown)
            s.mark->SetCaption(!s.item->Checked() ? WideString() : s.item->RadioItem() ? u"\u2022" : u"\u221A");
    }

    std::vector<Shown> FShown;
    TLabel* FLast = nullptr;
};

}  // namespace

std::unique_ptr<TGalleryPage> MakeMenusPage() { return std::make_unique<TMenusPage>(); }
