// A default button (Enter presses it) and a cancel button (Escape) that end a modal form.
#include "framework/controls/forms.h"
#include "framework/widgets/msgbox.h"
#include "framework/widgets/stdctrls.h"
using namespace korvane;

int main() {
    Application->Initialize();
    TForm* form;
    Application->CreateForm(form);
    form->SetClientSize(260, 60);
    auto* ask = new TButton(form);
    ask->SetParent(form);
    ask->SetBounds(10, 15, 110, 25);
    ask->SetCaption(u"&Ask");
    ask->OnClick = [](TObject*) {
        TForm dialog(nullptr);
        dialog.SetCaption(u"Question");
        dialog.SetClientSize(200, 50);
        auto* yes = new TButton(&dialog);
        yes->SetParent(&dialog);
        yes->SetBounds(10, 12, 80, 25);
        yes->SetCaption(u"Yes");
        yes->SetDefault(true);
        yes->SetModalResult(mrYes);
        auto* no = new TButton(&dialog);
        no->SetParent(&dialog);
        no->SetBounds(100, 12, 80, 25);
        no->SetCaption(u"No");
        no->SetCancel(true);
        no->SetModalResult(mrNo);
        dialog.SetPosition(poScreenCenter);
        // Until a button sets ModalResult: Enter answers Yes, Escape No.
        if (dialog.ShowModal() == mrYes) ShowMessage(u"Yes");
    };
    Application->Run();
}
