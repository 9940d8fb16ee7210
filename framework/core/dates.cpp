#include "framework/core/dates.h"

#include <algorithm>

namespace korvane {

namespace {

// Day 0 lies this many days after 1 March of year 0, the start of the shifted calendar below
// (a year that begins in March ends with its leap day, which keeps the month arithmetic linear).
constexpr int kEpochFromMarch0 = 693'899;

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, int& dayNumber) {
    if (year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month)) return false;
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;  // y >= 0 here
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    dayNumber = era * 146'097 + dayOfEra - kEpochFromMarch0;
    return true;
}

void DecodeDate(int dayNumber, int& year, int& month, int& day) {
    const int z = std::clamp(dayNumber, kMinDayNumber, kMaxDayNumber) + kEpochFromMarch0;  // >= 306
    const int era = z / 146'097;
    const int dayOfEra = z - era * 146'097;
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace korvane
