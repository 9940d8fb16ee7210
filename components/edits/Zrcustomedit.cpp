/*
 * Gives the library's editors a fixed font and 3-D border, keeps a binding key of at most 32
 * characters, and colours the background as a window while enabled and as a button face while
 * disabled. Enter, exit, change and stepping are hooks for the subclasses: here they only pass to
 * the base class or do nothing.
 */
#include "components/edits/Zrcustomedit.h"

#include "framework/widgets/msgbox.h"

namespace korvane {

namespace {
constexpr std::size_t kMaxBindKey = 32;
}

DEFINE_CLASS(TZRCustomEdit, TWideCustomEdit,
    b.Publish({"Align", "Anchors", "TabOrder", "Enabled", "Visible", "ShowHint", "ReadOnly", "OnChange", "OnEnter",
               "OnExit", "OnDblClick"});
    b.Property("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
     .Property("DBIndex", &TZRCustomEdit::DBIndex, &TZRCustomEdit::SetDBIndex, AnsiString())
     // Written whatever its value: the editors never follow the parent's border style.
     .Property("Ctl3D", &TWinControl::Ctl3D, &TWinControl::SetCtl3D, NoDefault)
     .Stored([](const TZRCustomEdit& e) { return e.IsCtl3DStored(); }))

TZRCustomEdit::TZRCustomEdit(TComponent* owner) : TWideCustomEdit(owner) {
    SetParentCtl3D(false);
    SetCtl3D(true);
    SetParentFont(false);
    Font().SetName("Microsoft Sans Serif");
    Font().SetHeight(-11);
    Font().SetColor(clWindowText);
}

TZRCustomEdit::~TZRCustomEdit() = default;

void TZRCustomEdit::SetDBIndex(const AnsiString& value) {
    if (value.size() > kMaxBindKey) {
        ShowMessage("setdbindex : value not permit");
        return;
    }
    FBindKey = value;
}

// Runs after every SetEnabled and at window creation, so a control created already disabled still
// gets the button-face background.
void TZRCustomEdit::FollowEnabled() { SetColor(Enabled() ? clWindow : clBtnFace); }

void TZRCustomEdit::SetEnabled(bool value) {
    TWideCustomEdit::SetEnabled(value);
    FollowEnabled();
}

void TZRCustomEdit::CreateParams(TCreateParams& params) {
    TWideCustomEdit::CreateParams(params);
    FollowEnabled();
}

bool TZRCustomEdit::IsCtl3DStored() const { return true; }

void TZRCustomEdit::Increment(int) {}

void TZRCustomEdit::SetFontColor(TColor colour) { Font().SetColor(colour); }

void TZRCustomEdit::DoEnter() { TWideCustomEdit::DoEnter(); }

void TZRCustomEdit::DoExit() { TWideCustomEdit::DoExit(); }

void TZRCustomEdit::Change() { TWideCustomEdit::Change(); }

}  // namespace korvane
