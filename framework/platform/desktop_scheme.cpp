/*
 * Chooses the colour scheme a program runs in: a scheme named by KORVANE_SCHEME wins when one
 * matches, otherwise the desktop's preference is read and mapped to a named scheme, or the
 * desktop's own colours are installed directly.
 */
#include "framework/platform/desktop_scheme.h"

#include <cstdio>
#include <cstdlib>

namespace korvane {

std::string_view SchemeForDesktop(TDesktopColors desktop) {
    switch (desktop) {
        case TDesktopColors::dcDark: return "Dark";
        case TDesktopColors::dcHighContrast: return "High contrast";
        // dcUnknown and dcLight both end here.
        default: return "Classic";
    }
}

void FollowDesktopColorScheme() {
    if (const char* pinned = std::getenv("KORVANE_SCHEME"); pinned && *pinned) {
        if (SetColorSchemeByName(pinned)) return;
        // The unknown name is reported only once per process, even though this runs again whenever
        // the desktop's colours change.
        static bool told = false;
        if (!told) {
            std::string known;
            for (std::string_view name : ColorSchemeNames()) known += (known.empty() ? "" : ", ") + std::string(name);
            std::fprintf(stderr, "KORVANE_SCHEME: no colour scheme named \"%s\" (there are: %s); following the desktop\n",
                         pinned, known.c_str());
            told = true;
        }
    }
    // Kept for the program's life: the scheme in force points into it.
    static TColorScheme system;
    TColorScheme read = DefaultColorScheme();
    const TDesktopColors desktop = ReadDesktopColors(read);
    if (desktop == TDesktopColors::dcSystem) {
        system = read;
        SetColorScheme(&system);
    } else {
        SetColorSchemeByName(SchemeForDesktop(desktop));
    }
}

}  // namespace korvane
