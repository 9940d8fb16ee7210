// Choosers: check boxes and radio buttons in every state, the colour and font choosers with their
// dialogs, and the combo boxes: valued, editable, plain and very long.
#include "components/buttons/Zrcheckbox.h"
#include "components/buttons/Zrcombobox.h"
#include "components/buttons/Zrcomboboxtext.h"
#include "components/buttons/Zreditcolor.h"
#include "components/buttons/Zreditfont.h"
#include "components/buttons/Zrradiobutton.h"
#include "examples/gallery/page.h"
#include "framework/core/strings.h"
#include "framework/widgets/extctrls.h"

namespace {

using namespace layout;

// Check boxes and radio buttons share columns 126 pixels apart; combo boxes are 162 apart.
constexpr int kCheckWidth = 118;
constexpr int kCheckHeight = 17;
constexpr int kCheckStep = kCheckWidth + 8;
constexpr int kComboWidth = 150;
constexpr int kComboStep = kComboWidth + 12;
// Item count of the long combo box, whose middle item is selected.
constexpr int kLongList = 100'000;

class TChoosersPage : public TGalleryPage {
public:
    WideString Title() const override { return u"Choosers"; }
    WideString Hint() const override {
        return u"Click or press Space on a check box; arrows move within a radio group. \">>\" opens the colour "
               u"or font dialog. Alt+Down or a click opens a combo box; type letters to find an item.";
    }

    void Build(TPageBuilder& b, const TUtilityTexts&) override {
        b.Heading(kMargin, u"Check box (TZRCheckBox)");
        int y = kMargin + 24;
        // Two pixels up with the default 21-pixel band: the band's middle, y - 2 + 10.5, is the
        // middle of a 17-pixel box at y, y + 8.5.
        b.RowCaption(y - 2, u"States");
        Check(b, 0, y, u"Unchecked");
        Check(b, 1, y, u"Checked")->SetChecked(true);
        TZRCheckBox* grayed = Check(b, 2, y, u"Grayed");
        // Grayed is allowed first, then the box is put in its third state.
        grayed->SetAllowGrayed(true);
        grayed->SetState(cbGrayed);
        FFocused = Check(b, 3, y, u"Focused");
        y += 22;
        b.RowCaption(y - 2, u"Disabled, sides");
        Check(b, 0, y, u"Disabled")->SetEnabled(false);
        TZRCheckBox* off = Check(b, 1, y, u"Disabled, on");
        off->SetChecked(true);
        off->SetEnabled(false);
        Check(b, 2, y, u"Box at the right")->SetAlignment(taLeftJustify);
        Check(b, 3, y, u"Gr\u00FC\u00DFe, \u03B1\u03B2\u03B3");

        y += 22 + kSectionGap - 4;
        b.Heading(y, u"Radio button (TZRRadioButton): two groups");
        y += 24;
        b.RowCaption(y - 2, u"Speed (page)");
        // Each speed becomes its radio button's value, which ShowChoices reads back from the
        // checked one.
        const int speeds[] = {9600, 19200, 38400, 57600};
        for (int i = 0; i < 4; ++i) {
            // With no parent these sit on the page itself and go into FSpeeds.
            TZRRadioButton* r = Radio(b, i, y, IntToWide(speeds[i]) + u" baud", speeds[i], nullptr);
            if (i == 1) r->SetChecked(true);
            if (i == 3) r->SetEnabled(false);
        }
        y += 22;
        b.RowCaption(y - 2, u"Parity (panel)");
        // A parent of their own: a group apart from the speeds.
        auto* group = b.Add<TPanel>(kControlX, y - 2, 4 * kCheckStep - 8, kCheckHeight + 4);
        // The panel is 4 * 126 - 8 = 496 wide, as the four speed columns are, and 21 tall, holding
        // 17-pixel buttons 2 pixels down.
        group->SetBevelOuter(bvNone);
        const char16_t* parities[] = {u"None", u"Even", u"Odd"};
        for (int i = 0; i < 3; ++i) {
            // Radio places a button at kControlX plus its column, 132 pixels too far right inside
            // the panel, so the left is set again relative to the panel.
            TZRRadioButton* r = Radio(b, i, 2, parities[i], i, group);
            r->SetLeft(i * kCheckStep);
            if (i == 0) r->SetChecked(true);
        }

        y += 22 + kSectionGap - 4;
        b.Heading(y, u"Colour and font choosers (TZREditColor, TZREditFont)");
        y += 24;
        TLabel* caption = b.RowCaption(y, u"Colour");
        FColour = b.Add<TZREditColor>(kControlX, y, 89, 24);
        // The row caption's focus control is the chooser beside it; the font and combo rows do the
        // same.
        caption->SetFocusControl(FColour);
        FColour->SetEditColor(RGB(60, 110, 160));
        auto* black = b.Add<TZREditColor>(kControlX + 101, y, 89, 24);
        black->SetEditColor(clBlack);
        // Narrower than its button: the button alone.
        b.Add<TZREditColor>(kControlX + 202, y, 30, 24);
        // y + 5 puts ordinary text on the text line of the 24-pixel choosers.
        b.Text(kControlX + 242, y + 5, u"blue, black, 30 pixels wide");
        y += 30;
        caption = b.RowCaption(y, u"Font");
        FFont = b.Add<TZREditFont>(kControlX, y, 200, 24);
        caption->SetFocusControl(FFont);
        // The window's colours, as the font's own colour is the window text's: legible in every scheme.
        FFont->SetColorBk(clWindow);
        auto* plain = b.Add<TZREditFont>(kControlX + 212, y, 200, 24);
        TFont title;
        title.SetName("Times New Roman");
        title.SetSize(10);
        title.SetStyle({fsBold});
        title.SetColor(clMaroon);
        plain->SetEditFont(&title);
        plain->SetUseFontEffects(false);
        plain->SetColorBk(clInfoBk);
        b.Text(kControlX + 424, y + 5, u"no effects");

        y += 30 + kSectionGap - 4;
        b.Heading(y, u"Combo boxes (TZRComboBox, TZRComboBoxText, TWideComboBox)");
        y += 24;
        caption = b.RowCaption(y, u"By value");
        FValued = b.Add<TZRComboBox>(kControlX, y, kComboWidth, kEditHeight);
        caption->SetFocusControl(FValued);
        // Texts of two lines show on one, joined by " / ".
        const std::pair<int, const char16_t*> speeds2[] = {
            {1200, u"1200 baud\r\nslow"}, {9600, u"9600 baud\r\nusual"}, {19200, u"19200 baud"},
            {115200, u"115200 baud\r\nfast"}};
        // Each item is keyed by its number; the value, not the list position, picks the item
        // shown.
        for (auto [value, text] : speeds2) FValued->SetItem(value, text);
        // Selects the "9600 baud" item by its value.
        FValued->SetValue(9600);
        auto* disabled = b.Add<TZRComboBox>(kControlX + kComboStep, y, kComboWidth, kEditHeight);
        // The same items as FValued, showing 19200, and disabled.
        disabled->CopyItems(FValued);
        disabled->SetValue(19200);
        disabled->SetEnabled(false);
        auto* editable = b.Add<TZRComboBoxText>(kControlX + 2 * kComboStep, y, kComboWidth, kEditHeight);
        for (const char16_t* port : {u"COM1", u"COM2", u"LPT1", u"USB001"}) editable->Items().Add(port);
        editable->SetText(u"COM1");
        y += kRow;
        caption = b.RowCaption(y, u"Plain, long");
        auto* plainList = b.Add<TWideComboBox>(kControlX, y, kComboWidth, kEditHeight);
        caption->SetFocusControl(plainList);
        plainList->SetStyle(csDropDownList);
        for (const char16_t* s : {u"Alpha", u"Beta", u"Gamma", u"Delta", u"Epsilon", u"Zeta", u"Eta", u"Theta",
                                  u"Iota", u"Kappa", u"Lambda", u"Mu"})
            plainList->Items().Add(s);
        plainList->SetItemIndex(2);
        auto* longList = b.Add<TWideComboBox>(kControlX + kComboStep, y, kComboWidth, kEditHeight);
        longList->SetStyle(csDropDownList);
        // BeginUpdate and EndUpdate bracket the 100,000 additions, which run from "Row 1" to "Row
        // 100,000" through GroupedNumber.
        longList->Items().BeginUpdate();
        for (int i = 1; i <= kLongList; ++i) longList->Items().Add(u"Row " + GroupedNumber(i));
        longList->Items().EndUpdate();
        // Index 49,999 of 100,000 is the item "Row 50,000".
        longList->SetItemIndex(kLongList / 2 - 1);
        b.Text(kControlX + 2 * kComboStep, y + 4, u"12 items; 100,000 items");

        y += kRow + 6;
        b.Heading(y, u"Live");
        y += 24;
        b.RowCaption(y - 4, u"Choices");
        FChoices = b.Live(kControlX, y - 4, 500);
        y += 20;
        b.RowCaption(y - 4, u"Chosen");
        FChosen = b.Live(kControlX, y - 4, 500);

        // One handler for the valued combo, the two choosers and the speed buttons: any of them
        // rewrites the whole line. The parity buttons are not hooked to it.
        auto show = [this](TObject*) { ShowChoices(); };
        FValued->OnChange = show;
        FColour->OnChange = show;
        FFont->OnChange = show;
        for (TZRRadioButton* r : FSpeeds) r->OnClick = show;
        // Run once so the line has values before anything changes.
        ShowChoices();
        FChosen->SetCaption(u"nothing chosen yet");
        // These three write to FChosen, as the check boxes do; it shows whichever was touched
        // last.
        editable->OnChange = [this, editable](TObject*) { FChosen->SetCaption(u"port typed: " + editable->Text()); };
        plainList->OnSelect = [this, plainList](TObject*) { FChosen->SetCaption(u"plain: " + plainList->Text()); };
        longList->OnSelect = [this, longList](TObject*) { FChosen->SetCaption(u"long: " + longList->Text()); };
    }

    TWinControl* Shown() override { return FFocused; }

private:
    TZRCheckBox* Check(TPageBuilder& b, int column, int y, const WideString& caption) {
        auto* box = b.Add<TZRCheckBox>(kControlX + column * kCheckStep, y, kCheckWidth, kCheckHeight);
        box->SetCaption(caption);
        // The check boxes are made before FChosen, so the handler tests it and writes nothing
        // while it is null.
        box->OnClick = [this, box](TObject*) {
            if (FChosen) FChosen->SetCaption(box->Caption() + (box->State() == cbChecked ? u": checked"
                                                             : box->State() == cbGrayed  ? u": grayed"
                                                                                         : u": unchecked"));
        };
        return box;
    }
    TZRRadioButton* Radio(TPageBuilder& b, int column, int y, const WideString& caption, int value,
                          TWinControl* parent) {
        auto* r = b.Add<TZRRadioButton>(kControlX + column * kCheckStep, y, kCheckWidth, kCheckHeight, parent);
        r->SetCaption(caption);
        // Grouped by parent: buttons on the panel get "Parity" and those on the page "Speed", and
        // only the page's are kept in FSpeeds.
        r->SetDBIndex(parent ? "Parity" : "Speed");
        r->SetDBValue(value);
        if (!parent) FSpeeds.push_back(r);
        return r;
    }

    // The speed comes from the checked button in FSpeeds, the last one if several are checked, and
    // stays 0 if none is; at start it reads 19200.
    void ShowChoices() {
        int speed = 0;
        for (TZRRadioButton* r : FSpeeds)
            if (r->Checked()) speed = r->DBValue();
        // The chooser's colour goes through ColorToRGB before its red, green and blue are taken
        // apart.
        const std::uint32_t rgb = ColorToRGB(FColour->EditColor());
        FChoices->SetCaption(u"Speed " + IntToWide(speed) + u", value " + IntToWide(FValued->GetValue()) +
                             u", colour RGB(" + IntToWide(GetRValue(rgb)) + u", " + IntToWide(GetGValue(rgb)) +
                             u", " + IntToWide(GetBValue(rgb)) + u"), font " + AnsiToWide(FFont->Description()));
    }

    TZRCheckBox* FFocused = nullptr;
    // The page's speed buttons in creation order, scanned by ShowChoices.
    std::vector<TZRRadioButton*> FSpeeds;
    TZREditColor* FColour = nullptr;
    TZREditFont* FFont = nullptr;
    TZRComboBox* FValued = nullptr;
    TLabel* FChoices = nullptr;
    TLabel* FChosen = nullptr;
};

}  // namespace

std::unique_ptr<TGalleryPage> MakeChoosersPage() { return std::make_unique<TChoosersPage>(); }
