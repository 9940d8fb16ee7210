// A panel aligned to the top, and a paint box the program draws on.
#include "components/labels/Zrpaintbox.h"
#include "framework/controls/forms.h"
#include "framework/widgets/extctrls.h"
using namespace korvane;

int main() {
    Application->Initialize();
    TForm* form;
    Application->CreateForm(form);
    form->SetClientSize(240, 140);
    auto* top = new TPanel(form);
    top->SetParent(form);
    top->SetAlign(alTop);  // as wide as the form, at its top, whatever its size
    top->SetHeight(30);
    top->SetCaption(u"Panel");
    auto* box = new TZRPaintBox(form);
    box->SetParent(form);
    box->SetBounds(10, 40, 220, 90);
    box->OnPaint = [box](TObject*) {
        TCanvas& canvas = box->Canvas();
        canvas.Brush().SetColor(clNavy);
        canvas.FillRect(Rect(10, 10, 60, 40));  // right and bottom edges excluded
    };
    Application->Run();
}
