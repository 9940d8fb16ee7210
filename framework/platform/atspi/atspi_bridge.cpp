// AT-SPI 2 through ATK and its bridge (libatk-bridge), the route GTK takes.
//
// Implemented features:
//  - one ATK object per node a client has reached (made on demand, kept by node, made defunct when
//    the node goes); the application object at the root, the program's windows below it
//  - roles, names, descriptions, states, attributes (toolkit, live regions, an item's place and the
//    count of its list), relations (labelled by, label for, member of)
//  - Component (extents on the screen or in the window, hit test, grab focus, layer), Action
//    (the node's actions by name; they run after the request is answered, from the message loop),
//    Text (characters, caret, selections, strings at an offset by character, word and line; offsets
//    in characters), Value (value, range, increment, setting), Selection, Table (counts, cells on
//    demand, column titles), TableCell, and the Window marker with its signals
//  - events: focus, name, description, text inserted and removed, caret, value, states, children,
//    selection, windows shown, activated, deactivated and closed; announcements of polite live
//    regions as a notification shown for the moment
//  - ATK, GLib and the bridge are loaded with dlopen when the adapter starts: a program that nobody
//    listens to maps none of them
//  - GLib's default main context is served on the user-interface thread: a watcher thread polls its
//    descriptors and wakes the message loop through the display, which then dispatches; so requests
//    are answered while the loop sleeps, in modal loops and while a worker waits in Synchronize
// Not implemented: text attributes and character extents, row headers, key event listeners (Orca's
//  own commands come from its keyboard grab), the session bus look without an X server (only
//  AT_SPI_BUS_ADDRESS tells then).

#define G_DISABLE_CAST_CHECKS
#include "framework/platform/atspi/atspi_bridge.h"

#include <atk-bridge.h>
#include <atk/atk.h>
#include <dlfcn.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "framework/accessibility/accessible.h"
#include "framework/core/leak_checks.h"
#include "framework/core/strings.h"
#include "framework/platform/posix/session_bus.h"

namespace korvane {

// Decides whether the adapter should start, checking in a fixed order. A refusal (NO_AT_BRIDGE=1
// or KORVANE_ACCESSIBILITY=0) wins over everything, so KORVANE_ACCESSIBILITY=1 together with
// NO_AT_BRIDGE=1 still gives false. KORVANE_ACCESSIBILITY=1 forces it on, and a set
// AT_SPI_BUS_ADDRESS counts as a bus being present. Only when none of these decide is
// `busAdvertised` called, so its cost is paid only then.
bool AtspiWanted(const std::function<bool()>& busAdvertised) {
    // An unset variable reads the same as a set but empty one, so the comparisons and the empty()
    // test below need no null checks.
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    if (env("NO_AT_BRIDGE") == "1" || env("KORVANE_ACCESSIBILITY") == "0") return false;
    if (env("KORVANE_ACCESSIBILITY") == "1") return true;
    if (!env("AT_SPI_BUS_ADDRESS").empty()) return true;
    return busAdvertised();
}

// Asks the session bus whether anyone owns the name org.a11y.Bus. Its shape fits the callback that
// AtspiWanted takes.
bool AtspiBusOwned() { return TSessionBus().NameHasOwner("org.a11y.Bus", 1000); }

namespace {

// --- the libraries, loaded on demand ------------------------------------------------------

#define KORVANE_ATK_CALLS(X)                                                                            \
    X(g_main_context_default) X(g_main_context_acquire) X(g_main_context_release) X(g_main_context_prepare) \
    X(g_main_context_query) X(g_main_context_check) X(g_main_context_dispatch) X(g_free) X(g_strdup)         \
    X(g_malloc0) X(g_slist_prepend) X(g_ptr_array_new) X(g_type_register_static)                            \
    X(g_type_add_interface_static) X(g_type_class_ref) X(g_type_class_peek_parent) X(g_object_new)          \
    X(g_object_ref) X(g_object_unref) X(g_object_notify) X(g_signal_emit_by_name) X(atk_object_get_type)     \
    X(atk_component_get_type) X(atk_action_get_type) X(atk_text_get_type) X(atk_value_get_type)             \
    X(atk_selection_get_type) X(atk_table_get_type) X(atk_table_cell_get_type) X(atk_window_get_type)       \
    X(atk_util_get_type) X(atk_state_set_new) X(atk_state_set_add_state) X(atk_relation_set_new)            \
    X(atk_relation_new) X(atk_relation_set_add) X(atk_object_notify_state_change) X(atk_range_new)          \
    X(atk_bridge_adaptor_init) X(atk_bridge_adaptor_cleanup) X(g_timeout_add)

// One function pointer per name in KORVANE_ATK_CALLS, typed with decltype of the header's
// declaration. Calls are therefore checked against the real signatures while the program keeps no
// link-time dependency on the libraries. Every pointer is null until Load succeeds.
struct Api {
#define KORVANE_MEMBER(name) decltype(&::name) name = nullptr;
    KORVANE_ATK_CALLS(KORVANE_MEMBER)
#undef KORVANE_MEMBER
    bool Load() {
        // The bridge brings ATK, GLib and GObject with it.
        static const char* const kLibraries[] = {"libatk-bridge-2.0.so.0", "libatk-1.0.so.0", "libgobject-2.0.so.0",
                                                 "libglib-2.0.so.0"};
        // The handles stay in load order, and `find` searches them in that order: the first
        // library that exports a name supplies it.
        std::vector<void*> handles;
        for (const char* lib : kLibraries) {
            // RTLD_NOW resolves each library's own dependencies at once, so a broken library fails
            // here rather than at a later call. RTLD_GLOBAL makes its symbols available to
            // libraries loaded after it.
            void* h = dlopen(lib, RTLD_NOW | RTLD_GLOBAL);
            // If any library is missing the load fails as a whole. Handles opened before it are
            // left open.
            if (!h) return false;
            handles.push_back(h);
        }
        auto find = [&](const char* name) -> void* {
            for (void* h : handles)
                if (void* f = dlsym(h, name)) return f;
            return nullptr;
        };
        // Every pointer is still assigned even after one is missing. `complete` stays true only if
        // each name resolved.
        bool complete = true;
#define KORVANE_LOAD(name)                                               \
    name = reinterpret_cast<decltype(name)>(find(#name));                \
    complete = complete && name != nullptr;
        KORVANE_ATK_CALLS(KORVANE_LOAD)
#undef KORVANE_LOAD
        return complete;
    }
};

// The single table of entry points. Each call in this file goes through it, so none may run before
// Start's Load has returned true.
Api A;

// --- text offsets: ATK counts characters, the tree UTF-16 code units ------------------------

int CharsBefore(const WideString& s, int units) {
    // A character is counted for every code unit except low surrogates (DC00–DFFF), so a surrogate
    // pair counts once. For "a😀b" (units a, D83D, DE00, b), CharsBefore(s, 3) is 2. `units` is
    // clamped first: −1 gives 0, and 99 gives the count of the whole string.
    units = std::clamp(units, 0, static_cast<int>(s.size()));
    int chars = 0;
    for (int i = 0; i < units; ++i)
        if (!(s[std::size_t(i)] >= 0xDC00 && s[std::size_t(i)] <= 0xDFFF)) ++chars;
    return chars;
}

int UnitsOf(const WideString& s, int chars) {
    // The inverse of CharsBefore: it walks `chars` characters forward and returns the unit index
    // reached. The result never passes the string's end, and a zero or negative count gives 0.
    int i = 0;
    const int n = static_cast<int>(s.size());
    while (i < n && chars > 0) {
        const char16_t c = s[std::size_t(i)];
        // A high surrogate followed by another unit steps over both. For "a😀b" with chars = 2, i
        // goes 0 → 1 → 3. A lone high surrogate at the very end steps one unit.
        i += (c >= 0xD800 && c <= 0xDBFF && i + 1 < n) ? 2 : 1;
        --chars;
    }
    return i;
}

// Converts to UTF-8 and copies it into GLib's allocator. The gchar* getters below return such
// copies, and ownership passes with the returned string.
gchar* Dup(const WideString& s) { return (A.g_strdup)(WideToUtf8(s).c_str()); }

// --- the objects ------------------------------------------------------------------------------

enum class TKind { Node, Application, Notice };

// The instance layout of every type TypeFor registers. AtkObject comes first, so the KAcc and its
// AtkObject share one address, which Self and the `&k->parent` casts rely on. `node` is cleared by
// Forget and by the destructor, and each callback then answers as for a defunct object. `kind`
// selects the application or notice behaviour, which have no node.
struct KAcc {
    AtkObject parent;
    TAccessible* node;  // nullptr once the node has gone
    TKind kind;
    // Indexes: 0 is the name, 1 the description, 2 a table's column title.
    gchar* strings[3];  // kept for the const strings ATK hands out: name, description, column title
};

// Adds nothing to AtkObjectClass. It exists so class_size names a type of its own.
struct KAccClass {
    AtkObjectClass parent;
};

// A plain static_cast. It is valid only for instances of the types made by TypeFor, whose first
// member is the AtkObject.
KAcc* Self(gpointer p) { return static_cast<KAcc*>(p); }

// A const string ATK hands out lives until the next of its kind.
const gchar* Keep(KAcc* self, int slot, const WideString& s) {
    (A.g_free)(self->strings[slot]);
    // The previous string in the slot is freed before the new copy is stored. A pointer returned
    // earlier for the same slot becomes invalid at the next call, while the other slots are
    // unaffected. Freeing the initial nullptr is a no-op in GLib.
    self->strings[slot] = Dup(s);
    return self->strings[slot];
}

class TAtspiBridge;
// The running adapter. ATK's class callbacks carry no pointer back to it, so they reach it through
// this global. Start sets it just before the bridge is initialised; a failed initialisation and
// the destructor clear it.
TAtspiBridge* gBridge = nullptr;

AtkRole MapRole(const TAccessible& node) {
    // Each role maps one to one, except Edit, which depends on a state.
    switch (node.AccRole()) {
        case TAccRole::Unknown: return ATK_ROLE_UNKNOWN;
        case TAccRole::Application: return ATK_ROLE_APPLICATION;
        case TAccRole::Window: return ATK_ROLE_FRAME;
        case TAccRole::Dialog: return ATK_ROLE_DIALOG;
        case TAccRole::Panel: return ATK_ROLE_PANEL;
        case TAccRole::Grouping: return ATK_ROLE_GROUPING;
        case TAccRole::Label: return ATK_ROLE_LABEL;
        case TAccRole::StaticText: return ATK_ROLE_STATIC;
        case TAccRole::PushButton: return ATK_ROLE_PUSH_BUTTON;
        case TAccRole::ToggleButton: return ATK_ROLE_TOGGLE_BUTTON;
        case TAccRole::CheckBox: return ATK_ROLE_CHECK_BOX;
        case TAccRole::RadioButton: return ATK_ROLE_RADIO_BUTTON;
        case TAccRole::Edit:
            // A multi-line edit is reported as ATK_ROLE_TEXT, a single-line one as ATK_ROLE_ENTRY.
            return node.AccStates().Contains(TAccState::MultiLine) ? ATK_ROLE_TEXT : ATK_ROLE_ENTRY;
        case TAccRole::SpinButton: return ATK_ROLE_SPIN_BUTTON;
        case TAccRole::ComboBox: return ATK_ROLE_COMBO_BOX;
        case TAccRole::List: return ATK_ROLE_LIST;
        case TAccRole::ListItem: return ATK_ROLE_LIST_ITEM;
        case TAccRole::MenuBar: return ATK_ROLE_MENU_BAR;
        case TAccRole::Menu: return ATK_ROLE_MENU;
        case TAccRole::MenuItem: return ATK_ROLE_MENU_ITEM;
        case TAccRole::CheckMenuItem: return ATK_ROLE_CHECK_MENU_ITEM;
        case TAccRole::Separator: return ATK_ROLE_SEPARATOR;
        case TAccRole::ScrollBar: return ATK_ROLE_SCROLL_BAR;
        case TAccRole::ProgressBar: return ATK_ROLE_PROGRESS_BAR;
        case TAccRole::StatusBar: return ATK_ROLE_STATUSBAR;
        case TAccRole::Image: return ATK_ROLE_IMAGE;
        case TAccRole::Table: return ATK_ROLE_TABLE;
        case TAccRole::TableCell: return ATK_ROLE_TABLE_CELL;
        case TAccRole::ColumnHeader: return ATK_ROLE_COLUMN_HEADER;
        case TAccRole::ToolTip: return ATK_ROLE_TOOL_TIP;
        case TAccRole::Canvas: return ATK_ROLE_CANVAS;
        case TAccRole::ColorChooser: return ATK_ROLE_COLOR_CHOOSER;
        case TAccRole::FontChooser: return ATK_ROLE_FONT_CHOOSER;
    }
    // Reached only for a role value outside the switch.
    return ATK_ROLE_UNKNOWN;
}

// Our states and ATK's: a state set is built from it, and a change of one is told through it.
const std::pair<TAccState, AtkStateType> kStateMap[] = {
    {TAccState::Enabled, ATK_STATE_ENABLED},     {TAccState::Enabled, ATK_STATE_SENSITIVE},
    {TAccState::Visible, ATK_STATE_VISIBLE},     {TAccState::Showing, ATK_STATE_SHOWING},
    {TAccState::Focusable, ATK_STATE_FOCUSABLE}, {TAccState::Focused, ATK_STATE_FOCUSED},
    {TAccState::Active, ATK_STATE_ACTIVE},       {TAccState::Modal, ATK_STATE_MODAL},
    {TAccState::Checkable, ATK_STATE_CHECKABLE}, {TAccState::Checked, ATK_STATE_CHECKED},
    {TAccState::Indeterminate, ATK_STATE_INDETERMINATE}, {TAccState::Pressed, ATK_STATE_PRESSED},
    {TAccState::Editable, ATK_STATE_EDITABLE},   {TAccState::ReadOnly, ATK_STATE_READ_ONLY},
    {TAccState::MultiLine, ATK_STATE_MULTI_LINE}, {TAccState::SingleLine, ATK_STATE_SINGLE_LINE},
    {TAccState::Expandable, ATK_STATE_EXPANDABLE}, {TAccState::Expanded, ATK_STATE_EXPANDED},
    {TAccState::Selectable, ATK_STATE_SELECTABLE}, {TAccState::Selected, ATK_STATE_SELECTED},
    {TAccState::MultiSelectable, ATK_STATE_MULTISELECTABLE}, {TAccState::Default, ATK_STATE_DEFAULT},
    {TAccState::Horizontal, ATK_STATE_HORIZONTAL}, {TAccState::Vertical, ATK_STATE_VERTICAL},
};

// Adds the ATK state of each pair whose own state is present. Enabled is listed twice, so an
// enabled node gets both ENABLED and SENSITIVE.
void MapStates(TAccStates s, AtkStateSet* set) {
    for (const auto& [ours, theirs] : kStateMap)
        if (s.Contains(ours)) (A.atk_state_set_add_state)(set, theirs);
}

std::vector<TAccAction> ActionList(const TAccessible& node) {
    // The list keeps a fixed order (Press, Toggle, Expand, Collapse, Select, Focus) filtered by
    // the node's set, and a position in it is the ATK action index. GetNActions, DoAction and
    // GetActionName each rebuild it the same way so that indexes agree. For a node offering Toggle
    // and Focus, index 0 is Toggle and index 1 is Focus.
    std::vector<TAccAction> list;
    const TAccActions actions = node.AccActions();
    for (TAccAction a : {TAccAction::Press, TAccAction::Toggle, TAccAction::Expand, TAccAction::Collapse,
                         TAccAction::Select, TAccAction::Focus})
        if (actions.Contains(a)) list.push_back(a);
    return list;
}

// The adapter: the bridge's life, the objects made so far, the main context's service.
class TAtspiBridge final : public IAssistiveBridge, private IAccListener {
public:
    // Constructing starts nothing. Start loads the libraries and begins the service.
    TAtspiBridge(IDisplay& display, const WideString& appName) : FDisplay(display), FAppName(appName) {}
    ~TAtspiBridge() override;

    bool Start();
    void Pump() override;

    // The object of a node, made now when `make`; nullptr for no node.
    KAcc* Object(TAccessible* node, bool make = true);
    // The root object ATK's get_root returns. It is made once in Start and has no node.
    KAcc* Application() const { return FApp; }
    // Non-null only while an announcement is shown. The application counts the notice as a child
    // only then.
    KAcc* Notice() const { return FNoticeShown ? FNotice : nullptr; }
    const WideString& AppName() const { return FAppName; }
    const WideString& NoticeText() const { return FNoticeText; }
    // Runs `call` from the message loop once the request that asked for it has been answered.
    void Defer(std::function<void()> call) { FDeferred.push_back(std::move(call)); }
    // Something was sent or queued on the bus: the main context must look again.
    void Touched() { FTouched = true; }
    // The same string UtilToolkitVersion gives to AtkUtil.
    std::string ToolkitVersion() const { return "0.1"; }
    // The bridge drops events until it has heard which ones clients want: the window that was
    // active and the focus in it are told again once it has.
    void Reannounce();

private:
    // Receives the tree's events on the user-interface thread and turns them into ATK signals and
    // notifications for objects clients may know.
    void AccEvent(const TAccEvent& e) override;
    void Forget(TAccessible* node);
    void Announce(const WideString& text);
    // The watcher thread's body: it polls the main context's descriptors so that the
    // user-interface thread does not have to block in poll.
    void Watch();
    // check and dispatch what the last poll found, then prepare and query the next poll.
    void Cycle();

    // Woken from the watcher thread when the main context has work, so the message loop runs Pump.
    IDisplay& FDisplay;
    WideString FAppName;
    KAcc* FApp = nullptr;
    KAcc* FNotice = nullptr;
    bool FNoticeShown = false;
    WideString FNoticeText;
    // One object per node a client has reached. The map holds one reference each, which Forget or
    // the destructor releases.
    std::unordered_map<TAccessible*, KAcc*> FObjects;
    // Filled by Defer during dispatch and drained at the end of Pump.
    std::vector<std::function<void()>> FDeferred;
    bool FStarted = false;
    // Set whenever something may have been sent on the bus. It tells Cycle to restart a poll that
    // is already running.
    bool FTouched = true;
    // A call to Pump from within a dispatch, for instance through a modal loop, returns at once
    // instead of nesting a second cycle.
    bool FCycling = false;
    // The object last told as focused. Reannounce repeats its focus, and it is cleared when the
    // node loses focus or goes.
    KAcc* FFocused = nullptr;

    // The main context's poll, shared with the watcher.
    GMainContext* FContext = nullptr;
    // Filled by g_main_context_query on this thread. While FPoll is Polling, the watcher reads it
    // under FMutex and writes the returned events back; otherwise only the user-interface thread
    // touches it.
    std::vector<GPollFD> FFds;
    // The priority from the last prepare, passed on to query and check.
    gint FPriority = 0;
    // The time-out query asks for in milliseconds, handed to poll(); −1 waits without limit.
    gint FTimeout = -1;
    // False until the first query has filled FFds, so the first Cycle skips check and dispatch.
    bool FQueried = false;
    std::mutex FMutex;
    std::condition_variable FChanged;
    // Idle before the first cycle, Polling while the watcher is inside poll(), Done once results
    // are back for Cycle to check.
    enum class TPoll { Idle, Polling, Done } FPoll = TPoll::Idle;
    // Set under FMutex by the destructor; the watcher returns on seeing it.
    bool FStop = false;
    int FInterrupt = -1;  // eventfd: ends the watcher's poll early
    // Started in Start and joined in the destructor.
    std::thread FWatcher;
};

// --- AtkObject ---------------------------------------------------------------------------------

gpointer gParentClass = nullptr;

const gchar* GetName(AtkObject* o) {
    // Each kind takes its name from a different place, and each string is kept in slot 0 so the
    // pointer stays valid until the next call.
    KAcc* self = Self(o);
    switch (self->kind) {
        case TKind::Application: return Keep(self, 0, gBridge->AppName());
        case TKind::Notice: return Keep(self, 0, gBridge->NoticeText());
        case TKind::Node: break;
    }
    // A node that has gone gets a literal empty string, which needs no keeping.
    return self->node ? Keep(self, 0, self->node->AccName()) : "";
}

const gchar* GetDescription(AtkObject* o) {
    KAcc* self = Self(o);
    return self->node ? Keep(self, 1, self->node->AccDescription()) : "";
}

AtkObject* GetParent(AtkObject* o) {
    // The notice hangs under the application, and the application has no parent.
    KAcc* self = Self(o);
    if (self->kind != TKind::Node) return self->kind == TKind::Notice ? &gBridge->Application()->parent : nullptr;
    if (!self->node) return nullptr;
    // The parent's object is made if no client has reached it yet.
    if (TAccessible* p = self->node->AccParent()) return &gBridge->Object(p)->parent;
    // A node without a parent is a window, so its parent is the application object.
    return &gBridge->Application()->parent;
}

gint GetNChildren(AtkObject* o) {
    // The application's children are the windows, plus the notice while it is shown. The notice is
    // thus the last child, at index AccRoots().size().
    KAcc* self = Self(o);
    if (self->kind == TKind::Application)
        return static_cast<gint>(AccRoots().size()) + (gBridge->Notice() ? 1 : 0);
    return self->node ? self->node->AccChildCount() : 0;
}

AtkObject* RefChild(AtkObject* o, gint i) {
    // Returns a new reference, as ATK's ref_child requires, or nullptr.
    KAcc* self = Self(o);
    KAcc* child = nullptr;
    if (self->kind == TKind::Application) {
        const auto& roots = AccRoots();
        // An index of exactly the number of windows names the notice, which is nullptr when no
        // notice is shown.
        if (i >= 0 && i < gint(roots.size()))
            child = gBridge->Object(roots[std::size_t(i)]);
        else if (i == gint(roots.size()))
            child = gBridge->Notice();
    } else if (self->node) {
        // Object maps a null child from an out-of-range index to nullptr.
        child = gBridge->Object(self->node->AccChild(i));
    }
    return child ? static_cast<AtkObject*>((A.g_object_ref)(child)) : nullptr;
}

gint GetIndexInParent(AtkObject* o) {
    // Must agree with RefChild: the notice sits just after the last window, and a window is found
    // by its place in AccRoots.
    KAcc* self = Self(o);
    if (self->kind == TKind::Application) return -1;
    if (self->kind == TKind::Notice) return gint(AccRoots().size());
    if (!self->node) return -1;
    // A window no longer listed among the roots reports −1.
    if (!self->node->AccParent()) {
        const auto& roots = AccRoots();
        auto it = std::find(roots.begin(), roots.end(), self->node);
        return it == roots.end() ? -1 : gint(it - roots.begin());
    }
    return self->node->AccIndexInParent();
}

AtkRole GetRole(AtkObject* o) {
    // A node that has gone reports ATK_ROLE_INVALID.
    KAcc* self = Self(o);
    switch (self->kind) {
        case TKind::Application: return ATK_ROLE_APPLICATION;
        case TKind::Notice: return ATK_ROLE_NOTIFICATION;
        case TKind::Node: break;
    }
    return self->node ? MapRole(*self->node) : ATK_ROLE_INVALID;
}

AtkStateSet* RefStateSet(AtkObject* o) {
    // Builds a fresh set on each call, and ownership passes to the caller.
    KAcc* self = Self(o);
    AtkStateSet* set = (A.atk_state_set_new)();
    // While the notice exists it is visible and showing. The application gets an empty set.
    if (self->kind == TKind::Notice) {
        (A.atk_state_set_add_state)(set, ATK_STATE_VISIBLE);
        (A.atk_state_set_add_state)(set, ATK_STATE_SHOWING);
    } else if (self->kind == TKind::Node) {
        if (self->node)
            MapStates(self->node->AccStates(), set);
        else
            (A.atk_state_set_add_state)(set, ATK_STATE_DEFUNCT);
    }
    return set;
}

AtkAttributeSet* Attribute(AtkAttributeSet* set, const char* name, const char* value) {
    // Prepends a newly allocated attribute holding copies of both strings. The list comes out in
    // reverse order of the calls, and ownership passes with the returned list.
    auto* a = static_cast<AtkAttribute*>((A.g_malloc0)(sizeof(AtkAttribute)));
    a->name = (A.g_strdup)(name);
    a->value = (A.g_strdup)(value);
    return (A.g_slist_prepend)(set, a);
}

AtkAttributeSet* GetAttributes(AtkObject* o) {
    KAcc* self = Self(o);
    // "toolkit" is present on every object, including the application and the notice.
    AtkAttributeSet* set = Attribute(nullptr, "toolkit", "Korvane");
    if (self->node && self->node->AccLive() != TAccLive::Off) {
        // Any live setting other than Off and Polite is reported as assertive.
        const char* live = self->node->AccLive() == TAccLive::Polite ? "polite" : "assertive";
        set = Attribute(set, "live", live);
        set = Attribute(set, "container-live", live);
        set = Attribute(set, "atomic", "true");
    }
    // Orca's "3 of 100000" for an item, children or not.
    if (int position = 0, size = 0; self->node && self->node->AccSetPosition(position, size)) {
        set = Attribute(set, "posinset", std::to_string(position).c_str());
        set = Attribute(set, "setsize", std::to_string(size).c_str());
    }
    return set;
}

void AddRelation(AtkRelationSet* set, AtkRelationType type, const std::vector<TAccessible*>& targets) {
    // Targets are turned into objects (made on demand), and null targets are dropped. When none
    // remain, no relation is added at all.
    std::vector<AtkObject*> objects;
    for (TAccessible* t : targets)
        if (KAcc* k = gBridge->Object(t)) objects.push_back(&k->parent);
    if (objects.empty()) return;
    // The set takes its own reference to the relation when it is added, so the local one is
    // released right after.
    AtkRelation* relation = (A.atk_relation_new)(objects.data(), gint(objects.size()), type);
    (A.atk_relation_set_add)(set, relation);
    (A.g_object_unref)(relation);
}

AtkRelationSet* RefRelationSet(AtkObject* o) {
    // A fresh set per call; an object whose node has gone gets an empty one.
    KAcc* self = Self(o);
    AtkRelationSet* set = (A.atk_relation_set_new)();
    if (!self->node) return set;
    TAccessible* n = self->node;
    if (TAccessible* label = n->AccLabelledBy()) AddRelation(set, ATK_RELATION_LABELLED_BY, {label});
    if (TAccessible* target = n->AccLabelFor()) AddRelation(set, ATK_RELATION_LABEL_FOR, {target});
    // A radio button names every member of its group, taken from AccMembers. Any other node names
    // the single group it belongs to.
    if (n->AccRole() == TAccRole::RadioButton)
        AddRelation(set, ATK_RELATION_MEMBER_OF, n->AccMembers());
    else if (TAccessible* group = n->AccMemberOf())
        AddRelation(set, ATK_RELATION_MEMBER_OF, {group});
    return set;
}

void Finalize(GObject* o) {
    // Frees the strings kept for ATK and then chains to the parent class's finalize, which
    // ClassInit saved.
    KAcc* self = Self(o);
    for (gchar*& s : self->strings) {
        (A.g_free)(s);
        s = nullptr;
    }
    G_OBJECT_CLASS(gParentClass)->finalize(o);
}

void ClassInit(gpointer klass, gpointer) {
    // Installed only on the base type (mask 0). The other types derive from it, and GObject copies
    // a parent's class structure into each child class, so they inherit these callbacks.
    gParentClass = (A.g_type_class_peek_parent)(klass);
    auto* atk = static_cast<AtkObjectClass*>(klass);
    atk->get_name = GetName;
    atk->get_description = GetDescription;
    atk->get_parent = GetParent;
    atk->get_n_children = GetNChildren;
    atk->ref_child = RefChild;
    atk->get_index_in_parent = GetIndexInParent;
    atk->get_role = GetRole;
    atk->ref_state_set = RefStateSet;
    atk->get_attributes = GetAttributes;
    atk->ref_relation_set = RefRelationSet;
    G_OBJECT_CLASS(klass)->finalize = Finalize;
}

// --- Component -----------------------------------------------------------------------------------

TRect ScreenBounds(KAcc* self) {
    // A node's bounds are in screen coordinates. The application, the notice and a node that has
    // gone all get an empty rectangle.
    if (self->node) return self->node->AccBounds();
    return {};
}

// Where the node's window lies on the screen.
TPoint WindowOrigin(const TAccessible* n) {
    while (n && n->AccParent()) n = n->AccParent();
    // The root's bounds are the window's, so their top-left is the window's place on the screen.
    return n ? n->AccBounds().TopLeft() : TPoint{};
}

void GetExtents(AtkComponent* c, gint* x, gint* y, gint* w, gint* h, AtkCoordType coords) {
    // Window coordinates are screen coordinates less the window's origin. A node at screen (300,
    // 220) in a window at (100, 50) reports (200, 170). A null output pointer is skipped.
    KAcc* self = Self(c);
    TRect r = ScreenBounds(self);
    if (coords == ATK_XY_WINDOW && self->node) {
        const TPoint at = WindowOrigin(self->node);
        r = r.Offset(-at.X, -at.Y);
    }
    if (x) *x = r.Left;
    if (y) *y = r.Top;
    if (w) *w = r.Width();
    if (h) *h = r.Height();
}

AtkObject* RefAccessibleAtPoint(AtkComponent* c, gint x, gint y, AtkCoordType coords) {
    // The inverse of GetExtents: window coordinates are first moved to the screen by adding the
    // window's origin, then hit-tested. A hit returns a new reference.
    KAcc* self = Self(c);
    if (!self->node) return nullptr;
    TPoint p{x, y};
    if (coords == ATK_XY_WINDOW) p += WindowOrigin(self->node);
    KAcc* hit = gBridge->Object(self->node->AccHitTest(p));
    return hit ? static_cast<AtkObject*>((A.g_object_ref)(hit)) : nullptr;
}

gboolean GrabFocus(AtkComponent* c) {
    // Runs the Focus action at once, unlike DoAction, which defers.
    KAcc* self = Self(c);
    return self->node && self->node->AccDoAction(TAccAction::Focus);
}

AtkLayer GetLayer(AtkComponent* c) {
    // Windows (nodes without a parent) are on the window layer. Everything else is a widget,
    // including an object whose node has gone.
    KAcc* self = Self(c);
    return self->node && !self->node->AccParent() ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
}

void ComponentInit(gpointer iface, gpointer) {
    auto* i = static_cast<AtkComponentIface*>(iface);
    i->get_extents = GetExtents;
    i->ref_accessible_at_point = RefAccessibleAtPoint;
    i->grab_focus = GrabFocus;
    i->get_layer = GetLayer;
}

// --- Action ---------------------------------------------------------------------------------

gint GetNActions(AtkAction* a) {
    KAcc* self = Self(a);
    // The count of the same list DoAction and GetActionName index into.
    return self->node ? gint(ActionList(*self->node).size()) : 0;
}

gboolean DoAction(AtkAction* a, gint i) {
    // The index is checked against the list now, and the action value, not the index, is captured.
    // A later change in the node's actions therefore cannot shift which action runs.
    KAcc* self = Self(a);
    if (!self->node) return FALSE;
    const auto list = ActionList(*self->node);
    if (i < 0 || i >= gint(list.size())) return FALSE;
    // A click may run for minutes (the update's whole run): the request is answered first.
    (A.g_object_ref)(self);
    // The reference taken just before keeps the object alive until the call runs, even if Forget
    // drops the bridge's own reference meanwhile. Forget also clears `node`, and the call then
    // does nothing. TRUE means the request was accepted, not that the action has run.
    gBridge->Defer([self, action = list[std::size_t(i)]] {
        if (self->node) self->node->AccDoAction(action);
        (A.g_object_unref)(self);
    });
    return TRUE;
}

const gchar* GetActionName(AtkAction* a, gint i) {
    // Out-of-range indexes and nodes that have gone give nullptr. The localized name is the same
    // string.
    KAcc* self = Self(a);
    if (!self->node) return nullptr;
    const auto list = ActionList(*self->node);
    return i >= 0 && i < gint(list.size()) ? AccActionName(list[std::size_t(i)]) : nullptr;
}

// No descriptions are offered for any action.
const gchar* GetActionDescription(AtkAction*, gint) { return ""; }

void ActionInit(gpointer iface, gpointer) {
    auto* i = static_cast<AtkActionIface*>(iface);
    i->get_n_actions = GetNActions;
    i->do_action = DoAction;
    i->get_name = GetActionName;
    i->get_localized_name = GetActionName;
    i->get_description = GetActionDescription;
}

// --- Text -------------------------------------------------------------------------------------

WideString TextOf(KAcc* self) { return self->node ? self->node->AccText() : WideString(); }

gchar* GetText(AtkText* t, gint start, gint end) {
    // Character offsets are turned into code units. A negative start counts as 0 and a negative
    // end as the end of the text. For "a😀b", start 1 and end 2 select units 1 to 3, the emoji. An
    // empty or reversed range gives a new empty string.
    const WideString text = TextOf(Self(t));
    const int from = UnitsOf(text, std::max(start, 0));
    const int to = end < 0 ? int(text.size()) : UnitsOf(text, end);
    return Dup(to > from ? text.substr(std::size_t(from), std::size_t(to - from)) : WideString());
}

gint GetCharacterCount(AtkText* t) {
    // Counted over the whole text, so a surrogate pair counts as one.
    const WideString text = TextOf(Self(t));
    return CharsBefore(text, int(text.size()));
}

gint GetCaretOffset(AtkText* t) {
    // A node without a caret (a negative position) or one that has gone reports −1.
    KAcc* self = Self(t);
    if (!self->node) return -1;
    const int caret = self->node->AccCaret();
    return caret < 0 ? -1 : CharsBefore(self->node->AccText(), caret);
}

gboolean SetCaretOffset(AtkText* t, gint offset) {
    // The offset is turned into units against the node's current text before the caret is moved.
    KAcc* self = Self(t);
    return self->node && self->node->AccSetCaret(UnitsOf(self->node->AccText(), offset));
}

gunichar GetCharacterAtOffset(AtkText* t, gint offset) {
    // An offset at or past the end gives 0. A surrogate pair is combined into one code point: D83D
    // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A lone surrogate is returned as it is.
    const WideString text = TextOf(Self(t));
    const int i = UnitsOf(text, offset);
    if (i >= int(text.size())) return 0;
    const char16_t c = text[std::size_t(i)];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < int(text.size()))
        return 0x10000 + ((gunichar(c) - 0xD800) << 10) + (gunichar(text[std::size_t(i + 1)]) - 0xDC00);
    return c;
}

gchar* StringAt(AtkText* t, gint offset, TAccBoundary boundary, gint* start, gint* end) {
    // The range is found in code units by AccTextRange and then reported back in characters
    // through both out-parameters.
    const WideString text = TextOf(Self(t));
    int s = 0, e = 0;
    AccTextRange(text, UnitsOf(text, offset), boundary, s, e);
    *start = CharsBefore(text, s);
    *end = CharsBefore(text, e);
    return Dup(text.substr(std::size_t(s), std::size_t(e - s)));
}

gchar* GetStringAtOffset(AtkText* t, gint offset, AtkTextGranularity granularity, gint* start, gint* end) {
    // Granularities other than character and word, such as sentence or paragraph, are answered by
    // line.
    TAccBoundary b = TAccBoundary::Line;
    if (granularity == ATK_TEXT_GRANULARITY_CHAR) b = TAccBoundary::Character;
    if (granularity == ATK_TEXT_GRANULARITY_WORD) b = TAccBoundary::Word;
    return StringAt(t, offset, b, start, end);
}

gchar* GetTextAtOffset(AtkText* t, gint offset, AtkTextBoundary boundary, gint* start, gint* end) {
    // The older boundary call: word start and word end both map to Word, and every other boundary
    // to Line.
    TAccBoundary b = TAccBoundary::Line;
    if (boundary == ATK_TEXT_BOUNDARY_CHAR) b = TAccBoundary::Character;
    if (boundary == ATK_TEXT_BOUNDARY_WORD_START || boundary == ATK_TEXT_BOUNDARY_WORD_END) b = TAccBoundary::Word;
    return StringAt(t, offset, b, start, end);
}

gint GetNSelections(AtkText* t) {
    // At most one selection is reported, and an empty range counts as none.
    KAcc* self = Self(t);
    if (!self->node) return 0;
    int s = 0, e = 0;
    self->node->AccTextSelection(s, e);
    return e > s ? 1 : 0;
}

gchar* GetSelection(AtkText* t, gint n, gint* start, gint* end) {
    // The outputs are zeroed first, so each failing path leaves them at 0 and 0.
    KAcc* self = Self(t);
    *start = *end = 0;
    if (!self->node || n != 0) return nullptr;
    int s = 0, e = 0;
    self->node->AccTextSelection(s, e);
    if (e <= s) return nullptr;
    const WideString text = self->node->AccText();
    *start = CharsBefore(text, s);
    *end = CharsBefore(text, e);
    return Dup(text.substr(std::size_t(s), std::size_t(e - s)));
}

gboolean SetSelection(AtkText* t, gint n, gint start, gint end) {
    // Only selection 0 exists. Both ends are converted against the same copy of the text.
    KAcc* self = Self(t);
    if (!self->node || n != 0) return FALSE;
    const WideString text = self->node->AccText();
    return self->node->AccSetTextSelection(UnitsOf(text, start), UnitsOf(text, end));
}

// Adding a selection replaces the only one there is.
gboolean AddSelection(AtkText* t, gint start, gint end) { return SetSelection(t, 0, start, end); }

gboolean RemoveSelection(AtkText* t, gint n) {
    // Collapses the selection by placing the caret where it is, or at 0 when the node has no
    // caret.
    KAcc* self = Self(t);
    if (!self->node || n != 0) return FALSE;
    return self->node->AccSetCaret(std::max(0, self->node->AccCaret()));
}

void TextInit(gpointer iface, gpointer) {
    auto* i = static_cast<AtkTextIface*>(iface);
    i->get_text = GetText;
    i->get_character_count = GetCharacterCount;
    i->get_caret_offset = GetCaretOffset;
    i->set_caret_offset = SetCaretOffset;
    i->get_character_at_offset = GetCharacterAtOffset;
    i->get_text_at_offset = GetTextAtOffset;
    i->get_string_at_offset = GetStringAtOffset;
    i->get_n_selections = GetNSelections;
    i->get_selection = GetSelection;
    i->set_selection = SetSelection;
    i->add_selection = AddSelection;
    i->remove_selection = RemoveSelection;
}

// --- Value ------------------------------------------------------------------------------------

void GetValueAndText(AtkValue* v, gdouble* value, gchar** text) {
    // A node that has gone, or one whose AccValue fails, reports what a default-constructed
    // TAccValue holds. No text form is given.
    KAcc* self = Self(v);
    TAccValue val;
    if (self->node) self->node->AccValue(val);
    if (value) *value = val.Current;
    if (text) *text = nullptr;
}

AtkRange* GetRange(AtkValue* v) {
    // With no value there is no range. The range is made without a description.
    KAcc* self = Self(v);
    TAccValue val;
    if (!self->node || !self->node->AccValue(val)) return nullptr;
    return (A.atk_range_new)(val.Minimum, val.Maximum, nullptr);
}

gdouble GetIncrement(AtkValue* v) {
    // Like GetValueAndText, this reads a default TAccValue when the node cannot give one.
    KAcc* self = Self(v);
    TAccValue val;
    if (self->node) self->node->AccValue(val);
    return val.Step;
}

void SetValue(AtkValue* v, gdouble value) {
    // Whether the node accepted the value is not reported back.
    KAcc* self = Self(v);
    if (self->node) self->node->AccSetValue(value);
}

void ValueInit(gpointer iface, gpointer) {
    auto* i = static_cast<AtkValueIface*>(iface);
    i->get_value_and_text = GetValueAndText;
    i->get_range = GetRange;
    i->get_increment = GetIncrement;
    i->set_value = SetValue;
}

// --- Selection --------------------------------------------------------------------------------

gboolean SelAdd(AtkSelection* s, gint i) {
    // Only selecting a child by index is supported.
    KAcc* self = Self(s);
    return self->node && self->node->AccSelectChild(i);
}

// Clearing and selecting everything both report failure.
gboolean SelFalse(AtkSelection*) { return FALSE; }
// Deselecting a single child is not supported.
gboolean SelRemove(AtkSelection*, gint) { return FALSE; }

AtkObject* SelRef(AtkSelection* s, gint i) {
    // `i` indexes the list of selected children, whose entries are child indexes resolved through
    // AccChild. The result is a new reference.
    KAcc* self = Self(s);
    if (!self->node) return nullptr;
    const auto selected = self->node->AccSelectedChildren();
    if (i < 0 || i >= gint(selected.size())) return nullptr;
    KAcc* child = gBridge->Object(self->node->AccChild(selected[std::size_t(i)]));
    return child ? static_cast<AtkObject*>((A.g_object_ref)(child)) : nullptr;
}

gint SelCount(AtkSelection* s) {
    // The length of the same list SelRef indexes into.
    KAcc* self = Self(s);
    return self->node ? gint(self->node->AccSelectedChildren().size()) : 0;
}

gboolean SelIsSelected(AtkSelection* s, gint i) {
    // `i` is a child index, not a position in the selected list.
    KAcc* self = Self(s);
    return self->node && self->node->AccIsChildSelected(i);
}

void SelectionInit(gpointer iface, gpointer) {
    auto* i = static_cast<AtkSelectionIface*>(iface);
    i->add_selection = SelAdd;
    i->clear_selection = SelFalse;
    i->ref_selection = SelRef;
    i->get_selection_count = SelCount;
    i->is_child_selected = SelIsSelected;
    i->remove_selection = SelRemove;
    i->select_all_selection = SelFalse;
}

// --- Table and cells ---------------------------------------------------------------------------

AtkObject* TableRefAt(AtkTable* t, gint row, gint column) {
    // Cells get objects on demand, the first time a client asks for one.
    KAcc* self = Self(t);
    if (!self->node) return nullptr;
    KAcc* cell = gBridge->Object(self->node->AccCell(row, column));
    return cell ? static_cast<AtkObject*>((A.g_object_ref)(cell)) : nullptr;
}

gint TableIndexAt(AtkTable* t, gint row, gint column) {
    // Reports the cell's index among its own parent's children. The lookups below resolve an index
    // as a child of the table itself.
    KAcc* self = Self(t);
    if (!self->node) return -1;
    TAccessible* cell = self->node->AccCell(row, column);
    return cell ? cell->AccIndexInParent() : -1;
}

bool CellAtIndex(KAcc* self, gint index, int& row, int& column) {
    // False when the node has gone, there is no such child, or the child has no cell position.
    if (!self->node) return false;
    TAccessible* child = self->node->AccChild(index);
    return child && child->AccCellPosition(row, column);
}

gint TableColumnAtIndex(AtkTable* t, gint index) {
    // −1 when the index names no cell.
    int r = -1, c = -1;
    return CellAtIndex(Self(t), index, r, c) ? c : -1;
}

gint TableRowAtIndex(AtkTable* t, gint index) {
    // −1 when the index names no cell.
    int r = -1, c = -1;
    return CellAtIndex(Self(t), index, r, c) ? r : -1;
}

gint TableColumns(AtkTable* t) {
    KAcc* self = Self(t);
    // A node that has gone has no columns.
    return self->node ? self->node->AccColumnCount() : 0;
}

gint TableRows(AtkTable* t) {
    // A node that has gone has no rows.
    KAcc* self = Self(t);
    return self->node ? self->node->AccRowCount() : 0;
}

const gchar* TableColumnDescription(AtkTable* t, gint column) {
    // Kept in slot 2, so the returned string lasts until the next column title is asked for on
    // this object.
    KAcc* self = Self(t);
    return self->node ? Keep(self, 2, self->node->AccColumnTitle(column)) : nullptr;
}

gboolean TableIsSelected(AtkTable* t, gint row, gint column) {
    // A cell counts as selected when its own state says Selected.
    KAcc* self = Self(t);
    TAccessible* cell = self->node ? self->node->AccCell(row, column) : nullptr;
    return cell && cell->AccStates().Contains(TAccState::Selected);
}

void TableInit(gpointer iface, gpointer) {
    auto* i = static_cast<AtkTableIface*>(iface);
    i->ref_at = TableRefAt;
    i->get_index_at = TableIndexAt;
    i->get_column_at_index = TableColumnAtIndex;
    i->get_row_at_index = TableRowAtIndex;
    i->get_n_columns = TableColumns;
    i->get_n_rows = TableRows;
    i->get_column_description = TableColumnDescription;
    i->is_selected = TableIsSelected;
}

gboolean CellPosition(AtkTableCell* c, gint* row, gint* column) {
    // Both outputs are written even on failure, as −1 where no position is known.
    KAcc* self = Self(c);
    int r = -1, col = -1;
    const bool ok = self->node && self->node->AccCellPosition(r, col);
    if (row) *row = r;
    if (column) *column = col;
    return ok;
}

// No cell spans more than one row or column.
gint CellSpan(AtkTableCell*) { return 1; }

gboolean CellRowColumnSpan(AtkTableCell* c, gint* row, gint* column, gint* rowSpan, gint* columnSpan) {
    // The spans are always 1, and the return value is that of the position lookup.
    if (rowSpan) *rowSpan = 1;
    if (columnSpan) *columnSpan = 1;
    return CellPosition(c, row, column);
}

AtkObject* CellTable(AtkTableCell* c) {
    // The table object is made on demand, and a new reference is returned.
    KAcc* self = Self(c);
    KAcc* table = self->node ? gBridge->Object(self->node->AccTable()) : nullptr;
    return table ? static_cast<AtkObject*>((A.g_object_ref)(table)) : nullptr;
}

// An empty new array answers both column and row header cells.
GPtrArray* CellHeaders(AtkTableCell*) { return (A.g_ptr_array_new)(); }

void TableCellInit(gpointer iface, gpointer) {
    auto* i = static_cast<AtkTableCellIface*>(iface);
    i->get_column_span = CellSpan;
    i->get_row_span = CellSpan;
    i->get_position = CellPosition;
    i->get_row_column_span = CellRowColumnSpan;
    i->get_table = CellTable;
    i->get_column_header_cells = CellHeaders;
    i->get_row_header_cells = CellHeaders;
}

// --- types ---------------------------------------------------------------------------------------

// One type per set of interfaces, each made when first needed: a client asking for an interface
// finds it only where the node has it.
enum : unsigned { kValue = 1, kText = 2, kSelection = 4, kTable = 8, kCell = 16, kWindow = 32 };

unsigned InterfaceMask(const TAccessible* node) {
    // A null node gives 0. A multi-line edit inside a window gives kText = 2, while a window
    // offering Selection gives kSelection | kWindow = 36. Six bits keep each mask below 64.
    if (!node) return 0;
    const TAccInterfaces i = node->AccInterfaces();
    unsigned m = 0;
    if (i.Contains(TAccInterface::Value)) m |= kValue;
    if (i.Contains(TAccInterface::Text)) m |= kText;
    if (i.Contains(TAccInterface::Selection)) m |= kSelection;
    if (i.Contains(TAccInterface::Table)) m |= kTable;
    if (i.Contains(TAccInterface::TableCell)) m |= kCell;
    if (!node->AccParent()) m |= kWindow;
    return m;
}

GType TypeFor(unsigned mask) {
    // Types are cached per mask. GType names must be unique, so each mask is registered only once,
    // under "KorvaneAccessible" plus the mask, for instance "KorvaneAccessible2" for text.
    static GType types[64] = {};
    if (types[mask]) return types[mask];
    GTypeInfo info{};
    info.class_size = sizeof(KAccClass);
    info.instance_size = sizeof(KAcc);
    GType parent = (A.atk_object_get_type)();
    // Only the base type installs the AtkObject callbacks.
    if (mask == 0) info.class_init = ClassInit;
    // Every other mask derives from the base type, registering it first if needed, and so inherits
    // Component and Action.
    if (mask != 0) parent = TypeFor(0);
    const std::string name = "KorvaneAccessible" + std::to_string(mask);
    const GType type = (A.g_type_register_static)(parent, name.c_str(), &info, GTypeFlags(0));
    auto add = [&](GType iface, GInterfaceInitFunc init) {
        GInterfaceInfo ii{init, nullptr, nullptr};
        (A.g_type_add_interface_static)(type, iface, &ii);
    };
    if (mask == 0) {
        add((A.atk_component_get_type)(), ComponentInit);
        add((A.atk_action_get_type)(), ActionInit);
    }
    if (mask & kValue) add((A.atk_value_get_type)(), ValueInit);
    if (mask & kText) add((A.atk_text_get_type)(), TextInit);
    if (mask & kSelection) add((A.atk_selection_get_type)(), SelectionInit);
    if (mask & kTable) add((A.atk_table_get_type)(), TableInit);
    if (mask & kCell) add((A.atk_table_cell_get_type)(), TableCellInit);
    // AtkWindow has no methods to fill, so no init is given. Its presence marks the object as a
    // window for the window signals.
    if (mask & kWindow) add((A.atk_window_get_type)(), nullptr);
    types[mask] = type;
    return type;
}

KAcc* NewObject(unsigned mask, TKind kind, TAccessible* node) {
    // g_object_new returns with one reference, which belongs to the caller: the map for nodes, or
    // the adapter for the application and the notice.
    auto* k = static_cast<KAcc*>((A.g_object_new)(TypeFor(mask), nullptr));
    k->node = node;
    k->kind = kind;
    return k;
}

// --- AtkUtil ---------------------------------------------------------------------------------

AtkObject* UtilRoot() { return gBridge ? &gBridge->Application()->parent : nullptr; }
const gchar* UtilToolkitName() { return "Korvane"; }
const gchar* UtilToolkitVersion() { return "0.1"; }

// --- the adapter ---------------------------------------------------------------------------------

KAcc* TAtspiBridge::Object(TAccessible* node, bool make) {
    // A null node gives nullptr without touching the map.
    if (!node) return nullptr;
    auto it = FObjects.find(node);
    if (it != FObjects.end()) return it->second;
    if (!make) return nullptr;
    // The type is chosen from the node's interfaces at this moment and kept for the object's life,
    // since later lookups return the stored object.
    KAcc* k = NewObject(InterfaceMask(node), TKind::Node, node);
    FObjects.emplace(node, k);
    return k;
}

bool TAtspiBridge::Start() {
    // The bridge's and GLib's own blocks live as long as the process.
    IgnoreLeaksInLibrary("libglib-2.0.so");
    IgnoreLeaksInLibrary("libgobject-2.0.so");
    IgnoreLeaksInLibrary("libatk-1.0.so");
    IgnoreLeaksInLibrary("libatk-bridge-2.0.so");
    IgnoreLeaksInLibrary("libatspi.so");
    // Load must come before any call through A.
    if (!(A.Load)()) return false;
    // Taking a reference keeps the AtkUtil class alive, so the root and toolkit overrides set next
    // stay in place.
    auto* util = static_cast<AtkUtilClass*>((A.g_type_class_ref)((A.atk_util_get_type)()));
    util->get_root = UtilRoot;
    util->get_toolkit_name = UtilToolkitName;
    util->get_toolkit_version = UtilToolkitVersion;
    // Both use the base type, and both have a null node.
    FApp = NewObject(0, TKind::Application, nullptr);
    FNotice = NewObject(0, TKind::Notice, nullptr);
    // Acquiring the default context lets this thread run prepare, query, check and dispatch on it.
    FContext = (A.g_main_context_default)();
    (A.g_main_context_acquire)(FContext);
    // Set before the bridge initialises, because initialisation may ask AtkUtil for the root,
    // which UtilRoot reads through gBridge.
    gBridge = this;
    // A non-zero result means the bridge did not start.
    if ((A.atk_bridge_adaptor_init)(nullptr, nullptr) != 0) {
        gBridge = nullptr;
        return false;
    }
    FStarted = true;
    // Non-blocking, so the watcher's read after each poll returns at once when nothing was
    // written.
    FInterrupt = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // The watcher waits until the first Cycle sets Polling.
    FWatcher = std::thread([this] { Watch(); });
    // Listening starts only once the root objects can be made.
    AddAccListener(this);
    // The windows that exist already are the application's children from the start.
    for (TAccessible* root : AccRoots()) Object(root);
    (A.g_timeout_add)(
        500,
        [](gpointer) -> gboolean {
            // Runs once from a dispatch about half a second after start; returning FALSE removes
            // the source.
            if (gBridge) gBridge->Reannounce();
            return FALSE;
        },
        nullptr);
    // The first cycle queries the context and sets the watcher polling.
    Pump();
    return true;
}

TAtspiBridge::~TAtspiBridge() {
    // Steps in order: stop taking events, stop the watcher, close the eventfd, clean up the
    // bridge, mark every object defunct and drop its reference, release the context, and clear the
    // global.
    RemoveAccListener(this);
    if (FWatcher.joinable()) {
        {
            std::lock_guard lock(FMutex);
            FStop = true;
        }
        // The eventfd ends a poll already running, and the notify wakes a watcher still waiting
        // for Polling.
        eventfd_write(FInterrupt, 1);
        FChanged.notify_all();
        FWatcher.join();
    }
    if (FInterrupt >= 0) close(FInterrupt);
    if (FStarted) (A.atk_bridge_adaptor_cleanup)();
    for (auto& [node, k] : FObjects) {
        // The node is cleared before the reference goes, so a client still holding the object sees
        // it as defunct.
        k->node = nullptr;
        (A.g_object_unref)(k);
    }
    FObjects.clear();
    if (FContext) (A.g_main_context_release)(FContext);
    if (gBridge == this) gBridge = nullptr;
}

void TAtspiBridge::Watch() {
    // One round per Polling state: copy the descriptors under the lock, poll without it, then
    // publish the results under the lock.
    std::vector<pollfd> fds;
    std::unique_lock lock(FMutex);
    for (;;) {
        FChanged.wait(lock, [&] { return FStop || FPoll == TPoll::Polling; });
        if (FStop) return;
        // One slot more than the context's descriptors, for the interrupt eventfd at the end.
        fds.resize(FFds.size() + 1);
        for (std::size_t i = 0; i < FFds.size(); ++i) fds[i] = {FFds[i].fd, short(FFds[i].events), 0};
        fds.back() = {FInterrupt, POLLIN, 0};
        // Copied under the lock because Cycle rewrites FTimeout between polls.
        const int timeout = FTimeout;
        lock.unlock();
        poll(fds.data(), fds.size(), timeout);
        eventfd_t drained;
        // A successful read means Cycle or the destructor ended the poll. Reading also empties the
        // counter, so the next poll is not woken by the same write.
        const bool interrupted = eventfd_read(FInterrupt, &drained) == 0;
        lock.lock();
        // Bounded by both sizes, so nothing is written past either vector.
        for (std::size_t i = 0; i < FFds.size() && i + 1 < fds.size(); ++i) FFds[i].revents = gushort(fds[i].revents);
        // Cycle waits for Done before it touches FFds.
        FPoll = TPoll::Done;
        FChanged.notify_all();
        // Something for the main context came (or its time-out passed): the loop must run it.
        if (!interrupted) FDisplay.Wake();
    }
}

void TAtspiBridge::Cycle() {
    {
        std::unique_lock lock(FMutex);
        if (FPoll == TPoll::Polling) {
            // A poll is running and nothing new was sent, so the watcher can keep waiting on it.
            if (!FTouched) return;
            // Our own sends may have queued work the running poll does not cover: start again.
            eventfd_write(FInterrupt, 1);
            // Waits until the watcher has put the results of the interrupted poll back into FFds.
            FChanged.wait(lock, [&] { return FPoll != TPoll::Polling; });
        }
    }
    // Cleared before dispatching, so sends made during the dispatch set it again for Pump to see.
    FTouched = false;
    if (FQueried) {
        (A.g_main_context_check)(FContext, FPriority, FFds.data(), gint(FFds.size()));
        (A.g_main_context_dispatch)(FContext);
    }
    (A.g_main_context_prepare)(FContext, &FPriority);
    for (;;) {
        // Query writes at most the given number of descriptors and returns how many it needs, so
        // the vector grows and the query repeats until it fits. With FFds empty and 3 needed, it
        // resizes to 3 and the second query fits.
        const gint n = (A.g_main_context_query)(FContext, FPriority, &FTimeout, FFds.data(), gint(FFds.size()));
        if (n <= gint(FFds.size())) {
            FFds.resize(std::size_t(n));
            break;
        }
        FFds.resize(std::size_t(n));
    }
    // From now on later cycles check and dispatch what the watcher finds.
    FQueried = true;
    std::lock_guard lock(FMutex);
    // Hands FFds and FTimeout over to the watcher.
    FPoll = TPoll::Polling;
    FChanged.notify_all();
}

void TAtspiBridge::Pump() {
    // Does nothing before Start has succeeded, and nothing when called from inside a cycle.
    if (!FStarted || FCycling) return;
    FCycling = true;
    Cycle();
    // Dispatching may have sent replies: look again before sleeping.
    if (FTouched) Cycle();
    // Reset before the deferred calls run, so an action that runs its own loop can still be served
    // by Pump.
    FCycling = false;
    while (!FDeferred.empty()) {
        // The list is moved out so calls deferred while these run are gathered for the next round
        // of the loop instead of changing the list being walked.
        auto calls = std::move(FDeferred);
        FDeferred.clear();
        for (auto& call : calls) call();
    }
}

void TAtspiBridge::Reannounce() {
    // Repeats the activation of each active window and the focus, for clients whose event
    // interests were not yet known when they first happened.
    for (TAccessible* root : AccRoots()) {
        if (!root->AccStates().Contains(TAccState::Active)) continue;
        KAcc* window = Object(root);
        (A.g_signal_emit_by_name)(window, "activate");
        if (FFocused && FFocused->node) (A.atk_object_notify_state_change)(&FFocused->parent, ATK_STATE_FOCUSED, TRUE);
        Touched();
    }
}

void TAtspiBridge::Forget(TAccessible* node) {
    // A node no client reached has no object, so there is nothing to tell.
    auto it = FObjects.find(node);
    if (it == FObjects.end()) return;
    KAcc* k = it->second;
    FObjects.erase(it);
    // The mapping is dropped and `node` cleared before clients are told, so any callback from the
    // notification already answers as defunct.
    k->node = nullptr;
    if (FFocused == k) FFocused = nullptr;
    (A.atk_object_notify_state_change)(&k->parent, ATK_STATE_DEFUNCT, TRUE);
    (A.g_object_unref)(k);
    Touched();
}

void TAtspiBridge::Announce(const WideString& text) {
    // Orca says a notification as it shows: the polite announcement of a live region.
    if (FNoticeShown) {
        (A.atk_object_notify_state_change)(&FNotice->parent, ATK_STATE_SHOWING, FALSE);
        FNoticeShown = false;
        (A.g_signal_emit_by_name)(FApp, "children-changed::remove", gint(AccRoots().size()), FNotice);
    }
    // Stored before anything is shown, so GetName on the notice returns the new text. Empty text
    // only hides the notice.
    FNoticeText = text;
    if (text.empty()) return;
    // The notice is removed and added again at index AccRoots().size(), the place GetIndexInParent
    // reports, so each announcement appears as a new child.
    FNoticeShown = true;
    (A.g_signal_emit_by_name)(FApp, "children-changed::add", gint(AccRoots().size()), FNotice);
    (A.g_object_notify)(reinterpret_cast<GObject*>(FNotice), "accessible-name");
    (A.atk_object_notify_state_change)(&FNotice->parent, ATK_STATE_SHOWING, TRUE);
}

void TAtspiBridge::AccEvent(const TAccEvent& e) {
    using K = TAccEventKind;
    // Destroyed is handled before the check on known objects; Forget ignores unknown nodes.
    if (e.Kind == K::Destroyed) {
        Forget(e.Node);
        return;
    }
    // What no client has seen needs no news, except what brings a window or the focus to it.
    const bool brings = e.Kind == K::Focus || e.Kind == K::WindowShown || e.Kind == K::WindowActivated ||
                        e.Kind == K::Announcement;
    // Taken before Object below makes the object; WindowShown uses it to tell whether the
    // application's children changed.
    const bool known = FObjects.count(e.Node) != 0;
    if (!known && !brings) return;
    KAcc* k = Object(e.Node);
    AtkObject* o = &k->parent;
    Touched();
    switch (e.Kind) {
        case K::Focus:
            FFocused = k;
            (A.atk_object_notify_state_change)(o, ATK_STATE_FOCUSED, TRUE);
            break;
        case K::NameChanged: (A.g_object_notify)(reinterpret_cast<GObject*>(o), "accessible-name"); break;
        case K::DescriptionChanged: (A.g_object_notify)(reinterpret_cast<GObject*>(o), "accessible-description"); break;
        case K::TextChanged: {
            // Event offsets are code units and are converted against the text after the change.
            // The removed count is passed on as it is, with no text, since that text is gone.
            if (!(InterfaceMask(e.Node) & kText)) break;
            const WideString text = e.Node->AccText();
            const gint at = CharsBefore(text, e.Offset);
            if (e.Removed > 0) (A.g_signal_emit_by_name)(o, "text-remove", at, e.Removed, "");
            if (e.Inserted > 0) {
                // The inserted text is read from the current text, with the offset capped at its
                // end, and its count is sent in characters.
                const WideString inserted = text.substr(std::size_t(std::min<int>(e.Offset, int(text.size()))),
                                                        std::size_t(e.Inserted));
                const std::string utf8 = WideToUtf8(inserted);
                (A.g_signal_emit_by_name)(o, "text-insert", at, CharsBefore(inserted, int(inserted.size())), utf8.c_str());
            }
            break;
        }
        case K::CaretMoved:
            if (InterfaceMask(e.Node) & kText)
                (A.g_signal_emit_by_name)(o, "text-caret-moved", CharsBefore(e.Node->AccText(), e.Offset));
            break;
        case K::TextSelectionChanged:
            if (InterfaceMask(e.Node) & kText) (A.g_signal_emit_by_name)(o, "text-selection-changed");
            break;
        case K::ValueChanged: (A.g_object_notify)(reinterpret_cast<GObject*>(o), "accessible-value"); break;
        case K::StateChanged: {
            // Gaining focus is told by the Focus event. Losing it clears FFocused if it pointed
            // here.
            if (e.State == TAccState::Focused) {
                if (e.On) break;  // the Focus event says it
                if (FFocused == k) FFocused = nullptr;
            }
            // Every ATK state paired with the changed state is notified, so a change of Enabled
            // sends two notifications.
            for (const auto& [ours, theirs] : kStateMap)
                if (ours == e.State) (A.atk_object_notify_state_change)(o, theirs, e.On);
            break;
        }
        case K::ChildAdded:
        case K::ChildRemoved: {
            // An added child gets an object, but a removed one is reported only if a client had
            // reached it. e.Offset is the child index.
            KAcc* child = Object(e.Child, e.Kind == K::ChildAdded);
            if (!child) break;
            (A.g_signal_emit_by_name)(o, e.Kind == K::ChildAdded ? "children-changed::add" : "children-changed::remove",
                                    e.Offset, child);
            break;
        }
        case K::ChildrenChanged: (A.g_signal_emit_by_name)(o, "visible-data-changed"); break;
        case K::SelectionChanged:
            if (InterfaceMask(e.Node) & (kSelection | kTable)) (A.g_signal_emit_by_name)(o, "selection-changed");
            break;
        // No signal is sent; extents are read when asked for.
        case K::BoundsChanged: break;
        case K::WindowShown: {
            const auto& roots = AccRoots();
            const auto it = std::find(roots.begin(), roots.end(), e.Node);
            // A window new to clients is announced to the application at its index among the roots
            // before it is shown.
            if (!known && it != roots.end())
                (A.g_signal_emit_by_name)(FApp, "children-changed::add", gint(it - roots.begin()), k);
            (A.atk_object_notify_state_change)(o, ATK_STATE_SHOWING, TRUE);
            (A.g_signal_emit_by_name)(o, "create");
            break;
        }
        case K::WindowActivated:
            (A.atk_object_notify_state_change)(o, ATK_STATE_ACTIVE, TRUE);
            (A.g_signal_emit_by_name)(o, "activate");
            break;
        case K::WindowDeactivated:
            (A.atk_object_notify_state_change)(o, ATK_STATE_ACTIVE, FALSE);
            (A.g_signal_emit_by_name)(o, "deactivate");
            break;
        case K::WindowClosed:
            (A.atk_object_notify_state_change)(o, ATK_STATE_SHOWING, FALSE);
            (A.g_signal_emit_by_name)(o, "destroy");
            break;
        // Polite announcements become the notice described in Announce.
        case K::Announcement: Announce(e.Text); break;
        case K::Destroyed: break;
    }
}

}  // namespace

std::unique_ptr<IAssistiveBridge> CreateAtspiBridge(IDisplay& display, const WideString& appName) {
    // Returns nullptr when an adapter already exists or when Start fails. A failed bridge is
    // destroyed as the unique_ptr goes out of scope.
    if (gBridge) return nullptr;  // one per process: ATK has one root
    auto bridge = std::make_unique<TAtspiBridge>(display, appName);
    if (!bridge->Start()) return nullptr;
    return bridge;
}

}  // namespace korvane
