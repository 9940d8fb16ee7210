// The string grid's text export: the text for the examples of its format, the keys that start it,
// the progress banner drawn over the grid and shown during the pause, and a handler that throws.
// Sleeps return at once here (recorded), so the pause costs the tests nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "components/grids/Zrstringgrid.h"
#include "framework/controls/clipboard.h"
#include "framework/core/keys.h"
#include "framework/core/strings.h"
#include "tests/support/kit.h"
#include "tests/support/test_system.h"

using namespace korvane;

namespace {

// Offset of the grid inside the form's client area; every pixel probe adds it so that banner
// coordinates can be written relative to the grid's top-left corner.
constexpr int GX = 10, GY = 10;

// Each test gets a fresh 300 x 200 headless form holding one focused, borderless grid and a
// clipboard seeded with "before", so a test can tell that no export happened by finding that text
// still there.
class Export : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(300, 200);
        grid = new TZRStringGrid(form.get());
        grid->SetParent(form.get());
        // Without a border the grid's first pixel is at (GX, GY), where the banner frame is
        // expected to start.
        grid->SetBorderStyle(bsNone);
        grid->SetBounds(GX, GY, 260, 160);
        form->Show();
        grid->SetFocus();
        // Processes pending messages so the form is shown and painted before any key is sent or
        // pixel is read.
        Pump();
        WideClipboard().SetAsWideText(u"before");
    }
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), "zrstringgrid-export"); }

    static WideString Clipboard() { return WideClipboard().AsWideText(); }

    // Records each sleep the code under test asks for and returns at once; onSleep lets a test run
    // checks during the pause.
    TTestSystem system;
    std::unique_ptr<TForm> form;
    TZRStringGrid* grid = nullptr;
};

using Cells = std::function<WideString(int col, int row)>;

TEST_F(Export, TheTextHasATabAfterEveryCellAndCrLfAfterEveryRow) {
    struct Case {
        const char* what;
        int fixedRows, colCount, rowCount;
        Cells titles, cells;  // empty: the event is unassigned
        WideString expected;
    };
    const Case cases[] = {
        {"titles, then the data rows", 1, 2, 2,
         [](int c, int) { return c == 1 ? WideString(u"A") : WideString(u"B"); },
         [](int c, int) { return IntToWide(c); }, u"A\tB\t\r\n1\t2\t\r\n"},
        {"lines are joined", 0, 1, 1, nullptr, [](int, int) { return WideString(u"first\r\nsecond"); },
         u"firstsecond\t\r\n"},
        {"a lone CR or LF stays", 0, 1, 1, nullptr, [](int, int) { return WideString(u"a\rb\nc"); }, u"a\rb\nc\t\r\n"},
        {"the marker and up to three characters after it go", 0, 3, 1, nullptr,
         [](int c, int) {
             // Traced: "Name+BITMAP3" loses "+BITMAP3"; "Name+BITMAP12345" loses "+BITMAP123" and
             // keeps "45"; in the third cell "+BITMAP1 b" goes (the space counts) and the second
             // marker stays, so only the first marker in a cell is cut.
             return c == 1 ? WideString(u"Name+BITMAP3") : c == 2 ? WideString(u"Name+BITMAP12345") : WideString(u"a+BITMAP1 b c+BITMAP2");
         },
         u"Name\tName45\ta c+BITMAP2\t\r\n"},
        {"a marker at the very end", 0, 1, 1, nullptr, [](int, int) { return WideString(u"end+BITMAP"); }, u"end\t\r\n"},
        {"a cut through a character of two code units takes all of it", 0, 3, 1, nullptr,
         [](int c, int) {
             // Three code units after the marker: "12" plus the high half of the skull takes the
             // whole pair; "1" plus one pair already makes three, so "x" stays; one pair plus the
             // high half of the second takes both pairs, leaving "b".
             return c == 1 ? WideString(u"Name+BITMAP12\U0001F480tail")
                    : c == 2 ? WideString(u"Name+BITMAP1\U0001F600x")
                             : WideString(u"+BITMAP\U0001F600\U0001F600b");
         },
         u"Nametail\tNamex\tb\t\r\n"},
        {"a NUL is text like any other", 0, 1, 1, nullptr, [](int, int) { return WideString(u"a\0b", 3); },
         WideString(u"a\0b\t\r\n", 6)},
        {"tabs in a cell are not escaped", 0, 1, 1, nullptr, [](int, int) { return WideString(u"a\tb"); }, u"a\tb\t\r\n"},
        {"no OnGetCell: a TAB per column", 1, 3, 3, [](int, int) { return WideString(u"T"); }, nullptr,
         u"T\tT\tT\t\r\n\t\t\t\r\n\t\t\t\r\n"},
        {"no events at all", 1, 2, 2, nullptr, nullptr, u"\t\t\r\n\t\t\r\n"},
        {"two title rows numbered from 1, data rows from 1", 2, 2, 4,
         [](int c, int r) { return u"t" + IntToWide(r) + IntToWide(c); },
         [](int c, int r) { return u"d" + IntToWide(r) + IntToWide(c); },
         u"t11\tt12\t\r\nt21\tt22\t\r\nd11\td12\t\r\nd21\td22\t\r\n"},
        {"fixed columns are exported too, and Unicode as it is", 1, 2, 2,
         [](int c, int) { return c == 1 ? WideString(u"\u00e9t\u00e9") : WideString(u"\U0001F600"); },
         [](int c, int) { return c == 1 ? WideString(u"\u4e2d") : WideString(u"x"); },
         u"\u00e9t\u00e9\t\U0001F600\t\r\n\u4e2d\tx\t\r\n"},
    };
    // The same grid is reused, so every case resets its size, fixed rows, fixed columns and both
    // handlers.
    for (const Case& c : cases) {
        grid->SetColCount(c.colCount);
        grid->SetRowCount(c.rowCount);
        grid->SetFixedRows(c.fixedRows);
        // A fixed column whenever there are two or more columns, so the last case can show that
        // fixed columns are exported.
        grid->SetFixedCols(c.colCount > 1 ? 1 : 0);
        // Clears the previous case's handlers so an unassigned event really stays unassigned.
        grid->OnGetCellTitle = nullptr;
        grid->OnGetCell = nullptr;
        if (c.titles)
            grid->OnGetCellTitle = [t = c.titles](TObject*, int col, int row, WideString& s, TZRGridColType&) {
                s = t(col, row);
            };
        if (c.cells)
            grid->OnGetCell = [d = c.cells](TObject*, int col, int row, WideString& s, TZRGridColType&) {
                s = d(col, row);
            };
        grid->CopyToClipboard();
        // Compared as UTF-8 so a failing case prints readable text.
        EXPECT_EQ(WideToUtf8(Clipboard()), WideToUtf8(c.expected)) << c.what;
    }
}

TEST_F(Export, CtrlCAloneExportsAndNeverReachesTheGridsOwnKeys) {
    // The expected text implies five rows, one of them a title row; cell (col, row) gives col x 10
    // + row, so row 1, column 2 gives "21".
    grid->SetColCount(2);
    grid->OnGetCell = [](TObject*, int col, int row, WideString& s, TZRGridColType&) {
        s = IntToWide(col * 10 + row);
    };
    std::vector<std::string> keys;
    grid->OnKeyDown = [&keys](TObject*, unsigned short& key, TShiftState shift) {
        keys.push_back(std::to_string(key) + (shift.Contains(ssShift) ? "+shift" : "") + (shift.Contains(ssAlt) ? "+alt" : ""));
    };
    // 'C' with Shift added, and 'C' with Alt, must both reach OnKeyDown as code 67 and leave the
    // clipboard untouched.
    PressKey(*form, 'C', {ssCtrl, ssShift});
    PressKey(*form, 'C', {ssAlt});
    EXPECT_EQ(Clipboard(), u"before");
    EXPECT_EQ(keys, (std::vector<std::string>{"67+shift", "67+alt"})) << "the grid's own handling has them";
    EXPECT_TRUE(system.Sleeps().empty());

    PressKey(*form, 'C', {ssCtrl});
    EXPECT_EQ(Clipboard(), u"\t\t\r\n11\t21\t\r\n12\t22\t\r\n13\t23\t\r\n14\t24\t\r\n");
    EXPECT_EQ(keys.size(), 2u) << "Ctrl+C does not raise OnKeyDown";
    // Ctrl+C exports and then pauses once for 333 ms.
    EXPECT_EQ(system.Sleeps(), std::vector<DWORD>{333});
    EXPECT_EQ(grid->Row(), 1);
}

// The banner at the grid's top-left: 104 x 21 of clInfoBk in a clBtnShadow frame; mark p at
// (4p, 17)-(4p + 3, 19) outlined in clActiveCaption. With four data rows of five, the marks are 5, 10
// and 15 (i x 25 div RowCount for i = 1 to 3).
TEST_F(Export, TheBannerShowsDuringThePauseWithAMarkPerProgressStepAndGoesAfter) {
    // The window id selects this form's frame on the headless display.
    const std::uint32_t window = form->Window()->Id();
    THeadlessDisplay& display = UseHeadless();
    auto pixel = [&](int x, int y) { return RGBAt(*display.Frame(window), GX + x, GY + y); };
    const std::uint32_t info = ColorToRGB(clInfoBk), frameColour = ColorToRGB(clBtnShadow),
                        mark = ColorToRGB(clActiveCaption);
    // The probe point must not already be banner colour, or the checks during the pause would
    // prove nothing.
    ASSERT_NE(pixel(2, 5), info);
    bool checked = false;
    // Runs inside the pause, while the banner is on screen and before any repaint.
    system.onSleep = [&](DWORD) {
        checked = true;
        EXPECT_EQ(pixel(0, 0), frameColour);
        EXPECT_EQ(pixel(103, 20), frameColour);
        EXPECT_EQ(pixel(103, 10), frameColour);
        // Column 104 lies just past the 104-pixel-wide banner.
        EXPECT_NE(pixel(104, 10), frameColour) << "104 wide";
        EXPECT_EQ(pixel(2, 5), info) << "the caption starts with a blank";
        int ink = 0;
        // Counts pixels in the caption area that differ from the background; more than 20 means
        // some text was drawn.
        for (int y = 2; y < 16; ++y)
            for (int x = 4; x < 100; ++x) ink += pixel(x, y) != info;
        EXPECT_GT(ink, 20) << "the caption";
        for (int p : {5, 10, 15}) {
            // For p = 5 the mark covers x = 20 to 22; x = 23 is background.
            EXPECT_EQ(pixel(4 * p, 17), mark) << "mark " << p;
            EXPECT_EQ(pixel(4 * p + 2, 18), mark) << "mark " << p;
            EXPECT_NE(pixel(4 * p + 3, 17), mark) << "mark " << p;
        }
        // Probes where no mark should be: before the first step, and at x = 81 after the last.
        for (int p : {0, 1, 20}) EXPECT_EQ(pixel(4 * p + 1, 17), info) << "no mark " << p;
    };
    grid->CopyToClipboard();
    EXPECT_TRUE(checked);
    // Cleared before Pump so the repaint does not run the banner checks again.
    system.onSleep = nullptr;
    Pump();
    EXPECT_NE(pixel(2, 5), info) << "the repaint after the pause takes the banner away";
    EXPECT_NE(pixel(0, 0), frameColour);
}

TEST_F(Export, AHandlerThatThrowsEndsTheExportQuietlyAndTheBannerStillGoes) {
    MessageBoxRecorder boxes;
    // Confines the throw to the export call; any call of OnGetCell outside it gets "x".
    bool exporting = false;
    grid->OnGetCell = [&exporting](TObject*, int, int row, WideString& s, TZRGridColType&) {
        if (exporting && row == 3) throw std::runtime_error("no such row");
        s = u"x";
    };
    exporting = true;
    grid->CopyToClipboard();
    exporting = false;
    // The failed export writes nothing, the pause still happens, and no message box reports the
    // exception.
    EXPECT_EQ(Clipboard(), u"before") << "the clipboard keeps what it had";
    EXPECT_EQ(system.Sleeps(), std::vector<DWORD>{333});
    EXPECT_TRUE(boxes.boxes.empty());
    Pump();
    // After the repaint the probe point no longer shows the banner background.
    const TBitmap& frame = Frame(*form);
    EXPECT_NE(RGBAt(frame, GX + 2, GY + 5), ColorToRGB(clInfoBk));
}

}  // namespace
