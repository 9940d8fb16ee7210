// The splitter dragged as a user drags it: which way the first control grows, both minimums, the
// alignments and buttons that start no drag, and the controls it refers to going away.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "components/buttons/Zrsplitter.h"
#include "framework/core/streaming.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// A panel that keeps every size it is asked for, before the framework clamps it.
class TRecordingPanel : public TPanel {
public:
    using TPanel::TPanel;
    // Each recorded width and height is a size the splitter asked for, kept even if the base call
    // clamps it; ALongMovementNeverAsksForLessThanNothing checks the smallest of them. Build's own
    // SetBounds call is recorded too, so neither list is ever empty.
    void SetBounds(int left, int top, int width, int height) override {
        widths.push_back(width);
        heights.push_back(height);
        TPanel::SetBounds(left, top, width, height);
    }
    std::vector<int> widths, heights;
};

// Keeps one form for the whole test, plus pointers to the three controls of the current layout;
// Build replaces them and may be called several times in one test.
class ZRSplitter : public ::testing::Test {
protected:
    // first (aligned like the splitter) | splitter | second (the rest); `across` lays them out top
    // to bottom instead.
    void Build(TAlign align, int firstSize, int secondSize) {
        // The headless display is set up before the form is sized and shown; Send posts every
        // event to this same display.
        UseHeadless();
        // A test may build more than one layout on its form.
        delete first;
        delete splitter;
        delete second;
        // Vertical means the controls sit side by side and the split runs along x; alTop and
        // alBottom stack them along y.
        const bool vertical = align == alLeft || align == alRight;
        // For example 200 + 4 + 100 = 304, the client size along the split, so the alClient second
        // control gets exactly secondSize; the other side is 100.
        const int total = firstSize + kThickness + secondSize;
        form.SetClientSize(vertical ? total : 100, vertical ? 100 : total);
        first = new TRecordingPanel(&form);
        first->SetParent(&form);
        // Both sides get firstSize so one call serves either direction; FirstSize reads only the
        // side along the split.
        first->SetBounds(0, 0, firstSize, firstSize);
        first->SetAlign(align);
        splitter = new TZRSplitter(&form);
        splitter->SetParent(&form);
        splitter->SetBounds(0, 0, kThickness, kThickness);
        splitter->SetAlign(align);
        second = new TPanel(&form);
        second->SetParent(&form);
        second->SetAlign(alClient);
        // The splitter resizes the controls it is given here, not whatever happens to lie next to
        // it.
        splitter->SetFirstControl(first);
        splitter->SetSecondControl(second);
        // Pumping after Show lets the alignment settle before a test reads any position.
        form.Show();
        Pump();
    }
    // A press at `from` on the splitter (its coordinates), one move by `by` pixels along it, the
    // release: each as its own event, as a mouse sends them.
    void Drag(int from, int by, TMouseButton button = mbLeft) {
        // Only alLeft and alRight count as vertical, so a splitter set to alNone or alClient is
        // pressed and moved along y.
        const bool vertical = splitter->Align() == alLeft || splitter->Align() == alRight;
        const TPoint origin = splitter->FormOrigin();
        // `from` is measured from the splitter's origin along the split; the other coordinate is
        // 1, inside the 4-pixel bar. With alLeft in a 200|4|100 layout the origin is (200,0), so
        // from 2 presses at (202,1).
        TPoint at = origin + (vertical ? TPoint{from, 1} : TPoint{1, from});
        Send(TDisplayEvent::MouseDown, at, button);
        at += vertical ? TPoint{by, 0} : TPoint{0, by};
        Send(TDisplayEvent::MouseMove, at, button);
        Send(TDisplayEvent::MouseUp, at, button);
    }
    // Builds one event for the form's window. Down and move carry ssLeft for mbLeft and ssRight
    // for any other button, as a held button would. Up carries no shift, because the button is
    // already released.
    void Send(TDisplayEvent::Kind kind, TPoint p, TMouseButton button) {
        TDisplayEvent e;
        e.window = form.Window()->Id();
        e.kind = kind;
        e.button = button;
        e.x = p.X;
        e.y = p.Y;
        if (kind != TDisplayEvent::MouseUp) e.shift = TShiftState{button == mbLeft ? ssLeft : ssRight};
        // Pumping after each post means every event is handled before the next one is sent.
        UseHeadless().Post(e);
        Pump();
    }
    int FirstSize() const {
        return splitter->Align() == alLeft || splitter->Align() == alRight ? first->Width() : first->Height();
    }

    // This is the splitter's thickness along the split, and Build's total includes it.
    static constexpr int kThickness = 4;
    TForm form{nullptr};
    TRecordingPanel* first = nullptr;
    TZRSplitter* splitter = nullptr;
    TPanel* second = nullptr;
};

// Each row starts from 200|4|100 and checks the first size after one drag. The last row: 200 + 30
// = 230, but the second minimum of 120 caps it at 304 - 4 - 120 = 180, and the first minimum of
// 190 is larger, so 190 is kept. The row before it: 200 - 170 = 30, raised to the minimum of 50.
TEST_F(ZRSplitter, ADragResizesTheFirstControlWithinBothMinimums) {
    struct Case {
        const char* what;
        TAlign align;
        bool invert;
        int from, by;
        int firstMin, secondMin;
        int expected;
    };
    for (Case c : {
             Case{"right by 10", alLeft, false, 2, 10, 0, 0, 210},
             Case{"right by 10, inverted", alLeft, true, 2, 10, 0, 0, 190},
             Case{"down by 10 across", alTop, false, 1, 10, 0, 0, 210},
             Case{"up by 25 across, inverted", alBottom, true, 1, -25, 0, 0, 225},
             Case{"second 100 keeps 80: 30 cut to 20", alLeft, false, 2, 30, 0, 80, 220},
             Case{"first minimum 50 beats a width of 30", alLeft, false, 2, -170, 50, 0, 50},
             Case{"the first minimum wins over the second's", alLeft, false, 2, 30, 190, 120, 190},
         }) {
        SCOPED_TRACE(c.what);
        // Build makes a new splitter for each row, so the invert flag and the minimums are set
        // after it and nothing carries over between rows.
        Build(c.align, 200, 100);
        splitter->SetInvertResize(c.invert);
        splitter->SetFirstControlMinSize(c.firstMin);
        splitter->SetSecondControlMinSize(c.secondMin);
        Drag(c.from, c.by);
        EXPECT_EQ(FirstSize(), c.expected);
    }
}

// The second minimum of 80 caps growth at 304 - 4 - 80 = 220, so the first move of 10 reaches 210
// and the later ones stay at 220. Shrinking has no first minimum, so it goes 190 down to 160.
TEST_F(ZRSplitter, TheSplitterAndTheSecondControlFollowEveryMoveOfOneDrag) {
    // 200 | 4 | 100 in a 304-pixel form; four moves of 10 while the button stays down.
    struct Case {
        const char* what;
        TAlign align;
        bool invert;
        int by;
        std::vector<int> sizes;
    };
    for (const Case& c : {
             Case{"right, the second keeps 80", alLeft, false, 10, {210, 220, 220, 220}},
             Case{"left, shrinking", alLeft, false, -10, {190, 180, 170, 160}},
             Case{"down across, the second keeps 80", alTop, false, 10, {210, 220, 220, 220}},
             Case{"from the right edge, inverted", alRight, true, -10, {210, 220, 220, 220}},
         }) {
        SCOPED_TRACE(c.what);
        Build(c.align, 200, 100);
        splitter->SetInvertResize(c.invert);
        splitter->SetSecondControlMinSize(80);
        const bool vertical = c.align == alLeft || c.align == alRight;
        const TPoint step = vertical ? TPoint{c.by, 0} : TPoint{0, c.by};
        // (2,2) lies inside the 4-pixel bar whichever way the bar runs.
        TPoint at = splitter->FormOrigin() + TPoint{2, 2};
        Send(TDisplayEvent::MouseDown, at, mbLeft);
        std::vector<int> sizes;
        for (int i = 0; i < 4; ++i) {
            at += step;
            Send(TDisplayEvent::MouseMove, at, mbLeft);
            sizes.push_back(FirstSize());
            // Nothing lies between the three, nothing is left over.
            auto size = [vertical](const TControl& ctl) { return vertical ? ctl.Width() : ctl.Height(); };
            // The three sizes along the split must always add up to the whole 304-pixel client
            // area.
            EXPECT_EQ(size(*first) + size(*splitter) + size(*second), 304);
            const TControl* order[] = {first, splitter, second};
            // With alRight the first control sits at the right edge, so from the left the order is
            // second, splitter, first.
            if (c.align == alRight) std::swap(order[0], order[2]);
            for (int k = 0; k < 2; ++k) {
                // Each control's far edge must equal the next one's near edge: no gap and no
                // overlap after any move.
                const TRect a = order[k]->BoundsRect(), b = order[k + 1]->BoundsRect();
                EXPECT_EQ(vertical ? a.Right : a.Bottom, vertical ? b.Left : b.Top) << "after move " << i + 1;
            }
        }
        Send(TDisplayEvent::MouseUp, at, mbLeft);
        EXPECT_EQ(sizes, c.sizes);
    }
}

// A move of -1000 from 200 would ask for -800. The test expects 0, and no recorded request below
// 0. The second Build makes a new panel with empty lists, and an inverted +5000 drag then pushes
// its height toward below nothing.
TEST_F(ZRSplitter, ALongMovementNeverAsksForLessThanNothing) {
    Build(alLeft, 200, 100);
    Drag(2, -1000);
    EXPECT_EQ(first->Width(), 0);
    EXPECT_GE(*std::min_element(first->widths.begin(), first->widths.end()), 0);
    Build(alTop, 200, 100);
    splitter->SetInvertResize(true);
    Drag(1, 5000);
    EXPECT_GE(*std::min_element(first->heights.begin(), first->heights.end()), 0);
}

// The same layout is kept throughout. A right-button drag, a drag with no first control, and drags
// with the splitter at alNone and at alClient must each leave the width at 200.
TEST_F(ZRSplitter, OtherAlignmentsTheRightButtonAndNoFirstControlDragNothing) {
    Build(alLeft, 200, 100);
    Drag(2, 10, mbRight);
    EXPECT_EQ(first->Width(), 200) << "the right button";
    splitter->SetFirstControl(nullptr);
    Drag(2, 10);
    EXPECT_EQ(first->Width(), 200) << "no first control";
    splitter->SetFirstControl(first);
    delete second;  // so that nothing lies over the splitter when it leaves the alignment
    second = nullptr;
    for (TAlign a : {alNone, alClient}) {
        splitter->SetAlign(a);
        // After leaving its alignment the splitter is put back at x 200, 4 by 100, so that Drag's
        // press lands on it.
        splitter->SetBounds(200, 0, kThickness, 100);
        Drag(2, 10);
        EXPECT_EQ(first->Width(), 200) << static_cast<int>(a);
    }
}

// Deleting a control must clear the splitter's reference to it. After that, drags must go on
// working with only one of the controls, or with neither.
TEST_F(ZRSplitter, ReferencesClearWhenTheirControlsGoAway) {
    Build(alLeft, 200, 100);
    delete second;
    second = nullptr;
    EXPECT_EQ(splitter->SecondControl(), nullptr);
    Drag(2, 10);
    EXPECT_EQ(first->Width(), 210) << "without a second control there is no second minimum";
    delete first;
    first = nullptr;
    EXPECT_EQ(splitter->FirstControl(), nullptr);
    // There is no assertion here: the drag only has to be handled with no first control left.
    Drag(2, 10);  // nothing left to resize
}

// The splitter is deleted from inside the resize it causes. The step must still finish with the
// first control at 210, and the later mouse-up must be handled with no splitter left.
TEST_F(ZRSplitter, AHandlerThatFreesTheSplitterDuringAStepIsSafe) {
    Build(alLeft, 200, 100);
    first->OnResize = [this](TObject*) {
        delete splitter;
        splitter = nullptr;
    };
    // 200 is the first control's width, so x 202 is 2 pixels into the splitter. The point is fixed
    // from the layout rather than read from the splitter.
    const TPoint at = TPoint{200 + 2, 1};
    Send(TDisplayEvent::MouseDown, at, mbLeft);
    Send(TDisplayEvent::MouseMove, at + TPoint{10, 0}, mbLeft);
    Send(TDisplayEvent::MouseUp, at + TPoint{10, 0}, mbLeft);
    EXPECT_EQ(splitter, nullptr);
    EXPECT_EQ(first->Width(), 210);
}

TEST_F(ZRSplitter, AHandlerThatFreesTheSplitterWhileTheStepPumpsMessagesIsSafe) {
    Build(alLeft, 200, 100);
    // The resize leaves a key waiting; the messages the step lets through deliver it.
    first->OnResize = [this](TObject*) {
        TDisplayEvent key;
        key.window = form.Window()->Id();
        key.kind = TDisplayEvent::KeyDown;
        key.key = VK_DELETE;
        UseHeadless().Post(key);
    };
    // Key preview lets the form's OnKeyDown see the posted Delete key.
    form.SetKeyPreview(true);
    form.OnKeyDown = [this](TObject*, unsigned short& key, TShiftState) {
        // The guard stops a second Delete, arriving after the splitter is gone, from deleting it
        // again.
        if (key != VK_DELETE || !splitter) return;
        delete splitter;
        splitter = nullptr;
    };
    const TPoint at = TPoint{200 + 2, 1};
    Send(TDisplayEvent::MouseDown, at, mbLeft);
    Send(TDisplayEvent::MouseMove, at + TPoint{10, 0}, mbLeft);
    Send(TDisplayEvent::MouseUp, at + TPoint{10, 0}, mbLeft);
    EXPECT_EQ(splitter, nullptr);
    EXPECT_EQ(first->Width(), 210);
}

// The splitter's own cursor is the horizontal split shape. The display shows that shape while the
// pointer is over it, and the vertical split shape for a splitter lying across.
TEST_F(ZRSplitter, ThePointerShowsTheSplitShapeForEachDirection) {
    Build(alLeft, 200, 100);
    EXPECT_EQ(splitter->Cursor(), crHSplit);
    MoveMouse(form, 200 + 2, 50);
    EXPECT_EQ(UseHeadless().Cursor(), crHSplit);
    // The pointer moves off the splitter, onto the first panel, before the layout is rebuilt.
    MoveMouse(form, 100, 50);
    Build(alTop, 200, 100);
    // Lying across, the splitter spans y 200 to 204, so y 202 is on it.
    MoveMouse(form, 50, 200 + 2);
    EXPECT_EQ(UseHeadless().Cursor(), crVSplit) << "lying across: the other split shape";
}

TEST_F(ZRSplitter, ItsReferencesAndSettingsReadBackFromAFormFile) {
    Build(alLeft, 200, 100);
    form.SetName("Form1");
    first->SetName("Left");
    second->SetName("Rest");
    splitter->SetName("Split");
    splitter->SetFirstControlMinSize(40);
    splitter->SetSecondControlMinSize(60);
    splitter->SetInvertResize(true);
    // The whole form is written, so the first and second references can be saved by the names set
    // above.
    const std::string text = WriteComponent(form);
    // Only values that differ from the defaults are written, so the absent Cursor shows the split
    // shape is the default.
    EXPECT_EQ(text.find("Cursor"), std::string::npos) << "the split shape is its default";
    TForm copy(nullptr);
    ReadComponent(copy, text);
    auto* split = dynamic_cast<TZRSplitter*>(copy.FindComponent("Split"));
    ASSERT_NE(split, nullptr);
    // In the copy, the references point to the copy's own controls, found by the names they were
    // written under.
    EXPECT_EQ(split->FirstControl(), copy.FindComponent("Left"));
    EXPECT_EQ(split->SecondControl(), copy.FindComponent("Rest"));
    EXPECT_EQ(split->FirstControlMinSize(), 40);
    EXPECT_EQ(split->SecondControlMinSize(), 60);
    EXPECT_TRUE(split->InvertResize());
    // Colour and bevel are never set in this test, so the copy shows the splitter's own starting
    // values.
    EXPECT_EQ(split->Color(), clBlack);
    EXPECT_EQ(split->BevelOuter(), bvLowered);
}

}  // namespace
