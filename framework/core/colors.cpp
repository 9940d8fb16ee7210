#include "framework/core/colors.h"

#include <atomic>

namespace korvane {

namespace {

// The classic grey desktop scheme.
constexpr TColorScheme kDefaultScheme = {
    0xC8C8C8,  // 0 scroll bar
    0xA56E3A,  // 1 background
    0x6A240A,  // 2 active caption
    0x808080,  // 3 inactive caption
    0xC8D0D4,  // 4 menu
    0xFFFFFF,  // 5 window
    0x000000,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0xC8D0D4,  // 10 active border
    0xC8D0D4,  // 11 inactive border
    0x808080,  // 12 application work space
    0x6A240A,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xC8D0D4,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xC8D0D4,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x404040,  // 21 3-D dark shadow
    0xC8D0D4,  // 22 3-D light
    0x000000,  // 23 info text
    0xE1FFFF,  // 24 info background
    0xB8B4B8,  // 25 (unused index)
    0x800000,  // 26 hot light
    0xF0CAA6,  // 27 gradient active caption
    0xC0C0C0,  // 28 gradient inactive caption
    0x6A240A,  // 29 menu highlight
    0xC8D0D4,  // 30 menu bar
};

std::atomic<const TColorScheme*> gScheme{&kDefaultScheme};
// A scheme may be changed in place and installed again: the serial, not the pointer, tells.
std::atomic<std::uint32_t> gSchemeSerial{0};

struct ColorName {
    TColor color;
    std::string_view name;
};

constexpr ColorName kNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
};

}  // namespace

const TColorScheme& DefaultColorScheme() { return kDefaultScheme; }

void SetColorScheme(const TColorScheme* scheme) {
    gScheme.store(scheme ? scheme : &kDefaultScheme, std::memory_order_release);
    gSchemeSerial.fetch_add(1, std::memory_order_acq_rel);
}

std::uint32_t ColorSchemeSerial() { return gSchemeSerial.load(std::memory_order_acquire); }

std::uint32_t ColorToRGB(TColor c) {
    if (IsSystemColor(c)) {
        std::uint32_t index = c & 0xFF;
        if (index < kSystemColorCount) return (*gScheme.load(std::memory_order_acquire))[index];
        return 0;
    }
    if (c == clNone || c == clDefault) return 0;
    return c & 0x00FFFFFF;
}

std::optional<TColor> IdentToColor(std::string_view ident) {
    for (const auto& n : kNames)
        if (n.name == ident) return n.color;
    return std::nullopt;
}

std::optional<std::string_view> ColorToIdent(TColor c) {
    for (const auto& n : kNames)
        if (n.color == c) return n.name;
    return std::nullopt;
}

}  // namespace korvane
