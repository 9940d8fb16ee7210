// Layout every control can rely on: aligned children make room for each other whenever one of them
// changes size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/widgets/extctrls.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

std::string BoundsOf(const TControl& c) {
    const TRect r = c.BoundsRect();
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" +
           std::to_string(r.Height());
}

class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form.SetName("Form1");
        form.SetClientSize(300, 200);
        form.Show();
        Pump();
    }
    TPanel* Pane(TWinControl* parent, TAlign align, int width, int height, const char* name = nullptr) {
        auto* p = new TPanel(&form);
        if (name) p->SetName(name);
        p->SetParent(parent);
        p->SetBevelOuter(bvNone);
        p->SetBounds(0, 0, width, height);
        p->SetAlign(align);
        return p;
    }
    TForm form{nullptr};
};

TEST_F(Layout, AnAlignedControlThatChangesSizeMovesAndResizesItsNeighbours) {
    // first | second (aligned the same way) | rest of the form; the first one then changes size.
    struct Case {
        TAlign align;
        int newSize;
        const char* first;
        const char* second;
        const char* rest;
    };
    for (Case c : {
             Case{alLeft, 140, "0,0 140x200", "140,0 30x200", "170,0 130x200"},
             Case{alLeft, 60, "0,0 60x200", "60,0 30x200", "90,0 210x200"},
             Case{alRight, 140, "160,0 140x200", "130,0 30x200", "0,0 130x200"},
             Case{alTop, 90, "0,0 300x90", "0,90 300x30", "0,120 300x80"},
             Case{alBottom, 20, "0,180 300x20", "0,150 300x30", "0,0 300x150"},
         }) {
        SCOPED_TRACE(static_cast<int>(c.align));
        TPanel* first = Pane(&form, c.align, 100, 50);
        TPanel* second = Pane(&form, c.align, 30, 30);
        TPanel* rest = Pane(&form, alClient, 10, 10);
        if (c.align == alLeft || c.align == alRight)
            first->SetWidth(c.newSize);
        else
            first->SetHeight(c.newSize);
        EXPECT_EQ(BoundsOf(*first), c.first);
        EXPECT_EQ(BoundsOf(*second), c.second);
        EXPECT_EQ(BoundsOf(*rest), c.rest);
        delete first;
        delete second;
        delete rest;
    }
}

TEST_F(Layout, TheNeighboursHearOfTheirNewSizeAndAnAlignedControlKeepsItsPlace) {
    TPanel* left = Pane(&form, alLeft, 100, 10);
    TPanel* rest = Pane(&form, alClient, 10, 10);
    std::vector<std::string> heard;
    rest->OnResize = [&](TObject*) { heard.push_back("rest " + BoundsOf(*rest)); };
    // The resized control hears of it once its neighbours are in place.
    left->OnResize = [&](TObject*) { heard.push_back("left sees rest at " + BoundsOf(*rest)); };
    left->SetWidth(120);
    EXPECT_EQ(heard, (std::vector<std::string>{"rest 120,0 180x200", "left sees rest at 120,0 180x200"}));
    // Alignment decides where an aligned control stands and how far a client one reaches.
    left->SetBounds(50, 30, 120, 10);
    EXPECT_EQ(BoundsOf(*left), "0,0 120x200");
    rest->SetBounds(0, 0, 20, 20);
    EXPECT_EQ(BoundsOf(*rest), "120,0 180x200");
    // A hidden one leaves its room to the others, and takes it again when shown with a new size.
    left->Hide();
    EXPECT_EQ(BoundsOf(*rest), "0,0 300x200");
    left->SetWidth(80);
    EXPECT_EQ(BoundsOf(*rest), "0,0 300x200");
    left->Show();
    EXPECT_EQ(BoundsOf(*rest), "80,0 220x200");
}

}  // namespace
