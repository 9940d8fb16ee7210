// Writes docs/reference/: a page per class and a README index by family. Types and defaults come
// from the class tables (what form files read); what each property, event and method does comes
// from the comment above its declaration in the class's header, so the headers carry that line.
// The index takes the conventions and each family's example from tools/reference/.
//   make_reference SOURCE_DIR                  writes SOURCE_DIR/docs/reference
//   make_reference --check SOURCE_DIR          exits 1 when a page there differs, is missing or
//                                              is one this program no longer writes
//   make_reference --missing SOURCE_DIR        lists the declarations that have no comment
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "components/register.h"
#include "framework/controls/forms.h"
#include "framework/core/classes.h"
#include "framework/core/colors.h"
#include "framework/core/strings.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

struct Family {
    const char* anchor;   // the index's section, and the example's file in tools/reference/
    const char* title;
    const char* picture;  // in docs/, taken from the gallery by scripts/screenshots.sh; empty: none
    std::vector<const char*> classes;
};

const std::vector<Family> kFamilies = {
    {"forms", "Forms, controls and the application", "", {"TForm", "TControl", "TWinControl", "TApplication"}},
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

// Where a page stops listing an ancestor's methods: these bases have pages of their own (or are
// the object model every class shares).
const std::set<std::string> kCommonBases = {"TObject",  "TPersistent",     "TComponent",     "TControl",
                                            "TWinControl", "TCustomControl", "TGraphicControl"};

// ---------------------------------------------------------------------------------------------
// The headers, read as text.

std::string Trim(std::string s) {
    const auto begin = s.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const auto end = s.find_last_not_of(" \t\r\n");
    return s.substr(begin, end - begin + 1);
}

bool IsIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

struct Member {
    std::string name;       // the declared name
    std::string signature;  // the declaration without its body, on one line
    bool function = false;
    bool isPublic = false;
    bool isOverride = false;
    std::size_t line = 0;   // index into the header's lines
};

struct ClassDecl {
    std::string header;  // relative to the source folder
    std::vector<std::string>* lines = nullptr;
    std::size_t line = 0;
    std::vector<Member> members;
};

struct Sources {
    std::map<std::string, std::vector<std::string>> files;  // header → lines
    std::map<std::string, ClassDecl> classes;
    std::map<std::string, std::string> eventArgs;  // an event type's name → its arguments
};

// The comment block right above line `at` (skipping lines for which `skip` holds), joined.
template <class Skip>
std::string CommentAbove(const std::vector<std::string>& lines, std::size_t at, Skip skip) {
    std::size_t i = at;
    while (i > 0 && skip(i - 1)) --i;
    std::vector<std::string> parts;
    while (i > 0) {
        const std::string t = Trim(lines[i - 1]);
        if (!t.starts_with("//")) break;
        // A "--- heading ---" line names a group of declarations, not the one below it.
        if (Trim(t.substr(2)).starts_with("---")) break;
        parts.insert(parts.begin(), Trim(t.substr(2)));
        --i;
    }
    std::string text;
    for (const std::string& p : parts) text += (text.empty() || p.empty() ? "" : " ") + p;
    return text;
}

std::string CommentAbove(const std::vector<std::string>& lines, std::size_t at) {
    return CommentAbove(lines, at, [](std::size_t) { return false; });
}

// The first sentence: one line of a table.
std::string FirstSentence(const std::string& text) {
    std::size_t end = 0;
    for (;;) {
        end = text.find(". ", end);
        if (end == std::string::npos) return text;
        // "e.g. " and "(a. b)" are no ends; a sentence ends before a capital or a backquote.
        if (end + 2 < text.size() && (std::isupper(static_cast<unsigned char>(text[end + 2])) || text[end + 2] == '`'))
            return text.substr(0, end + 1);
        end += 2;
    }
}

// The declaration that starts at `lines[i]` (at the class's top level), up to its body or `;`.
std::string Declaration(const std::vector<std::string>& lines, std::size_t i, std::size_t& last) {
    std::string text;
    last = i;
    for (std::size_t k = i; k < lines.size() && k < i + 6; ++k) {
        std::string t = lines[k];
        if (auto c = t.find("//"); c != std::string::npos) t.erase(c);
        text += (text.empty() ? "" : " ") + Trim(t);
        last = k;
        int parens = 0;
        for (char c : text) parens += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (parens == 0 && (text.find('{') != std::string::npos || text.find(';') != std::string::npos)) break;
    }
    // Up to the body or the end.
    int parens = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        parens += text[k] == '(' ? 1 : text[k] == ')' ? -1 : 0;
        if (parens == 0 && (text[k] == '{' || text[k] == ';')) {
            text.erase(k);
            break;
        }
    }
    return Trim(text);
}

void ParseClass(Sources& sources, const std::string& header, std::vector<std::string>& lines, std::size_t start,
                const std::string& name, bool isStruct) {
    ClassDecl decl;
    decl.header = header;
    decl.lines = &lines;
    decl.line = start;
    bool isPublic = isStruct;
    int depth = 0;
    bool opened = false;
    for (std::size_t i = start; i < lines.size(); ++i) {
        std::string code = lines[i];
        if (auto c = code.find("//"); c != std::string::npos) code.erase(c);
        const int depthAtStart = depth;
        bool inText = false;
        char quote = 0;
        for (char c : code) {
            if (inText) {
                if (c == quote) inText = false;
                continue;
            }
            if (c == '"' || c == '\'') {
                inText = true;
                quote = c;
            } else if (c == '{') {
                ++depth;
                opened = true;
            } else if (c == '}') {
                --depth;
            }
        }
        if (opened && depth == 0) break;
        if (i == start || depthAtStart != 1) continue;
        const std::string t = Trim(code);
        if (t.empty()) continue;
        if (t == "public:") { isPublic = true; continue; }
        if (t == "protected:" || t == "private:") { isPublic = false; continue; }
        if (t.starts_with("PUBLISHED_CLASS")) { isPublic = false; continue; }
        if (t.starts_with("using ") || t.starts_with("friend ") || t.starts_with("template") ||
            t.starts_with("static_assert") || t.starts_with("enum ") || t.starts_with("struct ") ||
            t.starts_with("class ") || t.starts_with("#") || t.starts_with("}"))
            continue;
        std::size_t last = i;
        Member m;
        m.signature = Declaration(lines, i, last);
        m.line = i;
        m.isPublic = isPublic;
        std::string s = m.signature;
        // A function's name is the identifier before its parameter list; a field's is its last.
        std::size_t paren = std::string::npos;
        {
            int angle = 0;
            for (std::size_t k = 0; k < s.size(); ++k) {
                if (s[k] == '<') ++angle;
                else if (s[k] == '>') --angle;
                else if (s[k] == '(' && angle == 0) { paren = k; break; }
            }
        }
        std::string head = paren == std::string::npos ? s : s.substr(0, paren);
        if (auto eq = head.find('='); eq != std::string::npos && paren == std::string::npos) head.erase(eq);
        head = Trim(head);
        std::size_t e = head.size();
        while (e > 0 && !IsIdent(head[e - 1])) --e;
        std::size_t b = e;
        while (b > 0 && IsIdent(head[b - 1])) --b;
        m.name = head.substr(b, e - b);
        m.function = paren != std::string::npos;
        m.isOverride = s.find(" override") != std::string::npos || s.find("= delete") != std::string::npos;
        if (m.name == "operator" || m.name.empty()) continue;
        decl.members.push_back(m);
    }
    sources.classes.emplace(name, std::move(decl));
}

Sources ReadSources(const fs::path& root) {
    Sources sources;
    for (const char* folder : {"framework", "components"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".h") continue;
            const std::string rel = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::vector<std::string>& lines = sources.files[rel];
            for (std::string line; std::getline(in, line);) lines.push_back(line);
        }
    }
    for (auto& [header, lines] : sources.files) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string t = Trim(lines[i]);
            // "using TXEvent = TEvent<...>;"
            if (t.starts_with("using ") && t.find("= TEvent<") != std::string::npos) {
                const std::string name = Trim(t.substr(6, t.find('=') - 6));
                const std::size_t open = t.find("TEvent<") + 7, close = t.rfind('>');
                sources.eventArgs[name] = t.substr(open, close - open);
                continue;
            }
            const bool isClass = t.starts_with("class "), isStruct = t.starts_with("struct ");
            if ((!isClass && !isStruct) || t.ends_with(";")) continue;
            std::string rest = t.substr(isClass ? 6 : 7);
            std::size_t e = 0;
            while (e < rest.size() && IsIdent(rest[e])) ++e;
            const std::string name = rest.substr(0, e);
            if (name.empty() || sources.classes.count(name)) continue;
            ParseClass(sources, header, lines, i, name, isStruct);
        }
    }
    return sources;
}

// ---------------------------------------------------------------------------------------------
// What a page says.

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
            if (auto name = ColorToIdent(static_cast<TColor>(*i))) return std::string(*name);
            char hex[16];
            std::snprintf(hex, sizeof hex, "$%06llX", static_cast<unsigned long long>(*i) & 0xFFFFFFFFull);
            return hex;
        }
        return std::to_string(*i);
    }
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
    if (const auto* w = std::get_if<WideString>(&v)) return w->empty() ? "empty" : "'" + WideToUtf8(*w) + "'";
    if (const auto* a = std::get_if<AnsiString>(&v)) return a->empty() ? "empty" : "'" + *a + "'";
    return "";
}

std::string Cell(std::string text) {
    std::string out;
    for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

struct Writer {
    const Sources& sources;
    std::vector<std::string> missing;  // "header: Class::Member", for --missing

    // The classes from `name` up, by their C++ names.
    std::vector<std::string> Chain(const TClassInfo& info) const {
        std::vector<std::string> chain;
        for (const TClassInfo* c = &info; c; c = c->parent) chain.push_back(c->name);
        return chain;
    }

    // The line that says what property or event `prop` is: the comment above its getter, its
    // setter or its field, in the nearest class of the chain that declares one.
    std::string Describe(const std::vector<std::string>& chain, const std::string& prop, std::string* declaredIn) {
        const std::set<std::string> names = {prop, "Get" + prop, "Set" + prop};
        for (const std::string& cls : chain) {
            auto it = sources.classes.find(cls);
            if (it == sources.classes.end()) continue;
            const ClassDecl& d = it->second;
            std::string found;
            bool declared = false;
            for (const Member& m : d.members) {
                if (!names.count(m.name) || m.isOverride) continue;
                declared = true;
                // A comment over a getter and setter pair describes both.
                std::string text = CommentAbove(*d.lines, m.line, [&](std::size_t k) {
                    for (const Member& other : d.members)
                        if (other.line == k) return names.count(other.name) > 0;
                    return false;
                });
                if (!text.empty()) {
                    found = text;
                    break;
                }
            }
            if (declared) {
                if (declaredIn) *declaredIn = cls;
                if (found.empty()) missing.push_back(d.header + ": " + cls + "::" + prop);
                return FirstSentence(found);
            }
        }
        return {};
    }

    const Member* FindField(const std::vector<std::string>& chain, const std::string& name) const {
        for (const std::string& cls : chain) {
            auto it = sources.classes.find(cls);
            if (it == sources.classes.end()) continue;
            for (const Member& m : it->second.members)
                if (m.name == name && !m.function) return &m;
        }
        return nullptr;
    }

    std::string EventArgs(const std::vector<std::string>& chain, const std::string& event) const {
        const Member* field = FindField(chain, event);
        if (!field) return {};
        std::string type = Trim(field->signature.substr(0, field->signature.rfind(event)));
        if (type.starts_with("TEvent<")) return "(" + type.substr(7, type.size() - 8) + ")";
        auto it = sources.eventArgs.find(type);
        return it == sources.eventArgs.end() ? type : "(" + it->second + ")";
    }

    std::string ClassSummary(const std::string& cls) {
        auto it = sources.classes.find(cls);
        if (it == sources.classes.end()) return {};
        const ClassDecl& d = it->second;
        std::string text = CommentAbove(*d.lines, d.line);
        if (text.empty()) {
            // A unit's opening comment names its class ("// TZRLabel: ...").
            std::string head;
            for (const std::string& l : *d.lines) {
                const std::string t = Trim(l);
                if (!t.starts_with("//")) break;
                head += (head.empty() ? "" : " ") + Trim(t.substr(2));
            }
            if (head.starts_with(cls + ":")) {
                text = Trim(head.substr(cls.size() + 1));
                if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
            }
            else if (head.starts_with(cls + " ")) text = head;
        }
        if (text.empty()) missing.push_back(d.header + ": class " + cls);
        return FirstSentence(text);
    }

    std::string Page(const Family& family, const TClassInfo& info) {
        std::ostringstream out;
        const std::vector<std::string> chain = Chain(info);
        auto decl = sources.classes.find(info.name);
        out << "# " << info.name << "\n\n"
            << "<!-- Generated by tools/make_reference.cpp from the headers and the class tables; do not edit. -->\n\n";
        const std::string summary = ClassSummary(info.name);
        if (!summary.empty()) out << summary << "\n\n";
        if (decl != sources.classes.end()) out << "Header: `" << decl->second.header << "`. ";
        out << "Family: [" << family.title << "](README.md#" << family.anchor << ").";
        if (chain.size() > 1) {
            out << " Derives from ";
            for (std::size_t i = 1; i < chain.size(); ++i) {
                bool paged = false;
                for (const Family& f : kFamilies)
                    for (const char* c : f.classes) paged = paged || chain[i] == c;
                out << (paged ? "[`" + chain[i] + "`](" + chain[i] + ".md)" : "`" + chain[i] + "`")
                    << (i + 1 < chain.size() ? " < " : ".");
            }
        }
        out << "\n";

        bool any = false;
        for (const TPropInfo* p : info.Properties()) {
            if (p->kind == TPropKind::Method) continue;
            if (!any)
                out << "\n## Properties\n\nPublished: a form file stores each one that differs from its default; in code "
                       "read it by its name (`Caption()`) or `Get` and its name, and change it with `Set` and its "
                       "name.\n\n| Property | Type | Default | What it does |\n|---|---|---|---|\n";
            any = true;
            out << "| " << p->name << " | " << Cell(TypeOf(*p)) << " | " << Cell(DefaultOf(*p)) << " | "
                << Cell(Describe(chain, p->name, nullptr)) << " |\n";
        }
        any = false;
        for (const TPropInfo* p : info.Properties()) {
            if (p->kind != TPropKind::Method) continue;
            if (!any)
                out << "\n## Events\n\nFields: assign any callable that takes the arguments, the sender first "
                       "(`Control->OnClick = [](TObject* sender) { ... };`). A form file names a published method of "
                       "its form instead.\n\n| Event | Arguments | When it fires |\n|---|---|---|\n";
            any = true;
            out << "| " << p->name << " | `" << Cell(EventArgs(chain, p->name)) << "` | "
                << Cell(Describe(chain, p->name, nullptr)) << " |\n";
        }

        // Public methods of the class and of its ancestors up to the common bases.
        any = false;
        for (const std::string& cls : chain) {
            if (cls != info.name && kCommonBases.count(cls)) break;
            auto it = sources.classes.find(cls);
            if (it == sources.classes.end()) continue;
            const ClassDecl& d = it->second;
            std::vector<const Member*> methods;
            for (const Member& m : d.members)
                if (m.isPublic && m.function && !m.isOverride && !m.name.starts_with("Acc") && m.name[0] != '~')
                    methods.push_back(&m);
            if (methods.empty()) continue;
            if (!any) out << "\n## Methods\n";
            any = true;
            out << "\n" << (cls == info.name ? std::string("Its own:") : "Of `" + cls + "`:") << "\n\n";
            for (std::size_t i = 0; i < methods.size(); ++i) {
                const Member& m = *methods[i];
                std::string sig = m.signature;
                for (const char* drop : {"virtual ", "explicit ", "inline ", "constexpr "})
                    if (sig.starts_with(drop)) sig.erase(0, std::strlen(drop));
                // Overloads and getter-setter pairs share the comment above the first of them.
                std::string text = CommentAbove(*d.lines, m.line, [&](std::size_t k) {
                    for (const Member& other : d.members)
                        if (other.line == k)
                            return other.function && (other.name == m.name || other.name == "Set" + m.name ||
                                                      "Set" + other.name == m.name);
                    return false;
                });
                out << "- `" << sig << "`" << (text.empty() ? "" : ": " + text) << "\n";
            }
        }
        return out.str();
    }

    std::string Index(const fs::path& root) {
        auto read = [&](const fs::path& p) {
            std::ifstream in(p, std::ios::binary);
            std::stringstream s;
            s << in.rdbuf();
            return s.str();
        };
        std::ostringstream out;
        out << "# Reference\n\n<!-- Generated by tools/make_reference.cpp; do not edit. The conventions and the "
               "examples come from tools/reference/. -->\n\n"
            << read(root / "tools/reference/conventions.md") << "\n## Classes by family\n";
        for (const Family& f : kFamilies) {
            out << "\n<a id=\"" << f.anchor << "\"></a>\n### " << f.title << "\n\n";
            if (*f.picture) out << "![" << f.title << " in the gallery](../" << f.picture << ")\n\n";
            for (const char* name : f.classes) {
                const TClassInfo* info = Find(name);
                if (!info) continue;
                const std::string summary = ClassSummary(name);
                out << "- [" << name << "](" << name << ".md)" << (summary.empty() ? "" : ": " + summary) << "\n";
            }
            const fs::path example = root / "tools/reference" / (std::string(f.anchor) + ".cpp");
            if (fs::exists(example)) out << "\n```cpp\n" << read(example) << "```\n";
        }
        return out.str();
    }

    static const TClassInfo* Find(const std::string& name) {
        if (name == "TApplication") return &TApplication::StaticClass();
        if (name == "TControl") return &TControl::StaticClass();
        if (name == "TWinControl") return &TWinControl::StaticClass();
        return FindClass(name);
    }
};

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    const bool listMissing = argc == 3 && std::strcmp(argv[1], "--missing") == 0;
    if (argc != 2 && !check && !listMissing) {
        std::fprintf(stderr, "usage: make_reference [--check | --missing] SOURCE_DIR\n");
        return 2;
    }
    const fs::path root = argv[argc - 1];
    const fs::path dir = root / "docs/reference";
    RegisterComponentLibrary();
    const Sources sources = ReadSources(root);
    Writer writer{sources, {}};
    std::map<std::string, std::string> pages;
    for (const Family& f : kFamilies)
        for (const char* name : f.classes)
            if (const TClassInfo* info = Writer::Find(name)) pages[std::string(name) + ".md"] = writer.Page(f, *info);
    pages["README.md"] = writer.Index(root);
    if (listMissing) {
        std::sort(writer.missing.begin(), writer.missing.end());
        writer.missing.erase(std::unique(writer.missing.begin(), writer.missing.end()), writer.missing.end());
        for (const std::string& m : writer.missing) std::printf("%s\n", m.c_str());
        return 0;
    }
    int stale = 0;
    if (check) {
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".md" && !pages.count(entry.path().filename().string())) {
                std::fprintf(stderr, "%s is no page of the reference any more: remove it\n", entry.path().c_str());
                ++stale;
            }
    } else {
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".md" && !pages.count(entry.path().filename().string()))
                fs::remove(entry.path());
    }
    for (const auto& [file, text] : pages) {
        const fs::path path = dir / file;
        if (check) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream have;
            have << in.rdbuf();
            if (have.str() != text) {
                std::fprintf(stderr, "%s is stale: run make_reference %s\n", path.c_str(), root.c_str());
                ++stale;
            }
        } else {
            std::ofstream(path, std::ios::binary) << text;
        }
    }
    return stale ? 1 : 0;
}
