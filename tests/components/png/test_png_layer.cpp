// The PNG picture layer: pictures of every storage format, the disabled effects on exact pixels,
// damaged bytes kept and shown as nothing, pictures copied from image lists, and the PNG image list
// in form files and behind the framework's image-list interface.
#include <gtest/gtest.h>

#include "components/buttons/Zrimagelist.h"
#include "components/png/Pngdrawing.h"
#include "framework/core/streaming.h"
#include "tests/support/kit.h"
#include "tests/support/png_files.h"

using namespace korvane;

namespace {

const TPixel kFace = PixelFromRGB(0x405080);

// A straight-alpha pixel over an opaque one: each channel (s a + d (255 - a)) / 255 rounded to
// nearest (never a tie: 255 is odd).
TPixel Over(TPixel s, TPixel d) {
    const unsigned a = s >> 24;
    auto ch = [&](int shift) { return (((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * (255 - a) + 127) / 255; };
    return 0xFF000000u | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

// The disabled looks by their definitions: alpha halved rounding half up, colour replaced by its
// luminance 0.30 R + 0.59 G + 0.11 B rounded half up (computed in hundredths).
TPixel Blended(TPixel p) { return ((((p >> 24) + 1) / 2) << 24) | (p & 0xFFFFFF); }
TPixel Greyed(TPixel p) {
    const unsigned hundredths = 30 * ((p >> 16) & 0xFF) + 59 * ((p >> 8) & 0xFF) + 11 * (p & 0xFF);
    const unsigned l = hundredths / 100 + (hundredths % 100 >= 50 ? 1 : 0);
    return (p & 0xFF000000u) | (l << 16) | (l << 8) | l;
}

// Draws `png` on a face-coloured bitmap at (2, 3) and returns the bitmap.
TBitmap DrawnOnFace(const TPngPicture& png, TPngOptions options) {
    TBitmap target(png.Width() + 4, png.Height() + 6, kFace);
    TCanvas canvas(target);
    DrawPngPicture(png, canvas, Bounds(2, 3, png.Width(), png.Height()), options);
    return target;
}

TBitmap Expected(const TBitmap& source, TPixel (*effect)(TPixel)) {
    TBitmap out(source.Width() + 4, source.Height() + 6, kFace);
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x) out.SetPixel(x + 2, y + 3, Over(effect(source.Pixel(x, y)), kFace));
    return out;
}

TPixel Same(TPixel p) { return p; }
TPixel BlendedThenGreyed(TPixel p) { return Greyed(Blended(p)); }

TEST(PngLayer, EveryStorageFormatLoadsAndDrawsWithEachDisabledLook) {
    struct Look {
        TPngOptions options;
        TPixel (*effect)(TPixel);
        const char* name;
    };
    const Look looks[] = {{{}, Same, "enabled"},
                          {{pngBlendWhenDisabled}, Blended, "blend"},
                          {{pngGrayWhenDisabled}, Greyed, "grey"},
                          {{pngBlendWhenDisabled, pngGrayWhenDisabled}, BlendedThenGreyed, "both"}};
    for (const PngSample& sample : EveryPngFormat()) {
        SCOPED_TRACE(sample.name);
        TPngPicture png;
        const TBytes bytes = WritePng(sample.layout);
        png.SetData(bytes);
        ASSERT_FALSE(png.Damaged()) << png.Error();
        EXPECT_EQ(FirstDifference(png.Bitmap(), sample.expected), "");
        for (const Look& look : looks) {
            SCOPED_TRACE(look.name);
            EXPECT_EQ(FirstDifference(DrawnOnFace(png, look.options), Expected(sample.expected, look.effect)), "");
        }
        // The effects work on a copy: the picture itself is what it was.
        EXPECT_EQ(png.Data(), bytes);
        EXPECT_EQ(FirstDifference(png.Bitmap(), sample.expected), "");
    }
}

TEST(PngLayer, EffectsFollowTheirIntegerRules) {
    // Alpha halved, halves rounding up; luminance rounded to nearest, halves up.
    struct Case {
        TPixel in, blended, greyed;
    };
    const Case cases[] = {
        {Argb(255, 255, 0, 0), Argb(128, 255, 0, 0), Argb(255, 77, 77, 77)},        // 76.5 -> 77
        {Argb(254, 0, 255, 0), Argb(127, 0, 255, 0), Argb(254, 150, 150, 150)},      // 150.45
        {Argb(77, 0, 0, 255), Argb(39, 0, 0, 255), Argb(77, 28, 28, 28)},            // 28.05
        {Argb(1, 10, 200, 30), Argb(1, 10, 200, 30), Argb(1, 124, 124, 124)},        // 124.3
        {Argb(0, 255, 255, 255), Argb(0, 255, 255, 255), Argb(0, 255, 255, 255)},
        {Argb(128, 1, 1, 1), Argb(64, 1, 1, 1), Argb(128, 1, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.in);
        TBitmap b(1, 1, c.in), g(1, 1, c.in), both(1, 1, c.in);
        BlendPicture(b, kDisabledBlendAmount);
        GrayscalePicture(g, kDisabledGrayAmount);
        BlendPicture(both, kDisabledBlendAmount);
        GrayscalePicture(both, kDisabledGrayAmount);
        EXPECT_EQ(b.Pixel(0, 0), c.blended);
        EXPECT_EQ(g.Pixel(0, 0), c.greyed);
        EXPECT_EQ(both.Pixel(0, 0), (c.blended & 0xFF000000u) | (c.greyed & 0xFFFFFF));
    }
    // Other amounts: none leaves the picture alone, half of the way to grey rounds to nearest.
    TBitmap none(1, 1, Argb(200, 255, 0, 0));
    BlendPicture(none, 255);
    GrayscalePicture(none, 0);
    EXPECT_EQ(none.Pixel(0, 0), Argb(200, 255, 0, 0));
    TBitmap half(1, 1, Argb(255, 255, 0, 0));
    GrayscalePicture(half, 128);  // red: (255 * 127 + 77 * 128 + 127) / 255 = 166; green, blue: 39
    EXPECT_EQ(half.Pixel(0, 0), Argb(255, 166, 39, 39));
}

TEST(PngLayer, DeclaredTransparentColourStaysClearWhenDisabled) {
    // An RGB file with a tRNS colour: those pixels show the face untouched in every look.
    for (const PngSample& sample : EveryPngFormat()) {
        if (sample.name != "rgb8_trns" && sample.name != "grey4_trns" && sample.name != "rgb16_interlaced_trns") continue;
        SCOPED_TRACE(sample.name);
        TPngPicture png;
        png.SetData(WritePng(sample.layout));
        const TBitmap drawn = DrawnOnFace(png, {pngBlendWhenDisabled, pngGrayWhenDisabled});
        int keyed = 0;
        for (int y = 0; y < png.Height(); ++y)
            for (int x = 0; x < png.Width(); ++x)
                if (sample.expected.Pixel(x, y) >> 24 == 0) {
                    ++keyed;
                    EXPECT_EQ(drawn.Pixel(x + 2, y + 3), kFace) << x << "," << y;
                }
        EXPECT_GE(keyed, 1);
    }
}

TEST(PngLayer, DamagedBytesAreKeptAndShowNothing) {
    const TBytes whole = TBitmap(6, 6, Argb(255, 10, 20, 30)).SaveToPng();
    const TBytes cut(whole.begin(), whole.end() - 20);
    const TBytes notPng = {'G', 'I', 'F', '8', '9', 'a'};
    for (const TBytes* bytes : {&cut, &notPng}) {
        TPngPicture png;
        int changes = 0;
        png.OnChange = [&] { ++changes; };
        png.SetData(*bytes);
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(png.Damaged());
        EXPECT_FALSE(png.Error().empty());
        EXPECT_FALSE(png.Empty());
        EXPECT_EQ(png.Data(), *bytes);
        EXPECT_EQ(png.Width(), 0);
        TBitmap target(8, 8, kFace);
        TCanvas canvas(target);
        DrawPngPicture(png, canvas, Bounds(0, 0, 8, 8), {pngBlendWhenDisabled});
        EXPECT_TRUE(target == TBitmap(8, 8, kFace));
    }
}

TEST(PngLayer, DrawingStaysInsideTheRectangle) {
    TPngPicture png;
    png.SetBitmap(TBitmap(10, 10, Argb(255, 0, 255, 0)));
    TBitmap target(12, 12, kFace);
    TCanvas canvas(target);
    DrawPngPicture(png, canvas, Rect(1, 1, 5, 4), {});
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(target.Pixel(x, y), x >= 1 && x < 5 && y >= 1 && y < 4 ? Argb(255, 0, 255, 0) : kFace)
                << x << "," << y;
}

TEST(PngLayer, CopiesPicturesFromImageLists) {
    UseHeadless();
    TZRImageList pngList(nullptr);
    TPngPicture source;
    source.SetData(WritePng(EveryPngFormat()[0].layout));  // a grey file: copied as it is, not re-encoded
    pngList.AddPng(source, u"grey");
    TImageList plain(nullptr);
    const TBitmap pixels(16, 16, Argb(128, 1, 2, 3));
    plain.Add(pixels);

    TPngPicture png;
    EXPECT_TRUE(CopyPictureFromImageList(png, pngList, 0));
    EXPECT_EQ(png.Data(), source.Data());
    EXPECT_TRUE(CopyPictureFromImageList(png, plain, 0));
    EXPECT_TRUE(png.Bitmap() == pixels);
    EXPECT_EQ(png.Data().size() > 8 ? std::vector<std::uint8_t>(png.Data().begin(), png.Data().begin() + 4)
                                    : std::vector<std::uint8_t>{},
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
    for (int index : {-1, 1}) {
        EXPECT_FALSE(CopyPictureFromImageList(png, plain, index));
        EXPECT_TRUE(png.Bitmap() == pixels);
    }
}

// ---------------------------------------------------------------------------------------------
// The PNG image list

class PngList : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetName("Form1");
        list = new TZRImageList(form.get());
        list->SetName("Images");
        red.SetBitmap(TBitmap(16, 16, Argb(200, 255, 0, 0)));
        big.SetBitmap(TBitmap(24, 20, Argb(255, 0, 0, 255)));
    }
    std::unique_ptr<TForm> form;
    TZRImageList* list = nullptr;
    TPngPicture red, big;
};

TEST_F(PngList, FrameworkInterfaceSeesTheCollection) {
    list->AddPng(red, u"Red");
    list->AddPng(big, u"Big");
    list->Add(TBitmap(16, 16, Argb(255, 9, 9, 9)));  // through the framework: kept as a PNG item too
    ASSERT_EQ(list->Count(), 3);
    ASSERT_EQ(list->PngImages().Count(), 3);
    EXPECT_TRUE(list->Image(0) == red.Bitmap());
    EXPECT_EQ(list->Image(1).Width(), 16);  // the framework's view is cut to the list's size
    EXPECT_EQ(list->Picture(1).Width(), 24);  // the PNG file is kept whole
    EXPECT_EQ(list->Picture(2).Bitmap().Pixel(0, 0), Argb(255, 9, 9, 9));

    list->SetWidth(24);  // the pictures stay; the view follows the new size
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Image(1).Width(), 24);
    TCustomImageList* base = list;
    base->Delete(0);
    EXPECT_EQ(list->PngImages().Count(), 2);
    EXPECT_EQ(list->Item(0)->Name(), u"Big");
    base->Clear();
    EXPECT_EQ(list->PngImages().Count(), 0);
    // Out of range: nothing, and no exception.
    EXPECT_EQ(list->Item(0), nullptr);
    EXPECT_TRUE(list->Picture(-1).Empty());
    base->Replace(3, TBitmap(2, 2));
    base->Delete(3);
    EXPECT_EQ(list->Count(), 0);
}

TEST_F(PngList, DrawingThroughTheFrameworkInterfaceUsesTheDisabledLooks) {
    list->AddPng(red);
    TCustomImageList& base = *list;
    struct Case {
        bool enabled, enabledImages;
        TPngOptions options;
        TPixel (*effect)(TPixel);
    };
    const Case cases[] = {{true, true, {pngBlendWhenDisabled}, Same},
                          {false, true, {pngBlendWhenDisabled}, Blended},
                          {false, true, {pngBlendWhenDisabled, pngGrayWhenDisabled}, BlendedThenGreyed},
                          {false, true, {}, Same},
                          {true, false, {pngGrayWhenDisabled}, Greyed}};
    for (const Case& c : cases) {
        list->SetPngOptions(c.options);
        list->SetEnabledImages(c.enabledImages);
        TBitmap target(20, 20, kFace);
        TCanvas canvas(target);
        base.Draw(canvas, 2, 2, 0, c.enabled);
        EXPECT_EQ(target.Pixel(2, 2), Over(c.effect(Argb(200, 255, 0, 0)), kFace));
        EXPECT_EQ(target.Pixel(18, 18), kFace);
    }
}

TEST_F(PngList, PicturesTravelAsACollectionInFormFiles) {
    list->SetWidth(24);
    list->AddPng(big, u"Big");
    list->AddPng(red, u"Red");
    list->SetPngOptions({pngGrayWhenDisabled});
    const std::string text = WriteComponent(*form);
    EXPECT_NE(text.find("PngImages = <"), std::string::npos) << text;
    EXPECT_NE(text.find("PngImage.Data = {"), std::string::npos) << text;
    EXPECT_NE(text.find("PngOptions = [pngGrayWhenDisabled]"), std::string::npos) << text;

    TForm copy(nullptr);
    ReadComponent(copy, text);
    auto* read = dynamic_cast<TZRImageList*>(copy.FindComponent("Images"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Count(), 2);
    EXPECT_EQ(read->Width(), 24);
    EXPECT_EQ(read->Item(1)->Name(), u"Red");
    EXPECT_EQ(read->Picture(0).Data(), big.Data());
    EXPECT_EQ(read->Picture(1).Data(), red.Data());
    EXPECT_EQ(read->PngOptions(), (TPngOptions{pngGrayWhenDisabled}));
    EXPECT_EQ(WriteComponent(copy), text);
}

TEST_F(PngList, ADamagedPictureInAFormFileLoadsKeepsItsPlaceAndItsBytes) {
    list->AddPng(red, u"Red");
    list->AddPng(big, u"Big");
    std::string text = WriteComponent(*form);
    // Cut the first picture's data short: the file stays well formed, the PNG does not.
    // (Only the first 40 hex digits of the block stay.)
    std::size_t cut = text.find("PngImage.Data = {") + 17;
    for (int digits = 0; digits < 40; ++cut)
        if (std::isxdigit(static_cast<unsigned char>(text[cut]))) ++digits;
    text.erase(cut, text.find('}', cut) - cut);

    TForm copy(nullptr);
    EXPECT_NO_THROW(ReadComponent(copy, text));
    auto* read = dynamic_cast<TZRImageList*>(copy.FindComponent("Images"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Count(), 2);  // the second picture keeps its index
    EXPECT_TRUE(read->Picture(0).Damaged());
    EXPECT_EQ(read->Picture(1).Data(), big.Data());
    TBitmap target(20, 20, kFace);
    TCanvas canvas(target);
    read->Draw(canvas, 0, 0, 0);
    EXPECT_TRUE(target == TBitmap(20, 20, kFace));
    EXPECT_EQ(WriteComponent(copy), text);
}

}  // namespace
