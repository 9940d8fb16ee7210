// Colours: 0x00BBGGRR direct, 0x80000000 + index for a system colour resolved through a scheme.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/core/win32_names_begin.h"

namespace korvane {

enum TColor : std::uint32_t {};

constexpr TColor MakeTColor(std::uint32_t v) { return static_cast<TColor>(v); }
constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return MakeTColor(r | (g << 8) | (std::uint32_t(b) << 16));
}
constexpr std::uint8_t GetRValue(std::uint32_t c) { return c & 0xFF; }
constexpr std::uint8_t GetGValue(std::uint32_t c) { return (c >> 8) & 0xFF; }
constexpr std::uint8_t GetBValue(std::uint32_t c) { return (c >> 16) & 0xFF; }

constexpr std::uint32_t kSystemColorFlag = 0x80000000u;
constexpr TColor SystemColor(int index) { return MakeTColor(kSystemColorFlag | std::uint32_t(index)); }
constexpr bool IsSystemColor(TColor c) { return (c & kSystemColorFlag) != 0; }

// System colour indices of the desktop platform.
constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clHotLight = SystemColor(26);
constexpr TColor clGradientActiveCaption = SystemColor(27);
constexpr TColor clGradientInactiveCaption = SystemColor(28);
constexpr TColor clMenuHighlight = SystemColor(29);
constexpr TColor clMenuBar = SystemColor(30);
constexpr int kSystemColorCount = 31;

constexpr TColor clBlack = MakeTColor(0x000000);
constexpr TColor clMaroon = MakeTColor(0x000080);
constexpr TColor clGreen = MakeTColor(0x008000);
constexpr TColor clOlive = MakeTColor(0x008080);
constexpr TColor clNavy = MakeTColor(0x800000);
constexpr TColor clPurple = MakeTColor(0x800080);
constexpr TColor clTeal = MakeTColor(0x808000);
constexpr TColor clGray = MakeTColor(0x808080);
constexpr TColor clSilver = MakeTColor(0xC0C0C0);
constexpr TColor clRed = MakeTColor(0x0000FF);
constexpr TColor clLime = MakeTColor(0x00FF00);
constexpr TColor clYellow = MakeTColor(0x00FFFF);
constexpr TColor clBlue = MakeTColor(0xFF0000);
constexpr TColor clFuchsia = MakeTColor(0xFF00FF);
constexpr TColor clAqua = MakeTColor(0xFFFF00);
constexpr TColor clWhite = MakeTColor(0xFFFFFF);
constexpr TColor clNone = MakeTColor(0x1FFFFFFF);
constexpr TColor clDefault = MakeTColor(0x20000000);

// RGB values (0x00BBGGRR) of every system colour.
using TColorScheme = std::array<std::uint32_t, kSystemColorCount>;

// The classic desktop scheme the framework ships with.
const TColorScheme& DefaultColorScheme();
// Replaces the scheme in force (tests use this to reach every colour branch); nullptr restores
// the default. Call from the user-interface thread only.
void SetColorScheme(const TColorScheme* scheme);
// Changes with every SetColorScheme call: what keeps system colours resolved compares it with the
// serial it resolved them under, and resolves them again when the two differ.
std::uint32_t ColorSchemeSerial();

// Resolves a system colour through the scheme in force; direct colours come back unchanged
// (the top byte cleared).
std::uint32_t ColorToRGB(TColor c);

// Names used in form files: "clRed", "clBtnFace", ...
std::optional<TColor> IdentToColor(std::string_view ident);
std::optional<std::string_view> ColorToIdent(TColor c);

}  // namespace korvane

#include "framework/core/win32_names_end.h"
