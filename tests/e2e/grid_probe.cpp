// A string grid with the texts a clipboard chokes on most easily, focused, for Ctrl+C from outside:
// a NUL inside a cell and an image marker whose cut runs through a character of two code units.
//   grid_probe    on an X server: shows the grid until the window is closed
#include <cstdio>

#include "components/grids/Zrstringgrid.h"
#include "framework/controls/forms.h"

using namespace korvane;

int main() {
    try {
        Application->Initialize();
        TForm* form;
        Application->CreateForm(form);
        form->SetCaption(u"Grid probe");
        form->SetPosition(poScreenCenter);
        form->SetClientSize(320, 120);
        auto* grid = new TZRStringGrid(form);
        grid->SetParent(form);
        grid->SetBounds(8, 8, 304, 104);
        grid->SetColCount(2);
        grid->SetFixedCols(0);
        grid->SetRowCount(3);
        grid->SetDefaultColWidth(140);
        grid->OnGetCellTitle = [](TObject*, int col, int, WideString& text, TZRGridColType&) {
            text = col == 1 ? u"Name" : u"Note";
        };
        grid->OnGetCell = [](TObject*, int col, int row, WideString& text, TZRGridColType& layout) {
            static const WideString kCells[2][2] = {
                {WideString(u"a\0b", 3), u"end"},
                {u"Tag+BITMAP12\U0001F480tail", u"\u00e9t\u00e9"},
            };
            text = kCells[row - 1][col - 1];
            layout = gctRightImageLeft;
        };
        form->SetActiveControl(grid);
        Application->Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "grid_probe: %s\n", e.what());
        return 1;
    }
    return 0;
}
