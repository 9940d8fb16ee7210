// The editing the single-line edit and the memo share: one UTF-16 text, a caret and a selection,
// MaxLength and ReadOnly, replacing the selection, stepping by characters and words, and the
// clipboard. It knows nothing of pixels: the control around it lays the text out and draws it,
// and hears through its host interface what moved and what changed.
//
// A character step never splits a surrogate pair, nor (in a text with line breaks) the CR LF
// pair that ends a line.
#pragma once

#include "framework/core/types.h"

namespace korvane {

class TEditCore {
public:
    class IHost {
    public:
        virtual ~IHost() = default;
        // The caret or the selection moved; the text is the same.
        virtual void EditCaretMoved() = 0;
        // The characters [at, at + removed) were replaced by `inserted` new ones and the caret
        // moved. The host lays the text out again, then fires its change event.
        virtual void EditTextChanged(int at, int removed, int inserted) = 0;
    };

    // `lineBreaks`: the text holds lines ended by CR LF, stepped over as one character.
    TEditCore(IHost& host, bool lineBreaks) : FHost(host), FLineBreaks(lineBreaks) {}
    TEditCore(const TEditCore&) = delete;
    TEditCore& operator=(const TEditCore&) = delete;

    const WideString& Text() const { return FText; }
    int Length() const { return static_cast<int>(FText.size()); }
    // Replaces the whole text (not limited by MaxLength); the caret goes to 0.
    void SetText(const WideString& text);

    // Characters (UTF-16 code units) the user may type or paste; 0 = no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int v) { FMaxLength = v < 0 ? 0 : v; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool v) { FReadOnly = v; }

    // The caret is the moving end of the selection, the anchor its fixed end.
    int Caret() const { return FCaret; }
    int Anchor() const { return FAnchor; }
    int SelStart() const { return FAnchor < FCaret ? FAnchor : FCaret; }
    int SelLength() const { return FAnchor < FCaret ? FCaret - FAnchor : FAnchor - FCaret; }
    int SelEnd() const { return SelStart() + SelLength(); }
    WideString SelText() const { return FText.substr(SelStart(), SelLength()); }
    // Places both ends (each clamped to the text and kept off the middle of a CR LF pair).
    void Select(int anchor, int caret);
    // Moves the caret; `extend` keeps the anchor where it is.
    void MoveCaret(int to, bool extend);
    void SelectAll() { Select(0, Length()); }

    // Replaces the selection by `s`, cut to the room MaxLength leaves (never inside a surrogate
    // or a CR LF pair); ReadOnly does not apply. A typed text that finds no room at all is
    // refused and the selection kept. False when nothing changed.
    bool Replace(WideString s);
    // Backspace or Delete: the selection, or the character before or after the caret.
    void DeleteChar(bool forward);

    // Character and word steps from a position.
    int Prev(int i) const;
    int Next(int i) const;
    // The start of the word before `i`, and the start of the word after it (Ctrl+Left, Right).
    int PrevWord(int i) const;
    int NextWord(int i) const;
    // Selects the word (or the run of spaces or punctuation) at a position: a double click.
    void SelectWordAt(int i);

    // The selection to the clipboard; cutting also removes it unless ReadOnly. Pasting is the
    // control's: it decides which part of the clipboard text it takes, then calls Replace.
    void CopyToClipboard() const;
    void CutToClipboard();

private:
    int Clamp(int i) const;
    bool InsideBreak(int i) const;

    IHost& FHost;
    const bool FLineBreaks;
    WideString FText;
    int FMaxLength = 0;
    bool FReadOnly = false;
    int FAnchor = 0;
    int FCaret = 0;
};

}  // namespace korvane
