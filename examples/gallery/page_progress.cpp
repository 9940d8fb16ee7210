// Progress bar and image: bar positions, sizes and ranges; pictures with alpha over any background.
#include <algorithm>
#include <cmath>

#include "examples/gallery/page.h"
#include "framework/core/strings.h"
#include "framework/widgets/extctrls.h"

namespace {

using namespace layout;

constexpr int kBarWidth = 225;
// Vertical step from one sample row to the next.
constexpr int kPitch = 26;
// Side of each background swatch. The 64-pixel disc is inset (103 - 64) / 2 = 19 pixels, which
// centres it.
constexpr int kSwatch = 103;

// A disc with a soft edge and a see-through middle, orange at the top turning blue at the bottom:
// every alpha value from 0 to 255 occurs, so blending shows on any background.
TBitmap AlphaPicture(int size) {
    // Every pixel is overwritten by the loops below.
    TBitmap picture(size, size, 0);
    // For size 64: centre c = 31.5, outer radius 31, inner radius 13.95.
    const double c = (size - 1) / 2.0, outer = size / 2.0 - 1, inner = outer * 0.45;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x - c, y - c);
            // Alpha rises from 0 at the outer radius to 1 at 4 pixels inside it. For example, d =
            // 29 gives 0.5.
            double a = std::clamp((outer - d) / 4.0, 0.0, 1.0);   // soft outer edge
            // Inside the inner radius alpha is scaled to 0.35, rising to full strength over the
            // next 6 pixels.
            a *= 0.35 + 0.65 * std::clamp((d - inner) / 6.0, 0.0, 1.0);  // see-through middle
            // t runs from 0 on the top row to 1 on the bottom row, blending each channel from its
            // top value to its bottom value.
            const double t = static_cast<double>(y) / (size - 1);
            const auto channel = [t](int top, int bottom) { return static_cast<std::uint32_t>(top + (bottom - top) * t); };
            const std::uint32_t r = channel(0xF0, 0x20), g = channel(0x80, 0x60), b = channel(0x10, 0xE0);
            // Packs the pixel as alpha in the top byte, then red, green and blue. The + 0.5 rounds
            // alpha to the nearest of 0 to 255.
            picture.SetPixel(x, y, (static_cast<std::uint32_t>(a * 255 + 0.5) << 24) | (r << 16) | (g << 8) | b);
        }
    return picture;
}

class TProgressPage : public TGalleryPage {
public:
    WideString Title() const override { return u"Progress and image"; }
    WideString Hint() const override {
        return u"Step the live bar forward and back; its position is clamped to the range. The pictures are "
               u"drawn with their alpha over whatever lies under them, so the disc changes with the background "
               u"and with the colour scheme.";
    }

    void Build(TPageBuilder& b, const TUtilityTexts&) override {
        b.Heading(kMargin, u"Progress bar (TProgressBar)");
        int y = kMargin + 24;
        struct Sample {
            const char16_t* caption;
            int width, height, min, max, position;
            bool enabled;
        };
        const Sample samples[] = {
            {u"Empty", kBarWidth, 16, 0, 100, 0, true},
            {u"A quarter", kBarWidth, 16, 0, 100, 25, true},
            {u"Full", kBarWidth, 16, 0, 100, 100, true},
            {u"The utility's", kBarWidth, 11, 0, 300, 120, true},
            {u"Tall, -50 to 50", 300, 24, -50, 50, 10, true},
            {u"Disabled", kBarWidth, 16, 0, 100, 60, false},
        };
        for (const Sample& s : samples) {
            // Centres each bar in a 20-pixel row: a height of 16 gives an offset of 2, 11 gives 4,
            // and 24 gives -2.
            auto* bar = b.Add<TProgressBar>(kControlX, y + (20 - s.height) / 2, s.width, s.height);
            bar->SetMin(s.min);
            bar->SetMax(s.max);
            bar->SetPosition(s.position);
            bar->SetEnabled(s.enabled);
            b.Text(kMargin, y + 3, s.caption)->SetFocusControl(bar);
            // This text repeats the sample's own values rather than reading them back from the
            // bar.
            b.Text(kControlX + s.width + 12, y + 3,
                   IntToWide(s.position) + u" in " + IntToWide(s.min) + u" to " + IntToWide(s.max));
            y += kPitch;
        }

        y += 4;
        // The live bar keeps its default range. ShowPosition's text assumes that range is 0 to
        // 100.
        FBar = b.Add<TProgressBar>(kControlX, y + 2, kBarWidth, 16);
        FBar->SetPosition(30);
        b.Text(kMargin, y + 3, u"Live")->SetFocusControl(FBar);
        FInfo = b.Live(kControlX + kBarWidth + 12, y - 1, 120);
        y += kPitch;
        // A copy of this lambda goes into each step button. The label is then rebuilt from
        // Position(), so it shows whatever value the bar kept.
        auto step = [this](int by) {
            FBar->SetPosition(FBar->Position() + by);
            ShowPosition();
        };
        FStep = b.Button(kControlX, y, u"Step +10");
        FStep->OnClick = TNotifyEvent([step](TObject*) { step(10); });
        b.Button(kControlX + kButtonWidth + 12, y, u"Back -10")->OnClick = TNotifyEvent([step](TObject*) { step(-10); });
        b.Button(kControlX + 2 * (kButtonWidth + 12), y, u"Reset")->OnClick =
            TNotifyEvent([this](TObject*) { FBar->SetPosition(0), ShowPosition(); });
        ShowPosition();

        y += kButtonHeight + kSectionGap;
        b.Heading(y, u"Image (TImage)");
        y += 24;
        // The utility's banner in a box smaller than the picture: drawn unscaled from the top-left, clipped.
        auto* frame = b.Add<TPanel>(kMargin, y, 165, 190);
        frame->SetBevelOuter(bvLowered);
        // The image is 2 pixels inside the 165 x 190 panel on every side, hence 161 x 186.
        b.Add<TImage>(2, 2, 161, 186, frame)->Picture().SetBitmap(UtilityBanner());

        // One disc bitmap is built and shown on all four swatches.
        const TBitmap disc = AlphaPicture(64);
        const TColor backgrounds[] = {clWindow, clBtnFace, RGB(0x20, 0x20, 0x20), RGB(0xE0, 0x40, 0x40)};
        const char16_t* names[] = {u"on clWindow", u"on clBtnFace", u"on black", u"on red"};
        int x = kMargin + 165 + 20;
        for (int i = 0; i < 4; ++i) {
            auto* swatch = b.Add<TPanel>(x, y, kSwatch, kSwatch);
            swatch->SetBevelOuter(bvLowered);
            swatch->SetColor(backgrounds[i]);
            const int inset = (kSwatch - disc.Width()) / 2;
            b.Add<TImage>(inset, inset, disc.Width(), disc.Height(), swatch)->Picture().SetBitmap(disc);
            b.Text(x, y + kSwatch + 6, names[i]);
            x += kSwatch + 12;
        }
        auto* empty = b.Add<TPanel>(kMargin + 165 + 20, y + kSwatch + 30, kSwatch, 60);
        empty->SetBevelOuter(bvLowered);
        empty->SetColor(clWindow);
        // An image without a picture, sized to the panel less its 2-pixel border.
        b.Add<TImage>(2, 2, empty->Width() - 4, 56, empty);
        b.Text(empty->Left() + kSwatch + 12, empty->Top() + 16, u"An image without a picture draws nothing:");
        b.Text(empty->Left() + kSwatch + 12, empty->Top() + 32, u"the panel under it shows.");
    }

    // Returns the "Step +10" button. It stays null until Build has run.
    TWinControl* Shown() override { return FStep; }

private:
    // The range in this text is fixed. It does not read the bar's Min or Max.
    void ShowPosition() { FInfo->SetCaption(IntToWide(FBar->Position()) + u" in 0 to 100"); }

    TProgressBar* FBar = nullptr;
    TLabel* FInfo = nullptr;
    TButton* FStep = nullptr;
};

}  // namespace

std::unique_ptr<TGalleryPage> MakeProgressPage() { return std::make_unique<TProgressPage>(); }
