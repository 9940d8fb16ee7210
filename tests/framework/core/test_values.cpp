// Strings, colours and shortcuts.
#include <gtest/gtest.h>

#include "framework/core/colors.h"
#include "framework/core/keys.h"
#include "framework/core/strings.h"

using namespace korvane;

// Each byte in these checks becomes exactly one UTF-16 unit and comes back unchanged, so the
// narrow side is a single-byte code page and not a multibyte encoding.
TEST(Strings, NarrowIsWindows1252BothWays) {
    EXPECT_EQ(AnsiToWide("\x80\xE9\x9C\x41"), u"\u20AC\u00E9\u0153A");
    EXPECT_EQ(WideToAnsi(u"\u20AC\u00E9\u0153A"), "\x80\xE9\x9C\x41");
    // Characters the code page lacks become "?", a surrogate pair counting as one character.
    EXPECT_EQ(WideToAnsi(u"\u03A9x\U0001F600"), "?x?");
    // The five unassigned bytes survive a round trip.
    EXPECT_EQ(WideToAnsi(AnsiToWide("\x81\x8D\x8F\x90\x9D")), "\x81\x8D\x8F\x90\x9D");
}

TEST(Strings, Utf8RoundTripsEvenWhenMalformed) {
    EXPECT_EQ(Utf8ToWide("\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80"), u"\u00E9t\u00E9 \U0001F600");
    // Each input must come back byte for byte, including invalid and truncated sequences, so
    // decoding has to keep enough of each bad byte for WideToUtf8 to write it again; "ok" checks
    // that plain ASCII is untouched.
    for (std::string raw : {std::string("bad\xFF\xFEname"), std::string("\xC3"), std::string("\xED\xA0\x80"),
                            std::string("\xE2\x82"), std::string("ok")})
        EXPECT_EQ(WideToUtf8(Utf8ToWide(raw)), raw);
}

TEST(Colors, SystemColoursResolveThroughTheScheme) {
    EXPECT_EQ(ColorToRGB(clRed), 0x0000FFu);
    EXPECT_EQ(ColorToRGB(MakeTColor(0x024080FF)), 0x4080FFu);  // the top byte is not a colour
    EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFFu);
    TColorScheme scheme = DefaultColorScheme();
    // The scheme is indexed by the low byte of a system colour constant, so this overrides only
    // the entry clActiveCaption resolves through.
    scheme[clActiveCaption & 0xFF] = 0xC0C0C0;
    SetColorScheme(&scheme);
    EXPECT_EQ(ColorToRGB(clActiveCaption), 0xC0C0C0u);
    // The installed scheme stays in effect for later ColorToRGB calls, so it is removed before the
    // test ends; the next check shows that nullptr drops the override.
    SetColorScheme(nullptr);
    EXPECT_NE(ColorToRGB(clActiveCaption), 0xC0C0C0u);
    EXPECT_EQ(IdentToColor("clInfoBk"), clInfoBk);
    EXPECT_EQ(ColorToIdent(clGradientInactiveCaption), "clGradientInactiveCaption");
}

TEST(ShortCuts, TextBothWays) {
    struct Case {
        TShortCut value;
        const char* text;
    };
    for (Case c : {Case{0xC045, "Ctrl+Alt+E"}, Case{0xC043, "Ctrl+Alt+C"}, Case{scShift | (VK_F1 + 4), "Shift+F5"},
                   Case{VK_DELETE, "Del"}, Case{scCtrl | 'S', "Ctrl+S"}}) {
        EXPECT_EQ(ShortCutToText(c.value), c.text);
        EXPECT_EQ(TextToShortCut(c.text), c.value) << c.text;
    }
    // 49221 is 0xC045, the first case above, so the key code sits in the low byte ('E' is 0x45)
    // and Ctrl with Alt sets the high bits.
    EXPECT_EQ(ShortCut('E', TShiftState{ssCtrl, ssAlt}), 49221);
    EXPECT_EQ(ShortCutToText(0), "");
    // A modifier with no key after it and an unknown modifier name both give no shortcut at all,
    // not a partial one.
    EXPECT_EQ(TextToShortCut("Ctrl+"), std::nullopt);
    EXPECT_EQ(TextToShortCut("Hyper+E"), std::nullopt);
}
