/*
 * Implements the edit core's steps over a UTF-16 string whose positions are code-unit indices;
 * each position it stores or returns is clamped so that it never falls between the CR and the LF
 * of a line break when line breaks are on. Text changes go through SetText or Replace, which
 * report the replaced range to the host. Caret-only moves go through Select, which reports only
 * when an end really moved. Word steps and double-click selection group characters by KindOf into
 * runs of one kind.
 */
#include "framework/widgets/editcore.h"

#include <algorithm>

#include "framework/controls/clipboard.h"

namespace korvane {

namespace {

// The halves of a surrogate pair: Prev and Next step over a low unit that follows a high one as a
// single character.
bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// What a double click or a word step sees: runs of one kind make a word.
enum class TCharKind { Blank, Break, Word, Mark };

// Every code unit from 0xC0 up counts as Word, so letters beyond ASCII join words; "a-b" gives
// Word, Mark, Word, which are three runs.
TCharKind KindOf(char16_t c) {
    if (c == u' ' || c == u'\t' || c == 0xA0) return TCharKind::Blank;
    if (c == u'\r' || c == u'\n') return TCharKind::Break;
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c >= 0xC0)
        return TCharKind::Word;
    return TCharKind::Mark;
}

}  // namespace

// True only between the CR and the LF of a pair, and only when the text has line breaks.
bool TEditCore::InsideBreak(int i) const {
    return FLineBreaks && i > 0 && i < Length() && FText[i - 1] == u'\r' && FText[i] == u'\n';
}

// With text "a\r\nb", position 2 lies inside the pair and becomes 1, before the CR.
int TEditCore::Clamp(int i) const {
    i = std::clamp(i, 0, Length());
    return InsideBreak(i) ? i - 1 : i;
}

void TEditCore::SetText(const WideString& text) {
    const int removed = Length();
    FText = text;
    FAnchor = FCaret = 0;
    // The whole old text counts as removed, so the host re-lays out everything.
    FHost.EditTextChanged(0, removed, Length());
}

void TEditCore::Select(int anchor, int caret) {
    anchor = Clamp(anchor);
    caret = Clamp(caret);
    // Without this, an unchanged selection would still make the host re-lay out and send a caret
    // notice.
    if (anchor == FAnchor && caret == FCaret) return;
    FAnchor = anchor;
    FCaret = caret;
    FHost.EditCaretMoved();
}

void TEditCore::MoveCaret(int to, bool extend) { Select(extend ? FAnchor : to, to); }

bool TEditCore::Replace(WideString s) {
    const int start = SelStart(), len = SelLength();
    if (FMaxLength > 0) {
        // For example, MaxLength 10, length 8 and a selection of 3 leave room for 5 units.
        const int room = std::max(0, FMaxLength - (Length() - len));
        if (static_cast<int>(s.size()) > room) {
            // Taken before the resize, which may empty `s`; an empty `s` (a deletion) is never
            // refused.
            const bool typed = !s.empty();
            s.resize(room);
            // Never keep half of a surrogate pair or of a line break.
            if (!s.empty() && (IsHigh(s.back()) || (FLineBreaks && s.back() == u'\r'))) s.pop_back();
            if (typed && s.empty()) return false;  // no room: the input is refused, the selection kept
        }
    }
    if (len == 0 && s.empty()) return false;
    FText.replace(start, len, s);
    FAnchor = FCaret = start + static_cast<int>(s.size());
    FHost.EditTextChanged(start, len, static_cast<int>(s.size()));
    return true;
}

void TEditCore::DeleteChar(bool forward) {
    if (FReadOnly) return;
    if (SelLength() == 0) {
        // With no selection, the caret steps one character from itself, so Replace removes exactly
        // that character, or a whole surrogate or CR LF pair; at the text's edge nothing is
        // selected and Replace changes nothing.
        FAnchor = FCaret;
        FCaret = forward ? Next(FCaret) : Prev(FCaret);
    }
    Replace(WideString());
}

int TEditCore::Prev(int i) const {
    if (i <= 0) return 0;
    --i;
    if (i > 0 && ((IsLow(FText[i]) && IsHigh(FText[i - 1])) || InsideBreak(i))) --i;
    return i;
}

int TEditCore::Next(int i) const {
    const int len = Length();
    if (i >= len) return len;
    ++i;
    if (i < len && ((IsLow(FText[i]) && IsHigh(FText[i - 1])) || InsideBreak(i))) ++i;
    return i;
}

int TEditCore::PrevWord(int i) const {
    i = Clamp(i);
    // Back over blanks, then over the run before them; a line break is a stop of its own.
    while (i > 0 && KindOf(FText[i - 1]) == TCharKind::Blank) --i;
    // Prev steps back over the whole CR LF, so the break stops the step on its own.
    if (i > 0 && KindOf(FText[i - 1]) == TCharKind::Break) return Prev(i);
    if (i == 0) return 0;
    const TCharKind kind = KindOf(FText[i - 1]);
    while (i > 0 && KindOf(FText[i - 1]) == kind) --i;
    return i;
}

int TEditCore::NextWord(int i) const {
    const int len = Length();
    i = Clamp(i);
    if (i < len && KindOf(FText[i]) == TCharKind::Break) return Next(i);
    if (i < len && KindOf(FText[i]) != TCharKind::Blank) {
        const TCharKind kind = KindOf(FText[i]);
        while (i < len && KindOf(FText[i]) == kind) ++i;
    }
    while (i < len && KindOf(FText[i]) == TCharKind::Blank) ++i;
    return i;
}

void TEditCore::SelectWordAt(int i) {
    const int len = Length();
    i = Clamp(i);
    // At the end of a run (of a line, of the text) the word is the one before.
    if (i > 0 && (i == len || KindOf(FText[i]) == TCharKind::Break)) --i;
    if (len == 0 || KindOf(FText[i]) == TCharKind::Break) {
        Select(i, i);
        return;
    }
    const TCharKind kind = KindOf(FText[i]);
    int from = i, to = i;
    while (from > 0 && KindOf(FText[from - 1]) == kind) --from;
    while (to < len && KindOf(FText[to]) == kind) ++to;
    Select(from, to);
}

void TEditCore::CopyToClipboard() const {
    if (SelLength() > 0) WideClipboard().SetAsWideText(SelText());
}

void TEditCore::CutToClipboard() {
    if (FReadOnly || SelLength() == 0) return;
    CopyToClipboard();
    Replace(WideString());
}

}  // namespace korvane
