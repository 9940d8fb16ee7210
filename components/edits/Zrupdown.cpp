/*
 * Turns each arrow click into a signed step for the associated edit, then raises OnUp or OnDown.
 */
#include "components/edits/Zrupdown.h"

#include <algorithm>
#include <climits>

namespace korvane {

DEFINE_CLASS(TZRUpDown, TCustomUpDown,
    b.Publish({"Align", "Orientation", "Increment"});
    b.Property("AssociateEdit", &TZRUpDown::GetAssociateEdit, &TZRUpDown::SetAssociateEdit)
     .Event("OnUp", &TZRUpDown::OnUp)
     .Event("OnDown", &TZRUpDown::OnDown))

TZRUpDown::TZRUpDown(TComponent* owner) : TCustomUpDown(owner) {
    OnClick = TUDClickEvent(this, &TZRUpDown::DoMyOnClick);
    SetMax(32767);
    SetMin(-32768);
}

TZRUpDown::~TZRUpDown() = default;

void TZRUpDown::DoMyOnClick(TObject*, TUDBtnType button) {
    // Only a click that finds Increment other than 1 captures it; afterwards Increment is 1, so
    // FStepSize keeps the designer's value, e.g. Increment 5 steps by 5 from the first click on.
    if (Increment() != 1) {
        FStepSize = Increment();
        SetIncrement(1);
    }
    if (button == btNext) {
        // The edit is stepped before OnUp runs.
        if (FAssociateEdit) FAssociateEdit->Increment(FStepSize);
        OnUp(this);
    } else {
        // The smallest int has no opposite: it steps down by the largest.
        if (FAssociateEdit) FAssociateEdit->Increment(FStepSize == INT_MIN ? INT_MAX : -FStepSize);
        OnDown(this);
    }
}

namespace Zrupdown {
void Register() { RegisterComponents("Korvane", {&TZRUpDown::StaticClass()}); }
}  // namespace Zrupdown

}  // namespace korvane
