/*
 * Publishes MaxLength and Text for the free-text edit, sets its width to 180, and passes change
 * and exit handling straight to TZRCustomEdit.
 */
#include "components/edits/Zreditalpha.h"

namespace korvane {

DEFINE_CLASS(TZREditAlpha, TZRCustomEdit,
    b.Publish({"MaxLength", "Text"}))

TZREditAlpha::TZREditAlpha(TComponent* owner) : TZRCustomEdit(owner) { SetWidth(180); }

TZREditAlpha::~TZREditAlpha() = default;

void TZREditAlpha::Change() { TZRCustomEdit::Change(); }

void TZREditAlpha::DoExit() { TZRCustomEdit::DoExit(); }

namespace Zreditalpha {
// Registers this one class under the "Korvane" group.
void Register() { RegisterComponents("Korvane", {&TZREditAlpha::StaticClass()}); }
}  // namespace Zreditalpha

}  // namespace korvane
