// Every published value of every class the framework and the library register comes back through a
// form file: a component of the class on a form, one property or sub-property set to another value
// than a new component holds (the declared default first, where that differs), written, read into
// a new form, and compared with the original property by property.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "components/register.h"
#include "framework/controls/forms.h"
#include "framework/core/collections.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "framework/core/widestrings.h"
#include "framework/graphics/bitmap.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

std::string Text(const TPropInfo& p, const TValue& v) {
    switch (p.kind) {
        case TPropKind::WString:
            return "'" + WideToUtf8(std::get<WideString>(v)) + "'";
        case TPropKind::AString:
            return "'" + AnsiToUtf8(std::get<AnsiString>(v)) + "'";
        case TPropKind::Bool:
            return std::get<bool>(v) ? "True" : "False";
        case TPropKind::Binary: {
            const TBytes& b = std::get<TBytes>(v);
            return std::to_string(b.size()) + " bytes, hash " +
                   std::to_string(std::hash<std::string_view>()(
                       std::string_view(reinterpret_cast<const char*>(b.data()), b.size())));
        }
        case TPropKind::Component: {
            const TComponent* c = std::get<TComponent*>(v);
            return c ? c->Name() : "nil";
        }
        case TPropKind::Method:
            return std::get<TMethodValue>(v).name;
        default:
            return std::to_string(std::get<std::int64_t>(v));
    }
}

// What a form file holds of an object: every stored value by its dotted name.
void Snapshot(const TPersistent& obj, const std::string& prefix, std::map<std::string, std::string>& out) {
    for (const TPropInfo* p : obj.ClassType().Properties()) {
        if (p->stored && !p->stored(obj)) continue;  // left out on purpose
        const std::string name = prefix + p->name;
        if (p->kind != TPropKind::Object) {
            out[name] = Text(*p, p->get(obj));
            continue;
        }
        const TPersistent* sub = p->object(obj);
        if (auto* list = dynamic_cast<const TWideStrings*>(sub)) {
            for (int i = 0; i < list->Count(); ++i) out[name + "[" + std::to_string(i) + "]"] = WideToUtf8(list->Strings(i));
            out[name + ".Count"] = std::to_string(list->Count());
        } else if (auto* collection = dynamic_cast<const TCollection*>(sub)) {
            out[name + ".Count"] = std::to_string(collection->Count());
            for (int i = 0; i < collection->Count(); ++i)
                Snapshot(*collection->Items(i), name + "[" + std::to_string(i) + "].", out);
        } else if (sub) {
            Snapshot(*sub, name + ".", out);
        }
    }
}

// A 2 x 1 picture: what a binary property of the library holds.
TBytes SmallPng() {
    TBitmap bitmap(2, 1, 0xFF336699u);
    return bitmap.SaveToPng();
}

// Values other than `now` for a property: its declared default where that differs (what a writer
// comparing with declared defaults alone would lose), and one more of its kind.
std::vector<TValue> OtherValues(const TPropInfo& p, const TValue& now) {
    std::vector<TValue> out;
    if (p.defaultValue && *p.defaultValue != now && p.kind != TPropKind::Component && p.kind != TPropKind::Method)
        out.push_back(*p.defaultValue);
    switch (p.kind) {
        case TPropKind::Integer: {
            const std::int64_t v = std::get<std::int64_t>(now);
            out.push_back(v < p.maxValue ? v + 1 : v - 1);
            break;
        }
        case TPropKind::Bool:
            out.push_back(!std::get<bool>(now));
            break;
        case TPropKind::Enum:
            for (const auto& item : p.enumInfo->items)
                if (item.second != std::get<std::int64_t>(now)) {
                    out.push_back(std::int64_t(item.second));
                    break;
                }
            break;
        case TPropKind::Set:
            if (!p.enumInfo->items.empty())
                out.push_back(std::get<std::int64_t>(now) ^ (std::int64_t(1) << p.enumInfo->items.front().second));
            break;
        case TPropKind::Color:
            out.push_back(std::int64_t(std::get<std::int64_t>(now) == 0x00123456 ? 0x00654321 : 0x00123456));
            break;
        case TPropKind::WString:
            out.push_back(WideString(std::get<WideString>(now) == u"Ab" ? u"Cd" : u"Ab"));
            break;
        case TPropKind::AString:
            out.push_back(AnsiString(std::get<AnsiString>(now) == "Ab" ? "Cd" : "Ab"));
            break;
        case TPropKind::Binary:
            out.push_back(SmallPng());
            break;
        case TPropKind::Component:
        case TPropKind::Method:
        case TPropKind::Object:
            break;
    }
    return out;
}

// The object a dotted name leads to, and its property.
std::pair<TPersistent*, const TPropInfo*> Resolve(TPersistent& root, const std::vector<const TPropInfo*>& path) {
    TPersistent* obj = &root;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) obj = path[i]->object(*obj);
    return {obj, path.back()};
}

std::string Dotted(const std::vector<const TPropInfo*>& path) {
    std::string s;
    for (const TPropInfo* p : path) s += (s.empty() ? "" : ".") + p->name;
    return s;
}

// Every value property, sub-objects' included; string lists and collections are not values.
void ValuePaths(const TPersistent& obj, std::vector<const TPropInfo*>& path,
                std::vector<std::vector<const TPropInfo*>>& out) {
    for (const TPropInfo* p : obj.ClassType().Properties()) {
        path.push_back(p);
        if (p->kind == TPropKind::Object) {
            const TPersistent* sub = p->object(obj);
            if (sub && !dynamic_cast<const TWideStrings*>(sub) && !dynamic_cast<const TCollection*>(sub))
                ValuePaths(*sub, path, out);
        } else if (p->set && p->kind != TPropKind::Method) {
            out.push_back(path);
        }
        path.pop_back();
    }
}

// A component a reference property can point to, placed on the form.
TComponent* MakeTarget(TForm& form, const TClassInfo& wanted) {
    for (const TClassInfo* c : RegisteredClasses()) {
        if (!c->create || !c->InheritsFrom(wanted) || c->InheritsFrom(TCustomForm::StaticClass())) continue;
        TComponent* target = c->create(&form);
        target->SetName("Target");
        form.AcceptChild(target);
        return target;
    }
    return nullptr;
}

class FormValues : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        UseHeadless();
        RegisterComponentLibrary();
    }

    // Sets one value on a new component of `cls`, writes its form and reads it back; reports what
    // came back otherwise.
    void RoundTrip(const TClassInfo& cls, const std::vector<const TPropInfo*>& path, const TValue& value) {
        const bool isForm = cls.InheritsFrom(TCustomForm::StaticClass());
        std::unique_ptr<TComponent> root(isForm ? cls.create(nullptr) : new TForm(nullptr));
        root->SetName("Form1");
        TComponent* subject = root.get();
        if (!isForm) {
            subject = cls.create(root.get());
            subject->SetName("Subject");
            ASSERT_TRUE(root->AcceptChild(subject)) << cls.name;
        }
        auto [obj, prop] = Resolve(*subject, path);
        TValue set = value;
        if (prop->kind == TPropKind::Component) {
            TComponent* target = MakeTarget(static_cast<TForm&>(*root), prop->classInfo());
            if (!target) return;
            set = target;
        }
        try {
            prop->set(*obj, set);
        } catch (const std::exception&) {
            return;  // a value the setter refuses is no test of the file
        }
        std::map<std::string, std::string> before, after;
        Snapshot(*subject, "", before);

        const std::string what = cls.name + "." + Dotted(path) + " := " + Text(*prop, set);
        std::string text;
        try {
            text = WriteComponent(*root);
        } catch (const std::exception& e) {
            ADD_FAILURE() << what << ": not written: " << e.what();
            return;
        }
        std::unique_ptr<TComponent> copy;
        try {
            copy = ReadNewComponent(text);
        } catch (const std::exception& e) {
            ADD_FAILURE() << what << ": does not read back: " << e.what() << "\n" << text;
            return;
        }
        const TComponent* back = isForm ? copy.get() : copy->FindComponent("Subject");
        ASSERT_NE(back, nullptr) << what << "\n" << text;
        Snapshot(*back, "", after);
        // An auto-sized control takes its size, and right-aligned its left edge, from its text as it
        // loads: they follow the other values rather than being values of their own.
        if (auto a = before.find("AutoSize"); a != before.end() && a->second == "True")
            for (const char* derived : {"Left", "Width", "Height"}) before.erase(derived), after.erase(derived);
        for (const auto& [name, was] : before) {
            auto it = after.find(name);
            const std::string now = it == after.end() ? "(not stored)" : it->second;
            if (now != was) ADD_FAILURE() << what << ": " << name << " was " << was << ", reads back as " << now << "\n" << text;
        }
        for (const auto& [name, now] : after)
            if (!before.contains(name)) ADD_FAILURE() << what << ": " << name << " reads back as " << now << ", was not stored";
    }
};

TEST_F(FormValues, EveryPublishedValueOfEveryRegisteredClassReadsBack) {
    const std::vector<const TClassInfo*> classes = RegisteredClasses();
    for (const TClassInfo* known : {&TForm::StaticClass(), FindClass("TZREditFont"), FindClass("TZRComboBox")})
        ASSERT_NE(std::find(classes.begin(), classes.end(), known), classes.end());
    for (const TClassInfo* cls : classes) {
        if (!cls->create) continue;
        std::unique_ptr<TComponent> probe(cls->create(nullptr));
        std::vector<const TPropInfo*> path;
        std::vector<std::vector<const TPropInfo*>> paths;
        ValuePaths(*probe, path, paths);
        for (const auto& p : paths) {
            auto [obj, prop] = Resolve(*probe, p);
            std::vector<TValue> values =
                prop->kind == TPropKind::Component ? std::vector<TValue>{TValue()} : OtherValues(*prop, prop->get(*obj));
            for (const TValue& v : values) RoundTrip(*cls, p, v);
        }
    }
}

}  // namespace
