// TZRUpDown: arrow buttons placed next to one of the library's edits. Each click steps the
// associated edit through its Increment: a numeric edit by its units, a date edit by days; a time
// or text edit takes no step. Each click also raises OnUp or OnDown, with or without an edit.
//
// The step is the Increment set in the designer: at the first click it moves into the up-down's
// own step size and Increment goes back to 1 (the framework position, which nothing shows, then
// moves by 1). The associated edit is not owned; when it is destroyed first the association
// clears itself.
#pragma once

#include "components/edits/Zrcustomedit.h"
#include "framework/widgets/updown.h"

namespace korvane {

class TZRUpDown : public TCustomUpDown {
    PUBLISHED_CLASS(TZRUpDown)
public:
    explicit TZRUpDown(TComponent* owner);
    ~TZRUpDown() override;

    TZRCustomEdit* GetAssociateEdit() const { return FAssociateEdit; }
    // Stores the reference, nothing else (no link back, no repositioning).
    void SetAssociateEdit(TZRCustomEdit* edit) { FAssociateEdit = edit; }
    int StepSize() const { return FStepSize; }

    // After a click on the up arrow has stepped the edit.
    TNotifyEvent OnUp;
    // After a click on the down arrow has stepped the edit.
    TNotifyEvent OnDown;

    // The framework's click: steps the edit, then tells OnUp or OnDown. It is the up-down's own
    // OnClick: a program that assigns OnClick replaces it, and the arrows then step nothing.
    void DoMyOnClick(TObject* sender, TUDBtnType button);

private:
    TComponentRef<TZRCustomEdit> FAssociateEdit;
    int FStepSize = 1;
};

namespace Zrupdown {
void Register();
}

}  // namespace korvane
