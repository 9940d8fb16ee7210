// Every data control of this family holds a binding key of at most 32 characters: a longer one is
// refused with the library's one message box, set from code or read from a form file.
#include <gtest/gtest.h>

#include "framework/core/streaming.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// The six classes both tests loop over. Each must be registered under this exact name and publish
// a DBIndex property. An ASSERT that fails inside the loop ends the whole test at that class, not
// just the one iteration.
const char* const kBoundClasses[] = {"TZRCheckBox", "TZRRadioButton", "TZREditColor", "TZREditFont",
                                     "TZRComboBox", "TZRComboBoxText"};

// Each class is reached through its class info and property table rather than its C++ type, so one
// loop covers all six. 32 characters is the longest key that is kept and 33 the shortest that is
// refused.
TEST(BindingKeys, ThirtyTwoCharactersAreKeptThirtyThreeRefusedWithTheMessage) {
    UseHeadless();
    const AnsiString key32(32, 'k'), key33(33, 'x');
    for (const char* name : kBoundClasses) {
        SCOPED_TRACE(name);
        const TClassInfo* info = FindClass(name);
        ASSERT_NE(info, nullptr);
        // Created with no owner, so the unique_ptr is what frees the control at the end of each
        // iteration.
        std::unique_ptr<TComponent> control(info->create(nullptr));
        const TPropInfo* key = info->FindProperty("DBIndex");
        ASSERT_NE(key, nullptr);
        // std::get throws if the property getter returns any variant alternative other than
        // AnsiString.
        auto read = [&] { return std::get<AnsiString>(key->get(*control)); };
        EXPECT_EQ(read(), "") << "unbound when new";
        // The recorder starts after the control is created, so it counts only boxes raised by the
        // sets that follow.
        MessageBoxRecorder boxes;
        key->set(*control, key32);
        EXPECT_EQ(read(), key32);
        EXPECT_TRUE(boxes.boxes.empty());
        key->set(*control, key33);
        EXPECT_EQ(read(), key32) << "the old key stays";
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, u"setdbindex : value not permit");
        // An empty key is accepted, raises no further box, and returns the control to its new,
        // unbound state.
        key->set(*control, AnsiString());
        EXPECT_EQ(read(), "") << "an empty key unbinds";
    }
}

// The same limit, applied through the form reader. The over-long key is not truncated; the
// property ends empty and exactly one box is shown.
TEST(BindingKeys, AKeyTooLongInAFormFileIsRefusedTheSameWay) {
    UseHeadless();
    for (const char* name : kBoundClasses) {
        SCOPED_TRACE(name);
        TForm form(nullptr);
        MessageBoxRecorder boxes;
        // The text nests a component of the looped class, named Bound, inside Form1 and gives it a
        // quoted 33-character key.
        ReadComponent(form, std::string("object Form1: TForm\n  object Bound: ") + name + "\n    DBIndex = '" +
                                std::string(33, 'x') + "'\n  end\nend\n");
        const TComponent* bound = form.FindComponent("Bound");
        ASSERT_NE(bound, nullptr);
        EXPECT_EQ(std::get<AnsiString>(bound->ClassType().FindProperty("DBIndex")->get(*bound)), "");
        EXPECT_EQ(boxes.boxes.size(), 1u);
    }
}

}  // namespace
