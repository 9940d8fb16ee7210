// Lists of wide strings, each with an object pointer and an integer alongside.
//
// TWideStrings is the interface (controls show their lines, items and the like through it, some
// as views of their own text); TWideStringList keeps the strings itself. Form files write a list
// as `Items.Strings = ('one' 'two')`, one string a line.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/core/classes.h"
#include "framework/core/update_batch.h"

namespace korvane {

class TWideStrings : public TPersistent {
    PUBLISHED_CLASS(TWideStrings)
public:
    ~TWideStrings() override = default;

    virtual int Count() const = 0;
    // Index out of range throws Exception.
    virtual WideString Strings(int index) const = 0;
    virtual void SetStrings(int index, const WideString& s) = 0;
    virtual TObject* Objects(int index) const = 0;
    virtual void SetObjects(int index, TObject* object) = 0;
    virtual std::intptr_t Data(int index) const = 0;
    virtual void SetData(int index, std::intptr_t data) = 0;
    // index may be Count() (append).
    virtual void Insert(int index, const WideString& s) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;

    int Add(const WideString& s);
    int AddObject(const WideString& s, TObject* object);
    void InsertObject(int index, const WideString& s, TObject* object);
    void AddStrings(const TWideStrings& other);
    // Moves the string with its object and integer; the others close up.
    void Move(int from, int to);
    void Exchange(int a, int b);
    // First exact match, or -1.
    int IndexOf(const WideString& s) const;
    int IndexOfObject(const TObject* object) const;
    bool Empty() const { return Count() == 0; }

    // Every string followed by CR LF. Setting it splits at CR LF, LF or CR; a final line break
    // ends the last line and makes no empty line of its own.
    WideString Text() const;
    void SetText(const WideString& text);

    void Assign(const TPersistent& source) override;
    bool Equals(const TWideStrings& other) const;

    // Changes between BeginUpdate and the matching EndUpdate are announced once, at the end.
    void BeginUpdate();
    void EndUpdate();
    std::function<void()> OnChange;

protected:
    // Subclasses call this after each change.
    void Changed();

private:
    TUpdateBatch FBatch;
};

class TWideStringList : public TWideStrings {
    PUBLISHED_CLASS(TWideStringList)
public:
    TWideStringList() = default;
    TWideStringList(std::initializer_list<WideString> strings);

    int Count() const override { return static_cast<int>(FItems.size()); }
    WideString Strings(int index) const override { return Item(index).text; }
    void SetStrings(int index, const WideString& s) override;
    TObject* Objects(int index) const override { return Item(index).object; }
    void SetObjects(int index, TObject* object) override;
    std::intptr_t Data(int index) const override { return Item(index).data; }
    void SetData(int index, std::intptr_t data) override;
    void Insert(int index, const WideString& s) override;
    void Delete(int index) override;
    void Clear() override;

    // Sorts by code units, keeping equal strings in their order.
    void Sort();

private:
    struct Entry {
        WideString text;
        TObject* object = nullptr;
        std::intptr_t data = 0;
    };
    const Entry& Item(int index) const;
    Entry& Item(int index);

    std::vector<Entry> FItems;
};

}  // namespace korvane
