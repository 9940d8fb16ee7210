#include "framework/core/classes.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "framework/core/strings.h"

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::optional<int> TEnumInfo::ValueOf(std::string_view ident) const {
    for (const auto& [n, v] : items)
        if (SameText(n, ident)) return v;
    return std::nullopt;
}

const std::string* TEnumInfo::NameOf(int value) const {
    for (const auto& item : items)
        if (item.second == value) return &item.first;
    return nullptr;
}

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
    if (parent) all_ = parent->all_;
    for (const auto& h : hidden_)
        std::erase_if(all_, [&](const TPropInfo* p) { return SameText(p->name, h); });
    for (const auto& p : props_) {
        auto it = std::find_if(all_.begin(), all_.end(), [&](const TPropInfo* q) { return SameText(q->name, p.name); });
        if (it != all_.end())
            *it = &p;
        else
            all_.push_back(&p);
    }
}

const TPropInfo* TClassInfo::FindProperty(std::string_view propName) const {
    for (const TPropInfo* p : all_)
        if (SameText(p->name, propName)) return p;
    return nullptr;
}

const TPropInfo* TClassInfo::FindDeclared(std::string_view propName) const {
    if (const TPropInfo* p = FindProperty(propName)) return p;
    for (const TClassInfo* c = this; c; c = c->parent)
        for (const auto& p : c->declared_)
            if (SameText(p.name, propName)) return &p;
    return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view methodName) const {
    for (const TClassInfo* c = this; c; c = c->parent)
        for (const auto& m : c->methods_)
            if (SameText(m.name, methodName)) return &m;
    return nullptr;
}

std::vector<const TFieldInfo*> TClassInfo::Fields() const {
    std::vector<const TFieldInfo*> out;
    for (const TClassInfo* c = this; c; c = c->parent)
        for (const auto& f : c->fields_) out.push_back(&f);
    return out;
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
    for (const TClassInfo* c = this; c; c = c->parent)
        if (c == &other) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------

const TClassInfo& TObject::StaticClass() {
    static const std::unique_ptr<TClassInfo> info = TClassBuilder<TObject>("TObject", nullptr).Done();
    return *info;
}

const std::string& TObject::ClassName() const { return ClassType().name; }
bool TObject::InheritsFrom(const TClassInfo& c) const { return ClassType().InheritsFrom(c); }

DEFINE_CLASS(TPersistent, TObject, )

void TPersistent::Assign(const TPersistent& source) {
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
    state_ << csDestroying;
    // Those that asked to be told drop their references first.
    while (!freeNotifies_.empty()) {
        TComponent* other = freeNotifies_.back();
        freeNotifies_.pop_back();
        std::erase(other->freeNotifies_, this);
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
    while (!components_.empty()) {
        TComponent* c = components_.back();
        RemoveComponent(c);
        delete c;
    }
}

void TComponent::InsertComponent(TComponent* c) {
    if (!c->name_.empty() && FindComponent(c->name_))
        throw Exception("A component named " + c->name_ + " already exists");
    if (c->owner_) c->owner_->RemoveComponent(c);
    components_.push_back(c);
    c->owner_ = this;
    Notification(c, opInsert);
}

void TComponent::RemoveComponent(TComponent* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it == components_.end()) return;
    components_.erase(it);
    c->owner_ = nullptr;
    if (!(state_.Contains(csDestroying))) Notification(c, opRemove);
}

static bool IsIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    return std::all_of(s.begin(), s.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
}

void TComponent::SetName(const std::string& name) {
    if (name == name_) return;
    if (!name.empty() && !IsIdentifier(name)) throw Exception("\"" + name + "\" is not a valid component name");
    if (owner_ && !name.empty()) {
        TComponent* other = owner_->FindComponent(name);
        if (other && other != this) throw Exception("A component named " + name + " already exists");
    }
    name_ = name;
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->name_, name)) return c;
    return nullptr;
}

void TComponent::Loaded() { state_ >> csLoading; }

void TComponent::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component->owner_ == nullptr) {
        // Tell what we own too, so that references between siblings are dropped.
        for (TComponent* c : components_) c->Notification(component, operation);
    }
}

void TComponent::FreeNotification(TComponent* other) {
    if (!other || other == this) return;
    if (std::find(freeNotifies_.begin(), freeNotifies_.end(), other) == freeNotifies_.end()) {
        freeNotifies_.push_back(other);
        other->freeNotifies_.push_back(this);
    }
}

void TComponent::RemoveFreeNotification(TComponent* other) {
    std::erase(freeNotifies_, other);
    if (other) std::erase(other->freeNotifies_, this);
}

void TComponent::GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const {
    if (root != this) return;
    for (TComponent* c : components_)
        if (!c->HasParent()) proc(c);
}

bool TComponent::AcceptChild(TComponent* child) { return child->Owner() == this || !child->HasParent(); }

// ---------------------------------------------------------------------------------------------

namespace {

struct Registry {
    std::mutex mutex;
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

void RegisterClass(const TClassInfo& info) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.byName[Lower(info.name)] = &info;
}

void RegisterComponents(std::string_view page, std::initializer_list<const TClassInfo*> classes) {
    for (const TClassInfo* c : classes) {
        RegisterClass(*c);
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

std::vector<const TClassInfo*> PaletteClasses(std::string_view page) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<const TClassInfo*> out;
    for (const auto& [p, c] : r.palette)
        if (p == page) out.push_back(c);
    return out;
}

