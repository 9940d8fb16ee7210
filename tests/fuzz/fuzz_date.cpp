// The date edit's text reader and writer over arbitrary input: no crash ever; the slot order of
// any short date format is a permutation of 1, 2, 3; the reader agrees with a plain reading of
// the three fixed character ranges and a day count of its own; and every day number's text is
// ten characters that read back as the day (0 before 1900), with the nearest end of the range
// standing for numbers beyond it.
//
// Input: byte 0 picks the format (0 to 2 the three usual ones, otherwise the format is the text
// up to its first NUL), byte 1 the separator, bytes 2 to 5 a day number (little endian), then the
// text, one character per byte.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "components/edits/Zreditdate.h"
#include "framework/core/dates.h"

using namespace korvane;

namespace {

using TSlots = TZREditDate::TSlotOrder;

// Days from 30 December 1899 counted the long way: whole years before, then whole months.
int ReferenceDayNumber(int year, int month, int day) {
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    static const int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int y = year - 1;
    const int days = y * 365 + y / 4 - y / 100 + y / 400 + kBefore[month - 1] + (leap && month > 2 ? 1 : 0) + day;
    return days - 693'594;
}

bool ReferenceValid(int year, int month, int day) {
    if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    static const int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return day <= kLength[month - 1] + (leap && month == 2 ? 1 : 0);
}

// Spaces, a sign, digits; anything else 0.
int ReferenceField(const std::u16string& s) {
    std::string narrow;
    for (char16_t c : s) {
        if (c > 127) return 0;
        narrow += static_cast<char>(c);
    }
    std::size_t i = narrow.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (narrow[i] == '+' || narrow[i] == '-') negative = narrow[i++] == '-';
    if (i == narrow.size() || narrow.find_first_not_of("0123456789", i) != std::string::npos) return 0;
    const int v = std::atoi(narrow.c_str() + i);
    return negative ? -v : v;
}

int ReferenceRead(const std::u16string& text, const TSlots& slots) {
    if (text.size() != 10) return 0;
    // The year's slot takes four characters, the others two, a separator after each of the first two.
    int values[3], at = 0;
    for (int slot = 1; slot <= 3; ++slot) {
        const int width = slots[2] == slot ? 4 : 2;
        values[slot - 1] = ReferenceField(text.substr(at, width));
        at += width + 1;
    }
    const int day = values[slots[0] - 1], month = values[slots[1] - 1], year = values[slots[2] - 1];
    return ReferenceValid(year, month, day) ? ReferenceDayNumber(year, month, day) : 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 6) return 0;
    const char16_t separator = data[1] == 0 ? u'/' : data[1];
    std::int32_t dayNumber;
    std::memcpy(&dayNumber, data + 2, 4);
    std::u16string text;
    for (std::size_t i = 6; i < size; ++i) text += static_cast<char16_t>(data[i]);

    static const char16_t* const kFormats[] = {u"dd/MM/yyyy", u"M/d/yyyy", u"yyyy-MM-dd"};
    std::u16string format;
    if (data[0] < 3) {
        format = kFormats[data[0]];
    } else {
        format = text.substr(0, text.find(u'\0'));
        if (format.size() < text.size()) text.erase(0, format.size() + 1);
    }
    const TSlots slots = TZREditDate::SlotOrderOf(format);
    if (slots[0] + slots[1] + slots[2] != 6 || slots[0] * slots[1] * slots[2] != 6) std::abort();

    bool valid = false;
    const int read = TZREditDate::TextToDate(text, slots, valid);
    if (read != ReferenceRead(text, slots)) std::abort();
    if (valid != (text.size() != 10 || read != 0)) std::abort();

    if (dayNumber >= 1) {
        const std::u16string written = TZREditDate::DateToText(dayNumber, slots, separator);
        if (written.size() != 10) std::abort();
        const int shown = dayNumber > kMaxDayNumber ? kMaxDayNumber : dayNumber;
        bool ok = false;
        // The separators' places are never read, whatever character stands there.
        if (TZREditDate::TextToDate(written, slots, ok) != (shown >= 2 ? shown : 0)) std::abort();
        if (TZREditDate::ZeroText(slots, separator).size() != 10) std::abort();
    }
    return 0;
}
