/*
 * Turns a component tree into form-file text and reads such text back into components.
 * WriteComponent walks the tree from the root, writing each object's block, and leaves out a value
 * wherever it equals what a newly made component of the same class holds. Reading runs in two
 * passes. Lexer cuts the text into tokens on demand, and Reader builds components from them as it
 * goes. Component references are kept aside until the whole file is read, and then Finish resolves
 * them, checks the fields the root's class declares and calls Loaded. Both directions refuse
 * nesting deeper than kMaxFormNesting and text longer than kMaxFormFileSize, so anything written
 * can be read again. Read errors carry a line and column.
 */
#include "framework/core/streaming.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <new>

#include "framework/core/collections.h"
#include "framework/core/strings.h"
#include "framework/core/widestrings.h"

namespace korvane {

EFormError::EFormError(int line, int column, const std::string& what, const std::string& source)
    : Exception((source.empty() ? std::string() : EscapeForMessage(source) + ": ") + "line " + std::to_string(line) +
                ", column " + std::to_string(column) + ": " + EscapeForMessage(what)),
      FLine(line),
      FColumn(column),
      FSource(source),
      FReason(EscapeForMessage(what)) {}

// The subject is the component or value the failure is about, and it is kept apart from the
// message text.
EFormWriteError::EFormWriteError(std::string subject, const std::string& what)
    : Exception("cannot write the form file: " + what), FSubject(std::move(subject)) {}

// =============================================================================================
// Writing

namespace {

// Encodes UTF-16 text in the file's string syntax. Runs of printable characters go inside single
// quotes with each quote doubled, and every other code unit becomes #n in decimal. For example
// "It's" followed by a line feed becomes 'It''s'#10, and the empty string becomes ''.
// Lexer::ReadString joins the same pieces back into one string.
void WriteString(std::string& out, std::u16string_view s) {
    if (s.empty()) {
        out += "''";
        return;
    }
    bool quoted = false;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t start = i;
        // NextCodePoint moves i past one code point, so [start, i) holds its one or two code
        // units.
        char32_t cp = NextCodePoint(s, i);
        // Control characters, DEL and any code point in the surrogate range take the # form. A
        // code point above 0xFFFF stays inside quotes as UTF-8.
        bool printable = cp >= 0x20 && cp != 0x7F && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (printable) {
            if (!quoted) out += '\'';
            quoted = true;
            if (cp == '\'') {
                out += "''";
            } else {
                out += WideToUtf8(s.substr(start, i - start));
            }
        } else {
            if (quoted) out += '\'';
            quoted = false;
            // Each code unit gets its own #n, because the reader takes at most 0xFFFF per code.
            for (std::size_t k = start; k < i; ++k) out += "#" + std::to_string(static_cast<unsigned>(s[k]));
        }
    }
    // Closes a quoted run that is still open at the end of the text.
    if (quoted) out += '\'';
}

// Writes the bytes as upper-case hex inside braces. Every 32 bytes (64 digits) it starts a new
// line, indented two spaces past the property, and the reader skips that whitespace. For example,
// the bytes 01 AB FF give "{", a line break, the indent, and then "01ABFF}".
void WriteBinary(std::string& out, const TBytes& bytes, const std::string& indent) {
    static const char* hex = "0123456789ABCDEF";
    out += "{";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 32 == 0) out += "\n" + indent + "  ";
        out += hex[bytes[i] >> 4];
        out += hex[bytes[i] & 15];
    }
    out += "}";
}

// A colour that has an identifier is written by that identifier. Any other colour is written as $
// and eight hex digits, so 0x00FF8000 gives $00FF8000, which ReadInteger reads back as a hex
// integer.
std::string ColorText(std::uint32_t c) {
    if (auto ident = ColorToIdent(MakeTColor(c))) return std::string(*ident);
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", c);
    return buf;
}

// Case and order count: the lists are the same only when their counts match and their strings are
// equal index by index.
bool SameStrings(const TWideStrings& a, const TWideStrings& b) {
    if (a.Count() != b.Count()) return false;
    for (int i = 0; i < a.Count(); ++i)
        if (a.Strings(i) != b.Strings(i)) return false;
    return true;
}

// Each Writer produces the text of one root's tree. FOut collects the text. FComponent and
// FItemPath record where writing currently is, for use in error messages. FLargest and
// FLargestSize remember the biggest value written, so that a size failure can point to it.
class Writer {
public:
    explicit Writer(const TComponent& root) : FRoot(root) {}

    std::string Run() {
        // The root starts with no indent at depth 0, the same depth the reader gives it.
        WriteObject(FRoot, "", 0);
        return std::move(FOut);
    }

private:
    // The reader makes each component it reads by class and sets only what the file says: a value
    // is left out where it equals what a newly made component of the class holds. The root is read
    // into an object its program made, so its values are measured against the declared defaults.
    const TComponent* Fresh(const TComponent& c) {
        if (&c == &FRoot) return nullptr;
        const TClassInfo& cls = c.ClassType();
        // Only one fresh instance is made per class, and FFresh keeps it for the whole run, so
        // twenty buttons are all compared against a single new button.
        auto [it, added] = FFresh.try_emplace(&cls);
        // A class without a create function keeps a null entry, so its components are measured
        // against the declared defaults. The instance made here has no owner, and FFresh's
        // unique_ptr deletes it.
        if (added && cls.create) it->second.reset(cls.create(nullptr));
        return it->second.get();
    }

    // As the file names it: an unnamed component by its class.
    static std::string Subject(const TComponent& c) { return c.Name().empty() ? c.ClassName() : c.Name(); }

    void WriteObject(const TComponent& c, const std::string& indent, int depth) {
        // The writer applies the same depth limit as the reader's ReadObject, so it never produces
        // a tree too deep to read back.
        if (depth > kMaxFormNesting)
            throw EFormWriteError(Subject(c), Subject(c) + " is nested " + std::to_string(depth) +
                                                  " objects deep; a form file holds at most " +
                                                  std::to_string(kMaxFormNesting));
        // An unnamed component is written by its class alone.
        FOut += indent + "object " + (c.Name().empty() ? "" : c.Name() + ": ") + c.ClassName() + "\n";
        // Records the current component so that Measured can name it in size errors, for example
        // "Button1.Caption".
        FComponent = &c;
        WriteProperties(c, Fresh(c), "", indent + "  ", false, depth);
        // Children are written inside the parent's block, before its "end", with two more spaces
        // of indent and one more level of depth.
        c.GetChildren([&](TComponent* child) { WriteObject(*child, indent + "  ", depth + 1); }, &FRoot);
        FOut += indent + "end\n";
        // The size is checked at every "end", which catches text that grows too long through many
        // small values without any single value passing the limit.
        CheckSize(Subject(c) + "'s end");
    }

    // `fresh` is the same object of a newly made component, or null to compare with the declared
    // defaults; `all` writes every stored value.
    void WriteProperties(const TPersistent& obj, const TPersistent* fresh, const std::string& prefix,
                         const std::string& indent, bool all, int depth) {
        // When the written sub-object and the fresh one differ in class, a comparison field by
        // field would mean nothing, so the declared defaults are used instead.
        if (fresh && &fresh->ClassType() != &obj.ClassType()) fresh = nullptr;
        for (const TPropInfo* p : obj.ClassType().Properties()) {
            // A property whose stored test returns false is never written, even when its value
            // differs.
            if (p->stored && !p->stored(obj)) continue;
            if (p->kind == TPropKind::Object) {
                const TPersistent* sub = p->object(obj);
                const TPersistent* freshSub = fresh ? p->object(*fresh) : nullptr;
                // Object properties have no value of their own. String lists are written as
                // Name.Strings = (...), collections as Name = <...>, and any other sub-object
                // property by property under a "Name." prefix, such as Font.Name.
                if (auto* list = dynamic_cast<const TWideStrings*>(sub)) {
                    auto* freshList = dynamic_cast<const TWideStrings*>(freshSub);
                    // Without a fresh list to compare against, only a non-empty list is written.
                    // With one, any difference is written, including a list that was emptied.
                    if (freshList ? !SameStrings(*list, *freshList) : list->Count() != 0)
                        WriteStrings(*list, prefix + p->name, indent);
                } else if (auto* collection = dynamic_cast<const TCollection*>(sub)) {
                    auto* freshCollection = dynamic_cast<const TCollection*>(freshSub);
                    // An empty collection is still written as "<>" when a new component's
                    // collection has items, because ReadCollection always clears the collection
                    // first and so removes them.
                    if (collection->Count() != 0 || (freshCollection && freshCollection->Count() != 0))
                        WriteCollection(*collection, prefix + p->name, indent, depth);
                } else if (sub) {
                    // writeAllSubProperties passes all = true, so the sub-object's values are
                    // written even where they match the defaults.
                    WriteProperties(*sub, freshSub, prefix + p->name + ".", indent, p->writeAllSubProperties, depth);
                }
                continue;
            }
            // Read-only properties are left out, because the reader rejects any value given for
            // them.
            if (!p->set || (!all && Unchanged(*p, obj, fresh))) continue;
            std::string value;
            // When FormatValue returns false, the file has no way to name the value, so the
            // property is left out entirely.
            if (!FormatValue(*p, p->get(obj), indent, value)) continue;
            FOut += indent + prefix + p->name + " = " + value + "\n";
            // Only the value text is measured, not the name or the indent, so the largest value is
            // judged by its own size.
            Measured(prefix + p->name, value.size());
        }
    }

    // A property with a default compares against a fresh object by current value. References,
    // events and properties with no fresh object fall back to the property's own IsDefault test.
    static bool Unchanged(const TPropInfo& p, const TPersistent& obj, const TPersistent* fresh) {
        if (!p.defaultValue) return false;  // always written
        // References and events are the file's own: a new component has none.
        if (!fresh || p.kind == TPropKind::Component || p.kind == TPropKind::Method) return p.IsDefault(obj);
        // This compares with TValue's ==, so a value that a constructor changed from the declared
        // default is still left out when the component keeps it.
        return p.get(obj) == p.get(*fresh);
    }

    // Keeps the largest value in view and stops as soon as the text passes what the reader takes.
    void Measured(const std::string& property, std::size_t size) {
        // Inside a collection the subject reads, for example, "Form1.Images[2].Width".
        auto subject = [&] { return (FComponent ? Subject(*FComponent) + "." : "") + FItemPath + property; };
        if (size > FLargestSize) {
            FLargestSize = size;
            FLargest = subject();
        }
        // The subject text is only built once the limit is already passed, which saves building it
        // on every value.
        if (FOut.size() > kMaxFormFileSize) CheckSize(subject());
    }

    void CheckSize(const std::string& at) {
        if (FOut.size() <= kMaxFormFileSize) return;
        // The error names the largest value seen so far, or the place `at` when nothing has been
        // measured yet.
        const std::string largest = FLargest.empty() ? at : FLargest;
        throw EFormWriteError(largest, "it would pass " + std::to_string(kMaxFormFileSize) +
                                           " bytes, the most a reader takes, at " + at + "; its largest value is " +
                                           largest + ", " + std::to_string(FLargestSize) + " bytes of text");
    }

    // Two strings give "Lines.Strings = (", then each string on its own line two spaces further
    // in, then ")". The whole block is measured as one value.
    void WriteStrings(const TWideStrings& list, const std::string& name, const std::string& indent) {
        const std::size_t start = FOut.size();
        FOut += indent + name + ".Strings = (";
        for (int i = 0; i < list.Count(); ++i) {
            FOut += "\n" + indent + "  ";
            WriteString(FOut, list.Strings(i));
        }
        FOut += ")\n";
        Measured(name, FOut.size() - start);
    }

    void WriteCollection(const TCollection& collection, const std::string& name, const std::string& indent,
                         int depth) {
        // A collection counts as a level, and its items are read at depth + 1, both here and in
        // the reader.
        if (depth > kMaxFormNesting)
            throw EFormWriteError(name, name + " is nested too deeply; a form file holds at most " +
                                            std::to_string(kMaxFormNesting) + " levels");
        FOut += indent + name + " = <";
        for (int i = 0; i < collection.Count(); ++i) {
            FOut += "\n" + indent + "  item\n";
            // Sets the item path so that values measured inside the item are named with their
            // index.
            FItemPath = name + "[" + std::to_string(i) + "].";
            // Items are compared against declared defaults (a null fresh object), because the
            // reader makes each item anew through collection.Add.
            WriteProperties(*collection.Items(i), nullptr, "", indent + "    ", false, depth + 1);
            FItemPath.clear();
            FOut += indent + "  end";
        }
        FOut += ">\n";
        // A long collection is checked once at its closing ">", in addition to the checks its
        // items' values trigger.
        CheckSize(name);
    }

    // Puts the text of a non-object value into `text`. Returns false for a value that the file
    // cannot express.
    bool FormatValue(const TPropInfo& p, const TValue& v, const std::string& indent, std::string& text) {
        switch (p.kind) {
            case TPropKind::Integer:
                text = std::to_string(std::get<std::int64_t>(v));
                return true;
            case TPropKind::Bool:
                text = std::get<bool>(v) ? "True" : "False";
                return true;
            case TPropKind::Enum: {
                const std::string* name = p.enumInfo->NameOf(static_cast<int>(std::get<std::int64_t>(v)));
                // An enum value that has no name in enumInfo is left out of the file.
                if (!name) return false;
                text = *name;
                return true;
            }
            case TPropKind::Set: {
                // Names each enum item whose bit is set, in the enum's order. With items A=0, B=1
                // and C=2, the bits 0b101 give "[A, C]", and no bits give "[]". Bits that match no
                // item are dropped.
                auto bits = static_cast<std::uint32_t>(std::get<std::int64_t>(v));
                text = "[";
                bool first = true;
                for (const auto& [name, value] : p.enumInfo->items) {
                    if (!(bits & (1u << value))) continue;
                    if (!first) text += ", ";
                    text += name;
                    first = false;
                }
                text += "]";
                return true;
            }
            case TPropKind::Color:
                text = ColorText(static_cast<std::uint32_t>(std::get<std::int64_t>(v)));
                return true;
            case TPropKind::WString:
                WriteString(text, std::get<WideString>(v));
                return true;
            case TPropKind::AString:
                // An ANSI string is widened first so both string kinds share one syntax. The
                // reader turns it back with WideToAnsi.
                WriteString(text, AnsiToWide(std::get<AnsiString>(v)));
                return true;
            case TPropKind::Binary:
                // The indent is passed on so that the lines of binary data sit under their
                // property.
                WriteBinary(text, std::get<TBytes>(v), indent);
                return true;
            case TPropKind::Component: {
                const TComponent* c = std::get<TComponent*>(v);
                // A reference that is null or points to an unnamed component cannot be named, so
                // it is left out.
                if (!c || c->Name().empty()) return false;
                if (c != &FRoot && c->Owner() != &FRoot) return false;  // outside this file
                text = c->Name();
                return true;
            }
            case TPropKind::Method: {
                const auto& m = std::get<TMethodValue>(v);
                // An event with no method name is left out, as the reader only takes a name.
                if (m.name.empty()) return false;
                text = m.name;
                return true;
            }
            case TPropKind::Object:
                // Object properties never get here, because WriteProperties handles them
                // separately.
                return false;
        }
        return false;
    }

    const TComponent& FRoot;
    std::string FOut;
    std::map<const TClassInfo*, std::unique_ptr<TComponent>> FFresh;
    const TComponent* FComponent = nullptr;  // the one being written
    std::string FItemPath;                    // "Images[2]." while a collection's item is written
    std::string FLargest;
    std::size_t FLargestSize = 0;
};

}  // namespace

// Each call builds its own Writer, so no cached fresh components or size records carry over from
// one call to the next.
std::string WriteComponent(const TComponent& root) { return Writer(root).Run(); }

// =============================================================================================
// Reading

namespace {

// The kind says which field holds the content. line and col give the position of the token's first
// character, which errors report.
struct Token {
    enum Kind { Ident, String, Integer, Symbol, Binary, End } kind = End;
    std::string text;  // identifier or symbol
    WideString str;
    std::int64_t num = 0;
    TBytes bytes;
    int line = 1;
    int col = 1;
};

// The UTF-8 byte-order mark some editors put in front of a file they save.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Both the lexer and the size check use this, so positions and sizes are measured on the same
// text.
std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

// Makes one token per Next call. FPos, FLine and FCol only move through Take, so positions always
// stay in step with what has been consumed.
class Lexer {
public:
    // Lines and columns count from the first character after a byte-order mark.
    explicit Lexer(std::string_view src) : FSrc(WithoutByteOrderMark(src)) {}

    // At the end of the input it returns an End token placed just after the last character.
    Token Next() {
        SkipSpace();
        Token t;
        t.line = FLine;
        t.col = FCol;
        if (FPos >= FSrc.size()) return t;
        char ch = FSrc[FPos];
        // Identifiers may contain dots, so "Font.Name" is a single token that ReadProperty splits;
        // a trailing dot is rejected.
        if (std::isalpha(static_cast<unsigned char>(ch)) || ch == '_') {
            t.kind = Token::Ident;
            while (FPos < FSrc.size() && (std::isalnum(static_cast<unsigned char>(FSrc[FPos])) || FSrc[FPos] == '_' ||
                                          FSrc[FPos] == '.'))
                t.text += Take();
            if (t.text.back() == '.') Fail(t, "a property name cannot end with '.'");
            return t;
        }
        // A quote or # starts a string, which may join several pieces.
        if (ch == '\'' || ch == '#') {
            t.kind = Token::String;
            ReadString(t);
            return t;
        }
        // A minus sign or $ starts an integer, so an identifier can never begin with either.
        if (std::isdigit(static_cast<unsigned char>(ch)) || ch == '-' || ch == '$') {
            t.kind = Token::Integer;
            ReadInteger(t);
            return t;
        }
        if (ch == '{') {
            t.kind = Token::Binary;
            ReadBinary(t);
            return t;
        }
        // Every symbol is exactly one character.
        if (ch == '=' || ch == ':' || ch == '[' || ch == ']' || ch == ',' || ch == '(' || ch == ')' || ch == '<' ||
            ch == '>') {
            t.kind = Token::Symbol;
            t.text = Take();
            return t;
        }
        // A byte that cannot be printed is shown as \x followed by two hex digits.
        Fail(t, std::string("unexpected character '") + (std::isprint(static_cast<unsigned char>(ch)) ? std::string(1, ch) : "\\x" + Hex(ch)) + "'");
    }

    // Fail reports at the start of the token; FailHere reports at the current reading position.
    [[noreturn]] static void Fail(const Token& at, const std::string& what) { throw EFormError(at.line, at.col, what); }
    [[noreturn]] void FailHere(const std::string& what) const { throw EFormError(FLine, FCol, what); }

private:
    static std::string Hex(char ch) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(ch));
        return buf;
    }

    // A line feed starts a new line. A carriage return counts as a column on the line it ends.
    char Take() {
        char ch = FSrc[FPos++];
        if (ch == '\n') {
            ++FLine;
            FCol = 1;
        } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
            ++FCol;  // columns count characters, not UTF-8 continuation bytes
        }
        return ch;
    }

    void SkipSpace() {
        while (FPos < FSrc.size() && (FSrc[FPos] == ' ' || FSrc[FPos] == '\t' || FSrc[FPos] == '\r' || FSrc[FPos] == '\n'))
            Take();
    }

    // The pieces must touch, because the loop looks only at the very next character. 'a'#10'b' is
    // one string, but with a space after 'a' the string ends there.
    void ReadString(Token& t) {
        std::string utf8;  // the quoted pieces, converted once they close
        while (FPos < FSrc.size() && (FSrc[FPos] == '\'' || FSrc[FPos] == '#')) {
            if (FSrc[FPos] == '#') {
                Take();
                std::uint32_t code = 0;
                int digits = 0;
                while (FPos < FSrc.size() && std::isdigit(static_cast<unsigned char>(FSrc[FPos]))) {
                    code = code * 10 + static_cast<std::uint32_t>(Take() - '0');
                    // Both the count of digits and the value are limited: #65536 fails on its
                    // fifth digit, and #000001 fails on its sixth.
                    if (++digits > 5 || code > 0xFFFF) FailHere("character code out of range");
                }
                if (digits == 0) FailHere("a character code must follow '#'");
                // Each #n is one UTF-16 code unit, so a character above 0xFFFF needs two codes or
                // must go inside quotes.
                t.str += static_cast<char16_t>(code);
                continue;
            }
            Take();
            utf8.clear();
            for (;;) {
                if (FPos >= FSrc.size()) Fail(t, "unterminated string");
                char ch = FSrc[FPos];
                // A string cannot run across a line break; it must be split into pieces joined by
                // #13#10 or similar.
                if (ch == '\n' || ch == '\r') FailHere("line break inside a string");
                Take();
                if (ch == '\'') {
                    // Two quotes in a row stand for one quote inside the string. A single quote
                    // closes the piece.
                    if (FPos < FSrc.size() && FSrc[FPos] == '\'') {
                        Take();
                        utf8 += '\'';
                        continue;
                    }
                    break;
                }
                utf8 += ch;
            }
            // Each quoted piece is converted on its own as soon as it closes.
            t.str += Utf8ToWide(utf8);
        }
    }

    // Reads an optional minus, an optional $ for hex, and then digits. For example, -$FF gives
    // -255.
    void ReadInteger(Token& t) {
        bool negative = false;
        if (FSrc[FPos] == '-') {
            negative = true;
            Take();
        }
        bool hex = false;
        if (FPos < FSrc.size() && FSrc[FPos] == '$') {
            hex = true;
            Take();
        }
        unsigned base = hex ? 16 : 10;
        std::uint64_t v = 0;
        int digits = 0;
        while (FPos < FSrc.size() && std::isxdigit(static_cast<unsigned char>(FSrc[FPos]))) {
            char ch = FSrc[FPos];
            // Decimal reading stops at a hex letter, which the check after the loop then rejects,
            // as in "12ab".
            if (!hex && !std::isdigit(static_cast<unsigned char>(ch))) break;
            unsigned d = std::isdigit(static_cast<unsigned char>(ch)) ? unsigned(ch - '0') : unsigned(std::tolower(ch) - 'a' + 10);
            // Checked before multiplying, so v never overflows 64 bits. In decimal, v can be at
            // most 922337203685477580, which with one more digit reaches at most
            // 9223372036854775809. The final check catches anything past 2^63.
            if (v > (std::uint64_t(1) << 63) / base) Fail(t, "number too large");
            v = v * base + d;
            ++digits;
            Take();
        }
        if (digits == 0) Fail(t, "malformed number");
        if (FPos < FSrc.size() && (std::isalpha(static_cast<unsigned char>(FSrc[FPos])) || FSrc[FPos] == '_'))
            FailHere("malformed number");
        // 2^63 is allowed only with a minus sign, where it gives the most negative int64.
        if (v > (std::uint64_t(1) << 63) || (!negative && v == (std::uint64_t(1) << 63))) Fail(t, "number too large");
        // 0 - v in unsigned arithmetic: the most negative value has no positive counterpart.
        t.num = negative ? static_cast<std::int64_t>(0 - v) : static_cast<std::int64_t>(v);
    }

    // Any whitespace, including line breaks, may sit between the hex digits, as WriteBinary puts
    // there.
    void ReadBinary(Token& t) {
        Take();
        int nibbles = 0;
        std::uint8_t cur = 0;
        for (;;) {
            if (FPos >= FSrc.size()) Fail(t, "unterminated binary data");
            char ch = FSrc[FPos];
            if (ch == '}') {
                Take();
                break;
            }
            if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
                Take();
                continue;
            }
            if (!std::isxdigit(static_cast<unsigned char>(ch))) FailHere("binary data holds a non-hex character");
            unsigned d = std::isdigit(static_cast<unsigned char>(ch)) ? unsigned(ch - '0') : unsigned(std::tolower(ch) - 'a' + 10);
            // The uint8 keeps only the low byte, so each pair of digits forms one byte: A and then
            // B give 0xAB. The next two shifts push the old byte out.
            cur = static_cast<std::uint8_t>((cur << 4) | d);
            if (++nibbles % 2 == 0) t.bytes.push_back(cur);
            Take();
        }
        // A digit left over without a partner means the data cannot be split evenly into bytes.
        if (nibbles % 2) Fail(t, "binary data has an odd number of hex digits");
    }

    std::string_view FSrc;
    std::size_t FPos = 0;
    int FLine = 1;
    int FCol = 1;
};

// A parsed right-hand side, checked against the property's kind afterwards.
struct RawValue {
    Token first;                  // position and scalar content
    std::vector<Token> elements;  // set elements
    bool isSet = false;
};

// A reference is kept aside until the whole file is read, because the component it names may
// appear later in the file. The name token gives the position for errors.
struct Fixup {
    TPersistent* object;
    const TPropInfo* prop;
    Token name;
};

// Reads one file into FRoot. FTok is one token of lookahead. FCreated lists the components made so
// far, so they can be freed on failure. FFixups holds the deferred references, and
// FCollectionsRead catches a collection given twice.
class Reader {
public:
    Reader(std::string_view text, TComponent* root, TEventBinding events) : FLex(text), FRoot(root), FEvents(events) {}

    // Reads the whole file; on error destroys what it created and rethrows.
    void Run() {
        try {
            Advance();
            ReadObject(nullptr, 0);
            if (FTok.kind != Token::End) Lexer::Fail(FTok, "text after the final 'end'");
            Finish();
        } catch (...) {
            // Moves the list out and empties it before freeing, which leaves the reader holding no
            // pointers to freed components.
            std::vector<TComponent*> created = std::move(FCreated);
            FCreated.clear();
            FRoot->FreeComponents(created);
            // Removes the loading and reading flags the root was given, so it is left as usable as
            // before the read.
            FRoot->SetComponentState(FRoot->ComponentState() - TComponentState{csLoading, csReading});
            throw;
        }
    }

    // Header of a file whose root is created by class name.
    static std::pair<std::string, Token> PeekRootClass(std::string_view text) {
        // A separate lexer reads only the header. The Reader then reads the file again from its
        // start.
        Lexer lex(text);
        Token t = lex.Next();
        if (t.kind != Token::Ident || !SameText(t.text, "object")) Lexer::Fail(t, "expected 'object'");
        Token first = lex.Next();
        if (first.kind != Token::Ident) Lexer::Fail(first, "expected a component name");
        Token colon = lex.Next();
        // Without a colon, as in "object TForm1", the first identifier is the class.
        if (colon.kind != Token::Symbol || colon.text != ":") return {first.text, first};
        Token cls = lex.Next();
        if (cls.kind != Token::Ident) Lexer::Fail(cls, "expected a class name");
        return {cls.text, cls};
    }

private:
    void Advance() { FTok = FLex.Next(); }

    Token Expect(Token::Kind kind, const char* what) {
        if (FTok.kind != kind) Lexer::Fail(FTok, std::string("expected ") + what);
        Token t = FTok;
        Advance();
        return t;
    }

    void ExpectSymbol(const char* sym) {
        if (FTok.kind != Token::Symbol || FTok.text != sym) Lexer::Fail(FTok, std::string("expected '") + sym + "'");
        Advance();
    }

    bool AtKeyword(const char* kw) const { return FTok.kind == Token::Ident && SameText(FTok.text, kw); }

    void ReadObject(TComponent* parent, int depth) {
        // Uses the same limit as the writer, with the root at depth 0.
        if (depth > kMaxFormNesting) Lexer::Fail(FTok, "objects nested too deeply");
        if (!AtKeyword("object")) Lexer::Fail(FTok, FTok.kind == Token::End ? "unexpected end of file" : "expected 'object'");
        Advance();
        Token name = Expect(Token::Ident, "a component name");
        Token cls = name;
        if (FTok.kind == Token::Symbol && FTok.text == ":") {
            Advance();
            cls = Expect(Token::Ident, "a class name");
        } else {
            name.text.clear();  // "object TClass": an unnamed component
        }

        TComponent* comp = nullptr;
        if (!parent) {
            // Remembered so that Finish can report missing fields at the root's class name.
            FRootAt = cls;
            const TClassInfo* info = FindClass(cls.text);
            // A viewer keeps no code of the file's program, so a class that program alone has is
            // read into the root it was given, which stands in for it.
            const bool standIn = !info && FEvents == TEventBinding::NamesOnly;
            // Names are compared without regard to case, and a file written for a base class of
            // the root is accepted as well.
            if (!SameText(cls.text, FRoot->ClassName()) && !(info && FRoot->InheritsFrom(*info)) && !standIn)
                Lexer::Fail(cls, "the file describes a " + cls.text + ", not a " + FRoot->ClassName());
            comp = FRoot;
            // The root gets its flags before its name or any value is set.
            comp->SetComponentState(comp->ComponentState() + TComponentState{csLoading, csReading});
            // Guard turns any exception that SetName throws into an EFormError at the name token.
            Guard(name, [&] { comp->SetName(name.text); });
        } else {
            const TClassInfo* info = FindClass(cls.text);
            if (!info) Lexer::Fail(cls, UnknownClassMessage(cls.text));
            if (!info->create) Lexer::Fail(cls, "class " + cls.text + " cannot be created by name");
            // Every child is owned by FRoot, whatever its parent, so the root's FindComponent
            // reaches it in Finish. It goes into FCreated straight away, so a later failure frees
            // it.
            Guard(cls, [&] { comp = info->create(FRoot); });
            FCreated.push_back(comp);
            comp->SetComponentState(comp->ComponentState() + TComponentState{csLoading, csReading});
            Guard(name, [&] { comp->SetName(name.text); });
            bool accepted = false;
            // Called after the name and flags are set, so the parent sees a named component that
            // is still loading.
            Guard(name, [&] { accepted = parent->AcceptChild(comp); });
            if (!accepted) Lexer::Fail(cls, "a " + parent->ClassName() + " cannot hold a " + cls.text);
        }

        // Properties and nested objects may come in any order until "end".
        for (;;) {
            if (AtKeyword("end")) {
                Advance();
                return;
            }
            if (AtKeyword("object")) {
                ReadObject(comp, depth + 1);
                continue;
            }
            if (FTok.kind == Token::End) Lexer::Fail(FTok, "unexpected end of file: missing 'end'");
            ReadProperty(*comp, depth);
        }
    }

    // Runs f and turns any std::exception into an EFormError at `at`. EFormError passes through
    // unchanged.
    template <class F>
    void Guard(const Token& at, F&& f) {
        try {
            f();
        } catch (const EFormError&) {
            throw;
        } catch (const std::bad_alloc&) {
            Lexer::Fail(at, "out of memory");  // its own text says nothing to a user
        } catch (const std::exception& e) {
            // A std::exception that is not a form error keeps its own text and gains the token's
            // position.
            Lexer::Fail(at, e.what());
        }
    }

    // Reads "path = value" for target. The path may step through sub-objects, and the value goes
    // to the last property named.
    void ReadProperty(TPersistent& target, int depth) {
        Token path = Expect(Token::Ident, "a property name");
        ExpectSymbol("=");

        // Walk "Font.Name" down through sub-objects.
        TPersistent* obj = &target;
        std::string_view rest = path.text;
        const TPropInfo* prop = nullptr;
        for (;;) {
            auto dot = rest.find('.');
            std::string_view part = rest.substr(0, dot);
            // For "Lines.Strings = (...)", the first step finds Lines and moves into the list, and
            // this branch then takes "Strings".
            if (auto* list = dynamic_cast<TWideStrings*>(obj)) {
                if (!SameText(part, "Strings") || dot != std::string_view::npos)
                    Lexer::Fail(path, "a string list is written as " + std::string(path.text.substr(0, path.text.size() - rest.size())) + "Strings = (...)");
                ReadStrings(*list);
                return;
            }
            prop = obj->ClassType().FindProperty(part);
            if (!prop) Lexer::Fail(path, "unknown property " + std::string(part) + " of " + obj->ClassName());
            if (dot == std::string_view::npos) break;
            if (prop->kind != TPropKind::Object) Lexer::Fail(path, std::string(part) + " has no sub-properties");
            // Steps into the sub-object, which must exist, before the next name is looked up on
            // it.
            obj = prop->object(*obj);
            if (!obj) Lexer::Fail(path, std::string(part) + " is not set");
            rest = rest.substr(dot + 1);
        }
        if (prop->kind == TPropKind::Object) {
            TPersistent* sub = prop->object(*obj);
            // Only a collection can be given directly to an object property, as "Name = <...>".
            if (auto* collection = dynamic_cast<TCollection*>(sub)) {
                ReadCollection(*collection, depth);
                return;
            }
            if (dynamic_cast<TWideStrings*>(sub)) Lexer::Fail(path, "a string list is written as " + path.text + ".Strings = (...)");
            Lexer::Fail(path, prop->name + " is set through its sub-properties");
        }
        if (!prop->set) Lexer::Fail(path, prop->name + " is read-only");
        RawValue value = ReadValue();

        // References are kept aside because the target may come later in the file. Their class is
        // checked in Finish.
        if (prop->kind == TPropKind::Component) {
            if (value.isSet || value.first.kind != Token::Ident) Lexer::Fail(value.first, "expected a component name");
            FFixups.push_back({obj, prop, value.first});
            return;
        }
        TValue v = Convert(*prop, value);
        // The value is converted and checked before Guard, so only failures in the setter itself
        // get wrapped here.
        Guard(value.first, [&] { prop->set(*obj, v); });
    }

    bool AtSymbol(const char* sym) const { return FTok.kind == Token::Symbol && FTok.text == sym; }

    // Reads the whole list before it touches the target, so a syntax error leaves the old strings
    // in place. The list is then replaced inside a single update.
    void ReadStrings(TWideStrings& list) {
        Token open = FTok;
        ExpectSymbol("(");
        std::vector<WideString> strings;
        while (!AtSymbol(")")) {
            if (FTok.kind == Token::End) Lexer::Fail(open, "unterminated string list: missing ')'");
            strings.push_back(Expect(Token::String, "a string or ')'").str);
        }
        Advance();
        Guard(open, [&] {
            list.BeginUpdate();
            list.Clear();
            for (const WideString& s : strings) list.Add(s);
            list.EndUpdate();
        });
    }

    void ReadCollection(TCollection& collection, int depth) {
        if (depth > kMaxFormNesting) Lexer::Fail(FTok, "objects nested too deeply");
        Token open = FTok;
        ExpectSymbol("<");
        // Clearing it again would free items that references read earlier still point into.
        if (std::find(FCollectionsRead.begin(), FCollectionsRead.end(), &collection) != FCollectionsRead.end())
            Lexer::Fail(open, "the collection is given twice");
        FCollectionsRead.push_back(&collection);
        // Clears the collection first, so the file's items replace any items the component already
        // had.
        Guard(open, [&] { collection.Clear(); });
        while (!AtSymbol(">")) {
            if (FTok.kind == Token::End) Lexer::Fail(open, "unterminated collection: missing '>'");
            if (!AtKeyword("item")) Lexer::Fail(FTok, "expected 'item' or '>'");
            Token at = FTok;
            Advance();
            TCollectionItem* item = nullptr;
            // Each item is made with Add, and its properties are read until "end". An item cannot
            // hold objects.
            Guard(at, [&] { item = collection.Add(); });
            while (!AtKeyword("end")) {
                if (FTok.kind == Token::End) Lexer::Fail(at, "unexpected end of file: missing 'end' of the item");
                ReadProperty(*item, depth + 1);
            }
            Advance();
        }
        Advance();
    }

    // A set is "[A, B]" or "[]" and holds identifiers only. Any other value is a single token, and
    // Convert checks its kind.
    RawValue ReadValue() {
        RawValue v;
        v.first = FTok;
        if (FTok.kind == Token::Symbol && FTok.text == "[") {
            v.isSet = true;
            Advance();
            if (!(FTok.kind == Token::Symbol && FTok.text == "]")) {
                for (;;) {
                    v.elements.push_back(Expect(Token::Ident, "a set element"));
                    if (FTok.kind == Token::Symbol && FTok.text == ",") {
                        Advance();
                        continue;
                    }
                    break;
                }
            }
            ExpectSymbol("]");
            return v;
        }
        if (FTok.kind == Token::End) Lexer::Fail(FTok, "unexpected end of file: missing a value");
        // Every non-symbol token is taken as it stands. Whether it fits the property is decided in
        // Convert.
        if (FTok.kind == Token::Symbol) Lexer::Fail(FTok, "expected a value");
        Advance();
        return v;
    }

    [[noreturn]] static void WrongType(const RawValue& v, const TPropInfo& p, const char* expected) {
        Lexer::Fail(v.first, "wrong value type for " + p.name + ": expected " + expected);
    }

    TValue Convert(const TPropInfo& p, const RawValue& v) {
        const Token& t = v.first;
        auto expectKind = [&](Token::Kind k, const char* what) {
            if (v.isSet || t.kind != k) WrongType(v, p, what);
        };
        switch (p.kind) {
            case TPropKind::Integer:
                expectKind(Token::Integer, "an integer");
                // Both limits are inclusive, and the error names the limit that was passed.
                if (t.num < p.minValue || t.num > p.maxValue)
                    Lexer::Fail(t, "value out of range for " + p.name +
                                       (t.num > p.maxValue ? " (at most " + std::to_string(p.maxValue) + ")"
                                                           : " (at least " + std::to_string(p.minValue) + ")"));
                return t.num;
            case TPropKind::Bool:
                expectKind(Token::Ident, "True or False");
                // True and False match without regard to case.
                if (SameText(t.text, "True")) return true;
                if (SameText(t.text, "False")) return false;
                WrongType(v, p, "True or False");
            case TPropKind::Enum: {
                expectKind(Token::Ident, "an identifier");
                auto e = p.enumInfo->ValueOf(t.text);
                if (!e) Lexer::Fail(t, "unknown value " + t.text + " for " + p.name);
                return static_cast<std::int64_t>(*e);
            }
            case TPropKind::Set: {
                if (!v.isSet) WrongType(v, p, "a set [...]");
                std::uint32_t bits = 0;
                for (const Token& e : v.elements) {
                    auto ev = p.enumInfo->ValueOf(e.text);
                    if (!ev) Lexer::Fail(e, "unknown set element " + e.text + " for " + p.name);
                    // Mirrors the writer: each element sets the bit whose position is its enum
                    // value.
                    bits |= 1u << *ev;
                }
                return static_cast<std::int64_t>(bits);
            }
            case TPropKind::Color: {
                // An identifier names a colour, and anything else must be an integer.
                if (!v.isSet && t.kind == Token::Ident) {
                    auto c = IdentToColor(t.text);
                    if (!c) Lexer::Fail(t, "unknown colour " + t.text);
                    return static_cast<std::int64_t>(*c);
                }
                expectKind(Token::Integer, "a colour");
                // Both the signed and the unsigned 32-bit ranges are accepted, so -1 and $FFFFFFFF
                // both give 0xFFFFFFFF.
                if (t.num < -2147483648LL || t.num > 0xFFFFFFFFLL) Lexer::Fail(t, "colour out of range");
                return static_cast<std::int64_t>(static_cast<std::uint32_t>(t.num));
            }
            case TPropKind::WString:
                expectKind(Token::String, "a string");
                return t.str;
            case TPropKind::AString:
                expectKind(Token::String, "a string");
                return WideToAnsi(t.str);
            case TPropKind::Binary:
                expectKind(Token::Binary, "binary data {...}");
                return t.bytes;
            case TPropKind::Method: {
                expectKind(Token::Ident, "a method name");
                const TMethodInfo* m = FRoot->ClassType().FindMethod(t.text);
                // When only names are kept, an unknown method survives as a bare name so that it
                // can be written back. A dotted name is still rejected.
                if (!m && FEvents == TEventBinding::NamesOnly) {
                    if (t.text.find('.') != std::string::npos) WrongType(v, p, "a method name");
                    return TMethodValue{t.text, {}};
                }
                if (!m) Lexer::Fail(t, FRoot->ClassName() + " has no published method " + t.text);
                if (m->type != p.methodType) Lexer::Fail(t, "method " + t.text + " does not fit the event " + p.name);
                // A known method with only names kept keeps its declared spelling and stays
                // unbound.
                if (FEvents == TEventBinding::NamesOnly) return TMethodValue{m->name, {}};
                // Binds the method to the root, which is where the file's events are looked up.
                return TMethodValue{m->name, m->bind(*FRoot)};
            }
            case TPropKind::Component:
            // References and objects are handled in ReadProperty before Convert is called, so
            // reaching this point means a wrong type.
            case TPropKind::Object:
                break;
        }
        WrongType(v, p, "a value");
    }

    // The root's own name is checked first, so a reference can point to the form itself.
    TComponent* FindByName(std::string_view name) const {
        if (SameText(FRoot->Name(), name)) return FRoot;
        return FRoot->FindComponent(name);
    }

    void Finish() {
        for (const Fixup& f : FFixups) {
            TComponent* target = FindByName(f.name.text);
            if (!target) Lexer::Fail(f.name, "unresolved reference to " + f.name.text);
            // The target must be of the class the property takes, or of one derived from it.
            const TClassInfo& wanted = f.prop->classInfo();
            if (!target->InheritsFrom(wanted))
                Lexer::Fail(f.name, f.name.text + " is a " + target->ClassName() + ", not a " + wanted.name);
            Guard(f.name, [&] { f.prop->set(*f.object, TValue(target)); });
        }
        for (const TFieldInfo* field : FRoot->ClassType().Fields()) {
            // A declared component the file forgot would stay null until the program touches it.
            TComponent* c = FRoot->FindComponent(field->name);
            if (!c)
                Lexer::Fail(FRootAt, "the form file has no component " + field->name + ", which " +
                                         FRoot->ClassName() + " declares");
            const TClassInfo& wanted = field->classInfo();
            if (!c->InheritsFrom(wanted))
                Lexer::Fail(FRootAt, field->name + " is a " + c->ClassName() + ", not the " + wanted.name + " that " +
                                         FRoot->ClassName() + " declares");
            // A field is assigned only after its component has passed the class check.
            field->assign(*FRoot, c);
        }
        // Clearing FCreated hands the components over to the root, so any failure from here on no
        // longer frees them.
        std::vector<TComponent*> loaded = FCreated;
        FCreated.clear();  // from here on the tree belongs to the root
        // csReading is cleared on every component before any Loaded call, so that each Loaded sees
        // the whole tree out of reading. The children go first, in creation order, and the root
        // goes last. csLoading is left as it is.
        for (TComponent* c : loaded) c->SetComponentState(c->ComponentState() - TComponentState{csReading});
        FRoot->SetComponentState(FRoot->ComponentState() - TComponentState{csReading});
        for (TComponent* c : loaded) c->Loaded();
        FRoot->Loaded();
    }

    Lexer FLex;
    Token FTok;
    TComponent* FRoot;
    TEventBinding FEvents;
    Token FRootAt;  // the root's class name in the header: where a missing field is reported
    std::vector<TComponent*> FCreated;
    std::vector<Fixup> FFixups;
    std::vector<const TCollection*> FCollectionsRead;
};

// The size is measured without the byte-order mark, on the same text the lexer reads, and the
// check runs before any lexing.
void CheckSize(std::string_view text) {
    const std::size_t size = WithoutByteOrderMark(text).size();
    if (size > kMaxFormFileSize)
        throw EFormError(1, 1, "form file too large (" + std::to_string(size) + " bytes, at most " +
                                   std::to_string(kMaxFormFileSize) + ")");
}

}  // namespace

namespace {

// Runs a read, naming the source in its error.
template <class F>
auto Named(std::string_view source, F&& read) {
    try {
        return read();
    } catch (const EFormError& e) {
        // With no source given, the error passes on unchanged.
        if (source.empty()) throw;
        // Keeps the position and the reason, and adds the source in front of the message.
        throw EFormError(e.Line(), e.Column(), e.Reason(), std::string(source));
    }
}

}  // namespace

void ReadComponent(TComponent& root, std::string_view text, std::string_view source, TEventBinding events) {
    Named(source, [&] {
        CheckSize(text);
        Reader(text, &root, events).Run();
    });
}

std::unique_ptr<TComponent> ReadNewComponent(std::string_view text, std::string_view source,
                                             TEventBinding events) {
    return Named(source, [&] {
        CheckSize(text);
        // The header is read on its own first, because the root must exist before a Reader can be
        // built for it.
        auto [className, at] = Reader::PeekRootClass(text);
        const TClassInfo* info = FindClass(className);
        if (!info) Lexer::Fail(at, UnknownClassMessage(className));
        if (!info->create) Lexer::Fail(at, "class " + className + " cannot be created by name");
        // The root is made without an owner. If Run throws, Run has already freed the children,
        // and the unique_ptr then frees the root.
        std::unique_ptr<TComponent> root(info->create(nullptr));
        Reader(text, root.get(), events).Run();
        return root;
    });
}

}  // namespace korvane
