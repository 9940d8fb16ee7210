/*
 * Shows one menu item's visible sub-items as rows of a pop-up window and handles selection, keys,
 * mouse and accessibility for them. Layout builds FRows when the window is constructed, and
 * ItemRect, RowAt, Paint and every accessibility method index those rows. Open starts a top-level
 * menu; a window with a selected item holding sub-items opens a child window kept in FSubmenu, and
 * the child keeps FParentMenu so ClosedNow can unlink it from its parent when it closes. Closing a
 * window first closes its submenu, then releases it, and running a leaf item closes every pop-up
 * before its click handler runs. Register installs the presenter pop-up menus go through.
 */
#include "framework/widgets/menuwindow.h"

#include <algorithm>
#include <cctype>

#include "framework/controls/forms.h"
#include "framework/core/strings.h"

namespace korvane {

namespace {

constexpr int kBorder = 3;        // a raised edge of two lines, and a line of menu colour
constexpr int kCheckColumn = 18;  // room for a check mark left of the captions
constexpr int kArrowColumn = 18;  // room for a submenu arrow right of the shortcuts
// Gap between the widest caption and the shortcut column; half of it is taken back when no row has
// a shortcut.
constexpr int kShortCutGap = 24;
// Height of a separator row.
constexpr int kLineHeight = 8;

// The letter after a single '&', upper-cased; 0 for none.
char16_t AccelChar(const WideString& caption) {
    // Stops one before the end, so a trailing '&' never names an accelerator.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        // "&&" is a literal ampersand: both are skipped, so "Save && &Exit" gives 'E'.
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        char16_t c = caption[i + 1];
        // Only ASCII lower-case letters are raised, matching the upper-case letter keys
        // PopupKeyDown compares against.
        return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
    }
    return 0;
}

}  // namespace

DEFINE_CLASS(TMenuWindow, TPopupWindow, )

TMenuWindow::TMenuWindow(TMenuItem& parent, TMenuWindow* parentMenu)
    : TPopupWindow(Application),
      FParentItem([this] {
          // The items went away under the open menu: nothing left to show.
          Dismiss();
          // The rows point into the parent item's children, so when that item goes the window
          // closes and releases itself.
          Application->ReleaseWindow(this);
      }),
      FParentMenu(parentMenu) {
    // Set before Layout, which reads the rows from this item.
    FParentItem = &parent;
    SetColor(clMenu);
    // Every way a window closes ends in ClosedNow, which is how a window made by Open frees
    // itself.
    OnClosePopup = [this] { ClosedNow(); };
    Layout();
}

TMenuWindow* TMenuWindow::Open(TMenuItem& items, TCustomWindow* owner, TPoint screenPos) {
    // A new top-level menu replaces any pop-up already open, including a whole chain of submenus.
    Application->CloseAllPopups();  // one menu at a time
    auto* window = new TMenuWindow(items, nullptr);
    // With no visible items the window is released and nullptr returned; TMenuBar relies on this
    // to drop its highlight.
    if (window->ItemCount() == 0) {
        Application->ReleaseWindow(window);
        return nullptr;
    }
    // Below the point when it fits, above it otherwise.
    const TSize screen = Display().ScreenSize();
    // Flips upward only when the menu overflows below and fits above: screen height 768, point y
    // 700 and menu height 120 give 820 > 768 and 580 >= 0, so its top moves to 580.
    if (screenPos.Y + window->Height() > screen.cy && screenPos.Y - window->Height() >= 0)
        screenPos.Y -= window->Height();
    window->Popup(owner, screenPos);
    return window;
}

void TMenuWindow::Layout() {
    // Hidden items get no row, so row indices differ from item indices whenever an item is hidden.
    FRows.clear();
    int captionWidth = 0, shortCutWidth = 0;
    const TCanvas& measure = PaintCanvas();
    // Row height comes from measuring "Wp" with the paint canvas, the same sample Paint uses to
    // centre text.
    const int textHeight = measure.TextHeight(WideString(u"Wp"));
    // Rows are at least 17 px high: a text height of 13 gives 19.
    const int itemHeight = std::max(textHeight + 6, 17);
    int y = kBorder;
    if (TMenuItem* parent = FParentItem) {
        for (int i = 0; i < parent->Count(); ++i) {
            TMenuItem* item = parent->Items(i);
            if (!item->Visible()) continue;
            // Separators take a fixed short row and add nothing to the column widths.
            const int h = item->IsLine() ? kLineHeight : itemHeight;
            FRows.push_back({item, y, h});
            y += h;
            if (item->IsLine()) continue;
            captionWidth = std::max(captionWidth, measure.TextWidth(StripAccelChars(item->Caption())));
            if (item->ShortCut()) shortCutWidth = std::max(shortCutWidth, measure.TextWidth(AnsiString(ShortCutToText(item->ShortCut()))));
        }
    }
    // Shortcuts start after the border, the check column, the widest caption and the gap.
    FShortCutColumn = kBorder + kCheckColumn + captionWidth + kShortCutGap;
    // Widest caption 100 and widest shortcut 50 give a column at 145 and a width of 145 + 50 + 18
    // + 3 = 216; with no shortcuts the width is 145 + 18 + 3 - 12 = 154.
    const int width = FShortCutColumn + shortCutWidth + kArrowColumn + kBorder - (shortCutWidth ? 0 : kShortCutGap / 2);
    // At least 80 px wide; the height ends one border below the last row, and the position is left
    // for Popup to set.
    SetBounds(Left(), Top(), std::max(width, 80), y + kBorder);
}

TRect TMenuWindow::ItemRect(int index) const {
    // at() throws for a bad index, so callers range-check first; rows span the width inside the
    // border.
    const Row& r = FRows.at(static_cast<std::size_t>(index));
    return {kBorder, r.top, Width() - kBorder, r.top + r.height};
}

int TMenuWindow::RowAt(TPoint p) const {
    for (int i = 0; i < ItemCount(); ++i)
        if (ItemRect(i).Contains(p)) return i;
    return -1;
}

int TMenuWindow::NextSelectable(int from, int step) const {
    const int n = ItemCount();
    for (int k = 1; k <= n; ++k) {
        // The double modulo keeps negative sums in range: with 5 rows, from -1 step 1 gives 0 and
        // from 0 step -1 gives 4.
        const int i = ((from + step * k) % n + n) % n;
        // Each row is tried at most once, so with no rows or only separators the result is -1.
        if (!FRows[static_cast<std::size_t>(i)].item->IsLine()) return i;
    }
    return -1;
}

void TMenuWindow::Select(int index) {
    // -1 clears the selection; an unchanged index returns early, so no repeated events are sent.
    if (index < -1 || index >= ItemCount() || index == FSelected) return;
    // A separator cannot be selected; the old selection stays.
    if (index >= 0 && Item(index)->IsLine()) return;
    // Only the old and new rows are repainted.
    if (FSelected >= 0) InvalidateRect(ItemRect(FSelected));
    const int before = FSelected;
    FSelected = index;
    if (FSelected >= 0) InvalidateRect(ItemRect(FSelected));
    // Events go out only while something listens; when Made gives nullptr for the old row, no
    // deselected state is sent.
    if (AccListening()) {
        if (TAccessible* old = before >= 0 ? FAccItems.Made(before) : nullptr)
            AccNotifyState(old, TAccState::Selected, false);
        AccNotify(TAccEventKind::SelectionChanged, this);
        if (FSelected >= 0) {
            TAccessible* item = FAccItems.Part(FSelected);
            AccNotifyState(item, TAccState::Selected, true);
            // Focus follows the selection, so the new row is announced after the selection change.
            AccNotify(TAccEventKind::Focus, item);
        }
    }
}

TMenuWindow::~TMenuWindow() {
    // Runs while the row parts still exist, before FAccItems drops them.
    AccDestroying();
    FAccItems.Reset();
}

// The window is named after the item whose sub-items it lists, or empty once that item is gone.
WideString TMenuWindow::AccName() const { return FParentItem ? StripAccelChars(FParentItem->Caption()) : WideString(); }

TAccessible* TMenuWindow::AccChild(int index) const {
    return index >= 0 && index < ItemCount() ? FAccItems.Part(index) : nullptr;
}

bool TMenuWindow::AccSelectChild(int index) {
    Select(index);
    // Reports whether the row is now selected: false for a separator or an index out of range.
    return FSelected == index;
}

TAccRole TMenuWindow::AccPartRole(std::int64_t key) const {
    if (key >= ItemCount()) return TAccRole::MenuItem;
    const TMenuItem* item = Item(int(key));
    if (item->IsLine()) return TAccRole::Separator;
    return item->Checked() ? TAccRole::CheckMenuItem : TAccRole::MenuItem;
}

WideString TMenuWindow::AccPartName(std::int64_t key) const {
    if (key >= ItemCount() || Item(int(key))->IsLine()) return {};
    return StripAccelChars(Item(int(key))->Caption());
}

TAccStates TMenuWindow::AccPartStates(std::int64_t key) const {
    if (key >= ItemCount()) return {};
    const TMenuItem* item = Item(int(key));
    TAccStates s{TAccState::Visible};
    if (IsOpen()) s << TAccState::Showing;
    if (item->IsLine()) return s;
    s << TAccState::Selectable;
    if (item->Enabled()) s << TAccState::Enabled;
    if (item->Checked()) s << TAccState::Checkable << TAccState::Checked;
    if (item->Count() > 0) s << TAccState::Expandable;
    // A submenu is only ever open for the selected row, so only that row can be expanded.
    if (item->Count() > 0 && FSubmenu && FSelected == int(key)) s << TAccState::Expanded;
    if (FSelected == int(key)) s << TAccState::Selected << TAccState::Focused;
    return s;
}

TRect TMenuWindow::AccPartBounds(std::int64_t key) const {
    if (key >= ItemCount()) return {};
    const TPoint at = ClientToScreen({0, 0});
    return ItemRect(int(key)).Offset(at.X, at.Y);
}

TAccActions TMenuWindow::AccPartActions(std::int64_t key) const {
    if (key >= ItemCount() || Item(int(key))->IsLine()) return {};
    return {TAccAction::Press};
}

bool TMenuWindow::AccPartAction(std::int64_t key, TAccAction action) {
    if (action != TAccAction::Press || key >= ItemCount()) return false;
    const TMenuItem* item = Item(int(key));
    // Separators and disabled items refuse the press.
    if (item->IsLine() || !item->Enabled()) return false;
    Activate(int(key));
    return true;
}

void TMenuWindow::OpenSubmenu(bool selectFirst) {
    // With no row selected nothing opens.
    if (FSelected < 0) return;
    TMenuItem* item = Item(FSelected);
    if (item->Count() == 0 || !item->Enabled()) return;
    // An open submenu for this same item is kept; one for another item is closed before the new
    // one is made.
    if (!FSubmenu || FSubmenu->FParentItem.Get() != item) {
        CloseSubmenu();
        auto* sub = new TMenuWindow(*item, this);
        // An item whose sub-items are all hidden gets no window.
        if (sub->ItemCount() == 0) {
            Application->ReleaseWindow(sub);
            return;
        }
        FSubmenu = sub;
        // Beside the item, on the right when it fits, on the left otherwise.
        const TPoint origin = WindowScreenOrigin();
        const TRect r = ItemRect(FSelected);
        // The submenu overlaps this window's right border and starts one border higher, so its
        // first row lines up with the item: origin (100, 200), width 150 and row top 23 give (247,
        // 220).
        TPoint at{origin.X + Width() - kBorder, origin.Y + r.Top - kBorder};
        // When it would pass the screen's right edge it opens to the left of this window instead.
        if (at.X + sub->Width() > Display().ScreenSize().cx) at.X = origin.X - sub->Width() + kBorder;
        sub->Popup(OwnerWindow(), at);
    }
    // Keyboard opening selects the first selectable row; hovering passes false and leaves the
    // submenu unselected.
    if (selectFirst && FSubmenu->Selected() < 0) FSubmenu->Select(FSubmenu->NextSelectable(-1, 1));
}

void TMenuWindow::CloseSubmenu() {
    // ClosePopup ends in the submenu's ClosedNow, which clears FSubmenu here.
    if (FSubmenu) FSubmenu->ClosePopup();
}

void TMenuWindow::ClosedNow() {
    CloseSubmenu();
    // Unlinks only if the parent still points at this window, since it may already show another
    // submenu.
    if (FParentMenu && FParentMenu->FSubmenu == this) FParentMenu->FSubmenu = nullptr;
    // Released after unlinking, so the parent never keeps a pointer to a released window.
    Application->ReleaseWindow(this);
}

void TMenuWindow::Activate(int index) {
    if (index < 0 || index >= ItemCount()) return;
    TMenuItem* item = Item(index);
    if (item->IsLine() || !item->Enabled()) return;
    Select(index);
    if (item->Count() > 0) {
        OpenSubmenu(true);
        return;
    }
    // Every menu goes before the item runs: its handler may show a box or free the menu.
    Application->CloseAllPopups();
    item->Click();
}

bool TMenuWindow::PopupKeyDown(unsigned short key, TShiftState shift) {
    switch (key) {
        // With nothing selected, Up starts past the last row and wraps to the last selectable one.
        case VK_UP: Select(NextSelectable(FSelected < 0 ? ItemCount() : FSelected, -1)); return true;
        // With nothing selected, FSelected is -1, so Down lands on the first selectable row.
        case VK_DOWN: Select(NextSelectable(FSelected, 1)); return true;
        case VK_HOME: Select(NextSelectable(-1, 1)); return true;
        case VK_END: Select(NextSelectable(ItemCount(), -1)); return true;
        case VK_RIGHT: OpenSubmenu(true); return true;
        case VK_LEFT:
            // Left closes a submenu only; a top-level menu stays open.
            if (FParentMenu) ClosePopup();
            return true;
        case VK_RETURN:
        // With nothing selected Activate gets -1 and does nothing.
        case VK_SPACE: Activate(FSelected); return true;
        case VK_ESCAPE: ClosePopup(); return true;
        default: break;
    }
    // Letters and digits arrive as key codes; Ctrl combinations are left alone. Only the first row
    // with that accelerator is tried, even if it is disabled.
    if (!shift.Contains(ssCtrl) && ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) {
        for (int i = 0; i < ItemCount(); ++i)
            if (AccelChar(Item(i)->Caption()) == key) {
                Activate(i);
                break;
            }
    }
    return true;  // an open menu takes every key
}

// Characters are swallowed here; accelerators are handled from key codes.
bool TMenuWindow::PopupChar(char16_t) { return true; }

void TMenuWindow::MouseMove(TShiftState shift, int x, int y) {
    TPopupWindow::MouseMove(shift, x, y);
    const int row = RowAt({x, y});
    // Outside every row, the border included, the selection stays as it was.
    if (row < 0 || row == FSelected) return;
    Select(row);
    // Select refuses separators, so the FSelected test fails over one and any open submenu closes
    // while the old row stays selected.
    if (FSelected == row && Item(row)->Count() > 0)
        OpenSubmenu(false);
    else
        CloseSubmenu();
}

void TMenuWindow::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TPopupWindow::MouseUp(button, shift, x, y);
    // Left and right releases both run the row under the pointer; a release outside the rows gives
    // -1 and does nothing.
    if (button == mbMiddle) return;
    Activate(RowAt({x, y}));
}

void TMenuWindow::Paint() {
    TCanvas& c = PaintCanvas();
    const int w = Width(), h = Height();
    // A raised edge: light outside top-left, dark outside bottom-right, then the inner pair.
    auto edge = [&](TRect r, TColor topLeft, TColor bottomRight) {
        c.Pen().SetColor(topLeft);
        c.MoveTo(r.Left, r.Bottom - 2);
        c.LineTo(r.Left, r.Top);
        c.LineTo(r.Right - 1, r.Top);
        c.Pen().SetColor(bottomRight);
        c.MoveTo(r.Right - 1, r.Top);
        c.LineTo(r.Right - 1, r.Bottom - 1);
        c.LineTo(r.Left - 1, r.Bottom - 1);
    };
    // The outer and inner pairs make a two-pixel raised frame; the third border pixel is the menu
    // colour.
    edge({0, 0, w, h}, cl3DLight, cl3DDkShadow);
    edge({1, 1, w - 1, h - 1}, clBtnHighlight, clBtnShadow);

    c.Brush().SetStyle(bsClear);
    for (int i = 0; i < ItemCount(); ++i) {
        TMenuItem* item = Item(i);
        const TRect r = ItemRect(i);
        if (item->IsLine()) {
            // An etched line: a shadow line with a highlight line under it, centred in the
            // separator row.
            const int mid = r.Top + r.Height() / 2 - 1;
            c.Pen().SetColor(clBtnShadow);
            c.MoveTo(r.Left + 1, mid);
            c.LineTo(r.Right - 1, mid);
            c.Pen().SetColor(clBtnHighlight);
            c.MoveTo(r.Left + 1, mid + 1);
            c.LineTo(r.Right - 1, mid + 1);
            continue;
        }
        const bool selected = i == FSelected;
        if (selected) {
            c.Brush().SetColor(clHighlight);
            c.FillRect(r);
            c.Brush().SetStyle(bsClear);
        }
        const TColor ink = !item->Enabled() ? clGrayText : selected ? clHighlightText : clMenuText;
        const int ty = r.Top + (r.Height() - c.TextHeight(WideString(u"Wp"))) / 2;
        const WideString caption = StripAccelChars(item->Caption());
        const AnsiString shortCut = item->ShortCut() ? ShortCutToText(item->ShortCut()) : AnsiString();
        // dx shifts the text right and down together, so 1 draws the embossing copy one pixel off.
        auto text = [&](int dx, TColor color) {
            c.Font().SetColor(color);
            c.TextOut(kBorder + kCheckColumn + dx, ty + dx, caption);
            if (!shortCut.empty()) c.TextOut(FShortCutColumn + dx, ty + dx, shortCut);
        };
        // The embossed look, where the grey is darker than the menu: on a dark menu the light copy
        // would read as enabled text.
        const auto sum = [](std::uint32_t rgb) { return GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb); };
        // Channel sums compare brightness roughly: the light copy is drawn only for unselected
        // disabled rows whose grey is darker than the menu.
        if (!item->Enabled() && !selected && sum(ColorToRGB(clGrayText)) < sum(ColorToRGB(clMenu)))
            text(1, clBtnHighlight);
        text(0, ink);
        c.Pen().SetColor(ink);
        c.Brush().SetColor(ink);
        const int cy = r.Top + r.Height() / 2;
        if (item->Checked()) {
            if (item->RadioItem()) {
                // A 6 by 6 dot in the check column for a checked radio item.
                c.Ellipse(r.Left + 6, cy - 3, r.Left + 12, cy + 3);
            } else {
                // A check of three strokes, thick as on the desktop.
                for (int k = 0; k < 3; ++k) {
                    // Each pass draws the two-stroke tick one pixel lower, which makes it three
                    // pixels thick.
                    c.MoveTo(r.Left + 6, cy - 1 + k);
                    c.LineTo(r.Left + 8, cy + 1 + k);
                    c.LineTo(r.Left + 13, cy - 4 + k);
                }
            }
        }
        if (item->Count() > 0) {
            // The submenu arrow: a small triangle pointing right.
            const int ax = r.Right - 10;
            // Vertical strokes one column apart whose spans shrink by two each column, forming a
            // right-pointing triangle.
            for (int k = 0; k < 4; ++k) {
                c.MoveTo(ax + k, cy - 3 + k);
                c.LineTo(ax + k, cy + 4 - k);
            }
        }
        c.Brush().SetStyle(bsClear);
    }
}

namespace menuwindow {
void Register() {
    TPopupMenu::SetPresenter([](TPopupMenu& menu, int x, int y) {
        TCustomWindow* owner = nullptr;
        // The menu's owner is the root window of the control it pops up for, or the active form
        // when there is none.
        if (auto* control = dynamic_cast<TControl*>(menu.PopupComponent())) owner = control->RootWindow();
        if (!owner) owner = Application->ActiveForm();
        TMenuWindow::Open(menu.Items(), owner, {x, y});
    });
}
}  // namespace menuwindow

}  // namespace korvane
