// Controls following an action: its caption, hint, enabled and visible state, and checked state for
// grouped speed buttons, at once and on every change; a click runs it; form files keep their own
// values; a destroyed action is forgotten.
#include <gtest/gtest.h>

#include "framework/controls/actions.h"
#include "framework/core/streaming.h"
#include "framework/widgets/buttons.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

class ActionLink : public ::testing::Test {
protected:
    void SetUp() override {
        UseHeadless();
        form = std::make_unique<TForm>(nullptr);
        form->SetName("Form1");
        form->SetClientSize(200, 80);
        list = new TActionList(form.get());
        list->SetName("Actions");
        action = new TAction(form.get());
        action->SetName("Save");
        action->SetActionList(list);
        action->SetCaption(u"&Save");
        action->SetHint(u"Saves the file");
        action->OnExecute = [this](TObject*) { ++executed; };
        button = new TButton(form.get());
        button->SetName("Button1");
        button->SetParent(form.get());
        button->SetBounds(10, 10, 75, 25);
        form->Show();
    }
    std::unique_ptr<TForm> form;
    TActionList* list = nullptr;
    TAction* action = nullptr;
    TButton* button = nullptr;
    int executed = 0;
};

TEST_F(ActionLink, ValuesFollowTheActionAtOnceAndOnEveryChange) {
    button->SetCaption(u"Old");
    button->SetAction(action);
    EXPECT_EQ(button->Caption(), u"&Save");
    EXPECT_EQ(button->Hint(), u"Saves the file");
    EXPECT_TRUE(button->Enabled());
    action->SetEnabled(false);
    EXPECT_FALSE(button->Enabled());
    action->SetVisible(false);
    EXPECT_FALSE(button->Visible());
    action->SetCaption(u"Save &as");
    EXPECT_EQ(button->Caption(), u"Save &as");
    // Once unlinked the button keeps its values and hears no more.
    button->SetAction(nullptr);
    action->SetCaption(u"Other");
    EXPECT_EQ(button->Caption(), u"Save &as");
}

TEST_F(ActionLink, AClickRunsTheActionUnlessTheControlHasItsOwnHandler) {
    button->SetAction(action);
    ClickOn(*button);
    EXPECT_EQ(executed, 1);
    int own = 0;
    button->OnClick = [&](TObject*) { ++own; };
    ClickOn(*button);
    EXPECT_EQ(executed, 1);
    EXPECT_EQ(own, 1);
    // A disabled action disables the button: nothing runs.
    button->OnClick = nullptr;
    action->SetEnabled(false);
    ClickOn(*button);
    EXPECT_EQ(executed, 1);
}

TEST_F(ActionLink, AGroupedSpeedButtonIsDownWhileTheActionIsChecked) {
    auto* tool = new TSpeedButton(form.get());
    tool->SetParent(form.get());
    tool->SetBounds(100, 10, 25, 25);
    tool->SetGroupIndex(1);
    tool->SetAllowAllUp(true);
    action->SetChecked(true);
    tool->SetAction(action);
    EXPECT_TRUE(tool->Down());
    EXPECT_EQ(tool->Caption(), u"&Save");
    action->SetChecked(false);
    EXPECT_FALSE(tool->Down());
}

TEST_F(ActionLink, FormFilesKeepTheirOwnValuesAndLinkOnceLoaded) {
    button->SetAction(action);
    button->SetCaption(u"Mine");  // the file's own caption wins over the action's
    const std::string text = WriteComponent(*form);
    EXPECT_NE(text.find("Action = Save"), std::string::npos) << text;

    TForm copy(nullptr);
    ReadComponent(copy, text);
    auto* read = dynamic_cast<TButton*>(copy.FindComponent("Button1"));
    auto* readAction = dynamic_cast<TAction*>(copy.FindComponent("Save"));
    ASSERT_TRUE(read && readAction);
    EXPECT_EQ(read->Action(), readAction);
    EXPECT_EQ(read->Caption(), u"Mine");
    EXPECT_EQ(read->Hint(), u"Saves the file");
    readAction->SetCaption(u"Changed");  // after loading every change counts
    EXPECT_EQ(read->Caption(), u"Changed");
}

TEST_F(ActionLink, ADestroyedActionIsForgotten) {
    button->SetAction(action);
    delete action;
    EXPECT_EQ(button->Action(), nullptr);
    EXPECT_NO_THROW(ClickOn(*button));
    // And a destroyed control is no longer told.
    auto* other = new TAction(form.get());
    auto* label = new TButton(form.get());
    label->SetAction(other);
    delete label;
    EXPECT_NO_THROW(other->SetCaption(u"after"));
}

}  // namespace
