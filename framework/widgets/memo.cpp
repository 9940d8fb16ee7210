/*
 * A multi-line text editor whose text, caret and selection live in FCore; the core reports every
 * edit through EditTextChanged and every caret move through EditCaretMoved. All text is kept with
 * CR LF breaks, which WithCrLf enforces on every way in. TLinesView shows that text as a list of
 * lines, rebuilding its line starts lazily after each edit. For display each line is cut into rows
 * (wrapped at WrapWidth when WordWrap is on) with their pixel widths. Only the lines an edit
 * touched are laid out again, so the vertical bar can count rows, the horizontal bar can count
 * pixels up to the widest row, and painting can draw just the rows in view.
 */
#include "framework/widgets/memo.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "framework/controls/clipboard.h"
#include "framework/core/strings.h"
#include "framework/graphics/fonts.h"
#include "framework/widgets/style.h"

namespace korvane {

namespace {

// Every stored line break is exactly these two code units. Offsets throughout (start + 2, end - 2)
// depend on that length.
constexpr std::u16string_view kBreak = u"\r\n";
// A tab stop is eight space widths.
constexpr int kTabStopChars = 8;

// This is the range of high surrogates. A high surrogate followed by a low one is measured as one
// character, never split.
bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Every line break as CR LF: a bare CR or LF becomes the pair.
WideString WithCrLf(const WideString& s) {
    // Text with no CR or LF is returned unchanged.
    if (s.find_first_of(u"\r\n") == WideString::npos) return s;
    WideString out;
    out.reserve(s.size() + 8);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c == u'\r' || c == u'\n') {
            // CR LF, a bare CR and a bare LF each become one CR LF: "a\rb\nc\r\n" becomes
            // "a\r\nb\r\nc\r\n".
            out += kBreak;
            // The LF of a CR LF pair is skipped, so the pair does not become two breaks.
            if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// =============================================================================================
// Lines: a view of the memo's text, one entry per CR LF-ended line.

class TWideCustomMemo::TLinesView : public TWideStrings {
public:
    // The view only reads and writes the memo's text. Its cache of line starts is valid until
    // Forget.
    explicit TLinesView(TWideCustomMemo& memo) : FMemo(memo) {}

    // Called on every text change, so the next read rebuilds the line starts.
    void Forget() { FValid = false; }

    int Count() const override { return static_cast<int>(Starts().size()); }
    WideString Strings(int index) const override {
        Check(index);
        return Text().substr(Starts()[index], End(index) - Starts()[index]);
    }
    void SetStrings(int index, const WideString& s) override {
        Check(index);
        // The line's break is kept. Replace runs WithCrLf, so a string holding breaks becomes
        // several lines.
        Replace(Starts()[index], End(index), s);
    }
    TObject* Objects(int index) const override {
        Check(index);
        // Lines carry no objects or data; the index is still checked so that a bad one throws.
        return nullptr;
    }
    void SetObjects(int index, TObject*) override { Check(index); }
    std::intptr_t Data(int index) const override {
        Check(index);
        return 0;
    }
    void SetData(int index, std::intptr_t) override { Check(index); }

    void Insert(int index, const WideString& s) override {
        const int count = Count();
        if (index < 0 || index > count) Fail(index);
        if (index < count) {
            // Inserting before an existing line puts the new text and a break at that line's
            // start.
            Replace(Starts()[index], Starts()[index], s + WideString(kBreak));
            return;
        }
        // Appended: the last line gets its break first, and the new one ends with one too.
        const WideString& text = Text();
        // This shows whether the last line lacks its break. "a" becomes "a\r\nx\r\n" and "a\r\n"
        // also becomes "a\r\nx\r\n".
        const bool open = !text.empty() && !text.ends_with(kBreak);
        const int at = static_cast<int>(text.size());
        Replace(at, at, (open ? WideString(kBreak) : WideString()) + s + WideString(kBreak));
    }
    void Delete(int index) override {
        Check(index);
        const int start = Starts()[index], end = End(index);
        const int length = static_cast<int>(Text().size());
        if (end + 2 <= length)
            Replace(start, end + 2, WideString());  // the line with its break
        else
            Replace(index > 0 ? start - 2 : start, end, WideString());  // the last line and the break before it
    }
    // Clearing empty text does nothing, so no change is reported for it.
    void Clear() override {
        if (Text().empty()) return;
        FMemo.SetText(WideString());
        Changed();
    }

    // The line holding a text position, counted from 0.
    int LineOf(int index) const {
        const std::vector<int>& starts = Starts();
        const auto it = std::upper_bound(starts.begin(), starts.end(), index);
        return it == starts.begin() ? 0 : static_cast<int>(it - starts.begin()) - 1;
    }
    // A line past the last one starts at the end of the text, where the caret sits after a final
    // break.
    int StartOf(int line) const { return line < Count() ? Starts()[line] : static_cast<int>(Text().size()); }

private:
    const WideString& Text() const { return FMemo.Text(); }

    const std::vector<int>& Starts() const {
        if (FValid) return FStarts;
        // Rebuilding scans the text once for breaks. Empty text has no lines at all.
        const WideString& text = Text();
        FStarts.clear();
        if (!text.empty()) {
            FStarts.push_back(0);
            for (std::size_t at = text.find(kBreak); at != WideString::npos; at = text.find(kBreak, at + 2))
                FStarts.push_back(static_cast<int>(at + 2));
            // A final break ends the last line; it starts no empty one.
            if (FStarts.back() == static_cast<int>(text.size())) FStarts.pop_back();
        }
        FValid = true;
        return FStarts;
    }
    // Where line `index` ends, before its break.
    int End(int index) const {
        const std::vector<int>& starts = Starts();
        // A line that has a next line ends two code units before that line's start.
        if (index + 1 < static_cast<int>(starts.size())) return starts[index + 1] - 2;
        const WideString& text = Text();
        const int length = static_cast<int>(text.size());
        return text.ends_with(kBreak) ? length - 2 : length;
    }
    void Replace(int from, int to, const WideString& s) {
        // The edit is made on a copy and handed to SetText, so the memo sees one whole replacement
        // and lays out from its own report.
        WideString text = Text();
        text.replace(from, to - from, WithCrLf(s));
        FMemo.SetText(text);
        Changed();
    }
    void Check(int index) const {
        if (index < 0 || index >= Count()) Fail(index);
    }
    [[noreturn]] static void Fail(int index) {
        // Out-of-range indices throw with the index in the message, for reads and writes alike.
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    }

    TWideCustomMemo& FMemo;
    mutable std::vector<int> FStarts;
    mutable bool FValid = false;
};

// =============================================================================================
// TWideCustomMemo

DEFINE_CLASS(TWideCustomMemo, TCustomScrollingControl,
    b.Protected()
     .Property("Text", &TWideCustomMemo::Text, &TWideCustomMemo::SetText)
     .Property("MaxLength", &TWideCustomMemo::MaxLength, &TWideCustomMemo::SetMaxLength, 0)
     .Property("ReadOnly", &TWideCustomMemo::ReadOnly, &TWideCustomMemo::SetReadOnly, false)
     .Property("WordWrap", &TWideCustomMemo::WordWrap, &TWideCustomMemo::SetWordWrap, true)
     .Property("WantReturns", &TWideCustomMemo::WantReturns, &TWideCustomMemo::SetWantReturns, true)
     .Property("WantTabs", &TWideCustomMemo::WantTabs, &TWideCustomMemo::SetWantTabs, false)
     .Event("OnChange", &TWideCustomMemo::OnChange))

TWideCustomMemo::TWideCustomMemo(TComponent* owner)
    : TCustomScrollingControl(owner), FLines(std::make_unique<TLinesView>(*this)) {
    // Focus arrives by Tab, and the pointer is a text beam.
    SetTabStop(true);
    SetCursor(crIBeam);
    // The advance caches are cleared before the first layout measures with them.
    ResetCaches();
    LayOutAll();
    // No bars by default. The ranges are still kept, so scroll positions work without visible
    // bars.
    SetScrollBars(ssNone);
    UpdateScrollBars();
}

TWideCustomMemo::~TWideCustomMemo() = default;

TWideStrings& TWideCustomMemo::Lines() { return *FLines; }

void TWideCustomMemo::SetText(const WideString& text) {
    // Text is stored with CR LF breaks. Text that is unchanged after normalizing is not passed on,
    // so setting the same text again reports no change.
    const WideString normal = WithCrLf(text);
    if (normal != FCore.Text()) FCore.SetText(normal);
}

void TWideCustomMemo::SetSelStart(int v) {
    // A caret placed by position sits at the start of a row, not at the end of the row before it.
    FCaretAtRowEnd = false;
    FCore.Select(v, v);
}

void TWideCustomMemo::SetSelLength(int v) {
    const int start = SelStart(), len = FCore.Length();
    // The end is clamped without forming start + v, so huge values cannot overflow. With start 5
    // and length 10, v = 100 gives 10, v = -7 gives 0, and v = -2 gives 3, a backward selection.
    const int end = v >= len - start ? len : v <= -start ? 0 : start + v;
    FCore.Select(start, end);
}

void TWideCustomMemo::SetSelText(const WideString& text) { FCore.Replace(WithCrLf(text)); }

void TWideCustomMemo::PasteFromClipboard() {
    if (ReadOnly()) return;
    // Pasted breaks are normalized like typed ones. An empty clipboard text changes nothing.
    const WideString s = WithCrLf(WideClipboard().AsWideText());
    if (!s.empty()) FCore.Replace(s);
}

void TWideCustomMemo::SetWordWrap(bool v) {
    if (v == FWordWrap) return;
    FWordWrap = v;
    // Row breaks depend on whether wrapping is on, so every line is laid out again.
    LayOutAll();
    UpdateScrollBars();
    ScrollToCaret();
}

TPoint TWideCustomMemo::CaretPos() const {
    const int caret = FCore.Caret();
    const int line = FLines->LineOf(caret);
    // The column counts UTF-16 code units from the line start. With "ab\r\ncd" and the caret at 5,
    // it gives (1, 1).
    return {caret - FLines->StartOf(line), line};
}

void TWideCustomMemo::Change() { OnChange(this); }

// --- the core's reports -----------------------------------------------------------------------

void TWideCustomMemo::EditCaretMoved() {
    // A caret move by any means ends the column remembered for Up and Down.
    FGoalX = -1;
    ScrollToCaret();
    AccNotifyCaret(this, FCore.Caret());
}

TAccStates TWideCustomMemo::AccStates() const {
    TAccStates s = TCustomScrollingControl::AccStates() + TAccStates{TAccState::MultiLine};
    // A memo is always reported as multi-line, and as either read-only or editable, never both.
    s << (FCore.ReadOnly() ? TAccState::ReadOnly : TAccState::Editable);
    return s;
}

bool TWideCustomMemo::AccSetCaret(int offset) {
    // Accessibility can place the caret anywhere. The core receives the offset as given.
    FCore.Select(offset, offset);
    return true;
}

void TWideCustomMemo::AccTextSelection(int& start, int& end) const {
    start = FCore.SelStart();
    end = FCore.SelEnd();
}

bool TWideCustomMemo::AccSetTextSelection(int start, int end) {
    // The selection runs from start to end as given.
    FCore.Select(start, end);
    return true;
}

void TWideCustomMemo::EditTextChanged(int at, int removed, int inserted) {
    // Listeners hear the edit in the core's own terms, before the layout is brought up to date.
    AccNotifyText(this, at, removed, inserted);
    FLines->Forget();
    FCaretAtRowEnd = false;
    FGoalX = -1;
    const int delta = inserted - removed;
    // at, removed and inserted describe the old text, and the core already holds the new one, so
    // the old length is the new length minus delta.
    const int oldLength = FCore.Length() - delta;
    // With no rows yet, or when the whole text was replaced, a full layout costs no more than a
    // partial one.
    if (FRows.empty() || (at == 0 && removed == oldLength)) {
        LayOutAll();
    } else {
        // Only the lines the change touched are laid out again; the rows after them move.
        int first = RowOf(at, false);
        while (first > 0 && !FRows[first - 1].LineEnd) --first;
        // FRows still holds old positions, so the end of the removed text is looked up in old
        // coordinates.
        int last = RowOf(at + removed, false);
        while (!FRows[last].LineEnd) ++last;
        const int from = FRows[first].Start;
        const bool toEnd = last + 1 == RowCount();
        const int to = (toEnd ? oldLength : FRows[last].Start + FRows[last].Length + 2) + delta;
        std::vector<TRow> rows = LayOut(from, to, toEnd);
        // The widest row is looked for again only when it was among the rows replaced.
        bool widestGone = false;
        for (int r = first; r <= last; ++r) widestGone = widestGone || FRows[r].Width >= FWidest;
        int widestNew = 0;
        for (const TRow& row : rows) widestNew = std::max(widestNew, row.Width);
        // Rows after the span keep their layout. Only their starts move by the length change.
        for (auto it = FRows.begin() + last + 1; it != FRows.end(); ++it) it->Start += delta;
        FRows.erase(FRows.begin() + first, FRows.begin() + last + 1);
        FRows.insert(FRows.begin() + first, rows.begin(), rows.end());
        // The widest row is scanned for again only when a replaced row may have been the widest
        // and no new row is at least as wide.
        if (widestNew >= FWidest)
            FWidest = widestNew;
        else if (widestGone)
            MeasureWidest();
    }
    // The scroll ranges, caret position and OnChange come after the rows are consistent, so an
    // OnChange handler sees finished layout.
    UpdateScrollBars();
    ScrollToCaret();
    Change();
}

// --- layout ---------------------------------------------------------------------------------

void TWideCustomMemo::ResetCaches() {
    // -1 marks an ASCII advance not yet measured, and a tab width of 0 means not yet measured. A
    // new font must clear both.
    std::fill(std::begin(FAsciiAdvance), std::end(FAsciiAdvance), -1);
    FTabWidth = 0;
}

// At least 1, so dividing by the line height is always defined.
int TWideCustomMemo::LineHeight() const { return std::max(1, Font().Instance().CellHeight()); }

int TWideCustomMemo::WrapWidth() const {
    // Zero means no wrapping: LayOutLine checks width > 0.
    if (!FWordWrap) return 0;
    // Room for the caret after the last character of a full row.
    return std::max(1, ClientArea().Width() - 2 * kMarginX - 1);
}

int TWideCustomMemo::Advance(char16_t c, int x) const {
    if (c == u'\t') {
        if (FTabWidth == 0) FTabWidth = std::max(1, kTabStopChars * Advance(u' ', 0));
        // A tab reaches the next stop: with stops every 56 pixels and x at 20, it is 36 wide. At x
        // 56 it is a full 56.
        return FTabWidth - x % FTabWidth;
    }
    if (c < 128) {
        int& cached = FAsciiAdvance[c];
        // Each ASCII width is measured once per font. Other characters are measured every time.
        if (cached < 0) cached = Font().Instance().TextWidth(std::u16string_view(&c, 1));
        return cached;
    }
    return Font().Instance().TextWidth(std::u16string_view(&c, 1));
}

void TWideCustomMemo::LayOutLine(int from, int to, std::vector<TRow>& rows) const {
    const WideString& text = FCore.Text();
    const int width = WrapWidth();
    const TFontInstance& face = Font().Instance();
    // The advance of the character (or surrogate pair) at i, and where the next one starts.
    auto step = [&](int i, int x, int& next) {
        // A surrogate pair is measured together and counted as two code units. A lone surrogate is
        // measured alone.
        if (IsHigh(text[i]) && i + 1 < to && IsLow(text[i + 1])) {
            next = i + 2;
            return face.TextWidth(std::u16string_view(text).substr(i, 2));
        }
        next = i + 1;
        return Advance(text[i], x);
    };
    int rowStart = from, x = 0, breakAt = -1;
    for (int i = from; i < to;) {
        int next;
        const int advance = step(i, x, next);
        if (IsSpaceOrTab(text[i])) {
            // Blanks may hang past the edge: a row breaks after them, never before.
            x += advance;
            breakAt = next;
            i = next;
            continue;
        }
        // i > rowStart keeps at least one character per row, so a character wider than the wrap
        // width gets a row to itself.
        if (width > 0 && x + advance > width && i > rowStart) {
            // The break goes after the last blank run when one is in this row. Otherwise the word
            // is cut before the character that overflows.
            const int cut = breakAt > rowStart ? breakAt : i;
            rows.push_back({rowStart, cut - rowStart, 0, false});
            rowStart = cut;
            breakAt = -1;
            // The row's width, and x again from the new row's start.
            x = 0;
            // x is recounted from the new row start rather than subtracted, because tab widths
            // depend on x. With 10-pixel characters and width 50, "abc def" gives rows "abc " and
            // "def", and "d" restarts at x 0.
            for (int j = rowStart; j < i;) {
                int n;
                x += step(j, x, n);
                j = n;
            }
            // The cut row's width includes the blanks it ends with.
            rows.back().Width = XOf(rows.back(), cut);
        }
        x += advance;
        i = next;
    }
    // The last row of every line is marked as line end, so an empty line still gets one row of
    // length 0.
    rows.push_back({rowStart, to - rowStart, x, true});
}

std::vector<TWideCustomMemo::TRow> TWideCustomMemo::LayOut(int from, int to, bool lastLine) const {
    const WideString& text = FCore.Text();
    std::vector<TRow> rows;
    int pos = from;
    for (;;) {
        // Each break found inside the span ends one line, which is laid out on its own.
        const std::size_t found = text.find(kBreak, pos);
        if (found == WideString::npos || static_cast<int>(found) >= to) {
            LayOutLine(pos, to, rows);
            break;
        }
        LayOutLine(pos, static_cast<int>(found), rows);
        pos = static_cast<int>(found) + 2;
        // The line after the span's last break belongs to the rows that follow the span, unless
        // the span ends the text: then it is the empty last line.
        if (pos >= to && !lastLine) break;
    }
    return rows;
}

void TWideCustomMemo::LayOutAll() {
    // The whole text ends the text, so a final break gives an empty last line.
    FRows = LayOut(0, FCore.Length(), true);
    // The width used is recorded, so UpdateScrollRanges lays out again once the client area's
    // width changes.
    FLayoutWidth = WrapWidth();
    MeasureWidest();
}

void TWideCustomMemo::MeasureWidest() {
    FWidest = 0;
    for (const TRow& row : FRows) FWidest = std::max(FWidest, row.Width);
}

int TWideCustomMemo::XOf(const TRow& row, int index) const {
    const WideString& text = FCore.Text();
    // Indices past the row's end are clamped to it, so a caret on the break measures as the row's
    // end.
    const int end = std::min(index, row.Start + row.Length);
    // x is summed from the row's start so tabs find their stops.
    int x = 0;
    for (int i = row.Start; i < end;) {
        if (IsHigh(text[i]) && i + 1 < end && IsLow(text[i + 1])) {
            x += Font().Instance().TextWidth(std::u16string_view(text).substr(i, 2));
            i += 2;
        } else {
            x += Advance(text[i], x);
            ++i;
        }
    }
    return x;
}

int TWideCustomMemo::IndexAtX(const TRow& row, int x) const {
    const WideString& text = FCore.Text();
    const int end = row.Start + row.Length;
    int at = row.Start, left = 0;
    while (at < end) {
        const int next = IsHigh(text[at]) && at + 1 < end && IsLow(text[at + 1]) ? at + 2 : at + 1;
        const int right = left + (next == at + 2 ? Font().Instance().TextWidth(std::u16string_view(text).substr(at, 2))
                                                 : Advance(text[at], left));
        // Past the middle of a character the caret goes after it.
        if (x < left + (right - left + 1) / 2) break;
        left = right;
        at = next;
    }
    return at;
}

int TWideCustomMemo::RowOf(int index, bool atRowEnd) const {
    const auto it = std::upper_bound(FRows.begin(), FRows.end(), index,
                                     [](int i, const TRow& row) { return i < row.Start; });
    // This is the last row starting at or before the index.
    int row = it == FRows.begin() ? 0 : static_cast<int>(it - FRows.begin()) - 1;
    // An index at the start of a wrapped continuation row is also the end of the row before it.
    // With atRowEnd set, the caret is shown on that earlier row.
    if (atRowEnd && row > 0 && index == FRows[row].Start && !FRows[row - 1].LineEnd) --row;
    return row;
}

TRect TWideCustomMemo::TextArea() const { return ClientArea(); }

// The top margin is taken off, and at least one row always counts as visible.
int TWideCustomMemo::VisibleRows() const { return std::max(1, (TextArea().Height() - kMarginY) / LineHeight()); }

int TWideCustomMemo::IndexAt(TPoint p, bool& atRowEnd) const {
    const TRect area = TextArea();
    const int dy = p.Y - area.Top - kMarginY;
    const int lh = LineHeight();
    // The division rounds toward minus infinity, so a point just above the text (dy -1) is one row
    // up, not row 0 of the view.
    const int offset = dy >= 0 ? dy / lh : -((-dy + lh - 1) / lh);
    // The sum is formed in long long and clamped to existing rows, so points far above or below
    // reach the first or last row.
    const int row = static_cast<int>(std::clamp<long long>(static_cast<long long>(TopRow()) + offset, 0, RowCount() - 1));
    const TRow& r = FRows[row];
    const int index = IndexAtX(r, p.X - area.Left - kMarginX + ScrollX());
    // A click past the end of a wrapped row keeps the caret on that row rather than the next one.
    atRowEnd = !r.LineEnd && index == r.Start + r.Length;
    return index;
}

void TWideCustomMemo::UpdateScrollRanges() {
    // A resize that changes the wrap width relays every line before the ranges are set.
    if (WrapWidth() != FLayoutWidth) LayOutAll();
    const int page = VisibleRows();
    TScrollBarPart& vert = VertScrollBar();
    // Vertical positions are top rows, measured in rows. Horizontal positions are pixels.
    vert.SetParams(0, RowCount() - 1, page);
    vert.SetSmallChange(1);
    vert.SetLargeChange(std::max(1, page - 1));
    TScrollBarPart& horz = HorzScrollBar();
    const int visible = std::max(1, TextArea().Width() - 2 * kMarginX);
    // One pixel more than the widest row, for the caret after its last character.
    horz.SetParams(0, FWidest, visible);
    // One horizontal step is the width of an 'x'.
    horz.SetSmallChange(std::max(1, Advance(u'x', 0)));
    horz.SetLargeChange(visible);
}

// No position is cached here, so a scroll only needs a repaint.
void TWideCustomMemo::Scrolled(TScrollBarKind, TScrollCode, int) { Invalidate(); }

void TWideCustomMemo::SetTopRow(int row) {
    VertScrollBar().SetPosition(row);
    Invalidate();
}

void TWideCustomMemo::ScrollToCaret() {
    const int row = CaretRow(), page = VisibleRows(), top = TopRow();
    if (row < top)
        SetTopRow(row);
    else if (row >= top + page)
        SetTopRow(row - page + 1);
    // After the vertical part, the caret's row is known to be in view, and the horizontal part
    // brings its x into view.
    const int x = XOf(FRows[row], FCore.Caret());
    const int visible = std::max(1, TextArea().Width() - 2 * kMarginX);
    int scroll = ScrollX();
    if (x < scroll) scroll = x;
    // A caret right of the view sits on the last visible pixel: x 300 with 200 visible gives
    // scroll 101.
    if (x > scroll + visible - 1) scroll = x - visible + 1;
    HorzScrollBar().SetPosition(scroll);
    Invalidate();
}

void TWideCustomMemo::FontChanged() {
    TCustomScrollingControl::FontChanged();
    // Cached advances belong to the old font, so they are cleared before the relayout.
    ResetCaches();
    LayOutAll();
    UpdateScrollBars();
    ScrollToCaret();
}

// --- keyboard -------------------------------------------------------------------------------

void TWideCustomMemo::MoveCaret(int to, bool extend, bool atRowEnd) {
    // This checks whether the call changes neither the caret nor the selection.
    const bool sameSpot = to == FCore.Caret() && (extend || FCore.SelLength() == 0);
    const bool affinityChanged = atRowEnd != FCaretAtRowEnd;
    FCaretAtRowEnd = atRowEnd;
    FCore.MoveCaret(to, extend);
    // The same position on another row (the end of one, the start of the next) moves no text.
    if (sameSpot && affinityChanged) ScrollToCaret();
}

void TWideCustomMemo::MoveRows(int delta, bool extend) {
    const int row = CaretRow();
    // The goal column survives a run of vertical moves, so moving down through a short line
    // returns to the same column on a longer one.
    const int goal = FGoalX >= 0 ? FGoalX : XOf(FRows[row], FCore.Caret());
    // A move past the first or last row stops there.
    const int target = std::clamp(row + delta, 0, RowCount() - 1);
    const TRow& r = FRows[target];
    const int index = IndexAtX(r, goal);
    // Landing on the end of a wrapped row keeps the caret on that row.
    MoveCaret(index, extend, !r.LineEnd && index == r.Start + r.Length);
    // This is set after MoveCaret, since EditCaretMoved sets it to -1.
    FGoalX = goal;  // kept for the next vertical move
}

void TWideCustomMemo::InsertText(WideString s) { FCore.Replace(std::move(s)); }

bool TWideCustomMemo::WantsKey(unsigned short key, TShiftState shift) const {
    // Ctrl+Enter is always taken, to break a line even without WantReturns.
    if (key == VK_RETURN) return FWantReturns || shift.Contains(ssCtrl);
    // Tab is taken only when it would insert, so otherwise it moves the focus.
    if (key == VK_TAB) return FWantTabs && !shift.Contains(ssCtrl) && !ReadOnly();
    return TCustomScrollingControl::WantsKey(key, shift);
}

void TWideCustomMemo::KeyDown(unsigned short& key, TShiftState shift) {
    TCustomScrollingControl::KeyDown(key, shift);
    // Alt combinations are left to menus and accelerators.
    if (key == 0 || shift.Contains(ssAlt)) return;
    const bool ctrl = shift.Contains(ssCtrl), extend = shift.Contains(ssShift);
    const int caret = FCore.Caret();
    // Without Shift, a selection collapses to its edge on Left and Right instead of moving.
    const bool collapse = !extend && SelLength() > 0;
    // The goal column is read before any move in the switch can clear it, and Up, Down and the
    // page keys put it back.
    const int goal = FGoalX;
    switch (key) {
        case 'A':
        case 'C':
        case 'X':
        case 'V':
            // The plain letters are typed characters and are left for KeyPress.
            if (!ctrl) return;
            if (key == 'A') SelectAll();
            if (key == 'C') CopyToClipboard();
            if (key == 'X') CutToClipboard();
            if (key == 'V') PasteFromClipboard();
            break;
        case VK_INSERT:
            // Ctrl+Insert copies and Shift+Insert pastes.
            if (ctrl) CopyToClipboard();
            else if (extend) PasteFromClipboard();
            break;
        case VK_DELETE:
            // Shift+Delete cuts. Otherwise one character after the caret is deleted.
            if (extend) CutToClipboard();
            else FCore.DeleteChar(true);
            break;
        case VK_LEFT:
            MoveCaret(ctrl ? FCore.PrevWord(caret) : collapse ? SelStart() : FCore.Prev(caret), extend);
            break;
        case VK_RIGHT:
            MoveCaret(ctrl ? FCore.NextWord(caret) : collapse ? FCore.SelEnd() : FCore.Next(caret), extend);
            break;
        case VK_UP:
        case VK_DOWN:
            FGoalX = goal;
            MoveRows(key == VK_UP ? -1 : 1, extend);
            break;
        case VK_PRIOR:
        case VK_NEXT: {
            // The view moves by a page, and the caret with it.
            const int page = std::max(1, VisibleRows() - 1) * (key == VK_PRIOR ? -1 : 1);
            FGoalX = goal;
            // The view moves first and the caret follows by the same number of rows, keeping its
            // place on screen.
            SetTopRow(TopRow() + page);
            MoveRows(page, extend);
            break;
        }
        case VK_HOME:
            if (ctrl) MoveCaret(0, extend);
            else MoveCaret(FRows[CaretRow()].Start, extend);
            break;
        case VK_END:
            if (ctrl) {
                MoveCaret(FCore.Length(), extend);
            } else {
                const TRow& row = FRows[CaretRow()];
                // End on a wrapped row stays at the end of that row rather than the start of the
                // next.
                MoveCaret(row.Start + row.Length, extend, !row.LineEnd);
            }
            break;
        case VK_RETURN:
            // A plain Enter is left to arrive as character 13 in KeyPress.
            if (!ctrl) return;
            {
                // Ctrl+Enter breaks the line whatever WantReturns says, through KeyPress so that
                // a subclass's limits apply.
                char16_t ch = 13;
                FForcedReturn = true;
                KeyPress(ch);
                FForcedReturn = false;
            }
            break;
        case VK_TAB: {
            char16_t ch = 9;
            // Tab is inserted through KeyPress, which checks WantTabs.
            KeyPress(ch);
            break;
        }
        // Keys not handled here are left unconsumed.
        default: return;
    }
    key = 0;  // acted on: no character follows
}

void TWideCustomMemo::KeyPress(char16_t& key) {
    TCustomScrollingControl::KeyPress(key);
    if (key == 0) return;
    if (key == 8) {
        // Backspace is handled before the ReadOnly check, and goes to DeleteChar with false.
        FCore.DeleteChar(false);
        return;
    }
    if (ReadOnly()) return;
    if (key == 13) {
        // Enter inserts a full CR LF break.
        if (FWantReturns || FForcedReturn) InsertText(WideString(kBreak));
        return;
    }
    if (key == 9) {
        if (FWantTabs) InsertText(u"\t");
        return;
    }
    // Other control characters and DEL are not inserted.
    if (key < 32 || key == 127) return;
    InsertText(WideString(1, key));
}

// --- mouse ----------------------------------------------------------------------------------

void TWideCustomMemo::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    const TPoint p{x, y};
    // A press on a visible scroll bar goes only to the base.
    const bool onBar = (ScrollBarShown(sbVertical) && VertScrollBar().BoundsRect().Contains(p)) ||
                       (ScrollBarShown(sbHorizontal) && HorzScrollBar().BoundsRect().Contains(p));
    if (!onBar && button == mbLeft) {
        // The form focuses only tab stops on a click; a memo takes the focus regardless.
        if (!Focused() && CanFocus()) SetFocus();
        bool atRowEnd = false;
        const int index = IndexAt(p, atRowEnd);
        // A double click selects the word at the point.
        if (shift.Contains(ssDouble)) {
            FCaretAtRowEnd = false;
            FCore.SelectWordAt(index);
        } else {
            MoveCaret(index, shift.Contains(ssShift), atRowEnd);
            // Later moves extend the selection until the left button is released.
            FDragging = true;
        }
    }
    TCustomScrollingControl::MouseDown(button, shift, x, y);
}

void TWideCustomMemo::MouseMove(TShiftState shift, int x, int y) {
    if (FDragging) {
        // Beyond the top or the bottom the rows there are reached, and the view follows.
        bool atRowEnd = false;
        const int index = IndexAt({x, y}, atRowEnd);
        // Each move extends from the anchor placed at the press, and MoveCaret's caret report
        // scrolls the view along.
        MoveCaret(index, true, atRowEnd);
    }
    TCustomScrollingControl::MouseMove(shift, x, y);
}

void TWideCustomMemo::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Any left release ends the drag, wherever the press began.
    if (button == mbLeft) FDragging = false;
    TCustomScrollingControl::MouseUp(button, shift, x, y);
}

bool TWideCustomMemo::MouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos) {
    if (TCustomScrollingControl::MouseWheel(shift, wheelDelta, mousePos)) return true;
    // Without a vertical bar the wheel still scrolls the rows.
    if (shift.Contains(ssShift) || ScrollBarShown(sbVertical)) return false;
    return VertScrollBar().MouseWheel(shift, wheelDelta);
}

// --- painting -------------------------------------------------------------------------------

void TWideCustomMemo::DrawRun(TCanvas& c, int x, int y, const TRow& row, int from, int to) {
    const WideString& text = FCore.Text();
    int runX = XOf(row, from);
    int runStart = from;
    for (int i = from; i <= to; ++i) {
        // Text is drawn in runs between tabs. Each run starts at its own x, so the tabs land on
        // their stops.
        if (i < to && text[i] != u'\t') continue;
        if (i > runStart) c.TextOut(x + runX, y, text.substr(runStart, i - runStart));
        if (i == to) break;
        // The next run starts after the tab at its measured x: in "a\tb", "b" is drawn at XOf of
        // index 2.
        runX = XOf(row, i + 1);
        runStart = i + 1;
    }
}

void TWideCustomMemo::PaintRow(TCanvas& c, const TRow& row, int x, int y, bool focused) {
    const int rowEnd = row.Start + row.Length;
    c.Brush().SetStyle(bsClear);
    // All text is drawn first in the normal colour. The selected part is then painted over it.
    c.Font().SetColor(EffectivelyEnabled() ? Font().Color() : clGrayText);
    DrawRun(c, x, y, row, row.Start, rowEnd);
    // The selection shows only while the memo has focus.
    if (!focused || SelLength() == 0) return;
    const int from = std::max(SelStart(), row.Start), to = std::min(FCore.SelEnd(), rowEnd);
    // A selected line break shows as a blank's width after the row.
    const bool breakSelected = row.LineEnd && rowEnd < FCore.Length() && FCore.SelEnd() > rowEnd &&
                               SelStart() <= rowEnd;
    if (from >= to && !breakSelected) return;
    const int left = x + XOf(row, std::min(from, rowEnd));
    // When only the break is selected, from and to meet, and the band is just one blank wide after
    // the row.
    const int right = x + XOf(row, std::max(from, to)) + (breakSelected ? Advance(u' ', 0) : 0);
    c.Brush().SetColor(clHighlight);
    c.FillRect({left, y, right, y + LineHeight()});
    c.Brush().SetStyle(bsClear);
    c.Font().SetColor(clHighlightText);
    // The selected text is drawn again over the band in the highlight colour.
    if (from < to) DrawRun(c, x, y, row, from, to);
}

void TWideCustomMemo::PaintContent() {
    TCanvas& c = Canvas();
    const TRect area = TextArea();
    CurrentStyle().FillDisabledTextBox(c, area, Color(), EffectivelyEnabled());
    const int lh = LineHeight();
    const int x = area.Left + kMarginX - ScrollX(), top = area.Top + kMarginY;
    const bool focused = Focused();
    const int first = TopRow();
    // One more row than fits whole is drawn, for the partly visible row at the bottom, and never
    // more than exist.
    const int last = std::min(RowCount(), first + (area.Height() + lh - 1) / lh + 1);
    for (int r = first; r < last; ++r) PaintRow(c, FRows[r], x, top + (r - first) * lh, focused);
    if (focused) {
        const int row = CaretRow();
        // The caret is drawn as a one-line-high vertical line in the font colour, and only when
        // its row is in view.
        if (row >= first && row < last) {
            const int cx = x + XOf(FRows[row], FCore.Caret());
            const int y = top + (row - first) * lh;
            c.Pen().SetColor(Font().Color());
            c.MoveTo(cx, y);
            c.LineTo(cx, y + lh);
        }
    }
}

// =============================================================================================

DEFINE_CLASS(TWideMemo, TWideCustomMemo,
    b.Publish({"Align", "Anchors", "Color", "Ctl3D", "Enabled", "Font", "Hint", "MaxLength", "ParentCtl3D",
               "ParentFont", "ReadOnly", "ShowHint", "TabOrder", "Text", "Visible", "WantReturns", "WantTabs",
               "WordWrap", "OnChange", "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress",
               "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp"});
    b.Publish({"ScrollBars"}).Default(ssNone);
    b.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
     .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
     .Property("Cursor", &TControl::Cursor, &TControl::SetCursor, crIBeam))

TWideMemo::TWideMemo(TComponent* owner) : TWideCustomMemo(owner) {}

namespace memo {
// Registering TWideMemo lets form files create it by class name.
void Register() { RegisterClasses({&TWideMemo::StaticClass()}); }
}  // namespace memo

}  // namespace korvane
