// The gallery: every control of the framework and of the component library, one page per family.
//   gallery                    shows the gallery in a window (headless with KORVANE_DISPLAY=headless)
//   gallery --save-pages DIR   draws every page without a window into DIR/NN-title.png, its other sheets and
//                              its open menu into DIR/NNb-title-....png, then exits
//   gallery --targets          prints where to click for each page, scheme and language, then exits
//   --scheme NAME              starts in a colour scheme of the framework ("classic", "dark", "high contrast"),
//                              in place of the desktop's
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "components/register.h"
#include "examples/gallery/gallery_form.h"
#include "framework/core/color_schemes.h"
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

// The window's client area as drawn, with the pop-ups open over it.
TBitmap Picture(TGalleryForm& gallery) {
    Application->ProcessMessages();
    gallery.Update();
    TBitmap picture = gallery.BackBuffer();
    TCanvas canvas(picture);
    const TPoint origin = gallery.ClientToScreen({0, 0});
    for (TPopupWindow* popup : Application->Popups()) {
        if (!popup->IsOpen()) continue;
        popup->Update();
        const TPoint at = popup->ClientToScreen({0, 0});
        canvas.Draw(at.X - origin.X, at.Y - origin.Y, popup->BackBuffer());
    }
    return picture;
}

// Each page as it first shows, as DIR/NN-title.png; then its other sheets and what it shows open
// (a menu) as DIR/NNb-title-what.png, NNc-..., which sort after it.
int SavePages(TGalleryForm& gallery, const std::string& folder) {
    gallery.Show();
    for (int i = 0; i < gallery.PageCount(); ++i) {
        TGalleryPage& page = gallery.Page(i);
        gallery.ShowPage(i);
        char number[16];
        std::snprintf(number, sizeof number, "%02d", i + 1);
        const std::string slug = Slug(page.Title());
        char extra = 'a';
        auto save = [&](const std::string& what) {
            const std::string file = folder + "/" + number + (extra == 'a' ? std::string() : std::string(1, extra)) +
                                     "-" + slug + (what.empty() ? "" : "-" + what) + ".png";
            ++extra;
            Picture(gallery).SaveToFile(file);
            std::printf("%s\n", file.c_str());
        };
        save("");
        for (int sheet = 1; sheet < page.SheetCount(); ++sheet) {
            page.ShowSheetAt(sheet);
            save("sheet-" + std::to_string(sheet + 1));
        }
        if (page.SheetCount() > 1) page.ShowSheetAt(0);
        if (page.HasOpenPicture()) {
            page.OpenForPicture();
            save("open");
            Application->CloseAllPopups();
        }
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
            std::string known;
            for (std::string_view name : ColorSchemeNames()) known += (known.empty() ? "" : ", ") + std::string(name);
            std::fprintf(stderr, "gallery: no colour scheme named \"%s\" (there are: %s)\n", scheme.c_str(),
                         known.c_str());
            return 2;
        }
        if (targets) return PrintTargets(*gallery);
        if (!saveTo.empty()) return SavePages(*gallery, saveTo);
        Application->Run();
    } catch (const std::exception& e) {  // Initialize has already said so when there is no display
        std::fprintf(stderr, "gallery: %s\n", e.what());
        return 1;
    }
    return 0;
}
