// A number with two decimals, stepped by an up-down, and a time edit in microseconds.
#include "components/edits/Zreditnum.h"
#include "components/edits/Zredittime.h"
#include "components/edits/Zrupdown.h"
#include "framework/controls/forms.h"
#include "framework/core/strings.h"
#include "framework/widgets/msgbox.h"
#include "framework/widgets/stdctrls.h"
using namespace korvane;

int main() {
    Application->Initialize();
    TForm* form;
    Application->CreateForm(form);
    form->SetClientSize(280, 110);
    auto* price = new TZREditNum(form);
    price->SetParent(form);
    price->SetBounds(10, 10, 100, 21);
    price->SetDecimal(2);           // the value counts hundredths
    price->SetMaximum(100000);      // 1000.00
    price->SetValue(1234);          // shows 12.34
    price->SetDBIndex("price");     // the setting it shows, for the program to read and write
    auto* step = new TZRUpDown(form);
    step->SetParent(form);
    step->SetBounds(110, 10, 15, 21);
    step->SetAssociateEdit(price);
    step->SetIncrement(50);         // each click: 0.50
    step->OnUp = [](TObject*) { /* after the edit went up */ };
    auto* lap = new TZREditTime(form);
    lap->SetParent(form);
    lap->SetBounds(10, 40, 120, 21);
    lap->SetValue64(3'723'456'000);  // 1 h 2 min 3.456 s, in microseconds
    auto* show = new TButton(form);
    show->SetParent(form);
    show->SetBounds(10, 75, 100, 25);
    show->SetCaption(u"Value");
    show->OnClick = [price](TObject*) { ShowMessage(u"Hundredths: " + IntToWide(price->GetValue())); };
    Application->Run();
}
