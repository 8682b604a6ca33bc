#include "engine/assets/plist_numbers.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace engine::plist {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// strtod honours the process locale's decimal point; data files always use '.', so conversion
// goes through a C locale of its own whatever the program has set. Elsewhere (the web build)
// nothing changes the locale from "C", and plain strtod is the same.
double strtodC(const char* text, char** end) {
#if defined(__GLIBC__)
    static locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (cLocale) return strtod_l(text, end, cLocale);
#endif
    return std::strtod(text, end);
}

} // namespace

std::string_view trimXmlSpace(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && isXmlSpace(s[a]))
        ++a;
    while (b > a && isXmlSpace(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

NumberStatus parseIntegerText(std::string_view text, int64_t& out) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return NumberStatus::Malformed;
    // Accumulate the magnitude in unsigned arithmetic so that INT64_MIN is representable.
    constexpr uint64_t kLimitPositive = static_cast<uint64_t>(INT64_MAX);
    const uint64_t limit = negative ? kLimitPositive + 1 : kLimitPositive;
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i])) return NumberStatus::Malformed;
        uint64_t digit = static_cast<uint64_t>(text[i] - '0');
        if (magnitude > (limit - digit) / 10)
            overflow = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    if (overflow) return NumberStatus::OutOfRange;
    if (negative)
        out = magnitude == kLimitPositive + 1 ? INT64_MIN : -static_cast<int64_t>(magnitude);
    else
        out = static_cast<int64_t>(magnitude);
    return NumberStatus::Ok;
}

NumberStatus parseRealText(std::string_view text, double& out) {
    size_t i = 0, n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t intDigits = 0, fracDigits = 0;
    while (i < n && isDigit(text[i]))
        ++i, ++intDigits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && isDigit(text[i]))
            ++i, ++fracDigits;
    }
    if (intDigits + fracDigits == 0) return NumberStatus::Malformed;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < n && isDigit(text[i]))
            ++i, ++expDigits;
        if (expDigits == 0) return NumberStatus::Malformed;
    }
    if (i != n) return NumberStatus::Malformed;
    std::string copy(text);
    char* end = nullptr;
    double d = strtodC(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return NumberStatus::Malformed;
    if (!std::isfinite(d)) return NumberStatus::OutOfRange;
    out = d;
    return NumberStatus::Ok;
}

bool realToInteger(double d, int64_t& out) {
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) return false;
    out = static_cast<int64_t>(d);
    return true;
}

std::string formatReal(double d) {
    char buffer[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, d);
        char* end = nullptr;
        if (strtodC(buffer, &end) == d) break;
    }
    return buffer;
}

} // namespace engine::plist
