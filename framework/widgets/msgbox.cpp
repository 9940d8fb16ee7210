/*
 * Builds and runs the message box: a dialog form on the stack with a word-wrapped label and a row
 * of buttons chosen from the flags, sized around the measured text. ButtonsFor maps the flags to
 * captions and results, the loop lays them out centred, and the modal result is handed back.
 * Register makes MessageBox use ShowMessageBox, and ShowMessage reaches the box through MessageBox
 * with the application title as caption.
 */
#include "framework/widgets/msgbox.h"

#include <algorithm>

#include "framework/controls/dialogs.h"
#include "framework/controls/forms.h"
#include "framework/widgets/stdctrls.h"
#include "framework/core/strings.h"

namespace korvane {

namespace {

struct ButtonSpec {
    const char16_t* caption;
    int result;
};

std::vector<ButtonSpec> ButtonsFor(unsigned flags) {
    // The low four bits choose the button set; any other value falls back to a single OK.
    switch (flags & 0xF) {
        case MB_OKCANCEL: return {{u"OK", IDOK}, {u"Cancel", IDCANCEL}};
        case MB_YESNO: return {{u"&Yes", IDYES}, {u"&No", IDNO}};
        case MB_YESNOCANCEL: return {{u"&Yes", IDYES}, {u"&No", IDNO}, {u"Cancel", IDCANCEL}};
        default: return {{u"OK", IDOK}};
    }
}

}  // namespace

int ShowMessageBox(const TMessageBoxRequest& request) {
    const WideString& text = request.text;
    const unsigned flags = request.flags;
    TForm box(nullptr);
    box.SetCaption(request.caption);
    box.SetBorderStyle(bsDialog);
    box.SetPosition(poScreenCenter);
    box.Font().SetName("Microsoft Sans Serif");
    box.Font().SetHeight(-11);

    constexpr int kMargin = 16, kButtonW = 75, kButtonH = 23, kGap = 8, kMaxText = 420;
    auto* label = new TLabel(&box);
    label->SetParent(&box);
    label->SetWordWrap(true);
    label->SetAutoSize(false);
    // The text wraps at 420 px, and the label gets 2 px more than the measured width.
    TSize extent = MeasureTextBlock(box.Font(), text, kMaxText, true);
    int textW = extent.cx, textH = extent.cy;
    label->SetBounds(kMargin, kMargin, textW + 2, textH);
    label->SetCaption(text);

    auto specs = ButtonsFor(flags);
    // Buttons plus the gaps between them: three buttons take 3 * 75 + 2 * 8 = 241 px.
    int buttonsW = static_cast<int>(specs.size()) * kButtonW + (static_cast<int>(specs.size()) - 1) * kGap;
    int clientW = std::max(textW + 2 * kMargin, buttonsW + 2 * kMargin);
    // The box is never narrower than 160 px.
    clientW = std::max(clientW, 160);
    // Top to bottom: margin, text, margin, buttons, margin.
    box.SetClientSize(clientW, kMargin + textH + kMargin + kButtonH + kMargin);
    int x = (clientW - buttonsW) / 2;
    bool hasCancel = std::any_of(specs.begin(), specs.end(), [](const ButtonSpec& s) { return s.result == IDCANCEL; });
    for (std::size_t i = 0; i < specs.size(); ++i) {
        auto* b = new TButton(&box);
        b->SetParent(&box);
        b->SetCaption(specs[i].caption);
        b->SetBounds(x, kMargin + textH + kMargin, kButtonW, kButtonH);
        b->SetModalResult(specs[i].result);
        // The first button is the default, so Enter chooses it.
        b->SetDefault(i == 0);
        // Escape maps to the only button, to Cancel, or to No when there is no Cancel: in a Yes/No
        // box Escape gives IDNO.
        b->SetCancel(specs.size() == 1 || specs[i].result == IDCANCEL || (!hasCancel && specs[i].result == IDNO));
        x += kButtonW + kGap;
    }
    int result = box.ShowModal();
    // A one-button box closed with mrCancel reports that button's result instead.
    if (result == mrCancel && specs.size() == 1) result = specs[0].result;
    return result;
}

namespace msgbox {
void Register() { SetMessageBoxPresenter(ShowMessageBox); }
}  // namespace msgbox

// The caption is the application's title, and the box has just an OK button.
void ShowMessage(const WideString& text) { MessageBox(text, Application->Title(), MB_OK); }

void ShowMessage(const AnsiString& text) { ShowMessage(AnsiToWide(text)); }

}  // namespace korvane
