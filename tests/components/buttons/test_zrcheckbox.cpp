// The library's check box and radio button: their fixed look, what a form file may say about them,
// and the radio buttons' values.
#include <gtest/gtest.h>

#include "components/buttons/Zrcheckbox.h"
#include "components/buttons/Zrradiobutton.h"
#include "framework/core/streaming.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// The form's Courier font at height -20 must not reach the box; its font stays the library's own.
TEST(ZRCheckBox, ANewBoxIsUncheckedWithItsCaptionRightOfTheBoxInTheLibrarysFont) {
    UseHeadless();
    TForm form(nullptr);
    form.Font().SetName("Courier");
    form.Font().SetHeight(-20);
    auto* box = new TZRCheckBox(&form);
    box->SetParent(&form);
    box->SetBounds(0, 0, 97, 17);
    box->SetCaption(u"Option");
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(box->Alignment(), taRightJustify);
    // With taRightJustify the caption sits on the right, so the box rectangle must end before the
    // caption rectangle starts.
    EXPECT_LT(box->BoxRect().Right, box->CaptionRect().Left) << "the box left of the caption";
    EXPECT_EQ(box->Font().Name(), "Microsoft Sans Serif");
    EXPECT_EQ(box->Font().Height(), -11) << "whatever the parent's font";
    EXPECT_FALSE(box->ParentCtl3D());
    EXPECT_TRUE(box->Ctl3D());
    EXPECT_TRUE(box->TabStop());
    EXPECT_FALSE(box->AutoLoadMessage());
}

// No UseHeadless and no control are needed here, because only the class's static property table is
// searched.
TEST(ZRCheckBox, AFormFileSetsOnlyWhatTheLibraryPublishes) {
    const TClassInfo& info = TZRCheckBox::StaticClass();
    for (const char* published : {"Caption", "Checked", "Alignment", "Enabled", "TabStop", "TabOrder", "Visible",
                                  "Anchors", "Cursor", "Hint", "OnClick", "DBIndex", "AutoLoadMessage"})
        EXPECT_NE(info.FindProperty(published), nullptr) << published;
    // These are properties the form reader must not know for this class; FindProperty returns null
    // for each of them.
    for (const char* hidden : {"Font", "Color", "State", "AllowGrayed", "OnEnter", "OnExit", "ParentFont"})
        EXPECT_EQ(info.FindProperty(hidden), nullptr) << hidden;
}

TEST(ZRCheckBox, CheckBoxesAndRadioButtonsReadBackAsWritten) {
    UseHeadless();
    TForm form(nullptr);
    form.SetName("Form1");
    auto* box = new TZRCheckBox(&form);
    box->SetName("Box");
    box->SetParent(&form);
    // Non-ASCII characters in the caption check that writing and reading keep them intact.
    box->SetCaption(u"Sauvegarde \u00E0 l'arr\u00EAt");
    box->SetChecked(true);
    box->SetAlignment(taLeftJustify);
    box->SetDBIndex("SaveOnExit");
    box->SetAutoLoadMessage(true);
    auto* radio = new TZRRadioButton(&form);
    radio->SetName("Radio");
    radio->SetParent(&form);
    radio->SetDBIndex("Speed");
    // A negative value checks that the sign survives the trip through the text form.
    radio->SetDBValue(-9600);
    const std::string text = WriteComponent(form);
    EXPECT_NE(text.find("DBValue = -9600"), std::string::npos) << text;

    TForm copy(nullptr);
    ReadComponent(copy, text);
    auto* box2 = dynamic_cast<TZRCheckBox*>(copy.FindComponent("Box"));
    auto* radio2 = dynamic_cast<TZRRadioButton*>(copy.FindComponent("Radio"));
    ASSERT_TRUE(box2 && radio2);
    EXPECT_EQ(box2->Caption(), box->Caption());
    EXPECT_TRUE(box2->Checked());
    EXPECT_EQ(box2->Alignment(), taLeftJustify);
    EXPECT_EQ(box2->DBIndex(), "SaveOnExit");
    EXPECT_TRUE(box2->AutoLoadMessage());
    EXPECT_EQ(radio2->DBIndex(), "Speed");
    EXPECT_EQ(radio2->DBValue(), -9600);

    // Once DBValue is back at its default of 0, the writer must leave the line out entirely.
    radio->SetDBValue(0);
    EXPECT_EQ(WriteComponent(form).find("DBValue"), std::string::npos) << "0 is the default, not written";
}

// Radio buttons that share a key act as one choice only among buttons with the same parent:
// checking one clears its checked siblings.
TEST(ZRRadioButton, TheSameKeyWithTwoValuesIsAChoiceOnlyAmongSiblings) {
    UseHeadless();
    TForm form(nullptr);
    auto make = [&](TWinControl* parent, int value) {
        auto* r = new TZRRadioButton(&form);
        r->SetParent(parent);
        r->SetDBIndex("Mode");
        r->SetDBValue(value);
        return r;
    };
    // A second form serves as a separate parent. The unique_ptr frees it, while all three radio
    // buttons are owned by form.
    auto* panel = new TForm(nullptr);
    std::unique_ptr<TForm> own(panel);
    TZRRadioButton* zero = make(&form, 0);
    TZRRadioButton* one = make(&form, 1);
    TZRRadioButton* apart = make(panel, 1);
    zero->SetChecked(true);
    apart->SetChecked(true);
    // Checking one after zero clears zero, which shares its parent, but leaves apart checked,
    // because apart's parent is panel.
    one->SetChecked(true);
    EXPECT_FALSE(zero->Checked());
    EXPECT_TRUE(apart->Checked()) << "another parent: another group, whatever the key";
}

}  // namespace
