#include "framework/core/colors.h"

#include <atomic>
#include <cctype>

#include "framework/core/color_schemes.h"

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

// Dark greys with light text, every pair of text and background at 4.5:1 or more. The button
// shadow is lighter than the face, not darker: disabled text and the frames of group boxes and
// status labels are drawn in it and must stay visible (3:1). The active caption is a light blue
// under black caption text, since the library also writes group box captions in it on the face.
constexpr TColorScheme kDark = {
    0x3A3A3A,  // 0 scroll bar
    0x1E1E1E,  // 1 background
    0xF0B46C,  // 2 active caption
    0x4A4A4A,  // 3 inactive caption
    0x2B2B2B,  // 4 menu
    0x262626,  // 5 window
    0xA0A0A0,  // 6 window frame
    0xE8E8E8,  // 7 menu text
    0xE8E8E8,  // 8 window text
    0x000000,  // 9 caption text
    0x3A3A3A,  // 10 active border
    0x3A3A3A,  // 11 inactive border
    0x202020,  // 12 application work space
    0xA8642A,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0x3C3C3C,  // 15 button face
    0x868686,  // 16 button shadow
    0x8C8C8C,  // 17 grey text
    0xE8E8E8,  // 18 button text
    0xD8D8D8,  // 19 inactive caption text
    0xB8B8B8,  // 20 button highlight
    0x101010,  // 21 3-D dark shadow
    0x8E8E8E,  // 22 3-D light
    0xF0F0F0,  // 23 info text
    0x3A4A50,  // 24 info background
    0x5A5A5A,  // 25 (unused index)
    0xF0B060,  // 26 hot light
    0xF8D0A0,  // 27 gradient active caption
    0x505050,  // 28 gradient inactive caption
    0xA8642A,  // 29 menu highlight
    0x2B2B2B,  // 30 menu bar
};

// White and bright colours on black, in the manner of the desktop's high-contrast themes; the
// active caption cyan under black caption text, readable as text on black too.
constexpr TColorScheme kHighContrast = {
    0x000000,  // 0 scroll bar
    0x000000,  // 1 background
    0xFFFF00,  // 2 active caption
    0x008000,  // 3 inactive caption
    0x000000,  // 4 menu
    0x000000,  // 5 window
    0xFFFFFF,  // 6 window frame
    0xFFFFFF,  // 7 menu text
    0xFFFFFF,  // 8 window text
    0x000000,  // 9 caption text
    0xFFFFFF,  // 10 active border
    0xFFFFFF,  // 11 inactive border
    0x000000,  // 12 application work space
    0xFFEB1A,  // 13 highlight
    0x000000,  // 14 highlight text
    0x000000,  // 15 button face
    0x808080,  // 16 button shadow
    0x3FF23F,  // 17 grey text
    0xFFFFFF,  // 18 button text
    0xFFFFFF,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0xFFFFFF,  // 21 3-D dark shadow
    0xC0C0C0,  // 22 3-D light
    0xFFFFFF,  // 23 info text
    0x000000,  // 24 info background
    0x000000,  // 25 (unused index)
    0x00FFFF,  // 26 hot light
    0xFFFF00,  // 27 gradient active caption
    0x008000,  // 28 gradient inactive caption
    0xFFEB1A,  // 29 menu highlight
    0x000000,  // 30 menu bar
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

namespace {

constexpr std::array<std::string_view, 3> kSchemeNames = {"Classic", "Dark", "High contrast"};
constexpr const TColorScheme* kNamedSchemes[] = {&kDefaultScheme, &kDark, &kHighContrast};

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

const std::array<std::string_view, 3>& ColorSchemeNames() { return kSchemeNames; }

const TColorScheme* FindColorScheme(std::string_view name) {
    for (std::size_t i = 0; i < kSchemeNames.size(); ++i)
        if (SameName(kSchemeNames[i], name)) return kNamedSchemes[i];
    return nullptr;
}

bool SetColorSchemeByName(std::string_view name) {
    const TColorScheme* scheme = FindColorScheme(name);
    if (scheme) SetColorScheme(scheme);
    return scheme != nullptr;
}

std::string_view ColorSchemeName() {
    const TColorScheme* scheme = gScheme.load(std::memory_order_acquire);
    for (std::size_t i = 0; i < kSchemeNames.size(); ++i)
        if (kNamedSchemes[i] == scheme) return kSchemeNames[i];
    return {};
}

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
