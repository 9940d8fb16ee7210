// Windows' common colour and font dialogs (comdlg32): the request's colour, custom colours and font
// go in, the user's choice comes back.
#include "framework/platform/win32/windows_api.h"
#include <commdlg.h>

#include <algorithm>
#include <string>

#include "framework/core/colors.h"
#include "framework/core/strings.h"
#include "framework/graphics/font_files.h"
#include "framework/graphics/graphics.h"
#include "framework/platform/win32/win32_dialogs.h"

namespace korvane {

namespace {

int CALLBACK NoteFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

// Whether the system's font mapper knows the family (the dialog cannot start on one it lacks).
bool SystemHasFamily(const WideString& family) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    std::copy_n(family.begin(), std::min<std::size_t>(family.size(), LF_FACESIZE - 1), query.lfFaceName);
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(dc, &query, NoteFamily, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

}  // namespace

bool ShowWindowsColorDialog(void* owner, TColorDialogRequest& request) {
    COLORREF custom[16];
    for (int i = 0; i < 16; ++i) custom[i] = ColorToRGB(request.CustomColors[std::size_t(i)]);
    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = static_cast<HWND>(owner);
    cc.rgbResult = ColorToRGB(request.Color);
    cc.lpCustColors = custom;
    cc.Flags = CC_RGBINIT | CC_ANYCOLOR;
    const bool confirmed = ChooseColorW(&cc) != FALSE;
    // The custom colours the user kept stay, confirmed or not.
    for (int i = 0; i < 16; ++i) request.CustomColors[std::size_t(i)] = MakeTColor(custom[i] & 0xFFFFFF);
    if (confirmed) request.Color = MakeTColor(cc.rgbResult & 0xFFFFFF);
    return confirmed;
}

bool ShowWindowsFontDialog(void* owner, TFontDialogRequest& request) {
    TFont& font = request.Font;
    LOGFONTW lf{};
    lf.lfHeight = font.Height();  // both: negative for the character height in pixels
    lf.lfWeight = font.Style().Contains(fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = font.Style().Contains(fsItalic);
    lf.lfUnderline = font.Style().Contains(fsUnderline);
    lf.lfStrikeOut = font.Style().Contains(fsStrikeOut);
    lf.lfCharSet = DEFAULT_CHARSET;
    WideString face = AnsiToWide(font.Name());
    // Where Windows lacks the face ("Arial" under Wine), the dialog starts on the one drawn instead.
    if (!SystemHasFamily(face))
        if (const char* standIn = MetricCompatibleFamily(font.Name()); standIn && SystemHasFamily(Utf8ToWide(standIn)))
            face = Utf8ToWide(standIn);
    std::copy_n(face.begin(), std::min<std::size_t>(face.size(), LF_FACESIZE - 1), lf.lfFaceName);

    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = static_cast<HWND>(owner);
    cf.lpLogFont = &lf;
    cf.Flags = CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS;
    const bool effects = request.Options.Contains(fdEffects);
    if (effects) {
        cf.Flags |= CF_EFFECTS;
        cf.rgbColors = ColorToRGB(font.Color());
    }
    if (!ChooseFontW(&cf)) return false;

    font.SetName(WideToAnsi(std::u16string_view(reinterpret_cast<const char16_t*>(lf.lfFaceName))));
    if (lf.lfHeight != 0) font.SetHeight(lf.lfHeight);
    TFontStyles style;
    if (lf.lfWeight >= FW_SEMIBOLD) style << fsBold;
    if (lf.lfItalic) style << fsItalic;
    if (effects && lf.lfUnderline) style << fsUnderline;
    if (effects && lf.lfStrikeOut) style << fsStrikeOut;
    if (!effects) {
        // Without effects the dialog offers no underline or strike-out: the font keeps its own.
        if (font.Style().Contains(fsUnderline)) style << fsUnderline;
        if (font.Style().Contains(fsStrikeOut)) style << fsStrikeOut;
    }
    font.SetStyle(style);
    if (effects) font.SetColor(MakeTColor(cf.rgbColors & 0xFFFFFF));
    return true;
}

}  // namespace korvane
