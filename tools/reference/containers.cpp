// A list box and a group box side by side, their border moved by a splitter.
#include "components/buttons/Zrgroupbox.h"
#include "components/buttons/Zrsplitter.h"
#include "framework/controls/forms.h"
#include "framework/widgets/listbox.h"
using namespace korvane;

int main() {
    Application->Initialize();
    TForm* form;
    Application->CreateForm(form);
    form->SetClientSize(320, 160);
    auto* list = new TWideListBox(form);
    list->SetParent(form);
    list->SetBounds(0, 0, 120, 160);
    for (const char16_t* item : {u"One", u"Two", u"Three"}) list->Items().Add(item);
    list->SetItemIndex(0);
    auto* group = new TZRGroupBox(form);
    group->SetParent(form);
    group->SetBounds(125, 0, 195, 160);
    group->SetCaption(u"Details");
    auto* splitter = new TZRSplitter(form);
    splitter->SetParent(form);
    splitter->SetBounds(120, 0, 5, 160);
    splitter->SetFirstControl(list);  // dragging it resizes the two
    splitter->SetSecondControl(group);
    Application->Run();
}
