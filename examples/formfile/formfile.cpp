// A form whose controls come from a form file read at run time (greeting.form, beside the program).
// The form class declares the components it uses and the method the file binds to the button; the
// file gives everything else. Forgetting a declared component in the file is an error naming both.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "components/labels/Zrlabelinfo.h"
#include "components/register.h"
#include "framework/controls/forms.h"
#include "framework/core/streaming.h"
#include "framework/widgets/stdctrls.h"

using namespace korvane;

class TGreetingForm : public TForm {
    PUBLISHED_CLASS(TGreetingForm)
public:
    explicit TGreetingForm(TComponent* owner) : TForm(owner) {}

    TLabel* Prompt = nullptr;
    TZRLabelInfo* Status = nullptr;
    TButton* Go = nullptr;

    void GoClick(TObject*) {
        Status->SetLightColor(MakeTColor(0x0000C000));  // green
        Status->SetCaption(u"Done");
    }
};

DEFINE_CLASS(TGreetingForm, TForm,
    b.Field("Prompt", &TGreetingForm::Prompt)
     .Field("Status", &TGreetingForm::Status)
     .Field("Go", &TGreetingForm::Go)
     .Method("GoClick", &TGreetingForm::GoClick))

int main(int, char** argv) {
    const std::filesystem::path file = std::filesystem::path(argv[0]).parent_path() / "greeting.form";
    try {
        RegisterComponentLibrary();  // TLabel, TButton and the library's TZRLabelInfo by name
        std::ifstream in(file, std::ios::binary);
        if (!in) throw Exception("cannot read " + file.string());
        std::stringstream text;
        text << in.rdbuf();
        Application->Initialize();
        TGreetingForm* form;
        Application->CreateForm(form);
        ReadComponent(*form, text.str(), file.string());
        Application->Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "formfile: %s\n", e.what());
        return 1;
    }
}
