// Writes framework/text/unicode_tables.inc: the grapheme-cluster break property (with
// Extended_Pictographic), the line-break class (resolved as rule LB1 says, with the East Asian width
// and Extended_Pictographic-but-unassigned the rules look at) and the script of every code point, as
// sorted ranges, from the Unicode Character Database files Debian's unicode-data installs.
//   make_unicode_tables SOURCE_DIR [UCD_DIR]            writes the file
//   make_unicode_tables --check SOURCE_DIR [UCD_DIR]    exits 1 when the file differs from what
//                                                       the data would make now
// UCD_DIR defaults to /usr/share/unicode.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kCodeSpace = 0x110000;

// The property values in the order unicode.cpp's TGraphemeProperty declares them.
const char* const kGraphemeNames[] = {"Other", "CR", "LF", "Control", "Extend", "ZWJ", "Regional_Indicator",
                                      "Prepend", "SpacingMark", "L", "V", "T", "LV", "LVT"};
constexpr std::uint8_t kExtendedPictographic = 0x80;

// The line-break classes in the order unicode.cpp's TLineClass declares them; those rule LB1
// resolves (AI, SG, XX, SA, CJ) are not among them.
const char* const kLineNames[] = {"BK", "CR", "LF", "CM", "NL", "WJ", "ZW", "GL", "SP", "ZWJ", "B2", "BA", "BB",
                                  "HY", "CB", "CL", "CP", "EX", "IN", "NS", "OP", "QU", "IS", "NU", "PO", "PR",
                                  "SY", "AL", "EB", "EM", "H2", "H3", "HL", "ID", "JL", "JV", "JT", "RI"};
constexpr std::uint8_t kEastAsianWide = 0x40;           // East_Asian_Width F, W or H
constexpr std::uint8_t kUnassignedPictographic = 0x80;  // Extended_Pictographic and unassigned

int LineIndex(const std::string& name) {
    for (int i = 0; i < int(std::size(kLineNames)); ++i) {
        if (name == kLineNames[i]) return i;
    }
    return -1;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Calls f(first, last, value) for each "XXXX..YYYY ; Value # comment" line of a data file.
template <typename F>
bool ReadRanges(const std::string& path, F f) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "make_unicode_tables: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        const auto semi = line.find(';');
        if (semi == std::string::npos) continue;
        const std::string range = Trim(line.substr(0, semi));
        std::string value = Trim(line.substr(semi + 1));
        value = Trim(value.substr(0, value.find(';')));
        const auto dots = range.find("..");
        const auto first = static_cast<std::uint32_t>(std::stoul(range.substr(0, dots), nullptr, 16));
        const auto last = dots == std::string::npos ? first
                                                    : static_cast<std::uint32_t>(std::stoul(range.substr(dots + 2), nullptr, 16));
        f(first, last, value);
    }
    return true;
}

// "sc ; Latn ; Latin" lines: the long names Scripts.txt uses to their four-letter codes.
bool ReadScriptCodes(const std::string& path, std::map<std::string, std::string>& codes) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "make_unicode_tables: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::vector<std::string> fields;
        std::stringstream ss(line);
        std::string field;
        while (std::getline(ss, field, ';')) fields.push_back(Trim(field));
        if (fields.size() >= 3 && fields[0] == "sc") {
            for (std::size_t i = 2; i < fields.size(); ++i) codes[fields[i]] = fields[1];
        }
    }
    return true;
}

template <typename T>
void WriteRanges(std::ostringstream& out, const char* type, const char* name, const std::vector<T>& values,
                 T skip, const char* (*format)(T, char*)) {
    out << "constexpr " << type << " " << name << "[] = {\n";
    std::uint32_t first = 0;
    int column = 0;
    for (std::uint32_t cp = 1; cp <= kCodeSpace; ++cp) {
        if (cp < kCodeSpace && values[cp] == values[first]) continue;
        if (values[first] != skip) {
            char buffer[64];
            char range[128];
            std::snprintf(range, sizeof range, "{0x%X, 0x%X, %s},", first, cp - 1, format(values[first], buffer));
            out << (column == 0 ? "    " : " ") << range;
            if (++column == 4) {
                out << "\n";
                column = 0;
            }
        }
        first = cp;
    }
    if (column != 0) out << "\n";
    out << "};\n";
}

const char* FormatGrapheme(std::uint8_t v, char* buffer) {
    std::snprintf(buffer, 32, "0x%02X", v);
    return buffer;
}

const char* FormatLine(std::uint8_t v, char* buffer) {
    std::snprintf(buffer, 64, "lb%s%s%s", kLineNames[v & 0x3F], v & kEastAsianWide ? " | kEastAsianWide" : "",
                  v & kUnassignedPictographic ? " | kUnassignedPictographic" : "");
    return buffer;
}

const char* FormatScript(std::uint32_t v, char* buffer) {
    std::snprintf(buffer, 32, "ScriptTag(\"%c%c%c%c\")", char(v >> 24), char(v >> 16), char(v >> 8), char(v));
    return buffer;
}

std::uint32_t Tag(const std::string& code) {
    return std::uint32_t(std::uint8_t(code[0])) << 24 | std::uint32_t(std::uint8_t(code[1])) << 16 |
           std::uint32_t(std::uint8_t(code[2])) << 8 | std::uint8_t(code[3]);
}

}  // namespace

int main(int argc, char** argv) {
    int arg = 1;
    const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
    if (check) ++arg;
    if (argc - arg < 1 || argc - arg > 2) {
        std::fprintf(stderr, "usage: make_unicode_tables [--check] SOURCE_DIR [UCD_DIR]\n");
        return 2;
    }
    const std::string target = std::string(argv[arg]) + "/framework/text/unicode_tables.inc";
    const std::string ucd = argc - arg == 2 ? argv[arg + 1] : "/usr/share/unicode";

    std::vector<std::uint8_t> grapheme(kCodeSpace, 0);
    bool ok = ReadRanges(ucd + "/auxiliary/GraphemeBreakProperty.txt", [&](std::uint32_t a, std::uint32_t b, const std::string& v) {
        for (std::uint8_t i = 0; i < std::size(kGraphemeNames); ++i) {
            if (v == kGraphemeNames[i]) {
                for (std::uint32_t cp = a; cp <= b; ++cp) grapheme[cp] = i;
                return;
            }
        }
        std::fprintf(stderr, "make_unicode_tables: unknown grapheme break value %s\n", v.c_str());
        std::exit(1);
    });
    ok = ok && ReadRanges(ucd + "/emoji/emoji-data.txt", [&](std::uint32_t a, std::uint32_t b, const std::string& v) {
        if (v != "Extended_Pictographic") return;
        for (std::uint32_t cp = a; cp <= b; ++cp) grapheme[cp] |= kExtendedPictographic;
    });

    // Rule LB1: SA is CM when a mark (Mn, Mc), AL otherwise; AI, SG and XX are AL; CJ is NS.
    std::vector<std::string> category(kCodeSpace, "Cn");
    ok = ok && ReadRanges(ucd + "/extracted/DerivedGeneralCategory.txt", [&](std::uint32_t a, std::uint32_t b, const std::string& v) {
        for (std::uint32_t cp = a; cp <= b; ++cp) category[cp] = v;
    });
    const int al = LineIndex("AL");
    std::vector<std::uint8_t> line(kCodeSpace, std::uint8_t(al));
    ok = ok && ReadRanges(ucd + "/LineBreak.txt", [&](std::uint32_t a, std::uint32_t b, const std::string& v) {
        for (std::uint32_t cp = a; cp <= b; ++cp) {
            int index = LineIndex(v);
            if (v == "SA") index = LineIndex(category[cp] == "Mn" || category[cp] == "Mc" ? "CM" : "AL");
            else if (v == "CJ") index = LineIndex("NS");
            else if (v == "AI" || v == "SG" || v == "XX") index = al;
            if (index < 0) {
                std::fprintf(stderr, "make_unicode_tables: unknown line break class %s\n", v.c_str());
                std::exit(1);
            }
            line[cp] = std::uint8_t(index);
        }
    });
    ok = ok && ReadRanges(ucd + "/EastAsianWidth.txt", [&](std::uint32_t a, std::uint32_t b, const std::string& v) {
        if (v != "F" && v != "W" && v != "H") return;
        for (std::uint32_t cp = a; cp <= b; ++cp) line[cp] |= kEastAsianWide;
    });
    for (std::uint32_t cp = 0; cp < kCodeSpace; ++cp) {
        if ((grapheme[cp] & kExtendedPictographic) && category[cp] == "Cn") line[cp] |= kUnassignedPictographic;
    }

    std::map<std::string, std::string> codes;
    ok = ok && ReadScriptCodes(ucd + "/PropertyValueAliases.txt", codes);
    // Code points Scripts.txt does not list are Unknown.
    std::vector<std::uint32_t> scripts(kCodeSpace, Tag("Zzzz"));
    ok = ok && ReadRanges(ucd + "/Scripts.txt", [&](std::uint32_t a, std::uint32_t b, const std::string& v) {
        const auto code = codes.find(v);
        if (code == codes.end() || code->second.size() != 4) {
            std::fprintf(stderr, "make_unicode_tables: no four-letter code for script %s\n", v.c_str());
            std::exit(1);
        }
        for (std::uint32_t cp = a; cp <= b; ++cp) scripts[cp] = Tag(code->second);
    });
    if (!ok) return 1;

    std::string version = "unknown";
    {
        std::ifstream in(ucd + "/auxiliary/GraphemeBreakProperty.txt");
        std::string line;
        if (std::getline(in, line)) version = Trim(line.substr(line.find_first_not_of("# ")));
    }

    std::ostringstream out;
    out << "// Generated by tools/make_unicode_tables.cpp from the Unicode Character Database (" << version
        << "):\n// do not edit; run make_unicode_tables SOURCE_DIR after a change of data.\n\n";
    out << "// Grapheme_Cluster_Break in the low bits, 0x80 for Extended_Pictographic; Other without the\n"
           "// flag is not listed.\n";
    WriteRanges<std::uint8_t>(out, "TGraphemeRange", "kGraphemeRanges", grapheme, 0, FormatGrapheme);
    out << "\n// Line-break class after rule LB1, with kEastAsianWide and kUnassignedPictographic; AL alone is\n"
           "// not listed.\n";
    WriteRanges<std::uint8_t>(out, "TLineRange", "kLineRanges", line, std::uint8_t(al), FormatLine);
    out << "\n// Script as an ISO 15924 tag; Unknown ('Zzzz') is not listed.\n";
    WriteRanges<std::uint32_t>(out, "TScriptRange", "kScriptRanges", scripts, Tag("Zzzz"), FormatScript);
    const std::string text = out.str();

    if (check) {
        std::ifstream in(target, std::ios::binary);
        std::stringstream current;
        current << in.rdbuf();
        if (!in || current.str() != text) {
            std::fprintf(stderr, "%s is not what make_unicode_tables makes from %s: run make_unicode_tables %s\n",
                         target.c_str(), ucd.c_str(), argv[arg]);
            return 1;
        }
        return 0;
    }
    std::ofstream file(target, std::ios::binary);
    file << text;
    if (!file) {
        std::fprintf(stderr, "make_unicode_tables: cannot write %s\n", target.c_str());
        return 1;
    }
    return 0;
}
