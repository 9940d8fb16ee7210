// Scrolling and the pointer: scroll bars alone and around scrolled content, the wheel, hints,
// cursor shapes and a timer.
#include "examples/gallery/page.h"
#include "framework/controls/timers.h"
#include "framework/core/strings.h"
#include "framework/widgets/extctrls.h"
#include "framework/widgets/scrollbar.h"

namespace {

using namespace layout;

// A page of numbered squares, larger than the view, scrolled by its bars and the wheel.
class TSquares : public TCustomScrollingControl {
public:
    // Turns on both scroll bars.
    explicit TSquares(TComponent* owner) : TCustomScrollingControl(owner) { SetScrollBars(ssBoth); }
    // The content is 16 x 12 cells of 40 pixels, so it is 640 x 480 pixels.
    static constexpr int kCell = 40;
    static constexpr int kColumns = 16;
    static constexpr int kRows = 12;

protected:
    // Each bar spans 0 to the content size minus one, with the visible extent as its page. Small
    // change is half a cell. Large change is one view less a cell, but at least 1; for example, a
    // 300-wide view scrolls 260.
    void UpdateScrollRanges() override {
        const TRect area = ClientArea();
        HorzScrollBar().SetParams(0, kColumns * kCell - 1, area.Width());
        HorzScrollBar().SetSmallChange(kCell / 2);
        HorzScrollBar().SetLargeChange(std::max(1, area.Width() - kCell));
        VertScrollBar().SetParams(0, kRows * kCell - 1, area.Height());
        VertScrollBar().SetSmallChange(kCell / 2);
        VertScrollBar().SetLargeChange(std::max(1, area.Height() - kCell));
    }
    // Any scroll repaints the whole client area, because every cell moves.
    void Scrolled(TScrollBarKind, TScrollCode, int) override { InvalidateRect(ClientArea()); }
    void PaintContent() override {
        TCanvas& c = Canvas();
        const TRect area = ClientArea();
        // Subtracting the scroll positions shifts the content. At horizontal position 100, column
        // 0 starts 100 pixels left of the view.
        const int dx = area.Left - HorzScrollBar().Position(), dy = area.Top - VertScrollBar().Position();
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kColumns; ++col) {
                const TRect cell = Bounds(dx + col * kCell, dy + row * kCell, kCell, kCell);
                // Cells entirely outside the view are skipped.
                if (!cell.IntersectsWith(area)) continue;
                // Alternates two colours by row plus column, which gives a checkerboard.
                c.Brush().SetColor((row + col) % 2 ? clWindow : clBtnFace);
                c.FillRect(cell);
                // A clear brush keeps the number's text from painting over the cell colour.
                c.Brush().SetStyle(bsClear);
                c.Font().SetColor(clWindowText);
                // Numbers cells 1 to 192, row by row.
                const WideString number = IntToWide(row * kColumns + col + 1);
                // Centres the number horizontally, 13 pixels below the cell's top.
                c.TextOut(cell.Left + (kCell - c.TextWidth(number)) / 2, cell.Top + 13, number);
            }
    }
};

class TScrollingPage : public TGalleryPage {
public:
    WideString Title() const override { return u"Scrolling and pointer"; }
    WideString Hint() const override {
        return u"Drag the thumbs, hold an arrow or the track, turn the wheel over the squares (Shift: sideways); "
               u"rest the pointer on a button for its hint, and over the boxes for their cursors.";
    }

    void Build(TPageBuilder& b, const TUtilityTexts&) override {
        b.Heading(kMargin, u"Scroll bars (TScrollBar)");
        int y = kMargin + 24;
        TLabel* caption = b.RowCaption(y, u"Horizontal");
        auto* horz = b.Add<TScrollBar>(kControlX, y + 2, 160, 17);
        caption->SetFocusControl(horz);
        horz->SetMax(100);
        horz->SetPageSize(20);
        horz->SetLargeChange(20);
        FHorzValue = b.Live(kControlX + 170, y + 2, 120);
        // Every change rewrites the position label.
        horz->OnChange = TNotifyEvent([this, horz](TObject*) { ShowValue(FHorzValue, *horz); });
        ShowValue(FHorzValue, *horz);
        y += kRow;
        caption = b.RowCaption(y, u"Disabled");
        auto* off = b.Add<TScrollBar>(kControlX, y + 2, 160, 17);
        caption->SetFocusControl(off);
        off->SetMax(100);
        off->SetEnabled(false);
        y += kRow;
        caption = b.RowCaption(y, u"Vertical");
        auto* vert = b.Add<TScrollBar>(kControlX, y + 2, 17, 110);
        caption->SetFocusControl(vert);
        vert->SetKind(sbVertical);
        vert->SetBounds(kControlX, y + 2, 17, 110);
        vert->SetMax(1000);
        vert->SetPageSize(100);
        vert->SetLargeChange(100);
        FVertValue = b.Live(kControlX + 30, y + 2, 120);
        vert->OnChange = TNotifyEvent([this, vert](TObject*) { ShowValue(FVertValue, *vert); });
        ShowValue(FVertValue, *vert);

        // Placed to the right of the bars and two rows up, level with the Horizontal row, and
        // stretched to the page's right margin.
        auto* squares = b.Add<TSquares>(kControlX + 170 + 130, y - 2 * kRow + 2,
                                        kPageWidth - kMargin - (kControlX + 170 + 130), 170);
        // Called once after placement so the ranges match the control's size.
        squares->UpdateScrollBars();
        squares->SetHint(u"Squares to scroll through");
        FSquares = squares;

        y += 110 + kSectionGap;
        b.Heading(y, u"Hints, cursors and a timer");
        y += 24;
        b.RowCaption(y, u"Hints", nullptr, kButtonHeight);
        const WideString hints[] = {u"Saves the document", u"Two lines:\r\nthe second explains", u""};
        const WideString captions[] = {u"Save", u"Explain", u"No hint"};
        for (int i = 0; i < 3; ++i) {
            TButton* button = b.Button(kControlX + i * (kButtonWidth + 8), y, captions[i]);
            button->SetHint(hints[i]);
            // The third button has an empty hint, so it is the only one with ShowHint off.
            button->SetShowHint(!hints[i].empty());
        }
        y += kRow + 4;
        b.RowCaption(y, u"Cursors");
        const std::pair<const char16_t*, TCursor> shapes[] = {
            {u"I-beam", crIBeam}, {u"Hand", crHandPoint}, {u"Sizes", crSizeWE}, {u"Wait", crHourGlass}, {u"No", crNo}};
        int x = kControlX;
        // Each cursor box is 70 wide, with a pitch of 78.
        for (const auto& [name, shape] : shapes) {
            auto* box = b.Add<TPanel>(x, y, 70, 24);
            box->SetCaption(name);
            box->SetBevelOuter(bvLowered);
            box->SetCursor(shape);
            x += 78;
        }
        y += kRow + 4;
        b.RowCaption(y, u"Timer (TTimer)");
        FClock = b.Live(kControlX, y + 4, 120);
        // Stopped until asked: a page that changes by itself could not be compared from visit to visit.
        TButton* toggle = b.Button(kControlX + 130, y, u"Start");
        // The timer starts disabled. It ticks every 100 ms once started.
        FTimer = b.Component<TTimer>();
        FTimer->SetEnabled(false);
        FTimer->SetInterval(100);
        FTimer->OnTimer = TNotifyEvent([this](TObject*) {
            ++FTicks;
            // Ticks are tenths of a second. For example, 37 ticks show as "3.7 s". The count is
            // never reset, so restarting carries on from the shown time.
            FClock->SetCaption(IntToWide(FTicks / 10) + u"." + IntToWide(FTicks % 10) + u" s");
        });
        // Flips the timer, then sets the caption from the new state.
        toggle->OnClick = TNotifyEvent([this, toggle](TObject*) {
            FTimer->SetEnabled(!FTimer->Enabled());
            toggle->SetCaption(FTimer->Enabled() ? u"Stop" : u"Start");
        });
        FClock->SetCaption(u"0.0 s");
    }

    // Returns the scrolled squares control. It stays null until Build has run.
    TWinControl* Shown() override { return FSquares; }

private:
    // Writes the bar's position and the maximum reported by its Bar().
    static void ShowValue(TLabel* label, const TScrollBar& bar) {
        label->SetCaption(u"Position " + IntToWide(bar.Position()) + u" of " + IntToWide(bar.Bar().MaxPosition()));
    }

    TLabel* FHorzValue = nullptr;
    TLabel* FVertValue = nullptr;
    TLabel* FClock = nullptr;
    TTimer* FTimer = nullptr;
    TWinControl* FSquares = nullptr;
    int FTicks = 0;
};

}  // namespace

std::unique_ptr<TGalleryPage> MakeScrollingPage() { return std::make_unique<TScrollingPage>(); }
