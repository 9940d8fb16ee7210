// The glyph push button: where its picture goes, its disabled looks on pixels, the placeholder
// glyph, the picture taken from an action, and its picture in form files (damaged ones included).
#include <gtest/gtest.h>

#include "components/buttons/Zrbutton.h"
#include "components/buttons/Zrimagelist.h"
#include "components/labels/Zractionlist.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "tests/support/kit.h"
#include "tests/support/png_files.h"

using namespace korvane;

namespace {

constexpr int X0 = 10, Y0 = 10;  // the button's place on the form

// A picture whose every pixel tells where in the picture it is: red 200, green 10 x column, blue
// 10 x row, opaque.
TBitmap Located(int w, int h) {
    return MakeExpected(w, h, [](int x, int y) { return Argb(255, 200, 10 * x, 10 * y); });
}

// A button whose OnClick or action link tests call directly.
class TTestButton : public TZRButton {
public:
    using TZRButton::ActionChange;
    using TZRButton::TZRButton;
};

class ZRButton : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetName("Form1");
        form->SetColor(clBtnFace);
        form->SetClientSize(160, 80);
        button = new TTestButton(form.get());
        button->SetName("Button1");
        button->SetParent(form.get());
        button->SetBounds(X0, Y0, 100, 30);
        form->Show();
    }
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), "zrbutton"); }

    void SetPicture(const TBitmap& pixels) {
        TPngPicture png;
        png.SetBitmap(pixels);
        button->SetPngImage(&png);
    }
    // Where the picture's (0, 0) lies in the button, read back from the frame; every pixel of the
    // picture that shows must agree.
    std::optional<TPoint> PictureOrigin() {
        const TBitmap& frame = Frame(*form);
        std::optional<TPoint> origin;
        for (int y = 0; y < button->Height(); ++y)
            for (int x = 0; x < button->Width(); ++x) {
                const std::uint32_t c = RGBAt(frame, X0 + x, Y0 + y);
                if (GetRValue(c) != 200 || GetGValue(c) % 10 || GetBValue(c) % 10) continue;
                const TPoint at{x - GetGValue(c) / 10, y - GetBValue(c) / 10};
                if (origin && *origin != at) ADD_FAILURE() << "picture torn at " << x << "," << y;
                origin = at;
            }
        return origin;
    }
    std::uint32_t At(int x, int y) { return RGBAt(Frame(*form), X0 + x, Y0 + y); }
    TTestButton* Make() {
        auto* b = new TTestButton(form.get());
        b->SetParent(form.get());
        return b;
    }

    std::unique_ptr<TForm> form;
    TTestButton* button = nullptr;
};

TEST_F(ZRButton, PicturePlacement) {
    struct Case {
        int width, height;
        const char16_t* caption;
        int pw, ph;
        TPoint expected;
    };
    const Case cases[] = {
        {27, 25, u"", 16, 16, {5, 4}},       // centred: (27 - 16) / 2
        {100, 30, u"", 16, 16, {42, 7}},     // centred: (100 - 16) / 2, (30 - 16) / 2
        {100, 30, u" ", 16, 16, {5, 7}},     // a caption of one blank is a caption: fixed at 5
        {100, 30, u"Save", 24, 24, {5, 3}},
        {65, 25, u"", 24, 24, {20, 0}},
        {27, 22, u"", 16, 16, {5, 3}},
        {20, 22, u"", 25, 16, {-2, 3}},      // larger than the client: (20 - 25) / 2 truncates to -2
        {20, 22, u"", 15, 25, {2, -1}},      // (22 - 25) / 2 = -1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " '" << WideToUtf8(c.caption) << "' "
                                        << c.pw << "x" << c.ph);
        button->SetBounds(X0, Y0, c.width, c.height);
        button->SetCaption(c.caption);
        SetPicture(Located(c.pw, c.ph));
        const auto origin = PictureOrigin();
        ASSERT_TRUE(origin.has_value());
        EXPECT_EQ(*origin, c.expected);
    }
}

TEST_F(ZRButton, PressedPictureMovesOnePixelRightAndDown) {
    SetPicture(Located(16, 16));
    EXPECT_EQ(PictureOrigin(), (TPoint{42, 7}));
    PressMouse(*form, X0 + 50, Y0 + 15);
    EXPECT_EQ(PictureOrigin(), (TPoint{43, 8}));
    ReleaseMouse(*form, X0 + 50, Y0 + 15);
    EXPECT_EQ(PictureOrigin(), (TPoint{42, 7}));
}

TEST_F(ZRButton, DisabledLooksOnPixels) {
    // Soft pixels over the face: opaque, half, a quarter, one step, and clear.
    const TPixel pixels[] = {Argb(255, 255, 0, 0), Argb(128, 0, 0, 255), Argb(64, 0, 200, 0), Argb(1, 0, 0, 0),
                             Argb(0, 0, 0, 0)};
    TBitmap picture(16, 16, 0);
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y) picture.SetPixel(x, y, pixels[x % 5]);
    SetPicture(picture);
    const std::uint32_t face = ColorToRGB(clBtnFace);
    // The same rules as the layer's, written out: alpha (a + 1) / 2; grey (30 R + 59 G + 11 B) / 100
    // rounded; then blended over the face.
    auto over = [&](unsigned r, unsigned g, unsigned b, unsigned a) {
        auto ch = [&](unsigned s, unsigned d) { return (s * a + d * (255 - a) + 127) / 255; };
        return ch(r, GetRValue(face)) | ch(g, GetGValue(face)) << 8 | ch(b, GetBValue(face)) << 16;
    };
    struct Look {
        bool enabled;
        TPngOptions options;
        bool half, grey;
    };
    const Look looks[] = {{true, {pngBlendWhenDisabled, pngGrayWhenDisabled}, false, false},
                          {false, {}, false, false},
                          {false, {pngBlendWhenDisabled}, true, false},
                          {false, {pngGrayWhenDisabled}, false, true},
                          {false, {pngBlendWhenDisabled, pngGrayWhenDisabled}, true, true}};
    for (const Look& look : looks) {
        SCOPED_TRACE(testing::Message() << "enabled " << look.enabled << " half " << look.half << " grey " << look.grey);
        button->SetEnabled(look.enabled);
        button->SetPngOptions(look.options);
        for (int i = 0; i < 5; ++i) {
            const TPixel p = pixels[i];
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF, a = p >> 24;
            if (look.half) a = (a + 1) / 2;
            if (look.grey) {
                const unsigned h = 30 * r + 59 * g + 11 * b;
                r = g = b = (h + 50) / 100;
            }
            EXPECT_EQ(At(42 + i, 7 + 3), over(r, g, b, a)) << "pixel " << i;
        }
    }
}

TEST_F(ZRButton, PlaceholderGlyphIsHalfThePictureAndOneColour) {
    for (auto [w, h] : {std::pair{16, 16}, {15, 24}, {1, 3}}) {
        SetPicture(Located(w, h));
        const TBitmap& glyph = button->Glyph().Bitmap();
        EXPECT_EQ(glyph.Width(), w / 2);
        EXPECT_EQ(glyph.Height(), h);
        for (int y = 0; y < glyph.Height(); ++y)
            for (int x = 0; x < glyph.Width(); ++x) EXPECT_EQ(glyph.Pixel(x, y), glyph.Pixel(0, 0));
        EXPECT_EQ(button->NumGlyphs(), 1);
    }
    button->SetPngImage(nullptr);
    EXPECT_TRUE(button->PngImage()->Empty());
    EXPECT_TRUE(button->Glyph().Bitmap().Empty());

    // The caption makes room for the placeholder: with a 24-pixel picture it starts 16 pixels
    // (12 + spacing 4) further right than half the placeholder's width to the left of centre.
    auto inkLeft = [&] {
        const TBitmap& frame = Frame(*form);
        for (int x = 30; x < 100; ++x)
            for (int y = 5; y < 25; ++y)
                if (RGBAt(frame, X0 + x, Y0 + y) == 0) return x;
        return -1;
    };
    button->SetCaption(u"Save");
    const int without = inkLeft();
    SetPicture(TBitmap(24, 24, 0));  // all clear: only the caption shows
    EXPECT_EQ(inkLeft() - without, 8);  // the block (12 + 4 + text) is centred: the text moves by 16 / 2
}

TEST_F(ZRButton, SettingTheSameOptionsKeepsTheGlyph) {
    SetPicture(Located(16, 16));
    const TBitmap marker(3, 3, Argb(255, 1, 2, 3));
    button->SetGlyph(marker);
    button->SetPngOptions(kDefaultPngOptions);
    EXPECT_TRUE(button->Glyph().Bitmap() == marker);
    button->SetPngOptions({pngGrayWhenDisabled});
    EXPECT_EQ(button->Glyph().Bitmap().Width(), 8);
}

TEST_F(ZRButton, StockKindsDrawNoPictureAndNoPlaceholder) {
    button->SetKind(bkOK);
    SetPicture(Located(16, 16));
    EXPECT_TRUE(button->Glyph().Bitmap().Empty());
    EXPECT_FALSE(PictureOrigin().has_value());
    EXPECT_EQ(button->Caption(), u"&OK");
    EXPECT_EQ(button->ModalResult(), mrOk);
}

TEST_F(ZRButton, TakesTheFontOfTheLibrary) {
    EXPECT_EQ(button->Font().Name(), "Microsoft Sans Serif");
    EXPECT_EQ(button->Font().Height(), -11);
    EXPECT_FALSE(button->ParentFont());
    EXPECT_EQ(button->PngOptions(), (TPngOptions{pngBlendWhenDisabled}));
    EXPECT_FALSE(button->AutoLoadMessage());
}

// ---------------------------------------------------------------------------------------------
// The picture from the action

class ZRButtonAction : public ZRButton {
protected:
    void SetUp() override {
        ZRButton::SetUp();
        images = new TZRImageList(form.get());
        images->SetName("Images");
        for (TPixel p : {Argb(255, 0, 128, 0), Argb(255, 0, 0, 128)}) {
            TPngPicture png;
            png.SetBitmap(TBitmap(16, 16, p));
            images->AddPng(png);
        }
        actions = new TZRActionList(form.get());
        actions->SetName("Actions");
        actions->SetImages(images);
        action = new TAction(form.get());
        action->SetName("Save");
        action->SetActionList(actions);
        action->SetCaption(u"Save");
        action->SetHint(u"Save the file");
        action->SetImageIndex(1);
    }
    TPixel Shown() const { return button->PngImage()->Bitmap().Empty() ? 0 : button->PngImage()->Bitmap().Pixel(0, 0); }

    TZRImageList* images = nullptr;
    TZRActionList* actions = nullptr;
    TAction* action = nullptr;
};

TEST_F(ZRButtonAction, PictureCaptionAndHintComeFromTheAction) {
    button->SetAction(action);
    EXPECT_EQ(Shown(), Argb(255, 0, 0, 128));
    EXPECT_TRUE(button->ImageFromAction());
    EXPECT_FALSE(button->PngImageStored());
    EXPECT_EQ(button->Caption(), u"Save");
    EXPECT_EQ(button->Hint(), u"Save the file");
    EXPECT_EQ(button->Glyph().Bitmap().Width(), 8);
    // The action changes: the picture follows while it is the action's.
    action->SetImageIndex(0);
    EXPECT_EQ(Shown(), Argb(255, 0, 128, 0));
    action->SetEnabled(false);
    EXPECT_FALSE(button->Enabled());
}

TEST_F(ZRButtonAction, PickupRules) {
    struct Case {
        const char* name;
        bool explicitPicture;  // a picture set before the action
        bool thenNull;         // PngImage set to null after it
        int imageIndex;
        TPixel expected;  // 0: no picture
        bool fromAction;
    };
    const TPixel mine = Argb(255, 200, 0, 0);
    const Case cases[] = {
        {"explicit picture kept", true, false, 1, mine, false},
        {"null, then the action's", true, true, 1, Argb(255, 0, 0, 128), true},
        {"index -1", false, false, -1, 0, false},
        {"index = count", false, false, 2, 0, false},
        {"explicit picture, index out of range", true, false, 5, mine, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->SetAction(nullptr);
        button->SetPngImage(nullptr);
        if (c.explicitPicture) SetPicture(TBitmap(16, 16, mine));
        action->SetImageIndex(c.imageIndex);
        button->SetAction(action);
        if (c.thenNull) {
            button->SetPngImage(nullptr);
            EXPECT_TRUE(button->PngImage()->Empty());
            action->SetHint(u"changed");  // the next action change
            action->SetHint(u"Save the file");
        }
        EXPECT_EQ(Shown(), c.expected);
        EXPECT_EQ(button->ImageFromAction(), c.fromAction);
    }
}

TEST_F(ZRButtonAction, APictureFromAnEarlierActionStaysWhenTheNextHasNone) {
    button->SetAction(action);
    TAction other(form.get());
    other.SetActionList(actions);
    other.SetImageIndex(-1);
    button->SetAction(&other);
    EXPECT_EQ(Shown(), Argb(255, 0, 0, 128));
    // Without a list, or a list without images, nothing is taken either.
    TAction loose(form.get());
    loose.SetImageIndex(0);
    button->SetAction(&loose);
    EXPECT_EQ(Shown(), Argb(255, 0, 0, 128));
    // A sender that is not an action is no action change.
    button->SetPngImage(nullptr);
    button->ActionChange(images, false);
    EXPECT_TRUE(button->PngImage()->Empty());
}

TEST_F(ZRButtonAction, ADamagedPictureIsNeitherReplacedNorCoveredByTheActionsImage) {
    TPngPicture damaged;
    damaged.SetData({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0});
    button->SetPngImage(&damaged);
    button->SetCaption(u"");
    button->SetAction(action);
    EXPECT_TRUE(button->PngImage()->Damaged());
    EXPECT_FALSE(button->ImageFromAction());
    // The action's blue shows nowhere on the button.
    const TBitmap& frame = Frame(*form);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_NE(RGBAt(frame, X0 + x, Y0 + y), 0x800000u) << x << "," << y;
}

TEST_F(ZRButtonAction, FormFilesStoreOnlyThePicturesOfTheButtonsOwn) {
    auto* own = Make();
    own->SetName("Own");
    own->SetBounds(X0, 45, 100, 30);
    TPngPicture png;
    png.SetBitmap(Located(16, 16));
    own->SetPngImage(&png);
    own->SetPngOptions({pngGrayWhenDisabled});
    button->SetAction(action);
    const std::string text = WriteComponent(*form);
    // Only the button's own picture is in its block; the other button's comes from its action.
    const std::size_t own1 = text.find("object Own: TZRButton"), button1 = text.find("object Button1: TZRButton");
    ASSERT_TRUE(own1 != std::string::npos && button1 != std::string::npos) << text;
    const std::string ownBlock = text.substr(own1, text.find("\n  end", own1) - own1);
    const std::string buttonBlock = text.substr(button1, text.find("\n  end", button1) - button1);
    EXPECT_NE(ownBlock.find("PngImage.Data"), std::string::npos) << text;
    EXPECT_EQ(buttonBlock.find("PngImage"), std::string::npos) << text;
    EXPECT_EQ(text.find("Glyph"), std::string::npos) << text;
    EXPECT_EQ(text.find("NumGlyphs"), std::string::npos) << text;

    TForm copy(nullptr);
    ReadComponent(copy, text);
    auto* readOwn = dynamic_cast<TZRButton*>(copy.FindComponent("Own"));
    auto* readButton = dynamic_cast<TZRButton*>(copy.FindComponent("Button1"));
    ASSERT_TRUE(readOwn && readButton);
    EXPECT_EQ(readOwn->PngImage()->Data(), png.Data());
    EXPECT_EQ(readOwn->PngOptions(), (TPngOptions{pngGrayWhenDisabled}));
    EXPECT_EQ(readOwn->Glyph().Bitmap().Width(), 8);
    // Read before the action list's Images: the picture is taken once everything is loaded.
    EXPECT_TRUE(readButton->ImageFromAction());
    EXPECT_EQ(readButton->PngImage()->Bitmap().Pixel(0, 0), Argb(255, 0, 0, 128));
    EXPECT_EQ(WriteComponent(copy), text);
}

TEST_F(ZRButton, ADamagedPictureInAFormFileShowsNothingAndIsSavedUnchanged) {
    SetPicture(Located(16, 16));
    const std::string good = WriteComponent(*form);
    std::string text = good;
    // Damage the picture's data: its first bytes stay, the rest goes (the signature stays, the
    // header chunk is cut).
    std::size_t cut = text.find("PngImage.Data = {") + 17;
    for (int digits = 0; digits < 50; ++cut)
        if (std::isxdigit(static_cast<unsigned char>(text[cut]))) ++digits;
    text.erase(cut, text.find('}', cut) - cut);

    // The same button with no picture, drawn for comparison.
    button->SetPngImage(nullptr);
    TForm copy(nullptr);
    EXPECT_NO_THROW(ReadComponent(copy, text));
    auto* read = dynamic_cast<TZRButton*>(copy.FindComponent("Button1"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->PngImage()->Damaged());
    EXPECT_TRUE(read->Glyph().Bitmap().Empty());
    copy.SetClientSize(160, 80);
    copy.Show();
    const TBitmap& frame = Frame(copy);
    const TBitmap& reference = Frame(*form);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(RGBAt(frame, X0 + x, Y0 + y), RGBAt(reference, X0 + x, Y0 + y)) << x << "," << y;
    EXPECT_EQ(WriteComponent(copy), text);
}

}  // namespace
