// A data-entry form built in code: lap times typed into the library's time edit, recorded with a
// button (a member function as its handler), counted in a label, and the last one confirmed by a
// status label whose light turns green (recorded) or red (nothing to record).
// The grids join this example when they land in the library.
#include <cstdint>
#include <string>
#include <vector>

#include "components/edits/Zredittime.h"
#include "components/labels/Zrlabelinfo.h"
#include "framework/controls/forms.h"
#include "framework/core/strings.h"
#include "framework/widgets/stdctrls.h"

using namespace korvane;

class TLapForm : public TForm {
public:
    explicit TLapForm(TComponent* owner) : TForm(owner) {
        SetCaption(u"Lap times");
        SetClientSize(320, 130);
        auto* prompt = Place(new TLabel(this), 12, 16, 80, 16);
        prompt->SetCaption(u"Lap time:");
        FTime = Place(new TZREditTime(this), 96, 12, 120, 21);
        FTime->SetTimeFormat("HHMMSSdcm");  // hours to thousandths
        auto* record = Place(new TButton(this), 228, 10, 80, 25);
        record->SetCaption(u"Record");
        record->SetDefault(true);  // Enter records too
        record->OnClick = TNotifyEvent(this, &TLapForm::RecordClick);
        FCount = Place(new TLabel(this), 12, 52, 296, 16);
        FStatus = Place(new TZRLabelInfo(this), 12, 90, 296, 23);
        FStatus->SetLight(true);
        FStatus->SetCaption(u"Type a time and press Record");
        ShowCount();
    }

private:
    template <class C>
    C* Place(C* control, int left, int top, int width, int height) {
        control->SetParent(this);
        control->SetBounds(left, top, width, height);
        return control;
    }

    void RecordClick(TObject*) {
        const std::int64_t lap = FTime->GetValue64();
        if (lap <= 0) {
            FStatus->SetLightColor(clRed);
            FStatus->SetCaption(u"Nothing to record");
            return;
        }
        FLaps.push_back(lap);
        const AnsiString text = TZREditTime::TimeToString64(lap, FTime->TimeFormat(), false);
        FStatus->SetLightColor(MakeTColor(0x0000C000));  // green
        FStatus->SetCaption(u"Recorded " + AnsiToWide(text));
        FTime->SetValue64(0);
        ShowCount();
    }

    void ShowCount() {
        FCount->SetCaption(u"Laps recorded: " + AnsiToWide(std::to_string(FLaps.size())));
    }

    TZREditTime* FTime = nullptr;
    TLabel* FCount = nullptr;
    TZRLabelInfo* FStatus = nullptr;
    std::vector<std::int64_t> FLaps;
};

int main() {
    Application->Initialize();
    TLapForm* form;
    Application->CreateForm(form);
    Application->Run();
}
