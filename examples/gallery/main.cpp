// The gallery: every control of the framework and of the component library, one page per family.
//   gallery                    shows the gallery in a window (headless with KORVANE_DISPLAY=headless)
//   gallery --save-pages DIR   draws every page without a window into DIR/NN-title.png, then exits
//   gallery --targets          prints where to click for each page, scheme and language, then exits
//   --scheme NAME              starts in another colour scheme ("Dark", "High contrast")
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "components/register.h"
#include "examples/gallery/gallery_form.h"
#include "framework/core/strings.h"
#include "framework/platform/headless/headless_display.h"

namespace {

// "Status label" -> "status-label", for file names.
std::string Slug(const WideString& title) {
    std::string slug;
    for (char ch : WideToUtf8(title)) {
        if (std::isalnum(static_cast<unsigned char>(ch)))
            slug += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug;
}

int SavePages(TGalleryForm& gallery, const std::string& folder) {
    gallery.Show();
    for (int i = 0; i < gallery.PageCount(); ++i) {
        gallery.ShowPage(i);
        Application->ProcessMessages();
        gallery.Update();
        char number[16];
        std::snprintf(number, sizeof number, "%02d-", i + 1);
        const std::string file = folder + "/" + number + Slug(gallery.Page(i).Title()) + ".png";
        gallery.BackBuffer().SaveToFile(file);
        std::printf("%s\n", file.c_str());
    }
    return 0;
}

// One line per target: kind, caption, x and y in the window's client area, separated by tabs.
int PrintTargets(const TGalleryForm& gallery) {
    for (const auto& t : gallery.Targets())
        std::printf("%s\t%s\t%d\t%d\n", t.kind.c_str(), WideToUtf8(t.name).c_str(), t.centre.X, t.centre.Y);
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: gallery [--scheme NAME] [--save-pages DIR | --targets]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string saveTo;
    bool targets = false;
    std::string scheme;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--save-pages") == 0 && i + 1 < argc)
            saveTo = argv[++i];
        else if (std::strcmp(argv[i], "--scheme") == 0 && i + 1 < argc)
            scheme = argv[++i];
        else if (std::strcmp(argv[i], "--targets") == 0)
            targets = true;
        else
            return Usage();
    }
    try {
        RegisterComponentLibrary();
        // Pictures and positions need no window.
        if (targets || !saveTo.empty()) Application->SetDisplay(std::make_unique<THeadlessDisplay>());
        Application->Initialize();
        TGalleryForm* gallery;
        Application->CreateForm(gallery);
        if (!scheme.empty() && !gallery->SetScheme(Utf8ToWide(scheme))) {
            std::fprintf(stderr, "gallery: no colour scheme named \"%s\"\n", scheme.c_str());
            return 2;
        }
        if (targets) return PrintTargets(*gallery);
        if (!saveTo.empty()) return SavePages(*gallery, saveTo);
        Application->Run();
    } catch (const EDisplayError& e) {
        std::fprintf(stderr, "gallery: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gallery: %s\n", e.what());
        return 1;
    }
    return 0;
}
