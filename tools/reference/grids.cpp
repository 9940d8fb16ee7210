// A string grid that holds no data: it asks for each cell, in data coordinates.
#include <vector>

#include "components/grids/Zrstringgrid.h"
#include "framework/controls/forms.h"
#include "framework/core/strings.h"
using namespace korvane;

int main() {
    Application->Initialize();
    TForm* form;
    Application->CreateForm(form);
    form->SetClientSize(300, 160);
    static const std::vector<WideString> names = {u"Ada", u"Grace", u"Edsger"};
    static const std::vector<int> years = {1815, 1906, 1930};
    auto* grid = new TZRStringGrid(form);
    grid->SetParent(form);
    grid->SetBounds(10, 10, 280, 140);
    grid->SetColCount(2);
    grid->SetFixedRows(1);
    grid->SetRowCount(1 + static_cast<int>(names.size()));
    grid->SetOptions(grid->Options() + goRowSelect);
    // Column 1 is the first column, row 1 the first row under the titles: record row - 1.
    grid->OnGetCellTitle = [](TObject*, int col, int, WideString& text, TZRGridColType& layout) {
        text = col == 1 ? u"Name" : u"Born";
        layout = gctCenter;
    };
    grid->OnGetCell = [](TObject*, int col, int row, WideString& text, TZRGridColType& layout) {
        const auto record = static_cast<std::size_t>(row - 1);
        text = col == 1 ? names[record] : IntToWide(years[record]);
        layout = col == 1 ? gctText : gctRight;
    };
    Application->Run();
}
