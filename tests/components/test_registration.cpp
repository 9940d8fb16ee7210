// One call registers the whole framework and one the whole library: a form file can then name any
// of their classes, and a class nobody registered is refused with the calls that would help.
#include <gtest/gtest.h>

#include "components/register.h"
#include "framework/controls/forms.h"
#include "framework/core/streaming.h"
#include "tests/support/kit.h"

using namespace korvane;

namespace {

TEST(Registration, EveryClassOfTheFrameworkAndTheLibraryIsKnown) {
    RegisterComponentLibrary();
    std::vector<const TClassInfo*> page = PaletteClasses("Korvane");
    for (const char* name : {"TForm", "TLabel", "TStaticText", "TButton", "TImage", "TPanel", "TProgressBar",
                             "TWideEdit", "TActionList", "TAction", "TMainMenu", "TPopupMenu", "TMenuItem",
                             "TImageList", "TWideMemo", "TUpDown", "TZREditTime", "TZREditNum", "TZREditDate",
                             "TZREditAlpha", "TZRMemo", "TZRUpDown", "TZRLabelInfo", "TZRActionList", "TZRMainMenu",
                             "TZRPopupMenu", "TZRLabel", "TZRPaintBox", "TBitBtn", "TSpeedButton", "TZRButton",
                             "TZRSpeedButton", "TZRImageList", "TZRGridAlpha", "TZRGridMemo", "TZRGridNum",
                             "TZRGridTime", "TZRGridComboBox"}) {
        const TClassInfo* info = FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        ASSERT_TRUE(info->create) << name;
        std::unique_ptr<TComponent> made(info->create(nullptr));
        EXPECT_EQ(made->ClassName(), name);
        // The library's classes are on its palette page, and only they are.
        bool library = std::string_view(name).starts_with("TZR");
        EXPECT_EQ(std::count(page.begin(), page.end(), info), library ? 1 : 0) << name;
    }
    for (const TClassInfo* c : page) EXPECT_TRUE(c->name.starts_with("TZR")) << c->name;
}

TEST(Registration, AnUnknownClassNamesTheCallsThatRegisterClasses) {
    UseHeadless();
    TForm form(nullptr);
    try {
        ReadComponent(form, "object Form1: TForm\n  object Edit1: TZRGadget\n  end\nend\n");
        FAIL() << "accepted an unknown class";
    } catch (const EFormError& e) {
        std::string what = e.what();
        EXPECT_EQ(e.Line(), 2);
        EXPECT_NE(what.find("unknown class TZRGadget"), std::string::npos) << what;
        EXPECT_NE(what.find("RegisterComponentLibrary()"), std::string::npos) << what;
        EXPECT_NE(what.find("RegisterFrameworkClasses()"), std::string::npos) << what;
    }
}

}  // namespace
