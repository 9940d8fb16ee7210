// The colour and font dialogs go to the display's own dialogs where it has them (Windows' common
// dialogs), after a test's hook and before the framework's drawn ones.
#include <gtest/gtest.h>

#include <memory>

#include "framework/controls/application.h"
#include "framework/controls/commondialogs.h"
#include "framework/platform/headless/headless_display.h"
#include "framework/register.h"

using namespace korvane;

namespace {

// A display with dialogs of its own that answer at once, counting how often they were asked.
class TDialogDisplay : public THeadlessDisplay {
public:
    int colourAsked = 0, fontAsked = 0;
    std::optional<bool> NativeColorDialog(TColorDialogRequest& request) override {
        ++colourAsked;
        request.CustomColors[0] = clLime;
        request.Color = clRed;
        return true;
    }
    std::optional<bool> NativeFontDialog(TFontDialogRequest& request) override {
        ++fontAsked;
        request.Font.SetName("Courier New");
        return false;
    }
};

class NativeDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        auto display = std::make_unique<TDialogDisplay>();
        FDisplay = display.get();
        Application->SetDisplay(std::move(display));
        SetColorDialogPresenter([this](TColorDialogRequest&) { return ++FPresented, true; });
        SetFontDialogPresenter([this](TFontDialogRequest&) { return ++FPresented, true; });
    }
    void TearDown() override {
        SetColorDialogHook(nullptr);
        SetFontDialogHook(nullptr);
        RegisterFrameworkClasses();  // the framework's own dialogs again
        Application->SetDisplay(std::make_unique<THeadlessDisplay>());
    }
    TDialogDisplay* FDisplay = nullptr;
    int FPresented = 0;
};

TEST_F(NativeDialogs, TheDisplaysOwnDialogsAnswerBeforeTheFrameworksOwn) {
    TColorDialog colour(nullptr);
    EXPECT_TRUE(colour.Execute());
    EXPECT_EQ(colour.Color(), clRed);
    EXPECT_EQ(colour.CustomColors()[0], clLime);

    TFontDialog font(nullptr);
    EXPECT_FALSE(font.Execute());  // cancelled: the font stays
    EXPECT_EQ(font.Font().Name(), "MS Sans Serif");

    EXPECT_EQ(FDisplay->colourAsked, 1);
    EXPECT_EQ(FDisplay->fontAsked, 1);
    EXPECT_EQ(FPresented, 0);
}

TEST_F(NativeDialogs, ATestsHookStillAnswersFirst) {
    SetColorDialogHook([](TColorDialogRequest& r) { return r.Color = clBlue, true; });
    TColorDialog colour(nullptr);
    EXPECT_TRUE(colour.Execute());
    EXPECT_EQ(colour.Color(), clBlue);
    EXPECT_EQ(FDisplay->colourAsked, 0);
}

TEST(NativeDialogsHeadless, ADisplayWithoutDialogsLeavesThemToThePresenter) {
    Application->SetDisplay(std::make_unique<THeadlessDisplay>());
    int presented = 0;
    SetColorDialogPresenter([&](TColorDialogRequest&) { return ++presented, false; });
    TColorDialog colour(nullptr);
    EXPECT_FALSE(colour.Execute());
    EXPECT_EQ(presented, 1);
    RegisterFrameworkClasses();
}

}  // namespace
