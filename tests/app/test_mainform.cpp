// The utility's window as built from its description, in both languages.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/Unitmainform.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "tests/support/kit.h"
#ifndef _WIN32
#include "tests/framework/platform/system_test_util.h"
#endif
#include "tests/support/test_system.h"

using namespace korvane;

namespace {

// One parameter of the window test: the language identifier the test system reports, and whether
// the French texts must follow from it. 2060 and 3084 are what fr_BE and fr_CA give in the locale
// test below, yet they expect English.
struct LanguageCase {
    LANGID id;
    bool french;
};

// Each case gets a headless display in SetUp and its own TTestSystem, whose language the test sets
// before any form is built.
class MainWindow : public ::testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override { UseHeadless(); }
    TTestSystem system;
};

TEST_P(MainWindow, ShowsItsControlsAndTextsInTheUsersLanguage) {
    // The language must be set before the form is constructed, because the status words and
    // captions checked below are the ones the form holds once construction has finished.
    system.language = GetParam().id;
    TMainForm form(nullptr);
    const bool fr = GetParam().french;

    // Constructing the form with no owner is enough to make the global MainForm point at it. The
    // update-run snapshots read the window through that global.
    EXPECT_EQ(MainForm, &form);
    EXPECT_EQ(form.Caption(), u"Update USB Protection Key Driver (Windows XP / Vista / Seven / 8 / 8.1 / 10)");
    EXPECT_EQ(form.ClientWidth(), 507);
    EXPECT_EQ(form.ClientHeight(), 327);
    EXPECT_EQ(form.BorderStyle(), bsDialog);
    EXPECT_EQ(form.Position(), poScreenCenter);
    EXPECT_EQ(form.Color(), clWindow);

    // The four status words are globals rather than form members. The run appends "Ok" or "Error"
    // to them, as the update-run tests show, for example "Init...Ok".
    EXPECT_EQ(StatusInit, fr ? u"Initialisation..." : u"Init...");
    EXPECT_EQ(StatusCleanup, fr ? u"Nettoyage..." : u"Cleanup...");
    EXPECT_EQ(StatusInstall, fr ? u"Installation du pilote..." : u"Install driver...");
    EXPECT_EQ(StatusError, fr ? u"Erreur" : u"Error");

    // Static text captions hold ANSI text, so they are converted to UTF-8 before being compared
    // with the accented literals.
    auto text = [](TStaticText* t) { return AnsiToUtf8(t->Caption()); };
    EXPECT_EQ(text(form.Title), fr ? "Mise à jour du driver de la clé de protection USB" : "Update USB Protection Key Driver");
    EXPECT_EQ(text(form.Step1), fr ? "1 - Débranchez votre clé de protection USB."
                                   : "1 - Disconnect your hardware protection key (USB).");
    EXPECT_EQ(text(form.Step2),
              fr ? "2 - Redémarrez votre PC. Après le redémarrage du PC, relancez cet utilitaire et passer directement "
                   "à l'étape 3."
                 : "2 - Restart your computer. After the restart, launch again this utility and go directly to Step 3.");
    EXPECT_EQ(text(form.Step3), fr ? "3 - Appuyer sur ce bouton pour effectuer la mise à jour :"
                                   : "3 - Click on this button to perform the update :");
    EXPECT_EQ(text(form.Step4), fr ? "La mise à jour est terminée. Redémarrer le PC. Après le redémarrage, vous "
                                     "pourrez reconnecter votre clé de protection."
                                   : "The drivers are successfully installed... Restart your computer. After the "
                                     "restart, you can connect your hardware protection key.");

    struct Geometry {
        TControl* control;
        TRect bounds;
    };
    // Each rectangle is left, top, width, height through Bounds. On a mismatch the control's Name
    // is streamed, so the failure names the control. Image1 is 433 high, which runs past the
    // 327-pixel client height. Button1 at (192,163) sits inside Step3's band, which runs from 147
    // to 185.
    for (auto [control, bounds] : {Geometry{form.Image1, Bounds(0, 0, 161, 433)}, Geometry{form.Title, Bounds(177, 8, 324, 38)},
                                   Geometry{form.Step1, Bounds(177, 51, 324, 38)}, Geometry{form.Step2, Bounds(177, 91, 324, 54)},
                                   Geometry{form.Step3, Bounds(177, 147, 324, 38)}, Geometry{form.Button1, Bounds(192, 163, 75, 21)},
                                   Geometry{form.ZRLabelInfo1, Bounds(272, 162, 225, 23)},
                                   Geometry{form.ProgressBar, Bounds(272, 188, 225, 11)},
                                   Geometry{form.Step4, Bounds(177, 211, 324, 46)}})
        EXPECT_EQ(control->BoundsRect(), bounds) << control->Name();

    EXPECT_EQ(form.Title->Font().Name(), "Microsoft Sans Serif");
    EXPECT_EQ(form.Title->Font().Height(), -16);
    EXPECT_TRUE(form.Title->Font().Style().Contains(fsBold));
    EXPECT_FALSE(form.Step1->Font().Style().Contains(fsBold));
    EXPECT_TRUE(form.Step4->Font().Style().Contains(fsBold));
    EXPECT_EQ(form.Step1->Font().Height(), -11);
    EXPECT_FALSE(form.Step1->AutoSize());

    // Step4 starts hidden; the update-run tests show it appearing only after a run that ends in
    // "Install driver...Ok".
    EXPECT_FALSE(form.Step4->Visible());
    EXPECT_TRUE(form.Button1->Enabled());
    EXPECT_EQ(form.Button1->Caption(), u">>");
    EXPECT_EQ(form.ZRLabelInfo1->Caption(), u"");
    EXPECT_FALSE(form.ZRLabelInfo1->Light());
    EXPECT_EQ(form.ZRLabelInfo1->LightColor(), clRed);
    EXPECT_EQ(form.ZRLabelInfo1->LabelType(), 0);
    EXPECT_TRUE(form.ProgressBar->Visible());
    EXPECT_EQ(form.ProgressBar->Min(), 0);
    // The bar runs from 0 to 300 and starts empty; the package search moves it, as the
    // missing-package test shows.
    EXPECT_EQ(form.ProgressBar->Max(), 300);
    EXPECT_EQ(form.ProgressBar->Position(), 0);
    EXPECT_EQ(form.ActionDir->ShortCut(), 49221);
    EXPECT_EQ(form.ActionClean->ShortCut(), 49219);
    EXPECT_EQ(form.ActionDir->Caption(), u"ActionDir");
    EXPECT_EQ(form.ActionClean->Caption(), u"ActionClean");
    EXPECT_EQ(form.ActionDir->ActionList(), form.ZRActionList1);
    EXPECT_EQ(form.ActionClean->ActionList(), form.ZRActionList1);
}

// The test name is the numeric identifier, so a failing case names its language in the output.
INSTANTIATE_TEST_SUITE_P(Languages, MainWindow,
                         ::testing::Values(LanguageCase{1033, false}, LanguageCase{1036, true}, LanguageCase{1150, true},
                                           LanguageCase{1154, true}, LanguageCase{1156, true},
                                           LanguageCase{2060, false}, LanguageCase{3084, false}),
                         [](const auto& info) { return std::to_string(info.param.id); });

#ifndef _WIN32
// From the locale the user set to the window's texts: French for France and its three regional
// languages only, English for every other French-speaking region. (Windows itself answers with the
// identifier: the other tests cover the texts for each.)
TEST(MainWindowLanguage, FrenchOnlyForFranceAndItsRegionalLanguages) {
    // A locale string, the identifier the platform must report for it, and whether the French
    // texts follow.
    struct Case {
        const char* locale;
        LANGID id;
        bool french;
    };
    // fr_FR@euro behaves like fr_FR. An unknown region (fr_XX) falls back to the same 12 as bare
    // fr. A bare "br" gives 126 and English, so the region is what selects French, not the
    // language alone.
    const Case cases[] = {
        {"fr_FR.UTF-8", 1036, true},   {"br_FR.UTF-8", 1150, true},   {"oc_FR.UTF-8", 1154, true},
        {"gsw_FR.UTF-8", 1156, true},  {"fr_FR@euro", 1036, true},
        {"fr_BE.UTF-8", 2060, false},  {"fr_CA.UTF-8", 3084, false},  {"fr_CH.UTF-8", 4108, false},
        {"fr_LU.UTF-8", 5132, false},  {"fr_MC.UTF-8", 6156, false},  {"fr_SN.UTF-8", 10252, false},
        {"fr_MA.UTF-8", 14348, false}, {"fr_CM.UTF-8", 11276, false}, {"fr_HT.UTF-8", 15372, false},
        {"fr_CD.UTF-8", 9228, false},  {"fr_CI.UTF-8", 12300, false}, {"fr_RE.UTF-8", 8204, false},
        {"fr_BF.UTF-8", 0x1000, false}, {"fr.UTF-8", 12, false},      {"fr_XX.UTF-8", 12, false},
        {"gsw_CH.UTF-8", 0x1000, false}, {"br", 126, false},          {"en_US.UTF-8", 1033, false},
    };
    UseHeadless();
    for (const Case& c : cases) {
        // LC_ALL and LC_MESSAGES are cleared for each case, since POSIX gives them precedence over
        // LANG; LANG alone then decides.
        systest::ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", c.locale);
        // It is built after the variables are set, and its language is left unset so the locale
        // decides.
        TTestSystem system;  // the platform's own answer
        EXPECT_EQ(GetSystemDefaultUILanguage(), c.id) << c.locale;
        TMainForm form(nullptr);
        EXPECT_EQ(StatusInit, c.french ? u"Initialisation..." : u"Init...") << c.locale;
        EXPECT_EQ(AnsiToUtf8(form.Step1->Caption()), c.french ? "1 - Débranchez votre clé de protection USB."
                                                              : "1 - Disconnect your hardware protection key (USB).")
            << c.locale;
    }
}
#endif

// The picture stored in the form must match the PNG in the source tree byte for byte. Its decoded
// bitmap must also really use transparency.
TEST(MainWindowPicture, BannerIsTheCommittedPngWithARealAlphaChannel) {
    UseHeadless();
    TMainForm form(nullptr);
    // The file is read in binary mode so its bytes reach the comparison unchanged.
    std::ifstream in(std::string(KORVANE_SOURCE_DIR) + "/app/banner.png", std::ios::binary);
    TBytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(form.Image1->Picture().Data(), file) << "run make_banner to refresh the form description";
    const TBitmap& b = form.Image1->Picture().Bitmap();
    ASSERT_EQ(b.Width(), 164);
    ASSERT_EQ(b.Height(), 327);
    int clear = 0, partial = 0, opaque = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            // Alpha is the top byte of each pixel value. Each pixel counts as clear (0), opaque
            // (255) or partial (anything between).
            unsigned a = b.Pixel(x, y) >> 24;
            (a == 0 ? clear : a == 255 ? opaque : partial)++;
        }
    // Of the 164 × 327 = 53628 pixels, at least one must be clear, more than 100 partial and more
    // than 26814 opaque.
    EXPECT_GT(clear, 0);
    EXPECT_GT(partial, 100);
    EXPECT_GT(opaque, b.Width() * b.Height() / 2);
}

TEST(MainWindowPicture, FrameShowsTheBannerOverTheWindowColourAndTheStatusLineEmpty) {
    UseHeadless();
    TTestSystem system;
    system.language = 1033;
    TMainForm form(nullptr);
    const TBitmap& frame = Frame(form);
    const TBitmap& banner = form.Image1->Picture().Bitmap();
    // The frame pixel carries alpha 0xFF, so the banner value is compared with its alpha byte
    // forced to 0xFF.
    EXPECT_EQ(frame.Pixel(10, 10), banner.Pixel(10, 10) | 0xFF000000);  // opaque part copied as it is
    EXPECT_EQ(RGBAt(frame, 160, 320), ColorToRGB(clWindow)) << "a transparent corner shows the window";
    // The empty status line shows its background and frame only: no light, no text.
    for (int y = 3; y < 20; ++y)
        for (int x = 3; x < 222; ++x) {
            // The status line sits at (272,162) and is 225 × 23. Offsets 3..221 and 3..19 keep a
            // three-pixel margin on every side, so its frame is left out of the check.
            std::uint32_t c = RGBAt(frame, 272 + x, 162 + y);
            ASSERT_GE(c & 0xFF, 0xE0u) << x << "," << y;  // light colours only
        }
    SaveFrameIfFailed(frame, "mainform");
}

TEST(MainWindowDescription, WritesBackAsItWasRead) {
    UseHeadless();
    TTestSystem system;
    system.language = 1033;
    TMainForm form(nullptr);
    form.SetCaption(u"MainForm");  // the constructor's caption is not part of the description
    // Any property set on the form after reading its description, other than the caption reset
    // just above, would show here as a difference.
    EXPECT_EQ(WriteComponent(form), std::string(MainFormDescription()));
}

}  // namespace

namespace {

// Where the shown window's client area is on a headless screen of the given size.
TRect ShownOnScreen(TSize screen) {
    // The screen size is saved and restored afterwards, so later tests see the display as it was.
    // The result is the window's client rectangle in screen coordinates.
    THeadlessDisplay& display = UseHeadless();
    const TSize before = display.ScreenSize();
    display.SetScreenSize(screen);
    TTestSystem system;
    system.language = 1033;
    TMainForm form(nullptr);
    form.Show();
    const TRect shown = display.ScreenRect(form.Window()->Id());
    form.Hide();
    display.SetScreenSize(before);
    return shown;
}

TEST(MainWindowPlacement, IsCentredOnAScreenLargeEnough) {
    // Worked numbers: (1280−507)/2 = 386 and (1024−327)/2 = 348; on 800×600, integer halves give
    // 146 and 136.
    EXPECT_EQ(ShownOnScreen({1280, 1024}), Bounds((1280 - 507) / 2, (1024 - 327) / 2, 507, 327));
    EXPECT_EQ(ShownOnScreen({800, 600}), Bounds(146, 136, 507, 327));
}

TEST(MainWindowPlacement, KeepsItsTopLeftCornerOnAScreenSmallerThanTheWindow) {
    // Centring alone would start it at (-13, -3), its caption out of reach.
    EXPECT_EQ(ShownOnScreen({480, 320}), Bounds(0, 0, 507, 327));
}

}  // namespace
