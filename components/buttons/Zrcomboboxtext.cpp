/*
 * Sets up an editable drop-down combo box in the library's font and 3-D look, bound to a setting
 * by its key. Its background follows the enabled state: the window colour when enabled and the
 * face colour when disabled, applied both when Enabled changes and when the window is created.
 */
#include "components/buttons/Zrcomboboxtext.h"

#include "components/buttons/bindkey.h"

namespace korvane {

// Only these: the list is filled by code.
DEFINE_CLASS(TZRComboBoxText, TWideCustomComboBox,
    b.Publish({"Cursor", "Hint", "HelpType", "HelpKeyword", "HelpContext", "Align", "Anchors"});
    b.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true);
    b.Publish({"TabOrder", "Enabled", "Text", "MaxLength", "OnChange", "OnEnter", "OnExit", "OnDblClick"});
    b.Property("DBIndex", &TZRComboBoxText::DBIndex, &TZRComboBoxText::SetDBIndex, AnsiString()))

TZRComboBoxText::TZRComboBoxText(TComponent* owner) : TWideCustomComboBox(owner) {
    // The drop-down style accepts typed text as well as picks from the list.
    SetStyle(csDropDown);
    SetParentCtl3D(false);
    SetCtl3D(true);
    SetParentFont(false);
    Font().SetName("Microsoft Sans Serif");
    Font().SetHeight(-11);
}

TZRComboBoxText::~TZRComboBoxText() = default;

void TZRComboBoxText::SetDBIndex(const AnsiString& value) { StoreBindKey(FDBIndex, value); }

void TZRComboBoxText::FollowEnabled() {
    SetColor(Enabled() ? clWindow : clBtnFace);
    Font().SetColor(clWindowText);
}

void TZRComboBoxText::SetEnabled(bool value) {
    TWideCustomComboBox::SetEnabled(value);
    FollowEnabled();
}

void TZRComboBoxText::CreateParams(TCreateParams& params) {
    TWideCustomComboBox::CreateParams(params);
    // Runs on each window creation, so the colour matches Enabled even when it was set before the
    // window existed.
    FollowEnabled();
}

namespace Zrcomboboxtext {
void Register() { RegisterComponents("Korvane", {&TZRComboBoxText::StaticClass()}); }
}  // namespace Zrcomboboxtext

}  // namespace korvane
