/*
 * Scans integers out of a text by a small "%d" pattern, without exceptions or allocation.
 * ScanNumbers walks the pattern and moves one shared position through the text; text left over
 * after the pattern is ignored.
 */
#include "timesvc/NumberScan.h"

#include <climits>

namespace vorda {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void SkipSpace(std::string_view text, size_t& at) {
    while (at < text.size() && IsSpace(text[at]))
        ++at;
}

// One number at text[at...]; false when there are no digits.
bool ReadNumber(std::string_view text, size_t& at, int& value) {
    SkipSpace(text, at);
    size_t i = at;
    bool negative = false;
    // A digit must follow the sign directly: "-5" is read, "- 5" is not.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    if (i >= text.size() || !IsDigit(text[i]))
        return false;
    long long n = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // Once n exceeds INT_MAX it stops growing, so it cannot overflow a long long however many
        // digits follow. The loop still steps over those digits, so the scan goes on behind the
        // number.
        if (n <= INT_MAX)
            n = n * 10 + (text[i] - '0');
    }
    if (n > INT_MAX)
        n = INT_MAX; // out of every range the callers check
    value = static_cast<int>(negative ? -n : n);
    at = i;
    return true;
}

} // namespace

int ScanNumbers(std::string_view text, std::string_view pattern, int* out, int max) {
    size_t at = 0;
    int count = 0;
    for (size_t p = 0; p < pattern.size(); ++p) {
        const char want = pattern[p];
        if (IsSpace(want)) {
            SkipSpace(text, at);
        } else if (want == '%' && p + 1 < pattern.size() && pattern[p + 1] == 'd') {
            ++p;
            // The count is tested first, so out[max] is not written even if the pattern holds more
            // numbers.
            if (count >= max || !ReadNumber(text, at, out[count]))
                return count;
            ++count;
        } else {
            if (at >= text.size() || text[at] != want)
                return count;
            ++at;
        }
    }
    return count;
}

} // namespace vorda
