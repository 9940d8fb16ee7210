// What each control is to assistive technology (screen readers, UI automation), as a tree of
// nodes that platform adapters read.
//
// A node is a control or a part of one (a list item, a grid cell, a tile). It has a number that
// stays its own for the life of the process, a role, a name, a description, states, bounds on the
// screen and actions, and where it fits a value, a text, a selection of its children or a table.
// Adapters pull all of this on the user-interface thread when a client asks; nodes push what
// changes as events to the listeners that adapters register. Nobody listening costs one test of a
// counter per change: no event is built and nothing is allocated.
//
// Text offsets are UTF-16 code units, as everywhere in the framework; an adapter speaking
// characters converts. Bounds are screen pixels.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "framework/core/colors.h"
#include "framework/core/types.h"

namespace korvane {

using TAccId = std::uint64_t;

enum class TAccRole : std::uint8_t {
    Unknown,
    Application,
    Window,       // a form
    Dialog,       // a form with a dialog frame
    Panel,        // a container without a meaning of its own
    Grouping,     // a group box: a frame with a caption around related controls
    Label,        // a text that names something
    StaticText,   // a text the user reads
    PushButton,
    ToggleButton,  // a button that stays down
    CheckBox,
    RadioButton,
    Edit,          // text the user types, one line or several (the MultiLine state)
    SpinButton,    // an edit whose value steps up and down, or the up-down arrows
    ComboBox,
    List,
    ListItem,
    MenuBar,
    Menu,          // a pop-up menu or a submenu
    MenuItem,
    CheckMenuItem,
    Separator,     // a splitter, a menu line
    ScrollBar,
    ProgressBar,
    StatusBar,
    Image,
    Table,
    TableCell,
    ColumnHeader,
    ToolTip,
    Canvas,        // a surface the program draws on
    ColorChooser,
    FontChooser,
};

// A lower-case English name of the role ("push button"), for logs, tests and the gallery.
const char* AccRoleName(TAccRole role);

enum class TAccState : std::uint8_t {
    Enabled,
    Visible,
    Showing,      // visible, and so are its parents, in a window on the screen
    Focusable,
    Focused,
    Active,       // a window that has the keyboard
    Modal,
    Checkable,
    Checked,
    Indeterminate,  // a grayed check box
    Pressed,
    Editable,
    ReadOnly,
    MultiLine,
    SingleLine,
    Expandable,
    Expanded,
    Selectable,
    Selected,
    MultiSelectable,
    Default,      // the button Enter presses
    Horizontal,
    Vertical,
};
using TAccStates = TSet<TAccState>;

enum class TAccAction : std::uint8_t {
    Press,     // a click
    Toggle,    // check or uncheck
    Expand,    // open a drop-down list or a submenu
    Collapse,
    Focus,     // take the keyboard focus
    Select,    // make an item the chosen one
};
using TAccActions = TSet<TAccAction>;
const char* AccActionName(TAccAction action);

// What a node offers beyond the common properties.
enum class TAccInterface : std::uint8_t { Value, Text, Selection, Table, TableCell };
using TAccInterfaces = TSet<TAccInterface>;

// How changes of a node's name or text are announced without the user moving there.
enum class TAccLive : std::uint8_t { Off, Polite, Assertive };

struct TAccValue {
    double Current = 0;
    double Minimum = 0;
    double Maximum = 0;
    double Step = 0;  // 0: any
};

// A node of the tree.
class TAccessible {
public:
    TAccessible();
    TAccessible(const TAccessible&) = delete;
    TAccessible& operator=(const TAccessible&) = delete;
    virtual ~TAccessible();

    TAccId AccId() const { return FAccId; }

    // --- the tree ---
    virtual TAccessible* AccParent() const = 0;
    virtual int AccChildCount() const { return 0; }
    virtual TAccessible* AccChild(int index) const {
        (void)index;
        return nullptr;
    }
    // Position among the parent's children; -1 without a parent.
    virtual int AccIndexInParent() const;
    // The deepest node at a screen point, this node when no child is there, nullptr outside it.
    virtual TAccessible* AccHitTest(TPoint screen) const;

    // --- what it is ---
    virtual TAccRole AccRole() const = 0;
    virtual WideString AccName() const { return {}; }
    virtual WideString AccDescription() const { return {}; }
    virtual TAccStates AccStates() const { return {}; }
    virtual TRect AccBounds() const { return {}; }
    virtual TAccInterfaces AccInterfaces() const { return {}; }
    virtual TAccLive AccLive() const { return TAccLive::Off; }

    // --- actions ---
    virtual TAccActions AccActions() const { return {}; }
    // Whether the action ran.
    virtual bool AccDoAction(TAccAction action) {
        (void)action;
        return false;
    }

    // --- relations ---
    // The node whose text names this one (a label with FocusControl), and the other way round.
    virtual TAccessible* AccLabelledBy() const { return nullptr; }
    virtual TAccessible* AccLabelFor() const { return nullptr; }
    // An item's place among its list's items, from 1, and how many items there are: what a screen
    // reader says as "3 of 100,000", also when a long list gives only some of its items as children.
    virtual bool AccSetPosition(int& position, int& size) const {
        (void)position;
        (void)size;
        return false;
    }
    // The group this node belongs to and, for a group, its members.
    virtual TAccessible* AccMemberOf() const { return nullptr; }
    virtual std::vector<TAccessible*> AccMembers() const { return {}; }

    // --- value (TAccInterface::Value) ---
    virtual bool AccValue(TAccValue& value) const {
        (void)value;
        return false;
    }
    // Whether the value was taken (clamped to the range as the control does).
    virtual bool AccSetValue(double value) {
        (void)value;
        return false;
    }

    // --- text (TAccInterface::Text) ---
    virtual WideString AccText() const { return AccName(); }
    // The caret's offset; -1 without a caret.
    virtual int AccCaret() const { return -1; }
    virtual bool AccSetCaret(int offset) {
        (void)offset;
        return false;
    }
    // The selected range, start == end when nothing is selected.
    virtual void AccTextSelection(int& start, int& end) const { start = end = AccCaret() < 0 ? 0 : AccCaret(); }
    virtual bool AccSetTextSelection(int start, int end) {
        (void)start;
        (void)end;
        return false;
    }
    // The screen rectangle of one character; empty when unknown.
    virtual TRect AccCharacterBounds(int offset) const {
        (void)offset;
        return {};
    }

    // --- selection among the children (TAccInterface::Selection) ---
    virtual bool AccIsChildSelected(int index) const {
        (void)index;
        return false;
    }
    virtual bool AccSelectChild(int index) {
        (void)index;
        return false;
    }
    // The children selected, in order.
    virtual std::vector<int> AccSelectedChildren() const;

    // --- table (TAccInterface::Table): rows and columns in the table's own coordinates ---
    virtual int AccRowCount() const { return 0; }
    virtual int AccColumnCount() const { return 0; }
    virtual WideString AccColumnTitle(int column) const {
        (void)column;
        return {};
    }
    // A cell's node, made on demand; nullptr outside the table.
    virtual TAccessible* AccCell(int row, int column) const {
        (void)row;
        (void)column;
        return nullptr;
    }
    // The current cell; false when there is none.
    virtual bool AccCurrentCell(int& row, int& column) const {
        (void)row;
        (void)column;
        return false;
    }

    // --- table cell (TAccInterface::TableCell) ---
    virtual bool AccCellPosition(int& row, int& column) const {
        (void)row;
        (void)column;
        return false;
    }
    virtual TAccessible* AccTable() const { return nullptr; }

protected:
    // Tells the listeners the node goes away (once; the destructor does it too). Nodes whose
    // derived parts the listeners could still reach call it first thing in their destructor.
    void AccDestroying();

private:
    TAccId FAccId;
    bool FAccGone = false;
};

// --- events ------------------------------------------------------------------------------------

enum class TAccEventKind : std::uint8_t {
    Focus,            // the node took the keyboard focus
    NameChanged,
    DescriptionChanged,
    TextChanged,      // Offset, Removed, Inserted (code units of the old and the new text)
    CaretMoved,       // Offset
    TextSelectionChanged,
    ValueChanged,
    StateChanged,     // State, On
    ChildAdded,       // Child, Offset = its index
    ChildRemoved,     // Child, Offset = the index it had
    ChildrenChanged,  // many children came or went at once: ask them again
    SelectionChanged,  // the selected child(ren) changed
    BoundsChanged,
    WindowShown,
    WindowActivated,
    WindowDeactivated,
    WindowClosed,     // hidden or destroyed
    Announcement,     // Text, to be said without moving the focus (live regions)
    Destroyed,        // the node goes away: drop every reference, ask it nothing more
};

struct TAccEvent {
    TAccEvent(TAccEventKind kind, TAccessible* node) : Kind(kind), Node(node) {}
    TAccEventKind Kind;
    TAccessible* Node;
    TAccState State = TAccState::Enabled;
    bool On = false;
    TAccessible* Child = nullptr;
    int Offset = 0;
    int Removed = 0;
    int Inserted = 0;
    WideString Text;
};

// What an adapter implements to hear the tree change. Called on the user-interface thread.
class IAccListener {
public:
    virtual ~IAccListener() = default;
    virtual void AccEvent(const TAccEvent& event) = 0;
};

void AddAccListener(IAccListener* listener);
void RemoveAccListener(IAccListener* listener);

namespace accessibility_detail {
extern std::atomic<int> gListenerCount;
void Raise(const TAccEvent& event);
}  // namespace accessibility_detail

// Whether anybody listens: what every change tests before it builds an event.
inline bool AccListening() { return accessibility_detail::gListenerCount.load(std::memory_order_relaxed) != 0; }

// The common events, each nothing when nobody listens.
inline void AccNotify(TAccEventKind kind, TAccessible* node) {
    if (AccListening()) accessibility_detail::Raise(TAccEvent{kind, node});
}
inline void AccNotifyState(TAccessible* node, TAccState state, bool on) {
    if (!AccListening()) return;
    TAccEvent e{TAccEventKind::StateChanged, node};
    e.State = state;
    e.On = on;
    accessibility_detail::Raise(e);
}
inline void AccNotifyText(TAccessible* node, int at, int removed, int inserted) {
    if (!AccListening()) return;
    TAccEvent e{TAccEventKind::TextChanged, node};
    e.Offset = at;
    e.Removed = removed;
    e.Inserted = inserted;
    accessibility_detail::Raise(e);
}
inline void AccNotifyCaret(TAccessible* node, int offset) {
    if (!AccListening()) return;
    TAccEvent e{TAccEventKind::CaretMoved, node};
    e.Offset = offset;
    accessibility_detail::Raise(e);
}
inline void AccNotifyChild(TAccessible* node, TAccessible* child, int index, bool added) {
    if (!AccListening()) return;
    TAccEvent e{added ? TAccEventKind::ChildAdded : TAccEventKind::ChildRemoved, node};
    e.Child = child;
    e.Offset = index;
    accessibility_detail::Raise(e);
}
void AccAnnounce(TAccessible* node, const WideString& text);

// --- the roots ---------------------------------------------------------------------------------

// The top-level nodes: the program's windows, pop-ups included, in creation order. Windows add
// themselves when created and remove themselves when destroyed.
void AccAddRoot(TAccessible* window);
void AccRemoveRoot(TAccessible* window);
const std::vector<TAccessible*>& AccRoots();

// --- text boundaries -------------------------------------------------------------------------

enum class TAccBoundary : std::uint8_t { Character, Word, Line };
// The piece of `text` of the given kind that holds `offset`: [start, end). A word runs from its
// first letter to the next word's first letter; a line to the next line's start (its break
// included). An offset at the text's end gives the empty range there.
void AccTextRange(const WideString& text, int offset, TAccBoundary boundary, int& start, int& end);

// A colour as a screen reader says it: "red" for a colour with a name of its own, otherwise its
// channels, "red 255 green 128 blue 64" (system colours resolved first).
WideString AccColorName(TColor color);

}  // namespace korvane
