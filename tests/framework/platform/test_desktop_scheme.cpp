// The framework's named colour schemes, and the scheme a program starts in: the one KORVANE_SCHEME
// pins, else the desktop's preference, else the classic one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "framework/platform/desktop_scheme.h"

using namespace korvane;

namespace {

// Sets an environment variable for one test, putting back what was there.
class EnvironmentVariable {
public:
    // The old value is taken before anything is overwritten. The optional tells "unset" apart from
    // "set to empty".
    EnvironmentVariable(const char* name, const char* value) : FName(name) {
        if (const char* old = std::getenv(name)) FOld = old;
        Set(value);
    }
    // The old value is put back, or the variable is removed if it had none.
    ~EnvironmentVariable() { Set(FOld ? FOld->c_str() : nullptr); }

private:
    void Set(const char* value) {
#ifdef _WIN32
        // An empty value stands for removal here.
        _putenv_s(FName, value ? value : "");
#else
        if (value)
            setenv(FName, value, 1);
        else
            unsetenv(FName);
#endif
    }
    // Only the pointer is kept, so the name string must outlive the object. String literals do.
    const char* FName;
    std::optional<std::string> FOld;
};

class ColorSchemes : public ::testing::Test {
protected:
    void TearDown() override { SetColorScheme(nullptr); }
};

TEST_F(ColorSchemes, NamedSchemesAreFoundWhateverTheCase) {
    ASSERT_EQ(ColorSchemeNames().size(), 3u);
    EXPECT_EQ(ColorSchemeNames()[0], "Classic");
    struct Case {
        const char* name;
        const TColorScheme* found;
    };
    // Lookup ignores case but not spelling: a hyphen, a trailing space or an empty name each find
    // nothing.
    const Case cases[] = {
        {"Classic", &DefaultColorScheme()},
        {"classic", &DefaultColorScheme()},
        {"DARK", FindColorScheme("Dark")},
        {"high CONTRAST", FindColorScheme("High contrast")},
        {"high-contrast", nullptr},
        {"Dark ", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(FindColorScheme(c.name), c.found) << c.name;
    // Three different schemes, the dark one dark.
    const TColorScheme *dark = FindColorScheme("Dark"), *contrast = FindColorScheme("High contrast");
    ASSERT_TRUE(dark && contrast);
    EXPECT_NE(*dark, DefaultColorScheme());
    EXPECT_NE(*contrast, *dark);
    EXPECT_LT((*dark)[15] & 0xFF, 0x80u);  // the button face
}

TEST_F(ColorSchemes, InstallingByNameChangesTheColoursAndAnUnknownNameNothing) {
    ASSERT_TRUE(SetColorSchemeByName("dark"));
    EXPECT_EQ(ColorSchemeName(), "Dark");
    EXPECT_EQ(ColorToRGB(clBtnFace), (*FindColorScheme("Dark"))[15]);
    // The serial is kept to show that an unknown name changes nothing, not even the counter.
    const std::uint32_t serial = ColorSchemeSerial();
    EXPECT_FALSE(SetColorSchemeByName("Solarized"));
    EXPECT_EQ(ColorSchemeName(), "Dark");
    EXPECT_EQ(ColorSchemeSerial(), serial);
    TColorScheme own = DefaultColorScheme();
    own[15] = 0x123456;
    SetColorScheme(&own);
    // A scheme that is not in the named list has an empty name.
    EXPECT_EQ(ColorSchemeName(), "");
    SetColorScheme(nullptr);
    EXPECT_EQ(ColorSchemeName(), "Classic");
}

TEST_F(ColorSchemes, DesktopPreferencesMapToTheFrameworksSchemes) {
    EXPECT_EQ(SchemeForDesktop(TDesktopColors::dcUnknown), "Classic");
    EXPECT_EQ(SchemeForDesktop(TDesktopColors::dcLight), "Classic");
    EXPECT_EQ(SchemeForDesktop(TDesktopColors::dcDark), "Dark");
    EXPECT_EQ(SchemeForDesktop(TDesktopColors::dcHighContrast), "High contrast");
}

TEST_F(ColorSchemes, APinnedSchemeWinsOverTheDesktop) {
    const std::pair<const char*, const char*> cases[] = {
        {"dark", "Dark"}, {"High Contrast", "High contrast"}, {"CLASSIC", "Classic"}};
    for (const auto& [pinned, installed] : cases) {
        EnvironmentVariable pin("KORVANE_SCHEME", pinned);
        // A different scheme is installed first, so the expected one can only come from
        // FollowDesktopColorScheme.
        SetColorSchemeByName(installed == std::string("Dark") ? "Classic" : "Dark");
        FollowDesktopColorScheme();
        EXPECT_EQ(ColorSchemeName(), installed) << pinned;
    }
}

#ifndef _WIN32
// Without a session bus, or with one nobody answers on, the desktop says nothing: classic, and an
// unknown pinned name is no scheme either.
TEST_F(ColorSchemes, WithoutASessionBusTheProgramStartsClassic) {
    // The unknown pinned name is passed over, so the desktop's answer decides.
    EnvironmentVariable pin("KORVANE_SCHEME", "Solarized");
    // There are two cases: no bus address at all, and an address naming a socket that does not
    // exist.
    for (const char* address : {static_cast<const char*>(nullptr), "unix:path=/nonexistent/korvane-bus"}) {
        EnvironmentVariable bus("DBUS_SESSION_BUS_ADDRESS", address);
        SetColorSchemeByName("Dark");
        FollowDesktopColorScheme();
        EXPECT_EQ(ColorSchemeName(), "Classic") << (address ? address : "no address");
    }
}
#endif

}  // namespace
