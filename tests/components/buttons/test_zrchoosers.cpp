// The colour and font choosers: what they paint, the dialogs they open (answered through the test
// hook, and driven as a user would), OnChange, and what form files keep of them.
#include <gtest/gtest.h>

#include <optional>

#include "components/buttons/Zreditcolor.h"
#include "components/buttons/Zreditfont.h"
#include "framework/controls/commondialogs.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "framework/graphics/fonts.h"
#include "framework/widgets/colordialog.h"
#include "framework/widgets/fontdialog.h"
#include "tests/support/kit.h"
#include "tests/support/modal.h"

using namespace korvane;

namespace {

// Answers colour and font dialogs for one test.
class DialogAnswers {
public:
    DialogAnswers() = default;
    // Both hooks are cleared whichever was set, so an answer never outlives the test that
    // installed it.
    ~DialogAnswers() {
        SetColorDialogHook(nullptr);
        SetFontDialogHook(nullptr);
    }
    // Replaces any earlier colour answer. The function receives the request, may change its Color,
    // and returns whether the dialog counts as confirmed.
    void Colour(std::function<bool(TColorDialogRequest&)> answer) { SetColorDialogHook(std::move(answer)); }
    // The same for the font dialog: the answer may edit the request's Font and returns true for
    // OK.
    void Font(std::function<bool(TFontDialogRequest&)> answer) { SetFontDialogHook(std::move(answer)); }
};

class Choosers : public ::testing::Test {
protected:
    // The colour chooser is 89 wide, a swatch plus a 40-pixel button. The font chooser is 200
    // wide. Each chooser's OnChange is counted separately.
    void SetUp() override {
        UseHeadless();
        form.SetClientSize(300, 120);
        form.SetColor(clBtnFace);
        colour = new TZREditColor(&form);
        colour->SetParent(&form);
        colour->SetBounds(10, 10, 89, 24);
        font = new TZREditFont(&form);
        font->SetParent(&form);
        font->SetBounds(10, 50, 200, 30);
        // Each handler also checks that the sender is the chooser itself. The counters let tests
        // tell announced changes from silent ones.
        colour->OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, colour);
            ++colourChanges;
        };
        font->OnChange = [this](TObject* sender) {
            EXPECT_EQ(sender, font);
            ++fontChanges;
        };
        // Shown last, after both children and handlers are in place, so Frame reads a fully
        // painted form.
        form.Show();
    }
    void TearDown() override { SaveFrameIfFailed(form.BackBuffer(), "choosers"); }

    // The control alone, painted on a bitmap of its own size.
    static TBitmap PaintAlone(TControl& c) {
        // The bitmap is sized to the control, so no neighbour or form background can be mistaken
        // for the control's own pixels.
        TBitmap bmp(c.Width(), c.Height());
        TCanvas canvas(bmp);
        c.PaintTo(canvas);
        return bmp;
    }

    // The form is a fixture member. The choosers created in SetUp are owned by it and held here
    // only as plain pointers.
    TForm form{nullptr};
    TZREditColor* colour = nullptr;
    TZREditFont* font = nullptr;
    int colourChanges = 0;
    int fontChanges = 0;
};

TEST_F(Choosers, TheColourChooserFramesASwatchLeftOfItsButton) {
    colour->SetEditColor(clRed);
    const TBitmap& f = Frame(form);
    // swatch = 89 - 40 = 49, so the swatch covers x 0 to 48 and the button starts at x 49.
    const int x0 = 10, y0 = 10, swatch = 89 - 40;
    // The four corners of the 49 x 24 swatch and one point on its top edge must all be the black
    // frame.
    for (TPoint frame : {TPoint{0, 0}, TPoint{swatch - 1, 0}, TPoint{0, 23}, TPoint{swatch - 1, 23}, TPoint{20, 0}})
        EXPECT_EQ(RGBAt(f, x0 + frame.X, y0 + frame.Y), ColorToRGB(clBlack)) << frame.X << "," << frame.Y;
    // Points one pixel inside the frame, and one near the middle, must show the chosen red.
    for (TPoint inside : {TPoint{1, 1}, TPoint{swatch - 2, 22}, TPoint{24, 12}})
        EXPECT_EQ(RGBAt(f, x0 + inside.X, y0 + inside.Y), ColorToRGB(clRed)) << inside.X << "," << inside.Y;
    EXPECT_EQ(colour->Button().BoundsRect(), Bounds(swatch, 0, 40, 24)) << "the right 40 pixels";
    EXPECT_EQ(colour->Button().Caption(), u">>");
}

// At 40 pixels or less nothing is left beside the 40-pixel button. Every pixel of the control
// painted alone must then be its own Color, so no swatch, frame or text is drawn.
TEST_F(Choosers, ChoosersNarrowerThanTheirButtonPaintNothingOfTheirOwn) {
    for (int width : {40, 30, 1}) {
        colour->SetWidth(width);
        font->SetWidth(width);
        colour->SetEditColor(clRed);
        font->SetColorBk(clYellow);
        for (TControl* c : {static_cast<TControl*>(colour), static_cast<TControl*>(font)}) {
            const TBitmap alone = PaintAlone(*c);
            int foreign = 0;
            for (int y = 0; y < alone.Height(); ++y)
                for (int x = 0; x < alone.Width(); ++x) foreign += RGBAt(alone, x, y) != ColorToRGB(c->Color());
            EXPECT_EQ(foreign, 0) << c->ClassName() << " " << width << " wide";
        }
    }
}

TEST_F(Choosers, TheFontChooserWritesNameAndPointsInTheFontCentredOnItsBackground) {
    font->SetColorBk(clYellow);
    TFont arial;
    arial.SetName("Arial");
    arial.SetHeight(-11);
    arial.SetColor(clBlue);
    font->SetEditFont(&arial);
    // 11 x 72 / 96 = 8.25, which appears as 8 in the description.
    EXPECT_EQ(font->Description(), "Arial - 8") << "11 pixels are 8 points at 96 dots per inch";
    const TBitmap& f = Frame(form);
    // The text area is the chooser less its 40-pixel button: 160 x 30 at (10, 50).
    const TRect area = Bounds(10, 50, 200 - 40, 30);
    // Where the text's pixels are: the blue ones (the glyphs' solid parts).
    TRect ink{area.Right, area.Bottom, area.Left, area.Top};
    // One pixel is skipped on every side to keep the black frame out of the search.
    for (int y = area.Top + 1; y < area.Bottom - 1; ++y)
        for (int x = area.Left + 1; x < area.Right - 1; ++x) {
            const std::uint32_t p = RGBAt(f, x, y);
            if (p == ColorToRGB(clBlue)) {
                ink.Left = std::min(ink.Left, x), ink.Right = std::max(ink.Right, x + 1);
                ink.Top = std::min(ink.Top, y), ink.Bottom = std::max(ink.Bottom, y + 1);
            }
        }
    ASSERT_LT(ink.Left, ink.Right) << "no text in the font's colour";
    TCanvas measure;
    measure.Font().Assign(arial);
    const int textWidth = measure.TextWidth(font->Description());
    // The text's left ink is compared with (160 - textWidth) / 2, within 2 pixels. Its vertical
    // middle is compared with 50 + 30 / 2 = 65, within 3.
    EXPECT_NEAR(ink.Left - area.Left, (area.Width() - textWidth) / 2, 2) << "centred across";
    EXPECT_NEAR((ink.Top + ink.Bottom) / 2, area.Top + area.Height() / 2, 3) << "and down";
    // (12, 52) lies inside the frame and above the centred text, so it shows the background
    // colour.
    EXPECT_EQ(RGBAt(f, area.Left + 2, area.Top + 2), ColorToRGB(clYellow));
    EXPECT_EQ(RGBAt(f, area.Left, area.Top + 10), ColorToRGB(clBlack)) << "framed";
}

// Both setters announce the change even when the value is unchanged. SetColorBk and edits made in
// place never call OnChange.
TEST_F(Choosers, EverySetRaisesOnChangeButTheBackgroundNever) {
    colour->SetEditColor(clGreen);
    colour->SetEditColor(clGreen);
    EXPECT_EQ(colourChanges, 2) << "the same colour again is a change too";
    TFont same;
    same.Assign(*font->GetEditFont());
    font->SetEditFont(&same);
    font->SetEditFont(&same);
    EXPECT_EQ(fontChanges, 2);
    font->SetColorBk(clAqua);
    font->SetColorBk(clAqua);
    // Editing the returned font directly bypasses SetEditFont, so the count stays at 2.
    font->GetEditFont()->SetSize(20);  // changed in place: repainted, not announced
    EXPECT_EQ(fontChanges, 2);
}

// The hook records the colour the dialog starts from and always proposes RGB(1, 2, 3). Only the
// confirmed pass may take it.
TEST_F(Choosers, TheColourDialogStartsFromTheColourAndOnlyAConfirmedChoiceCounts) {
    DialogAnswers answers;
    colour->SetEditColor(clTeal);
    // Reset here because SetEditColor just above raised OnChange itself.
    colourChanges = 0;
    std::optional<TColor> asked;
    // The cancelled pass runs first, so the confirmed pass still starts from teal and asked is
    // clTeal both times.
    for (bool confirm : {false, true}) {
        answers.Colour([&](TColorDialogRequest& r) {
            asked = r.Color;
            r.Color = RGB(1, 2, 3);
            return confirm;
        });
        ClickOn(colour->Button());
        EXPECT_EQ(asked, clTeal);
        EXPECT_EQ(colour->EditColor(), confirm ? RGB(1, 2, 3) : clTeal);
        // The count carries over between passes: 0 after the cancel, 1 after the confirm.
        EXPECT_EQ(colourChanges, confirm ? 1 : 0);
    }
}

TEST_F(Choosers, TheFontDialogOffersEffectsOnlyWhenAskedAndKeepsTheColourWithout) {
    DialogAnswers answers;
    TFont start;
    start.SetName("Courier");
    start.SetHeight(-13);
    start.SetColor(clMaroon);
    font->SetEditFont(&start);
    fontChanges = 0;
    struct Case {
        bool effects;
        bool confirm;
    };
    for (Case c : {Case{true, false}, Case{true, true}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.effects ? "with" : "without") + " effects, " + (c.confirm ? "confirmed" : "cancelled"));
        // Restored each case, so every case starts from Courier at height -13 in maroon, whatever
        // the previous case chose.
        font->SetEditFont(&start);
        fontChanges = 0;
        font->SetUseFontEffects(c.effects);
        answers.Font([&](TFontDialogRequest& r) {
            EXPECT_EQ(r.Options.Contains(fdEffects), c.effects);
            EXPECT_EQ(r.Font.Name(), "Courier");
            EXPECT_EQ(r.Font.Height(), -13);
            EXPECT_EQ(r.Font.Color(), clMaroon);
            r.Font.SetName("Times New Roman");
            r.Font.SetSize(14);
            // Style and colour are set only when effects are offered. With effects off, the
            // chooser must keep the maroon colour and the empty style.
            if (r.Options.Contains(fdEffects)) {
                r.Font.SetStyle({fsUnderline});
                r.Font.SetColor(clNavy);
            }
            return c.confirm;
        });
        ClickOn(font->Button());
        const TFont& now = *font->GetEditFont();
        EXPECT_EQ(now.Name(), c.confirm ? "Times New Roman" : "Courier");
        // When cancelled, the size must equal the point size the chooser derived from height -13.
        EXPECT_EQ(now.Size(), c.confirm ? 14 : start.Size());
        EXPECT_EQ(now.Style().Contains(fsUnderline), c.confirm && c.effects);
        EXPECT_EQ(now.Color(), c.confirm && c.effects ? clNavy : clMaroon);
        EXPECT_EQ(fontChanges, c.confirm ? 1 : 0);
    }
}

// Colours written and read back include black, white, a system colour, a plain RGB value and
// clNone. The same check covers the swatch, the font chooser's background and the font colour.
TEST_F(Choosers, EveryColourBlackIncludedReadsBackFromAFormFileAsWritten) {
    form.SetName("Form1");
    colour->SetName("Colour");
    font->SetName("Font");
    for (TColor c : {clBlack, clWhite, clBtnFace, RGB(0x12, 0x34, 0x56), clNone}) {
        colour->SetEditColor(c);
        font->SetColorBk(c);
        // The font colour is changed through the returned pointer, and the writer must still pick
        // it up.
        font->GetEditFont()->SetColor(c);
        const std::string text = WriteComponent(form);
        EXPECT_NE(text.find("EditColor = "), std::string::npos) << "always written:\n" << text;
        TForm copy(nullptr);
        ReadComponent(copy, text);
        auto* colour2 = dynamic_cast<TZREditColor*>(copy.FindComponent("Colour"));
        auto* font2 = dynamic_cast<TZREditFont*>(copy.FindComponent("Font"));
        ASSERT_TRUE(colour2 && font2);
        EXPECT_EQ(colour2->EditColor(), c) << std::hex << c;
        EXPECT_EQ(font2->ColorBk(), c) << std::hex << c;
        EXPECT_EQ(font2->GetEditFont()->Color(), c) << std::hex << c;
    }
}

TEST_F(Choosers, TheFontAndItsOptionsReadBackFromAFormFile) {
    form.SetName("Form1");
    font->SetName("Font");
    TFont chosen;
    chosen.SetName("Courier New");
    chosen.SetHeight(-16);
    chosen.SetStyle({fsBold, fsStrikeOut});
    font->SetEditFont(&chosen);
    font->SetUseFontEffects(false);
    font->SetDBIndex("TitleFont");
    const std::string text = WriteComponent(form);
    for (const char* line : {"EditFont.Name = 'Courier New'", "EditFont.Height = -16", "EditFont.Style = [fsBold, fsStrikeOut]",
                             "UseFontEffects = False", "DBIndex = 'TitleFont'"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    // ColorBk left at its white default is omitted, unlike EditColor, which the previous test
    // finds written for every value.
    EXPECT_EQ(text.find("ColorBk"), std::string::npos) << "white is the default";
    TForm copy(nullptr);
    ReadComponent(copy, text);
    auto* font2 = dynamic_cast<TZREditFont*>(copy.FindComponent("Font"));
    ASSERT_NE(font2, nullptr);
    // Equals compares the whole font, so the name, the height and both style flags must all
    // survive the round trip.
    EXPECT_TRUE(font2->GetEditFont()->Equals(chosen));
    EXPECT_FALSE(font2->UseFontEffects());
}

// The colour, white included, and the five font attributes are written whatever they are; the
// font the file gives is the font read, also where it is the framework's default font rather than
// the chooser's own.
TEST_F(Choosers, TheColourAndTheFontAreAlwaysWrittenAndReadBackAsWritten) {
    form.SetName("Form1");
    colour->SetName("Colour");
    font->SetName("Font");
    // A fresh chooser is written in full: its white swatch and its own Arial font at height -11 in
    // the window-text colour.
    const std::string made = WriteComponent(form);
    for (const char* line : {"EditColor = clWhite", "EditFont.Charset = 1", "EditFont.Color = clWindowText",
                             "EditFont.Height = -11", "EditFont.Name = 'Arial'", "EditFont.Style = []"})
        EXPECT_NE(made.find(line), std::string::npos) << line << " in\n" << made;

    // A default-constructed font differs from the chooser's own font. Writing it must not be
    // mistaken for the chooser's default and dropped.
    const TFont framework;  // "MS Sans Serif": the font's default, not the chooser's
    font->SetEditFont(&framework);
    const std::string text = WriteComponent(form);
    EXPECT_NE(text.find("EditFont.Name = 'MS Sans Serif'"), std::string::npos) << text;
    TForm copy(nullptr);
    ReadComponent(copy, text);
    auto* font2 = dynamic_cast<TZREditFont*>(copy.FindComponent("Font"));
    ASSERT_NE(font2, nullptr);
    EXPECT_EQ(font2->GetEditFont()->Name(), "MS Sans Serif");
    // Nothing of the chooser's Arial default is filled back in when the file is read.
    EXPECT_TRUE(font2->GetEditFont()->Equals(framework));
}

// --- the dialogs themselves, as a user works them ------------------------------------------

TPoint Centre(const TControl& c, const TRect& r) { return c.FormOrigin() + r.CenterPoint(); }

// Drives the real colour dialog. WhenModalShown runs the lambda once the dialog is modal, and the
// click below opens it.
TEST_F(Choosers, AUserPicksABasicColourAndTypesRedGreenAndBlueInTheColourDialog) {
    colour->SetEditColor(clWhite);
    colourChanges = 0;
    // Index 8 is the second row, first column, as the trailing note says. ColorToRGB packs red in
    // the low byte, so 0x0000FF is red 255 with no green or blue.
    const TColor red = TColorDialogForm::BasicColors()[8];  // second row, first column
    ASSERT_EQ(ColorToRGB(red), 0x0000FFu);
    WhenModalShown([&](TCustomForm& box) {
        auto* dialog = dynamic_cast<TColorDialogForm*>(&box);
        ASSERT_NE(dialog, nullptr);
        TColorGrid& basic = dialog->BasicGrid();
        EXPECT_EQ(ColorToRGB(dialog->Swatch().Color()), ColorToRGB(clWhite)) << "it starts from the chooser's colour";
        // The cell centre is converted to form coordinates, because ClickAt takes positions on the
        // dialog form.
        const TPoint cell = Centre(basic, basic.CellRect(8));
        ClickAt(box, cell.X, cell.Y);
        EXPECT_EQ(dialog->RedEdit().Text(), u"255");
        EXPECT_EQ(dialog->GreenEdit().Text(), u"0");
        ClickOn(dialog->GreenEdit());
        // Ctrl+A selects the edit's text, so the typed digits replace the old value instead of
        // being appended.
        PressKey(box, 'A', {ssCtrl});
        TypeText(box, u"128");
        // Red 255 with green 128 and blue 0 is 0x0080FF. The grid holds that colour, so it selects
        // the matching cell.
        EXPECT_EQ(ColorToRGB(basic.Colors(basic.Selected())), 0x0080FFu) << "typed orange is a basic colour";
        PressKey(box, 'A', {ssCtrl});
        TypeText(box, u"64");
        // 255, 64, 0 matches no basic colour, so the selection drops to -1 while the swatch
        // follows the edits.
        EXPECT_EQ(basic.Selected(), -1) << "this orange is none";
        EXPECT_EQ(ColorToRGB(dialog->Swatch().Color()), ColorToRGB(RGB(255, 64, 0)));
        // Red and blue typed too.
        ClickOn(dialog->RedEdit());
        PressKey(box, 'A', {ssCtrl});
        TypeText(box, u"10");
        ClickOn(dialog->BlueEdit());
        PressKey(box, 'A', {ssCtrl});
        TypeText(box, u"200");
        EXPECT_EQ(ColorToRGB(dialog->Swatch().Color()), ColorToRGB(RGB(10, 64, 200)));
        // Return activates the default button, confirming RGB(10, 64, 200).
        PressKey(box, VK_RETURN);  // the default button
    });
    ClickOn(colour->Button());
    EXPECT_EQ(colour->EditColor(), RGB(10, 64, 200));
    EXPECT_EQ(colourChanges, 1);
    // Once the dialog has closed, no modal form is left open.
    EXPECT_TRUE(Application->ModalForm() == nullptr);
}

TEST_F(Choosers, AUserCancelsTheColourDialogAndTheColourStays) {
    const TColor start = RGB(1, 2, 3);
    colour->SetEditColor(start);
    colourChanges = 0;
    WhenModalShown([&](TCustomForm& box) {
        auto* dialog = dynamic_cast<TColorDialogForm*>(&box);
        ASSERT_NE(dialog, nullptr);
        // RGB(1, 2, 3) is no basic colour, so nothing is selected. The edits show its channels,
        // with blue at 3.
        EXPECT_EQ(dialog->BasicGrid().Selected(), -1) << "no basic colour";
        EXPECT_EQ(dialog->BlueEdit().Text(), u"3");
        // With nothing selected, Right moves the selection to the first cell, index 0.
        PressKey(box, VK_RIGHT);  // the grid has the focus: a swatch is picked by the keys
        EXPECT_EQ(dialog->BasicGrid().Selected(), 0);
        ClickOn(dialog->CancelButton());
    });
    ClickOn(colour->Button());
    EXPECT_EQ(colour->EditColor(), start);
    EXPECT_EQ(colourChanges, 0);
}

// At least two families are required so the second visible row of the family list exists.
TEST_F(Choosers, AUserPicksFamilyAndSizeAndTurnsEffectsOnInTheFontDialog) {
    const std::vector<std::string> families = InstalledFontFamilies();
    ASSERT_GE(families.size(), 2u) << "fontconfig lists the installed families";
    TFont start;
    start.SetName("Arial");
    start.SetHeight(-11);
    start.SetColor(clWindowText);
    font->SetEditFont(&start);
    font->SetUseFontEffects(true);
    fontChanges = 0;
    std::string picked;
    WhenModalShown([&](TCustomForm& box) {
        auto* dialog = dynamic_cast<TFontDialogForm*>(&box);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->EffectsBox().Showing());
        EXPECT_EQ(dialog->NameEdit().Text(), u"Arial");
        EXPECT_EQ(dialog->SizeEdit().Text(), u"8");
        // The family by the mouse: the second row in view.
        TWideListBox& list = dialog->FamilyList();
        // TopIndex + 1 picks the second visible row, whatever row the list is scrolled to.
        const int row = list.TopIndex() + 1;
        picked = WideToUtf8(list.Items().Strings(row));
        const TPoint at = Centre(list, list.ItemRect(row));
        ClickAt(box, at.X, at.Y);
        EXPECT_EQ(WideToUtf8(dialog->NameEdit().Text()), picked);
        // The size by the keys.
        ClickOn(dialog->SizeEdit());
        PressKey(box, 'A', {ssCtrl});
        TypeText(box, u"14");
        // Underline on, then the colour box by the keys: open, one down, take it.
        ClickOn(dialog->UnderlineBox());
        dialog->ColorBox().SetFocus();
        // Alt+Down opens the colour list, Home goes to its first entry, Down moves to the second,
        // and Return takes it and closes the list.
        PressKey(box, VK_DOWN, {ssAlt});
        PressKey(box, VK_HOME);
        PressKey(box, VK_DOWN);
        PressKey(box, VK_RETURN);
        EXPECT_FALSE(dialog->ColorBox().DroppedDown());
        EXPECT_TRUE(dialog->ChosenFont().Style().Contains(fsUnderline));
        ClickOn(dialog->OkButton());
    });
    ClickOn(font->Button());
    const TFont& now = *font->GetEditFont();
    // The list text is UTF-8, so it is converted to the font's ANSI string before comparing names.
    EXPECT_EQ(now.Name(), Utf8ToAnsi(picked));
    EXPECT_EQ(now.Size(), 14);
    EXPECT_EQ(now.Style(), TFontStyles{fsUnderline});
    // The colour box lists "Custom" (the window text colour the font had) first, then black.
    EXPECT_EQ(now.Color(), clBlack);
    EXPECT_EQ(fontChanges, 1);
}

// With effects off, none of the effect controls shows. The font's red colour and its strike-out
// must both survive a confirmed choice.
TEST_F(Choosers, WithoutEffectsTheFontDialogShowsNoneAndTheColourStays) {
    TFont start;
    start.SetName("Arial");
    start.SetHeight(-11);
    start.SetColor(clRed);
    start.SetStyle({fsStrikeOut});
    font->SetEditFont(&start);
    font->SetUseFontEffects(false);
    fontChanges = 0;
    std::string last;
    WhenModalShown([&](TCustomForm& box) {
        auto* dialog = dynamic_cast<TFontDialogForm*>(&box);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->EffectsBox().Showing()) << "no colour, underline or strike-out to choose";
        EXPECT_FALSE(dialog->UnderlineBox().Showing());
        EXPECT_FALSE(dialog->ColorBox().Showing());
        // The family by the keys: from the name to the list, to its last family.
        EXPECT_TRUE(dialog->NameEdit().Focused());
        // The name edit holds the focus when the dialog opens. Tab moves the focus to the family
        // list, and End picks its last family.
        PressKey(box, VK_TAB);
        EXPECT_TRUE(dialog->FamilyList().Focused());
        PressKey(box, VK_END);
        last = WideToUtf8(dialog->FamilyList().Items().Strings(dialog->FamilyList().Items().Count() - 1));
        // The size and the style by the mouse.
        TWideListBox& sizes = dialog->SizeList();
        const int twelve = sizes.Items().IndexOf(u"12");
        ASSERT_GE(twelve, 0);
        // The "12" entry must be visible without scrolling; otherwise clicking its rectangle would
        // miss it.
        ASSERT_LT(twelve, sizes.TopIndex() + sizes.RowsInView()) << "in view without scrolling";
        ClickAt(box, Centre(sizes, sizes.ItemRect(twelve)).X, Centre(sizes, sizes.ItemRect(twelve)).Y);
        EXPECT_EQ(dialog->SizeEdit().Text(), u"12");
        TWideListBox& styles = dialog->StyleList();
        // Style row 3 must give bold italic, as the expectation after the dialog closes requires.
        ClickAt(box, Centre(styles, styles.ItemRect(3)).X, Centre(styles, styles.ItemRect(3)).Y);
        // Return confirms the dialog straight from the style list.
        PressKey(box, VK_RETURN);
    });
    ClickOn(font->Button());
    const TFont& now = *font->GetEditFont();
    EXPECT_EQ(now.Name(), Utf8ToAnsi(last));
    EXPECT_EQ(now.Size(), 12);
    EXPECT_EQ(now.Style(), (TFontStyles{fsBold, fsItalic, fsStrikeOut})) << "bold italic; the strike-out kept";
    EXPECT_EQ(now.Color(), clRed);
    EXPECT_EQ(fontChanges, 1);
}

}  // namespace
