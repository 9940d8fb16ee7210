// The up-down companion: the step-size rule with each kind of edit, the events at the ends and
// without an edit, the association clearing itself when the edit goes first, and the form file.
#include <gtest/gtest.h>

#include <memory>

#include "components/edits/Zreditalpha.h"
#include "components/edits/Zreditdate.h"
#include "components/edits/Zreditnum.h"
#include "components/edits/Zredittime.h"
#include "components/edits/Zrupdown.h"
#include "framework/core/streaming.h"
#include "framework/platform/system.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

// Each test runs with a fixed short date format (dd/MM/yyyy with '/') so that date texts compare
// exactly. OnUp and OnDown count clicks, and OnUp also checks that the sender is the up-down.
class ZRUpDown : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        // The global format settings are saved here and restored in TearDown, so later tests see
        // the settings the host had.
        saved = FormatSettings();
        TFormatSettings settings = saved;
        settings.ShortDateFormat = u"dd/MM/yyyy";
        settings.DateSeparator = u'/';
        SetFormatSettings(settings);
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(300, 120);
        updown = new TZRUpDown(form.get());
        updown->SetParent(form.get());
        updown->SetBounds(200, 10, 15, 21);
        updown->OnUp = TNotifyEvent([this](TObject* sender) {
            EXPECT_EQ(sender, updown);
            ++ups;
        });
        updown->OnDown = [this](TObject*) { ++downs; };
        form->Show();
    }
    void TearDown() override {
        SaveFrameIfFailed(form->BackBuffer(), "zrupdown");
        SetFormatSettings(saved);
    }
    // Makes an edit of type T on the form, left of the up-down; each call adds a new edit at the
    // same place.
    template <class T>
    T* Edit() {
        auto* e = new T(form.get());
        e->SetParent(form.get());
        e->SetBounds(10, 10, 100, 21);
        return e;
    }
    // ButtonRect is in the up-down's own coordinates, so its Left and Top are added to give the
    // click a place on the form.
    void Click(TUDBtnType button) {
        const TPoint c = updown->ButtonRect(button).CenterPoint();
        ClickAt(*form, updown->Left() + c.X, updown->Top() + c.Y);
    }
    // btNext is the up button and btPrev the down button.
    void Up() { Click(btNext); }
    void Down() { Click(btPrev); }

    TFormatSettings saved;
    std::unique_ptr<TForm> form;
    TZRUpDown* updown = nullptr;
    int ups = 0, downs = 0;
};

// A fresh up-down uses the 16-bit signed range, a step of 1, vertical orientation and no edit.
TEST_F(ZRUpDown, ConstructorValues) {
    TZRUpDown fresh(nullptr);
    EXPECT_EQ(fresh.Max(), 32767);
    EXPECT_EQ(fresh.Min(), -32768);
    EXPECT_EQ(fresh.Increment(), 1);
    EXPECT_EQ(fresh.StepSize(), 1);
    EXPECT_EQ(fresh.Orientation(), udVertical);
    EXPECT_EQ(fresh.GetAssociateEdit(), nullptr);
}

// An Increment set before the first click becomes StepSize at that click, and Increment drops back
// to 1. So 10 + 5 = 15, then two Downs give 15 - 5 - 5 = 5.
TEST_F(ZRUpDown, TheDesignersIncrementBecomesTheStepAtTheFirstClick) {
    auto* num = Edit<TZREditNum>();
    num->SetValue(10);
    updown->SetAssociateEdit(num);
    updown->SetIncrement(5);
    Up();
    EXPECT_EQ(num->GetValue(), 15);
    EXPECT_EQ(updown->Increment(), 1);
    EXPECT_EQ(updown->StepSize(), 5);
    Down();
    Down();
    EXPECT_EQ(num->GetValue(), 5);
    // The edit moves by StepSize while the framework's position moves by Increment: 5 - 1 - 1 = 3.
    EXPECT_EQ(updown->Position(), 3) << "the framework's own position: 5 at the first click, then 1 a click";
    // The new Increment becomes the step at the next click: 5 + 100 = 105.
    updown->SetIncrement(100);
    Up();
    EXPECT_EQ(num->GetValue(), 105) << "a later Increment takes effect at the next click";
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(downs, 2);
}

// Two decimals make 1234 read as 12.34, so one unit up gives 12.35. The date moves by one day,
// while the time and text edits do not move.
TEST_F(ZRUpDown, EachKindOfEditTakesItsOwnStep) {
    auto* num = Edit<TZREditNum>();
    num->SetDecimal(2);
    num->SetValue(1234);
    auto* date = Edit<TZREditDate>();
    date->SetValue(42363);
    auto* time = Edit<TZREditTime>();
    time->SetValue(1500);
    auto* alpha = Edit<TZREditAlpha>();
    alpha->SetText(u"text");
    // The last case has no edit at all, so only the events can be checked.
    const struct {
        TZRCustomEdit* edit;
        const char16_t* afterUp;
    } cases[] = {
        {num, u"12.35"},       // one unit: 0.01
        {date, u"26/12/2015"}, // one day
        {time, nullptr},       // no step
        {alpha, nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        updown->SetAssociateEdit(c.edit);
        // The text before the click is kept so that Down can be shown to bring it back exactly.
        const WideString before = c.edit ? c.edit->Text() : WideString();
        const int upsBefore = ups;
        Up();
        EXPECT_EQ(ups, upsBefore + 1) << "OnUp fires whatever the edit";
        if (c.edit) {
            EXPECT_EQ(c.edit->Text(), c.afterUp ? WideString(c.afterUp) : before);
        }
        Down();
        if (c.edit) {
            EXPECT_EQ(c.edit->Text(), before);
        }
    }
    // Five cases with one Down each, and OnDown fires even without an edit.
    EXPECT_EQ(downs, 5);
}

// From an empty date, up gives 01/01/1900 and a further up gives the next day. Down from the first
// day empties the field, and further downs leave it empty.
TEST_F(ZRUpDown, ClicksTakeAnEmptyDateToTheFirstDayAndBack) {
    auto* date = Edit<TZREditDate>();
    updown->SetAssociateEdit(date);
    const struct {
        TUDBtnType button;
        const char16_t* text;
    } clicks[] = {
        {btNext, u"01/01/1900"}, {btNext, u"02/01/1900"}, {btPrev, u"01/01/1900"},
        {btPrev, u""},           {btPrev, u""},           {btNext, u"01/01/1900"},
    };
    for (const auto& c : clicks) {
        Click(c.button);
        EXPECT_EQ(date->Text(), c.text) << ups << " up, " << downs << " down";
    }
}

// The value stays at 99999 when Up is pressed, yet OnUp still fires.
TEST_F(ZRUpDown, AtTheMaximumTheValueStaysAndOnUpStillFires) {
    auto* num = Edit<TZREditNum>();
    num->SetValue(99999);
    updown->SetAssociateEdit(num);
    Up();
    EXPECT_EQ(num->GetValue(), 99999);
    EXPECT_EQ(ups, 1);
    // Even when the up-down's own position stands at its end.
    updown->SetPosition(updown->Max());
    // The position was set to Max() (32767 by default) just before this click, and OnUp is still
    // expected to fire.
    Up();
    EXPECT_EQ(ups, 2);
}

// Once the edit is deleted, the up-down reports no edit, and a click still raises OnUp without
// touching the freed object.
TEST_F(ZRUpDown, TheAssociationClearsWhenTheEditGoesFirst) {
    auto* num = Edit<TZREditNum>();
    updown->SetAssociateEdit(num);
    delete num;
    EXPECT_EQ(updown->GetAssociateEdit(), nullptr);
    Up();
    EXPECT_EQ(ups, 1);
}

// The association is written as the edit's name and resolved to the copy's own edit after reading.
// Increment and orientation must come back too.
TEST(ZRUpDownStreaming, AssociationAndStepComeBack) {
    UseHeadless();
    TForm form(nullptr);
    form.SetName("Host");
    auto* num = new TZREditNum(&form);
    num->SetName("Count");
    num->SetParent(&form);
    auto* updown = new TZRUpDown(&form);
    updown->SetName("Spin");
    updown->SetParent(&form);
    updown->SetAssociateEdit(num);
    updown->SetIncrement(10);
    updown->SetOrientation(udHorizontal);
    const std::string text = WriteComponent(form);
    EXPECT_NE(text.find("AssociateEdit = Count"), std::string::npos) << text;
    auto copy = ReadNewComponent(text);
    auto* u = dynamic_cast<TZRUpDown*>(copy->FindComponent("Spin"));
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->GetAssociateEdit(), copy->FindComponent("Count"));
    EXPECT_EQ(u->Increment(), 10);
    EXPECT_EQ(u->Orientation(), udHorizontal);
    EXPECT_EQ(WriteComponent(*copy), text);
}

}  // namespace
