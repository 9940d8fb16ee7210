// Shows a form file as the program that owns it would, without running any of that program:
//   formview FILE -o OUT.png   draws the form without a window and saves the frame as a PNG
//   formview FILE              opens the form in a window until it is closed
// The root's class comes from the class registry, so the framework's, the library's and the
// utility's forms all open; another program's form class is stood in for by TForm, which one line
// says. Form files come from anywhere, so none of their events is bound: the handlers' names are
// kept and nothing runs. A file the form reader refuses is reported with its
// line and column, a form that cannot be drawn or saved with the file or picture concerned, and the
// exit status is 1.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>

#include "app/Unitmainform.h"
#include "components/register.h"
#include "examples/formview/viewing.h"
#include "framework/controls/forms.h"
#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "framework/platform/headless/headless_display.h"

namespace {

// Why something failed, in words a user reads: std::bad_alloc's own text says nothing to one.
std::string Reason(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "out of memory";
    std::string what = e.what();
    // The picture layer's messages lead with "PNG: ", which the subject already says.
    if (what.starts_with("PNG: ")) what.erase(0, 5);
    return EscapeForMessage(what);
}

// Every refusal on one line, leading with what it is about: the form file (with a position where
// one is known) or the picture to write.
int Refuse(const std::string& subject, const std::string& reason) {
    std::fprintf(stderr, "formview: %s: %s\n", EscapeForMessage(subject).c_str(), reason.c_str());
    return 1;
}

std::string Pixels(const TBitmap& frame) {
    return std::to_string(frame.Width()) + " x " + std::to_string(frame.Height());
}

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
        "not have is no error). A form of a class only its own program has shows as a TForm, which a\n"
        "line on the standard error stream says. Without a window, a message box that loading raises is\n"
        "answered by its default button and its text printed on the standard error stream.\n"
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

    RegisterComponentLibrary();
    RegisterClasses({&TMainForm::StaticClass()});
    Application->SetTitle(u"formview");  // message boxes that loading raises say who speaks
    // Nobody attends this display: a message box answers itself and prints its text.
    if (!out.empty()) Application->SetDisplay(std::make_unique<THeadlessDisplay>());
    // The file is read before a display is opened: its faults come first.
    // The host is declared first: the hosted root must leave it before it goes.
    std::unique_ptr<TForm> host;
    std::unique_ptr<TComponent> root;
    TCustomForm* form = nullptr;
    try {
        std::string standIn;
        root = formview::LoadForm(text, file, &standIn);
        if (!standIn.empty()) std::fprintf(stderr, "formview: %s: %s\n", file.c_str(), standIn.c_str());
        form = formview::AsForm(root, host);
    } catch (const EFormError& e) {
        std::fprintf(stderr, "formview: %s\n", e.what());  // the reader names the file and escapes its text
        return 1;
    } catch (const std::exception& e) {
        return Refuse(file, Reason(e));
    }
    if (!form) {
        const formview::TFilePosition at = formview::RootClassPosition(text);
        return Refuse(file + ": line " + std::to_string(at.line) + ", column " + std::to_string(at.column),
                      "a " + root->ClassName() + " is neither a form nor a control, which formview shows");
    }
    try {
        Application->Initialize();
        if (!out.empty()) {
            form->Show();
            form->Update();
        } else {
            Application->SetMainForm(form);
            Application->Run();
            Application->SetMainForm(nullptr);
        }
    } catch (const std::exception& e) {
        return Refuse(file, "cannot show the form of " + std::to_string(form->ClientWidth()) + " x " +
                                std::to_string(form->ClientHeight()) + " pixels: " + Reason(e));
    }
    if (out.empty()) return 0;
    // The picture written is the form's frame, not any picture of the file.
    const TBitmap& frame = form->BackBuffer();
    if (frame.Empty()) return Refuse(out, "nothing to write: the form of " + file + " is " + Pixels(frame) + " pixels");
    try {
        frame.SaveToFile(out);
    } catch (const std::exception& e) {
        return Refuse(out, "cannot write the form's " + Pixels(frame) + " pixels as a PNG file: " + Reason(e));
    }
    return 0;
}
