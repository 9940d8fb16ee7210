// The Unicode multi-line edit: the single-line edit's editing core laid out on many lines.
//
// Lines end with CR LF in Text: Enter inserts CR LF, and a bare LF or CR that arrives by paste or
// by SetText becomes CR LF, so that Text, Lines and every line count agree. With WordWrap a line
// longer than the client width continues on further rows; those rows are not lines.
//
// Keys: arrows (Ctrl: by words), Home/End (the row), Ctrl+Home/End (the text), Page Up/Down, all
// with Shift to select; Backspace, Delete, Ctrl+A/C/X/V, Ctrl+Insert, Shift+Insert, Shift+Delete.
// Enter is the memo's own with WantReturns (otherwise it goes to the form's default button and
// Ctrl+Enter breaks the line); Tab inserts a tab with WantTabs (otherwise it moves the focus).
// The mouse places the caret, drags a selection and double-clicks a word; the wheel scrolls.
//
// Rows, caret position and scroll position are worked out when the text, the font or the size
// changes, never in Paint, and an edit lays out again only the lines it touched, so that a key
// costs the same in a long text as in a short one.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/widestrings.h"
#include "framework/widgets/editcore.h"
#include "framework/widgets/scrollbar.h"

namespace korvane {

class TWideCustomMemo : public TCustomScrollingControl, private TEditCore::IHost {
    PUBLISHED_CLASS(TWideCustomMemo)
public:
    explicit TWideCustomMemo(TComponent* owner);
    ~TWideCustomMemo() override;

    const WideString& Text() const { return FCore.Text(); }
    // Replaces the whole text (line breaks made CR LF; not limited by MaxLength); the caret goes
    // to the start.
    void SetText(const WideString& text);
    // The lines of Text as a list: reading and changing it reads and changes Text. A final CR LF
    // ends the last line and starts no empty one of its own; an empty text has no lines.
    TWideStrings& Lines();

    // Characters (UTF-16 code units) the user may type or paste; 0: no limit.
    int MaxLength() const { return FCore.MaxLength(); }
    void SetMaxLength(int v) { FCore.SetMaxLength(v); }
    // The user may select and copy the text but not change it.
    bool ReadOnly() const { return FCore.ReadOnly(); }
    void SetReadOnly(bool v) { FCore.SetReadOnly(v); }
    // Long lines break at the width (and no horizontal scroll bar shows).
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v);
    // Enter starts a new line (otherwise it goes to the form's default button).
    bool WantReturns() const { return FWantReturns; }
    void SetWantReturns(bool v) { FWantReturns = v; }
    // Tab types a tab character (otherwise it moves the focus on).
    bool WantTabs() const { return FWantTabs; }
    void SetWantTabs(bool v) { FWantTabs = v; }

    int SelStart() const { return FCore.SelStart(); }
    void SetSelStart(int v);
    int SelLength() const { return FCore.SelLength(); }
    void SetSelLength(int v);
    WideString SelText() const { return FCore.SelText(); }
    // Replaces the selection (line breaks made CR LF; MaxLength applies, ReadOnly does not).
    void SetSelText(const WideString& text);
    void SelectAll() { FCore.SelectAll(); }
    void Clear() { SetText(WideString()); }
    void CutToClipboard() { FCore.CutToClipboard(); }
    void CopyToClipboard() { FCore.CopyToClipboard(); }
    void PasteFromClipboard();

    // The caret as (column, line): line counted from 0 in Lines, column in characters from the
    // line's start.
    TPoint CaretPos() const;
    // Rows on screen: the wrapped pieces of the lines, and the first one shown.
    int RowCount() const { return static_cast<int>(FRows.size()); }
    int TopRow() const { return VertScrollBar().Position(); }

    // After every change of the text, by the user or by the program.
    TNotifyEvent OnChange;

    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    bool WantsKey(unsigned short key, TShiftState shift) const override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) override;

    // Where text starts inside the client area, and how far apart rows are.
    TAccRole AccRole() const override { return TAccRole::Edit; }
    TAccStates AccStates() const override;
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Text}; }
    WideString AccText() const override { return FCore.Text(); }
    int AccCaret() const override { return FCore.Caret(); }
    bool AccSetCaret(int offset) override;
    void AccTextSelection(int& start, int& end) const override;
    bool AccSetTextSelection(int start, int end) override;

    static constexpr int kMarginX = 2;
    static constexpr int kMarginY = 1;
    int LineHeight() const;

protected:
    // Fires OnChange; called after every change of Text, whatever caused it.
    virtual void Change();
    void UpdateScrollRanges() override;
    void Scrolled(TScrollBarKind kind, TScrollCode code, int position) override;
    void PaintContent() override;
    void FontChanged() override;

private:
    class TLinesView;
    // One row on screen: characters [Start, Start + Length) of Text, Width pixels wide. LineEnd:
    // a line break or the end of the text follows; otherwise the next row continues the line.
    struct TRow {
        int Start = 0;
        int Length = 0;
        int Width = 0;
        bool LineEnd = true;
    };

    void EditCaretMoved() override;
    void EditTextChanged(int at, int removed, int inserted) override;

    // --- layout ---
    // The width rows are wrapped to (0: no wrapping).
    int WrapWidth() const;
    // Lays out the lines in Text[from, to) anew. `to` stands right after a line break, or at the
    // end of the text with `lastLine` (the line after a final break is then an empty row).
    std::vector<TRow> LayOut(int from, int to, bool lastLine) const;
    void LayOutLine(int from, int to, std::vector<TRow>& rows) const;
    void LayOutAll();
    // The widest row, kept for the horizontal range.
    void MeasureWidest();
    // The advance of a character x pixels from the row's left edge (a tab goes to the next stop),
    // and the pixels from a row's left edge to a caret position in it.
    int Advance(char16_t c, int x) const;
    int XOf(const TRow& row, int index) const;
    // The caret position in a row nearest to x (text pixels from the row's left edge).
    int IndexAtX(const TRow& row, int x) const;
    // The row holding a position: `atRowEnd` picks the end of a wrapped row over the start of the
    // row that continues it.
    int RowOf(int index, bool atRowEnd) const;
    int CaretRow() const { return RowOf(FCore.Caret(), FCaretAtRowEnd); }
    int VisibleRows() const;
    TRect TextArea() const;
    // The position under a point of the control, and whether it ends a wrapped row.
    int IndexAt(TPoint p, bool& atRowEnd) const;
    // Scrolls so that the caret shows, then repaints.
    void ScrollToCaret();
    void SetTopRow(int row);
    // Pixels of text hidden at the left.
    int ScrollX() const { return HorzScrollBar().Position(); }
    // Moves the caret up or down by rows, keeping to the column the vertical moves started at.
    void MoveRows(int delta, bool extend);
    void MoveCaret(int to, bool extend, bool atRowEnd = false);
    void InsertText(WideString s);
    void ResetCaches();

    // --- painting ---
    void PaintRow(TCanvas& c, const TRow& row, int x, int y, bool focused);
    // Text[from, to) of a row whose left edge is at x: the pieces between tabs.
    void DrawRun(TCanvas& c, int x, int y, const TRow& row, int from, int to);

    TEditCore FCore{*this, true};
    std::unique_ptr<TLinesView> FLines;
    bool FWordWrap = true;
    bool FWantReturns = true;
    bool FWantTabs = false;
    std::vector<TRow> FRows;
    int FLayoutWidth = -1;   // the wrap width FRows were laid out for
    int FWidest = 0;         // pixels of the widest row
    bool FCaretAtRowEnd = false;
    int FGoalX = -1;         // column kept by up and down moves, in text pixels; -1 none
    bool FDragging = false;
    bool FForcedReturn = false;  // Ctrl+Enter: a line break even without WantReturns
    // Advances of the first 128 characters in the current font (-1: not measured yet).
    mutable int FAsciiAdvance[128];
    mutable int FTabWidth = 0;
};

// A multi-line Unicode text box.
class TWideMemo : public TWideCustomMemo {
    PUBLISHED_CLASS(TWideMemo)
public:
    explicit TWideMemo(TComponent* owner);
};

namespace memo {
// Makes TWideMemo known to form files.
void Register();
}  // namespace memo

}  // namespace korvane
