// Containers: the library's group box on each kind of parent and under the desktop schemes it was
// drawn for, the framework's group box and list box, and splitters between panels.
#include "components/buttons/Zrcheckbox.h"
#include "components/buttons/Zrgroupbox.h"
#include "components/buttons/Zrsplitter.h"
#include "examples/gallery/page.h"
#include "framework/core/strings.h"
#include "framework/widgets/extctrls.h"
#include "framework/widgets/groupbox.h"
#include "framework/widgets/listbox.h"

namespace {

using namespace layout;

// 150 + 12 = 162 between boxes: the fourth starts at 12 + 3 * 162 = 498 and ends at 648, the
// page's right margin.
constexpr int kBoxWidth = 150;
constexpr int kBoxHeight = 70;
constexpr int kBoxStep = kBoxWidth + 12;

class TContainersPage : public TGalleryPage {
public:
    WideString Title() const override { return u"Containers"; }
    WideString Hint() const override {
        return u"Drag the black splitters: the left panel keeps at least 60 pixels and the right one 80, the top one "
               u"30. The group boxes follow the colour scheme; the two pictures show the schemes they were drawn for.";
    }

    void Build(TPageBuilder& b, const TUtilityTexts&) override {
        b.Heading(kMargin, u"Group box (TZRGroupBox, TWideGroupBox)");
        int y = kMargin + 24;
        Group(b, kMargin, y, u"On the page", nullptr);
        // A borderless panel in the window colour, with the group box filling it from 0, 0.
        auto* white = b.Add<TPanel>(kMargin + kBoxStep, y, kBoxWidth, kBoxHeight);
        white->SetBevelOuter(bvNone);
        white->SetColor(clWindow);
        TZRGroupBox* onWhite = Group(b, 0, 0, u"On the window colour", white);
        (void)onWhite;
        // As the first, with an empty caption.
        Group(b, kMargin + 2 * kBoxStep, y, WideString(), nullptr);
        auto* plain = b.Add<TWideGroupBox>(kMargin + 3 * kBoxStep, y, kBoxWidth, kBoxHeight);
        plain->SetCaption(u"Framework's own");
        // The framework's group box holds a check box as the library's do, 8 pixels in instead of
        // 4.
        b.Add<TZRCheckBox>(8, 4, 120, 17, plain)->SetCaption(u"Inside");
        y += kBoxHeight + 6;
        b.Text(kMargin, y, u"On the page, on white, without a caption; the framework's etched box.");

        y += 16 + 10;
        // The library matches its caption to two desktop schemes: drawn under each of them here, each
        // named by the colour its caption takes.
        struct Scheme {
            std::uint32_t activeCaption;
            const char16_t* name;
        };
        // Each pair goes to Snapshot: the number as the active caption colour, the name as the
        // drawn box's caption.
        const Scheme schemes[] = {{0x00C0C0C0, u"Blue caption"}, {0x00D1B499, u"Slate caption"}};
        for (int i = 0; i < 2; ++i) {
            // Pictures at x = 12 and 12 + 324 = 336, each with its two lines of text one box step
            // to its right.
            auto* picture = b.Add<TImage>(kMargin + i * (2 * kBoxStep), y, kBoxWidth, kBoxHeight);
            picture->Picture().SetBitmap(Snapshot(schemes[i].activeCaption, schemes[i].name));
            b.Text(kMargin + i * (2 * kBoxStep) + kBoxStep, y + 26,
                   i == 0 ? u"Grey desktop:" : u"Light blue desktop:");
            b.Text(kMargin + i * (2 * kBoxStep) + kBoxStep, y + 42,
                   i == 0 ? u"0x00D54600, corners 9" : u"0x00503C32, corners 6");
        }

        y += kBoxHeight + kSectionGap;
        b.Heading(y, u"Splitter (TZRSplitter)");
        y += 24;
        // Across: left | splitter | right, the splitter resizing the left panel.
        auto* across = b.Add<TPanel>(kMargin, y, 380, 130);
        across->SetBevelOuter(bvLowered);
        FLeft = Pane(b, across, alLeft, u"First, 60 at least");
        FLeft->SetWidth(150);
        auto* split = b.Add<TZRSplitter>(0, 0, 5, 10, across);
        split->SetAlign(alLeft);
        TPanel* right = Pane(b, across, alClient, WideString());
        // The splitter is told both panes and a minimum for each: 60 for the left, 80 for the
        // right.
        split->SetFirstControl(FLeft);
        split->SetSecondControl(right);
        split->SetFirstControlMinSize(60);
        split->SetSecondControlMinSize(80);
        // Down: top | splitter | bottom, inside the right panel.
        FTop = Pane(b, right, alTop, u"Top, 30 at least");
        FTop->SetHeight(50);
        // A second splitter inside the right pane, between a 50-pixel top pane and the rest; only
        // the top pane gets a minimum, 30.
        auto* down = b.Add<TZRSplitter>(0, 0, 10, 5, right);
        down->SetAlign(alTop);
        TPanel* bottom = Pane(b, right, alClient, u"Second, keeps 80 wide");
        down->SetFirstControl(FTop);
        down->SetSecondControl(bottom);
        down->SetFirstControlMinSize(30);
        FSizes = b.Live(kMargin + 392, y, 230);
        // Reads the current left width and top height; hooked to both panes' resize and run once
        // so the line starts filled.
        auto sizes = [this](TObject*) {
            FSizes->SetCaption(u"left " + IntToWide(FLeft->Width()) + u", top " + IntToWide(FTop->Height()));
        };
        FLeft->OnResize = sizes;
        FTop->OnResize = sizes;
        sizes(nullptr);
        b.Text(kMargin + 392, y + 24, u"The pointer turns into the split");
        b.Text(kMargin + 392, y + 40, u"shape over each splitter.");

        y += 130 + kSectionGap;
        b.Heading(y, u"List box (TWideListBox)");
        y += 24;
        FList = b.Add<TWideListBox>(kMargin, y, 190, 100);
        for (int i = 1; i <= 40; ++i) FList->Items().Add(u"Item " + IntToWide(i));
        // Index 4 is "Item 5", the text FPicked starts with.
        FList->SetItemIndex(4);
        auto* sorted = b.Add<TWideListBox>(kMargin + 202, y, 190, 100);
        // Sorting is on before the five fruits go in, so the list reads apple, banana, cherry,
        // fig, pear and index 1 shows banana.
        sorted->SetSorted(true);
        for (const char16_t* s : {u"pear", u"apple", u"fig", u"cherry", u"banana"}) sorted->Items().Add(s);
        sorted->SetEnabled(false);
        sorted->SetItemIndex(1);
        FPicked = b.Live(kMargin + 404, y, 230);
        FPicked->SetCaption(u"Item 5");
        b.Text(kMargin + 404, y + 24, u"Left: 40 items, type to find one.")->SetFocusControl(FList);
        b.Text(kMargin + 404, y + 40, u"Right: sorted, disabled.")->SetFocusControl(sorted);
        // Shows the clicked row's text, read from FList's items at its current index.
        FList->OnClick = [this](TObject*) { FPicked->SetCaption(FList->Items().Strings(FList->ItemIndex())); };
    }

    TWinControl* Shown() override { return FList; }

private:
    // Every group box gets a check box at 4, 4, so the area inside its frame has something in it.
    TZRGroupBox* Group(TPageBuilder& b, int x, int y, const WideString& caption, TWinControl* parent) {
        auto* box = b.Add<TZRGroupBox>(x, y, kBoxWidth, kBoxHeight, parent);
        box->SetCaption(caption);
        b.Add<TZRCheckBox>(4, 4, 120, 17, box)->SetCaption(u"Inside");
        return box;
    }

    // The 100 by 40 bounds are only a start; the alignment sizes the pane within its parent.
    TPanel* Pane(TPageBuilder& b, TWinControl* parent, TAlign align, const WideString& caption) {
        auto* pane = b.Add<TPanel>(0, 0, 100, 40, parent);
        pane->SetAlign(align);
        pane->SetBevelOuter(bvNone);
        pane->SetColor(clWindow);
        pane->SetCaption(caption);
        return pane;
    }

    // A group box drawn with `activeCaption` as the active caption colour. Pages are built under
    // the default scheme, which is put back.
    static TBitmap Snapshot(std::uint32_t activeCaption, const WideString& caption) {
        // A copy of the default scheme with only its entry at index 2 replaced.
        TColorScheme scheme = DefaultColorScheme();
        scheme[2] = activeCaption;
        SetColorScheme(&scheme);
        // An unowned panel on the stack, never placed on the page; the group box on it is seen
        // only in the bitmap.
        TPanel surface(nullptr);
        surface.SetBounds(0, 0, kBoxWidth, kBoxHeight);
        surface.SetBevelOuter(bvNone);
        auto* box = new TZRGroupBox(&surface);
        box->SetParent(&surface);
        box->SetBounds(0, 0, kBoxWidth, kBoxHeight);
        box->SetCaption(caption);
        TBitmap bitmap(kBoxWidth, kBoxHeight);
        // Paints the surface and its group box into a bitmap of the same 150 by 70.
        surface.PaintTo(bitmap);
        // Put back only after painting, so the picture keeps the changed colour while the controls
        // made after it use the default.
        SetColorScheme(nullptr);
        return bitmap;
    }

    TPanel* FLeft = nullptr;
    TPanel* FTop = nullptr;
    TLabel* FSizes = nullptr;
    TWideListBox* FList = nullptr;
    TLabel* FPicked = nullptr;
};

}  // namespace

std::unique_ptr<TGalleryPage> MakeContainersPage() { return std::make_unique<TContainersPage>(); }
