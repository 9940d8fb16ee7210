// Grids: the string grid's ten layouts over ten million rows that the page computes as they are
// painted, raised and flat titles, the selection with and without the focus, image and square
// markers, buttons attached to cells, column fitting, the pop-up menu and Ctrl+C; and a grid edited
// in place by the five in-grid editors over the page's own rows.
#include <array>
#include <cmath>

#include "components/grids/Zrgridalpha.h"
#include "components/grids/Zrgridcombobox.h"
#include "components/grids/Zrgridmemo.h"
#include "components/grids/Zrgridnum.h"
#include "components/grids/Zrgridtime.h"
#include "components/grids/Zrstringgrid.h"
#include "examples/gallery/page.h"
#include "framework/controls/imglist.h"
#include "framework/controls/menus.h"
#include "framework/core/strings.h"

namespace {

using namespace layout;

constexpr int kHugeRows = 10'000'000;  // data rows of the upper grid: nothing is kept per row
constexpr int kListRows = 50;          // data rows of the lower grid, small enough to copy at once
// The number of markers in the image list, and the modulus LayoutCell uses to pick one.
constexpr int kImages = 4;
constexpr int kEditRows = 12;          // data rows of the edited grid
constexpr const char* kTimeTemplate = "HHMMSSdcmxxx";  // to the microsecond

// One row of the edited grid, as the page keeps it.
struct TEditedRow {
    // Column 1's text, shown by OnGetCell and written back from the text editor.
    WideString text;
    WideString memo;
    int number = 0;            // hundredths
    std::int64_t time = 0;     // microseconds
    int choice = 0;            // value of the combo box item
};

// Four 16 x 16 markers: a red disc, a green square, a blue triangle, an orange diamond.
TBitmap Marker(int kind) {
    // Made with a third argument of 0; pixels outside the shape are never set.
    TBitmap picture(16, 16, 0);
    // kind must lie in 0..3, since it indexes this array.
    const std::uint32_t colours[kImages] = {0xD03030, 0x30A040, 0x3050D0, 0xE09020};  // 0xRRGGBB
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Offsets from the centre 7.5, so each shape is symmetric across the 16 pixels.
            const double dx = x - 7.5, dy = y - 7.5;
            bool inside = false;
            switch (kind) {
            // Disc: every pixel closer than 7 to the centre.
            case 0: inside = std::hypot(dx, dy) < 7; break;
            // Square: 12 x 12 pixels inside a 2-pixel border.
            case 1: inside = x >= 2 && x < 14 && y >= 2 && y < 14; break;
            // Triangle: the half-width grows by 0.55 per row from row 2, so on row 13 it is 6.05
            // and the base is about 12 pixels wide.
            case 2: inside = y >= 2 && y < 14 && std::abs(dx) <= (y - 2) * 0.55; break;
            // Diamond: pixels whose summed distances to the centre are under 7.5.
            default: inside = std::abs(dx) + std::abs(dy) < 7.5; break;
            }
            // 0xFF000000 is ORed into the colour, so every pixel of a shape is fully opaque.
            if (inside) picture.SetPixel(x, y, 0xFF000000u | colours[kind]);
        }
    return picture;
}

// Titles of the ten layout columns, indexed by col - 1. The leading digit is the TZRGridColType
// value BuildLayouts gives that column.
const char16_t* const kLayoutNames[] = {u"0 Text",  u"1 Center", u"2 Right",    u"3 Image",    u"4 Lines",
                                        u"5 Centred", u"6 Img right", u"7 Shrink", u"8 Img left", u"9 Above"};

// The lower grid's rows: what it shows and what Ctrl+C copies.
WideString ListCell(int col, int row, TZRGridColType& layout) {
    // Each note carries the same +BITMAP suffix form that the upper grid uses in its image
    // layouts.
    static const char16_t* const kNotes[] = {u"done+BITMAP1", u"open+BITMAP2", u"held+BITMAP3"};
    switch (col) {
    case 1: return u"Item " + IntToWide(row);
    case 2: layout = gctRight; return IntToWide(row * 3);
    case 3: layout = gctRightImageLeft; return kNotes[row % 3];
    default: return WideString();
    }
}

// Three string grids, one above the other: the first two take every cell from handlers, and the
// third shows FRows and writes edits back to it. Every handler reports to the shared FEvent label.
class TGridsPage : public TGalleryPage {
public:
    WideString Title() const override { return u"Grids"; }
    WideString Hint() const override {
        return u"Scroll ten million rows; drag a title's edge, then fit; Ctrl+C copies the middle grid. "
               u"Double-click a cell of the lowest grid to edit it; Up/Down/Page keys and Enter move on, "
               u"Escape or a click elsewhere leaves. Escape keeps a change: there is no cancel.";
    }

    // The image list comes first, because BuildLayouts and BuildList hand it to their grids.
    void Build(TPageBuilder& b, const TUtilityTexts&) override {
        FImages = b.Component<TImageList>();
        // Markers are added in order, so image index i is shape i.
        for (int i = 0; i < kImages; ++i) FImages->Add(Marker(i));

        // Each heading names the grid under it.
        TLabel* layouts = b.Heading(kMargin, u"String grid (TZRStringGrid): ten layouts, raised titles, markers");
        BuildLayouts(b, kMargin + 24);
        layouts->SetFocusControl(FLayouts);

        // Each grid sits 24 pixels below its heading, and the next heading follows the grid's
        // height plus kSectionGap.
        const int y = kMargin + 24 + kLayoutsHeight + kSectionGap;
        TLabel* list = b.Heading(y, u"Flat titles, attached buttons, column fitting, Ctrl+C");
        BuildList(b, y + 24);
        list->SetFocusControl(FList);

        const int y2 = y + 24 + kListHeight + kSectionGap;
        TLabel* edited = b.Heading(y2, u"In-grid editors: text, memo, number, time, choice (double-click a cell)");
        BuildEdited(b, y2 + 24);
        edited->SetFocusControl(FEdited);

        // The event label is made last; handlers only use it once the user acts.
        b.RowCaption(kPageHeight - kMargin - 22, u"Last event");
        FEvent = b.Live(kControlX, kPageHeight - kMargin - 22, kPageWidth - kControlX - kMargin);
        FEvent->SetCaption(u"nothing yet");
    }

    // The middle grid takes the focus when the page is shown.
    TWinControl* Shown() override { return FList; }

private:
    // Grid heights, used here both to size each grid and to place the heading after it.
    static constexpr int kLayoutsHeight = 140;
    static constexpr int kListHeight = 130;
    static constexpr int kEditedHeight = 150;

    // One column per layout, all ten in view; the first column numbers the rows.
    void BuildLayouts(TPageBuilder& b, int y) {
        FLayouts = b.Add<TZRStringGrid>(kMargin, y, kPageWidth - 2 * kMargin, kLayoutsHeight);
        FLayouts->SetScrollBars(ssVertical);
        FLayouts->SetColCount(10);
        FLayouts->SetFixedCols(0);
        // One title row plus ten million data rows. Cells come only from OnGetCell, so nothing is
        // kept per row.
        FLayouts->SetRowCount(kHugeRows + 1);
        FLayouts->SetDefaultColWidth(61);
        FLayouts->SetDefaultRowHeight(44);
        // The title row is 24 pixels high; data rows keep the 44 set above, which the two- and
        // three-line layouts need.
        FLayouts->SetRowHeights(0, 24);
        FLayouts->SetImageList(FImages);
        // The selection shows with the focus only: unfocused, the library draws it in the inactive
        // caption colours, light grey on mid grey in the classic scheme, which reads poorly.
        FLayouts->SetShowAlwaysCaption(false);
        // Column c gets layout c - 1, matching kLayoutNames[c - 1].
        for (int layout = 0; layout <= 9; ++layout) FLayouts->SetColType(layout + 1, static_cast<TZRGridColType>(layout));
        FLayouts->OnGetCellTitle = [](TObject*, int col, int, WideString& text, TZRGridColType& layout) {
            text = kLayoutNames[col - 1];
            layout = gctCenter;
        };
        // The text comes from LayoutCell, and the layout is left as the column's type.
        FLayouts->OnGetCell = [](TObject*, int col, int row, WideString& text, TZRGridColType&) {
            text = LayoutCell(col, row);
        };
        // Square markers and disabled images come from the drawing handler.
        FLayouts->OnDrawCell = [this](TObject*, int col, int row, const TRect&, TGridDrawState) {
            // Column 3 draws a square: red of size 8 on odd rows, green of size 6 on even ones.
            if (col == 3) FLayouts->DrawSquare(row % 2 ? clRed : clGreen, row % 2 ? 8 : 6);
            // Every fourth row draws its image disabled, e.g. rows 4, 8 and 12.
            if (row % 4 == 0) FLayouts->SetImageDisabled();
        };
        FLayouts->OnClickCell = [this](TObject*, int col, int row) {
            FEvent->SetCaption(u"upper grid: cell " + IntToWide(col) + u", " + GroupedNumber(row) + u" clicked");
        };
        FLayouts->SetSelection({1, 1, 3, 2});  // rows in view: the grid does not scroll to show it
    }

    // The upper grid's model: every cell computed from its place when it is painted.
    static WideString LayoutCell(int col, int row) {
        const WideString k = IntToWide(row % 100);
        const WideString image = IntToWide(row % kImages);
        switch (col) {
        case 1: return GroupedNumber(row);
        case 2: return k + u" %";
        case 3: return IntToWide(row % 1000) + u".50";
        case 4: return image;
        case 5: return u"Line one\r\nLine two";
        case 6: return u"Centred\r\nrow " + k;
        case 7: return u"Entry\r\nno. " + k + u"+BITMAP" + image;
        case 8: return u"Shrinks\r\nsmaller\r\nand smaller";
        case 9: return u"Item " + k + u"+BITMAP" + image;
        case 10: return u"Tag " + k + u"+BITMAP" + image;
        default: return WideString();
        }
    }

    void BuildList(TPageBuilder& b, int y) {
        FList = b.Add<TZRStringGrid>(kMargin, y, 420, kListHeight);
        FList->SetColCount(4);
        FList->SetFixedCols(0);
        // 50 data rows plus the title row, all produced by ListCell.
        FList->SetRowCount(kListRows + 1);
        FList->SetFixedFlat(true);
        FList->SetShowAlwaysCaption(true);
        // Whole-row selection is added to the options the grid already has.
        FList->SetOptions(FList->Options() + TGridOptions{goRowSelect});
        FList->SetImageList(FImages);
        FList->SetColWidths(0, 90);
        FList->SetColWidths(2, 100);
        FList->SetColWidths(3, 80);
        FList->OnGetCellTitle = [](TObject*, int col, int, WideString& text, TZRGridColType& layout) {
            static const char16_t* const kTitles[] = {u"Item", u"Quantity", u"Note \u2014 \u00e9", u"Action"};
            text = kTitles[col - 1];
            layout = gctCenter;
        };
        // ListCell sets the text and, for columns 2 and 3, the layout too.
        FList->OnGetCell = [](TObject*, int col, int row, WideString& text, TZRGridColType& layout) {
            text = ListCell(col, row, layout);
        };
        FList->OnClickCell = [this](TObject*, int col, int row) {
            FEvent->SetCaption(u"lower grid: cell " + IntToWide(col) + u", " + IntToWide(row) + u" clicked");
        };
        FList->OnClickTitle = [this](TObject*, int col) {
            FEvent->SetCaption(u"lower grid: title " + IntToWide(col) + u" clicked");
        };

        // Buttons over the Action column: they follow the scroll and hide with their rows.
        Attach(b, u"Left", 1, gcaLeft);
        // Rows 1, 2 and 4 get buttons, each with a different alignment; row 3 has none.
        Attach(b, u"Right", 2, gcaRight);
        Attach(b, u"Client", 4, gcaClient);

        // A pop-up menu with two items, made through the item helper below.
        auto* menu = b.Component<TPopupMenu>();
        // Each item is created with the menu as its owner, and its click runs the stored action.
        auto item = [&](const WideString& caption, std::function<void()> action) {
            auto* it = new TMenuItem(menu);
            it->SetCaption(caption);
            it->OnClick = [action](TObject*) { action(); };
            menu->Items().Add(it);
        };
        item(u"Copy all rows (Ctrl+C)", [this] {
            FList->CopyToClipboard();
            FEvent->SetCaption(u"lower grid copied to the clipboard");
        });
        item(u"Fit columns again", [this] { FList->AdjustColsToClient(true); });
        FList->SetPopupMenu(menu);
        // Fits the columns to the grid's width once, at build time.
        FList->AdjustColsToClient(false);

        const int x = kMargin + 420 + 16;
        b.Text(x, y, u"Columns keep their shares:");
        // Each click changes the width by 40 pixels; Resize keeps it within its bounds and fits
        // the columns again.
        b.Button(x, y + 20, u"Narrower", 90)->OnClick = [this](TObject*) { Resize(-40); };
        b.Button(x + 100, y + 20, u"Wider", 90)->OnClick = [this](TObject*) { Resize(40); };
        b.Text(x, y + 56, u"Right-click a row for the menu;");
        b.Text(x, y + 72, u"Ctrl+C copies all 51 rows.");
    }

    // A string grid whose five columns are edited in place; the rows live in FRows.
    void BuildEdited(TPageBuilder& b, int y) {
        static const char16_t* const kWords[] = {u"alpha", u"beta", u"gamma", u"delta", u"epsilon", u"zeta"};
        // Rows are filled before the grid exists, since its handlers read FRows. For r = 2: "Entry
        // 3", "gamma", number 375, choice 2.
        for (int r = 0; r < kEditRows; ++r) {
            TEditedRow& row = FRows[static_cast<std::size_t>(r)];
            row.text = u"Entry " + IntToWide(r + 1);
            row.memo = kWords[r % 6];
            row.number = (r + 1) * 125;
            row.time = TZREditTime::MakeTime64(r, 2 * r, 3 * r, 4 * r, 5 * r);
            row.choice = r % 3;
        }
        FEdited = b.Add<TZRStringGrid>(kMargin, y, kPageWidth - 2 * kMargin, kEditedHeight);
        FEdited->SetScrollBars(ssVertical);
        FEdited->SetColCount(5);
        FEdited->SetFixedCols(0);
        FEdited->SetRowCount(kEditRows + 1);
        FEdited->SetDefaultRowHeight(22);
        FEdited->SetShowAlwaysCaption(false);  // as the layouts grid's
        const int widths[] = {130, 150, 90, 140, 96};
        for (int c = 0; c < 5; ++c) FEdited->SetColWidths(c, widths[c]);
        // The number and time columns are right-aligned.
        FEdited->SetColType(3, gctRight);
        FEdited->SetColType(4, gctRight);
        FEdited->OnGetCellTitle = [](TObject*, int col, int, WideString& text, TZRGridColType& layout) {
            static const char16_t* const kTitles[] = {u"Text", u"Memo", u"Number", u"Time", u"Choice"};
            text = kTitles[col - 1];
            layout = gctCenter;
        };
        // Rows outside 1..kEditRows, the title row among them, leave the text untouched.
        FEdited->OnGetCell = [this](TObject*, int col, int row, WideString& text, TZRGridColType&) {
            if (row < 1 || row > kEditRows) return;
            const TEditedRow& r = FRows[static_cast<std::size_t>(row - 1)];
            switch (col) {
            case 1: text = r.text; break;
            case 2: text = r.memo; break;
            // Always two decimals and a point, whatever the locale, matching the editor's
            // SetDecimal(2).
            case 3: text = TZREditNum::ValueToText(r.number, 2, u'.'); break;
            case 4: text = AnsiToWide(TZREditTime::TimeToString64(r.time, kTimeTemplate, false)); break;
            case 5: text = FChoice->GetText(r.choice); break;
            default: break;
            }
        };

        // The editors are made small at the origin and hidden; BindEditor ties each one to the
        // grid and a column.
        FText = b.Add<TZRGridAlpha>(0, 0, 10, 10);
        FMemo = b.Add<TZRGridMemo>(0, 0, 10, 10);
        FNumber = b.Add<TZRGridNum>(0, 0, 10, 10);
        FNumber->SetDecimal(2);
        // The limit is on the same integer scale as TEditedRow::number.
        FNumber->SetMaximum(9'999'999);
        FTime = b.Add<TZRGridTime>(0, 0, 10, 10);
        FTime->SetTimeFormat(kTimeTemplate);
        FChoice = b.Add<TZRGridComboBox>(0, 0, 10, 10);
        // Items are set by value. 7 is not consecutive, and the table never gives it, as r % 3
        // yields 0 to 2.
        FChoice->SetItem(0, u"Open");
        FChoice->SetItem(1, u"Done");
        FChoice->SetItem(2, u"Held — later");
        FChoice->SetItem(7, u"Checked");
        int col = 1;
        // col counts 1 to 5 in list order, so this order must match the cases of OnLoadValue,
        // OnSaveValue and OpenEditor.
        for (auto* e : std::initializer_list<TWinControl*>{FText, FMemo, FNumber, FTime, FChoice}) {
            e->SetVisible(false);
            BindEditor(e, col++);
        }
        // Opens the editor of the clicked column; OpenEditor does not use the row.
        FEdited->OnDblClickCell = [this](TObject*, int c, int) { OpenEditor(c); };
        // Copies the row's stored value into the column's editor; row - 1 indexes FRows, so row
        // must lie in 1..kEditRows.
        FEdited->OnLoadValue = [this](TObject*, int c, int row) {
            const TEditedRow& r = FRows[static_cast<std::size_t>(row - 1)];
            switch (c) {
            case 1: FText->SetText(r.text); break;
            case 2: FMemo->SetText(r.memo); break;
            case 3: FNumber->SetValue(r.number); break;
            case 4: FTime->SetValue64(r.time); break;
            case 5: FChoice->SetValue(r.choice); break;
            default: break;
            }
        };
        // Copies the editor's value back into FRows and reports the cell.
        FEdited->OnSaveValue = [this](TObject*, int c, int row) {
            TEditedRow& r = FRows[static_cast<std::size_t>(row - 1)];
            switch (c) {
            case 1: r.text = FText->Text(); break;
            case 2: r.memo = FMemo->Text(); break;
            case 3: r.number = FNumber->GetValue(); break;
            case 4: r.time = FTime->GetValue64(); break;
            case 5: r.choice = FChoice->GetValue(); break;
            default: break;
            }
            FEvent->SetCaption(u"edited grid: cell " + IntToWide(c) + u", " + IntToWide(row) + u" saved");
        };
    }

    // Only the cast matching e's type succeeds; the comma then runs both SetGrid and SetColGrid
    // inside its if.
    void BindEditor(TWinControl* e, int col) {
        if (auto* x = dynamic_cast<TZRGridAlpha*>(e)) x->SetGrid(FEdited), x->SetColGrid(col);
        if (auto* x = dynamic_cast<TZRGridMemo*>(e)) x->SetGrid(FEdited), x->SetColGrid(col);
        if (auto* x = dynamic_cast<TZRGridNum*>(e)) x->SetGrid(FEdited), x->SetColGrid(col);
        if (auto* x = dynamic_cast<TZRGridTime*>(e)) x->SetGrid(FEdited), x->SetColGrid(col);
        if (auto* x = dynamic_cast<TZRGridComboBox*>(e)) x->SetGrid(FEdited), x->SetColGrid(col);
    }

    // Calls Active on the column's editor; other columns do nothing.
    void OpenEditor(int col) {
        switch (col) {
        case 1: FText->Active(); break;
        case 2: FMemo->Active(); break;
        case 3: FNumber->Active(); break;
        case 4: FTime->Active(); break;
        case 5: FChoice->Active(); break;
        default: break;
        }
    }

    // The button is 56 pixels wide and one row high, attached to column 4 of row with the given
    // alignment; its click reports its caption and row.
    void Attach(TPageBuilder& b, const WideString& caption, int row, TZRGridControlAlign align) {
        TButton* button = b.Button(0, 0, caption, 56);
        button->SetHeight(FList->DefaultRowHeight());
        button->OnClick = [this, caption, row](TObject*) {
            FEvent->SetCaption(u"button " + caption + u" of row " + IntToWide(row) + u" pressed");
        };
        FList->AttachControl(button, 4, row, align);
    }

    void Resize(int by) {
        // The width stays within 220 to 420: at 420, Wider leaves it unchanged and Narrower gives
        // 380.
        FList->SetWidth(std::clamp(FList->Width() + by, 220, 420));
        FList->AdjustColsToClient(false);
        FEvent->SetCaption(u"lower grid " + IntToWide(FList->Width()) + u" pixels wide, columns fitted");
    }

    TImageList* FImages = nullptr;
    TZRStringGrid* FLayouts = nullptr;
    TZRStringGrid* FList = nullptr;
    TZRStringGrid* FEdited = nullptr;
    // The edited grid's model: grid row r is FRows[r - 1].
    std::array<TEditedRow, kEditRows> FRows;
    TZRGridAlpha* FText = nullptr;
    TZRGridMemo* FMemo = nullptr;
    TZRGridNum* FNumber = nullptr;
    TZRGridTime* FTime = nullptr;
    TZRGridComboBox* FChoice = nullptr;
    TLabel* FEvent = nullptr;
};

}  // namespace

// Returns a new page whose grids and editors are all null until Build runs.
std::unique_ptr<TGalleryPage> MakeGridsPage() { return std::make_unique<TGridsPage>(); }
