// The gallery's "Screen reader says" line: the focused control's role and name as the
// accessibility layer gives them, following Tab, a grid's current cell, and a page change.
#include <gtest/gtest.h>

#include <string>

#include "components/grids/Zrstringgrid.h"
#include "examples/gallery/gallery_form.h"
#include "framework/core/strings.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// The line as the layer would have it for a node.
std::string Expected(const TAccessible& node) {
    std::string text = AccRoleName(node.AccRole());
    const std::string name = WideToUtf8(node.AccName());
    if (!name.empty()) text += " \u201C" + name + "\u201D";
    return text;
}

// The label under the heading "Screen reader says".
TLabel* SpokenLabel(TGalleryForm& gallery) {
    TLabel* heading = nullptr;
    for (int i = 0; i < gallery.ComponentCount(); ++i)
        if (auto* l = dynamic_cast<TLabel*>(gallery.Components(i))) {
            if (heading && l->Top() > heading->Top() && l->Left() == heading->Left()) return l;
            if (l->Caption() == u"Screen reader says") heading = l;
        }
    return nullptr;
}

TEST(GallerySpoken, TheFocusedControlsRoleAndNameAreShown) {
    UseHeadless();
    TGalleryForm gallery(nullptr);
    gallery.Show();
    Pump();
    TLabel* line = SpokenLabel(gallery);
    ASSERT_NE(line, nullptr);
    ASSERT_NE(gallery.ActiveControl(), nullptr);
    EXPECT_EQ(WideToUtf8(gallery.Spoken()), Expected(*gallery.ActiveControl()));
    EXPECT_FALSE(gallery.Spoken().empty());

    for (int i = 0; i < 3; ++i) {
        PressKey(gallery, VK_TAB);
        SCOPED_TRACE(i);
        ASSERT_NE(gallery.ActiveControl(), nullptr);
        EXPECT_EQ(WideToUtf8(gallery.Spoken()), Expected(*gallery.ActiveControl()));
        EXPECT_TRUE(line->Caption() == gallery.Spoken() || line->Caption().size() < gallery.Spoken().size());
    }

    // A grid's current cell is what has the focus inside it.
    for (int i = 0; i < gallery.PageCount(); ++i)
        if (gallery.Page(i).Title() == u"Grids") gallery.ShowPage(i);
    TZRStringGrid* grid = nullptr;
    for (int i = 0; i < gallery.ComponentCount() && !grid; ++i)
        if (auto* g = dynamic_cast<TZRStringGrid*>(gallery.Components(i)); g && g->Showing()) grid = g;
    ASSERT_NE(grid, nullptr);
    grid->SetFocus();
    PressKey(gallery, VK_DOWN);
    const std::string spoken = WideToUtf8(gallery.Spoken());
    EXPECT_EQ(spoken.rfind("table cell", 0), 0u) << spoken;
    int row = -1, col = -1;
    ASSERT_TRUE(grid->AccCurrentCell(row, col));
    EXPECT_EQ(spoken, Expected(*grid->AccCell(row, col)));
}

}  // namespace
