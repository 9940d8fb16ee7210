// Buttons: the framework's push button in each of its states, sizes and captions.
#include "examples/gallery/page.h"
#include "framework/core/strings.h"

namespace {

using namespace layout;

// 75 + 12 = 87 pixels from one button's left to the next: the six state buttons start at 132 and
// the last ends at 132 + 5 * 87 + 75 = 642, inside the right margin at 648.
constexpr int kStep = kButtonWidth + 12;

class TButtonsPage : public TGalleryPage {
public:
    WideString Title() const override { return u"Buttons"; }
    WideString Hint() const override {
        return u"Click the buttons, or hold the mouse on one to see it pressed. Space presses the focused "
               u"button, Enter clicks the default one, Esc the cancel one; the lines below follow the mouse "
               u"and count the clicks.";
    }

    void Build(TPageBuilder& b, const TUtilityTexts&) override {
        b.Heading(kMargin, u"Push button (TButton)");
        int y = kMargin + 24;
        Sample(b, kControlX, y, u"Normal");
        Sample(b, kControlX + kStep, y, u"Default")->SetDefault(true);
        FFocused = Sample(b, kControlX + 2 * kStep, y, u"Focused");
        FPressed = Sample(b, kControlX + 3 * kStep, y, u"Pressed");
        Sample(b, kControlX + 4 * kStep, y, u"Disabled")->SetEnabled(false);
        Sample(b, kControlX + 5 * kStep, y, u"Cancel")->SetCancel(true);
        // Centred on a 25-pixel button rather than a 21-pixel edit.
        b.RowCaption(y, u"States", nullptr, kButtonHeight);
        // Held down for good: a click releases it, and its release presses it again.
        FPressed->OnMouseUp = TMouseEvent([this](TObject*, TMouseButton, TShiftState, int, int) { HoldDown(); });

        y += kButtonHeight + 16;
        int x = kControlX;
        struct Size {
            const char16_t* caption;
            int width, height;
        };
        // x moves on by each width plus 12: the buttons start at 132, 244, 321, 360, 399 and 486,
        // and the last ends at 576.
        for (Size s : {Size{u"OK", 100, 30}, Size{u"Apply", 65, 25}, Size{u"...", 27, 25}, Size{u"?", 27, 22},
                       Size{u"Taller", 75, 40}, Size{u"A caption longer than its button", 90, 25}}) {
            TButton* button = Sample(b, x, y, s.caption);
            // Sample makes every button 75 by 25; the bounds are set again to the listed size.
            button->SetBounds(x, y, s.width, s.height);
            x += s.width + 12;
        }
        // Centred on the 30-pixel OK button; the 40-pixel one reaches lower, hence the 40 + 6 that
        // follows.
        b.RowCaption(y, u"Sizes", nullptr, 30);
        y += 40 + 6;
        b.Text(kControlX, y, u"100 x 30, 65 x 25, 27 x 25, 27 x 22, 75 x 40, and a caption wider than its button.");

        y += 16 + 16;
        x = kControlX;
        for (const char16_t* caption :
             {u"&Save", u"Save && close", u"\u0395\u03BD\u03C4\u03AC\u03BE\u03B5\u03B9",
              u"\u0413\u043E\u0442\u043E\u0432\u043E", u"Caf\u00E9 \u20AC"}) {
            Sample(b, x, y, caption);
            x += kStep;
        }
        b.RowCaption(y, u"Captions", nullptr, kButtonHeight);
        y += kButtonHeight + 6;
        // Accelerator marks are off for this text, so the quoted "&Save" and "&&" show exactly as
        // typed.
        b.Text(kControlX, y, u"\"&Save\" hides its ampersand, \"Save && close\" shows one; Greek, Cyrillic, accents.")
            ->SetShowAccelChar(false);

        y += 16 + kSectionGap;
        b.Heading(y, u"Live");
        y += 24;
        // Both at y - 4: Live drops its label by 4, so the live text's top is at y, and the
        // caption is centred on the 21-pixel band starting at y - 4.
        b.RowCaption(y - 4, u"Mouse");
        FMouse = b.Live(kControlX, y - 4, 500);
        // The Pressed button's OnMouseDown handler writes to FMouse, so the simulated press comes
        // only once FMouse exists; the caption set next replaces what that handler wrote.
        HoldDown();
        FMouse->SetCaption(u"no button held yet");
        y += 22;
        b.RowCaption(y - 4, u"Clicks");
        FClicks = b.Live(kControlX, y - 4, 500);
        FClicks->SetCaption(u"none yet");
    }

    // The Focused sample takes the keyboard focus when the page is shown, which is what gives it
    // its focused look.
    TWinControl* Shown() override { return FFocused; }

private:
    // Every sample counts into the one FCount and reports the mouse on FMouse; captions are shown
    // with their accelerator marks stripped.
    TButton* Sample(TPageBuilder& b, int x, int y, const WideString& caption) {
        TButton* button = b.Button(x, y, caption);
        button->OnClick = TNotifyEvent([this, button](TObject*) {
            // One count for all samples; the text says "click" only when it is 1.
            ++FCount;
            FClicks->SetCaption(u"last: " + StripAccelChars(button->Caption()) + u", " + IntToWide(FCount) +
                                (FCount == 1 ? u" click in all" : u" clicks in all"));
        });
        // A release handler is set only where none is; the Pressed button's is replaced after
        // Sample returns, so its release presses it again.
        if (!button->OnMouseUp)
            button->OnMouseUp = TMouseEvent([this, button](TObject*, TMouseButton, TShiftState, int, int) {
                FMouse->SetCaption(u"released " + StripAccelChars(button->Caption()));
            });
        button->OnMouseDown = TMouseEvent([this, button](TObject*, TMouseButton, TShiftState, int, int) {
            FMouse->SetCaption(u"held down on " + StripAccelChars(button->Caption()));
        });
        return button;
    }

    // The framework has no property for the pressed look: the button is told the mouse went down on
    // it, as the input routing would.
    void HoldDown() { FPressed->MouseDown(mbLeft, {ssLeft}, 1, 1); }

    TButton* FFocused = nullptr;
    TButton* FPressed = nullptr;
    TLabel* FMouse = nullptr;
    TLabel* FClicks = nullptr;
    int FCount = 0;
};

}  // namespace

std::unique_ptr<TGalleryPage> MakeButtonsPage() { return std::make_unique<TButtonsPage>(); }
