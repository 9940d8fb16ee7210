// Label looks: the status label's six looks, each large, small and disabled, with captions that
// wrap, overflow and mix scripts; a tile board that tells which tile was clicked; the plain label;
// and a paint box that draws in OnPaint and holds child controls.
#include <array>
#include <cmath>
#include <vector>

#include "components/labels/Zrlabel.h"
#include "components/labels/Zrlabelinfo.h"
#include "components/labels/Zrpaintbox.h"
#include "examples/gallery/page.h"
#include "framework/core/strings.h"
#include "framework/widgets/extctrls.h"
#include "framework/widgets/msgbox.h"

namespace {

using namespace layout;

// Three columns of samples: a large one, a small one, and the small one disabled.
constexpr int kLargeWidth = 220, kSmallWidth = 140, kColumnGap = 8;
// kSmallX lies 220 + 8 = 228 pixels right of the large column, and kDisabledX lies 140 + 8 = 148
// pixels further on, at kControlX + 376.
constexpr int kLargeX = kControlX;
constexpr int kSmallX = kLargeX + kLargeWidth + kColumnGap;
constexpr int kDisabledX = kSmallX + kSmallWidth + kColumnGap;
constexpr int kRowGap = 6;

// These words are added to three captions below, as a caption ending or in the same mixed-script
// text.
const WideString kGreekCyrillicWords =
    u"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1 \u0437\u0434\u0440\u0430\u0432\u0441\u0442\u0432\u0443\u0439";
// The long word with no spaces cannot be broken at a space, so it runs past the right edge of
// narrow boxes.
const WideString kLongCaption =
    u"The driver of the protection key is being updated: do not unplug it. Unabbreviatedconfigurationidentifier "
    u"runs out at the right when a box is too narrow.";

// One look in its three samples.
struct LookRow {
    // name is the row caption and type goes to SetLabelType. The two heights size the large sample
    // and the two small ones, and light feeds SetLight in Look.
    const char16_t* name;
    int type;
    int largeHeight, smallHeight;
    WideString large, small;  // captions
    bool light;
};

// The table is a static local, built on the first call during Build. kGreekCyrillicWords is a
// namespace-scope object that is already set up by then, and it is used in the captions.
const std::array<LookRow, 6>& Rows() {
    static const std::array<LookRow, 6> rows{{
        {u"0  information box", 0, 23, 23, u"Installation...Ok", u"Installation...Ok", true},
        {u"1  caption bar", 1, 22, 18, u"Caption bar:\r\none line", u"A caption too long for the bar runs out", true},
        {u"2  active caption", 2, 24, 20, u"Active: " + kGreekCyrillicWords, u"Rounded bar", true},
        // Four wrapped lines of 15 pixels below a 3-pixel margin, and the frame: 66 pixels.
        {u"3  information box", 3, 66, 66, kLongCaption, kLongCaption, false},
        {u"4  hint balloon", 4, 40, 40, u"A hint balloon wraps its words in a smaller font, under a soft shadow.",
         u"Hint: " + kGreekCyrillicWords, false},
        {u"5  tile board", 5, 62, 62, u"12|13r|14g\u00B0|15x|7r^|\u00B0|16b|17?|abc||18|21|",
         u"1|2r|3g^|4x|5b\u00B0|6?|7|8|", false},
    }};
    return rows;
}

// Build fills one row per entry of Rows. The tile board row also wires FBoard and FBoardHit to
// ShowHit, and the paint box redraws from FMarker and FPhase.
class TLooksPage : public TGalleryPage {
public:
    WideString Title() const override { return u"Label looks"; }
    WideString Hint() const override {
        return u"Click a tile of the large board: the number under the pointer shows below it. Click the paint box to "
               u"move its marker; its button and label are its children. Switch the colours at the left.";
    }

    void Build(TPageBuilder& b, const TUtilityTexts&) override {
        b.Heading(kMargin, u"Status label (TZRLabelInfo), looks 0 to 5");
        int y = kMargin + 22;
        b.Text(kLargeX, y, u"large");
        b.Text(kSmallX, y, u"small");
        b.Text(kDisabledX, y, u"disabled: only look 0 greys");
        y += 18;
        for (const LookRow& row : Rows()) {
            // The caption is centred on at most 23 pixels. For the 66-pixel row this gives y + 23
            // / 2 - 6 = y + 5, so it stays near the top instead of moving to the middle of the
            // tall box.
            TLabel* caption = b.Text(kMargin, y + std::min(row.largeHeight, 23) / 2 - 6, row.name);
            TZRLabelInfo* large = Look(b, row, kLargeX, y, kLargeWidth, row.largeHeight, row.large);
            caption->SetFocusControl(large);
            Look(b, row, kSmallX, y, kSmallWidth, row.smallHeight, row.small);
            // The third sample is the small one again, disabled. It can be chained because Look
            // returns the label.
            Look(b, row, kDisabledX, y, kSmallWidth, row.smallHeight, row.small)->SetEnabled(false);
            // In every row the large height is at least the small height, so adding it plus
            // kRowGap clears all three samples.
            y += row.largeHeight + kRowGap;
            // Only the type 5 row is the tile board. Its live line sits at y - 6, which is exactly
            // the board's bottom edge, and y += 14 makes room for that line.
            if (row.type == 5) {
                FBoard = large;
                FBoardHit = b.Live(kLargeX, y - 6, kLargeWidth);
                // The mouse-up position is passed to ShowHit. The first call with -1, -1 shows the
                // starting prompt.
                FBoard->OnMouseUp = TMouseEvent([this](TObject*, TMouseButton, TShiftState, int x, int y) { ShowHit(x, y); });
                ShowHit(-1, -1);
                y += 14;
            }
        }

        // The last row already added kRowGap, so subtracting it here makes the space before the
        // heading exactly kSectionGap.
        y += kSectionGap - kRowGap;
        b.Heading(y, u"Paint box (TZRPaintBox) and plain label (TZRLabel)");
        y += 24;
        // Both parts start at the same y; the plain labels sit to the right of the paint box.
        BuildPaintBox(b, y);
        BuildPlainLabels(b, y);
    }

private:
    TZRLabelInfo* Look(TPageBuilder& b, const LookRow& row, int x, int y, int width, int height, const WideString& caption) {
        auto* label = b.Add<TZRLabelInfo>(x, y, width, height);
        label->SetLabelType(row.type);
        label->SetCaption(caption);
        // The small caption bar's text runs out at its right edge, where a light would cover it.
        label->SetLight(row.light && !(row.type == 1 && width == kSmallWidth));
        // The tile board's background; a system colour, so that it follows the scheme too.
        label->SetLightColor(row.type == 5 ? clBtnShadow : row.type == 2 ? MakeTColor(0x00C000) : clRed);
        return label;
    }

    // A negative x means nothing has been clicked yet, and FBoard is not asked in that case.
    // Otherwise a result of 0 from GetNumByPosForType5 means no numbered tile lies under the
    // point.
    void ShowHit(int x, int y) {
        const int number = x < 0 ? 0 : FBoard->GetNumByPosForType5({x, y});
        FBoardHit->SetCaption(x < 0        ? WideString(u"Click a tile above.")
                              : number != 0 ? u"Tile " + IntToWide(number) + u" under the pointer."
                                            : WideString(u"No numbered tile under the pointer."));
    }

    // BuildPlainLabels also uses these sizes: its column starts 300 + 12 pixels right of
    // kControlX, and its button lines up with the box's bottom edge at 112.
    static constexpr int kBoxWidth = 300, kBoxHeight = 112;

    void BuildPaintBox(TPageBuilder& b, int y) {
        TLabel* caption = b.RowCaption(y, u"Paint box");
        FBox = b.Add<TZRPaintBox>(kControlX, y, kBoxWidth, kBoxHeight);
        caption->SetFocusControl(FBox);
        FBox->SetColor(clWindow);
        // Painting is done only in PaintBox. The mouse and button handlers just change FMarker or
        // FPhase and call Invalidate, so the next paint shows the change.
        FBox->SetOnPaint([this](TObject*) { PaintBox(); });
        FBox->OnMouseDown = TMouseEvent([this](TObject*, TMouseButton, TShiftState, int x, int y) {
            FMarker = {x, y};
            FBox->Invalidate();
        });
        auto* inside = b.Add<TZRLabel>(8, 6, 0, 0, FBox);
        inside->SetCaption(u"A TZRLabel on the box");
        // With the box as parent, the button's top is 112 - 8 - kButtonHeight, which leaves an
        // 8-pixel margin below it.
        auto* wave = b.Button(8, kBoxHeight - 8 - kButtonHeight, u"Next wave", 90, FBox);
        wave->OnClick = TNotifyEvent([this](TObject*) {
            ++FPhase;
            FBox->Invalidate();
        });
    }

    // Everything here is the page's own drawing on the box's canvas, in system colours.
    void PaintBox() {
        TCanvas& c = FBox->Canvas();
        const int w = FBox->Width(), h = FBox->Height();
        c.Pen().SetColor(clBtnFace);
        // Grid lines are drawn every 20 pixels, starting at 20, so none falls on the top or left
        // edge, where the border is drawn last.
        for (int x = 20; x < w; x += 20) {
            c.MoveTo(x, 0);
            c.LineTo(x, h);
        }
        for (int y = 20; y < h; y += 20) {
            c.MoveTo(0, y);
            c.LineTo(w, y);
        }
        std::vector<TPoint> wave;
        // A point is taken every 4 pixels at y = h/2 + round(28 * sin((x + 37 * FPhase) / 24)).
        // With h = 112 the wave stays between 28 and 84. Each click on Next wave shifts it 37
        // pixels to the left.
        for (int x = 0; x <= w; x += 4)
            wave.push_back({x, h / 2 + static_cast<int>(std::lround(28 * std::sin((x + 37 * FPhase) / 24.0)))});
        c.Pen().SetColor(clHighlight);
        c.Pen().SetWidth(2);
        c.Polyline(wave);
        // The pen width goes back to 1, so the marker outline and the border are 1 pixel wide.
        c.Pen().SetWidth(1);
        if (FMarker.X >= 0) {
            c.Pen().SetColor(clWindowText);
            c.Brush().SetColor(clRed);
            // The circle spans from 6 pixels before the clicked point to 7 pixels after it on each
            // axis.
            c.Ellipse(FMarker.X - 6, FMarker.Y - 6, FMarker.X + 7, FMarker.Y + 7);
        }
        c.Pen().SetColor(clBtnShadow);
        // A clear brush makes Rectangle draw only the outline, so the grid, wave and marker inside
        // are not painted over.
        c.Brush().SetStyle(bsClear);
        c.Rectangle(0, 0, w, h);
    }

    void BuildPlainLabels(TPageBuilder& b, int y) {
        // The column starts at x = kControlX + 312, and its width runs to 16 pixels short of the
        // page's right margin.
        const int x = kControlX + kBoxWidth + 12, width = kPageWidth - kMargin - x - 16;
        auto* band = b.Add<TPanel>(x, y, width, 24);
        band->SetBevelOuter(bvNone);
        band->SetColor(clHighlight);
        // The label's parent is the band, so (6, 5) counts from the band's corner. Its caption
        // says it is transparent over the band.
        auto* clear = b.Add<TZRLabel>(6, 5, 0, 0, band);
        clear->SetCaption(u"Transparent over its parent");
        clear->Font().SetColor(clHighlightText);

        auto* wrapped = b.Add<TZRLabel>(x, y + 30, width, 40);
        // AutoSize is off so the 40-pixel box stays fixed and the caption wraps inside it.
        wrapped->SetAutoSize(false);
        wrapped->SetWordWrap(true);
        wrapped->SetCaption(u"Word wrap in the library's own font, whatever the form's: " + kGreekCyrillicWords + u".");

        auto* disabled = b.Add<TZRLabel>(x, y + 74, 0, 0);
        disabled->SetCaption(u"A disabled plain label");
        disabled->SetEnabled(false);

        // The button's top is y + 112 - kButtonHeight, so its bottom lines up with the paint box's
        // bottom.
        auto* key = b.Button(x, y + kBoxHeight - kButtonHeight, u"33-character key", 120);
        // The lambda holds the label pointer and passes it a string made of 33 'k' characters.
        key->OnClick = TNotifyEvent([disabled](TObject*) { disabled->SetDBIndex(AnsiString(33, 'k')); });
    }

    // FBoard is set only in the type 5 row, before the first call to ShowHit.
    TZRLabelInfo* FBoard = nullptr;
    TLabel* FBoardHit = nullptr;
    TZRPaintBox* FBox = nullptr;
    // -1, -1 means no marker yet; PaintBox draws the circle only once X is 0 or more.
    TPoint FMarker{-1, -1};
    int FPhase = 0;
};

}  // namespace

std::unique_ptr<TGalleryPage> MakeLooksPage() { return std::make_unique<TLooksPage>(); }
