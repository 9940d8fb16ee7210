// The status label: a look (LabelType 0 to 5) and a light that shows a state.
#include "components/labels/Zrlabelinfo.h"
#include "framework/controls/forms.h"
#include "framework/widgets/stdctrls.h"
using namespace korvane;

int main() {
    Application->Initialize();
    TForm* form;
    Application->CreateForm(form);
    form->SetClientSize(300, 90);
    auto* status = new TZRLabelInfo(form);
    status->SetParent(form);
    status->SetBounds(10, 10, 280, 30);
    status->SetLabelType(1);
    status->SetCaption(u"Waiting");
    // The light is switched on once here; from then on only its colour carries the state, red
    // while waiting.
    status->SetLight(true);
    status->SetLightColor(clRed);
    auto* go = new TButton(form);
    go->SetParent(form);
    go->SetBounds(10, 55, 80, 25);
    go->SetCaption(u"Go");
    // A click rewrites only the caption and the light colour and leaves the type and the light as
    // they are, so repeated clicks just set Done and lime again.
    go->OnClick = [status](TObject*) {
        status->SetCaption(u"Done");
        status->SetLightColor(clLime);
    };
    Application->Run();
}
