// The status label: look 0 on pixels, repaint only on change, its text operations, streaming.
#include <gtest/gtest.h>

#include "components/labels/Zractionlist.h"
#include "components/labels/Zrlabelinfo.h"
#include "components/labels/Zrmainmenu.h"
#include "components/labels/Zrpopupmenu.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// The form's client area is X0 and Y0 wider on every side, so pixels just outside the label show
// the form's own colour.
constexpr int W = 225, H = 23, X0 = 10, Y0 = 10;  // the label's place on the host form

class LabelInfo : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        // clWindow is both the gradient's top colour and what the rounded corners and the outside
        // of the label must show.
        form->SetColor(clWindow);
        form->SetClientSize(W + 2 * X0, H + 2 * Y0);
        label = new TZRLabelInfo(form.get());
        label->SetParent(form.get());
        label->SetBounds(X0, Y0, W, H);
        form->Show();
    }
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), "labelinfo"); }

    // The label's pixel at (x, y) of its own coordinates, as 0x00BBGGRR.
    std::uint32_t At(int x, int y) {
        Frame(*form);
        return RGBAt(form->BackBuffer(), X0 + x, Y0 + y);
    }
    // Packs colours the way RGBAt reads them, with red lowest: Rgb(255, 0, 0) is 0x0000FF, the red
    // inside the light.
    static std::uint32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }
    // Only red and green are tested; a pixel with both below 160 counts as text, whatever its
    // blue.
    static bool Ink(std::uint32_t c) { return GetRValue(c) < 160 && GetGValue(c) < 160; }

    struct Box {
        // The box starts inverted, so the first ink pixel sets all four sides; right stays -1 when
        // nothing is found, which later tests read as no text drawn.
        int left = W, top = H, right = -1, bottom = -1;
    };
    // Where the text's dark pixels lie, away from the light square.
    Box InkBox(int fromX = 20) {
        Frame(*form);
        Box b;
        // Rows 1 to H - 2 and columns up to W - 2 leave out the one-pixel outline; the default
        // fromX of 20 starts past the light, which ends at x 15.
        for (int y = 1; y < H - 1; ++y)
            for (int x = fromX; x < W - 1; ++x)
                if (Ink(RGBAt(form->BackBuffer(), X0 + x, Y0 + y))) {
                    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
                }
        return b;
    }
    // The tests pass -13 here for the ten-point size and smaller heights for the shrunk sizes.
    static int TextWidthAt(int height, const WideString& s) {
        TCanvas c;
        c.Font().SetName("Arial");
        c.Font().SetStyle({fsBold});
        c.Font().SetHeight(height);
        return c.TextWidth(s);
    }

    std::unique_ptr<TForm> form;
    TZRLabelInfo* label = nullptr;
};

TEST_F(LabelInfo, StatusLineWithLightOnGradientFrameLightAndCentredText) {
    label->SetLight(true);
    label->SetCaption(u"Init...Ok");

    // Gradient from clWindow at the top to clInfoBk at the bottom, each term divided on its own.
    EXPECT_EQ(At(3, 1), Rgb(254, 254, 252));
    EXPECT_EQ(At(3, 11), Rgb(254, 254, 240));
    EXPECT_EQ(At(3, 21), Rgb(254, 254, 227));
    EXPECT_EQ(At(W - 3, 11), Rgb(254, 254, 240));

    // Rounded clBtnShadow outline; the corner pixel stays the parent's colour.
    const std::uint32_t shadow = ColorToRGB(clBtnShadow);
    for (auto [x, y] : {std::pair{W / 2, 0}, {W / 2, H - 1}, {0, H / 2}, {W - 1, H / 2}}) EXPECT_EQ(At(x, y), shadow) << x << "," << y;
    EXPECT_EQ(At(0, 0), ColorToRGB(clWindow));
    EXPECT_EQ(At(W - 1, H - 1), ColorToRGB(clWindow));

    // The light: side TH - 4 = 11 for bold Arial 13 px, black outline, red inside, at x = 5.
    for (auto [x, y] : {std::pair{5, 6}, {15, 6}, {5, 16}, {15, 16}, {10, 6}, {5, 11}}) EXPECT_EQ(At(x, y), 0u) << x << "," << y;
    EXPECT_EQ(At(10, 11), Rgb(255, 0, 0));
    EXPECT_EQ(At(6, 7), Rgb(255, 0, 0));
    // x 16 is one past the square's right edge, so it shows the gradient's row 11 again.
    EXPECT_EQ(At(16, 11), Rgb(254, 254, 240));
    EXPECT_NE(At(10, 5), 0u) << "nothing of the light above its top edge";

    // Text centred over the whole width, in the box the measurement predicts.
    int tw = TextWidthAt(-13, u"Init...Ok");
    // Centring over the whole width: for a 100-pixel text, x0 = (225 - 100) / 2 = 62, and the ink
    // must fall inside x0 to x0 + tw - 1.
    int x0 = (W - tw) / 2;
    Box ink = InkBox();
    EXPECT_GE(ink.left, x0);
    EXPECT_LT(ink.right, x0 + tw);
    // The left and right margins of the ink may differ by at most 3 pixels.
    EXPECT_LE(std::abs((ink.left - x0) - (x0 + tw - 1 - ink.right)), 3);
    // 15 is the text height the test assumes for this font: (23 - 15) / 2 = 4, so the ink must lie
    // in rows 4 to 18.
    EXPECT_GE(ink.top, (H - 15) / 2);
    EXPECT_LT(ink.bottom, (H - 15) / 2 + 15);
}

TEST_F(LabelInfo, ThreeLinesShowTheFirstTwoInTheirHalves) {
    label->SetCaption(u"One\r\nTwo");
    TBitmap two = Frame(*form);
    label->SetCaption(u"One\r\nTwo\r\nThree");
    // The frames with two and with three lines compare equal pixel for pixel, so the third line
    // leaves no trace.
    EXPECT_TRUE(Frame(*form) == two) << "the third line must not show";
    Box ink = InkBox(2);
    EXPECT_LE(ink.top, 3);
    EXPECT_GE(ink.bottom, 18);
    // Nothing of the first line below the middle row, nothing of the second above it.
    label->SetCaption(u"One\r\n");
    Box first = InkBox(2);
    // H / 2 is 11: the first line's ink must end by row 11 and the second line's must start there.
    EXPECT_LE(first.bottom, H / 2);
    label->SetCaption(u"\r\nTwo");
    Box second = InkBox(2);
    EXPECT_GE(second.top, H / 2);
}

TEST_F(LabelInfo, TooWideCaptionShrinksPointByPointAndTheLightWithIt) {
    const WideString caption = u"Installation du pilote en cours...Erreur";
    label->SetLight(true);
    label->SetCaption(caption);
    // The size the rule arrives at: lower one point while wider than W - 15 and above 4 points.
    int points = 10, heightPx = -13;
    // The same rule the label follows, with points turned into pixels at 96 per inch and
    // truncated: 9 points gives -((864 + 36) / 72) = -12, 8 gives -11, and the loop stops at 4
    // points, -5 pixels, even if the text is still too wide.
    while (TextWidthAt(heightPx, caption) > W - 15 && points > 4) {
        --points;
        heightPx = -((points * 96 + 36) / 72);
    }
    // At 10 points the caption must not fit; otherwise no shrinking would be tested.
    ASSERT_LT(points, 10) << "the caption must be too wide at 10 points for this test";
    TCanvas probe;
    probe.Font().SetName("Arial");
    probe.Font().SetStyle({fsBold});
    probe.Font().SetHeight(heightPx);
    int q = probe.TextHeight(WideString(u"Wp")) - 4;
    // The square is centred vertically: with the 10-point side q = 11, top = (23 - 11) / 2 = 6 and
    // bottom = 34 / 2 - 1 = 16.
    int top = (H - q) / 2, bottom = (H + q) / 2 - 1;
    EXPECT_EQ(At(5, top), 0u);
    EXPECT_EQ(At(5 + q - 1, bottom), 0u);
    EXPECT_NE(At(5 + q, top), 0u) << "the square is " << q << " wide";
    EXPECT_NE(At(5, top - 1), 0u);
    // The text's ink is searched only to the right of the square and the one column after it.
    Box ink = InkBox(5 + q + 1);
    EXPECT_LE(ink.right - ink.left + 1, W - 15);
}

TEST_F(LabelInfo, CaptionTooWideEvenAtFourPointsOverflowsClipped) {
    // Too wide even at 4 points, where shrinking stops, so the text runs past both edges and must
    // be clipped.
    label->SetCaption(WideString(200, u'W'));
    Frame(*form);
    // The pixels one to the left and one to the right of the label must keep the form's colour.
    EXPECT_EQ(RGBAt(form->BackBuffer(), X0 - 1, Y0 + H / 2), ColorToRGB(clWindow)) << "nothing drawn outside";
    EXPECT_EQ(RGBAt(form->BackBuffer(), X0 + W, Y0 + H / 2), ColorToRGB(clWindow));
}

TEST_F(LabelInfo, DisabledMixesInButtonFaceAndGreysTheText) {
    label->SetCaption(u"Init...Ok");
    label->SetEnabled(false);
    label->Invalidate();
    // BlendColors(clWindow, 2, clBtnFace, 3) to BlendColors(clInfoBk, 2, clBtnFace, 3), row 11.
    EXPECT_EQ(At(3, 11), Rgb(228, 225, 215));
    Box ink = InkBox();
    ASSERT_GE(ink.right, 0);
    // Every pixel of the ink box, gaps between glyphs included, must keep its red at 0x70 or
    // above.
    for (int y = ink.top; y <= ink.bottom; ++y)
        for (int x = ink.left; x <= ink.right; ++x) ASSERT_GE(GetRValue(At(x, y)), 0x70) << "text is clBtnShadow, never black";
}

TEST_F(LabelInfo, SettersRepaintOnlyOnAChange) {
    label->SetCaption(u"Init...");
    Frame(*form);
    ASSERT_FALSE(form->NeedsPaint());
    // Each of these sets the value already held, clRed and type 0 being what a fresh label has, as
    // NeedsPaint staying false shows, so none of them may ask for a repaint.
    label->SetCaption(u"Init...");
    label->SetLight(false);
    label->SetLightColor(clRed);
    label->SetLabelType(0);
    EXPECT_FALSE(form->NeedsPaint());
    label->SetLightColor(MakeTColor(0x004080FF));
    EXPECT_TRUE(form->NeedsPaint());
    Frame(*form);
    label->SetFontHeight(-20);  // no repaint of its own...
    EXPECT_FALSE(form->NeedsPaint());
    Box before = InkBox(2);
    label->Invalidate();  // ...but the next one uses it
    Box after = InkBox(2);
    // The taller font makes the ink taller once the label paints again.
    EXPECT_GT(after.bottom - after.top, before.bottom - before.top);
}

TEST_F(LabelInfo, TypesBeyondTheSixLooksDrawNothingButTheBackground) {
    label->SetCaption(u"Init...Ok");
    // Values just past 0 to 5 at both ends and one far beyond; none of them may draw text or an
    // outline.
    for (int type : {6, 7, -1, 1000}) {
        label->SetLabelType(type);
        Box ink = InkBox(0);
        EXPECT_EQ(ink.right, -1) << type;
        EXPECT_EQ(At(W / 2, 0), ColorToRGB(clWindow)) << type;
    }
}

TEST(LabelInfoText, LinesCutsReplacesAndDelimiters) {
    struct Lines {
        const char16_t* text;
        int count;
    };
    // Lines are separated by CRLF only: a trailing CRLF adds an empty last line, so "a\r\n" has 2
    // lines and "\r\n\r\n" has 3, while a bare LF splits nothing.
    for (auto [text, count] : {Lines{u"", 0}, {u"a", 1}, {u"a\r\nb", 2}, {u"a\r\n", 3 - 1}, {u"\r\n\r\n", 3}, {u"a\nb", 1}})
        EXPECT_EQ(TZRLabelInfo::CountLines(text), count) << WideToUtf8(text);
    EXPECT_EQ(TZRLabelInfo::GetLine(u"a\r\nbc\r\nd", 2), u"bc");
    EXPECT_EQ(TZRLabelInfo::GetLine(u"a\r\n", 2), u"");
    EXPECT_EQ(TZRLabelInfo::GetLine(u"a", 3), u"");
    EXPECT_EQ(TZRLabelInfo::GetLine(u"a", 0), u"");
    // Cut keeps the first n characters, or the whole string when n exceeds its length.
    EXPECT_EQ(TZRLabelInfo::Cut(u"abc", 2), u"ab");
    EXPECT_EQ(TZRLabelInfo::Cut(u"abc", 9), u"abc");
    WideString s = u"a\r\nb\r\n\r\nc";
    TZRLabelInfo::Replace(s, u"\r\n", u" ");
    // Each CRLF becomes one space, so the double break becomes two spaces.
    EXPECT_EQ(s, u"a b  c");
    WideString grows = u"aXa";
    TZRLabelInfo::Replace(grows, u"a", u"aa");  // would never end if searched from the start again
    EXPECT_EQ(grows, u"aaXaa");
    WideString edge = u"baa";
    TZRLabelInfo::Replace(edge, u"ba", u"aabb");  // makes a new "ba" at its own edge
    EXPECT_EQ(edge, u"aabba");
    // The position is 1-based: the last space is index 7 from zero, returned as 8; 0 means the
    // delimiter was not found.
    EXPECT_EQ(TZRLabelInfo::LastDelimiter(u"aaa bbb ccc", u' '), 8);
    EXPECT_EQ(TZRLabelInfo::LastDelimiter(u"aaa", u' '), 0);
}

TEST(LabelInfoStreaming, LabelAndActionListRoundTripAndRegister) {
    UseHeadless();
    Zrlabelinfo::Register();
    Zractionlist::Register();
    Zrmainmenu::Register();
    Zrpopupmenu::Register();
    // Each class registered above must appear among the classes of this palette page.
    auto page = PaletteClasses("Korvane");
    for (const TClassInfo* c : {&TZRLabelInfo::StaticClass(), &TZRActionList::StaticClass(), &TZRMainMenu::StaticClass(),
                                &TZRPopupMenu::StaticClass()})
        EXPECT_NE(std::find(page.begin(), page.end(), c), page.end()) << c->name;

    TForm form(nullptr);
    form.SetName("Host");
    auto* label = new TZRLabelInfo(&form);
    label->SetName("Status");
    label->SetParent(&form);
    label->SetBounds(4, 5, 100, 30);
    label->SetCaption(u"Nettoyage...\r\nOk");
    label->SetLabelType(3);
    label->SetLight(true);
    label->SetLightColor(MakeTColor(0x004080FF));
    label->SetAutoLoadMessage(true);
    auto* list = new TZRActionList(&form);
    list->SetName("Actions");
    auto* action = new TAction(&form);
    action->SetName("ActionDir");
    action->SetActionList(list);
    action->SetShortCut(49221);
    auto* menu = new TZRPopupMenu(&form);
    menu->SetName("Popup");
    auto* item = new TMenuItem(&form);
    item->SetName("Item1");
    item->SetCaption(u"Copy");
    menu->Items().Add(item);

    std::string text = WriteComponent(form);
    auto copy = ReadNewComponent(text);
    // Writing the read copy reproduces the text exactly, so the round trip keeps every written
    // property.
    EXPECT_EQ(WriteComponent(*copy), text);
    auto* l = dynamic_cast<TZRLabelInfo*>(copy->FindComponent("Status"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Caption(), u"Nettoyage...\r\nOk");
    EXPECT_EQ(l->LabelType(), 3);
    EXPECT_TRUE(l->Light());
    EXPECT_EQ(l->LightColor(), MakeTColor(0x004080FF));
    EXPECT_TRUE(l->AutoLoadMessage());
    auto* a = dynamic_cast<TAction*>(copy->FindComponent("ActionDir"));
    ASSERT_NE(a, nullptr);
    // The action's list reference is resolved by name within the copy, so it points at the copy's
    // list and not at the original one.
    EXPECT_EQ(a->ActionList(), copy->FindComponent("Actions"));
    EXPECT_EQ(a->ShortCut(), 49221);
    auto* p = dynamic_cast<TZRPopupMenu*>(copy->FindComponent("Popup"));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->Items().Count(), 1);
    EXPECT_EQ(p->Items().Items(0)->Caption(), u"Copy");
    // Defaults are left out: a fresh label writes its bounds only.
    EXPECT_EQ(text.find("AutoLoadMessage = False"), std::string::npos);
}

}  // namespace
