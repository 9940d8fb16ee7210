// A data-entry form built in code: lap times typed into the library's time edit and the fuel taken
// into its numeric edit, recorded with a button (a member function as its handler), listed in a
// string grid that asks the form for each cell (it stores nothing), and the last one confirmed by a
// status label whose light turns green (recorded) or red (nothing to record).
#include <cstdint>
#include <string>
#include <vector>

#include "components/edits/Zreditnum.h"
#include "components/edits/Zredittime.h"
#include "components/grids/Zrstringgrid.h"
#include "components/labels/Zrlabelinfo.h"
#include "framework/controls/forms.h"
#include "framework/core/strings.h"
#include "framework/widgets/stdctrls.h"

using namespace korvane;

class TLapForm : public TForm {
public:
    explicit TLapForm(TComponent* owner) : TForm(owner) {
        SetCaption(u"Lap times");
        SetClientSize(320, 290);
        Place(new TLabel(this), 12, 16, 80, 16)->SetCaption(u"Lap time:");
        FTime = Place(new TZREditTime(this), 96, 12, 120, 21);
        FTime->SetTimeFormat("HHMMSSdcm");  // hours to thousandths
        Place(new TLabel(this), 12, 44, 80, 16)->SetCaption(u"Fuel (l):");
        FFuel = Place(new TZREditNum(this), 96, 40, 120, 21);
        FFuel->SetDecimal(1);  // 0.0 to 999.9 litres
        FFuel->SetMaximum(9999);
        auto* record = Place(new TButton(this), 228, 10, 80, 25);
        record->SetCaption(u"Record");
        record->SetDefault(true);  // Enter records too
        record->OnClick = TNotifyEvent(this, &TLapForm::RecordClick);
        FList = Place(new TZRStringGrid(this), 12, 72, 296, 160);
        FList->SetColCount(3);
        FList->SetFixedCols(0);
        FList->SetRowCount(2);  // the title row and one empty row
        FList->SetColWidths(0, 40);
        FList->SetColWidths(1, 140);
        FList->OnGetCellTitle = [](TObject*, int col, int, WideString& text, TZRGridColType& layout) {
            static const char16_t* const kTitles[] = {u"Lap", u"Time", u"Fuel (l)"};
            text = kTitles[col - 1];
            layout = gctCenter;
        };
        FList->OnGetCell = [this](TObject*, int col, int row, WideString& text, TZRGridColType& layout) {
            if (row < 1 || row > int(FLaps.size())) return;
            const TLap& lap = FLaps[row - 1];
            layout = gctRight;
            if (col == 1) text = AnsiToWide(std::to_string(row));
            if (col == 2) text = AnsiToWide(TZREditTime::TimeToString64(lap.time, FTime->TimeFormat(), false));
            if (col == 3) text = TZREditNum::ValueToText(lap.fuel, 1, u'.');
        };
        FStatus = Place(new TZRLabelInfo(this), 12, 250, 296, 23);
        FStatus->SetLight(true);
        FStatus->SetCaption(u"Type a time and press Record");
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
        FLaps.push_back({lap, FFuel->GetValue()});
        FList->SetRowCount(int(FLaps.size()) + 1);
        FList->Invalidate();
        const AnsiString text = TZREditTime::TimeToString64(lap, FTime->TimeFormat(), false);
        FStatus->SetLightColor(MakeTColor(0x0000C000));  // green
        FStatus->SetCaption(u"Recorded lap " + AnsiToWide(std::to_string(FLaps.size())) + u": " + AnsiToWide(text));
        FTime->SetValue64(0);
        FFuel->SetValue(0);
    }

    struct TLap {
        std::int64_t time;
        int fuel;  // tenths of a litre
    };

    TZREditTime* FTime = nullptr;
    TZREditNum* FFuel = nullptr;
    TZRStringGrid* FList = nullptr;
    TZRLabelInfo* FStatus = nullptr;
    std::vector<TLap> FLaps;
};

int main() {
    Application->Initialize();
    TLapForm* form;
    Application->CreateForm(form);
    Application->Run();
}
