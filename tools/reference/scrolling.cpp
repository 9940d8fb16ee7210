// A scroll bar whose position a label shows.
#include "framework/controls/forms.h"
#include "framework/core/strings.h"
#include "framework/widgets/scrollbar.h"
#include "framework/widgets/stdctrls.h"
using namespace korvane;

int main() {
    Application->Initialize();
    TForm* form;
    Application->CreateForm(form);
    form->SetClientSize(240, 60);
    auto* bar = new TScrollBar(form);
    bar->SetParent(form);
    bar->SetBounds(10, 10, 220, 17);
    bar->SetMax(100);
    auto* value = new TLabel(form);
    value->SetParent(form);
    value->SetBounds(10, 35, 100, 13);
    // No caption is set beforehand, so the label shows a number only after the bar's first change;
    // from then on every change rewrites it with the position as text, e.g. position 42 shows
    // "42".
    bar->OnChange = [bar, value](TObject*) { value->SetCaption(IntToWide(bar->Position())); };
    Application->Run();
}
