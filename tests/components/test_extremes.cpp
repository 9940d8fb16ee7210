// The library's controls with their integer properties at the ends of their range, and its image
// list asked for a size no picture may have.
#include <gtest/gtest.h>

#include <climits>

#include "components/buttons/Zrimagelist.h"
#include "framework/core/streaming.h"
#include "tests/support/extremes.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Parameterised by class name; each registered class becomes its own test.
class LibraryClass : public ::testing::TestWithParam<std::string> {};

TEST_P(LibraryClass, TakesEveryIntegerPropertyAtTheEndsOfItsRange) {
    const TClassInfo* info = FindClass(GetParam());
    ASSERT_NE(info, nullptr);
    // Sets each integer property of the class to the ends of its range.
    SweepExtremeValues(*info);
}

// Uses the class name as the test's name, so a failure names the class.
INSTANTIATE_TEST_SUITE_P(Extremes, LibraryClass, ::testing::ValuesIn(CreatableClassNames(true)),
                         [](const auto& param) { return param.param; });

// Reading a form refuses an oversized width, while setting it from code clamps it.
TEST(Extremes, AnImageListWiderThanAnyPictureIsRefusedAtItsWidth) {
    UseHeadless();
    const char* text =
        "object F: TForm\n"
        "  object Images: TZRImageList\n"
        "    Height = 32\n"
        "    Width = 1048577\n"
        "  end\n"
        "end\n";
    try {
        ReadNewComponent(text, "icons.form");
        ADD_FAILURE() << "read";
    } catch (const EFormError& e) {
        EXPECT_EQ(std::string(e.what()), "icons.form: line 4, column 13: value out of range for Width (at most 8192)");
    }
    TZRImageList list(nullptr);
    // The setter cuts the width instead of throwing.
    list.SetWidth(1048577);
    EXPECT_EQ(list.Width(), kMaxWindowSize) << "from code: cut to the largest picture";
}

}  // namespace
