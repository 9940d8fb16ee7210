// Where windows go: centred with their frame, the frame's top-left corner kept on a smaller screen,
// and the headless display placing its windows by the same rule on a screen of any size.
#include <gtest/gtest.h>

#include "framework/platform/headless/headless_display.h"
#include "framework/platform/shared/placement.h"

using namespace korvane;

namespace {

TEST(Placement, CentresTheClientAreaOnAScreenLargerThanTheWindow) {
    EXPECT_EQ(CentredClientOrigin({0, 0, 1280, 1024}, {507, 327}), (TPoint{386, 348}));
    EXPECT_EQ(CentredClientOrigin({0, 0, 1280, 1024}, {1280, 1024}), (TPoint{0, 0}));
}

TEST(Placement, CentresTheFrameNotJustTheClientArea) {
    // A 30-pixel caption and 2-pixel edges: the outer window is 511 x 359.
    const TRect frame{2, 30, 2, 2};
    const TPoint at = CentredClientOrigin({0, 0, 1280, 1024}, {507, 327}, frame);
    EXPECT_EQ(at, (TPoint{(1280 - 511) / 2 + 2, (1024 - 359) / 2 + 30}));
}

TEST(Placement, KeepsTheFramesTopLeftCornerOnASmallerScreen) {
    // Plain centring would put the utility's window at (-13, -3) on this screen.
    EXPECT_EQ(CentredClientOrigin({0, 0, 480, 320}, {507, 327}), (TPoint{0, 0}));
    // With a frame, the caption stays on the screen: the client area starts below it.
    EXPECT_EQ(CentredClientOrigin({0, 0, 480, 320}, {507, 327}, {4, 24, 4, 4}), (TPoint{4, 24}));
    // Only the side that does not fit is held: a wide, low window is still centred vertically.
    EXPECT_EQ(CentredClientOrigin({0, 0, 480, 320}, {600, 100}), (TPoint{0, 110}));
}

TEST(Placement, FollowsAWorkAreaThatDoesNotStartAtTheOrigin) {
    // A panel along the top of a second screen: the work area starts at (1920, 28).
    const TRect area{1920, 28, 1920 + 800, 600};
    EXPECT_EQ(CentredClientOrigin(area, {200, 100}), (TPoint{1920 + 300, 28 + 236}));
    EXPECT_EQ(CentredClientOrigin(area, {1000, 700}, {1, 20, 1, 1}), (TPoint{1921, 48}));
}

TEST(HeadlessPlacement, ACentredWindowLargerThanTheScreenStartsAtItsTopLeftCorner) {
    THeadlessDisplay display;
    display.SetScreenSize({480, 320});
    EXPECT_EQ(display.ScreenSize(), (TSize{480, 320}));
    TWindowParams params;
    params.clientWidth = 507;
    params.clientHeight = 327;
    params.centred = true;
    auto window = display.NewWindow(params);
    EXPECT_EQ(display.ScreenRect(window->Id()), Bounds(0, 0, 507, 327));
    EXPECT_EQ(window->ScreenOrigin(), (TPoint{0, 0}));
    // The screenshot is the screen's size, the window cut at its right and bottom edges.
    window->Show();
    TBitmap frame(507, 327, 0xFF102030u);
    window->Present(frame, {0, 0, 507, 327});
    const TBitmap shot = display.Screenshot();
    EXPECT_EQ(shot.Width(), 480);
    EXPECT_EQ(shot.Height(), 320);
    EXPECT_EQ(shot.Pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(shot.Pixel(479, 319), 0xFF102030u);
}

TEST(HeadlessPlacement, CentresOnTheScreenItHasAndPlacesOthersWhereAsked) {
    THeadlessDisplay display;
    TWindowParams params;
    params.clientWidth = 200;
    params.clientHeight = 100;
    params.centred = true;
    auto centred = display.NewWindow(params);
    EXPECT_EQ(display.ScreenRect(centred->Id()), Bounds(540, 462, 200, 100));
    display.SetScreenSize({640, 480});
    auto smaller = display.NewWindow(params);
    EXPECT_EQ(display.ScreenRect(smaller->Id()), Bounds(220, 190, 200, 100));
    params.centred = false;
    params.left = -50;  // placed windows (pop-ups) go exactly where they are asked to
    params.top = 400;
    auto placed = display.NewWindow(params);
    EXPECT_EQ(display.ScreenRect(placed->Id()), Bounds(-50, 400, 200, 100));
}

}  // namespace
