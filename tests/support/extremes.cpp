/*
 * Drives each settable integer and colour property of a component class, and of its direct
 * non-collection sub-objects, through the ends of its range. The property paths are gathered once
 * from a sample instance; then every value from ValuesFor gets a fresh Specimen from Make and is
 * set through the path, after which the form is painted, the control resized and painted again,
 * and the form written and read back, with any exception reported as a test failure.
 * CreatableClassNames splits the registered creatable classes by whether they sit on the library's
 * palette page.
 */
#include "tests/support/extremes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

#include "framework/controls/forms.h"
#include "framework/core/collections.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "tests/support/kit.h"

namespace {

// A property and the sub-object properties leading to it ("Font", "Height").
using PropPath = std::vector<const TPropInfo*>;

// Descends only one level, into object properties of the top-level class that are non-null and not
// collections, taking their class from the sample's actual sub-object; only properties with a
// setter are collected.
void CollectPaths(const TClassInfo& info, PropPath prefix, std::vector<PropPath>& out, TPersistent& sample) {
    for (const TPropInfo* p : info.Properties()) {
        PropPath path = prefix;
        path.push_back(p);
        if (p->kind == TPropKind::Object && prefix.empty()) {
            TPersistent* sub = p->object(sample);
            if (!sub || dynamic_cast<TCollection*>(sub)) continue;
            CollectPaths(sub->ClassType(), path, out, *sub);
        } else if ((p->kind == TPropKind::Integer || p->kind == TPropKind::Color) && p->set) {
            out.push_back(std::move(path));
        }
    }
}

std::vector<std::int64_t> ValuesFor(const TPropInfo& p) {
    std::vector<std::int64_t> v;
    if (p.kind == TPropKind::Color) return {0x800000FF, 0x8000FFFF, 0xFFFFFFFF, 0x7FFFFFFF};
    // Values above the maximum survive the filter only when the maximum is below INT_MAX, and the
    // extra values are added only for a range reaching INT_MIN: a range INT_MIN..1000 gives
    // INT_MIN, -1, 0, 1000, 1001 and INT_MAX, a range 0..255 just 0 and 255.
    v = {p.minValue, p.maxValue, -1, 0};
    if (p.maxValue < INT_MAX && p.minValue <= INT_MIN) v.push_back(std::int64_t{p.maxValue} + 1);  // past a form file's maximum
    if (p.minValue <= INT_MIN) v.insert(v.end(), {INT_MIN, INT_MAX});
    std::erase_if(v, [&](std::int64_t x) { return x < p.minValue || (x > p.maxValue && p.maxValue >= INT_MAX); });
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

std::string Name(const PropPath& path) {
    std::string s;
    for (const TPropInfo* p : path) s += (s.empty() ? "" : ".") + p->name;
    return s;
}

// One component of the class on a shown form (the form itself for a form class).
struct Specimen {
    std::unique_ptr<TForm> host;
    std::unique_ptr<TComponent> own;  // a form class's own instance
    TComponent* component = nullptr;
    TCustomForm* form = nullptr;
};

// A class whose instance is a form becomes its own form; any other instance is discarded and
// recreated owned by a fresh host form, and placed on it when it is a control.
Specimen Make(const TClassInfo& info) {
    Specimen s;
    TComponent* made = info.create(nullptr);
    if (auto* form = dynamic_cast<TCustomForm*>(made)) {
        s.own.reset(made);
        s.component = made;
        s.form = form;
        form->SetName("Host");
        form->SetClientSize(240, 160);
        return s;
    }
    delete made;
    s.host = std::make_unique<TForm>(nullptr);
    s.host->SetName("Host");
    s.host->SetClientSize(240, 160);
    s.form = s.host.get();
    s.component = info.create(s.host.get());
    s.component->SetName("Specimen");
    if (auto* control = dynamic_cast<TControl*>(s.component)) {
        control->SetParent(s.host.get());
        control->SetBounds(8, 8, 120, 60);
    }
    return s;
}

}  // namespace

void SweepExtremeValues(const TClassInfo& info) {
    // Windows other than forms (pop-ups, hints) are made by their controls, not by form files.
    if (!info.create || (info.InheritsFrom(TCustomWindow::StaticClass()) && !info.InheritsFrom(TCustomForm::StaticClass())))
        return;
    std::vector<PropPath> paths;
    {
        // The sample only supplies the paths, which hold property info rather than objects, so it
        // is destroyed before the sweep starts.
        Specimen sample = Make(info);
        CollectPaths(info, {}, paths, *sample.component);
    }
    for (const PropPath& path : paths) {
        for (std::int64_t value : ValuesFor(*path.back())) {
            SCOPED_TRACE(info.name + "." + Name(path) + " = " + std::to_string(value));
            Specimen s = Make(info);
            TPersistent* target = s.component;
            // Follows the path's sub-object properties on this fresh specimen.
            for (std::size_t i = 0; i + 1 < path.size(); ++i) target = path[i]->object(*target);
            try {
                path.back()->set(*target, TValue(value));
                Frame(*s.form);
                // Only a control on a host is resized; a form class's own instance keeps its size.
                if (auto* control = dynamic_cast<TControl*>(s.component); control && !s.own) {
                    control->SetBounds(4, 4, 200, 90);
                    Frame(*s.form);
                }
                const std::string text = WriteComponent(*s.form);
                try {
                    ReadNewComponent(text);
                } catch (const EFormError& e) {
                    ADD_FAILURE() << "what was written does not read back: " << e.what() << "\n" << text;
                }
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }
}

std::vector<std::string> CreatableClassNames(bool library) {
    UseHeadless();
    const std::vector<const TClassInfo*> page = PaletteClasses("Korvane");
    std::vector<std::string> names;
    for (const TClassInfo* info : RegisteredClasses())
        if (info->create && (std::find(page.begin(), page.end(), info) != page.end()) == library) names.push_back(info->name);
    return names;
}
