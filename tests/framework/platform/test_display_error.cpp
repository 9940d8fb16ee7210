// Without a display: the error's message suits any program, and its bare reason lets a program
// word its own.
#include <gtest/gtest.h>

#include <string>

#include "framework/platform/display.h"
#include "system_test_util.h"

using namespace korvane;
using systest::ScopedEnv;

namespace {

TEST(NoDisplay, TheErrorCarriesTheBackendsReasonApartFromTheGenericHint) {
    // All four variables are cleared, so no backend is pointed at a display. Each ScopedEnv
    // restores its variable when the test ends.
    ScopedEnv x11("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv choice("KORVANE_DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    // Any display installed earlier is dropped, so Display() must try to open one now.
    SetDisplay(nullptr);
    try {
        Display();
        FAIL() << "a display opened without DISPLAY or WAYLAND_DISPLAY";
    } catch (const EDisplayError& e) {
        const std::string what = e.what();
        EXPECT_FALSE(e.Reason().empty());
        EXPECT_EQ(e.Reason().find("KORVANE_DISPLAY"), std::string::npos) << e.Reason();
        // rfind with start 0 checks the prefix: the message must begin with the reason in
        // parentheses.
        EXPECT_EQ(what.rfind("cannot open a display (" + e.Reason() + ")", 0), 0u) << what;
        EXPECT_NE(what.find("KORVANE_DISPLAY=headless"), std::string::npos) << what;
    }
    EXPECT_FALSE(HasDisplay()) << "nothing half-open stays installed";
}

}  // namespace
