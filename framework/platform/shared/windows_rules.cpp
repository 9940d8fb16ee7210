/*
 * Splits command lines into a program token and its arguments by the Windows quoting rules, and
 * matches names against "*" and "?" masks with ASCII case folding. Both functions work only on
 * their inputs and keep no state between calls.
 */
#include "framework/platform/shared/windows_rules.h"

#include "framework/core/strings.h"

namespace korvane {

namespace {

char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - u'a' + u'A') : c; }

}  // namespace

std::vector<WideString> SplitCommandLine(std::u16string_view line) {
    std::vector<WideString> tokens;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n && IsSpaceOrTab(line[i])) ++i;
    // A line of blanks only yields no tokens, not an empty program token.
    if (i == n) return tokens;

    // The program: quotes only group, backslashes are part of the path.
    WideString program;
    bool quoted = false;
    for (; i < n && (quoted || !IsSpaceOrTab(line[i])); ++i) {
        if (line[i] == u'"') quoted = !quoted;
        else program += line[i];
    }
    tokens.push_back(std::move(program));

    for (;;) {
        while (i < n && IsSpaceOrTab(line[i])) ++i;
        if (i == n) break;
        WideString arg;
        quoted = false;
        while (i < n && (quoted || !IsSpaceOrTab(line[i]))) {
            std::size_t backslashes = 0;
            while (i < n && line[i] == u'\\') ++backslashes, ++i;
            if (i < n && line[i] == u'"') {
                // Before a quote, 2n backslashes give n and the quote toggles quoting; 2n+1 give n
                // and a literal quote, so three backslashes and a quote yield one backslash and a
                // quote.
                arg.append(backslashes / 2, u'\\');
                if (backslashes % 2 == 1) {
                    arg += u'"';  // escaped quote
                } else if (quoted && i + 1 < n && line[i + 1] == u'"') {
                    arg += u'"';  // "" inside quotes; quoting goes on
                    ++i;
                } else {
                    quoted = !quoted;
                }
                ++i;
            } else {
                // Backslashes not followed by a quote are copied as they are.
                arg.append(backslashes, u'\\');
                if (i < n && (quoted || !IsSpaceOrTab(line[i]))) arg += line[i++];
            }
        }
        tokens.push_back(std::move(arg));
    }
    return tokens;
}

bool MatchesMask(std::u16string_view name, std::u16string_view mask) {
    // Greedy matching that backtracks only to the last "*": linear for masks with one star.
    std::size_t n = 0, m = 0;
    std::size_t starMask = std::u16string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == u'*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == u'?' || FoldAscii(mask[m]) == FoldAscii(name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::u16string_view::npos) {
            // After a mismatch past a star, the star takes one more name character and matching
            // resumes just after it.
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == u'*') ++m;
    // Trailing stars match nothing, so "abc" matches "abc*"; an empty name matches only an empty
    // or all-star mask.
    return m == mask.size();
}

}  // namespace korvane
