// Objects with owners, published properties, and the class registry.
//
// Every published class describes itself once in a TClassInfo: its name, its parent, how to create
// it by name, and a table of published properties (name, kind, getter, setter, declared default,
// stored predicate). Subclasses inherit the table and may republish a property with another
// default or hide one. Form files are written and read through these tables only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "framework/core/colors.h"
#include "framework/core/events.h"
#include "framework/core/types.h"

#include "framework/core/win32_names_begin.h"

namespace korvane {

class TClassInfo;
class TComponent;
class TComponentRefBase;
class TPersistent;

// ---------------------------------------------------------------------------------------------
// Enumerations and sets published by name.

struct TEnumInfo {
    std::string typeName;
    std::vector<std::pair<std::string, int>> items;

    std::optional<int> ValueOf(std::string_view ident) const;
    const std::string* NameOf(int value) const;
};

// Specialise through PUBLISH_ENUM(E, "Type", {{"alNone", 0}, ...}), written inside namespace
// korvane (an explicit specialisation belongs to the template's namespace).
template <class E>
struct TEnumTraits {
    static constexpr bool published = false;
};

#define PUBLISH_ENUM(E, ...)                                                   \
    template <>                                                                \
    struct TEnumTraits<E> {                                                    \
        static constexpr bool published = true;                                \
        static const ::korvane::TEnumInfo& Info() {                            \
            static const ::korvane::TEnumInfo info{__VA_ARGS__};               \
            return info;                                                       \
        }                                                                      \
    }

// ---------------------------------------------------------------------------------------------
// Property values as the streaming code sees them.

struct TMethodValue {
    std::string name;  // method name as written in the form file; empty = unassigned
    std::any handler;  // std::function of the event's signature
    // Bindings compare by name: handlers have no identity of their own.
    friend bool operator==(const TMethodValue& a, const TMethodValue& b) { return a.name == b.name; }
};

// Integers, enums, sets and colours travel as int64; sub-objects have no value of their own.
using TValue = std::variant<std::monostate, std::int64_t, bool, WideString, AnsiString, TBytes,
                            TComponent*, TMethodValue>;

enum class TPropKind { Integer, Bool, Enum, Set, Color, WString, AString, Binary, Component, Object, Method };

struct TPropInfo {
    std::string name;
    TPropKind kind = TPropKind::Integer;
    const TEnumInfo* enumInfo = nullptr;       // Enum, Set
    // Component: the accepted base class; Object: the sub-object's class. A function, because a
    // class may hold references to its own kind.
    const TClassInfo& (*classInfo)() = nullptr;
    std::type_index methodType = typeid(void);  // Method: std::function type of the handler
    std::int64_t minValue = std::numeric_limits<std::int64_t>::min();
    std::int64_t maxValue = std::numeric_limits<std::int64_t>::max();
    std::function<TValue(const TPersistent&)> get;
    std::function<void(TPersistent&, const TValue&)> set;       // empty: read-only
    std::function<TPersistent*(const TPersistent&)> object;     // Object kind: the sub-object
    std::optional<TValue> defaultValue;  // nullopt: always written
    std::function<bool(const TPersistent&)> stored;  // empty: stored
    bool writeAllSubProperties = false;  // Object: every stored sub-property is written, defaults too

    bool IsDefault(const TPersistent& obj) const;
};

// A published method of a form class, bindable to events by name.
struct TMethodInfo {
    std::string name;
    std::type_index type = typeid(void);  // std::function type it can become
    std::function<std::any(TObject&)> bind;
};

// A published component field of a form class, assigned from the component of that name when the
// form is read.
struct TFieldInfo {
    std::string name;
    const TClassInfo& (*classInfo)() = nullptr;
    std::function<void(TObject&, TComponent*)> assign;
};

class TClassInfo {
public:
    std::string name;
    const TClassInfo* parent = nullptr;
    std::function<TComponent*(TComponent* owner)> create;  // empty: abstract or not a component

    const TPropInfo* FindProperty(std::string_view propName) const;
    // Every published property, inherited ones first, overrides in place of their originals.
    const std::vector<const TPropInfo*>& Properties() const { return FAll; }
    const TMethodInfo* FindMethod(std::string_view methodName) const;
    std::vector<const TFieldInfo*> Fields() const;
    bool InheritsFrom(const TClassInfo& other) const;

private:
    template <class C>
    friend class TClassBuilder;
    void Finish();

    const TPropInfo* FindDeclared(std::string_view propName) const;

    std::vector<TPropInfo> FProps;
    std::vector<TPropInfo> FDeclared;  // available to subclasses, not published here
    std::vector<std::string> FHidden;
    std::vector<TMethodInfo> FMethods;
    std::vector<TFieldInfo> FFields;
    std::vector<const TPropInfo*> FAll;
};

bool SameText(std::string_view a, std::string_view b);

// ---------------------------------------------------------------------------------------------
// The object hierarchy.

#define PUBLISHED_CLASS(Self)                                               \
public:                                                                     \
    static const ::korvane::TClassInfo& StaticClass();                      \
    const ::korvane::TClassInfo& ClassType() const override { return StaticClass(); } \
                                                                            \
private:

class TObject {
public:
    virtual ~TObject() = default;
    static const TClassInfo& StaticClass();
    virtual const TClassInfo& ClassType() const { return StaticClass(); }
    const std::string& ClassName() const;
    bool InheritsFrom(const TClassInfo& c) const;
};

class TPersistent : public TObject {
    PUBLISHED_CLASS(TPersistent)
public:
    // Copies the published state of another object of a compatible class.
    virtual void Assign(const TPersistent& source);
};

enum class TComponentStateItem { csLoading, csReading, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateItem>;
using enum TComponentStateItem;
enum class TOperation { opInsert, opRemove };
using enum TOperation;

class TComponent : public TPersistent {
    PUBLISHED_CLASS(TComponent)
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    // Names are identifiers, unique among the owner's components; throws Exception otherwise.
    void SetName(const std::string& name);
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(index); }
    TComponent* FindComponent(std::string_view name) const;
    void InsertComponent(TComponent* c);
    void RemoveComponent(TComponent* c);
    // Frees the components this one owns, its own parts excepted (see SetSubComponent).
    void DestroyComponents();
    // A part of its owner that the owner made and needs for as long as it lives (a chooser's
    // button, a combo box's edit): freed only with the owner, never written into a form file.
    void SetSubComponent(bool value) { FSubComponent = value; }
    bool IsSubComponent() const { return FSubComponent; }
    // Frees some of the components it owns, the last first; only those it keeps hear of it. Freeing
    // them one by one would tell every one left about each, as long as their number squared.
    void FreeComponents(const std::vector<TComponent*>& components);

    TComponentState ComponentState() const { return FState; }
    void SetComponentState(TComponentState s) { FState = s; }

    // Called after a form file has set every property of the tree, references included.
    virtual void Loaded();
    // Told when a component it owns or asked to be told about goes away.
    virtual void Notification(TComponent* component, TOperation operation);
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

    // Form-file nesting: the components written inside this one's block.
    virtual void GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const;
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    // Places a component read inside this one's block; false when it cannot hold it.
    virtual bool AcceptChild(TComponent* child);

    // A number for the program's own use; the framework never reads it.
    int Tag = 0;

protected:
    // For a destructor that frees things before TComponent's own runs: from here on what the
    // component owns leaves it without the rest being told, as when TComponent frees them.
    void Destroying() { FState << csDestroying; }

private:
    friend class TComponentRefBase;
    void IndexName(TComponent* c, bool add);

    TComponent* FOwner = nullptr;
    std::string FName;
    std::vector<TComponent*> FComponents;
    // The named components it owns by lower-case name, once it owns many: a form file of many
    // components would otherwise compare every name with every other as it is read.
    mutable std::unique_ptr<std::unordered_map<std::string, TComponent*>> FNameIndex;
    std::vector<TComponent*> FFreeNotifies;
    std::vector<TComponentRefBase*> FReferences;  // references that follow this component
    TComponentState FState;
    bool FSubComponent = false;
};

// ---------------------------------------------------------------------------------------------
// Describing a class.

namespace detail {

template <class T>
struct IsEvent : std::false_type {};
template <class... A>
struct IsEvent<TEvent<A...>> : std::true_type {};

template <class T>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<TSet<E>> : std::true_type {
    using Elem = E;
};

template <class T>
TValue ToValue(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v;
    } else if constexpr (std::is_same_v<T, WideString> || std::is_same_v<T, AnsiString> ||
                         std::is_same_v<T, TBytes>) {
        return v;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::int64_t>(v);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<std::int64_t>(v);
    } else if constexpr (IsSet<T>::value) {
        return static_cast<std::int64_t>(v.Bits());
    } else if constexpr (std::is_pointer_v<T>) {
        return static_cast<TComponent*>(v);
    } else if constexpr (IsEvent<T>::value) {
        return TMethodValue{v.MethodName(), v.Function()};
    } else {
        static_assert(sizeof(T) == 0, "unsupported property type");
    }
}

template <class T>
T FromValue(const TValue& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return std::get<bool>(v);
    } else if constexpr (std::is_same_v<T, WideString> || std::is_same_v<T, AnsiString> ||
                         std::is_same_v<T, TBytes>) {
        return std::get<T>(v);
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        return static_cast<T>(std::get<std::int64_t>(v));
    } else if constexpr (IsSet<T>::value) {
        return T::FromBits(static_cast<std::uint32_t>(std::get<std::int64_t>(v)));
    } else if constexpr (std::is_pointer_v<T>) {
        TComponent* c = std::get<TComponent*>(v);
        return c ? dynamic_cast<T>(c) : nullptr;
    } else if constexpr (IsEvent<T>::value) {
        const auto& m = std::get<TMethodValue>(v);
        // A name without a handler (a form read only to be looked at) stays unassigned but named.
        if (!m.handler.has_value()) return T(typename T::Handler(), m.name);
        return T(std::any_cast<typename T::Handler>(m.handler), m.name);
    }
}

template <class C, class G>
auto Read(const C& obj, G getter) {
    if constexpr (std::is_invocable_v<G, const C&> && !std::is_member_pointer_v<G>) {
        return getter(obj);
    } else if constexpr (std::is_member_object_pointer_v<G>) {
        return obj.*getter;
    } else {
        return (obj.*getter)();
    }
}

template <class C, class S, class T>
void Write(C& obj, S setter, T&& value) {
    if constexpr (std::is_invocable_v<S, C&, T> && !std::is_member_pointer_v<S>) {
        setter(obj, std::forward<T>(value));
    } else if constexpr (std::is_member_object_pointer_v<S>) {
        obj.*setter = std::forward<T>(value);
    } else {
        (obj.*setter)(std::forward<T>(value));
    }
}

}  // namespace detail

struct TNoDefault {};
inline constexpr TNoDefault NoDefault{};

template <class C>
class TClassBuilder {
public:
    TClassBuilder(std::string name, const TClassInfo* parent) {
        FInfo = std::make_unique<TClassInfo>();
        FInfo->name = std::move(name);
        FInfo->parent = parent;
        if constexpr (std::is_base_of_v<TComponent, C> && !std::is_abstract_v<C> &&
                      std::is_constructible_v<C, TComponent*>) {
            FInfo->create = [](TComponent* owner) -> TComponent* { return new C(owner); };
        }
    }

    // A property whose default is the value type's zero (0, false, empty, none).
    template <class G, class S>
    TClassBuilder& Property(std::string name, G getter, S setter) {
        using T = std::decay_t<decltype(detail::Read(std::declval<const C&>(), getter))>;
        return Property(std::move(name), getter, setter, T{});
    }

    template <class G, class S, class D>
    TClassBuilder& Property(std::string name, G getter, S setter, D def) {
        using T = std::decay_t<decltype(detail::Read(std::declval<const C&>(), getter))>;
        TPropInfo p = Describe<T>(std::move(name));
        p.get = [getter](const TPersistent& o) {
            return detail::ToValue<T>(detail::Read(static_cast<const C&>(o), getter));
        };
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            p.set = [setter](TPersistent& o, const TValue& v) {
                detail::Write(static_cast<C&>(o), setter, detail::FromValue<T>(v));
            };
        }
        if constexpr (!std::is_same_v<D, TNoDefault>) p.defaultValue = detail::ToValue<T>(static_cast<T>(def));
        Table().push_back(std::move(p));
        return *this;
    }

    // Properties that follow are declared for subclasses to publish, not published here.
    TClassBuilder& Protected() {
        FProtected = true;
        return *this;
    }
    // Properties that follow are published (the default).
    TClassBuilder& Published() {
        FProtected = false;
        return *this;
    }
    // Publishes properties an ancestor declared or published, keeping their defaults.
    TClassBuilder& Publish(std::initializer_list<std::string_view> names) {
        for (std::string_view n : names) {
            const TPropInfo* p = FInfo->parent ? FInfo->parent->FindDeclared(n) : nullptr;
            if (!p) throw std::logic_error(FInfo->name + ": no property " + std::string(n) + " to publish");
            FInfo->FProps.push_back(*p);
        }
        return *this;
    }
    // Changes the declared default of the property added last.
    template <class T>
    TClassBuilder& Default(T value) {
        TPropInfo& p = FInfo->FProps.back();
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
            p.defaultValue = TValue(static_cast<std::int64_t>(value));
        else
            p.defaultValue = detail::ToValue<T>(value);
        return *this;
    }

    // A published event: a TEvent data member.
    template <class T>
    TClassBuilder& Event(std::string name, T C::*field) {
        return Property(std::move(name), field, field);
    }

    // A sub-object whose own properties are written dotted ("Font.Name").
    template <class G>
    TClassBuilder& Object(std::string name, G getter) {
        using P = std::remove_pointer_t<std::decay_t<decltype(detail::Read(std::declval<const C&>(), getter))>>;
        TPropInfo p;
        p.name = std::move(name);
        p.kind = TPropKind::Object;
        p.classInfo = &P::StaticClass;
        p.object = [getter](const TPersistent& o) -> TPersistent* {
            return detail::Read(static_cast<const C&>(o), getter);
        };
        Table().push_back(std::move(p));
        return *this;
    }

    // The largest value a form file may give the integer property declared last: a larger one is
    // refused with its line and column. Setters still take any value from code (and clamp it).
    TClassBuilder& Maximum(std::int64_t value) {
        Table().back().maxValue = value;
        return *this;
    }

    // A sub-object whose stored sub-properties are always written, also where they hold what a
    // newly made object holds.
    template <class G>
    TClassBuilder& Object(std::string name, G getter, TNoDefault) {
        Object(std::move(name), getter);
        Table().back().writeAllSubProperties = true;
        return *this;
    }

    // Applies to the property declared last.
    TClassBuilder& Stored(std::function<bool(const C&)> pred) {
        Table().back().stored = [pred](const TPersistent& o) { return pred(static_cast<const C&>(o)); };
        return *this;
    }

    // Removes an inherited property from this class's table.
    TClassBuilder& Hide(std::string name) {
        FInfo->FHidden.push_back(std::move(name));
        return *this;
    }

    template <class... A>
    TClassBuilder& Method(std::string name, void (C::*method)(A...)) {
        using Fn = std::function<void(A...)>;
        TMethodInfo m;
        m.name = std::move(name);
        m.type = typeid(Fn);
        m.bind = [method](TObject& self) -> std::any {
            C* obj = &static_cast<C&>(self);
            return Fn([obj, method](A... a) { (obj->*method)(std::forward<A>(a)...); });
        };
        FInfo->FMethods.push_back(std::move(m));
        return *this;
    }

    template <class T>
    TClassBuilder& Field(std::string name, T* C::*field) {
        TFieldInfo f;
        f.name = std::move(name);
        f.classInfo = &T::StaticClass;
        f.assign = [field](TObject& self, TComponent* c) { static_cast<C&>(self).*field = dynamic_cast<T*>(c); };
        FInfo->FFields.push_back(std::move(f));
        return *this;
    }

    // Hands over the finished description; keep it in a function-local static.
    std::unique_ptr<TClassInfo> Done() {
        FInfo->Finish();
        return std::move(FInfo);
    }

private:
    std::vector<TPropInfo>& Table() { return FProtected ? FInfo->FDeclared : FInfo->FProps; }

    template <class T>
    static TPropInfo Describe(std::string name) {
        TPropInfo p;
        p.name = std::move(name);
        if constexpr (std::is_same_v<T, bool>) {
            p.kind = TPropKind::Bool;
        } else if constexpr (std::is_same_v<T, TColor>) {
            p.kind = TPropKind::Color;
        } else if constexpr (std::is_same_v<T, WideString>) {
            p.kind = TPropKind::WString;
        } else if constexpr (std::is_same_v<T, AnsiString>) {
            p.kind = TPropKind::AString;
        } else if constexpr (std::is_same_v<T, TBytes>) {
            p.kind = TPropKind::Binary;
        } else if constexpr (std::is_enum_v<T>) {
            static_assert(TEnumTraits<T>::published, "publish the enumeration with PUBLISH_ENUM");
            p.kind = TPropKind::Enum;
            p.enumInfo = &TEnumTraits<T>::Info();
        } else if constexpr (std::is_integral_v<T>) {
            p.kind = TPropKind::Integer;
            p.minValue = static_cast<std::int64_t>(std::numeric_limits<T>::min());
            p.maxValue = std::numeric_limits<T>::max() > std::numeric_limits<std::int64_t>::max()
                             ? std::numeric_limits<std::int64_t>::max()
                             : static_cast<std::int64_t>(std::numeric_limits<T>::max());
        } else if constexpr (detail::IsSet<T>::value) {
            p.kind = TPropKind::Set;
            p.enumInfo = &TEnumTraits<typename detail::IsSet<T>::Elem>::Info();
        } else if constexpr (std::is_pointer_v<T>) {
            p.kind = TPropKind::Component;
            p.classInfo = &std::remove_pointer_t<T>::StaticClass;
        } else if constexpr (detail::IsEvent<T>::value) {
            p.kind = TPropKind::Method;
            p.methodType = typeid(typename T::Handler);
        } else {
            static_assert(sizeof(T) == 0, "unsupported property type");
        }
        return p;
    }

    std::unique_ptr<TClassInfo> FInfo;
    bool FProtected = false;
};

// Defines Self::StaticClass() from a builder expression:
//   DEFINE_CLASS(TButton, TWinControl, b.Property("Caption", ...); b.Event("OnClick", ...);)
#define DEFINE_CLASS(Self, Parent, ...)                                              \
    const ::korvane::TClassInfo& Self::StaticClass() {                               \
        static const std::unique_ptr<::korvane::TClassInfo> info = [] {              \
            ::korvane::TClassBuilder<Self> b(#Self, &Parent::StaticClass());         \
            __VA_ARGS__;                                                             \
            return b.Done();                                                         \
        }();                                                                         \
        return *info;                                                                \
    }

// ---------------------------------------------------------------------------------------------
// The registry: classes created by name, and the design-time palette pages.

// Makes classes known by name to form files (harmless to repeat).
void RegisterClasses(std::initializer_list<const TClassInfo*> classes);
// Registers classes and lists them on a design-time palette page.
void RegisterComponents(std::string_view page, std::initializer_list<const TClassInfo*> classes);
// The text of the error for a class that is not known, naming the calls that register classes.
std::string UnknownClassMessage(std::string_view className);
const TClassInfo* FindClass(std::string_view name);
// Classes registered on a palette page, in registration order.
std::vector<const TClassInfo*> PaletteClasses(std::string_view page);
// Every class known by name, in the order of their names.
std::vector<const TClassInfo*> RegisteredClasses();

}  // namespace korvane

#include "framework/core/win32_names_end.h"
