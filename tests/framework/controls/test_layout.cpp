// Layout every control can rely on: aligned children make room for each other whenever one of them
// changes size, size limits hold through SetBounds and alignment, and F1 asks the application for
// the help topic of the focused control or its nearest parent that has one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/actions.h"
#include "framework/core/streaming.h"
#include "framework/widgets/edits.h"
#include "framework/widgets/extctrls.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Formats a control's bounds as "left,top widthxheight", so a pane at 120,0 that is 180 wide and
// 200 high reads "120,0 180x200". Tests compare whole rectangles this way, and a failure prints
// all four numbers at once.
std::string BoundsOf(const TControl& c) {
    const TRect r = c.BoundsRect();
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + " " + std::to_string(r.Width()) + "x" +
           std::to_string(r.Height());
}

// Each test gets a form named Form1 with a 300x200 client area, shown and pumped before the test
// starts. The expected bounds in every case below are worked out from that 300x200 area.
class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form.SetName("Form1");
        form.SetClientSize(300, 200);
        form.Show();
        Pump();
    }
    // The panel is owned by the form, so the form frees it unless a test deletes it first. Bounds
    // are set before the alignment: for alLeft or alRight only the width passed here survives, and
    // for alTop or alBottom only the height. The other side is taken from the parent.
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

// Worked alLeft case: first is 100 wide, second 30, rest fills the remainder. Widening first to
// 140 puts second at 140..170 and leaves rest 170..300, which is 130 wide.
TEST_F(Layout, AnAlignedControlThatChangesSizeMovesAndResizesItsNeighbours) {
    // first | second (aligned the same way) | rest of the form; the first one then changes size.
    struct Case {
        TAlign align;
        int newSize;
        const char* first;
        const char* second;
        const char* rest;
    };
    // For alRight the stack starts at the right edge: first at 300-140=160, second at 160-30=130,
    // and rest takes 0..130. For alBottom with 20: first at 180, second at 150, rest 0..150.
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
        // The three panes are freed after each case, so the next case aligns only its own three.
        delete first;
        delete second;
        delete rest;
    }
}

TEST_F(Layout, TheNeighboursHearOfTheirNewSizeAndAnAlignedControlKeepsItsPlace) {
    TPanel* left = Pane(&form, alLeft, 100, 10);
    TPanel* rest = Pane(&form, alClient, 10, 10);
    std::vector<std::string> heard;
    // Records rest's bounds at the moment its resize is reported, so the test sees the order of
    // the notifications as well as their values.
    rest->OnResize = [&](TObject*) { heard.push_back("rest " + BoundsOf(*rest)); };
    // The resized control hears of it once its neighbours are in place.
    left->OnResize = [&](TObject*) { heard.push_back("left sees rest at " + BoundsOf(*rest)); };
    // Widening left to 120 reports rest first, already at 120,0 180x200. Left's own report comes
    // after and also sees rest in its new place.
    left->SetWidth(120);
    EXPECT_EQ(heard, (std::vector<std::string>{"rest 120,0 180x200", "left sees rest at 120,0 180x200"}));
    // Alignment decides where an aligned control stands and how far a client one reaches.
    left->SetBounds(50, 30, 120, 10);
    // For an alLeft pane the position and height from SetBounds are overridden: it stays at 0,0
    // and as high as the form. Only the width 120 is kept.
    EXPECT_EQ(BoundsOf(*left), "0,0 120x200");
    // An alClient pane ignores the size asked for and takes all the room left, here 120..300 by
    // 200.
    rest->SetBounds(0, 0, 20, 20);
    EXPECT_EQ(BoundsOf(*rest), "120,0 180x200");
    // A hidden one leaves its room to the others, and takes it again when shown with a new size.
    left->Hide();
    // Hiding left gives rest the full 300x200.
    EXPECT_EQ(BoundsOf(*rest), "0,0 300x200");
    // A width change while hidden does not move rest.
    left->SetWidth(80);
    EXPECT_EQ(BoundsOf(*rest), "0,0 300x200");
    left->Show();
    // Shown again, left occupies its new 80, and rest shrinks to 80..300, which is 220 wide.
    EXPECT_EQ(BoundsOf(*rest), "80,0 220x200");
}

// The box is unaligned and has limits of 80..150 wide and 20..60 high.
TEST_F(Layout, SizeLimitsHoldThroughSetBoundsAlignmentAndTheirOwnChanges) {
    TPanel* box = Pane(&form, alNone, 100, 50);
    TSizeConstraints& limits = box->Constraints();
    limits.SetMinWidth(80);
    limits.SetMaxWidth(150);
    limits.SetMinHeight(20);
    limits.SetMaxHeight(60);
    struct Case {
        int width, height;
        const char* bounds;
    };
    // Only the size is clamped, never the position. 10x5 rises to the minimums 80x20, and 500x500
    // falls to the maximums 150x60. A negative width and a zero height are treated like any value
    // under the minimum.
    for (Case c : {Case{100, 50, "10,10 100x50"}, Case{10, 5, "10,10 80x20"}, Case{500, 500, "10,10 150x60"},
                   Case{-40, 0, "10,10 80x20"}}) {
        box->SetBounds(10, 10, c.width, c.height);
        EXPECT_EQ(BoundsOf(*box), c.bounds) << c.width << "x" << c.height;
    }
    // New limits take hold at once; 0 lifts a limit.
    box->SetBounds(10, 10, 150, 60);
    // Lowering the maximum to 120 shrinks the 150-wide box at once, with no new SetBounds.
    limits.SetMaxWidth(120);
    EXPECT_EQ(BoundsOf(*box), "10,10 120x60");
    // With the maximum width back at 0 there is no upper limit, so 400 is kept.
    limits.SetMaxWidth(0);
    box->SetWidth(400);
    EXPECT_EQ(box->Width(), 400);
    // A minimum set above the maximum raises it, a maximum below the minimum lowers it.
    limits.SetMinHeight(70);
    // The minimum height of 70 is above the maximum of 60, so the maximum is raised to 70. Setting
    // the maximum to 30 next drops the minimum from 70 to 30.
    EXPECT_EQ(limits.MaxHeight(), 70);
    limits.SetMaxHeight(30);
    EXPECT_EQ(limits.MinHeight(), 30);
    delete box;

    // Alignment: a left pane that may not shrink below 120 pushes the rest over; a client pane
    // that may not grow past 100 wide leaves the rest of its room empty.
    TPanel* left = Pane(&form, alLeft, 50, 10);
    TPanel* rest = Pane(&form, alClient, 10, 10);
    // The 50-wide left pane grows to its minimum of 120 as soon as the limit is set, and rest is
    // pushed to start at 120.
    left->Constraints().SetMinWidth(120);
    EXPECT_EQ(BoundsOf(*left), "0,0 120x200");
    EXPECT_EQ(BoundsOf(*rest), "120,0 180x200");
    // Capped at 100, rest stays at 120..220, and 220..300 of the form is left uncovered.
    rest->Constraints().SetMaxWidth(100);
    EXPECT_EQ(BoundsOf(*rest), "120,0 100x200");
    // On a 200x100 form, left still keeps its minimum of 120. Rest gets the 80 that remain, which
    // is under its cap, and both follow the new height of 100.
    form.SetClientSize(200, 100);
    EXPECT_EQ(BoundsOf(*left), "0,0 120x100");
    EXPECT_EQ(BoundsOf(*rest), "120,0 80x100");
}

TEST_F(Layout, HelpTopicsAndLimitsReadBackFromAFormFile) {
    TPanel* box = Pane(&form, alNone, 100, 50, "Box");
    // Setting a keyword in code switches the topic kind to keyword. Setting a context on the next
    // line switches it back to context.
    box->SetHelpKeyword(u"panels");
    EXPECT_EQ(box->HelpType(), htKeyword) << "a keyword set in code makes the keyword the topic";
    box->SetHelpContext(42);
    EXPECT_EQ(box->HelpType(), htContext);
    // Box now holds a keyword, a context and the keyword kind together, so all three must be
    // written and read.
    box->SetHelpType(htKeyword);
    box->Constraints().SetMinWidth(80);
    box->Constraints().SetMaxHeight(90);
    form.SetHelpContext(7);
    // Other has a keyword but the context kind, and no context. Reading must not let the keyword
    // switch the kind back.
    TPanel* other = Pane(&form, alNone, 30, 30, "Other");
    other->SetHelpKeyword(u"only a keyword");
    other->SetHelpType(htContext);

    // Each expected property is checked as a substring of the written form file. The line order
    // within the file is not checked.
    const std::string text = WriteComponent(form);
    for (const char* line : {"HelpContext = 7", "HelpType = htKeyword", "HelpKeyword = 'panels'", "HelpContext = 42",
                             "Constraints.MinWidth = 80", "Constraints.MaxHeight = 90",
                             "HelpKeyword = 'only a keyword'"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    EXPECT_EQ(text.find("Constraints.MaxWidth"), std::string::npos) << "limits left at 0 are not written";

    // The file is read into a fresh form, so every value comes from the text alone.
    TForm copy(nullptr);
    ReadComponent(copy, text);
    auto* box2 = dynamic_cast<TPanel*>(copy.FindComponent("Box"));
    auto* other2 = dynamic_cast<TPanel*>(copy.FindComponent("Other"));
    ASSERT_TRUE(box2 && other2);
    EXPECT_EQ(copy.HelpContext(), 7);
    EXPECT_EQ(box2->HelpType(), htKeyword);
    EXPECT_EQ(box2->HelpKeyword(), u"panels");
    EXPECT_EQ(box2->HelpContext(), 42);
    EXPECT_EQ(box2->Constraints().MinWidth(), 80);
    EXPECT_EQ(box2->Constraints().MaxHeight(), 90);
    // The file says which kind the topic is, whatever order the values come in.
    EXPECT_EQ(other2->HelpType(), htContext);
    EXPECT_EQ(other2->HelpKeyword(), u"only a keyword");
    // Writing the copy again must give the identical text, so values do not drift over a write and
    // read.
    EXPECT_EQ(WriteComponent(copy), text);
}

// Adds a panel named group holding an edit to the Layout form. Every help request that reaches
// Application->OnHelp is recorded. The handler captures this fixture, so TearDown clears it before
// the fixture goes away.
class Help : public Layout {
protected:
    void SetUp() override {
        Layout::SetUp();
        group = Pane(&form, alNone, 200, 100);
        edit = new TWideEdit(&form);
        edit->SetParent(group);
        edit->SetBounds(10, 10, 100, 24);
        Application->OnHelp = [this](TObject* sender, THelpType type, int context, const WideString& keyword) {
            asked.push_back({sender, type, context, keyword});
        };
    }
    void TearDown() override { Application->OnHelp = nullptr; }
    struct Asked {
        TObject* sender;
        THelpType type;
        int context;
        WideString keyword;
    };
    std::vector<Asked> asked;
    TPanel* group = nullptr;
    TWideEdit* edit = nullptr;
};

TEST_F(Help, F1AsksForTheTopicOfTheFocusedControlOrItsNearestParentThatHasOne) {
    edit->SetFocus();
    struct Case {
        const char* what;
        int editContext;
        const char16_t* groupKeyword;
        int formContext;
        TObject* sender;
        THelpType type;
    };
    // The nearest control with a topic answers and is the sender. First the edit's own context 12.
    // Next group's keyword, even though the form has context 5. Last, with neither set, the form's
    // context 5.
    for (Case c : {
             Case{"the focused control's own context", 12, nullptr, 0, nullptr, htContext},
             Case{"the group's keyword", 0, u"group", 5, nullptr, htKeyword},
             Case{"the form's context, nobody nearer has one", 0, nullptr, 5, nullptr, htContext},
         }) {
        SCOPED_TRACE(c.what);
        edit->SetHelpContext(c.editContext);
        // In cases without a keyword the group gets an empty keyword and the context kind with no
        // context, so it has no topic and the search passes it by.
        group->SetHelpKeyword(c.groupKeyword ? c.groupKeyword : u"");
        group->SetHelpType(c.groupKeyword ? htKeyword : htContext);
        form.SetHelpContext(c.formContext);
        asked.clear();
        PressKey(form, VK_F1);
        ASSERT_EQ(asked.size(), 1u);
        TObject* expected = c.editContext ? static_cast<TObject*>(edit)
                            : c.groupKeyword ? static_cast<TObject*>(group)
                                             : static_cast<TObject*>(&form);
        EXPECT_EQ(asked[0].sender, expected);
        EXPECT_EQ(asked[0].type, c.type);
        // When a keyword answers, the context passed is 0. When a context answers, the keyword is
        // empty.
        EXPECT_EQ(asked[0].context, c.editContext ? c.editContext : c.groupKeyword ? 0 : c.formContext);
        EXPECT_EQ(asked[0].keyword, c.groupKeyword && !c.editContext ? WideString(c.groupKeyword) : WideString());
    }
}

TEST_F(Help, NoTopicTheKeyTakenBeforeOrAModifierAskNothing) {
    edit->SetFocus();
    // A keyword with the context kind is no topic.
    edit->SetHelpKeyword(u"unused");
    edit->SetHelpType(htContext);
    PressKey(form, VK_F1);
    EXPECT_TRUE(asked.empty()) << "nobody has a topic";

    // From here the form has context 3, so an unmodified F1 would ask for it. Ctrl+F1 and Shift+F1
    // still ask nothing.
    form.SetHelpContext(3);
    PressKey(form, VK_F1, TShiftState{ssCtrl});
    PressKey(form, VK_F1, TShiftState{ssShift});
    EXPECT_TRUE(asked.empty()) << "F1 with a modifier is some other command";

    // Setting the key to 0 in the focused control's OnKeyDown takes F1 before help is looked for.
    edit->OnKeyDown = [](TObject*, unsigned short& key, TShiftState) {
        if (key == VK_F1) key = 0;
    };
    PressKey(form, VK_F1);
    EXPECT_TRUE(asked.empty()) << "the focused control took F1";
    edit->OnKeyDown = nullptr;

    // An action with F1 as its shortcut runs instead of help.
    auto* list = new TActionList(&form);
    auto* action = new TAction(&form);
    action->SetActionList(list);
    action->SetShortCut(VK_F1);
    int ran = 0;
    action->OnExecute = [&](TObject*) { ++ran; };
    PressKey(form, VK_F1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(asked.empty()) << "an action's shortcut comes first";
    // Once the action is deleted, F1 reaches help. The edit and group still have no topic, so the
    // form answers with 3.
    delete action;

    PressKey(form, VK_F1);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].sender, &form);
    EXPECT_EQ(asked[0].context, 3);
}

}  // namespace
