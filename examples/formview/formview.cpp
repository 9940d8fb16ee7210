// Shows a form file as the program that owns it would, without running any of that program:
//   formview FILE -o OUT.png   draws the form without a window and saves the frame as a PNG
//   formview FILE              opens the form in a window until it is closed
// The root's class comes from the class registry, so the framework's, the library's and the
// utility's forms all open. Form files come from anywhere, so none of their events is bound: the
// handlers' names are kept and nothing runs. A file the form reader refuses is reported with its
// line and column, and the exit status is 1.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/Unitmainform.h"
#include "components/register.h"
#include "examples/formview/viewing.h"
#include "framework/controls/forms.h"
#include "framework/core/streaming.h"
#include "framework/platform/headless/headless_display.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: formview FILE [-o OUT.png]   (formview --help says more)\n");
    return 2;
}

int Help() {
    std::printf(
        "usage: formview FILE [-o OUT.png]\n"
        "Shows a form file as the program that owns it would draw it, in a window until it is closed.\n"
        "  -o OUT.png  draw the form without a window and save the picture as a PNG file\n"
        "  --help      show this text\n"
        "\n"
        "Form files come from anywhere, so formview runs none of a program's code: the events a file\n"
        "names are bound to no handler (the handlers' names are kept, and a name the form's class does\n"
        "not have is no error). Without a window, a message box that loading raises is answered by its\n"
        "default button and its text printed on the standard error stream.\n"
        "A file that does not read is reported with its line and column, and the exit status is 1.\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file, out;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return Help();
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
            out = argv[++i];
        else if (argv[i][0] == '-' || !file.empty())
            return Usage();
        else
            file = argv[i];
    }
    if (file.empty()) return Usage();

    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "formview: cannot read %s\n", file.c_str());
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    try {
        RegisterComponentLibrary();
        RegisterClasses({&TMainForm::StaticClass()});
        Application->SetTitle(u"formview");  // message boxes that loading raises say who speaks
        // Nobody attends this display: a message box answers itself and prints its text.
        if (!out.empty()) Application->SetDisplay(std::make_unique<THeadlessDisplay>());
        // The file is read before a display is opened: its faults come first.
        // The host is declared first: the hosted root must leave it before it goes.
        std::unique_ptr<TForm> host;
        std::unique_ptr<TComponent> root = formview::LoadForm(text, file);
        TCustomForm* form = formview::AsForm(root, host);
        if (!form) {
            std::fprintf(stderr, "formview: %s: a %s is not a form or a control\n", file.c_str(),
                         root->ClassName().c_str());
            return 1;
        }
        Application->Initialize();
        if (!out.empty()) {
            form->Show();
            form->Update();
            form->BackBuffer().SaveToFile(out);
            return 0;
        }
        Application->SetMainForm(form);
        Application->Run();
        Application->SetMainForm(nullptr);
    } catch (const EFormError& e) {
        std::fprintf(stderr, "formview: %s\n", e.what());  // the reader names the file
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "formview: %s\n", e.what());
        return 1;
    }
    return 0;
}
