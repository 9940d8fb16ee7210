// Sets combine with one member or with another set, as programs write them: `Options() + goRowSelect`.
#include <gtest/gtest.h>

#include "framework/controls/controls.h"
#include "framework/graphics/graphics.h"
#include "framework/widgets/grids.h"

using namespace korvane;

namespace {

// + and - return a new set while += and -= change one in place, with a member or a whole set on
// the right; the chain for anchors reads left to right, so {akLeft, akTop} minus akTop plus
// akBottom gives {akLeft, akBottom}.
TEST(Sets, AMemberAddsAndRemovesByPlusAndMinus) {
    const TGridOptions options{goFixedVertLine, goVertLine};
    EXPECT_EQ(options + goRowSelect, (TGridOptions{goFixedVertLine, goVertLine, goRowSelect}));
    EXPECT_EQ(options - goVertLine, TGridOptions{goFixedVertLine});
    EXPECT_EQ(options + goVertLine, options) << "adding a member already there changes nothing";
    EXPECT_EQ(options - goRowSelect, options) << "removing one that is not there changes nothing";

    TFontStyles styles;
    styles += fsBold;
    styles += TFontStyles{fsItalic, fsUnderline};
    styles -= fsItalic;
    EXPECT_EQ(styles, (TFontStyles{fsBold, fsUnderline}));

    TAnchors anchors = TAnchors{akLeft, akTop} - akTop + akBottom;
    EXPECT_EQ(anchors, (TAnchors{akLeft, akBottom}));
}

TEST(Sets, AGridsOptionsTakeARowSelectAddedToThem) {
    TWideDrawGrid grid(nullptr);
    // The options are read, changed and set back as a whole; the check on goFixedVertLine shows
    // the rest of the set survives the round.
    grid.SetOptions(grid.Options() + goRowSelect);
    EXPECT_TRUE(grid.Options().Contains(goRowSelect));
    EXPECT_TRUE(grid.Options().Contains(goFixedVertLine)) << "the other options stay";
    grid.SetOptions(grid.Options() - goRowSelect);
    EXPECT_FALSE(grid.Options().Contains(goRowSelect));
}

}  // namespace
