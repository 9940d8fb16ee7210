// The gallery's pages as a screen reader walks them: every control on the screen has a role that
// fits what it is, and every one that takes the focus has a name a user hears.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "components/buttons/Zreditcolor.h"
#include "components/buttons/Zreditfont.h"
#include "components/labels/Zrlabelinfo.h"
#include "examples/gallery/gallery_form.h"
#include "framework/core/strings.h"
#include "framework/widgets/checks.h"
#include "framework/widgets/combobox.h"
#include "framework/widgets/edits.h"
#include "framework/widgets/extctrls.h"
#include "framework/widgets/grids.h"
#include "framework/widgets/groupbox.h"
#include "framework/widgets/listbox.h"
#include "framework/widgets/memo.h"
#include "framework/widgets/scrollbar.h"
#include "framework/widgets/updown.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

using R = TAccRole;

// What a control of each family may be to a screen reader; the first family a control belongs to
// decides.
struct Family {
    // Word put into the fault text as "... is a <what>" when a control of this family reports a
    // role outside `roles`.
    const char* what;
    std::function<bool(const TControl&)> is;
    // Every role a control of this family may report; the "edit" family allows a spin button as
    // well as an edit.
    std::vector<TAccRole> roles;
};

// Membership goes by dynamic_cast, so a class derived from T belongs to T's family too.
template <class T>
std::function<bool(const TControl&)> Of() {
    return [](const TControl& c) { return dynamic_cast<const T*>(&c) != nullptr; };
}

// Built once on the first call and shared by every Walk after it. Order matters, because Walk
// stops at the first family whose test passes: a control that is both a T1 and a later T2 is
// judged only by T1's roles.
const std::vector<Family>& Families() {
    static const std::vector<Family> families = {
        {"label", Of<TCustomLabel>(), {R::Label}},
        {"static text", Of<TStaticText>(), {R::StaticText}},
        {"push button", Of<TButton>(), {R::PushButton}},
        {"check box", Of<TWideCustomCheckBox>(), {R::CheckBox}},
        {"radio button", Of<TWideRadioButton>(), {R::RadioButton}},
        {"edit", Of<TWideCustomEdit>(), {R::Edit, R::SpinButton}},
        {"memo", Of<TWideCustomMemo>(), {R::Edit}},
        {"list box", Of<TCustomListControl>(), {R::List}},
        {"combo box", Of<TWideCustomComboBox>(), {R::ComboBox}},
        {"grid", Of<TWideCustomDrawGrid>(), {R::Table}},
        {"scroll bar", Of<TScrollBar>(), {R::ScrollBar}},
        {"progress bar", Of<TProgressBar>(), {R::ProgressBar}},
        {"up-down", Of<TCustomUpDown>(), {R::SpinButton}},
        {"group box", Of<TWideCustomGroupBox>(), {R::Grouping}},
        {"status label", Of<TZRLabelInfo>(), {R::StatusBar, R::List}},
        {"colour chooser", Of<TZREditColor>(), {R::ColorChooser}},
        {"font chooser", Of<TZREditFont>(), {R::FontChooser}},
        {"image", Of<TImage>(), {R::Image}},
    };
    return families;
}

// Faults of the showing tree under `node`, and the count of controls and of focusable ones.
void Walk(const TAccessible& node, std::vector<std::string>& faults, int& controls, int& focusable) {
    // Depth first over accessible children rather than controls, so nodes that are not controls
    // (items, cells) are still descended into, though only controls are counted and checked.
    for (int i = 0, n = node.AccChildCount(); i < n; ++i) {
        const TAccessible* child = node.AccChild(i);
        // A null or non-showing child is skipped together with its whole subtree, since the
        // recursion at the end is skipped with it.
        if (!child || !child->AccStates().Contains(TAccState::Showing)) continue;
        const std::string role = AccRoleName(child->AccRole());
        if (auto* c = dynamic_cast<const TControl*>(child)) {
            ++controls;
            // Text that opens each fault: the class name, the role name in brackets, then
            // Left,Top, e.g. "TButton (...) at 10,20".
            const std::string what = std::string(c->ClassName()) + " (" + role + ") at " +
                                     std::to_string(c->Left()) + "," + std::to_string(c->Top());
            // An Unknown role is its own fault; a control of a listed family whose role is Unknown
            // also fails the family check below, giving two faults.
            if (child->AccRole() == R::Unknown) faults.push_back(what + " has no role");
            // A control of no listed family is checked only for the Unknown role and for a name if
            // focusable.
            for (const Family& f : Families())
                if (f.is(*c)) {
                    if (std::find(f.roles.begin(), f.roles.end(), child->AccRole()) == f.roles.end())
                        faults.push_back(what + " is a " + f.what);
                    // Only the first matching family decides; later ones are never consulted.
                    break;
                }
            if (child->AccStates().Contains(TAccState::Focusable)) {
                ++focusable;
                // A focusable control with an empty name is a fault whatever its family.
                if (child->AccName().empty()) faults.push_back(what + " takes the focus without a name");
            }
        }
        // Children of every showing node are walked, whether or not that node is a control.
        Walk(*child, faults, controls, focusable);
    }
}

TEST(GalleryAccessible, EveryControlOnEveryPageHasARoleThatFitsAndEveryFocusableOneAName) {
    UseHeadless();
    TGalleryForm gallery(nullptr);
    gallery.Show();
    for (int i = 0; i < gallery.PageCount(); ++i) {
        // Pump after switching lets the new page's controls settle before the tree is walked;
        // faults and counts start fresh for each page.
        gallery.ShowPage(i);
        Pump();
        std::vector<std::string> faults;
        int controls = 0, focusable = 0;
        Walk(gallery, faults, controls, focusable);
        const std::string title = WideToUtf8(gallery.Page(i).Title());
        // A page with nothing the user can focus fails too; the control count is gathered but not
        // checked.
        EXPECT_GT(focusable, 0) << title;
        std::string all;
        for (const std::string& f : faults) all += "  " + f + "\n";
        EXPECT_TRUE(faults.empty()) << title << ":\n" << all;
    }
}

}  // namespace
