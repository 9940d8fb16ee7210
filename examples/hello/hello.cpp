// A window with a button, built in code.
#include "framework/controls/forms.h"
#include "framework/widgets/msgbox.h"
#include "framework/widgets/stdctrls.h"
using namespace korvane;

int main() {
    Application->Initialize();
    TForm* form;
    Application->CreateForm(form);
    form->SetCaption(u"Hello");
    form->SetClientSize(240, 80);
    auto* button = new TButton(form);
    button->SetParent(form);
    // Left, top, width, height: 70 + 100 + 70 centres the button across the 240-wide client, 28 +
    // 25 + 27 roughly down the 80-high one.
    button->SetBounds(70, 28, 100, 25);
    button->SetCaption(u"Say hello");
    // The handler ignores its sender and shows the same message on every click.
    button->OnClick = [](TObject*) { ShowMessage(u"Hello, world"); };
    Application->Run();
}
