// A small form for comparing what the SDL2 window shows with the headless frame of the same form.
//   form_probe FILE.png   with KORVANE_DISPLAY=headless: saves the frame and exits
//   form_probe            on an X server: shows the form until it is closed
#include <cstdio>

#include "components/labels/Zrlabelinfo.h"
#include "framework/widgets/extctrls.h"
#include "framework/controls/forms.h"
#include "framework/widgets/stdctrls.h"

using namespace korvane;

int main(int argc, char** argv) {
    try {
        Application->Initialize();
        TForm* form;
        Application->CreateForm(form);
        form->SetCaption(u"Form probe");
        form->SetBorderStyle(bsDialog);
        form->SetPosition(poScreenCenter);
        form->SetClientSize(240, 120);
        form->SetColor(clWindow);
        auto* text = new TStaticText(form);
        text->SetParent(form);
        text->SetAutoSize(false);
        text->SetBounds(8, 8, 224, 30);
        text->SetCaption("Caf\xE9 au lait, d\xE9j\xE0 pr\xEAt : \xE9t\xE9 2026.");
        auto* button = new TButton(form);
        button->SetParent(form);
        button->SetBounds(8, 44, 75, 23);
        button->SetCaption(u">>");
        auto* status = new TZRLabelInfo(form);
        status->SetParent(form);
        status->SetBounds(90, 44, 142, 23);
        status->SetLight(true);
        status->SetLightColor(MakeTColor(0x004080FF));
        status->SetCaption(u"Cleanup...");
        auto* bar = new TProgressBar(form);
        bar->SetParent(form);
        bar->SetBounds(8, 80, 224, 11);
        bar->SetMax(300);
        bar->SetPosition(120);
        if (argc > 1) {
            form->Show();
            form->Update();
            form->BackBuffer().SaveToFile(argv[1]);
            return 0;
        }
        Application->Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "form_probe: %s\n", e.what());
        return 1;
    }
    return 0;
}
