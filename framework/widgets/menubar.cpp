/*
 * Shows the visible top items of a main menu in a row and opens a TMenuWindow under the clicked
 * one. Geometry is not stored: VisibleItems filters the menu's items on every call, ItemRect lays
 * them out left to right from their caption widths, and ItemAt, Paint, the mouse handlers and the
 * accessibility parts all go through these two. FOpen refers to the one menu window opened from
 * the bar; the callback given to it in the constructor clears FSelected when that window goes, so
 * the highlight lasts only while a menu is open. OpenItem closes the open menu before an item runs
 * or opens.
 */
#include "framework/widgets/menubar.h"

#include "framework/core/strings.h"

namespace korvane {

namespace {
// Each item is its caption's text width plus twice this, so a caption 30 px wide gives an item 46
// px wide.
constexpr int kItemPadding = 8;  // either side of a caption
}  // namespace

// Menu is a property with SetMenu as its setter, so a menu set from a form file also repaints the
// bar.
DEFINE_CLASS(TMenuBar, TCustomControl,
    b.Publish({"Align", "Anchors", "Enabled", "Font", "ParentFont", "Visible"});
    b.Property("Menu", &TMenuBar::Menu, &TMenuBar::SetMenu))

TMenuBar::TMenuBar(TComponent* owner)
    : TCustomControl(owner), FMenu([this] { Invalidate(); }), FOpen([this] {
          // The open menu closed and went: the bar shows no selection any more.
          FSelected = -1;
          Invalidate();
      }) {
    SetColor(clMenuBar);
    SetParentColor(false);
    // Default size only; Align or the form file usually replaces it.
    SetBounds(0, 0, 200, 20);
}

void TMenuBar::SetMenu(TMainMenu* menu) {
    // FMenu's own callback repaints when the referenced menu goes; this repaints for a change of
    // menu.
    FMenu = menu;
    Invalidate();
}

// Rebuilt on each call, so every index the bar uses counts visible items only: a hidden item
// shifts the items after it down by one. With no menu the list is empty.
std::vector<TMenuItem*> TMenuBar::VisibleItems() const {
    std::vector<TMenuItem*> items;
    if (TMainMenu* menu = FMenu)
        for (int i = 0; i < menu->Items().Count(); ++i)
            if (menu->Items().Items(i)->Visible()) items.push_back(menu->Items().Items(i));
    return items;
}

// Costs a full rebuild of the visible list, and ItemAt calls it on each pass of its loop.
int TMenuBar::ItemCount() const { return static_cast<int>(VisibleItems().size()); }

TRect TMenuBar::ItemRect(int index) const {
    const auto items = VisibleItems();
    // Canvas() is not const; the const_cast lets const geometry code measure with the bar's own
    // font.
    TCanvas& measure = const_cast<TMenuBar*>(this)->Canvas();
    int x = 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        // Ampersands are stripped first so the width matches the painted text: "&File" is measured
        // as "File".
        const int w = measure.TextWidth(StripAccelChars(items[static_cast<std::size_t>(i)]->Caption())) + 2 * kItemPadding;
        // Rectangles span the full bar height and follow each other: widths 46 and 60 put item 1
        // at x 46 to 106.
        if (i == index) return {x, 0, x + w, Height()};
        x += w;
    }
    // An index out of range, including -1, gives an empty rectangle.
    return {};
}

// Returns -1 past the last item, which OpenItem ignores.
int TMenuBar::ItemAt(TPoint p) const {
    for (int i = 0; i < ItemCount(); ++i)
        if (ItemRect(i).Contains(p)) return i;
    return -1;
}

TMenuBar::~TMenuBar() {
    // Runs first, while the item parts held by FAccItems still exist.
    AccDestroying();
    FAccItems.Reset();
}

TAccessible* TMenuBar::AccChild(int index) const {
    // Range-checked against the current visible count, so no part is asked for past the last item.
    return index >= 0 && index < ItemCount() ? FAccItems.Part(index) : nullptr;
}

WideString TMenuBar::AccPartName(std::int64_t key) const {
    const auto items = VisibleItems();
    // A key past the last visible item gives an empty name.
    return key < std::int64_t(items.size()) ? StripAccelChars(items[std::size_t(key)]->Caption()) : WideString();
}

TAccStates TMenuBar::AccPartStates(std::int64_t key) const {
    const auto items = VisibleItems();
    if (key >= std::int64_t(items.size())) return {};
    TAccStates s{TAccState::Visible, TAccState::Selectable};
    // Items are reported showing only while the bar itself is.
    if (AccStates().Contains(TAccState::Showing)) s << TAccState::Showing;
    if (items[std::size_t(key)]->Enabled()) s << TAccState::Enabled;
    if (items[std::size_t(key)]->Count() > 0) s << TAccState::Expandable;
    // The highlighted item is the one whose menu is open, so it is both selected and expanded.
    if (FSelected == int(key)) s << TAccState::Selected << TAccState::Expanded;
    return s;
}

TRect TMenuBar::AccPartBounds(std::int64_t key) const {
    // Turns the bar-relative rectangle into screen coordinates via the client origin's screen
    // position.
    const TPoint at = ClientToScreen({0, 0});
    return ItemRect(int(key)).Offset(at.X, at.Y);
}

bool TMenuBar::AccPartAction(std::int64_t key, TAccAction action) {
    // Press is the only action; OpenItem then runs a leaf item or opens its menu.
    if (action != TAccAction::Press || key >= ItemCount()) return false;
    OpenItem(int(key));
    return true;
}

void TMenuBar::OpenItem(int index) {
    const auto items = VisibleItems();
    // A click on empty bar space arrives here as -1 and leaves any open menu as it is.
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    TMenuItem* item = items[static_cast<std::size_t>(index)];
    // Whatever this item does next, the menu already open closes first, so at most one menu window
    // is open from the bar.
    if (TMenuWindow* open = FOpen) open->ClosePopup();
    if (item->Count() == 0) {
        // A disabled leaf item does nothing beyond closing the open menu.
        if (item->Enabled()) item->Click();
        return;
    }
    // A disabled item with sub-items likewise only closes the open menu and stays unhighlighted.
    if (!item->Enabled()) return;
    FSelected = index;
    Invalidate();
    const TRect r = ItemRect(index);
    // The menu drops from the item's bottom-left corner in screen coordinates; Open may place it
    // above that point instead.
    FOpen = TMenuWindow::Open(*item, RootWindow(), ClientToScreen({r.Left, r.Bottom}));
    // Open returns nullptr when the item has no visible sub-items, so the highlight is taken back.
    if (!FOpen) FSelected = -1;
}

void TMenuBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    // The base handler has already seen every button; only the left one opens an item.
    if (button != mbLeft) return;
    OpenItem(ItemAt({x, y}));
}

void TMenuBar::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    // With a menu open, the pointer walks along the bar from menu to menu.
    const int over = ItemAt({x, y});
    // Hover switches menus only while one is open; the check against FSelected keeps the same menu
    // from reopening on each move.
    if (FOpen && FOpen->IsOpen() && over >= 0 && over != FSelected) OpenItem(over);
}

void TMenuBar::Paint() {
    TCanvas& c = Canvas();
    const auto items = VisibleItems();
    // Transparent brush, so TextOut draws over the bar's own background or the highlight.
    c.Brush().SetStyle(bsClear);
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const TRect r = ItemRect(i);
        const bool selected = i == FSelected;
        if (selected) {
            c.Brush().SetColor(clHighlight);
            c.FillRect(r);
            c.Brush().SetStyle(bsClear);
        }
        TMenuItem* item = items[static_cast<std::size_t>(i)];
        // Disabled wins over selected, though OpenItem never selects a disabled item.
        const TColor ink = !item->Enabled() ? clGrayText : selected ? clHighlightText : clMenuText;
        c.Font().SetColor(ink);
        const WideString caption = StripAccelChars(item->Caption());
        // Centres the caption vertically: a bar 20 high and text 13 high give y = 3.
        c.TextOut(r.Left + kItemPadding, (Height() - c.TextHeight(caption)) / 2, caption);
    }
}

namespace menubar {
// Registration makes TMenuBar creatable by name from form files.
void Register() { RegisterClasses({&TMenuBar::StaticClass()}); }
}  // namespace menubar

}  // namespace korvane
