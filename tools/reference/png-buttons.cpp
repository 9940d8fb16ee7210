// A library button and two speed buttons of one group: pressing one lets the other up.
#include "components/buttons/Zrbutton.h"
#include "components/buttons/Zrspeedbutton.h"
#include "framework/controls/forms.h"
#include "framework/widgets/msgbox.h"
using namespace korvane;

int main() {
    Application->Initialize();
    TForm* form;
    Application->CreateForm(form);
    form->SetClientSize(260, 80);
    auto* run = new TZRButton(form);
    run->SetParent(form);
    run->SetBounds(10, 10, 100, 27);
    run->SetCaption(u"Run");  // a PNG glyph comes from SetPngImage or from an action's image list
    run->OnClick = [](TObject*) { ShowMessage(u"Running"); };
    TZRSpeedButton* modes[2];
    const char16_t* captions[2] = {u"List", u"Icons"};
    for (int i = 0; i < 2; ++i) {
        modes[i] = new TZRSpeedButton(form);
        modes[i]->SetParent(form);
        modes[i]->SetBounds(10 + 50 * i, 45, 48, 25);
        modes[i]->SetCaption(captions[i]);
        modes[i]->SetGroupIndex(1);  // one group: one button down at a time
    }
    modes[0]->SetDown(true);
    Application->Run();
}
