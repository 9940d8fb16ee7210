// The Unicode single-line edit the library's value editors derive from.
//
// The editing itself (text, selection, MaxLength, ReadOnly, words, clipboard) is TEditCore's,
// shared with the memo; this class lays the text out on one line and draws it.
//
// Key handling follows the framework's order: a subclass override of KeyDown or KeyPress sees the
// key first, may swallow it (set it to 0) or replace the character, and then calls this class,
// which acts on whatever is left. KeyDown acts on navigation, Delete and the clipboard shortcuts;
// KeyPress inserts printable characters and handles Backspace (character 8). A KeyDown swallowed
// in this framework also drops the key's character.
#pragma once

#include <vector>

#include "framework/controls/controls.h"
#include "framework/widgets/editcore.h"

namespace korvane {

class TWideCustomEdit : public TWinControl, private TEditCore::IHost {
    PUBLISHED_CLASS(TWideCustomEdit)
public:
    explicit TWideCustomEdit(TComponent* owner);

    const WideString& Text() const { return FCore.Text(); }
    // Replaces the whole text (not limited by MaxLength); the caret goes to 0.
    void SetText(const WideString& text);
    // Characters (UTF-16 code units) the user may type or paste; 0 = no limit.
    int MaxLength() const { return FCore.MaxLength(); }
    void SetMaxLength(int v) { FCore.SetMaxLength(v); }
    // The user may select and copy the text but not change it.
    bool ReadOnly() const { return FCore.ReadOnly(); }
    void SetReadOnly(bool v) { FCore.SetReadOnly(v); }
    // Select all text when the control receives the focus.
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool v) { FAutoSelect = v; }

    // Zero-based caret / selection start.
    int SelStart() const { return FCore.SelStart(); }
    void SetSelStart(int v);
    int SelLength() const { return FCore.SelLength(); }
    void SetSelLength(int v);
    WideString SelText() const { return FCore.SelText(); }
    // Replaces the selection (MaxLength applies, ReadOnly does not).
    void SetSelText(const WideString& text) { FCore.Replace(text); }
    void SelectAll() { FCore.SelectAll(); }
    void ClearSelection();
    void Clear() { SetText(WideString()); }
    void CutToClipboard() { FCore.CutToClipboard(); }
    void CopyToClipboard() { FCore.CopyToClipboard(); }
    // Inserts the clipboard text up to its first line break. A subclass that accepts less
    // (digits only, say) filters it here, so that no key pastes what typing could not insert.
    virtual void PasteFromClipboard();

    // After every change of Text, by the user or by the program.
    TNotifyEvent OnChange;

    void KeyDown(unsigned short& key, TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoEnter() override;

    // The keys this class acts on in KeyDown (arrows, Home, End, Delete, clipboard shortcuts).
    static bool IsEditKey(unsigned short key, TShiftState shift);

    TAccRole AccRole() const override { return TAccRole::Edit; }
    TAccStates AccStates() const override;
    TAccInterfaces AccInterfaces() const override { return {TAccInterface::Text}; }
    WideString AccText() const override { return FCore.Text(); }
    int AccCaret() const override { return FCore.Caret(); }
    bool AccSetCaret(int offset) override;
    void AccTextSelection(int& start, int& end) const override;
    bool AccSetTextSelection(int start, int end) override;

protected:
    // Fires OnChange; called after every change of Text, whatever caused it.
    virtual void Change();
    void Paint() override;
    void BoundsChanged() override;
    void FontChanged() override;

private:
    void EditCaretMoved() override;
    void EditTextChanged(int at, int removed, int inserted) override;

    int BorderWidth() const { return Ctl3D() ? 2 : 1; }
    TRect TextArea() const;
    // The caret index for a click at x (client pixels), by the clusters of the laid-out line.
    int IndexAt(int x);
    // xs: x of every caret position 0..length, in text pixels from the text's left edge.
    void ScrollToCaret(const std::vector<int>& xs, int textWidth);
    // The caret or the text moved: scroll so that the caret shows, and repaint. Kept out of
    // Paint, so that a click reads the same scroll position the user sees.
    void Relayout();

    TEditCore FCore{*this, false};
    bool FAutoSelect = true;
    int FScroll = 0;  // pixels of text hidden at the left
    bool FDragging = false;
};

// A one-line Unicode text box.
class TWideEdit : public TWideCustomEdit {
    PUBLISHED_CLASS(TWideEdit)
public:
    explicit TWideEdit(TComponent* owner);
};

namespace edits {
// Makes TWideEdit known to form files.
void Register();
}  // namespace edits

}  // namespace korvane
