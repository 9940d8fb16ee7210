// The glyph buttons of the framework: glyph and caption layout, the bitmap button's stock kinds,
// transparent glyph colour and post-draw hook, and the speed button's groups, flat and hot looks.
#include <gtest/gtest.h>

#include "framework/controls/actions.h"
#include "framework/controls/imglist.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "framework/widgets/buttons.h"
#include "framework/widgets/style.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

TEST(ButtonLayout, GlyphAndCaptionPlaces) {
    struct Case {
        TButtonLayout layout;
        int margin, spacing;
        TSize glyph, text;
        TPoint glyphAt, textAt;
    };
    // A 100 x 30 client; glyph 16 x 16, caption 30 x 13 unless said otherwise.
    const Case cases[] = {
        {blGlyphLeft, -1, 4, {16, 16}, {30, 13}, {25, 7}, {45, 8}},    // block 50 centred: (100 - 50) / 2
        {blGlyphRight, -1, 4, {16, 16}, {30, 13}, {59, 7}, {25, 8}},
        {blGlyphLeft, 5, 4, {16, 16}, {30, 13}, {5, 7}, {25, 8}},
        {blGlyphRight, 5, 2, {16, 16}, {30, 13}, {79, 7}, {47, 8}},
        {blGlyphLeft, -1, -1, {16, 16}, {30, 13}, {18, 7}, {52, 8}},   // three equal gaps of 18
        {blGlyphTop, -1, 1, {16, 16}, {30, 13}, {42, 0}, {35, 17}},     // block 30 tall: (30 - 30) / 2
        {blGlyphBottom, 2, 1, {16, 16}, {30, 13}, {42, 12}, {35, -2}},
        {blGlyphLeft, -1, 4, {0, 0}, {30, 13}, {35, 15}, {35, 8}},     // no glyph: no spacing
        {blGlyphLeft, -1, 4, {16, 16}, {0, 0}, {42, 7}, {58, 15}},     // no caption: no spacing
        {blGlyphLeft, -1, 4, {8, 16}, {30, 13}, {29, 7}, {41, 8}},     // a half-wide placeholder
        {blGlyphLeft, -1, 4, {120, 40}, {30, 13}, {-27, -5}, {97, 8}}, // larger than the client: truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.layout) << " margin " << c.margin << " spacing " << c.spacing
                                        << " glyph " << c.glyph.cx << " text " << c.text.cx);
        const TButtonContent at = LayoutButtonContent({0, 0, 100, 30}, c.glyph, c.text, c.layout, c.margin, c.spacing);
        EXPECT_EQ(at.Glyph, c.glyphAt);
        EXPECT_EQ(at.Text, c.textAt);
    }
}

class Buttons : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetColor(clBtnFace);
        form->SetClientSize(300, 100);
        form->Show();
    }
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), "buttons"); }
    template <class T>
    T* Make(int x, int y, int w, int h) {
        auto* c = new T(form.get());
        c->SetParent(form.get());
        c->SetBounds(x, y, w, h);
        return c;
    }
    std::uint32_t At(int x, int y) { return RGBAt(Frame(*form), x, y); }
    // Whether any pixel of `rgb` shows inside `r` of the frame.
    bool Shows(const TRect& r, std::uint32_t rgb) {
        const TBitmap& frame = Frame(*form);
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (RGBAt(frame, x, y) == rgb) return true;
        return false;
    }
    std::unique_ptr<TForm> form;
};

// A bitmap button that keeps what its post-draw hook was given.
class TRecordingBitBtn : public TBitBtn {
public:
    using TBitBtn::TBitBtn;
    std::vector<std::uint32_t> states;
    std::vector<TRect> rects;

protected:
    void DoAddDrawItem(const TDrawItem& item) override {
        states.push_back(item.ItemState);
        rects.push_back(item.Rect);
        // Drawn after the face: this pixel must survive.
        item.Canvas.SetPixel(3, 3, clRed);
    }
};

TEST_F(Buttons, PostDrawHookRunsAfterTheFaceWithThePressedState) {
    auto* b = Make<TRecordingBitBtn>(10, 10, 100, 30);
    Frame(*form);
    ASSERT_FALSE(b->states.empty());
    EXPECT_EQ(b->states.back() & odsSelected, 0u);
    EXPECT_EQ(b->rects.back(), (TRect{0, 0, 100, 30}));
    EXPECT_EQ(At(13, 13), ColorToRGB(clRed));
    PressMouse(*form, 50, 25);
    Frame(*form);
    EXPECT_EQ(b->states.back() & odsSelected, odsSelected);
    ReleaseMouse(*form, 50, 25);
    b->SetEnabled(false);
    Frame(*form);
    EXPECT_EQ(b->states.back() & (odsSelected | odsDisabled), odsDisabled);
}

TEST_F(Buttons, GlyphBottomLeftColourIsTransparentAndDisabledGlyphIsEmbossed) {
    auto* b = Make<TBitBtn>(10, 10, 100, 30);
    // Olive background (the key), a black bar and a white dot.
    TBitmap glyph(16, 16, PixelFromRGB(0x008080));
    for (int x = 2; x < 14; ++x) glyph.SetPixel(x, 8, PixelFromRGB(0));
    glyph.SetPixel(5, 3, PixelFromRGB(0xFFFFFF));
    b->SetGlyph(glyph);
    b->SetCaption(u"");
    // Centred: (100 - 16) / 2 = 42, (30 - 16) / 2 = 7.
    const TRect area = Bounds(10 + 42, 10 + 7, 16, 16);
    EXPECT_FALSE(Shows(area, 0x008080));
    EXPECT_EQ(At(10 + 42 + 2, 10 + 7 + 8), 0u);
    EXPECT_EQ(At(10 + 42 + 5, 10 + 7 + 3), 0xFFFFFFu);

    b->SetEnabled(false);
    // The dark bar embossed: shadow on it, highlight one pixel down and right; the light dot gone.
    EXPECT_EQ(At(10 + 42 + 2, 10 + 7 + 8), ColorToRGB(clBtnShadow));
    EXPECT_EQ(At(10 + 42 + 14, 10 + 7 + 9), ColorToRGB(clBtnHighlight));
    EXPECT_EQ(At(10 + 42 + 5, 10 + 7 + 3), ColorToRGB(clBtnFace));

    // A second cell for the disabled state is drawn as it is.
    TBitmap two(32, 16, PixelFromRGB(0x008080));
    two.SetPixel(16 + 4, 4, PixelFromRGB(0x0000FF));
    b->SetGlyph(two);
    b->SetNumGlyphs(2);
    EXPECT_EQ(At(10 + 42 + 4, 10 + 7 + 4), 0x0000FFu);
}

TEST_F(Buttons, StockKinds) {
    auto* b = Make<TBitBtn>(10, 10, 100, 30);
    struct Case {
        TBitBtnKind kind;
        const char16_t* caption;
        TModalResult result;
        bool isDefault, isCancel;
    };
    const Case cases[] = {{bkOK, u"&OK", mrOk, true, false},       {bkCancel, u"Cancel", mrCancel, false, true},
                          {bkYes, u"&Yes", mrYes, true, false},    {bkNo, u"&No", mrNo, false, true},
                          {bkAbort, u"Abort", mrAbort, false, false}, {bkRetry, u"&Retry", mrRetry, false, false},
                          {bkIgnore, u"&Ignore", mrIgnore, false, false}, {bkAll, u"&All", mrAll, false, false},
                          {bkHelp, u"&Help", mrNone, false, false}, {bkClose, u"&Close", mrNone, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.caption));
        b->SetKind(c.kind);
        EXPECT_EQ(b->Caption(), c.caption);
        EXPECT_EQ(b->ModalResult(), c.result);
        EXPECT_EQ(b->Default(), c.isDefault);
        EXPECT_EQ(b->Cancel(), c.isCancel);
        EXPECT_FALSE(TBitBtn::KindGlyph(c.kind).Empty());
    }
    // The OK glyph's green shows; a custom glyph does not while a stock kind is set.
    b->SetKind(bkOK);
    TBitmap custom(16, 16, PixelFromRGB(0xFF00FF));
    custom.SetPixel(0, 15, PixelFromRGB(0x008080));  // the transparent key
    b->SetGlyph(custom);
    EXPECT_TRUE(Shows(Bounds(10, 10, 100, 30), 0x008000));
    EXPECT_FALSE(Shows(Bounds(10, 10, 100, 30), 0xFF00FF));
    b->SetKind(bkCustom);
    EXPECT_TRUE(Shows(Bounds(10, 10, 100, 30), 0xFF00FF));

    // A form file keeps its own caption for a stock kind.
    form->SetName("Form1");
    b->SetName("Ok");
    b->SetKind(bkOK);
    b->SetCaption(u"Go");
    const std::string text = WriteComponent(*form);
    TForm copy(nullptr);
    ReadComponent(copy, text);
    auto* read = dynamic_cast<TBitBtn*>(copy.FindComponent("Ok"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Kind(), bkOK);
    EXPECT_EQ(read->Caption(), u"Go");
    EXPECT_EQ(text.find("Glyph"), std::string::npos) << text;
}

TEST_F(Buttons, CloseKindClosesTheForm) {
    auto* b = Make<TBitBtn>(10, 10, 100, 30);
    b->SetKind(bkClose);
    ClickOn(*b);
    EXPECT_FALSE(form->Visible());
}

// ---------------------------------------------------------------------------------------------
// Speed buttons

TEST_F(Buttons, GroupedSpeedButtonsAreExclusive) {
    TSpeedButton* b[3];
    for (int i = 0; i < 3; ++i) {
        b[i] = Make<TSpeedButton>(10 + 30 * i, 10, 25, 25);
        b[i]->SetGroupIndex(1);
    }
    auto* other = Make<TSpeedButton>(120, 10, 25, 25);  // another group
    other->SetGroupIndex(2);
    other->SetDown(true);
    int clicks = 0;
    b[1]->OnClick = [&](TObject*) { ++clicks; };

    ClickOn(*b[0]);
    EXPECT_TRUE(b[0]->Down());
    ClickOn(*b[1]);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b[0]->Down());
    EXPECT_TRUE(b[1]->Down());
    EXPECT_TRUE(other->Down());
    // Without AllowAllUp the down button stays down when clicked again, and cannot be put up.
    ClickOn(*b[1]);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(b[1]->Down());
    b[1]->SetDown(false);
    EXPECT_TRUE(b[1]->Down());
    // AllowAllUp is the group's: set on one, every button has it.
    b[2]->SetAllowAllUp(true);
    EXPECT_TRUE(b[0]->AllowAllUp() && b[1]->AllowAllUp());
    ClickOn(*b[1]);
    EXPECT_FALSE(b[1]->Down());
    // Down in code puts the others up too.
    b[2]->SetDown(true);
    b[0]->SetDown(true);
    EXPECT_FALSE(b[2]->Down());
    EXPECT_EQ(b[0]->State(), bsExclusive);
}

TEST_F(Buttons, UngroupedSpeedButtonPressesAndComesUp) {
    auto* b = Make<TSpeedButton>(10, 10, 25, 25);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    b->SetDown(true);
    EXPECT_FALSE(b->Down());  // group 0 is never down
    PressMouse(*form, 20, 20);
    EXPECT_EQ(b->State(), bsDown);
    // Dragged off before the release: no click.
    MoveMouse(*form, 100, 80);
    EXPECT_EQ(b->State(), bsUp);
    ReleaseMouse(*form, 100, 80);
    EXPECT_EQ(clicks, 0);
    ClickOn(*b);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->State(), bsUp);
    b->SetEnabled(false);
    EXPECT_EQ(b->State(), bsDisabled);
    ClickOn(*b);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, SpeedButtonFacesThroughTheStyle) {
    auto* raised = Make<TSpeedButton>(10, 10, 25, 25);
    auto* flat = Make<TSpeedButton>(50, 10, 25, 25);
    flat->SetFlat(true);
    auto* grouped = Make<TSpeedButton>(90, 10, 25, 25);
    grouped->SetGroupIndex(3);
    grouped->SetDown(true);
    const std::uint32_t face = ColorToRGB(clBtnFace), light = ColorToRGB(clBtnHighlight),
                        shadow = ColorToRGB(clBtnShadow);
    (void)raised;
    // Raised: the push button's edge, lit top-left.
    EXPECT_EQ(At(10, 10), light);
    // Flat: nothing until the mouse comes; then a thin raised edge; gone again when it leaves.
    EXPECT_EQ(At(50, 10), face);
    EXPECT_EQ(At(74, 34), face);
    MoveMouse(*form, 60, 20);
    EXPECT_TRUE(flat->MouseInControl());
    EXPECT_EQ(At(50, 10), light);
    EXPECT_EQ(At(74, 34), shadow);
    MoveMouse(*form, 200, 80);
    EXPECT_FALSE(flat->MouseInControl());
    EXPECT_EQ(At(50, 10), face);
    // Down for good: sunken, on a dithered face of highlight and face.
    EXPECT_EQ(At(90, 10), shadow);
    const std::uint32_t a = At(100, 20), b = At(101, 20);
    EXPECT_TRUE((a == light && b == face) || (a == face && b == light)) << std::hex << a << " " << b;
}

TEST_F(Buttons, SpeedButtonContentSinksWhenDown) {
    auto* b = Make<TSpeedButton>(10, 10, 30, 30);
    TBitmap glyph(10, 10, 0);
    glyph.SetPixel(0, 0, PixelFromRGB(0x0000FF));
    b->SetGlyph(glyph);
    EXPECT_EQ(At(10 + 10, 10 + 10), 0x0000FFu);  // (30 - 10) / 2
    PressMouse(*form, 25, 25);
    EXPECT_EQ(At(10 + 11, 10 + 11), 0x0000FFu);
    ReleaseMouse(*form, 25, 25);
    b->SetGroupIndex(1);
    b->SetDown(true);
    EXPECT_EQ(At(10 + 11, 10 + 11), 0x0000FFu);
}

// An image list of its own kind: the buttons must reach its drawing through the framework's
// interface.
class TRecordingImageList : public TImageList {
public:
    using TImageList::TImageList;
    mutable std::vector<std::pair<int, bool>> draws;  // index, enabled
    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled) const override {
        draws.emplace_back(index, enabled);
        TImageList::Draw(canvas, x, y, index, enabled);
    }
};

TEST_F(Buttons, WithoutAGlyphTheActionsImageShowsAsItsListDrawsIt) {
    auto* images = new TRecordingImageList(form.get());
    images->Add(TBitmap(16, 16, PixelFromRGB(0x0000FF)));
    images->Add(TBitmap(16, 16, PixelFromRGB(0x00C000)));
    auto* list = new TActionList(form.get());
    list->SetImages(images);
    auto* action = new TAction(form.get());
    action->SetActionList(list);
    action->SetImageIndex(1);
    auto* bit = Make<TBitBtn>(10, 10, 100, 30);
    auto* tool = Make<TSpeedButton>(150, 10, 30, 30);
    bit->SetAction(action);
    tool->SetAction(action);
    bit->SetCaption(u"");
    // Centred like a glyph of the list's size: (100 - 16) / 2, (30 - 16) / 2 and (30 - 16) / 2.
    EXPECT_EQ(At(10 + 42, 10 + 7), 0x00C000u);
    EXPECT_EQ(At(150 + 7, 10 + 7), 0x00C000u);
    EXPECT_EQ(images->draws.back(), (std::pair{1, true}));
    // Disabled through the action: the list's own disabled look (grey, half transparent).
    action->SetEnabled(false);
    Frame(*form);
    EXPECT_EQ(images->draws.back(), (std::pair{1, false}));
    EXPECT_NE(At(10 + 42, 10 + 7), 0x00C000u);
    // A glyph of the button's own wins; an index out of range shows nothing.
    TBitmap glyph(16, 16, PixelFromRGB(0xFF00FF));
    glyph.SetPixel(0, 15, 0);
    bit->SetGlyph(glyph);
    action->SetEnabled(true);
    EXPECT_EQ(At(10 + 42, 10 + 7), 0xFF00FFu);
    action->SetImageIndex(2);
    EXPECT_EQ(At(150 + 7, 10 + 7), ColorToRGB(clBtnFace));
}

}  // namespace
