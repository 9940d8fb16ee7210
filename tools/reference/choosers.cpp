// A combo box whose items carry values, a check box and two radio buttons bound to settings.
#include "components/buttons/Zrcheckbox.h"
#include "components/buttons/Zrcombobox.h"
#include "components/buttons/Zreditcolor.h"
#include "components/buttons/Zrradiobutton.h"
#include "framework/controls/forms.h"
#include "framework/core/strings.h"
#include "framework/widgets/msgbox.h"
#include "framework/widgets/stdctrls.h"
using namespace korvane;

int main() {
    Application->Initialize();
    TForm* form;
    Application->CreateForm(form);
    form->SetClientSize(300, 150);
    auto* speed = new TZRComboBox(form);
    speed->SetParent(form);
    speed->SetBounds(10, 10, 150, 21);
    speed->SetItem(10, u"Slow");  // the value first, then the text the list shows
    speed->SetItem(50, u"Normal");
    speed->SetItem(90, u"Fast");
    speed->SetValue(50);          // selects "Normal"
    auto* sound = new TZRCheckBox(form);
    sound->SetParent(form);
    sound->SetBounds(10, 40, 120, 17);
    sound->SetCaption(u"Sound");
    sound->SetDBIndex("sound");
    const char16_t* sides[2] = {u"Left", u"Right"};
    for (int i = 0; i < 2; ++i) {
        auto* side = new TZRRadioButton(form);
        side->SetParent(form);
        side->SetBounds(10 + 70 * i, 65, 65, 17);
        side->SetCaption(sides[i]);
        side->SetDBIndex("side");  // one key: one choice among the buttons' values
        side->SetDBValue(i);
    }
    auto* colour = new TZREditColor(form);
    colour->SetParent(form);
    colour->SetBounds(10, 90, 150, 21);
    colour->SetEditColor(clTeal);
    auto* show = new TButton(form);
    show->SetParent(form);
    show->SetBounds(180, 10, 100, 25);
    show->SetCaption(u"Chosen");
    show->OnClick = [speed](TObject*) { ShowMessage(u"Speed value " + IntToWide(speed->GetValue())); };
    Application->Run();
}
