// The consumer's program: a form with a library control built in code, a button handled by a
// lambda, and a form file that names library classes, read after one registration call. Run with
// KORVANE_DISPLAY=headless; prints "consumer: ok" and exits 0 when everything worked.
#include <cstdio>

#include "components/labels/Zrlabelinfo.h"
#include "components/register.h"
#include "framework/controls/forms.h"
#include "framework/core/streaming.h"
#include "framework/widgets/stdctrls.h"

using namespace korvane;

int main() {
    try {
        RegisterComponentLibrary();
        Application->Initialize();
        TForm* form;
        Application->CreateForm(form);
        form->SetClientSize(200, 80);
        auto* status = new TZRLabelInfo(form);
        status->SetParent(form);
        status->SetBounds(8, 8, 184, 23);
        auto* button = new TButton(form);
        button->SetParent(form);
        button->SetBounds(8, 40, 75, 25);
        button->OnClick = [status](TObject*) { status->SetCaption(u"clicked"); };
        button->Click();
        form->Show();
        form->Update();

        auto read = ReadNewComponent(
            "object Panel: TForm\n"
            "  object Light: TZRLabelInfo\n    Caption = 'from a file'\n    Light = True\n  end\n"
            "end\n",
            "consumer.form");
        auto* light = dynamic_cast<TZRLabelInfo*>(read->FindComponent("Light"));
        if (status->Caption() != u"clicked" || !light || light->Caption() != u"from a file") {
            std::fprintf(stderr, "consumer: wrong state\n");
            return 1;
        }
        std::printf("consumer: ok\n");
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "consumer: %s\n", e.what());
        return 1;
    }
}
