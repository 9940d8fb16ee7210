// MSAA over the accessibility tree: what each control family is through IAccessible, the actions
// clients ask for, objects outliving their controls, and a real window answering WM_GETOBJECT
// with its events reaching a WinEvent hook. Runs on Windows and under Wine:
//   xvfb-run -a -s "-screen 0 1280x1024x24" wine framework_tests.exe --gtest_filter='Win32Msaa*'
#ifdef _WIN32

#include "framework/platform/win32/win32_accessibility.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/accessibility/accessible.h"
#include "framework/controls/forms.h"
#include "framework/core/strings.h"
#include "framework/platform/win32/win32_display.h"
#include "framework/widgets/buttons.h"
#include "framework/widgets/checks.h"
#include "framework/widgets/combobox.h"
#include "framework/widgets/edits.h"
#include "framework/widgets/extctrls.h"
#include "framework/widgets/listbox.h"
#include "framework/widgets/scrollbar.h"
#include "framework/widgets/stdctrls.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Our own copy: the import library's would be the address of an import thunk.
constexpr GUID kIidAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// An IAccessible held for the test's scope.
struct TAccRef {
    // The reference this holder owns; it stays null when the call that filled it returned nothing,
    // and then nothing is released.
    IAccessible* p = nullptr;
    TAccRef() = default;
    explicit TAccRef(IAccessible* a) : p(a) {}
    TAccRef(const TAccRef&) = delete;
    TAccRef& operator=(const TAccRef&) = delete;
    // Releases exactly once; copying is deleted above so that two holders can never release the
    // same reference.
    ~TAccRef() {
        if (p) p->Release();
    }
    // Lets a test write a->accLocation(...) as if it held the interface itself; the pointer is not
    // checked for null.
    IAccessible* operator->() const { return p; }
};

// A VT_I4 VARIANT holding CHILDID_SELF: it asks an object about itself rather than about one of
// its children.
VARIANT Self() {
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
}

// A VT_I4 child id. The tests pass a control's zero-based index plus one, because id 1 names the
// first child and CHILDID_SELF names the object.
VARIANT Child(LONG id) {
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// A BSTR answer as UTF-8; "<none>" for S_FALSE, "<error>" for a failure.
std::string Take(HRESULT hr, BSTR text) {
    // The failure check comes first, so a failing call never reaches SysFreeString.
    if (FAILED(hr)) return "<error>";
    if (hr == S_FALSE || !text) return "<none>";
    // SysStringLen gives the length in UTF-16 units, so an embedded NUL is kept. BSTR is a wchar_t
    // string, 16 bits on Windows, which is why it can be read as char16_t.
    std::string out = WideToUtf8(WideString(reinterpret_cast<const char16_t*>(text), SysStringLen(text)));
    // The callee allocated the BSTR, so it is freed here once its text has been copied out.
    SysFreeString(text);
    return out;
}

std::string Name(IAccessible* a, VARIANT child = Self()) {
    BSTR b = nullptr;
    const HRESULT hr = a->get_accName(child, &b);
    return Take(hr, b);
}
std::string Value(IAccessible* a, VARIANT child = Self()) {
    BSTR b = nullptr;
    const HRESULT hr = a->get_accValue(child, &b);
    return Take(hr, b);
}
std::string DefaultAction(IAccessible* a, VARIANT child = Self()) {
    BSTR b = nullptr;
    const HRESULT hr = a->get_accDefaultAction(child, &b);
    return Take(hr, b);
}
// -1 when the call fails or answers with something other than a VT_I4 role, such as a role given
// as a string.
LONG Role(IAccessible* a, VARIANT child = Self()) {
    VARIANT v{};
    return SUCCEEDED(a->get_accRole(child, &v)) && v.vt == VT_I4 ? v.lVal : -1;
}
// The MSAA state bit mask, or -1 on failure, so that a failure sets every bit of a comparison
// mask.
LONG State(IAccessible* a, VARIANT child = Self()) {
    VARIANT v{};
    return SUCCEEDED(a->get_accState(child, &v)) && v.vt == VT_I4 ? v.lVal : -1;
}

// The IAccessible a VARIANT holds (a new reference), nullptr when it holds none.
IAccessible* AccOf(VARIANT v) {
    // A VT_I4 answer, which is a child id, or VT_EMPTY gives nullptr. The caller then reads vt and
    // lVal itself.
    if (v.vt != VT_DISPATCH || !v.pdispVal) return nullptr;
    IAccessible* a = nullptr;
    // QueryInterface adds a reference of its own; a is left null when the object does not offer
    // IAccessible.
    v.pdispVal->QueryInterface(kIidAccessible, reinterpret_cast<void**>(&a));
    // Gives up the VARIANT's own reference, so a caller must not clear the VARIANT afterwards. The
    // only reference left is the one returned.
    v.pdispVal->Release();
    return a;
}

// get_accChild answers S_FALSE with a null pointer for a child that is a simple element rather
// than an object, so that case gives nullptr too.
IAccessible* ChildObject(IAccessible* parent, LONG id) {
    IDispatch* d = nullptr;
    if (FAILED(parent->get_accChild(Child(id), &d)) || !d) return nullptr;
    // Wrapped in a VARIANT so that AccOf both converts the pointer and releases the IDispatch
    // reference.
    VARIANT v;
    v.vt = VT_DISPATCH;
    v.pdispVal = d;
    return AccOf(v);
}

// Each test gets a fresh shown form. The form owns the controls that Add makes, and destroying it
// frees them.
class Win32Msaa : public ::testing::Test {
public:
    // The caption "Settings" is what the root object has to give back as its name.
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(400, 300);
        form->SetCaption(u"Settings");
        form->Show();
    }

    // Nobody follows the tree after the test.
    void TearDown() override {
        // Runs even after a failed test, so a listener left behind shows up as a failure here
        // rather than in the next test.
        Win32EndAccessibility();
        EXPECT_FALSE(AccListening());
    }

    // The form is both owner and parent, so a control is freed with the form. A test may still
    // delete it earlier to drop it from the tree.
    template <class T>
    T* Add(int x, int y, int w, int h) {
        auto* c = new T(form.get());
        c->SetParent(form.get());
        c->SetBounds(x, y, w, h);
        return c;
    }

    // A unique_ptr so that one test can destroy the whole window on purpose with reset().
    std::unique_ptr<TForm> form;
};

TEST_F(Win32Msaa, EachFamilySaysRoleNameStatesValueAndDefaultAction) {
    // Every bit of has must be set and every bit of hasNot must be clear; all other state bits are
    // left unchecked.
    struct Case {
        const char* what;
        std::function<TControl*(Win32Msaa&)> make;
        LONG role;
        std::string name;
        LONG has;
        LONG hasNot;
        std::string value;  // "<none>" where MSAA has no value
        std::string action;
    };
    // A short alias so that the case table stays readable.
    const LONG unavailable = STATE_SYSTEM_UNAVAILABLE;
    // Worked values: the progress bar at 50 of 200 has to read "25%" (50/200 = 0.25). The label's
    // "&Name:" has to read "Name:", without the ampersand that marks its access key.
    const std::vector<Case> cases = {
        {"label", [](Win32Msaa& t) { auto* c = t.Add<TLabel>(5, 5, 80, 13); c->SetCaption(u"&Name:"); return c; },
         ROLE_SYSTEM_STATICTEXT, "Name:", 0, STATE_SYSTEM_FOCUSABLE | unavailable, "<none>", "<none>"},
        {"default button", [](Win32Msaa& t) { auto* c = t.Add<TButton>(5, 5, 75, 23); c->SetCaption(u"&OK"); c->SetDefault(true); return c; },
         ROLE_SYSTEM_PUSHBUTTON, "OK", STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_DEFAULT, STATE_SYSTEM_PRESSED | unavailable, "<none>", "Press"},
        {"disabled button", [](Win32Msaa& t) { auto* c = t.Add<TButton>(5, 5, 75, 23); c->SetCaption(u">>"); c->SetEnabled(false); return c; },
         ROLE_SYSTEM_PUSHBUTTON, ">>", unavailable, STATE_SYSTEM_DEFAULT, "<none>", "Press"},
        {"speed button down", [](Win32Msaa& t) { auto* c = t.Add<TSpeedButton>(5, 5, 23, 23); c->SetGroupIndex(1); c->SetDown(true); c->SetHint(u"Bold"); return c; },
         ROLE_SYSTEM_PUSHBUTTON, "Bold", STATE_SYSTEM_PRESSED, STATE_SYSTEM_CHECKED, "<none>", "Press"},
        {"checked check box", [](Win32Msaa& t) { auto* c = t.Add<TWideCheckBox>(5, 5, 120, 17); c->SetCaption(u"Sound"); c->SetChecked(true); return c; },
         ROLE_SYSTEM_CHECKBUTTON, "Sound", STATE_SYSTEM_CHECKED | STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_MIXED, "<none>", "Uncheck"},
        {"grayed check box", [](Win32Msaa& t) { auto* c = t.Add<TWideCheckBox>(5, 5, 120, 17); c->SetCaption(u"Sound"); c->SetAllowGrayed(true); c->SetState(cbGrayed); return c; },
         ROLE_SYSTEM_CHECKBUTTON, "Sound", STATE_SYSTEM_MIXED, STATE_SYSTEM_CHECKED, "<none>", "Check"},
        {"radio button", [](Win32Msaa& t) { auto* c = t.Add<TWideRadioButton>(5, 5, 120, 17); c->SetCaption(u"Fast"); return c; },
         ROLE_SYSTEM_RADIOBUTTON, "Fast", STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_CHECKED, "<none>", "Check"},
        {"read-only edit", [](Win32Msaa& t) { auto* c = t.Add<TWideEdit>(5, 5, 120, 21); c->SetText(u"abc"); c->SetReadOnly(true); return c; },
         ROLE_SYSTEM_TEXT, "<none>", STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE, 0, "abc", "<none>"},
        {"edit", [](Win32Msaa& t) { auto* c = t.Add<TWideEdit>(5, 5, 120, 21); c->SetText(u"Grüße"); return c; },
         ROLE_SYSTEM_TEXT, "<none>", STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_READONLY, "Grüße", "<none>"},
        {"progress bar", [](Win32Msaa& t) { auto* c = t.Add<TProgressBar>(5, 5, 120, 11); c->SetMax(200); c->SetPosition(50); return c; },
         ROLE_SYSTEM_PROGRESSBAR, "<none>", 0, STATE_SYSTEM_FOCUSABLE, "25%", "<none>"},
        {"scroll bar", [](Win32Msaa& t) { auto* c = t.Add<TScrollBar>(5, 5, 120, 17); c->SetPosition(7); return c; },
         ROLE_SYSTEM_SCROLLBAR, "<none>", STATE_SYSTEM_FOCUSABLE, 0, "7", "<none>"},
        {"list box", [](Win32Msaa& t) { auto* c = t.Add<TWideListBox>(5, 5, 120, 60); c->Items().Add(u"One"); return c; },
         ROLE_SYSTEM_LIST, "<none>", STATE_SYSTEM_FOCUSABLE, 0, "<none>", "<none>"},
        {"closed combo box", [](Win32Msaa& t) { auto* c = t.Add<TWideComboBox>(5, 5, 120, 21); c->SetStyle(csDropDownList); c->Items().Add(u"Red"); c->SetItemIndex(0); return c; },
         ROLE_SYSTEM_COMBOBOX, "Red", STATE_SYSTEM_COLLAPSED | STATE_SYSTEM_HASPOPUP, STATE_SYSTEM_EXPANDED, "Red", "Press"},
        {"panel", [](Win32Msaa& t) { auto* c = t.Add<TPanel>(5, 5, 120, 60); c->SetCaption(u"Tools"); return c; },
         ROLE_SYSTEM_PANE, "Tools", 0, unavailable, "<none>", "<none>"},
        {"hidden panel", [](Win32Msaa& t) { auto* c = t.Add<TPanel>(5, 5, 120, 60); c->SetVisible(false); return c; },
         ROLE_SYSTEM_PANE, "<none>", STATE_SYSTEM_INVISIBLE, 0, "<none>", "<none>"},
    };
    // Each control is created, checked and deleted before the next one is made, so every case can
    // use the same bounds at 5,5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TControl* control = c.make(*this);
        // The reference comes from Win32AccessibleOf and is released when this iteration ends,
        // which is after the delete below.
        TAccRef a(Win32AccessibleOf(control));
        EXPECT_EQ(Role(a.p), c.role);
        // An empty name is no name.
        EXPECT_EQ(Name(a.p) == "" ? "<none>" : Name(a.p), c.name);
        // On failure the whole state mask is streamed in hex so the stray or missing bit can be
        // read off.
        EXPECT_EQ(State(a.p) & c.has, c.has) << std::hex << State(a.p);
        EXPECT_EQ(State(a.p) & c.hasNot, 0) << std::hex << State(a.p);
        EXPECT_EQ(Value(a.p), c.value);
        EXPECT_EQ(DefaultAction(a.p), c.action);
        // accLocation answers in screen coordinates: the control's client origin mapped to the
        // screen, plus its width and height.
        LONG left = 0, top = 0, width = 0, height = 0;
        ASSERT_EQ(a->accLocation(&left, &top, &width, &height, Self()), S_OK);
        const TPoint origin = control->ClientToScreen({0, 0});
        EXPECT_EQ((std::vector<LONG>{left, top, width, height}),
                  (std::vector<LONG>{origin.X, origin.Y, control->Width(), control->Height()}));
        // The object outlives the control by a moment here; that case is tested on its own further
        // down.
        delete control;
    }
}

// Two buttons side by side. OK is added first, so it comes before Cancel in the child order and
// the NAVDIR_NEXT check below depends on that.
TEST_F(Win32Msaa, TheTreeIsWalkedByObjectsAndChildIds) {
    auto* ok = Add<TButton>(10, 10, 75, 23);
    ok->SetCaption(u"OK");
    auto* cancel = Add<TButton>(100, 10, 75, 23);
    cancel->SetCaption(u"Cancel");
    TAccRef root(Win32AccessibleOf(form.get()));
    EXPECT_EQ(Name(root.p), "Settings");
    LONG count = 0;
    ASSERT_EQ(root->get_accChildCount(&count), S_OK);
    // The MSAA count must equal the framework's own count, whatever other children the form has.
    ASSERT_EQ(count, form->AccChildCount());
    // Zero-based indexes: the child ids used below are these plus one.
    const int okAt = ok->AccIndexInParent(), cancelAt = cancel->AccIndexInParent();
    // A child id from 1 answers for the child; its object answers for itself.
    EXPECT_EQ(Name(root.p, Child(okAt + 1)), "OK");
    EXPECT_EQ(Role(root.p, Child(cancelAt + 1)), ROLE_SYSTEM_PUSHBUTTON);
    TAccRef okObject(ChildObject(root.p, okAt + 1));
    ASSERT_NE(okObject.p, nullptr);
    EXPECT_EQ(Name(okObject.p), "OK");
    // Asking again for the same control must give back the very same pointer, not a second
    // wrapper.
    TAccRef again(Win32AccessibleOf(ok));
    EXPECT_EQ(again.p, okObject.p) << "one object per node";
    // Up, across and down again.
    IDispatch* parent = nullptr;
    // The parent comes back as a bare IDispatch. It is wrapped in a VARIANT so that AccOf converts
    // it and releases it.
    ASSERT_EQ(okObject->get_accParent(&parent), S_OK);
    VARIANT pv;
    pv.vt = VT_DISPATCH;
    pv.pdispVal = parent;
    TAccRef parentObject(AccOf(pv));
    EXPECT_EQ(parentObject.p, root.p);
    VARIANT next{};
    // Navigation from OK's child id answers with an object VARIANT for the next sibling.
    ASSERT_EQ(root->accNavigate(NAVDIR_NEXT, Child(okAt + 1), &next), S_OK);
    TAccRef nextObject(AccOf(next));
    EXPECT_EQ(Name(nextObject.p), "Cancel");
    VARIANT first{};
    // Only checked for non-null, since the first child depends on the form's full child order.
    ASSERT_EQ(root->accNavigate(NAVDIR_FIRSTCHILD, Self(), &first), S_OK);
    TAccRef firstObject(AccOf(first));
    EXPECT_NE(firstObject.p, nullptr);
    // Hit test: the button under a point, the form itself where no control is.
    const TPoint inCancel = cancel->ClientToScreen({5, 5});
    VARIANT hit{};
    ASSERT_EQ(root->accHitTest(inCancel.X, inCancel.Y, &hit), S_OK);
    TAccRef hitObject(AccOf(hit));
    EXPECT_EQ(Name(hitObject.p), "Cancel");
    // 300,250 in the 400x300 client lies below both buttons, which end at y 33. No control is
    // there, so the answer is a VT_I4 CHILDID_SELF and not an object.
    const TPoint empty = form->ClientToScreen({300, 250});
    // hit can be reused because AccOf already released the dispatch it held.
    ASSERT_EQ(root->accHitTest(empty.X, empty.Y, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, CHILDID_SELF);
    // Child ids outside the children are refused, not answered for another node.
    BSTR b = nullptr;
    // count is the number of children, so count + 1 is one past the last valid id.
    EXPECT_EQ(root->get_accName(Child(count + 1), &b), E_INVALIDARG);
    // A VT_BSTR VARIANT is no child id at all, whatever it holds.
    VARIANT bad;
    bad.vt = VT_BSTR;
    bad.bstrVal = nullptr;
    EXPECT_EQ(root->get_accName(bad, &b), E_INVALIDARG);
}

// Five requests of different kinds are queued first, then run together. Nothing may change until
// Win32RunAccessibleRequests runs.
TEST_F(Win32Msaa, ActionsRunFromTheLoopAfterTheCallReturns) {
    auto* button = Add<TButton>(5, 5, 75, 23);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    auto* check = Add<TWideCheckBox>(5, 40, 120, 17);
    auto* edit = Add<TWideEdit>(5, 70, 120, 21);
    auto* list = Add<TWideListBox>(5, 100, 120, 60);
    for (const char16_t* s : {u"One", u"Two", u"Three"}) list->Items().Add(s);
    auto* bar = Add<TScrollBar>(5, 170, 120, 17);

    TAccRef b(Win32AccessibleOf(button)), c(Win32AccessibleOf(check)), e(Win32AccessibleOf(edit)),
        l(Win32AccessibleOf(list)), s(Win32AccessibleOf(bar));
    // Accepted at once with S_OK; the click is only queued.
    ASSERT_EQ(b->accDoDefaultAction(Self()), S_OK);
    ASSERT_EQ(c->accDoDefaultAction(Self()), S_OK);
    ASSERT_EQ(e->accSelect(SELFLAG_TAKEFOCUS, Self()), S_OK);
    // Child id 3 is the third item, "Three", which becomes ItemIndex 2 because items count from
    // zero.
    ASSERT_EQ(l->accSelect(SELFLAG_TAKESELECTION, Child(3)), S_OK);
    // The caller allocates the BSTR and frees it after the call, so the request must have copied
    // "12" by then.
    BSTR value = SysAllocString(L"12");
    ASSERT_EQ(s->put_accValue(Self(), value), S_OK);
    SysFreeString(value);
    EXPECT_EQ(clicks, 0) << "nothing runs inside the client's call";
    EXPECT_FALSE(check->Checked());

    // Returns true because there were requests to run.
    EXPECT_TRUE(Win32RunAccessibleRequests());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(DefaultAction(c.p), "Uncheck");
    EXPECT_TRUE(edit->Focused());
    EXPECT_NE(State(e.p) & STATE_SYSTEM_FOCUSED, 0);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(bar->Position(), 12);
    VARIANT focus{};
    // The temporary holder for the form's object is released at the end of this full expression,
    // after get_accFocus has answered.
    ASSERT_EQ(TAccRef(Win32AccessibleOf(form.get()))->get_accFocus(&focus), S_OK);
    TAccRef focused(AccOf(focus));
    EXPECT_EQ(focused.p, e.p);
    VARIANT selection{};
    ASSERT_EQ(l->get_accSelection(&selection), S_OK);
    TAccRef chosen(AccOf(selection));
    ASSERT_NE(chosen.p, nullptr);
    EXPECT_EQ(Name(chosen.p), "Three");
    // The queue is empty after the first run, so a second run finds nothing and returns false.
    EXPECT_FALSE(Win32RunAccessibleRequests()) << "each request runs once";

    // A disabled button is not pressed, and a plain label has no default action.
    button->SetEnabled(false);
    // The request is still accepted. It is when the request runs that the button is found disabled
    // and left unclicked, so clicks stays at 1.
    ASSERT_EQ(b->accDoDefaultAction(Self()), S_OK);
    Win32RunAccessibleRequests();
    EXPECT_EQ(clicks, 1);
    auto* label = Add<TLabel>(5, 200, 80, 13);
    // A label refuses at once with DISP_E_MEMBERNOTFOUND instead of queuing a request that could
    // do nothing.
    EXPECT_EQ(TAccRef(Win32AccessibleOf(label))->accDoDefaultAction(Self()), DISP_E_MEMBERNOTFOUND);
}

// An object is held past its control's destruction: queued work is dropped and every later call
// reports a lost connection.
TEST_F(Win32Msaa, AnObjectOutlivingItsControlSaysSoAndRunsNothing) {
    auto* button = Add<TButton>(5, 5, 75, 23);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    TAccRef a(Win32AccessibleOf(button));
    // Asked before it went, run after: dropped.
    ASSERT_EQ(a->accDoDefaultAction(Self()), S_OK);
    // Deleted between the request and the run, so the queued press has no button left to press.
    delete button;
    Win32RunAccessibleRequests();
    EXPECT_EQ(clicks, 0);
    BSTR b = nullptr;
    VARIANT v{};
    LONG n = 0;
    IDispatch* d = nullptr;
    // Getters, navigation, actions and hit tests all give CO_E_OBJNOTCONNECTED, and none of them
    // touches freed memory.
    EXPECT_EQ(a->get_accName(Self(), &b), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(a->get_accRole(Self(), &v), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(a->get_accChildCount(&n), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(a->get_accParent(&d), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(a->accDoDefaultAction(Self()), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(a->accHitTest(0, 0, &v), CO_E_OBJNOTCONNECTED);
    // The whole window going leaves its object as harmless.
    TAccRef root(Win32AccessibleOf(form.get()));
    // Destroys the form and every control it owns while root still holds a reference.
    form.reset();
    EXPECT_EQ(root->get_accChildCount(&n), CO_E_OBJNOTCONNECTED);
    // A new control in the old one's memory gets a new object.
    form = std::make_unique<TForm>(nullptr);
    TAccRef fresh(Win32AccessibleOf(form.get()));
    EXPECT_EQ(fresh->get_accChildCount(&n), S_OK);
}

// A choice of several at once (no framework control has one yet): three items, the first and
// the last chosen.
class TPickItem : public TAccessible {
public:
    // An item with a fixed name, parent and choice, which the list reads directly.
    TPickItem(TAccessible* parent, WideString name, bool selected)
        : FSelected(selected), FParent(parent), FName(std::move(name)) {}
    TAccessible* AccParent() const override { return FParent; }
    TAccRole AccRole() const override { return TAccRole::ListItem; }
    WideString AccName() const override { return FName; }
    TAccStates AccStates() const override {
        // Every item is enabled, visible, showing and selectable; Selected is added only for
        // chosen items.
        TAccStates s{TAccState::Enabled, TAccState::Visible, TAccState::Showing, TAccState::Selectable};
        if (FSelected) s << TAccState::Selected;
        return s;
    }
    // Public so that TPicks can read the choice for AccIsChildSelected.
    bool FSelected;

private:
    TAccessible* FParent;
    WideString FName;
};

class TPicks : public TAccessible {
public:
    // The destructor body runs before FItems is destroyed, so the tree is told it is going while
    // its items still exist.
    ~TPicks() override { AccDestroying(); }
    TAccessible* AccParent() const override { return nullptr; }
    TAccRole AccRole() const override { return TAccRole::List; }
    TAccStates AccStates() const override { return {TAccState::Enabled, TAccState::MultiSelectable}; }
    // Offering the Selection interface is what makes the list answer get_accSelection from
    // AccIsChildSelected.
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Selection}; }
    // The count is fixed at three, the size of FItems.
    int AccChildCount() const override { return 3; }
    // Indexes outside 0..2 give nullptr rather than reading past the array.
    TAccessible* AccChild(int index) const override { return index >= 0 && index < 3 ? FItems[index].get() : nullptr; }
    bool AccIsChildSelected(int index) const override { return FItems[index]->FSelected; }

private:
    // Red and Blue are chosen and Green is not; each item points back to this list as its parent.
    std::unique_ptr<TPickItem> FItems[3] = {std::make_unique<TPickItem>(this, u"Red", true),
                                            std::make_unique<TPickItem>(this, u"Green", false),
                                            std::make_unique<TPickItem>(this, u"Blue", true)};
};

// Two chosen items out of three, so the selection has to come back as an enumerator rather than a
// single object.
TEST_F(Win32Msaa, SeveralChosenItemsComeAsAnEnumeration) {
    TPicks picks;
    TAccRef list(Win32AccessibleOf(&picks));
    EXPECT_NE(State(list.p) & STATE_SYSTEM_MULTISELECTABLE, 0);
    VARIANT selection{};
    ASSERT_EQ(list->get_accSelection(&selection), S_OK);
    // With more than one item chosen, the answer is a VT_UNKNOWN enumerator and not a VT_DISPATCH.
    ASSERT_EQ(selection.vt, VT_UNKNOWN);
    IEnumVARIANT* items = nullptr;
    // The enumerator interface holds its own reference, so the IUnknown from the VARIANT is
    // released straight after.
    ASSERT_EQ(selection.punkVal->QueryInterface(__uuidof(IEnumVARIANT), reinterpret_cast<void**>(&items)), S_OK);
    selection.punkVal->Release();
    // Asks for `ask` items and checks the status: S_FALSE when fewer come back than were asked
    // for. Each fetched VARIANT is taken over by AccOf.
    auto names = [](IEnumVARIANT* e, ULONG ask, HRESULT expected) {
        std::vector<VARIANT> got(ask);
        ULONG fetched = 0;
        EXPECT_EQ(e->Next(ask, got.data(), &fetched), expected);
        std::string text;
        for (ULONG i = 0; i < fetched; ++i) {
            TAccRef item(AccOf(got[i]));
            if (!text.empty()) text += ',';
            text += Name(item.p);
        }
        return text;
    };
    // Three asked, two chosen: only Red and Blue come, and the status is S_FALSE.
    EXPECT_EQ(names(items, 3, S_FALSE), "Red,Blue") << "two of the three asked for";
    EXPECT_EQ(items->Reset(), S_OK);
    // After Reset, skipping one passes over Red, so the enumerator now stands at Blue.
    EXPECT_EQ(items->Skip(1), S_OK);
    IEnumVARIANT* copy = nullptr;
    ASSERT_EQ(items->Clone(&copy), S_OK);
    // The clone starts at Blue. Asked for one, it gets one, so the status is S_OK.
    EXPECT_EQ(names(copy, 1, S_OK), "Blue") << "a clone starts where its original stands";
    // The original is unmoved by its clone: still at Blue, it gets one of the two asked for, so
    // the status is S_FALSE.
    EXPECT_EQ(names(items, 2, S_FALSE), "Blue");
    copy->Release();
    items->Release();
}

// --- a real window ------------------------------------------------------------------------------

std::vector<std::pair<DWORD, LONG>>* gWinEvents = nullptr;

// Records only client-area events, as pairs of event and child id. gWinEvents is null outside the
// recording span, so stray callbacks are ignored.
void CALLBACK RecordWinEvent(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG child, DWORD, DWORD) {
    if (gWinEvents && object == OBJID_CLIENT) gWinEvents->push_back({event, child});
}

// Unlike Win32Msaa, this runs on a real Win32 display so that there is an HWND to send
// WM_GETOBJECT to.
class Win32MsaaWindow : public ::testing::Test {
public:
    void SetUp() override {
        std::string error;
        auto display = CreateWin32Display(error);
        ASSERT_NE(display, nullptr) << error;
        UseHeadless();
        Application->SetDisplay(std::move(display));
        // COM is initialised on the test thread before ObjectFromLresult and the WinEvent hook are
        // used.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    }
    void TearDown() override {
        // Cleared first so that a late hook callback cannot write into a vector that is gone.
        gWinEvents = nullptr;
        Win32EndAccessibility();
        // Back to headless so that later tests do not create real windows.
        UseHeadless();
    }
};

TEST_F(Win32MsaaWindow, WmGetObjectAnswersWithTheTreeAndEventsNameTheNode) {
    std::vector<std::pair<DWORD, LONG>> events;
    {
        // The form lives in this block, so it is destroyed before events, which is declared
        // outside.
        TForm form(nullptr);
        form.SetClientSize(300, 120);
        form.SetCaption(u"Probe");
        auto* status = new TLabel(&form);
        status->SetParent(&form);
        status->SetBounds(10, 10, 200, 13);
        status->SetCaption(u"Idle");
        auto* go = new TButton(&form);
        go->SetParent(&form);
        go->SetBounds(10, 40, 75, 23);
        go->SetCaption(u">>");
        int clicks = 0;
        go->OnClick = [&](TObject*) { ++clicks; };
        form.Show();
        // Lets the display create and show the native window before its handle is read.
        Pump();
        HWND hwnd = static_cast<HWND>(Win32WindowHandle(form.Window()));
        ASSERT_NE(hwnd, nullptr);

        // The same request a client such as a screen reader sends. A positive LRESULT refers to
        // the object.
        const LRESULT answer = SendMessageW(hwnd, WM_GETOBJECT, 0, OBJID_CLIENT);
        ASSERT_GT(answer, 0);
        IAccessible* raw = nullptr;
        // ObjectFromLresult turns the LRESULT into an interface pointer, and root takes ownership
        // of it.
        ASSERT_EQ(ObjectFromLresult(answer, kIidAccessible, 0, reinterpret_cast<void**>(&raw)), S_OK);
        TAccRef root(raw);
        EXPECT_EQ(Name(root.p), "Probe");
        // For OBJID_WINDOW the form answers 0, which leaves the system's default window object in
        // charge.
        EXPECT_EQ(SendMessageW(hwnd, WM_GETOBJECT, 0, OBJID_WINDOW), 0) << "the window object is the system's";
        // Child id is the button's index plus one, as in the headless tree.
        TAccRef button(ChildObject(root.p, go->AccIndexInParent() + 1));
        ASSERT_NE(button.p, nullptr);
        EXPECT_EQ(Name(button.p), ">>");
        ASSERT_EQ(button->accDoDefaultAction(Self()), S_OK);
        // At most 50 rounds of running requests and pumping, so a press that never comes fails
        // instead of hanging.
        for (int i = 0; i < 50 && clicks == 0; ++i) {
            Win32RunAccessibleRequests();
            Pump();
        }
        EXPECT_EQ(clicks, 1);

        // Events go to a hook by window, OBJID_CLIENT and a child id the root resolves.
        gWinEvents = &events;
        // The range runs from EVENT_OBJECT_NAMECHANGE to EVENT_OBJECT_LIVEREGIONCHANGED. The hook
        // is limited to this process and set out of context, so callbacks come through this
        // thread's message loop, pumped below.
        HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                                             RecordWinEvent, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hook, nullptr);
        // The caption change has to raise a name change for the label. AccAnnounce then raises a
        // live-region change for the same node.
        status->SetCaption(u"Installing");
        AccAnnounce(status, u"Installing");
        // Pumps for about 200 ms (20 rounds of draining messages and sleeping 10 ms) so that the
        // out-of-context callbacks are delivered.
        for (int i = 0; i < 20; ++i) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            Sleep(10);
        }
        UnhookWinEvent(hook);
        gWinEvents = nullptr;
        LONG named = 0, live = 0;
        // The last event of each kind wins; 0 means none came.
        for (auto [event, child] : events) {
            if (event == EVENT_OBJECT_NAMECHANGE) named = child;
            if (event == EVENT_OBJECT_LIVEREGIONCHANGED) live = child;
        }
        ASSERT_NE(named, 0) << "no name change for the label";
        EXPECT_EQ(live, named) << "the announcement names the same node";
        // The child id carried by the event must resolve, through the root, to the label with its
        // new text.
        EXPECT_EQ(Name(root.p, Child(named)), "Installing");
    }
}

}  // namespace

#endif  // _WIN32
