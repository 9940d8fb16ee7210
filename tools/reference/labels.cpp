// A label names the edit beside it: its accelerator (Alt+N) moves the focus there.
#include "components/edits/Zreditalpha.h"
#include "components/labels/Zrlabel.h"
#include "framework/controls/forms.h"
#include "framework/widgets/stdctrls.h"
using namespace korvane;

int main() {
    Application->Initialize();
    TForm* form;
    Application->CreateForm(form);
    form->SetClientSize(260, 70);
    // The edit is created before its label because the label takes the edit's pointer as its focus
    // control further down.
    auto* name = new TZREditAlpha(form);
    name->SetParent(form);
    name->SetBounds(70, 10, 150, 21);
    auto* caption = new TZRLabel(form);
    caption->SetParent(form);
    // At left 10 and width 55 the label ends 5 pixels short of the edit at 70, and its top of 13
    // against the edit's 10 sets it 3 pixels lower.
    caption->SetBounds(10, 13, 55, 13);
    caption->SetCaption(u"&Name:");
    caption->SetFocusControl(name);
    auto* note = new TStaticText(form);
    note->SetParent(form);
    note->SetBounds(10, 40, 240, 20);
    note->SetWideCaption(u"A windowed text: it wraps at its width.");
    Application->Run();
}
