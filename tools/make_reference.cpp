// Writes docs/reference/*.md: one page per control family with the gallery's picture and each
// class's published properties and events, read from the class tables (so the pages cannot drift
// from the code; a test compares the committed pages with this program's output).
//   make_reference OUT_DIR          writes the pages
//   make_reference --check OUT_DIR  exits 1 when a committed page differs
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "components/register.h"
#include "framework/core/classes.h"
#include "framework/core/strings.h"

using namespace korvane;

namespace {

struct Family {
    const char* file;
    const char* title;
    const char* picture;  // in docs/, taken from the gallery by scripts/screenshots.sh
    std::vector<const char*> classes;
};

const std::vector<Family> kFamilies = {
    {"edits", "Edits, memos and up-downs", "gallery-01-edits.png",
     {"TWideEdit", "TWideMemo", "TUpDown", "TZREditTime", "TZREditNum", "TZREditDate", "TZREditAlpha", "TZRMemo",
      "TZRUpDown"}},
    {"status-label", "Status label", "gallery-02-status-label.png", {"TZRLabelInfo"}},
    {"buttons", "Buttons", "gallery-04-buttons.png", {"TButton"}},
    {"labels", "Labels and texts", "gallery-05-labels-and-texts.png", {"TLabel", "TZRLabel", "TStaticText"}},
    {"panels", "Panels and paint box", "gallery-06-panels.png", {"TPanel", "TZRPaintBox"}},
    {"progress-and-image", "Progress bar and image", "gallery-07-progress-and-image.png",
     {"TProgressBar", "TImage"}},
    {"actions", "Actions", "gallery-08-actions.png", {"TZRActionList", "TActionList", "TAction"}},
    {"menus", "Menus", "gallery-09-menus.png",
     {"TZRMainMenu", "TZRPopupMenu", "TMainMenu", "TPopupMenu", "TMenuItem", "TMenuBar"}},
    {"grids", "Grids and in-grid editors", "gallery-10-grids.png",
     {"TWideDrawGrid", "TZRDrawGrid", "TZRStringGrid", "TZRGridAlpha", "TZRGridMemo", "TZRGridNum", "TZRGridTime",
      "TZRGridComboBox"}},
    {"scrolling", "Scroll bars and timers", "gallery-11-scrolling-and-pointer.png", {"TScrollBar", "TTimer"}},
    {"png-buttons", "Glyph and PNG buttons", "gallery-12-png-buttons.png",
     {"TBitBtn", "TSpeedButton", "TZRButton", "TZRSpeedButton", "TImageList", "TZRImageList"}},
    {"choosers", "Check boxes, radio buttons, choosers and combo boxes", "gallery-13-choosers.png",
     {"TWideCheckBox", "TWideRadioButton", "TZRCheckBox", "TZRRadioButton", "TZREditColor", "TZREditFont",
      "TColorDialog", "TFontDialog", "TWideComboBox", "TZRComboBox", "TZRComboBoxText"}},
    {"containers", "Group boxes, splitter and list box", "gallery-14-containers.png",
     {"TWideGroupBox", "TZRGroupBox", "TZRSplitter", "TWideListBox"}},
};

const char* KindName(const TPropInfo& p) {
    switch (p.kind) {
        case TPropKind::Integer: return "integer";
        case TPropKind::Bool: return "bool";
        case TPropKind::Enum: return "enum";
        case TPropKind::Set: return "set";
        case TPropKind::Color: return "colour";
        case TPropKind::WString: return "text";
        case TPropKind::AString: return "narrow text";
        case TPropKind::Binary: return "binary";
        case TPropKind::Component: return "component";
        case TPropKind::Object: return "object";
        case TPropKind::Method: return "event";
    }
    return "?";
}

std::string TypeOf(const TPropInfo& p) {
    if ((p.kind == TPropKind::Enum || p.kind == TPropKind::Set) && p.enumInfo) {
        std::string items;
        for (const auto& [name, value] : p.enumInfo->items) items += (items.empty() ? "" : ", ") + name;
        return std::string(KindName(p)) + " " + p.enumInfo->typeName + " (" + items + ")";
    }
    if ((p.kind == TPropKind::Component || p.kind == TPropKind::Object) && p.classInfo)
        return std::string(KindName(p)) + " " + p.classInfo().name;
    // What a form file may give an integer, where that is less than int's range.
    if (p.kind == TPropKind::Integer && (p.minValue > INT_MIN || p.maxValue < INT_MAX)) {
        if (p.minValue <= INT_MIN) return "integer, at most " + std::to_string(p.maxValue);
        return "integer, " + std::to_string(p.minValue) + " to " + std::to_string(p.maxValue);
    }
    return KindName(p);
}

std::string DefaultOf(const TPropInfo& p) {
    if (!p.defaultValue) return "";
    const TValue& v = *p.defaultValue;
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
        if (p.kind == TPropKind::Enum && p.enumInfo)
            if (const std::string* name = p.enumInfo->NameOf(int(*i))) return *name;
        if (p.kind == TPropKind::Set && p.enumInfo) {
            std::string items;
            for (const auto& [name, bit] : p.enumInfo->items)
                if (*i & (std::int64_t{1} << bit)) items += (items.empty() ? "" : ", ") + name;
            return "[" + items + "]";
        }
        if (p.kind == TPropKind::Color) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08llX", static_cast<unsigned long long>(*i) & 0xFFFFFFFFull);
            return hex;
        }
        return std::to_string(*i);
    }
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
    if (const auto* w = std::get_if<WideString>(&v)) return "'" + WideToUtf8(*w) + "'";
    if (const auto* a = std::get_if<AnsiString>(&v)) return "'" + *a + "'";
    return "";
}

std::string Page(const Family& family) {
    std::ostringstream out;
    out << "# " << family.title << "\n\n"
        << "<!-- Generated by tools/make_reference.cpp from the class tables; do not edit. -->\n\n"
        << "![" << family.title << " in the gallery](../" << family.picture << ")\n\n"
        << "Published properties are what a form file stores and what `Set...` changes in code; a default is "
           "not written to the file. Events take any callable with the listed arguments.\n";
    for (const char* name : family.classes) {
        const TClassInfo* info = FindClass(name);
        if (!info) continue;
        out << "\n## " << info->name << "\n\n";
        out << "Derives from ";
        for (const TClassInfo* p = info->parent; p; p = p->parent) out << "`" << p->name << "`" << (p->parent ? " < " : "");
        out << ".\n\n| Property | Type | Default |\n|---|---|---|\n";
        for (const TPropInfo* p : info->Properties())
            if (p->kind != TPropKind::Method) out << "| " << p->name << " | " << TypeOf(*p) << " | " << DefaultOf(*p) << " |\n";
        bool events = false;
        for (const TPropInfo* p : info->Properties())
            if (p->kind == TPropKind::Method) {
                if (!events) out << "\nEvents: ";
                out << (events ? ", " : "") << "`" << p->name << "`";
                events = true;
            }
        if (events) out << ".\n";
    }
    return out.str();
}

std::string Index() {
    std::ostringstream out;
    out << "# Reference\n\n<!-- Generated by tools/make_reference.cpp; do not edit. -->\n\n"
        << "One page per control family, with the classes' published properties and events:\n\n";
    for (const Family& f : kFamilies) {
        out << "- [" << f.title << "](" << f.file << ".md):";
        for (const char* c : f.classes)
            if (FindClass(c)) out << " `" << c << "`";
        out << "\n";
    }
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: make_reference [--check] OUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[argc - 1];
    RegisterComponentLibrary();
    std::map<std::string, std::string> pages{{"README.md", Index()}};
    for (const Family& f : kFamilies) pages[std::string(f.file) + ".md"] = Page(f);
    int stale = 0;
    for (const auto& [file, text] : pages) {
        const std::string path = dir + "/" + file;
        if (check) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream have;
            have << in.rdbuf();
            if (have.str() != text) {
                std::fprintf(stderr, "%s is stale: run make_reference %s\n", path.c_str(), dir.c_str());
                ++stale;
            }
        } else {
            std::ofstream(path, std::ios::binary) << text;
        }
    }
    return stale ? 1 : 0;
}
