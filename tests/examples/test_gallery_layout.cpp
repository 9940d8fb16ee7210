// The gallery's pages as a person sees them: every control inside its container, none lying over
// another. A page added later is checked the same way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "components/grids/Zrdrawgrid.h"
#include "examples/gallery/gallery_form.h"
#include "framework/core/strings.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

std::string Describe(const TControl& c) {
    std::string text = c.ClassName();
    if (auto* l = dynamic_cast<const TLabel*>(&c)) text += " \"" + WideToUtf8(l->Caption()) + "\"";
    if (auto* b = dynamic_cast<const TButton*>(&c)) text += " \"" + WideToUtf8(b->Caption()) + "\"";
    const TRect r = c.BoundsRect();
    return text + " at " + std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) +
           "x" + std::to_string(r.Height());
}

// A control attached to a grid's cell lies over the grid by design.
bool AttachedTo(const TControl& a, const TControl& b) {
    auto* grid = dynamic_cast<const TZRDrawGrid*>(&b);
    return grid && grid->IsAttached(&a);
}

// Faults of one container and everything visible in it that the gallery placed: the parts a
// control makes of itself (a chooser's button, a combo box's edit) are that control's business.
void CheckContainer(const TWinControl& parent, const TComponent& placer, std::vector<std::string>& faults) {
    std::vector<const TControl*> shown;
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (parent.Controls(i)->Visible() && parent.Controls(i)->Owner() == &placer) shown.push_back(parent.Controls(i));
    const TRect inside = parent.ClientRect();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const TRect r = shown[i]->BoundsRect();
        if (r.Intersect(inside) != r)
            faults.push_back(Describe(*shown[i]) + " sticks out of " + Describe(parent));
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (!r.Intersect(shown[j]->BoundsRect()).IsEmpty() && !AttachedTo(*shown[i], *shown[j]) &&
                !AttachedTo(*shown[j], *shown[i]))
                faults.push_back(Describe(*shown[i]) + " lies over " + Describe(*shown[j]));
        if (auto* w = dynamic_cast<const TWinControl*>(shown[i])) CheckContainer(*w, placer, faults);
    }
}

TEST(GalleryLayout, EveryControlLiesInsideItsContainerAndNoneOverAnother) {
    UseHeadless();
    TGalleryForm gallery(nullptr);
    ASSERT_GE(gallery.PageCount(), 8);
    for (int i = 0; i < gallery.PageCount(); ++i) {
        gallery.ShowPage(i);
        std::vector<std::string> faults;
        CheckContainer(gallery, gallery, faults);
        EXPECT_TRUE(faults.empty()) << WideToUtf8(gallery.Page(i).Title()) << ":\n" << [&] {
            std::string all;
            for (const std::string& f : faults) all += "  " + f + "\n";
            return all;
        }();
        if (!faults.empty()) SaveFrameIfFailed(Frame(gallery), "gallery-page-" + std::to_string(i + 1));
    }
}

// A row's caption reads on one line with the caption of the push button that starts the row.
void CheckRowCaptions(const TWinControl& parent, std::vector<std::string>& faults) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        const TControl* c = parent.Controls(i);
        if (!c->Visible()) continue;
        if (auto* w = dynamic_cast<const TWinControl*>(c)) CheckRowCaptions(*w, faults);
        auto* label = dynamic_cast<const TLabel*>(c);
        if (!label || label->Left() != layout::kMargin) continue;
        const int middle = label->Top() + label->Height() / 2;
        for (int j = 0; j < parent.ControlCount(); ++j) {
            auto* button = dynamic_cast<const TButton*>(parent.Controls(j));
            if (!button || !button->Visible() || button->Left() != layout::kControlX || middle < button->Top() ||
                middle >= button->Top() + button->Height())
                continue;
            const int textTop = button->Top() + (button->Height() - label->Height()) / 2;
            if (std::abs(label->Top() - textTop) > 1)
                faults.push_back(Describe(*label) + " is " + std::to_string(textTop - label->Top()) +
                                 " px above the caption of " + Describe(*button));
        }
    }
}

TEST(GalleryLayout, RowCaptionsSitOnTheTextLineOfTheButtonsBesideThem) {
    UseHeadless();
    TGalleryForm gallery(nullptr);
    for (int i = 0; i < gallery.PageCount(); ++i) {
        gallery.ShowPage(i);
        std::vector<std::string> faults;
        CheckRowCaptions(gallery, faults);
        std::string all;
        for (const std::string& f : faults) all += "  " + f + "\n";
        EXPECT_TRUE(faults.empty()) << WideToUtf8(gallery.Page(i).Title()) << ":\n" << all;
    }
}

}  // namespace
