// MSAA over the accessibility tree.
//
// Implemented features:
//  - WM_GETOBJECT with OBJID_CLIENT answered by LresultFromObject with the IAccessible of the root
//    shown in the window (a form or a pop-up)
//  - one COM object per node a client has reached, made on demand and kept by node; every node is
//    an object of its own (children, parent, navigation, hit test, focus and selection hand out
//    objects), and child ids address the children of an object (1..n) or any node an event named
//    (negative ids, unique for the life of the process)
//  - name, value (numbers of a value node, percent for a progress bar, the text of an edit or a
//    combo box), description, role, states, location, default action and its name, focus,
//    selection (one object, or an IEnumVARIANT of several), accSelect (focus, selection),
//    put_accValue for numeric values
//  - actions run after the client's call returned, from the application's loop
//  - a node that went answers CO_E_OBJNOTCONNECTED to every call and its object is disconnected
//    from remote clients; the clients' references stay valid
//  - NotifyWinEvent for focus, name, description, value and text, states, shown and hidden
//    windows and nodes, children added and removed, selection; announcements (what live regions
//    such as a status caption say) as EVENT_OBJECT_LIVEREGIONCHANGED
//  - oleacc, oleaut32 and ole32 are loaded on the first WM_GETOBJECT: a program nobody asks never
//    maps them, and the executable imports only what every Windows has
// Not implemented: IDispatch's type information (readers call the vtable), keyboard shortcuts,
//  help, spatial navigation, setting an edit's text through put_accValue, the system's window
//  object as the root's parent where the system does not give one.

#include "framework/platform/win32/win32_accessibility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/accessibility/accessible.h"
#include "framework/controls/application.h"
#include "framework/platform/display.h"
#include "framework/platform/win32/win32_display.h"

namespace korvane {

namespace {

// Declared here: taking them from the import libraries would make the program import the DLLs.
constexpr GUID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kIidDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kIidEnumVariant = {0x00020404, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID kIidAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

bool SameIid(REFIID a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

// --- the system's libraries, loaded on the first request ------------------------------------

struct TOleCalls {
    bool loaded = false;
    bool tried = false;
    LRESULT(WINAPI* LresultFromObject)(REFIID, WPARAM, LPUNKNOWN) = nullptr;
    HRESULT(WINAPI* CreateStdAccessibleObject)(HWND, LONG, REFIID, void**) = nullptr;
    BSTR(WINAPI* SysAllocStringLen)(const OLECHAR*, UINT) = nullptr;
    HRESULT(WINAPI* CoInitializeEx)(void*, DWORD) = nullptr;
    HRESULT(WINAPI* CoDisconnectObject)(LPUNKNOWN, DWORD) = nullptr;
};

TOleCalls& Ole() {
    static TOleCalls calls;
    if (calls.tried) return calls;
    calls.tried = true;
    HMODULE oleacc = LoadLibraryW(L"oleacc.dll");
    HMODULE oleaut = LoadLibraryW(L"oleaut32.dll");
    HMODULE ole = LoadLibraryW(L"ole32.dll");
    if (!oleacc || !oleaut || !ole) return calls;
    auto get = [](HMODULE module, const char* name, auto& call) {
        call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(
            reinterpret_cast<void*>(GetProcAddress(module, name)));
        return call != nullptr;
    };
    calls.loaded = get(oleacc, "LresultFromObject", calls.LresultFromObject) &&
                   get(oleaut, "SysAllocStringLen", calls.SysAllocStringLen) &&
                   get(ole, "CoInitializeEx", calls.CoInitializeEx) &&
                   get(ole, "CoDisconnectObject", calls.CoDisconnectObject);
    get(oleacc, "CreateStdAccessibleObject", calls.CreateStdAccessibleObject);
    return calls;
}

BSTR MakeBstr(const WideString& text) {
    if (!Ole().SysAllocStringLen) return nullptr;
    return Ole().SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), UINT(text.size()));
}

// --- what a node is to MSAA ---------------------------------------------------------------------

LONG RoleOf(TAccRole role) {
    switch (role) {
        case TAccRole::Application: return ROLE_SYSTEM_APPLICATION;
        case TAccRole::Window: return ROLE_SYSTEM_CLIENT;  // the system's window object holds the frame
        case TAccRole::Dialog: return ROLE_SYSTEM_DIALOG;
        case TAccRole::Panel: return ROLE_SYSTEM_PANE;
        case TAccRole::Grouping: return ROLE_SYSTEM_GROUPING;
        case TAccRole::Label:
        case TAccRole::StaticText: return ROLE_SYSTEM_STATICTEXT;
        case TAccRole::PushButton:
        case TAccRole::ToggleButton: return ROLE_SYSTEM_PUSHBUTTON;
        case TAccRole::CheckBox: return ROLE_SYSTEM_CHECKBUTTON;
        case TAccRole::RadioButton: return ROLE_SYSTEM_RADIOBUTTON;
        case TAccRole::Edit: return ROLE_SYSTEM_TEXT;
        case TAccRole::SpinButton: return ROLE_SYSTEM_SPINBUTTON;
        case TAccRole::ComboBox: return ROLE_SYSTEM_COMBOBOX;
        case TAccRole::List: return ROLE_SYSTEM_LIST;
        case TAccRole::ListItem: return ROLE_SYSTEM_LISTITEM;
        case TAccRole::MenuBar: return ROLE_SYSTEM_MENUBAR;
        case TAccRole::Menu: return ROLE_SYSTEM_MENUPOPUP;
        case TAccRole::MenuItem:
        case TAccRole::CheckMenuItem: return ROLE_SYSTEM_MENUITEM;
        case TAccRole::Separator: return ROLE_SYSTEM_SEPARATOR;
        case TAccRole::ScrollBar: return ROLE_SYSTEM_SCROLLBAR;
        case TAccRole::ProgressBar: return ROLE_SYSTEM_PROGRESSBAR;
        case TAccRole::StatusBar: return ROLE_SYSTEM_STATUSBAR;
        case TAccRole::Image: return ROLE_SYSTEM_GRAPHIC;
        case TAccRole::Table: return ROLE_SYSTEM_TABLE;
        case TAccRole::TableCell: return ROLE_SYSTEM_CELL;
        case TAccRole::ColumnHeader: return ROLE_SYSTEM_COLUMNHEADER;
        case TAccRole::ToolTip: return ROLE_SYSTEM_TOOLTIP;
        case TAccRole::ColorChooser:
        case TAccRole::FontChooser: return ROLE_SYSTEM_DROPLIST;
        case TAccRole::Canvas:
        case TAccRole::Unknown: break;
    }
    return ROLE_SYSTEM_CLIENT;
}

LONG StatesOf(const TAccessible& node) {
    using S = TAccState;
    const TAccStates s = node.AccStates();
    LONG r = 0;
    if (!s.Contains(S::Enabled)) r |= STATE_SYSTEM_UNAVAILABLE;
    if (!s.Contains(S::Visible)) r |= STATE_SYSTEM_INVISIBLE;
    else if (!s.Contains(S::Showing)) r |= STATE_SYSTEM_OFFSCREEN;
    if (s.Contains(S::Focusable)) r |= STATE_SYSTEM_FOCUSABLE;
    if (s.Contains(S::Focused)) r |= STATE_SYSTEM_FOCUSED;
    if (s.Contains(S::Checked)) r |= node.AccRole() == TAccRole::ToggleButton ? STATE_SYSTEM_PRESSED : STATE_SYSTEM_CHECKED;
    if (s.Contains(S::Indeterminate)) r |= STATE_SYSTEM_MIXED;
    if (s.Contains(S::Pressed)) r |= STATE_SYSTEM_PRESSED;
    if (s.Contains(S::ReadOnly)) r |= STATE_SYSTEM_READONLY;
    if (s.Contains(S::Expandable)) r |= s.Contains(S::Expanded) ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
    if (s.Contains(S::Expandable) && node.AccRole() == TAccRole::ComboBox) r |= STATE_SYSTEM_HASPOPUP;
    if (s.Contains(S::Selectable)) r |= STATE_SYSTEM_SELECTABLE;
    if (s.Contains(S::Selected)) r |= STATE_SYSTEM_SELECTED;
    if (s.Contains(S::MultiSelectable)) r |= STATE_SYSTEM_MULTISELECTABLE | STATE_SYSTEM_EXTSELECTABLE;
    if (s.Contains(S::Default)) r |= STATE_SYSTEM_DEFAULT;
    return r;
}

WideString Ascii(const char* text) { return WideString(text, text + std::strlen(text)); }

WideString NumberText(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return Ascii(buffer);
}

// What MSAA calls the value: the number of a value node (a progress bar's as percent of its
// range, as the system's own progress bars say it), the text of an edit or a combo box.
bool ValueOf(const TAccessible& node, WideString& text) {
    TAccValue value;
    if (node.AccInterfaces().Contains(TAccInterface::Value) && node.AccValue(value)) {
        if (node.AccRole() == TAccRole::ProgressBar) {
            const double span = value.Maximum - value.Minimum;
            const double percent = span > 0 ? (value.Current - value.Minimum) * 100.0 / span : 0;
            text = NumberText(std::round(percent)) + u"%";
        } else {
            text = NumberText(value.Current);
        }
        return true;
    }
    if (node.AccRole() == TAccRole::Edit || node.AccRole() == TAccRole::ComboBox) {
        text = node.AccRole() == TAccRole::Edit ? node.AccText() : node.AccName();
        return true;
    }
    return false;
}

// The action accDoDefaultAction runs, and its name as the system's controls say it.
bool DefaultActionOf(const TAccessible& node, TAccAction& action, WideString& name) {
    const TAccActions actions = node.AccActions();
    const TAccStates states = node.AccStates();
    if (actions.Contains(TAccAction::Toggle)) {
        action = TAccAction::Toggle;
        name = node.AccRole() == TAccRole::RadioButton ? u"Check"
               : states.Contains(TAccState::Checked)    ? u"Uncheck"
                                                        : u"Check";
    } else if (actions.Contains(TAccAction::Press)) {
        action = TAccAction::Press;
        name = u"Press";
    } else if (actions.Contains(TAccAction::Expand) && !states.Contains(TAccState::Expanded)) {
        action = TAccAction::Expand;
        name = u"Open";
    } else if (actions.Contains(TAccAction::Collapse) && states.Contains(TAccState::Expanded)) {
        action = TAccAction::Collapse;
        name = u"Close";
    } else if (actions.Contains(TAccAction::Select)) {
        action = TAccAction::Select;
        name = u"Select";
    } else {
        return false;
    }
    return true;
}

bool IsWithin(const TAccessible* node, const TAccessible* ancestor) {
    for (; node; node = node->AccParent())
        if (node == ancestor) return true;
    return false;
}

TAccessible* RootOf(TAccessible* node) {
    while (node && node->AccParent()) node = node->AccParent();
    return node;
}

// The window a root is shown in; nullptr for one without a window of ours.
HWND WindowOf(TAccessible* root) {
    auto* window = dynamic_cast<TCustomWindow*>(root);
    return window && window->Window() ? static_cast<HWND>(Win32WindowHandle(window->Window())) : nullptr;
}

// --- the objects ------------------------------------------------------------------------------

class TAccObject;

// What a client asked to happen, run from the loop.
struct TRequest {
    enum Kind : std::uint8_t { Action, SelectChild, SetValue };
    Kind kind;
    TAccessible* node;
    TAccAction action = TAccAction::Press;
    int index = 0;
    double value = 0;
};

class TBridge : public IAccListener {
public:
    // The object of a node, made when first asked (no reference added). From the first object
    // on the tree's events are followed.
    TAccObject* ObjectOf(TAccessible* node);
    void End();
    void Forget(TAccObject* object, TAccessible* node) {
        auto it = FObjects.find(node);
        if (it != FObjects.end() && it->second == object) FObjects.erase(it);
    }

    // The id an event gives a node: negative, never used twice.
    LONG IdOf(TAccessible* node) {
        auto it = FIds.find(node);
        if (it != FIds.end()) return it->second;
        const LONG id = -(++FLastId);
        FIds.emplace(node, id);
        FNodesById.emplace(id, node);
        return id;
    }
    TAccessible* NodeById(LONG id) const {
        auto it = FNodesById.find(id);
        return it == FNodesById.end() ? nullptr : it->second;
    }

    TAccessible* Focused() const { return FFocused; }

    void Ask(const TRequest& request) {
        FRequests.push_back(request);
        if (HasDisplay()) Display().Wake();
    }
    bool RunRequests() {
        if (FRequests.empty()) return false;
        std::vector<TRequest> requests;
        requests.swap(FRequests);
        FRunning = true;
        for (const TRequest& r : requests) {
            // A node that went meanwhile took its requests with it.
            if (!r.node) continue;
            switch (r.kind) {
                case TRequest::Action: r.node->AccDoAction(r.action); break;
                case TRequest::SelectChild: r.node->AccSelectChild(r.index); break;
                case TRequest::SetValue: r.node->AccSetValue(r.value); break;
            }
            // An action may destroy later requests' nodes: those are cleared as they go.
            for (TRequest& later : requests)
                if (later.node && !Alive(later.node)) later.node = nullptr;
        }
        FRunning = false;
        FGone.clear();
        return true;
    }

    void AccEvent(const TAccEvent& e) override;

private:
    bool Alive(TAccessible* node) const { return std::find(FGone.begin(), FGone.end(), node) == FGone.end(); }
    void Notify(DWORD event, TAccessible* node) {
        HWND hwnd = WindowOf(RootOf(node));
        if (!hwnd) return;
        NotifyWinEvent(event, hwnd, OBJID_CLIENT, node->AccParent() ? IdOf(node) : CHILDID_SELF);
    }

    bool FListening = false;
    std::unordered_map<TAccessible*, TAccObject*> FObjects;
    std::unordered_map<TAccessible*, LONG> FIds;
    std::unordered_map<LONG, TAccessible*> FNodesById;
    LONG FLastId = 0;
    TAccessible* FFocused = nullptr;
    std::vector<TRequest> FRequests;
    bool FRunning = false;
    std::vector<TAccessible*> FGone;  // nodes destroyed while requests run
};

// Made by the first request and never destroyed: clients may call into their objects until the
// process ends.
TBridge* gBridge = nullptr;
TBridge& Bridge() {
    if (!gBridge) gBridge = new TBridge;
    return *gBridge;
}

// Several objects or child ids, as get_accSelection hands them out.
class TVariantEnum final : public IEnumVARIANT {
public:
    explicit TVariantEnum(std::vector<IDispatch*> items, std::size_t at = 0) : FItems(std::move(items)), FAt(at) {
        for (IDispatch* d : FItems) d->AddRef();
    }
    ~TVariantEnum() {
        for (IDispatch* d : FItems) d->Release();
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (SameIid(iid, kIidUnknown) || SameIid(iid, kIidEnumVariant)) {
            *out = static_cast<IEnumVARIANT*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FRefs; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --FRefs;
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG count, VARIANT* items, ULONG* fetched) override {
        if (!items) return E_POINTER;
        ULONG n = 0;
        for (; n < count && FAt < FItems.size(); ++n, ++FAt) {
            items[n].vt = VT_DISPATCH;
            items[n].pdispVal = FItems[FAt];
            FItems[FAt]->AddRef();
        }
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
        const std::size_t left = FItems.size() - FAt;
        FAt += std::min<std::size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE Reset() override {
        FAt = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override {
        if (!out) return E_POINTER;
        *out = new TVariantEnum(FItems, FAt);
        return S_OK;
    }

private:
    std::vector<IDispatch*> FItems;
    std::size_t FAt;
    ULONG FRefs = 1;
};

class TAccObject final : public IAccessible {
public:
    explicit TAccObject(TAccessible* node) : FNode(node) {}

    TAccessible* Node() const { return FNode; }
    // The node went: every call fails from now on.
    void Disconnect() { FNode = nullptr; }

    // --- IUnknown ---
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (SameIid(iid, kIidUnknown) || SameIid(iid, kIidDispatch) || SameIid(iid, kIidAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FRefs; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --FRefs;
        if (left == 0) {
            if (FNode) Bridge().Forget(this, FNode);
            delete this;
        }
        return left;
    }

    // --- IDispatch: readers call the vtable ---
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // --- IAccessible ---
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
        if (!parent) return E_POINTER;
        *parent = nullptr;
        if (!FNode) return CO_E_OBJNOTCONNECTED;
        if (TAccessible* p = FNode->AccParent()) {
            *parent = NewRef(p);
            return S_OK;
        }
        // A root: the system's object of the window, where it gives one.
        HWND hwnd = WindowOf(FNode);
        if (hwnd && Ole().CreateStdAccessibleObject &&
            SUCCEEDED(Ole().CreateStdAccessibleObject(hwnd, OBJID_WINDOW, kIidDispatch, reinterpret_cast<void**>(parent))))
            return S_OK;
        *parent = nullptr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        if (!FNode) return CO_E_OBJNOTCONNECTED;
        *count = FNode->AccChildCount();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!FNode) return CO_E_OBJNOTCONNECTED;
        TAccessible* node = Resolve(child);
        if (!node) return E_INVALIDARG;
        if (node == FNode) return E_INVALIDARG;  // CHILDID_SELF names no child
        *out = NewRef(node);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* out) override {
        return Text(child, out, [](TAccessible& n, WideString& t) { return (t = n.AccName(), true); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* out) override {
        return Text(child, out, [](TAccessible& n, WideString& t) { return ValueOf(n, t); });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
        return Text(child, out, [](TAccessible& n, WideString& t) { return (t = n.AccDescription(), !t.empty()); });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* out) override {
        if (!out) return E_POINTER;
        out->vt = VT_EMPTY;
        TAccessible* node = nullptr;
        if (HRESULT hr = Target(child, node); hr != S_OK) return hr;
        out->vt = VT_I4;
        out->lVal = RoleOf(node->AccRole());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
        if (!out) return E_POINTER;
        out->vt = VT_EMPTY;
        TAccessible* node = nullptr;
        if (HRESULT hr = Target(child, node); hr != S_OK) return hr;
        out->vt = VT_I4;
        out->lVal = StatesOf(*node);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
        return Text(child, out, [](TAccessible&, WideString&) { return false; });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
        if (file) *file = nullptr;
        if (topic) *topic = 0;
        TAccessible* node = nullptr;
        if (HRESULT hr = Target(child, node); hr != S_OK) return hr;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
        return Text(child, out, [](TAccessible&, WideString&) { return false; });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
        if (!out) return E_POINTER;
        out->vt = VT_EMPTY;
        if (!FNode) return CO_E_OBJNOTCONNECTED;
        TAccessible* focused = FindFocused();
        if (!focused) return S_FALSE;
        Put(out, focused);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
        if (!out) return E_POINTER;
        out->vt = VT_EMPTY;
        if (!FNode) return CO_E_OBJNOTCONNECTED;
        if (!FNode->AccInterfaces().Contains(TAccInterface::Selection)) return S_FALSE;
        std::vector<IDispatch*> items;
        for (int i : FNode->AccSelectedChildren())
            if (TAccessible* c = FNode->AccChild(i)) items.push_back(NewRef(c));
        if (items.empty()) return S_FALSE;
        if (items.size() == 1) {
            out->vt = VT_DISPATCH;
            out->pdispVal = items[0];
            return S_OK;
        }
        auto* list = new TVariantEnum(items);
        for (IDispatch* d : items) d->Release();
        out->vt = VT_UNKNOWN;
        out->punkVal = list;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
        return Text(child, out, [](TAccessible& n, WideString& t) {
            TAccAction action;
            return DefaultActionOf(n, action, t);
        });
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
        TAccessible* node = nullptr;
        if (HRESULT hr = Target(child, node); hr != S_OK) return hr;
        bool asked = false;
        if ((flags & SELFLAG_TAKEFOCUS) && node->AccActions().Contains(TAccAction::Focus)) {
            Bridge().Ask({TRequest::Action, node, TAccAction::Focus});
            asked = true;
        }
        if (flags & (SELFLAG_TAKESELECTION | SELFLAG_ADDSELECTION)) {
            TAccessible* parent = node->AccParent();
            if (node->AccActions().Contains(TAccAction::Select)) {
                Bridge().Ask({TRequest::Action, node, TAccAction::Select});
                asked = true;
            } else if (parent && parent->AccInterfaces().Contains(TAccInterface::Selection)) {
                TRequest r{TRequest::SelectChild, parent};
                r.index = node->AccIndexInParent();
                Bridge().Ask(r);
                asked = true;
            }
        }
        return asked ? S_OK : DISP_E_MEMBERNOTFOUND;
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
        if (!left || !top || !width || !height) return E_POINTER;
        *left = *top = *width = *height = 0;
        TAccessible* node = nullptr;
        if (HRESULT hr = Target(child, node); hr != S_OK) return hr;
        const TRect r = node->AccBounds();
        *left = r.Left;
        *top = r.Top;
        *width = r.Width();
        *height = r.Height();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* out) override {
        if (!out) return E_POINTER;
        out->vt = VT_EMPTY;
        TAccessible* node = nullptr;
        if (HRESULT hr = Target(start, node); hr != S_OK) return hr;
        TAccessible* to = nullptr;
        switch (direction) {
            case NAVDIR_FIRSTCHILD:
                if (node->AccChildCount() > 0) to = node->AccChild(0);
                break;
            case NAVDIR_LASTCHILD:
                if (node->AccChildCount() > 0) to = node->AccChild(node->AccChildCount() - 1);
                break;
            case NAVDIR_NEXT:
            case NAVDIR_PREVIOUS:
                if (TAccessible* parent = node->AccParent()) {
                    const int at = node->AccIndexInParent() + (direction == NAVDIR_NEXT ? 1 : -1);
                    if (at >= 0 && at < parent->AccChildCount()) to = parent->AccChild(at);
                }
                break;
            case NAVDIR_UP:
            case NAVDIR_DOWN:
            case NAVDIR_LEFT:
            case NAVDIR_RIGHT: return DISP_E_MEMBERNOTFOUND;
            default: return E_INVALIDARG;
        }
        if (!to) return S_FALSE;
        Put(out, to);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
        if (!out) return E_POINTER;
        out->vt = VT_EMPTY;
        if (!FNode) return CO_E_OBJNOTCONNECTED;
        TAccessible* hit = FNode->AccHitTest({int(x), int(y)});
        if (!hit) return S_FALSE;
        Put(out, hit);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
        TAccessible* node = nullptr;
        if (HRESULT hr = Target(child, node); hr != S_OK) return hr;
        TAccAction action;
        WideString name;
        if (!DefaultActionOf(*node, action, name)) return DISP_E_MEMBERNOTFOUND;
        Bridge().Ask({TRequest::Action, node, action});
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR) override {
        TAccessible* node = nullptr;
        if (HRESULT hr = Target(child, node); hr != S_OK) return hr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        TAccessible* node = nullptr;
        if (HRESULT hr = Target(child, node); hr != S_OK) return hr;
        if (!node->AccInterfaces().Contains(TAccInterface::Value) || !value) return E_NOTIMPL;
        wchar_t* end = nullptr;
        const double number = std::wcstod(value, &end);
        if (end == value) return E_INVALIDARG;
        TRequest r{TRequest::SetValue, node};
        r.value = number;
        Bridge().Ask(r);
        return S_OK;
    }

private:
    // A child id: CHILDID_SELF, a child of this node (1..n) or a node an event named (negative).
    TAccessible* Resolve(const VARIANT& child) const {
        if (child.vt != VT_I4) return nullptr;
        const LONG id = child.lVal;
        if (id == CHILDID_SELF) return FNode;
        if (id > 0) return id <= FNode->AccChildCount() ? FNode->AccChild(int(id - 1)) : nullptr;
        TAccessible* node = Bridge().NodeById(id);
        return node && IsWithin(node, FNode) ? node : nullptr;
    }
    HRESULT Target(const VARIANT& child, TAccessible*& node) const {
        if (!FNode) return CO_E_OBJNOTCONNECTED;
        node = Resolve(child);
        return node ? S_OK : E_INVALIDARG;
    }
    template <class F>
    HRESULT Text(const VARIANT& child, BSTR* out, F get) const {
        if (!out) return E_POINTER;
        *out = nullptr;
        TAccessible* node = nullptr;
        if (HRESULT hr = Target(child, node); hr != S_OK) return hr;
        WideString text;
        if (!get(*node, text)) return S_FALSE;
        *out = MakeBstr(text);
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    static IDispatch* NewRef(TAccessible* node);
    // This node as CHILDID_SELF, any other as its object.
    void Put(VARIANT* out, TAccessible* node) const {
        if (node == FNode) {
            out->vt = VT_I4;
            out->lVal = CHILDID_SELF;
        } else {
            out->vt = VT_DISPATCH;
            out->pdispVal = NewRef(node);
        }
    }
    TAccessible* FindFocused() const {
        if (TAccessible* f = Bridge().Focused(); f && IsWithin(f, FNode)) return f;
        // Nobody told yet (the focus moved before the first request): the tree says.
        std::vector<TAccessible*> todo{FNode};
        for (int budget = 5000; !todo.empty() && budget > 0; --budget) {
            TAccessible* n = todo.back();
            todo.pop_back();
            if (n->AccStates().Contains(TAccState::Focused)) return n;
            for (int i = n->AccChildCount() - 1; i >= 0; --i)
                if (TAccessible* c = n->AccChild(i)) todo.push_back(c);
        }
        return nullptr;
    }

    TAccessible* FNode;
    ULONG FRefs = 0;
};

IDispatch* TAccObject::NewRef(TAccessible* node) {
    TAccObject* object = Bridge().ObjectOf(node);
    object->AddRef();
    return object;
}

TAccObject* TBridge::ObjectOf(TAccessible* node) {
    if (!FListening) {
        AddAccListener(this);
        FListening = true;
    }
    auto it = FObjects.find(node);
    if (it != FObjects.end()) return it->second;
    auto* object = new TAccObject(node);
    FObjects.emplace(node, object);
    return object;
}

void TBridge::End() {
    std::vector<TAccObject*> objects;
    for (auto& [node, object] : FObjects) objects.push_back(object);
    FObjects.clear();
    for (TAccObject* object : objects) {
        object->Disconnect();
        object->AddRef();
        if (Ole().CoDisconnectObject) Ole().CoDisconnectObject(static_cast<IAccessible*>(object), 0);
        object->Release();
    }
    FIds.clear();
    FNodesById.clear();
    FRequests.clear();
    FFocused = nullptr;
    if (FListening) RemoveAccListener(this);
    FListening = false;
}

void TBridge::AccEvent(const TAccEvent& e) {
    TAccessible* node = e.Node;
    switch (e.Kind) {
        case TAccEventKind::Destroyed: {
            if (FFocused == node) FFocused = nullptr;
            for (TRequest& r : FRequests)
                if (r.node == node) r.node = nullptr;
            if (FRunning) FGone.push_back(node);
            if (auto id = FIds.find(node); id != FIds.end()) {
                FNodesById.erase(id->second);
                FIds.erase(id);
            }
            auto it = FObjects.find(node);
            if (it == FObjects.end()) return;
            TAccObject* object = it->second;
            FObjects.erase(it);
            object->Disconnect();
            // Remote clients' proxies learn it at once; their references, and the object, go when
            // they let go. Held across the call: the stubs' release may be the last one.
            object->AddRef();
            if (Ole().CoDisconnectObject) Ole().CoDisconnectObject(static_cast<IAccessible*>(object), 0);
            object->Release();
            return;
        }
        case TAccEventKind::Focus:
            FFocused = node;
            Notify(EVENT_OBJECT_FOCUS, node);
            return;
        // A live region's change comes as an announcement too: one live event, not two.
        case TAccEventKind::NameChanged: Notify(EVENT_OBJECT_NAMECHANGE, node); return;
        case TAccEventKind::DescriptionChanged: Notify(EVENT_OBJECT_DESCRIPTIONCHANGE, node); return;
        case TAccEventKind::TextChanged:
        case TAccEventKind::ValueChanged: Notify(EVENT_OBJECT_VALUECHANGE, node); return;
        case TAccEventKind::StateChanged:
            if (e.State == TAccState::Visible || e.State == TAccState::Showing)
                Notify(e.On ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, node);
            else
                Notify(EVENT_OBJECT_STATECHANGE, node);
            return;
        case TAccEventKind::ChildAdded:
            if (e.Child) Notify(EVENT_OBJECT_SHOW, e.Child);
            Notify(EVENT_OBJECT_REORDER, node);
            return;
        case TAccEventKind::ChildRemoved:
        case TAccEventKind::ChildrenChanged: Notify(EVENT_OBJECT_REORDER, node); return;
        case TAccEventKind::SelectionChanged: Notify(EVENT_OBJECT_SELECTIONWITHIN, node); return;
        case TAccEventKind::BoundsChanged: Notify(EVENT_OBJECT_LOCATIONCHANGE, node); return;
        case TAccEventKind::WindowShown: Notify(EVENT_OBJECT_SHOW, node); return;
        case TAccEventKind::WindowClosed: Notify(EVENT_OBJECT_HIDE, node); return;
        case TAccEventKind::Announcement: Notify(EVENT_OBJECT_LIVEREGIONCHANGED, node); return;
        case TAccEventKind::CaretMoved:
        case TAccEventKind::TextSelectionChanged:
        case TAccEventKind::WindowActivated:
        case TAccEventKind::WindowDeactivated: return;  // the system tells of windows and carets itself
    }
}

}  // namespace

bool Win32AnswerGetObject(std::uint32_t windowId, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (LONG(DWORD(lParam)) != OBJID_CLIENT) return false;
    TAccessible* root = nullptr;
    for (TAccessible* r : AccRoots()) {
        auto* window = dynamic_cast<TCustomWindow*>(r);
        if (window && window->Window() && window->Window()->Id() == windowId) root = r;
    }
    if (!root || !Ole().loaded) return false;
    // Marshalling needs COM on this thread; the loop's own messages then carry the clients' calls.
    static const bool comReady = (Ole().CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), true);
    (void)comReady;
    IAccessible* object = Win32AccessibleOf(root);
    result = Ole().LresultFromObject(kIidAccessible, wParam, object);
    object->Release();
    return true;
}

IAccessible* Win32AccessibleOf(TAccessible* node) {
    TAccObject* object = Bridge().ObjectOf(node);
    object->AddRef();
    return object;
}

bool Win32RunAccessibleRequests() { return gBridge && gBridge->RunRequests(); }

void Win32EndAccessibility() {
    if (gBridge) gBridge->End();
}

}  // namespace korvane
