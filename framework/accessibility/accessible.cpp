/*
 * Holds the process-wide registries the accessibility tree relies on: the listener list, with a
 * counter that lets each change skip building an event when nobody listens, and the list of
 * top-level windows. It also supplies the defaults nodes inherit (ids, index in parent, hit
 * testing, selected children), turns roles, actions and colours into spoken names, and finds
 * character, word and line ranges in UTF-16 text. Raise delivers each event over a snapshot of the
 * listener list, so listeners may add or remove listeners while they hear it.
 */
#include "framework/accessibility/accessible.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace korvane {

namespace accessibility_detail {

// Set to the listener list's size after every add and remove, so AccListening can test it without
// touching the list.
std::atomic<int> gListenerCount{0};

namespace {

// Never destroyed: listeners leave it from destructors that run at exit (the application's, a
// window's), in no known order against this one's.
std::vector<IAccListener*>& Listeners() {
    static auto* listeners = new std::vector<IAccListener*>;
    return *listeners;
}

}  // namespace

void Raise(const TAccEvent& event) {
    // A listener may remove itself (or another) while it hears an event.
    const std::vector<IAccListener*> listeners = Listeners();
    // Each listener from the snapshot is checked against the live list again, so one removed by an
    // earlier listener during this event is not called.
    for (IAccListener* l : listeners)
        if (std::find(Listeners().begin(), Listeners().end(), l) != Listeners().end()) l->AccEvent(event);
}

}  // namespace accessibility_detail

using accessibility_detail::gListenerCount;
using accessibility_detail::Listeners;

void AddAccListener(IAccListener* listener) {
    // Null and an already registered listener are ignored, so a listener hears each event once
    // however often it was added.
    if (!listener || std::find(Listeners().begin(), Listeners().end(), listener) != Listeners().end()) return;
    Listeners().push_back(listener);
    gListenerCount.store(static_cast<int>(Listeners().size()), std::memory_order_relaxed);
}

void RemoveAccListener(IAccListener* listener) {
    // std::erase drops every copy; removing a listener that is not registered leaves the list and
    // the count as they were.
    std::erase(Listeners(), listener);
    gListenerCount.store(static_cast<int>(Listeners().size()), std::memory_order_relaxed);
}

void AccAnnounce(TAccessible* node, const WideString& text) {
    // Tested before the event is built, so the text is not copied when nobody listens.
    if (!AccListening()) return;
    TAccEvent e{TAccEventKind::Announcement, node};
    e.Text = text;
    accessibility_detail::Raise(e);
}

// --- nodes -------------------------------------------------------------------------------------

namespace {
std::atomic<TAccId> gNextId{1};
}

// Ids start at 1 and each construction takes the next, so no two nodes in the process share one;
// relaxed order suffices because only uniqueness matters.
TAccessible::TAccessible() : FAccId(gNextId.fetch_add(1, std::memory_order_relaxed)) {}

TAccessible::~TAccessible() { AccDestroying(); }

void TAccessible::AccDestroying() {
    // FAccGone makes Destroyed go out once, whether a derived destructor called this first or only
    // the base destructor runs.
    if (FAccGone) return;
    FAccGone = true;
    AccNotify(TAccEventKind::Destroyed, this);
}

int TAccessible::AccIndexInParent() const {
    const TAccessible* parent = AccParent();
    if (!parent) return -1;
    // A linear search over the parent's children; -1 also when the parent does not list this node
    // among them.
    const int n = parent->AccChildCount();
    for (int i = 0; i < n; ++i)
        if (parent->AccChild(i) == this) return i;
    return -1;
}

TAccessible* TAccessible::AccHitTest(TPoint screen) const {
    // Outside this node's bounds nothing below it is searched, so a child reaching past its parent
    // cannot be hit there.
    if (!AccBounds().Contains(screen)) return nullptr;
    // Later children lie above earlier ones.
    for (int i = AccChildCount() - 1; i >= 0; --i) {
        const TAccessible* child = AccChild(i);
        // Null children and those not Showing are skipped; when no child claims the point, this
        // node itself is the hit.
        if (!child || !child->AccStates().Contains(TAccState::Showing)) continue;
        if (TAccessible* hit = child->AccHitTest(screen)) return hit;
    }
    return const_cast<TAccessible*>(this);
}

std::vector<int> TAccessible::AccSelectedChildren() const {
    std::vector<int> selected;
    // Asks AccIsChildSelected for every index, so a node that overrides only that still answers
    // here.
    const int n = AccChildCount();
    for (int i = 0; i < n; ++i)
        if (AccIsChildSelected(i)) selected.push_back(i);
    return selected;
}

// --- roots -------------------------------------------------------------------------------------

namespace {
// Never destroyed, as the listeners: windows leave it when the application goes at exit.
std::vector<TAccessible*>& Roots() {
    static auto* roots = new std::vector<TAccessible*>;
    return *roots;
}
}  // namespace

void AccAddRoot(TAccessible* window) {
    // A window added twice keeps its first place, so the list stays in order of first addition.
    if (std::find(Roots().begin(), Roots().end(), window) == Roots().end()) Roots().push_back(window);
}

void AccRemoveRoot(TAccessible* window) { std::erase(Roots(), window); }

const std::vector<TAccessible*>& AccRoots() { return Roots(); }

// --- names -------------------------------------------------------------------------------------

const char* AccRoleName(TAccRole role) {
    // Window is named "frame" and Edit "text", not after their enumerators; a value outside the
    // enum falls through to "unknown".
    switch (role) {
        case TAccRole::Unknown: return "unknown";
        case TAccRole::Application: return "application";
        case TAccRole::Window: return "frame";
        case TAccRole::Dialog: return "dialog";
        case TAccRole::Panel: return "panel";
        case TAccRole::Grouping: return "grouping";
        case TAccRole::Label: return "label";
        case TAccRole::StaticText: return "static";
        case TAccRole::PushButton: return "push button";
        case TAccRole::ToggleButton: return "toggle button";
        case TAccRole::CheckBox: return "check box";
        case TAccRole::RadioButton: return "radio button";
        case TAccRole::Edit: return "text";
        case TAccRole::SpinButton: return "spin button";
        case TAccRole::ComboBox: return "combo box";
        case TAccRole::List: return "list";
        case TAccRole::ListItem: return "list item";
        case TAccRole::MenuBar: return "menu bar";
        case TAccRole::Menu: return "menu";
        case TAccRole::MenuItem: return "menu item";
        case TAccRole::CheckMenuItem: return "check menu item";
        case TAccRole::Separator: return "separator";
        case TAccRole::ScrollBar: return "scroll bar";
        case TAccRole::ProgressBar: return "progress bar";
        case TAccRole::StatusBar: return "status bar";
        case TAccRole::Image: return "image";
        case TAccRole::Table: return "table";
        case TAccRole::TableCell: return "table cell";
        case TAccRole::ColumnHeader: return "column header";
        case TAccRole::ToolTip: return "tool tip";
        case TAccRole::Canvas: return "canvas";
        case TAccRole::ColorChooser: return "color chooser";
        case TAccRole::FontChooser: return "font chooser";
    }
    return "unknown";
}

const char* AccActionName(TAccAction action) {
    switch (action) {
        case TAccAction::Press: return "click";
        case TAccAction::Toggle: return "toggle";
        case TAccAction::Expand: return "expand";
        case TAccAction::Collapse: return "collapse";
        case TAccAction::Focus: return "focus";
        case TAccAction::Select: return "select";
    }
    // A value outside the enum gives an empty name.
    return "";
}

WideString AccColorName(TColor color) {
    // System colours are resolved to RGB first, so one is named by the colour it currently stands
    // for.
    const std::uint32_t rgb = ColorToRGB(color);
    // Only identifiers starting with "cl" and longer than that prefix are used; the rest of the
    // identifier is lowered character by character.
    if (auto ident = ColorToIdent(TColor(rgb)); ident && ident->size() > 2 && ident->substr(0, 2) == "cl") {
        std::string name(ident->substr(2));
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        return WideString(name.begin(), name.end());
    }
    // The low byte is red, then green, then blue: 0x4080FF gives "red 255 green 128 blue 64".
    const std::string text = "red " + std::to_string(rgb & 0xFF) + " green " + std::to_string((rgb >> 8) & 0xFF) +
                             " blue " + std::to_string((rgb >> 16) & 0xFF);
    return WideString(text.begin(), text.end());
}

// --- text boundaries -------------------------------------------------------------------------

namespace {

// Anything other than whitespace, a no-break space and these punctuation marks counts as part of a
// word, so digits, hyphens and apostrophes join words.
bool IsWordChar(char16_t c) {
    return !(c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xA0 || c == u'.' || c == u',' ||
             c == u';' || c == u':' || c == u'!' || c == u'?' || c == u'(' || c == u')' || c == u'"');
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

void AccTextRange(const WideString& text, int offset, TAccBoundary boundary, int& start, int& end) {
    const int n = static_cast<int>(text.size());
    // Offsets past either end are pinned to the text, so -5 is read as 0.
    offset = std::clamp(offset, 0, n);
    auto at = [&](int i) { return text[static_cast<std::size_t>(i)]; };
    // At the end only Line goes on, so an offset after the last character still finds the last
    // line's start.
    if (offset >= n && boundary != TAccBoundary::Line) {
        start = end = n;
        return;
    }
    switch (boundary) {
        case TAccBoundary::Character:
            // An offset on the second unit of a surrogate pair moves back to the first, and a pair
            // is one character: a text of one such pair gives [0, 2) for offsets 0 and 1.
            if (offset > 0 && IsLowSurrogate(at(offset)) && IsHighSurrogate(at(offset - 1))) --offset;
            start = offset;
            end = offset + 1;
            if (end < n && IsHighSurrogate(at(offset)) && IsLowSurrogate(at(end))) ++end;
            return;
        case TAccBoundary::Word: {
            // Back to the start of the word the offset is in (or the one before the gap it is in).
            int s = offset;
            while (s > 0 && !IsWordChar(at(s))) --s;
            while (s > 0 && IsWordChar(at(s - 1))) --s;
            if (!IsWordChar(at(s))) s = offset;  // only gaps before it: from the offset
            // The range takes the word and the gap after it, so consecutive word ranges cover the
            // text without holes.
            int e = s;
            while (e < n && IsWordChar(at(e))) ++e;
            while (e < n && !IsWordChar(at(e))) ++e;
            start = s;
            end = e;
            return;
        }
        case TAccBoundary::Line: {
            // In "ab\ncd" offset 1 gives [0, 3), the break included, and offset 5, the text's end,
            // gives [3, 5).
            int s = offset;
            while (s > 0 && at(s - 1) != u'\n') --s;
            int e = offset;
            while (e < n && at(e) != u'\n') ++e;
            if (e < n) ++e;  // the break belongs to its line
            start = s;
            end = e;
            return;
        }
    }
}

}  // namespace korvane
