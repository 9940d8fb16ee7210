/*
 * Defines the plain label component: the properties it publishes, its own look fixed in the
 * constructor, and a binding-key setter with a length limit; Register adds it to the "Korvane"
 * component page.
 */
#include "components/labels/Zrlabel.h"

#include "framework/widgets/msgbox.h"

namespace korvane {

namespace {
constexpr std::size_t kMaxBindKey = 32;
}

DEFINE_CLASS(TZRLabel, TWideCustomLabel,
    b.Publish({"Align", "Anchors", "Layout", "Visible", "WordWrap", "Alignment", "AutoSize", "Caption"});
    b.Property("DBIndex", &TZRLabel::DBIndex, &TZRLabel::SetDBIndex, AnsiString())
     .Property("AutoLoadMessage", &TZRLabel::AutoLoadMessage, &TZRLabel::SetAutoLoadMessage, false))

TZRLabel::TZRLabel(TComponent* owner) : TWideCustomLabel(owner) {
    // Turned off first so the colour and font set below are the label's own, not its parent's.
    SetParentColor(false);
    SetParentFont(false);
    SetColor(clBtnFace);
    SetTransparent(true);
    Font().SetName("Microsoft Sans Serif");
    Font().SetHeight(-11);
}

TZRLabel::~TZRLabel() = default;

void TZRLabel::SetDBIndex(const AnsiString& value) {
    if (value.size() > kMaxBindKey) {
        ShowMessage("setdbindex : value not permit");
        return;
    }
    FBindKey = value;
}

namespace Zrlabel {
void Register() { RegisterComponents("Korvane", {&TZRLabel::StaticClass()}); }
}

}  // namespace korvane
