// A small form with a combo box and a menu bar, for checking from outside that their pop-ups stay
// open on a real X server, with and without a window manager (tests/e2e/popups.sh). It prints
// what its pop-ups tell, one line each: "dropdown", "closeup", "menu <item>".
//   popup_probe            shows the form until it is closed
// In the form's client area: the menu bar along the top (its "File" item at 4..40, 0..20, the
// menu below it), the combo box at 170, 40 (150 by 23, its list below it); the rest is empty.
#include <cstdio>

#include "framework/controls/forms.h"
#include "framework/controls/menus.h"
#include "framework/widgets/combobox.h"
#include "framework/widgets/menubar.h"

using namespace korvane;

namespace {

void Say(const char* what) {
    std::printf("%s\n", what);
    std::fflush(stdout);
}

}  // namespace

int main() {
    try {
        Application->Initialize();
        TForm* form;
        Application->CreateForm(form);
        form->SetCaption(u"Pop-up probe");
        form->SetBorderStyle(bsDialog);
        form->SetPosition(poScreenCenter);
        form->SetClientSize(340, 240);

        auto* menu = new TMainMenu(form);
        auto* file = new TMenuItem(menu);
        file->SetCaption(u"&File");
        menu->Items().Add(file);
        for (const char16_t* caption : {u"&New", u"&Open...", u"&Save", u"E&xit"}) {
            auto* item = new TMenuItem(menu);
            item->SetCaption(caption);
            item->OnClick = TNotifyEvent([](TObject*) { Say("menu item"); });
            file->Add(item);
        }
        auto* bar = new TMenuBar(form);
        bar->SetParent(form);
        bar->SetBounds(0, 0, 340, 20);
        bar->SetMenu(menu);

        auto* combo = new TWideComboBox(form);
        combo->SetParent(form);
        combo->SetBounds(170, 40, 150, 23);
        combo->SetStyle(csDropDownList);
        for (const char16_t* item : {u"Alpha", u"Bravo", u"Charlie", u"Delta", u"Echo", u"Foxtrot"})
            combo->Items().Add(item);
        combo->SetItemIndex(0);
        combo->OnDropDown = TNotifyEvent([](TObject*) { Say("dropdown"); });
        combo->OnCloseUp = TNotifyEvent([](TObject*) { Say("closeup"); });

        Application->Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "popup_probe: %s\n", e.what());
        return 1;
    }
    return 0;
}
