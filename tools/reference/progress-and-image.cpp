// A progress bar stepped by a timer.
#include "framework/controls/forms.h"
#include "framework/controls/timers.h"
#include "framework/widgets/extctrls.h"
using namespace korvane;

int main() {
    Application->Initialize();
    TForm* form;
    Application->CreateForm(form);
    form->SetClientSize(240, 40);
    auto* bar = new TProgressBar(form);
    bar->SetParent(form);
    bar->SetBounds(10, 10, 220, 18);
    bar->SetMax(20);
    bar->SetStep(1);
    auto* timer = new TTimer(form);
    timer->SetInterval(100);
    // Each tick adds one and wraps modulo Max + 1, so with Max 20 the position climbs 0, 1, ...,
    // 20 and then returns to 0, one cycle every 21 ticks.
    timer->OnTimer = [bar](TObject*) { bar->SetPosition((bar->Position() + 1) % (bar->Max() + 1)); };
    Application->Run();
}
