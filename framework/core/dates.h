// Calendar dates as day numbers: whole days counted from 30 December 1899 (day 0), the platform's
// date serial, so 1 January 1900 is day 2. The Gregorian calendar throughout: a year divisible by
// 4 is a leap year, except one divisible by 100 and not by 400.
#pragma once

namespace korvane {

// 1 January 0001 and 31 December 9999: the years a four-digit field holds.
inline constexpr int kMinDayNumber = -693'593;
inline constexpr int kMaxDayNumber = 2'958'465;

bool IsLeapYear(int year);
// 28 to 31; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);
// The day number of a real date of the years 1 to 9999; false (dayNumber untouched) for anything
// else (month 13, 31 April, 29 February of a common year).
bool TryEncodeDate(int year, int month, int day, int& dayNumber);
// The date a day number stands for; numbers outside [kMinDayNumber, kMaxDayNumber] are taken as
// the nearest end of that range.
void DecodeDate(int dayNumber, int& year, int& month, int& day);

}  // namespace korvane
