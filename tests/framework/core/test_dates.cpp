// Day numbers and calendar dates: the serial's fixed points, the Gregorian leap rule, and the two
// directions agreeing on every day of the years 1 to 9999.
#include <gtest/gtest.h>

#include "framework/core/dates.h"

using namespace korvane;

namespace {

// Day 0 is 1899-12-30. For 1900-03-01 = 61: 1900-01-01 is 2, so January takes 2 to 32, February of
// the non-leap 1900 takes 33 to 60, and March 1 is 61.
TEST(Dates, FixedPointsOfTheSerial) {
    const struct {
        int year, month, day, number;
    } cases[] = {
        {1899, 12, 30, 0},     {1899, 12, 31, 1},      {1900, 1, 1, 2},         {1900, 3, 1, 61},
        {2015, 12, 25, 42363}, {2016, 2, 29, 42429},   {2000, 2, 29, 36585},    {1, 1, 1, kMinDayNumber},
        {9999, 12, 31, kMaxDayNumber},
    };
    for (const auto& c : cases) {
        int number = -1;
        ASSERT_TRUE(TryEncodeDate(c.year, c.month, c.day, number)) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(number, c.number) << c.year << "-" << c.month << "-" << c.day;
        int y, m, d;
        DecodeDate(c.number, y, m, d);
        // Year, month and day packed into one number such as 20160229, so a failure shows the
        // whole date at once.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.year * 10000 + c.month * 100 + c.day) << c.number;
    }
}

// Leap every fourth year except century years not divisible by 400: 1900 and 2100 are not leap,
// 2000 and 2400 are, and 29 February encodes only in leap years.
TEST(Dates, LeapYearsByTheGregorianRule) {
    const struct {
        int year;
        bool leap;
    } cases[] = {{1900, false}, {2000, true}, {2015, false}, {2016, true}, {2100, false}, {2400, true}, {4, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
        int number = 0;
        EXPECT_EQ(TryEncodeDate(c.year, 2, 29, number), c.leap) << c.year;
    }
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) EXPECT_EQ(DaysInMonth(2015, month), lengths[month - 1]) << month;
}

TEST(Dates, ImpossibleDatesAreRefusedAndLeaveTheNumber) {
    const int cases[][3] = {{2015, 4, 31}, {2015, 13, 1}, {2015, 0, 1}, {2015, 1, 0}, {2015, 1, 32},
                            {0, 1, 1},     {10000, 1, 1}, {-5, 1, 1}};
    for (const auto& c : cases) {
        // Preset so the check after each refusal shows the output was left as it was.
        int number = 12345;
        EXPECT_FALSE(TryEncodeDate(c[0], c[1], c[2], number)) << c[0] << "-" << c[1] << "-" << c[2];
        EXPECT_EQ(number, 12345);
    }
}

TEST(Dates, EveryDayOfTheRangeGoesBothWaysAndFollowsTheDayBefore) {
    int py, pm, pd;
    DecodeDate(kMinDayNumber, py, pm, pd);
    for (int n = kMinDayNumber + 1; n <= kMaxDayNumber; ++n) {
        int y, m, d;
        DecodeDate(n, y, m, d);
        // The next calendar day of the one before.
        const bool sameMonth = pd < DaysInMonth(py, pm);
        // The expected date is the day after the previous one: after 2015-12-31, pd equals the
        // month's 31 days, so sameMonth is false and pm is 12, giving 2016-01-01. ASSERT stops at
        // the first wrong day instead of reporting every later one.
        const int ey = !sameMonth && pm == 12 ? py + 1 : py;
        const int em = sameMonth ? pm : pm == 12 ? 1 : pm + 1;
        const int ed = sameMonth ? pd + 1 : 1;
        ASSERT_TRUE(y == ey && m == em && d == ed) << n << ": " << y << "-" << m << "-" << d;
        int back = 0;
        ASSERT_TRUE(TryEncodeDate(y, m, d, back));
        ASSERT_EQ(back, n);
        py = y, pm = m, pd = d;
    }
}

TEST(Dates, NumbersOutsideTheRangeDecodeAsItsEnds) {
    int y, m, d;
    DecodeDate(kMaxDayNumber + 1, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 99991231);
    DecodeDate(2147483647, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 99991231);
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit in int; numbers
    // below the range decode as 0001-01-01, packed 10101.
    DecodeDate(-2147483647 - 1, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 10101);
}

}  // namespace
