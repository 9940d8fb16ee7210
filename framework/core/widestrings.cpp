/*
 * Implements the list operations of TWideStrings on top of per-index primitives (Strings, Objects,
 * Data, their setters, Insert, Delete, Clear). TWideStringList implements those primitives over a
 * vector of entries, each holding a text, an object pointer and an integer. Every changing
 * primitive calls Changed. Composite operations wrap their primitives in BeginUpdate/EndUpdate, so
 * the shared TUpdateBatch turns many changes into one OnChange call. Bounds checks live in
 * TWideStringList::Item and Insert, which throw Exception for an index out of range.
 */
#include "framework/core/widestrings.h"

#include <algorithm>

namespace korvane {

DEFINE_CLASS(TWideStrings, TPersistent, )

int TWideStrings::Add(const WideString& s) {
    // Appending is inserting at Count(); the returned index is where the string landed.
    int index = Count();
    Insert(index, s);
    return index;
}

int TWideStrings::AddObject(const WideString& s, TObject* object) {
    int index = Count();
    InsertObject(index, s, object);
    return index;
}

void TWideStrings::InsertObject(int index, const WideString& s, TObject* object) {
    // The batch makes the insert and the object assignment a single OnChange.
    BeginUpdate();
    Insert(index, s);
    SetObjects(index, object);
    EndUpdate();
}

void TWideStrings::AddStrings(const TWideStrings& other) {
    // Adding a list to itself would grow the list whose Count() the loop rereads on every pass. So
    // a copy is taken first, and the copy is added instead.
    if (&other == this) {
        TWideStringList copy;
        copy.Assign(other);
        AddStrings(copy);
        return;
    }
    BeginUpdate();
    for (int i = 0; i < other.Count(); ++i) {
        int at = Add(other.Strings(i));
        SetObjects(at, other.Objects(i));
        SetData(at, other.Data(i));
    }
    EndUpdate();
}

void TWideStrings::Move(int from, int to) {
    if (from == to) return;
    WideString s = Strings(from);
    TObject* object = Objects(from);
    std::intptr_t data = Data(from);
    // The check runs before Delete, against the current Count(). After the removal the list is one
    // shorter, so any to in 0..Count()-1 is a valid final position. Moving 0 to 2 in a,b,c deletes
    // a, leaving b,c, then inserts at 2, giving b,c,a.
    if (to < 0 || to >= Count()) throw Exception("List index out of bounds (" + std::to_string(to) + ")");
    BeginUpdate();
    Delete(from);
    Insert(to, s);
    SetObjects(to, object);
    SetData(to, data);
    EndUpdate();
}

void TWideStrings::Exchange(int a, int b) {
    if (a == b) return;
    // The values at a are saved before its slots are overwritten with those of b.
    WideString s = Strings(a);
    TObject* object = Objects(a);
    std::intptr_t data = Data(a);
    BeginUpdate();
    SetStrings(a, Strings(b));
    SetObjects(a, Objects(b));
    SetData(a, Data(b));
    SetStrings(b, s);
    SetObjects(b, object);
    SetData(b, data);
    EndUpdate();
}

int TWideStrings::IndexOf(const WideString& s) const {
    for (int i = 0; i < Count(); ++i)
        if (Strings(i) == s) return i;
    return -1;
}

int TWideStrings::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < Count(); ++i)
        if (Objects(i) == object) return i;
    return -1;
}

// Every line, the last included, ends with CR LF; an empty list gives empty text.
WideString TWideStrings::Text() const {
    WideString text;
    for (int i = 0; i < Count(); ++i) {
        text += Strings(i);
        text += u"\r\n";
    }
    return text;
}

void TWideStrings::SetText(const WideString& text) {
    BeginUpdate();
    Clear();
    std::size_t start = 0;
    while (start < text.size()) {
        // Lines end at CR, LF or CR LF, and a trailing break adds no empty line. So "a\r\nb\n"
        // gives a and b, while "a\r\rb" gives a, an empty line and b. SetText(Text()) restores the
        // strings when none of them holds a line break.
        std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == WideString::npos) {
            Add(text.substr(start));
            break;
        }
        Add(text.substr(start, end - start));
        start = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    }
    EndUpdate();
}

void TWideStrings::Assign(const TPersistent& source) {
    auto* other = dynamic_cast<const TWideStrings*>(&source);
    if (!other) {
        // A source of another class goes to TPersistent::Assign.
        TPersistent::Assign(source);
        return;
    }
    // Self-assignment returns early, since Clear would empty the source before it is copied.
    if (other == this) return;
    BeginUpdate();
    Clear();
    AddStrings(*other);
    EndUpdate();
}

bool TWideStrings::Equals(const TWideStrings& other) const {
    // Only texts are compared; objects and data are ignored.
    if (Count() != other.Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (Strings(i) != other.Strings(i)) return false;
    return true;
}

void TWideStrings::BeginUpdate() { FBatch.Begin(); }

void TWideStrings::EndUpdate() {
    // OnChange fires once, when the outermost EndUpdate closes a batch in which something changed.
    // An unmatched EndUpdate does nothing.
    if (FBatch.End() && OnChange) OnChange();
}

void TWideStrings::Changed() {
    if (FBatch.Change() && OnChange) OnChange();
}

// ---------------------------------------------------------------------------------------------

DEFINE_CLASS(TWideStringList, TWideStrings, )

TWideStringList::TWideStringList(std::initializer_list<WideString> strings) {
    for (const WideString& s : strings) FItems.push_back({s});
}

const TWideStringList::Entry& TWideStringList::Item(int index) const {
    if (index < 0 || index >= Count()) throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    return FItems[static_cast<std::size_t>(index)];
}

TWideStringList::Entry& TWideStringList::Item(int index) {
    // The non-const overload reuses the const one, so the bounds check lives in one place.
    return const_cast<Entry&>(static_cast<const TWideStringList*>(this)->Item(index));
}

void TWideStringList::SetStrings(int index, const WideString& s) {
    Entry& e = Item(index);
    // Setting an equal text announces nothing, whereas SetObjects and SetData announce even when
    // the value is unchanged.
    if (e.text == s) return;
    e.text = s;
    Changed();
}

void TWideStringList::SetObjects(int index, TObject* object) {
    Item(index).object = object;
    Changed();
}

void TWideStringList::SetData(int index, std::intptr_t data) {
    Item(index).data = data;
    Changed();
}

void TWideStringList::Insert(int index, const WideString& s) {
    // index may equal Count(), which means append.
    if (index < 0 || index > Count()) throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    FItems.insert(FItems.begin() + index, Entry{s});
    Changed();
}

void TWideStringList::Delete(int index) {
    // Called only for its bounds check before the erase.
    Item(index);
    FItems.erase(FItems.begin() + index);
    Changed();
}

void TWideStringList::Clear() {
    // Clearing an empty list announces nothing.
    if (FItems.empty()) return;
    FItems.clear();
    Changed();
}

void TWideStringList::Sort() {
    // stable_sort keeps equal strings in their previous order. Texts compare by UTF-16 code unit,
    // so the sort is case-sensitive, and Changed fires even when the order did not change.
    std::stable_sort(FItems.begin(), FItems.end(), [](const Entry& a, const Entry& b) { return a.text < b.text; });
    Changed();
}

}  // namespace korvane
