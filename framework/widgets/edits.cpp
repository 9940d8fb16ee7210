#include "framework/widgets/edits.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "framework/controls/clipboard.h"
#include "framework/core/strings.h"
#include "framework/graphics/fonts.h"
#include "framework/widgets/style.h"

namespace korvane {

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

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
    if (text == FText) return;
    FText = text;
    FAnchor = FCaret = 0;
    FScroll = 0;
    Relayout();
    Change();
}

void TWideCustomEdit::Change() { OnChange(this); }

// --- selection ------------------------------------------------------------------------------

int TWideCustomEdit::SelStart() const { return std::min(FAnchor, FCaret); }

int TWideCustomEdit::SelLength() const { return std::abs(FCaret - FAnchor); }

void TWideCustomEdit::SetSelStart(int v) {
    v = std::clamp(v, 0, static_cast<int>(FText.size()));
    FAnchor = FCaret = v;
    Relayout();
}

void TWideCustomEdit::SetSelLength(int v) {
    const int start = SelStart(), len = static_cast<int>(FText.size());
    // Compared before adding, so that no length overflows.
    const int end = v >= len - start ? len : v <= -start ? 0 : start + v;
    FAnchor = start;
    FCaret = end;
    Relayout();
}

WideString TWideCustomEdit::SelText() const { return FText.substr(SelStart(), SelLength()); }

void TWideCustomEdit::SetSelText(const WideString& text) { Replace(text); }

void TWideCustomEdit::SelectAll() {
    FAnchor = 0;
    FCaret = static_cast<int>(FText.size());
    Relayout();
}

void TWideCustomEdit::ClearSelection() {
    if (!FReadOnly) Replace(WideString());
}

void TWideCustomEdit::CopyToClipboard() {
    if (SelLength() > 0) WideClipboard().SetAsWideText(SelText());
}

void TWideCustomEdit::CutToClipboard() {
    if (FReadOnly || SelLength() == 0) return;
    CopyToClipboard();
    Replace(WideString());
}

void TWideCustomEdit::PasteFromClipboard() {
    if (FReadOnly) return;
    WideString s = WideClipboard().AsWideText();
    // A single line takes the clipboard text up to its first line break.
    s = s.substr(0, s.find_first_of(u"\r\n"));
    if (!s.empty()) Replace(s);
}

bool TWideCustomEdit::Replace(WideString s) {
    const int start = SelStart(), len = SelLength();
    if (FMaxLength > 0) {
        const int room = std::max(0, FMaxLength - (static_cast<int>(FText.size()) - len));
        if (static_cast<int>(s.size()) > room) {
            const bool typed = !s.empty();
            s.resize(room);
            // Never keep half of a surrogate pair.
            if (!s.empty() && IsHigh(s.back())) s.pop_back();
            if (typed && s.empty()) return false;  // no room: the input is refused, the selection kept
        }
    }
    if (len == 0 && s.empty()) return false;
    FText.replace(start, len, s);
    FAnchor = FCaret = start + static_cast<int>(s.size());
    Relayout();
    Change();
    return true;
}

int TWideCustomEdit::Prev(int i) const {
    if (i <= 0) return 0;
    --i;
    if (i > 0 && IsLow(FText[i]) && IsHigh(FText[i - 1])) --i;
    return i;
}

int TWideCustomEdit::Next(int i) const {
    const int len = static_cast<int>(FText.size());
    if (i >= len) return len;
    ++i;
    if (i < len && IsLow(FText[i]) && IsHigh(FText[i - 1])) ++i;
    return i;
}

void TWideCustomEdit::MoveCaret(int to, bool extend) {
    if (to == FCaret && (extend || FAnchor == FCaret)) return;
    FCaret = to;
    if (!extend) FAnchor = to;
    Relayout();
}

void TWideCustomEdit::DeleteChar(bool forward) {
    if (FReadOnly) return;
    if (SelLength() == 0) {
        FAnchor = FCaret;
        FCaret = forward ? Next(FCaret) : Prev(FCaret);
    }
    Replace(WideString());
}

// --- keyboard -------------------------------------------------------------------------------

bool TWideCustomEdit::IsEditKey(unsigned short key, TShiftState shift) {
    if (shift.Contains(ssAlt)) return false;
    if (shift.Contains(ssCtrl) && (key == 'A' || key == 'C' || key == 'X' || key == 'V' || key == VK_INSERT)) return true;
    if (shift.Contains(ssShift) && key == VK_INSERT) return true;
    return key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END || key == VK_DELETE;
}

void TWideCustomEdit::KeyDown(unsigned short& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    if (key == 0 || !IsEditKey(key, shift)) return;
    const bool ctrl = shift.Contains(ssCtrl), extend = shift.Contains(ssShift);
    if (ctrl && key != VK_LEFT && key != VK_RIGHT && key != VK_HOME && key != VK_END && key != VK_DELETE) {
        if (key == 'A') SelectAll();
        if (key == 'C' || key == VK_INSERT) CopyToClipboard();
        if (key == 'X') CutToClipboard();
        if (key == 'V') PasteFromClipboard();
        key = 0;  // the control character that would follow is not text
        return;
    }
    const int len = static_cast<int>(FText.size());
    switch (key) {
        case VK_LEFT: MoveCaret(!extend && SelLength() > 0 ? SelStart() : Prev(FCaret), extend); break;
        case VK_RIGHT: MoveCaret(!extend && SelLength() > 0 ? SelStart() + SelLength() : Next(FCaret), extend); break;
        case VK_HOME: MoveCaret(0, extend); break;
        case VK_END: MoveCaret(len, extend); break;
        case VK_INSERT: PasteFromClipboard(); break;  // Shift+Ins
        case VK_DELETE:
            if (extend) CutToClipboard();
            else DeleteChar(true);
            break;
        default: break;
    }
}

void TWideCustomEdit::KeyPress(char16_t& key) {
    TWinControl::KeyPress(key);
    if (key == 0) return;
    if (key == 8) {
        DeleteChar(false);
        return;
    }
    if (key < 32 || key == 127 || FReadOnly) return;
    Replace(WideString(1, key));
}

void TWideCustomEdit::DoEnter() {
    if (FAutoSelect) SelectAll();
    TWinControl::DoEnter();
}

// --- mouse ----------------------------------------------------------------------------------

void TWideCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        // The form focuses only tab stops on a click; an edit takes the focus regardless.
        if (!Focused() && CanFocus()) SetFocus();
        MoveCaret(IndexAt(x), shift.Contains(ssShift));
        FDragging = true;
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TWideCustomEdit::MouseMove(TShiftState shift, int x, int y) {
    if (FDragging) MoveCaret(IndexAt(x), true);
    TWinControl::MouseMove(shift, x, y);
}

void TWideCustomEdit::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) FDragging = false;
    TWinControl::MouseUp(button, shift, x, y);
}

// --- layout and painting --------------------------------------------------------------------

TRect TWideCustomEdit::TextArea() const {
    const int b = BorderWidth();
    return {b + 1, b + 1, Width() - b - 1, Height() - b};
}

std::vector<int> TWideCustomEdit::CaretXs() const {
    const TFontInstance& face = Font().Instance();
    const std::u16string_view text(FText);
    std::vector<int> xs(text.size() + 1, 0);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = i;
        NextCodePoint(text, j);
        const int w = face.TextWidth(text.substr(i, j - i));
        for (std::size_t k = i + 1; k <= j; ++k) xs[k] = xs[i];
        xs[j] += w;
        i = j;
    }
    return xs;
}

int TWideCustomEdit::IndexAt(int x) {
    const std::vector<int> xs = CaretXs();
    const int tx = x - TextArea().Left + FScroll;
    int best = 0;
    for (int i = 1; i < static_cast<int>(xs.size()); ++i)
        if (std::abs(xs[i] - tx) < std::abs(xs[best] - tx)) best = i;
    return best;
}

void TWideCustomEdit::ScrollToCaret(const std::vector<int>& xs) {
    const int visible = TextArea().Width();
    if (visible <= 0) {
        FScroll = 0;
        return;
    }
    const int cx = xs[std::clamp(FCaret, 0, static_cast<int>(xs.size()) - 1)];
    if (cx < FScroll) FScroll = cx;
    if (cx > FScroll + visible - 1) FScroll = cx - visible + 1;
    // Text that got shorter does not leave blank space at the right while some is hidden left.
    const int total = xs.back();
    if (FScroll > 0 && total - FScroll < visible - 1) FScroll = std::max(0, total - visible + 1);
}

void TWideCustomEdit::Relayout() {
    ScrollToCaret(CaretXs());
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
    CurrentStyle().DrawEdge(c, ClientRect(), Ctl3D() ? edSunken : edFlat);

    const TRect area = TextArea();
    const std::vector<int> xs = CaretXs();
    const TCanvas::State saved = c.SaveState();
    c.IntersectClipRect(area);
    const int x0 = area.Left - FScroll, y = area.Top;
    c.Brush().SetStyle(bsClear);
    c.Font().SetColor(EffectivelyEnabled() ? Font().Color() : clGrayText);
    c.TextOut(x0, y, FText);
    const bool focused = Focused();
    if (focused && SelLength() > 0) {
        const int s = SelStart();
        c.Brush().SetColor(clHighlight);
        c.Font().SetColor(clHighlightText);
        c.TextOut(x0 + xs[s], y, FText.substr(s, SelLength()));
    }
    if (focused) {
        const int cx = x0 + xs[FCaret];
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
void Register() { RegisterClasses({&TWideEdit::StaticClass()}); }
}  // namespace edits

}  // namespace korvane
