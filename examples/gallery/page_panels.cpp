// Panels: bevels, borders, caption alignment, nesting, a disabled container and colours.
#include "examples/gallery/page.h"
#include "framework/core/strings.h"
#include "framework/widgets/edits.h"
#include "framework/widgets/extctrls.h"

namespace {

using namespace layout;

// Each tile is 150 x 56, and the step to the next tile is 150 + 12 = 162.
constexpr int kTileWidth = 150;
constexpr int kTileHeight = 56;
constexpr int kTileStep = kTileWidth + 12;

class TPanelsPage : public TGalleryPage {
public:
    WideString Title() const override { return u"Panels"; }
    WideString Hint() const override {
        return u"Click any panel: the line at the bottom names it and gives the point in its own coordinates. "
               u"The disabled container greys everything in it; Tab skips it.";
    }

    void Build(TPageBuilder& b, const TUtilityTexts&) override {
        b.Heading(kMargin, u"Panel (TPanel): bevels and borders");
        int y = kMargin + 24;
        struct Look {
            const char16_t* caption;
            TBevelCut outer, inner;
            int bevelWidth, borderWidth;
            TAlignment alignment;
        };
        const Look looks[] = {
            {u"Raised", bvRaised, bvNone, 1, 0, taCenter},
            {u"Lowered", bvLowered, bvNone, 1, 0, taCenter},
            {u"No bevel", bvNone, bvNone, 1, 0, taCenter},
            {u"Raised, lowered inner", bvRaised, bvLowered, 1, 0, taCenter},
            {u"Bevel width 2", bvRaised, bvNone, 2, 0, taCenter},
            {u"Border width 6", bvRaised, bvLowered, 1, 6, taCenter},
            {u"Caption left", bvLowered, bvNone, 1, 0, taLeftJustify},
            {u"Caption right", bvLowered, bvNone, 1, 0, taRightJustify},
        };
        // The eight looks fill two rows of four: i % 4 gives the column and i / 4 the row. For i =
        // 5 that is kMargin + 162 across and y + 68 down.
        for (int i = 0; i < 8; ++i) {
            const Look& l = looks[i];
            TPanel* panel = Tile(b, kMargin + (i % 4) * kTileStep, y + (i / 4) * (kTileHeight + 12), l.caption);
            panel->SetBevelOuter(l.outer);
            panel->SetBevelInner(l.inner);
            panel->SetBevelWidth(l.bevelWidth);
            panel->SetBorderWidth(l.borderWidth);
            panel->SetAlignment(l.alignment);
        }

        // The two tile rows take 56 + 12 + 56 = 124 pixels.
        y += 2 * kTileHeight + 12 + kSectionGap;
        b.Heading(y, u"Nesting and states");
        y += 24;
        // The outer panel is 2 * 150 + 12 = 312 pixels wide, the width of two tiles. The inner
        // panel sits at 12, 12 inside it and is 312 - 24 = 288 pixels wide.
        TPanel* outer = Tile(b, kMargin, y, 2 * kTileWidth + 12, 120, WideString());
        TPanel* inner = Tile(b, 12, 12, outer->Width() - 24, 60, WideString(), outer);
        inner->SetBevelOuter(bvLowered);
        b.Text(10, 10, u"A lowered panel in a raised one,", inner);
        b.Text(10, 26, u"holding a label and a button.", inner);
        // Each offset is the button width of 75 plus a 10-pixel margin (85), or the button height
        // plus 10 (33), which puts the button in the inner panel's bottom-right corner.
        b.Button(inner->Width() - 85, inner->Height() - 33, u"Inside", 75, inner);
        b.Button(12, 84, u"Outside", 75, outer);

        TPanel* off = Tile(b, kMargin + 2 * kTileStep, y, 2 * kTileWidth + 12, 120, WideString());
        // Only the container is disabled here. Its children are left enabled and become unusable
        // because of their parent.
        off->SetEnabled(false);
        b.Text(12, 12, u"A disabled panel: its children", off);
        b.Text(12, 28, u"cannot be used and look it.", off);
        auto* edit = b.Add<TWideEdit>(12, 50, 150, kEditHeight, off);
        edit->SetText(u"Unreachable text");
        edit->SetHint(u"Edit on a disabled panel");
        b.Button(12, 84, u"Unreachable", 90, off);

        y += 120 + kSectionGap;
        b.Heading(y, u"Colours");
        y += 24;
        struct Colour {
            const char16_t* caption;
            TColor colour;
        };
        const Colour colours[] = {{u"clWindow", clWindow},
                                  {u"clInfoBk", clInfoBk},
                                  {u"clHighlight", clHighlight},
                                  {u"RGB(60, 110, 160)", RGB(60, 110, 160)}};
        for (int i = 0; i < 4; ++i) {
            TPanel* panel = Tile(b, kMargin + i * kTileStep, y, colours[i].caption);
            // Tile gives the default height of 56, which is then cut to 40 for this row.
            panel->SetHeight(40);
            panel->SetColor(colours[i].colour);
            // The two dark backgrounds get light text: clHighlightText on clHighlight, and white
            // on the RGB colour.
            if (i >= 2) panel->Font().SetColor(i == 2 ? clHighlightText : clWhite);
        }

        y += 40 + kSectionGap;
        b.Heading(y, u"Live");
        y += 24;
        b.RowCaption(y - 4, u"Last click");
        FClick = b.Live(kControlX, y - 4, 500);
        FClick->SetCaption(u"no panel clicked yet");
    }

private:
    // This overload uses the default tile size of 150 x 56.
    TPanel* Tile(TPageBuilder& b, int x, int y, const WideString& caption, TWinControl* parent = nullptr) {
        return Tile(b, x, y, kTileWidth, kTileHeight, caption, parent);
    }
    // Every panel, nested ones included, gets its own OnMouseDown, and px, py are given in that
    // panel's coordinates. The name is captured by value, and an empty caption reports "a
    // container".
    TPanel* Tile(TPageBuilder& b, int x, int y, int width, int height, const WideString& caption,
                 TWinControl* parent = nullptr) {
        auto* panel = b.Add<TPanel>(x, y, width, height, parent);
        panel->SetCaption(caption);
        const WideString name = caption.empty() ? WideString(u"a container") : caption;
        panel->OnMouseDown = TMouseEvent([this, name](TObject*, TMouseButton, TShiftState, int px, int py) {
            FClick->SetCaption(name + u", at " + IntToWide(px) + u", " + IntToWide(py));
        });
        return panel;
    }

    // FClick is created at the end of Build, and the panels' handlers run only on clicks made
    // after that.
    TLabel* FClick = nullptr;
};

}  // namespace

std::unique_ptr<TGalleryPage> MakePanelsPage() { return std::make_unique<TPanelsPage>(); }
