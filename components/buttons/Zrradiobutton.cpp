/*
 * Sets up the library's radio button with a fixed font and its own 3-D border rather than the
 * parent's, publishes the binding key, value and loader flag, and registers it on the Korvane
 * page.
 */
#include "components/buttons/Zrradiobutton.h"

#include "components/buttons/bindkey.h"

namespace korvane {

DEFINE_CLASS(TZRRadioButton, TWideRadioButton,
    b.Property("DBIndex", &TZRRadioButton::DBIndex, &TZRRadioButton::SetDBIndex, AnsiString())
     .Property("DBValue", &TZRRadioButton::DBValue, &TZRRadioButton::SetDBValue, 0)
     .Property("AutoLoadMessage", &TZRRadioButton::AutoLoadMessage, &TZRRadioButton::SetAutoLoadMessage, false))

TZRRadioButton::TZRRadioButton(TComponent* owner) : TWideRadioButton(owner) {
    SetParentCtl3D(false);
    SetCtl3D(true);
    SetParentFont(false);
    Font().SetName("Microsoft Sans Serif");
    Font().SetHeight(-11);
}

TZRRadioButton::~TZRRadioButton() = default;

// Goes through the shared key rule, so an over-long key leaves the old one in place.
void TZRRadioButton::SetDBIndex(const AnsiString& value) { StoreBindKey(FDBIndex, value); }

namespace Zrradiobutton {
void Register() { RegisterComponents("Korvane", {&TZRRadioButton::StaticClass()}); }
}  // namespace Zrradiobutton

}  // namespace korvane
