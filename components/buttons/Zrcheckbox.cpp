#include "components/buttons/Zrcheckbox.h"

#include "components/buttons/bindkey.h"

namespace korvane {

// Only these: a form file cannot set the font, colour, grayed state or focus events of the box.
DEFINE_CLASS(TZRCheckBox, TWideCustomCheckBox,
    b.Publish({"Cursor", "Hint", "HelpType", "HelpKeyword", "HelpContext", "Anchors", "Alignment", "Caption",
               "Enabled", "Checked", "OnClick"});
    b.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true);
    b.Publish({"TabOrder", "Visible"});
    b.Property("DBIndex", &TZRCheckBox::DBIndex, &TZRCheckBox::SetDBIndex, AnsiString())
     .Property("AutoLoadMessage", &TZRCheckBox::AutoLoadMessage, &TZRCheckBox::SetAutoLoadMessage, false))

TZRCheckBox::TZRCheckBox(TComponent* owner) : TWideCustomCheckBox(owner) {
    SetParentCtl3D(false);
    SetCtl3D(true);
    SetParentFont(false);
    Font().SetName("Microsoft Sans Serif");
    Font().SetHeight(-11);
}

TZRCheckBox::~TZRCheckBox() = default;

void TZRCheckBox::SetDBIndex(const AnsiString& value) { StoreBindKey(FDBIndex, value); }

namespace Zrcheckbox {
void Register() { RegisterComponents("Korvane", {&TZRCheckBox::StaticClass()}); }
}  // namespace Zrcheckbox

}  // namespace korvane
