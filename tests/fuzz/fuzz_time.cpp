// Both time conversions over arbitrary (value, template, text): no crash and no undefined
// behaviour ever; both agree with a plain, slow transcription of the rules (string inserts,
// replaces and deletions); every rendering is as long as the expanded template; and a rendering
// read back and rendered again settles after one round when the fields stand in the supported order.
//
// Input: 8 bytes value (little endian), 1 flag byte (bit 0 blankZero, bit 1 three separator bytes
// follow), then the template and the text separated by the first NUL byte.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "components/edits/Zredittime.h"

using namespace korvane;

namespace {

using T = TZREditTime;

constexpr auto npos = std::string::npos;

// Inserts separator[0], [1] and [2] after the last H, M and S unless that letter ends the
// template, and returns which one ends it (1 H, 2 M, 3 S, 0 none). With "h:." the template
// "HHMMSS" becomes "HHhMM:SS" and 3 is returned.
int Expand(std::string& t, std::string_view separator) {
    int mark = 0;
    const char letters[3] = {'H', 'M', 'S'};
    for (int k = 0; k < 3; ++k) {
        const std::size_t p = t.rfind(letters[k]);
        if (p == npos) continue;
        if (p + 1 == t.size()) mark = k + 1;
        else t.insert(p + 1, 1, separator[k]);
    }
    return mark;
}

// Overwrites each field's run in place with a string of equal width, so the result keeps the
// expanded template's length.
std::string ReferenceFormat(std::int64_t value, std::string t, bool blankZero, std::string_view separator) {
    const std::int64_t limit = std::int64_t{2147483647} * 1'000'000 + 999'999;
    const bool negative = value < 0;
    // Clamping before negation means a value below -limit, even the most negative int64, is never
    // negated.
    const std::int64_t magnitude = negative ? (value < -limit ? limit : -value) : std::min(value, limit);
    int h, m, s, ms, us;
    T::DecodeTime64(magnitude, h, m, s, ms, us);
    // A template starting with S shows everything as seconds: 1 h 2 min 3 s gives s = 3723.
    if (!t.empty() && t[0] == 'S') {
        s += m * 60 + h * 3600;
        m = h = 0;
    }
    const int mark = Expand(t, separator);
    if (blankZero && value == 0) return std::string(t.size(), ' ');
    // A run spans the letter's first to last occurrence. Hidden, it is blanked together with the
    // separator after it; shown, it keeps the lowest width digits and pads on the left, so 125 in
    // a two-wide run gives "25".
    const auto field = [&](char letter, int n, bool shown, char pad) {
        const std::size_t first = t.find(letter);
        if (first == npos) return;
        const std::size_t width = t.rfind(letter) - first + 1;
        if (!shown) {
            t.replace(first, width + 1, std::string(width + 1, ' '));
            return;
        }
        std::string digits = std::to_string(n);
        if (digits.size() > width) digits = digits.substr(digits.size() - width);
        t.replace(first, width, std::string(width - digits.size(), pad) + digits);
    };
    // With blankZero a leading zero field hides unless it ends the template, and fields after the
    // first nonzero one pad with zeros.
    field('H', h, !blankZero || h != 0 || mark == 1, blankZero ? ' ' : '0');
    field('M', m, !blankZero || h != 0 || m != 0 || mark == 2, !blankZero || h != 0 ? '0' : ' ');
    field('S', s, true, !blankZero || h != 0 || m != 0 ? '0' : ' ');
    const auto digit = [&](char letter, int d) {
        if (const std::size_t p = t.find(letter); p != npos) t[p] = char('0' + d);
    };
    digit('d', ms / 100);
    digit('c', ms / 10 % 10);
    digit('m', ms % 10);
    // Microseconds become three digits, then are cut or zero-extended to the run: 42 gives "04"
    // under two x and "04200" under five.
    if (const std::size_t first = t.find('x'); first != npos) {
        const std::size_t width = t.rfind('x') - first + 1;
        std::string digits = std::to_string(us);
        digits.insert(0, 3 - digits.size(), '0');
        digits.resize(width, '0');  // wider runs: zeros after the three digits
        t.replace(first, width, digits);
    }
    // Only a negative value turns the first '+' into '-'.
    if (const std::size_t p = t.find('+'); negative && p != npos) t[p] = '-';
    return t;
}

// Accepts leading spaces, one sign and digits; anything else, no digits, more than ten significant
// digits or a value outside int gives 0, and "  -007" gives -7.
int ReferenceNumber(std::string s) {
    s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.erase(0, 1);
    }
    if (s.empty() || s.find_first_not_of("0123456789") != npos) return 0;
    s.erase(0, std::min(s.find_first_not_of('0'), s.size() - 1));
    if (s.size() > 10) return 0;
    const long long v = negative ? -std::stoll(s) : std::stoll(s);
    return v < -2147483648LL || v > 2147483647LL ? 0 : static_cast<int>(v);
}

// drop removes the last character of both strings, so text and expanded template stay aligned by
// their right ends and each field is read from the text's tail: x first, then m, c, d, then S, M,
// H.
std::int64_t ReferenceParse(std::string text, std::string tmpl, std::string_view separator) {
    std::string f = tmpl, x = text;
    Expand(f, separator);
    const auto drop = [&] {
        f.pop_back();
        if (!x.empty()) x.pop_back();
    };
    const auto trimToLast = [&](char letter) {
        while (f.rfind(letter) != f.size() - 1) drop();
    };
    const auto trimToFirst = [&](char letter) {
        while (f.find(letter) != f.size() - 1) drop();
    };
    const auto under = [&](std::size_t width) { return ReferenceNumber(x.size() > width ? x.substr(x.size() - width) : x); };
    int h = 0, m = 0, s = 0, ms = 0, us = 0;
    if (f.find('x') != npos) {
        trimToLast('x');
        const std::size_t width = f.size() - f.find('x');
        // One x digit counts hundreds of microseconds and two count tens, so "5" under one x gives
        // 500; runs wider than three leave us at 0.
        if (width <= 3) us = under(width) * (width == 1 ? 100 : width == 2 ? 10 : 1);
    }
    const std::pair<char, int> digits[] = {{'m', 1}, {'c', 10}, {'d', 100}};
    for (auto [letter, weight] : digits) {
        if (f.find(letter) == npos) continue;
        trimToFirst(letter);
        ms += ReferenceNumber(x.empty() ? "" : x.substr(x.size() - 1)) * weight;
    }
    const std::pair<char, int*> runs[] = {{'S', &s}, {'M', &m}, {'H', &h}};
    for (auto [letter, target] : runs) {
        if (f.find(letter) == npos) continue;
        trimToLast(letter);
        *target = under(f.size() - f.find(letter));
    }
    std::int64_t value = T::MakeTime64(h, m, s, ms, us);
    const std::size_t p = f.find('+');
    // The sign is the text character at the '+' index of the trimmed template, counted from the
    // start of the text.
    if (p != npos && x.size() > p && x[p] == '-') value = -value;
    return value;
}

// Sign, H, M, S, d, c, m, x in this order (a letter may repeat), at most three x.
bool SupportedOrder(std::string_view t) {
    const std::string_view order = "+HMSdcmx";
    std::size_t rank = 0, xs = 0;
    for (char ch : t) {
        const std::size_t r = order.find(ch);
        // Other characters, separators included, are skipped, so "HH:MM" passes and "SSHH" fails.
        if (r == std::string_view::npos) continue;
        if (r < rank) return false;
        rank = r;
        xs += ch == 'x';
    }
    return xs <= 3;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return 0;
    std::int64_t value;
    std::memcpy(&value, data, 8);
    const std::uint8_t flags = data[8];
    std::string_view rest(reinterpret_cast<const char*>(data) + 9, size - 9);
    std::string separator = "h:.";
    // Three separator bytes are taken only when bit 1 is set and that many remain; otherwise they
    // stay part of the template.
    if ((flags & 2) && rest.size() >= 3) {
        separator.assign(rest.substr(0, 3));
        rest.remove_prefix(3);
    }
    T::SetDefaultTimeSeparator(separator);
    const bool blankZero = flags & 1;
    const std::size_t cut = rest.find('\0');
    const std::string_view tmpl = rest.substr(0, cut);
    const std::string_view text = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);

    const std::string shown = T::TimeToString64(value, tmpl, blankZero);
    if (shown != ReferenceFormat(value, std::string(tmpl), blankZero, separator)) std::abort();
    std::string expanded(tmpl);
    Expand(expanded, separator);
    if (shown.size() != expanded.size()) std::abort();
    if (blankZero && value == 0 && shown.find_first_not_of(' ') != npos) std::abort();
    if (T::StringToTime64(text, tmpl) != ReferenceParse(std::string(text), std::string(tmpl), separator)) std::abort();
    if (T::StringToTime64(shown, tmpl) != ReferenceParse(shown, std::string(tmpl), separator)) std::abort();

    // The first parse may drop what the template cannot show, so only the second and third
    // renderings must match, and only with the default separator and a supported order.
    if (separator == "h:." && SupportedOrder(tmpl)) {
        const std::string once = T::TimeToString64(T::StringToTime64(shown, tmpl), tmpl, blankZero);
        const std::string twice = T::TimeToString64(T::StringToTime64(once, tmpl), tmpl, blankZero);
        if (once != twice) std::abort();
    }

    // Splitting and building again gives the value back (clamped to the supported range).
    int h, m, s, ms, us;
    T::DecodeTime64(value, h, m, s, ms, us);
    const std::int64_t limit = std::int64_t{2147483647} * 1'000'000 + 999'999;
    const std::int64_t clamped = value > limit ? limit : value < -limit ? -limit : value;
    if (T::MakeTime64(h, m, s, ms, us) != clamped) std::abort();
    // The 32-bit conversions get the low four bytes reinterpreted as a signed int.
    const int value32 = static_cast<int>(static_cast<std::uint32_t>(value));
    T::DecodeTime(value32, h, m, s, ms);
    if (T::MakeTime(h, m, s, ms) != value32) std::abort();
    // Unvalidated parts and a discarded conversion: these calls only need to run without undefined
    // behaviour.
    T::MakeTime64(static_cast<int>(value), static_cast<int>(value >> 32), value32, value32 / -2, value32 ^ 0x5555);
    T::Time64ToTime(value);
    T::SetDefaultTimeSeparator("h:.");
    return 0;
}
