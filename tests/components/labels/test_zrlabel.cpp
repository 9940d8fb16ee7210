// The plain label: its fixed look whatever the form's font, drawn over its parent, and the
// binding key it shares with the library's data controls.
#include <gtest/gtest.h>

#include "components/labels/Zrlabel.h"
#include "framework/core/streaming.h"
#include "framework/widgets/extctrls.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

const TColor kPanel = RGB(0x3C, 0x6E, 0xA0);

class PlainLabel : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(240, 80);
        form->Font().SetName("Courier");
        form->Font().SetHeight(-20);
        panel = new TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBevelOuter(bvNone);
        panel->SetBounds(10, 10, 220, 60);
        panel->SetColor(kPanel);
        label = new TZRLabel(form.get());
        label->SetParent(panel);
        label->SetLeft(8);
        label->SetTop(8);
        form->Show();
    }
    void TearDown() override { SaveFrameIfFailed(form->BackBuffer(), "zrlabel"); }

    std::unique_ptr<TForm> form;
    TPanel* panel = nullptr;
    TZRLabel* label = nullptr;
};

TEST_F(PlainLabel, KeepsItsOwnFontOnAFormWithAnother) {
    EXPECT_FALSE(label->ParentFont());
    EXPECT_EQ(label->Font().Name(), "Microsoft Sans Serif");
    EXPECT_EQ(label->Font().Height(), -11);
    EXPECT_FALSE(label->ParentColor());
    EXPECT_EQ(label->Color(), clBtnFace);
    EXPECT_TRUE(label->Transparent());
    EXPECT_EQ(label->DBIndex(), "");
    EXPECT_FALSE(label->AutoLoadMessage());
    // Auto-sized to its text in that font.
    label->SetCaption(u"Nom du concurrent");
    // The expected size comes from a bare canvas given the label's font, so the auto-size check
    // holds for whatever that font measures; the height is taken from "Wp".
    TCanvas probe;
    probe.Font().Assign(label->Font());
    EXPECT_EQ(label->Width(), probe.TextWidth(WideString(u"Nom du concurrent")));
    EXPECT_EQ(label->Height(), probe.TextHeight(WideString(u"Wp")));
}

// Transparent: the panel's colour shows around the glyphs, never the label's clBtnFace.
TEST_F(PlainLabel, DrawsItsTextOverTheParentsColour) {
    label->SetCaption(u"Temps");
    const TBitmap& frame = Frame(*form);
    // The label's bounds are relative to the panel; adding the panel's 10, 10 gives form
    // coordinates, so the label placed at 8, 8 is read from 18, 18 onward.
    const TRect r = label->BoundsRect().Offset(panel->Left(), panel->Top());
    int ink = 0, parent = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            // Any clBtnFace pixel fails the test at once, with its form coordinates in the
            // message.
            const std::uint32_t c = RGBAt(frame, x, y);
            ASSERT_NE(c, ColorToRGB(clBtnFace)) << x << "," << y;
            (c == ColorToRGB(kPanel) ? parent : ink) += 1;
        }
    EXPECT_GT(ink, 20) << "the caption is drawn";
    EXPECT_GT(parent, ink) << "the panel shows between the glyphs";
    // Opaque once asked: then its Color fills its box.
    label->SetTransparent(false);
    // r is still the box measured above; Frame repaints first, so the corner shows the label's own
    // fill instead of the panel.
    EXPECT_EQ(RGBAt(Frame(*form), r.Right - 1, r.Top), ColorToRGB(clBtnFace));
}

TEST_F(PlainLabel, BindingKeyOfAtMost32Characters) {
    MessageBoxRecorder boxes;
    struct Step {
        std::string value;
        std::string kept;  // the key afterwards
        bool refused;
    };
    // The steps run in order on one label: the 33- and 200-character values come after key32 was
    // set, so key32 must still be the key, and "" is accepted and clears it.
    const std::string key32(32, 'k');
    for (const Step& s : {Step{key32, key32, false}, Step{std::string(33, 'x'), key32, true},
                          Step{std::string(200, 'y'), key32, true}, Step{"Temps1", "Temps1", false}, Step{"", "", false}}) {
        const std::size_t before = boxes.boxes.size();
        label->SetDBIndex(s.value);
        EXPECT_EQ(label->DBIndex(), s.kept) << s.value.size();
        // Only boxes raised during this step are counted, so each refusal must show exactly one
        // box and each accepted value none.
        ASSERT_EQ(boxes.boxes.size() - before, s.refused ? 1u : 0u) << s.value.size();
        if (s.refused) {
            EXPECT_EQ(boxes.boxes.back().text, u"setdbindex : value not permit");
        }
    }
}

TEST_F(PlainLabel, FormFileKeepsItsPublishedPropertiesOnly) {
    form->SetName("Host");
    label->SetName("Caption1");
    label->SetCaption(u"Dur\u00E9e \u0394t");
    label->SetDBIndex("Duree");
    label->SetAutoLoadMessage(true);
    label->SetWordWrap(true);
    label->SetAlignment(taCenter);
    label->SetLayout(tlCenter);
    label->SetAutoSize(false);
    const std::string text = WriteComponent(*form);
    for (const char* written : {"DBIndex = ", "AutoLoadMessage = True", "WordWrap = True", "Alignment = taCenter",
                                "Layout = tlCenter", "AutoSize = False", "Caption = "})
        EXPECT_NE(text.find(written), std::string::npos) << written << " in\n" << text;
    // Look and colour are the label's own, not the form file's.
    const std::size_t from = text.find("object Caption1");
    // The block runs from the label's object line to the first "end" after it, which closes the
    // label's object since it holds no children.
    const std::string block = text.substr(from, text.find("end", from) - from);
    for (const char* left : {"Transparent", "Font.", "Color"}) EXPECT_EQ(block.find(left), std::string::npos) << left;

    auto copy = ReadNewComponent(text);
    auto* l = dynamic_cast<TZRLabel*>(copy->FindComponent("Caption1"));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Caption(), u"Dur\u00E9e \u0394t");
    EXPECT_EQ(l->DBIndex(), "Duree");
    EXPECT_TRUE(l->AutoLoadMessage());
    // Writing the read-back copy gives the same text, so nothing that was written is lost on
    // reading.
    EXPECT_EQ(WriteComponent(*copy), text);
}

}  // namespace
