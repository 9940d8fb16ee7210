/*
 * Implements the single-line edit around a TEditCore. The control turns keys and mouse actions
 * into core calls, and the core calls back EditCaretMoved or EditTextChanged; these lay the text
 * out again, scroll the caret into view, notify accessibility and, for text changes, fire
 * OnChange. The layout is rebuilt from the font after each change, resize or font change, and
 * again in Paint. Paint draws the text, the selection and the caret, clipped to TextArea and
 * shifted left by FScroll. TWideEdit only publishes the inherited properties and events.
 */
#include "framework/widgets/edits.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "framework/controls/clipboard.h"
#include "framework/core/strings.h"
#include "framework/graphics/fonts.h"
#include "framework/text/shaping.h"
#include "framework/widgets/style.h"

namespace korvane {

DEFINE_CLASS(TWideCustomEdit, TWinControl,
    b.Protected()
     .Property("Text", &TWideCustomEdit::Text, &TWideCustomEdit::SetText)
     .Property("MaxLength", &TWideCustomEdit::MaxLength, &TWideCustomEdit::SetMaxLength, 0)
     .Property("ReadOnly", &TWideCustomEdit::ReadOnly, &TWideCustomEdit::SetReadOnly, false)
     .Property("AutoSelect", &TWideCustomEdit::AutoSelect, &TWideCustomEdit::SetAutoSelect, true)
     .Event("OnChange", &TWideCustomEdit::OnChange))

TWideCustomEdit::TWideCustomEdit(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 121, 21);
    SetTabStop(true);
    SetColor(clWindow);
    SetCursor(crIBeam);
}

void TWideCustomEdit::SetText(const WideString& text) {
    // Setting the same text again does nothing: it does not move the caret to 0, fire OnChange or
    // send accessibility notices.
    if (text != FCore.Text()) FCore.SetText(text);
}

void TWideCustomEdit::EditTextChanged(int at, int removed, int inserted) {
    // The layout and the scroll are brought up to date before Change, so an OnChange handler
    // already sees the new text laid out.
    Relayout();
    AccNotifyText(this, at, removed, inserted);
    Change();
}

void TWideCustomEdit::EditCaretMoved() {
    Relayout();
    AccNotifyCaret(this, FCore.Caret());
}

TAccStates TWideCustomEdit::AccStates() const {
    TAccStates s = TWinControl::AccStates() + TAccStates{TAccState::SingleLine};
    s << (FCore.ReadOnly() ? TAccState::ReadOnly : TAccState::Editable);
    return s;
}

bool TWideCustomEdit::AccSetCaret(int offset) {
    // Select clamps the offset, so an offset out of range lands at an end of the text, and the
    // call still reports success.
    FCore.Select(offset, offset);
    return true;
}

void TWideCustomEdit::AccTextSelection(int& start, int& end) const {
    start = FCore.SelStart();
    end = FCore.SelEnd();
}

bool TWideCustomEdit::AccSetTextSelection(int start, int end) {
    FCore.Select(start, end);
    return true;
}

void TWideCustomEdit::Change() { OnChange(this); }

// --- selection ------------------------------------------------------------------------------

void TWideCustomEdit::SetSelStart(int v) { FCore.Select(v, v); }

void TWideCustomEdit::SetSelLength(int v) {
    const int start = SelStart(), len = FCore.Length();
    // Compared before adding, so that no length overflows.
    const int end = v >= len - start ? len : v <= -start ? 0 : start + v;
    FCore.Select(start, end);
}

void TWideCustomEdit::ClearSelection() {
    // Checked here because Replace itself ignores ReadOnly.
    if (!ReadOnly()) FCore.Replace(WideString());
}

void TWideCustomEdit::PasteFromClipboard() {
    if (ReadOnly()) return;
    WideString s = WideClipboard().AsWideText();
    // A single line takes the clipboard text up to its first line break.
    s = s.substr(0, s.find_first_of(u"\r\n"));
    // An empty paste is skipped, because Replace with an empty string would delete the selection.
    if (!s.empty()) FCore.Replace(s);
}

// --- keyboard -------------------------------------------------------------------------------

bool TWideCustomEdit::IsEditKey(unsigned short key, TShiftState shift) {
    // Only the keys accepted here are handled by KeyDown; Alt combinations, Up, Down and the page
    // keys pass on untouched.
    if (shift.Contains(ssAlt)) return false;
    if (shift.Contains(ssCtrl) && (key == 'A' || key == 'C' || key == 'X' || key == 'V' || key == VK_INSERT)) return true;
    if (shift.Contains(ssShift) && key == VK_INSERT) return true;
    return key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END || key == VK_DELETE;
}

void TWideCustomEdit::KeyDown(unsigned short& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    // A key set to 0 by a handler in the base class has been consumed.
    if (key == 0 || !IsEditKey(key, shift)) return;
    const bool ctrl = shift.Contains(ssCtrl), extend = shift.Contains(ssShift);
    // Ctrl with a navigation key or Delete falls through to the switch, where Left and Right step
    // by words and the others act as without Ctrl.
    if (ctrl && key != VK_LEFT && key != VK_RIGHT && key != VK_HOME && key != VK_END && key != VK_DELETE) {
        if (key == 'A') SelectAll();
        if (key == 'C' || key == VK_INSERT) CopyToClipboard();
        if (key == 'X') CutToClipboard();
        if (key == 'V') PasteFromClipboard();
        key = 0;  // the control character that would follow is not text
        return;
    }
    const int caret = FCore.Caret();
    // Left or Right without Shift on a selection moves the caret to the selection's near edge
    // instead of stepping a character.
    const bool collapse = !extend && SelLength() > 0;
    switch (key) {
        case VK_LEFT:
            FCore.MoveCaret(ctrl ? FCore.PrevWord(caret) : collapse ? SelStart() : FCore.Prev(caret), extend);
            break;
        case VK_RIGHT:
            FCore.MoveCaret(ctrl ? FCore.NextWord(caret) : collapse ? FCore.SelEnd() : FCore.Next(caret), extend);
            break;
        case VK_HOME: FCore.MoveCaret(0, extend); break;
        case VK_END: FCore.MoveCaret(FCore.Length(), extend); break;
        case VK_INSERT: PasteFromClipboard(); break;  // Shift+Ins
        case VK_DELETE:
            // Shift+Del cuts the selection; a plain Delete (or Ctrl+Del) deletes forward and does
            // nothing when ReadOnly.
            if (extend) CutToClipboard();
            else FCore.DeleteChar(true);
            break;
        default: break;
    }
}

void TWideCustomEdit::KeyPress(char16_t& key) {
    TWinControl::KeyPress(key);
    if (key == 0) return;
    // Backspace (8): DeleteChar applies ReadOnly itself.
    if (key == 8) {
        FCore.DeleteChar(false);
        return;
    }
    // Other control characters and DEL (127) are never inserted as text.
    if (key < 32 || key == 127 || ReadOnly()) return;
    FCore.Replace(WideString(1, key));
}

void TWideCustomEdit::DoEnter() {
    // The whole text is selected before the base class's own enter handling runs.
    if (FAutoSelect) SelectAll();
    TWinControl::DoEnter();
}

// --- mouse ----------------------------------------------------------------------------------

void TWideCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        // The form focuses only tab stops on a click; an edit takes the focus regardless.
        if (!Focused() && CanFocus()) SetFocus();
        if (shift.Contains(ssDouble)) {
            // A double click selects a word and starts no drag.
            FCore.SelectWordAt(IndexAt(x));
        } else {
            FCore.MoveCaret(IndexAt(x), shift.Contains(ssShift));
            // Until the left button is released, MouseMove extends the selection from the anchor
            // set here.
            FDragging = true;
        }
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TWideCustomEdit::MouseMove(TShiftState shift, int x, int y) {
    if (FDragging) FCore.MoveCaret(IndexAt(x), true);
    TWinControl::MouseMove(shift, x, y);
}

void TWideCustomEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) FDragging = false;
    TWinControl::MouseUp(button, shift, x, y);
}

// --- layout and painting --------------------------------------------------------------------

TRect TWideCustomEdit::TextArea() const {
    const int b = BorderWidth();
    // The text lies one pixel inside the border at the left, top and right; at the bottom it
    // touches the border.
    return {b + 1, b + 1, Width() - b - 1, Height() - b};
}

int TWideCustomEdit::IndexAt(int x) {
    // The window's x becomes a layout position: the text area's left edge is removed and the
    // hidden scrolled part added.
    return Font().Instance().Layout(FCore.Text())->IndexAt(x - TextArea().Left + FScroll);
}

void TWideCustomEdit::ScrollToCaret(const std::vector<int>& xs, int textWidth) {
    const int visible = TextArea().Width();
    if (visible <= 0) {
        FScroll = 0;
        return;
    }
    // With 100 visible pixels, FScroll 0 and the caret at x 150, FScroll becomes 51, putting the
    // caret on the last visible column.
    const int cx = xs[std::clamp(FCore.Caret(), 0, static_cast<int>(xs.size()) - 1)];
    if (cx < FScroll) FScroll = cx;
    if (cx > FScroll + visible - 1) FScroll = cx - visible + 1;
    // Text that got shorter does not leave blank space at the right while some is hidden left.
    const int total = textWidth;
    // For example, a text width of 120, 100 visible pixels and FScroll 60 give 60 < 99, so FScroll
    // drops to 21.
    if (FScroll > 0 && total - FScroll < visible - 1) FScroll = std::max(0, total - visible + 1);
}

void TWideCustomEdit::Relayout() {
    const auto layout = Font().Instance().Layout(FCore.Text());
    ScrollToCaret(layout->CaretXs(), layout->Width());
    Invalidate();
}

void TWideCustomEdit::BoundsChanged() {
    TWinControl::BoundsChanged();
    Relayout();
}

void TWideCustomEdit::FontChanged() {
    TWinControl::FontChanged();
    Relayout();
}

void TWideCustomEdit::Paint() {
    TCanvas& c = PaintCanvas();
    // DrawEdge returns the area inside the drawn edge, which is then filled with the background.
    const TRect inside = CurrentStyle().DrawEdge(c, ClientRect(), Ctl3D() ? edSunken : edFlat);
    CurrentStyle().FillDisabledTextBox(c, inside, Color(), EffectivelyEnabled());

    const TRect area = TextArea();
    const auto layout = Font().Instance().Layout(FCore.Text());
    const std::vector<int> xs = layout->CaretXs();
    const TCanvas::State saved = c.SaveState();
    c.IntersectClipRect(area);
    const int x0 = area.Left - FScroll, y = area.Top;
    c.Brush().SetStyle(bsClear);
    c.Font().SetColor(EffectivelyEnabled() ? Font().Color() : clGrayText);
    // The whole line is drawn first in the normal colour; the selection is then drawn over it.
    c.TextOut(x0, y, Text());
    const bool focused = Focused();
    if (focused && SelLength() > 0) {
        const int s = SelStart(), e = s + SelLength();
        c.Brush().SetColor(clHighlight);
        c.Font().SetColor(clHighlightText);
        if (!layout->RightToLeft() && IsPlainText(FCore.Text())) {
            // Left-to-right plain text keeps the selection contiguous, so its text is drawn again
            // from the x of its first character in the highlight colours.
            c.TextOut(x0 + xs[s], y, SelText());
        } else {
            // Mixed directions: the selection is a set of pieces of the line; each is filled and
            // the whole line drawn again inside it in the selection's colour.
            const int height = Font().Instance().CellHeight();
            for (const TLayoutCluster& cluster : layout->Clusters()) {
                // A cluster belongs to the selection when its first code unit lies in [s, e).
                if (cluster.start < s || cluster.start >= e) continue;
                const TRect piece{x0 + cluster.left, y, x0 + cluster.right, y + height};
                c.Brush().SetStyle(bsSolid);
                c.FillRect(piece);
                const TCanvas::State inner = c.SaveState();
                c.IntersectClipRect(piece);
                c.Brush().SetStyle(bsClear);
                c.TextOut(x0, y, Text());
                c.RestoreState(inner);
            }
        }
    }
    if (focused) {
        // The caret is a vertical line one text cell high at the caret's x in the layout.
        const int cx = x0 + xs[FCore.Caret()];
        c.Pen().SetColor(Font().Color());
        c.MoveTo(cx, y);
        c.LineTo(cx, y + Font().Instance().CellHeight());
    }
    c.RestoreState(saved);
}

// =============================================================================================

DEFINE_CLASS(TWideEdit, TWideCustomEdit,
    b.Publish({"Align", "Anchors", "AutoSelect", "Color", "Ctl3D", "Enabled", "Font", "Hint", "MaxLength",
               "ParentCtl3D", "ParentFont", "ReadOnly", "ShowHint", "TabOrder", "Text", "Visible", "OnChange",
               "OnClick", "OnDblClick", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown",
               "OnMouseMove", "OnMouseUp"});
    b.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
     .Property("ParentColor", &TControl::ParentColor, &TControl::SetParentColor, false)
     .Property("Cursor", &TControl::Cursor, &TControl::SetCursor, crIBeam))

TWideEdit::TWideEdit(TComponent* owner) : TWideCustomEdit(owner) {}

namespace edits {
// Registers TWideEdit so that form files can create it by its class name.
void Register() { RegisterClasses({&TWideEdit::StaticClass()}); }
}  // namespace edits

}  // namespace korvane
