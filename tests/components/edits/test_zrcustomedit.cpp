// The editors' common base: its look, the binding key and the background colour rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "components/edits/Zrcustomedit.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Each test gets a fresh form, 200 by 60, with one editor at (10,10), 120 by 21. The form is not
// shown until a test shows it.
class CustomEdit : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(200, 60);
        // The form owns the editor; the fixture keeps only a plain pointer to it.
        edit = new TZRCustomEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 120, 21);
    }
    // When a test fails, the last frame drawn is saved under "customedit" so the failure can be
    // looked at.
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), "customedit"); }

    // A pixel inside the edit, away from its border and text.
    std::uint32_t Background() { return RGBAt(Frame(*form), 10 + 110, 10 + 10); }

    std::unique_ptr<TForm> form;
    TZRCustomEdit* edit = nullptr;
};

TEST_F(CustomEdit, ConstructorValues) {
    // These are the starting values the editor sets for itself, against which later changes are
    // checked.
    EXPECT_EQ(edit->DBIndex(), "");
    EXPECT_FALSE(edit->ParentCtl3D());
    EXPECT_TRUE(edit->Ctl3D());
    EXPECT_FALSE(edit->ParentFont());
    EXPECT_EQ(edit->Font().Name(), "Microsoft Sans Serif");
    EXPECT_EQ(edit->Font().Height(), -11);
    EXPECT_EQ(edit->Font().Color(), clWindowText);
    EXPECT_TRUE(edit->TabStop());
    EXPECT_TRUE(edit->IsCtl3DStored());
}

// A key of up to 32 characters is stored. A longer one is refused, the previous key is kept, and
// one message box is shown. An empty key is accepted with no box.
TEST_F(CustomEdit, BindingKeyOfAtMost32Characters) {
    MessageBoxRecorder boxes;
    const std::string key32(32, 'k');
    edit->SetDBIndex(key32);
    EXPECT_EQ(edit->DBIndex(), key32);
    EXPECT_TRUE(boxes.boxes.empty());

    edit->SetDBIndex(std::string(33, 'x'));
    EXPECT_EQ(edit->DBIndex(), key32);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, u"setdbindex : value not permit");

    edit->SetDBIndex("");
    EXPECT_EQ(edit->DBIndex(), "");
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

// The colour checks read both the property and a pixel, so the drawn background must match as
// well. Read-only leaves the colour at clWindow.
TEST_F(CustomEdit, BackgroundFollowsEnabledNotReadOnly) {
    form->Show();
    EXPECT_EQ(edit->Color(), clWindow);
    edit->SetEnabled(false);
    EXPECT_EQ(edit->Color(), clBtnFace);
    EXPECT_EQ(Background(), ColorToRGB(clBtnFace));
    edit->SetEnabled(true);
    EXPECT_EQ(edit->Color(), clWindow);
    EXPECT_EQ(Background(), ColorToRGB(clWindow));
    edit->SetReadOnly(true);
    EXPECT_EQ(edit->Color(), clWindow);
}

// Whatever colour is set beforehand, creating the window replaces it with the colour for the
// enabled state: clWindow when enabled, clBtnFace when disabled.
TEST_F(CustomEdit, WindowCreationAppliesTheColourRule) {
    // Colours set before the window exists give way to the rule when it is created.
    edit->SetColor(clRed);
    form->Show();
    EXPECT_EQ(edit->Color(), clWindow);

    auto* late = new TZRCustomEdit(form.get());
    late->SetEnabled(false);
    late->SetColor(clRed);
    late->SetParent(form.get());  // parented to a shown form: its window is created now
    EXPECT_EQ(late->Color(), clBtnFace);
}

// On this base class, Increment leaves the text alone and fires no OnChange.
TEST_F(CustomEdit, FontColourAndIncrement) {
    edit->SetText(u"abc");
    edit->SetFontColor(clRed);
    EXPECT_EQ(edit->Font().Color(), clRed);
    int changes = 0;
    edit->OnChange = TNotifyEvent([&](TObject*) { ++changes; });
    edit->Increment(3);
    EXPECT_EQ(edit->Text(), u"abc");
    EXPECT_EQ(changes, 0);
}

// Focusing the editor, typing one character and then focusing another editor must log exactly
// enter, change and exit, in that order.
TEST_F(CustomEdit, EventsReachTheirHandlersThroughTheOverrides) {
    std::string log;
    edit->OnEnter = TNotifyEvent([&](TObject*) { log += "enter "; });
    edit->OnExit = TNotifyEvent([&](TObject*) { log += "exit "; });
    edit->OnChange = TNotifyEvent([&](TObject*) { log += "change "; });
    auto* other = new TZRCustomEdit(form.get());
    other->SetParent(form.get());
    other->SetTop(35);
    form->Show();
    edit->SetFocus();
    TypeText(*form, u"a");
    other->SetFocus();
    EXPECT_EQ(log, "enter change exit ");
}

}  // namespace
