// Controls that make parts of their own (the choosers' ">>" button, the combo boxes' edit) as the
// root of a form file. A loader that builds the root from the registry empties it of components
// before it reads the file: the parts live through that, are never written into the file, and the
// root reads back as it was written.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/streaming.h"
#include "framework/widgets/combobox.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

class ControlWithParts : public ::testing::TestWithParam<const char*> {};

TEST_P(ControlWithParts, KeepsThemWhenItsComponentsAreDestroyedAndWritesNoneOfThem) {
    UseHeadless();
    const TClassInfo* info = FindClass(GetParam());
    ASSERT_TRUE(info && info->create);
    TForm form(nullptr);  // outlives the control it holds
    std::unique_ptr<TComponent> root(info->create(nullptr));
    auto* control = dynamic_cast<TWinControl*>(root.get());
    ASSERT_NE(control, nullptr);
    const int parts = control->ControlCount();
    ASSERT_GT(parts, 0);

    root->DestroyComponents();
    ASSERT_EQ(control->ControlCount(), parts) << "its parts were freed under it";

    // It still works: given a text, written and read back, shown and painted.
    if (auto* combo = dynamic_cast<TWideCustomComboBox*>(control)) {
        combo->Items().Add(u"x");
        combo->SetText(u"x");
        EXPECT_EQ(combo->Text(), u"x");
    }
    const std::string written = WriteComponent(*root);
    EXPECT_EQ(written.find("object", 1), std::string::npos) << "a part was written:\n" << written;
    std::unique_ptr<TComponent> again = ReadNewComponent(written);
    EXPECT_EQ(WriteComponent(*again), written);
    EXPECT_EQ(dynamic_cast<TWinControl&>(*again).ControlCount(), parts);

    form.SetClientSize(control->Width(), control->Height());
    control->SetParent(&form);
    form.Show();
    SaveFrameIfFailed(Frame(form), std::string("own-parts-") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Classes, ControlWithParts,
                         ::testing::Values("TZREditColor", "TZREditFont", "TWideComboBox", "TZRComboBox",
                                           "TZRComboBoxText", "TZRGridComboBox"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
