// One action behind a button: its caption, enabled state and handler in one place.
#include "components/labels/Zractionlist.h"
#include "framework/controls/forms.h"
#include "framework/core/keys.h"
#include "framework/widgets/msgbox.h"
#include "framework/widgets/stdctrls.h"
using namespace korvane;

int main() {
    Application->Initialize();
    TForm* form;
    Application->CreateForm(form);
    form->SetClientSize(240, 50);
    auto* actions = new TZRActionList(form);
    auto* save = new TAction(form);
    save->SetActionList(actions);
    save->SetCaption(u"&Save");
    save->SetShortCut(ShortCut('S', TShiftState{ssCtrl}));  // Ctrl+S anywhere on the form
    save->OnExecute = [](TObject*) { ShowMessage(u"Saved"); };
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetBounds(10, 12, 90, 25);
    button->SetAction(save);  // takes the action's caption; a click executes it
    Application->Run();
}
