/*
 * Keeps the memo within MaxLine lines: KeyPress refuses a CR at the limit, and DoExit trims
 * surplus lines only after the base exit has run, so OnExit still sees the full text.
 * FollowEnabled resets the colours whenever Enabled changes or the window parameters are built.
 * The static helpers split text only at CR LF pairs.
 */
#include "components/edits/Zrmemo.h"

#include <algorithm>

#include "framework/widgets/msgbox.h"

namespace korvane {

namespace {
constexpr std::size_t kMaxBindKey = 32;
constexpr std::u16string_view kBreak = u"\r\n";
}  // namespace

DEFINE_CLASS(TZRMemo, TWideCustomMemo,
    b.Publish({"Align", "Anchors", "TabOrder", "Enabled"});
    b.Publish({"ScrollBars"}).Default(ssNone);
    b.Publish({"Visible", "Text", "WordWrap", "MaxLength", "OnChange", "OnEnter", "OnExit"});
    b.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
     .Property("MaxLine", &TZRMemo::MaxLine, &TZRMemo::SetMaxLine, 2)
     .Property("DBIndex", &TZRMemo::DBIndex, &TZRMemo::SetDBIndex, AnsiString()))

TZRMemo::TZRMemo(TComponent* owner) : TWideCustomMemo(owner) {
    SetParentCtl3D(false);
    SetCtl3D(true);
    SetParentFont(false);
    Font().SetName("Microsoft Sans Serif");
    Font().SetHeight(-11);
}

TZRMemo::~TZRMemo() = default;

void TZRMemo::SetDBIndex(const AnsiString& value) {
    // A key of exactly 32 characters is accepted; 33 is refused.
    if (value.size() > kMaxBindKey) {
        ShowMessage("setdbindex : value not permit");
        return;
    }
    FBindKey = value;
}

// Zero or a negative value becomes 1.
void TZRMemo::SetMaxLine(int value) { FMaxLines = std::max(value, 1); }

void TZRMemo::FollowEnabled() {
    SetColor(clWindow);
    Font().SetColor(clWindowText);
    // The enabled colours are set first, so a disabled memo gets the button face over them.
    if (!Enabled()) SetColor(clBtnFace);
}

void TZRMemo::SetEnabled(bool value) {
    TWideCustomMemo::SetEnabled(value);
    FollowEnabled();
}

void TZRMemo::CreateParams(TCreateParams& params) {
    TWideCustomMemo::CreateParams(params);
    FollowEnabled();
}

int TZRMemo::CountLines(const WideString& text) {
    if (text.empty()) return 0;
    int lines = 1;
    // Each search resumes past the pair just found; "a\r\nb\r\n" counts 3, since the trailing
    // break opens an empty third line.
    for (std::size_t at = text.find(kBreak); at != WideString::npos; at = text.find(kBreak, at + 2)) ++lines;
    return lines;
}

WideString TZRMemo::GetLine(const WideString& text, int n) {
    if (n < 1) return WideString();
    std::size_t from = 0;
    for (int i = 1;; ++i) {
        const std::size_t end = text.find(kBreak, from);
        if (end == WideString::npos) return i == n ? text.substr(from) : WideString();
        // end - from is the length of line n, so its CR LF is left out.
        if (i == n) return ZRcut(text.substr(from), static_cast<int>(end - from));
        from = end + 2;
    }
}

WideString TZRMemo::ZRcut(const WideString& text, int n) { return text.substr(0, static_cast<std::size_t>(std::max(n, 0))); }

void TZRMemo::KeyPress(char16_t& key) {
    // Only CR is checked; at the limit the base is handed 0 in its place.
    if (key == 13 && CountLines(Text()) >= FMaxLines) key = 0;
    TWideCustomMemo::KeyPress(key);
}

void TZRMemo::DoEnter() { TWideCustomMemo::DoEnter(); }

void TZRMemo::DoExit() {
    TWideCustomMemo::DoExit();  // OnExit sees the text as typed
    if (CountLines(Text()) <= FMaxLines) return;
    // Lines 1 to MaxLine joined by CR LF: the text up to the break that ends line MaxLine.
    const WideString& text = Text();
    std::size_t at = text.find(kBreak);
    // More lines than MaxLine means at least MaxLine breaks, so at never runs off the end; with
    // MaxLine 2, "a\r\nb\r\nc" stops at 4 and keeps "a\r\nb".
    for (int line = 1; line < FMaxLines; ++line) at = text.find(kBreak, at + 2);
    SetText(text.substr(0, at));
}

void TZRMemo::Change() { TWideCustomMemo::Change(); }

namespace Zrmemo {
void Register() { RegisterComponents("Korvane", {&TZRMemo::StaticClass()}); }
}  // namespace Zrmemo

}  // namespace korvane
