// A form built in code: the first form created is the main form; closing it ends the program.
#include "framework/controls/forms.h"
#include "framework/widgets/msgbox.h"
#include "framework/widgets/stdctrls.h"
using namespace korvane;

int main() {
    Application->Initialize();
    TForm* form;
    Application->CreateForm(form);
    form->SetCaption(u"Forms");
    form->SetClientSize(260, 90);
    auto* ok = new TButton(form);  // owned by the form, shown inside it
    ok->SetParent(form);
    ok->SetBounds(90, 50, 80, 25);
    ok->SetCaption(u"OK");
    ok->SetAnchors(TAnchors{akRight, akBottom});  // follows the form's bottom right corner
    ok->OnClick = [form](TObject*) {
        if (MessageBox(u"Close the form?", u"Forms", MB_YESNO) == IDYES) form->Close();
    };
    Application->Run();
}
