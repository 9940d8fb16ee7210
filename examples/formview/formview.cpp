// Shows a form file as the program that owns it would.
//   formview FILE -o OUT.png   draws the form without a window and saves the frame as a PNG
//   formview FILE              opens the form in a window until it is closed
// The root's class comes from the class registry, so the framework's, the library's and the
// utility's forms all open. A file the form reader refuses is reported with its line and column,
// and the exit status is 1.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/Unitmainform.h"
#include "components/register.h"
#include "framework/controls/forms.h"
#include "framework/core/streaming.h"
#include "framework/platform/headless/headless_display.h"

namespace {

// The class named by the file's first line ("object Name: TClass"), or nothing when the header
// does not read; the form reader then says what is wrong with it.
std::optional<std::string> RootClassName(std::string_view text) {
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    auto ident = [&] {
        std::size_t start = i;
        while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
        return std::string(text.substr(start, i - start));
    };
    skipSpace();
    std::string keyword = ident();
    if (!SameText(keyword, "object")) return std::nullopt;
    skipSpace();
    std::string first = ident();
    skipSpace();
    if (i >= text.size() || text[i] != ':') return first.empty() ? std::nullopt : std::optional(first);
    ++i;
    skipSpace();
    std::string cls = ident();
    return cls.empty() ? std::nullopt : std::optional(cls);
}

// Builds the file's root from the registry and reads the file into it. A form class that builds
// itself from a description compiled into its program (the utility's window does) is emptied
// first, so that what shows is the file and nothing else.
std::unique_ptr<TComponent> LoadForm(std::string_view text, const std::string& file) {
    std::optional<std::string> name = RootClassName(text);
    const TClassInfo* info = name ? FindClass(*name) : nullptr;
    if (!info || !info->create) return ReadNewComponent(text, file);  // the reader reports the fault
    std::unique_ptr<TComponent> root(info->create(nullptr));
    root->DestroyComponents();
    ReadComponent(*root, text, file);
    return root;
}

// A form as it is, or a control shown on a plain form of its size.
TCustomForm* AsForm(std::unique_ptr<TComponent>& root, std::unique_ptr<TForm>& host) {
    auto* control = dynamic_cast<TControl*>(root.get());
    if (!control) return nullptr;
    if (TCustomForm* form = control->AsForm()) return form;
    host = std::make_unique<TForm>(nullptr);
    host->SetCaption(WideString(u"formview"));
    host->SetClientSize(control->Width() + 2 * control->Left(), control->Height() + 2 * control->Top());
    control->SetParent(host.get());
    return host.get();
}

int Usage() {
    std::fprintf(stderr, "usage: formview FILE [-o OUT.png]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file, out;
    for (int i = 1; i < argc; ++i) {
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
        if (!out.empty()) Application->SetDisplay(std::make_unique<THeadlessDisplay>());
        // The file is read before a display is opened: its faults come first.
        // The host is declared first: the hosted root must leave it before it goes.
        std::unique_ptr<TForm> host;
        std::unique_ptr<TComponent> root = LoadForm(text, file);
        TCustomForm* form = AsForm(root, host);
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
