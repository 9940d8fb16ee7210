// Time value text formats: rendering and reading templates, the split/build operations, and the
// defined results outside the supported range.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "components/edits/Zredittime.h"

using namespace korvane;

namespace {

using T = TZREditTime;

constexpr std::int64_t kSample = 3'723'456'789;  // 1 h 02 min 03.456789 s

// Restores the class-wide separators whatever a test did to them.
class TimeFormat : public ::testing::Test {
protected:
    void TearDown() override { T::SetDefaultTimeSeparator("h:."); }
};

struct Rendering {
    std::int64_t value;
    const char* tmpl;
    const char* full;     // blankZero false
    const char* blanked;  // blankZero true
    std::int64_t readBack;  // what either text reads back as with the same template
};

// '_' stands for one space.
std::string Spaces(const char* s) {
    std::string r(s);
    for (char& c : r)
        if (c == '_') c = ' ';
    return r;
}

const Rendering kRenderings[] = {
    // 1 h 02 min 03.456789 s through every template.
    {kSample, "HHHH", "0001", "___1", 3'600'000'000},
    {kSample, "HHMM", "01h02", "_1h02", 3'720'000'000},
    {kSample, "HHMMSS", "01h02:03", "_1h02:03", 3'723'000'000},
    {kSample, "HHMMSSd", "01h02:03.4", "_1h02:03.4", 3'723'400'000},
    {kSample, "HHMMSSdcm", "01h02:03.456", "_1h02:03.456", 3'723'456'000},
    {kSample, "HHMMSSdcmxx", "01h02:03.45678", "_1h02:03.45678", 3'723'456'780},
    {kSample, "HHMMSSdcmxxx", "01h02:03.456789", "_1h02:03.456789", 3'723'456'789},
    {kSample, "MMSSdcm", "02:03.456", "02:03.456", 123'456'000},
    {kSample, "SSSSdcm", "3723.456", "3723.456", 3'723'456'000},
    {kSample, "SSdcm", "23.456", "23.456", 23'456'000},
    {kSample, "Sdcm", "3.456", "3.456", 3'456'000},
    {kSample, "+SSdcm", "+03.456", "+03.456", 3'456'000},
    {kSample, "0.dcm", "0.456", "0.456", 456'000},
    // Other values.
    {0, "HHMMSSdcm", "00h00:00.000", "____________", 0},
    {5'123'000, "HHMMSSdcm", "00h00:05.123", "_______5.123", 5'123'000},
    {-5'123'000, "+HHMMSSdcm", "-00h00:05.123", "-_______5.123", -5'123'000},
    {-5'123'000, "HHMMSSdcm", "00h00:05.123", "_______5.123", 5'123'000},
    {62'500'000, "HHMMSSd", "00h01:02.5", "____1:02.5", 62'500'000},
    {30'000'000, "HHMM", "00h00", "____0", 0},
    {360'000'000'000, "HHMMSS", "00h00:00", "00h00:00", 0},
};

TEST_F(TimeFormat, RendersBothTablesAndReadsEveryTextBack) {
    for (const Rendering& r : kRenderings) {
        SCOPED_TRACE(std::string(r.tmpl) + " value " + std::to_string(r.value));
        const std::string full = Spaces(r.full), blanked = Spaces(r.blanked);
        EXPECT_EQ(T::TimeToString64(r.value, r.tmpl, false), full);
        EXPECT_EQ(T::TimeToString64(r.value, r.tmpl, true), blanked);
        EXPECT_EQ(T::StringToTime64(full, r.tmpl), r.readBack);
        EXPECT_EQ(T::StringToTime64(blanked, r.tmpl), r.readBack);
    }
}

TEST_F(TimeFormat, BlankZeroGivesOnlySpacesAsLongAsTheExpandedTemplate) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"HHMMSSdcm", 12}, {"HHMMSSdcmxxx", 15}, {"SSdcm", 6}, {"0.dcm", 5}, {"HH", 2}, {"+HHMM", 6}, {"", 0}};
    for (auto [tmpl, length] : cases) {
        EXPECT_EQ(T::TimeToString64(0, tmpl, true), std::string(length, ' ')) << tmpl;
        EXPECT_EQ(T::TimeToString64(0, tmpl, false).size(), length) << tmpl;
    }
}

TEST_F(TimeFormat, BlankZeroBlanksLeadingFieldsWithTheirSeparators) {
    // Hours blank with their separator; the first shown field is space-padded, later ones zero-padded.
    EXPECT_EQ(T::TimeToString64(5'123'000, "HHMMSSdcm", true), "       5.123");
    EXPECT_EQ(T::TimeToString64(65'000'000, "HHMMSS", true), "    1:05");
    // Hours shown: everything after them is zero-padded.
    EXPECT_EQ(T::TimeToString64(3'600'000'000, "HHMMSS", true), " 1h00:00");
    // A field that ends the template is always shown.
    EXPECT_EQ(T::TimeToString64(30'000'000, "HHMM", true), "    0");
    EXPECT_EQ(T::TimeToString64(30'000'000, "HH", true), " 0");
    // Not zero, so not blanked, even though every shown digit is.
    EXPECT_EQ(T::TimeToString64(500, "HHMMSSdcm", true), "       0.000");
}

TEST_F(TimeFormat, TemplateStartingWithSecondsCountsAllWholeSeconds) {
    EXPECT_EQ(T::TimeToString64(3'723'000'000, "SSSS", false), "3723");
    EXPECT_EQ(T::TimeToString64(123'000'000, "SSdcm", false), "23.000");
    EXPECT_EQ(T::TimeToString64(3'723'000'000, "SSSSSS", true), "  3723");
    // Read back, seconds above 59 fold into minutes and hours.
    EXPECT_EQ(T::StringToTime64("3723", "SSSS"), 3'723'000'000);
}

TEST_F(TimeFormat, SignShowsOnlyThroughPlus) {
    EXPECT_EQ(T::TimeToString64(0, "+SSdcm", false), "+00.000");
    EXPECT_EQ(T::TimeToString64(1'000'000, "+SSdcm", true), "+ 1.000");
    EXPECT_EQ(T::TimeToString64(-1'000'000, "+SSdcm", false), "-01.000");
    EXPECT_EQ(T::StringToTime64("-01.000", "+SSdcm"), -1'000'000);
    EXPECT_EQ(T::StringToTime64("+01.000", "+SSdcm"), 1'000'000);
    EXPECT_EQ(T::StringToTime64("-01.000", "SSdcm"), 1'000'000);  // no "+": the "-" is a literal under no field
}

TEST_F(TimeFormat, FinerDigitsAreCutNeverRounded) {
    EXPECT_EQ(T::TimeToString64(1'999'999, "HHMMSSd", false), "00h00:01.9");
    EXPECT_EQ(T::TimeToString64(1'999'999, "HHMMSSdcm", false), "00h00:01.999");
    EXPECT_EQ(T::TimeToString64(-1'999'999, "+SSdcm", false), "-01.999");
}

TEST_F(TimeFormat, MicrosecondRunsOfOneTwoAndThreeLetters) {
    const struct {
        const char* tmpl;
        const char* text;
        std::int64_t readBack;
    } cases[] = {
        {"Sdcmx", "1.2345", 1'234'500},
        {"Sdcmxx", "1.23456", 1'234'560},
        {"Sdcmxxx", "1.234567", 1'234'567},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(T::TimeToString64(1'234'567, c.tmpl, false), c.text) << c.tmpl;
        EXPECT_EQ(T::StringToTime64(c.text, c.tmpl), c.readBack) << c.tmpl;
    }
    // Leading zeros of the microseconds count: 7 us is 007.
    EXPECT_EQ(T::TimeToString64(7, "Sdcmxx", false), "0.00000");
    EXPECT_EQ(T::TimeToString64(7, "Sdcmxxx", false), "0.000007");
}

TEST_F(TimeFormat, SeparatorChangeAppliesToLaterRenderingsAndTextsStillReadBack) {
    T::SetDefaultTimeSeparator("h:");  // not 3 characters: ignored
    EXPECT_EQ(T::DefaultSeparator(), "h:.");
    T::SetDefaultTimeSeparator("h:.;");
    EXPECT_EQ(T::DefaultSeparator(), "h:.");
    T::SetDefaultTimeSeparator(" :,");
    EXPECT_EQ(T::DefaultSeparator(), " :,");
    EXPECT_EQ(T::TimeToString64(kSample, "HHMMSSdcm", false), "01 02:03,456");
    EXPECT_EQ(T::StringToTime64("01 02:03,456", "HHMMSSdcm"), 3'723'456'000);
    // Separators are not checked when reading.
    EXPECT_EQ(T::StringToTime64("01h02:03.456", "HHMMSSdcm"), 3'723'456'000);
}

TEST_F(TimeFormat, UnreadablePiecesCountAsZero) {
    const struct {
        const char* text;
        std::int64_t value;
    } cases[] = {
        {"", 0},
        {"garbage", 0},
        {"0a:00:05.123", 5'123'000},   // hours malformed, the rest reads
        {"01h0 :05.123", 3'605'123'000},  // trailing space in minutes: malformed
        {"01h02:03.4x6", 3'723'406'000},  // one unreadable digit
        {"3.456", 3'456'000},             // too short: read right-aligned
        {"9901h02:03.456", 3'723'456'000},  // too long: the extra digits stand under no field
    };
    for (const auto& c : cases) EXPECT_EQ(T::StringToTime64(c.text, "HHMMSSdcm"), c.value) << c.text;
    EXPECT_EQ(T::StringToTime64("12:34", "literal"), 0);
    EXPECT_EQ(T::TimeToString64(kSample, "literal", false), "literal");
}

TEST_F(TimeFormat, SplitAndBuild) {
    int h, m, s, ms, us;
    T::DecodeTime64(kSample, h, m, s, ms, us);
    EXPECT_EQ((std::vector<int>{h, m, s, ms, us}), (std::vector<int>{1, 2, 3, 456, 789}));
    EXPECT_EQ(T::MakeTime64(1, 2, 3, 456, 789), kSample);
    EXPECT_EQ(T::MakeTime64(100, 0, 0, 0, 0), 360'000'000'000);  // no day wrap
    T::DecodeTime64(-kSample, h, m, s, ms, us);  // truncation toward zero: every part negative
    EXPECT_EQ((std::vector<int>{h, m, s, ms, us}), (std::vector<int>{-1, -2, -3, -456, -789}));

    T::DecodeTime(3'723'456, h, m, s, ms);
    EXPECT_EQ((std::vector<int>{h, m, s, ms}), (std::vector<int>{1, 2, 3, 456}));
    EXPECT_EQ(T::MakeTime(1, 2, 3, 456), 3'723'456);
    EXPECT_EQ(T::Time64ToTime(kSample), 3'723'456);
    EXPECT_EQ(T::Time64ToTime(-1'999), -1);  // toward zero
    EXPECT_EQ(T::TimeToTime64(-3'723'456), -3'723'456'000);
}

TEST_F(TimeFormat, OutOfRangeValuesGiveDefinedResults) {
    // Whole seconds beyond 32 bits are clamped to the largest supported magnitude.
    const std::int64_t limit = std::int64_t{INT_MAX} * 1'000'000 + 999'999;
    for (std::int64_t v : {limit, limit + 1, INT64_MAX}) {
        EXPECT_EQ(T::TimeToString64(v, "+HHHHHHMMSSdcmxxx", false), "+596523h14:07.999999") << v;
        EXPECT_EQ(T::TimeToString64(-v, "+HHHHHHMMSSdcmxxx", false), "-596523h14:07.999999") << v;
    }
    EXPECT_EQ(T::TimeToString64(INT64_MIN, "+HHHHHHMMSSdcmxxx", false), "-596523h14:07.999999");
    EXPECT_EQ(T::TimeToString64(INT64_MIN, "SSSSSSSSSSSS", false), "002147483647");
    int h, m, s, ms, us;
    T::DecodeTime64(INT64_MIN, h, m, s, ms, us);
    EXPECT_EQ((std::vector<int>{h, m, s, ms, us}), (std::vector<int>{-596523, -14, -7, -999, -999}));

    // Built exactly in 64 bits, never wrapped at 32.
    EXPECT_EQ(T::MakeTime64(1'000'000, 0, 0, 0, 0), 3'600'000'000'000'000);
    EXPECT_EQ(T::MakeTime64(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX),
              ((std::int64_t{INT_MAX} * 3661) * 1000 + INT_MAX) * 1000 + INT_MAX);
    EXPECT_EQ(T::MakeTime64(INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN),
              ((std::int64_t{INT_MIN} * 3661) * 1000 + INT_MIN) * 1000 + INT_MIN);
    // The 32-bit forms saturate.
    EXPECT_EQ(T::MakeTime(INT_MAX, 0, 0, 0), INT_MAX);
    EXPECT_EQ(T::MakeTime(INT_MIN, 0, 0, 0), INT_MIN);
    EXPECT_EQ(T::Time64ToTime(INT64_MAX), INT_MAX);
    EXPECT_EQ(T::Time64ToTime(INT64_MIN), INT_MIN);
    T::DecodeTime(INT_MIN, h, m, s, ms);
    EXPECT_EQ((std::vector<int>{h, m, s, ms}), (std::vector<int>{-596, -31, -23, -648}));

    // Fields beyond 32 bits read as 0; the widest that fit are taken exactly.
    EXPECT_EQ(T::StringToTime64("2147483648", "HHHHHHHHHH"), 0);
    EXPECT_EQ(T::StringToTime64("-2147483649", "HHHHHHHHHHH"), 0);
    EXPECT_EQ(T::StringToTime64("2147483647", "HHHHHHHHHH"), std::int64_t{INT_MAX} * 3'600'000'000);
    EXPECT_EQ(T::StringToTime64("-2147483648", "HHHHHHHHHHH"), std::int64_t{INT_MIN} * 3'600'000'000);
    const char* widest = "+HHHHHHHHHHHMMMMMMMMMMMSSSSSSSSSSS";
    EXPECT_EQ(T::StringToTime64("+-2147483648h-2147483648:-2147483648", widest), std::int64_t{INT_MIN} * 3661 * 1'000'000);
    EXPECT_EQ(T::StringToTime64("--2147483648h-2147483648:-2147483648", widest), -std::int64_t{INT_MIN} * 3661 * 1'000'000);
}

TEST_F(TimeFormat, WideMicrosecondRunsKeepTheLengthAndAreNotRead) {
    EXPECT_EQ(T::TimeToString64(1'234'567, "Sdcmxxxxx", false), "1.23456700");
    EXPECT_EQ(T::StringToTime64("1.23456700", "Sdcmxxxxx"), 1'234'000);
}

}  // namespace
