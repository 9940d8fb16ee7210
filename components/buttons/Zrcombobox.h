// TZRComboBox: the library's selection list. Each item carries a 32-bit value; code fills the list
// and selects and reads it by value. Items are owner-drawn in the library's colours (the active
// caption colours for the selected item, grey for every item while disabled).
#pragma once

#include <vector>

#include "framework/widgets/combobox.h"

namespace korvane {

class TZRComboBox : public TWideComboBox {
    PUBLISHED_CLASS(TZRComboBox)
public:
    // The items' values, position by position, with an index from each value to the first and the
    // last position holding it: lookups by value cost the same at any length of list.
    class TValueList {
    public:
        int Count() const { return static_cast<int>(FValues.size()); }
        int At(int index) const { return FValues[static_cast<std::size_t>(index)]; }
        void Append(int value);
        void Clear();
        // The first position holding `value`, or -1.
        int FirstOf(int value) const;
        // The last position below `limit` holding `value`, or -1.
        int LastOf(int value, int limit) const;

    private:
        // One value's positions, in an open-addressed table (no allocation per value).
        struct TSpan {
            int value = 0;
            int first = -1;  // -1: a free slot
            int last = -1;
        };
        const TSpan* Find(int value) const;
        TSpan& Slot(int value);
        void Grow();

        std::vector<int> FValues;
        std::vector<TSpan> FSpans;  // a power of two long, at most half full
    };

    explicit TZRComboBox(TComponent* owner);
    ~TZRComboBox() override;

    const AnsiString& DBIndex() const { return FDBIndex; }
    // Keys longer than 32 characters are refused with a message box; the old key stays.
    void SetDBIndex(const AnsiString& value);

    // Adds the item for `value`, or replaces the text of the item that has it (keeping its place
    // and the selection). Line breaks in `text` show as " / ". The first item added is selected.
    void SetItem(int value, const WideString& text);
    void ClearItems();
    // The items and values of `source` (none for nullptr); the selection is not copied.
    void CopyItems(const TZRComboBox* source);
    // The value of item `index`; 0 out of range.
    int GetValueByIndex(int index) const;
    // The value of the last item whose text is exactly `text`; 0 when none.
    int GetValueForText(const WideString& text) const;
    // The text of the first item with `value`; empty when none.
    WideString GetText(int value) const;
    // The selected item's value; 0 when nothing is selected or the selection has no value.
    int GetValue() const;
    // Selects the last item with `value`, or the first item when none has it; fires nothing.
    void SetValue(int value);
    // `text` with each occurrence of `find` replaced by `with`, left to right, once: text put in
    // is not searched again, so `with` may contain `find`. An empty `find` changes nothing.
    static WideString Replace(const WideString& text, const WideString& find, const WideString& with);

    void SetEnabled(bool value) override;

protected:
    void CreateParams(TCreateParams& params) override;
    // The whole row in the library's colours and the text, then OnDrawItem on top.
    void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;

    TValueList FValues;

private:
    void FollowEnabled();

    AnsiString FDBIndex;
};

namespace Zrcombobox {
void Register();
}  // namespace Zrcombobox

}  // namespace korvane
