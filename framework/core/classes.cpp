/*
 * Provides runtime class information, component ownership and a global class registry. Each
 * TClassInfo merges its parent's properties with its own and walks the parent chain for methods,
 * fields and ancestry. TPersistent::Assign copies properties through that information. TComponent
 * owns its children, finds them by name and deletes them with itself. It keeps two-way
 * free-notification lists and clears references that point at it as it dies. Names of properties,
 * components and classes all compare ignoring ASCII case.
 */
#include "framework/core/classes.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <unordered_set>

#include "framework/core/component_ref.h"
#include "framework/core/strings.h"

namespace korvane {

// Case is folded byte by byte with tolower, so "Tag" equals "TAG". Strings of different lengths
// never match.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The first item whose name matches without case wins; std::nullopt when none does.
std::optional<int> TEnumInfo::ValueOf(std::string_view ident) const {
    for (const auto& [n, v] : items)
        if (SameText(n, ident)) return v;
    return std::nullopt;
}

// Returns a pointer into items for the first item with this value, or nullptr when none has it.
const std::string* TEnumInfo::NameOf(int value) const {
    for (const auto& item : items)
        if (item.second == value) return &item.first;
    return nullptr;
}

// Properties without a default, and object properties, are never treated as default. A method
// property counts as default exactly when its binding has no name, whatever the stored default is.
bool TPropInfo::IsDefault(const TPersistent& obj) const {
    if (!defaultValue) return false;
    if (kind == TPropKind::Object) return false;
    TValue v = get(obj);
    // An event bound in code has no name to write, so only named bindings count.
    if (kind == TPropKind::Method) return std::get<TMethodValue>(v).name.empty();
    return v == *defaultValue;
}

// ---------------------------------------------------------------------------------------------

void TClassInfo::Finish() {
    // Builds FAll from the parent's finished list, so the parent must be finished first. Hidden
    // names are then dropped. Each own property replaces an inherited one of the same name in its
    // inherited position, or is appended. FAll holds pointers into FProps, so FProps must not grow
    // after this.
    if (parent) FAll = parent->FAll;
    for (const auto& h : FHidden)
        std::erase_if(FAll, [&](const TPropInfo* p) { return SameText(p->name, h); });
    for (const auto& p : FProps) {
        auto it = std::find_if(FAll.begin(), FAll.end(), [&](const TPropInfo* q) { return SameText(q->name, p.name); });
        if (it != FAll.end())
            *it = &p;
        else
            FAll.push_back(&p);
    }
}

const TPropInfo* TClassInfo::FindProperty(std::string_view propName) const {
    for (const TPropInfo* p : FAll)
        if (SameText(p->name, propName)) return p;
    return nullptr;
}

const TPropInfo* TClassInfo::FindDeclared(std::string_view propName) const {
    // Falls back to the FDeclared lists of this class and its ancestors, nearest class first, for
    // names not in the merged list.
    if (const TPropInfo* p = FindProperty(propName)) return p;
    for (const TClassInfo* c = this; c; c = c->parent)
        for (const auto& p : c->FDeclared)
            if (SameText(p.name, propName)) return &p;
    return nullptr;
}

// Searched from this class upward, so a method declared in a subclass shadows an ancestor's of the
// same name.
const TMethodInfo* TClassInfo::FindMethod(std::string_view methodName) const {
    for (const TClassInfo* c = this; c; c = c->parent)
        for (const auto& m : c->FMethods)
            if (SameText(m.name, methodName)) return &m;
    return nullptr;
}

// Own fields come first, then each ancestor's in turn up to the root.
std::vector<const TFieldInfo*> TClassInfo::Fields() const {
    std::vector<const TFieldInfo*> out;
    for (const TClassInfo* c = this; c; c = c->parent)
        for (const auto& f : c->FFields) out.push_back(&f);
    return out;
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
    for (const TClassInfo* c = this; c; c = c->parent)
        if (c == &other) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------

const TClassInfo& TObject::StaticClass() {
    // Built on first call under the language's guarantee for static locals; TObject is the root,
    // with no parent.
    static const std::unique_ptr<TClassInfo> info = TClassBuilder<TObject>("TObject", nullptr).Done();
    return *info;
}

const std::string& TObject::ClassName() const { return ClassType().name; }
bool TObject::InheritsFrom(const TClassInfo& c) const { return ClassType().InheritsFrom(c); }

DEFINE_CLASS(TPersistent, TObject, )

void TPersistent::Assign(const TPersistent& source) {
    // Assignment is allowed when either class derives from the other. Only the properties of the
    // more basic of the two, which both have, are copied: a TLabel assigned to a TCustomLabel
    // copies TCustomLabel's properties. Object properties are assigned into the existing
    // sub-objects. Method and component properties, and properties without a setter, are skipped.
    if (!source.InheritsFrom(ClassType()) && !InheritsFrom(source.ClassType()))
        throw Exception("Cannot assign a " + source.ClassName() + " to a " + ClassName());
    const TClassInfo& common = source.InheritsFrom(ClassType()) ? ClassType() : source.ClassType();
    for (const TPropInfo* p : common.Properties()) {
        if (p->kind == TPropKind::Object) {
            TPersistent* dst = p->object(*this);
            TPersistent* src = p->object(source);
            if (dst && src) dst->Assign(*src);
        } else if (p->set && p->kind != TPropKind::Method && p->kind != TPropKind::Component) {
            p->set(*this, p->get(source));
        }
    }
}

DEFINE_CLASS(TComponent, TPersistent, b.Property("Tag", &TComponent::Tag, &TComponent::Tag, 0))

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    // csDestroying is set first, so the RemoveComponent calls below skip this component's own
    // Notification.
    FState << csDestroying;
    while (!FReferences.empty()) FReferences.back()->TargetDestroyed();
    // Those that asked to be told drop their references first.
    while (!FFreeNotifies.empty()) {
        // Each pairing is removed from both lists before the other side is notified, which shrinks
        // the list and ends the loop.
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        std::erase(other->FFreeNotifies, this);
        other->Notification(this, opRemove);
    }
    // Everything it owns goes with it, its own parts too.
    while (!FComponents.empty()) {
        // Every owned component is deleted, subcomponents included, last first; each is removed
        // from the list before it is deleted.
        TComponent* c = FComponents.back();
        RemoveComponent(c);
        delete c;
    }
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponentRefBase::Attach(TComponent* target) {
    // Registering in the target's FReferences lets its destructor reach and clear every reference
    // to it.
    if (target == FTarget) return;
    if (FTarget) std::erase(FTarget->FReferences, this);
    FTarget = target;
    if (FTarget) FTarget->FReferences.push_back(this);
}

void TComponentRefBase::TargetDestroyed() {
    // Attach(nullptr) takes this reference out of the target's FReferences; the destructor's loop
    // relies on that to progress.
    Attach(nullptr);
    Forget();
    if (FCleared) FCleared();
}

void TComponent::DestroyComponents() {
    // One at a time from the end: a component freed may free others it owns or references.
    for (;;) {
        // Subcomponents are skipped. The search starts again from the end after each delete,
        // because that delete may change the list.
        auto it = std::find_if(FComponents.rbegin(), FComponents.rend(),
                               [](const TComponent* c) { return !c->FSubComponent; });
        if (it == FComponents.rend()) return;
        TComponent* c = *it;
        RemoveComponent(c);
        delete c;
    }
}

namespace {

// Names compare without case, as SameText compares them.
std::string NameKey(std::string_view name) {
    std::string key(name);
    for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return key;
}

// Below this many owned components a walk through them is as quick as the index.
constexpr std::size_t kIndexedFrom = 32;

}  // namespace

void TComponent::IndexName(TComponent* c, bool add) {
    // The index exists only after FindComponent has built it, and unnamed components are never in
    // it.
    if (!FNameIndex || c->FName.empty()) return;
    if (add)
        FNameIndex->emplace(NameKey(c->FName), c);
    else
        FNameIndex->erase(NameKey(c->FName));
}

void TComponent::FreeComponents(const std::vector<TComponent*>& components) {
    // Every listed component leaves FComponents, but only those owned here are detached, notified
    // and deleted. All are detached before any is deleted, and deletion runs in reverse of the
    // given order.
    const std::unordered_set<TComponent*> leaving(components.begin(), components.end());
    std::vector<TComponent*> owned;
    for (TComponent* c : components)
        if (c->FOwner == this) owned.push_back(c);
    std::erase_if(FComponents, [&](TComponent* c) { return leaving.contains(c); });
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        TComponent* c = *it;
        IndexName(c, false);
        c->FOwner = nullptr;
        if (!(FState.Contains(csDestroying))) Notification(c, opRemove);
    }
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) delete *it;
}

void TComponent::InsertComponent(TComponent* c) {
    // The duplicate check runs before c leaves its previous owner, so a throw leaves c where it
    // was.
    if (!c->FName.empty() && FindComponent(c->FName))
        throw Exception("A component named " + c->FName + " already exists");
    if (c->FOwner) c->FOwner->RemoveComponent(c);
    FComponents.push_back(c);
    c->FOwner = this;
    IndexName(c, true);
    Notification(c, opInsert);
}

void TComponent::RemoveComponent(TComponent* c) {
    // From the end: an owner destroying what it owns removes the last one first.
    auto it = std::find(FComponents.rbegin(), FComponents.rend(), c);
    if (it == FComponents.rend()) return;
    // std::next(it).base() turns the reverse iterator into the forward iterator of the same
    // element.
    FComponents.erase(std::next(it).base());
    IndexName(c, false);
    c->FOwner = nullptr;
    if (!(FState.Contains(csDestroying))) Notification(c, opRemove);
}

static bool IsIdentifier(const std::string& s) {
    // A name must start with a letter or underscore, then use only letters, digits and
    // underscores: "_x1" passes, "2nd" fails.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
}

void TComponent::SetName(const std::string& name) {
    if (name == FName) return;
    if (!name.empty() && !IsIdentifier(name)) throw Exception("\"" + name + "\" is not a valid component name");
    if (FOwner && !name.empty()) {
        TComponent* other = FOwner->FindComponent(name);
        if (other && other != this) throw Exception("A component named " + name + " already exists");
    }
    // The index entry is dropped under the old name before the change and added under the new one,
    // keeping the owner's index keyed correctly.
    if (FOwner) FOwner->IndexName(this, false);
    FName = name;
    if (FOwner) FOwner->IndexName(this, true);
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    // The index is built on the first search once 32 or more components are owned. IndexName keeps
    // it current from then on. For duplicate keys, emplace keeps the first.
    if (!FNameIndex && FComponents.size() >= kIndexedFrom) {
        auto index = std::make_unique<std::unordered_map<std::string, TComponent*>>();
        for (TComponent* c : FComponents)
            if (!c->FName.empty()) index->emplace(NameKey(c->FName), c);
        // Built on the first search among many; kept up to date from then on.
        FNameIndex = std::move(index);
    }
    if (FNameIndex) {
        auto it = FNameIndex->find(NameKey(name));
        return it == FNameIndex->end() ? nullptr : it->second;
    }
    for (TComponent* c : FComponents)
        if (SameText(c->FName, name)) return c;
    return nullptr;
}

void TComponent::Loaded() { FState >> csLoading; }

void TComponent::Notification(TComponent* component, TOperation operation) {
    // An opRemove for a component that no longer has an owner is passed to everything owned here.
    // RemoveComponent and FreeComponents clear FOwner before notifying, so their removals take
    // this branch.
    if (operation == opRemove && component->FOwner == nullptr) {
        // Tell what we own too, so that references between siblings are dropped.
        for (TComponent* c : FComponents) c->Notification(component, operation);
    }
}

void TComponent::FreeNotification(TComponent* other) {
    if (!other || other == this) return;
    // Recorded on both sides and only once, so destroying either component notifies the other.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), other) == FFreeNotifies.end()) {
        FFreeNotifies.push_back(other);
        other->FFreeNotifies.push_back(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* other) {
    std::erase(FFreeNotifies, other);
    if (other) std::erase(other->FFreeNotifies, this);
}

void TComponent::GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const {
    // Lists children only when asked for itself as root: owned components that have no parent and
    // are not subcomponents.
    if (root != this) return;
    for (TComponent* c : FComponents)
        if (!c->HasParent() && !c->FSubComponent) proc(c);
}

bool TComponent::AcceptChild(TComponent* child) { return child->Owner() == this || !child->HasParent(); }

// ---------------------------------------------------------------------------------------------

namespace {

struct Registry {
    std::mutex mutex;
    // Keys are lower-cased, so class lookup ignores case; registering a second class under the
    // same name replaces the first.
    std::map<std::string, const TClassInfo*, std::less<>> byName;  // lower-case key
    std::vector<std::pair<std::string, const TClassInfo*>> palette;
};

Registry& TheRegistry() {
    static Registry r;
    return r;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

}  // namespace

void RegisterClasses(std::initializer_list<const TClassInfo*> classes) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (const TClassInfo* info : classes) r.byName[Lower(info->name)] = info;
}

std::string UnknownClassMessage(std::string_view className) {
    return "unknown class " + std::string(className) +
           " (a program registers the framework's classes with RegisterFrameworkClasses(), the component "
           "library's with RegisterComponentLibrary(), and its own with RegisterClasses())";
}

// Each class is registered by name and added to the page once; the same class on two pages is
// listed on both. The lock is taken after RegisterClasses has released it, since std::mutex cannot
// be locked twice by one thread.
void RegisterComponents(std::string_view page, std::initializer_list<const TClassInfo*> classes) {
    for (const TClassInfo* c : classes) {
        RegisterClasses({c});
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        bool known = std::any_of(r.palette.begin(), r.palette.end(),
                                 [&](const auto& e) { return e.first == page && e.second == c; });
        if (!known) r.palette.emplace_back(std::string(page), c);
    }
}

const TClassInfo* FindClass(std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(Lower(name));
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const TClassInfo*> RegisteredClasses() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<const TClassInfo*> out;
    // The result is ordered by lower-case class name, as the std::map is.
    for (const auto& entry : r.byName) out.push_back(entry.second);
    return out;
}

std::vector<const TClassInfo*> PaletteClasses(std::string_view page) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<const TClassInfo*> out;
    // Classes come back in the order they were registered for the page.
    for (const auto& [p, c] : r.palette)
        if (p == page) out.push_back(c);
    return out;
}

}  // namespace korvane
