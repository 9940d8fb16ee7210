// A main menu shown by a menu bar, and a pop-up menu on a right click.
#include "components/labels/Zrmainmenu.h"
#include "components/labels/Zrpopupmenu.h"
#include "framework/controls/forms.h"
#include "framework/widgets/menubar.h"
#include "framework/widgets/msgbox.h"
using namespace korvane;

int main() {
    Application->Initialize();
    TForm* form;
    Application->CreateForm(form);
    form->SetClientSize(260, 120);
    auto* menu = new TZRMainMenu(form);
    auto* file = new TMenuItem(form);
    file->SetCaption(u"&File");
    menu->Items().Add(file);
    auto* quit = new TMenuItem(form);
    quit->SetCaption(u"&Quit");
    quit->OnClick = [form](TObject*) { form->Close(); };
    file->Add(quit);
    auto* bar = new TMenuBar(form);
    bar->SetParent(form);
    bar->SetAlign(alTop);
    bar->SetMenu(menu);
    auto* popup = new TZRPopupMenu(form);
    auto* about = new TMenuItem(form);
    about->SetCaption(u"&About");
    about->OnClick = [](TObject*) { ShowMessage(u"A menu example"); };
    popup->Items().Add(about);
    form->SetPopupMenu(popup);  // a right click on the form opens it
    Application->Run();
}
