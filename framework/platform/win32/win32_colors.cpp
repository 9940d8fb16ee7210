// The desktop's colours on Windows: the system colours as the user set them, high contrast or not.
#include "framework/platform/win32/windows_api.h"

#include "framework/platform/desktop_scheme.h"

namespace korvane {

TDesktopColors ReadDesktopColors(TColorScheme& system) {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    const bool high = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
                      (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
    // What the system does not report (an index it lacks gives black and no brush) comes from the
    // framework's scheme of the same kind.
    system = *FindColorScheme(high ? "High contrast" : "Classic");
    for (int i = 0; i < kSystemColorCount; ++i)
        if (GetSysColorBrush(i)) system[i] = GetSysColor(i) & 0x00FFFFFFu;
    return TDesktopColors::dcSystem;
}

}  // namespace korvane
