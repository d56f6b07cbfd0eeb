// SPDX-License-Identifier: GPL-3.0-or-later
#include "number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// libc++ up to at least 14 has the integer forms only and leaves this macro undefined.
#if defined(__cpp_lib_to_chars)
#define ATOM_STANDARD_FLOAT_CHARCONV 1
#else
#define ATOM_STANDARD_FLOAT_CHARCONV 0
#endif

namespace numbertext {

namespace fallback {

namespace {

// Formats into a stack buffer first. If the text is longer, a second pass writes it into a string
// sized from the returned length. A negative length is an encoding error and gives empty text.
std::string Printed(const char* format, int precision, double value) {
    char digits[400];  // the largest double has 309 integer digits; callers keep precision low
    const int length = std::snprintf(digits, sizeof digits, format, precision, value);
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < sizeof digits) return std::string(digits, length);
    // The +1 leaves room for the terminating NUL that snprintf writes; pop_back removes it again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.pop_back();
    return text;
}

bool ReadsBackAs(const std::string& text, double value) {
    // Exact comparison: the text counts only if it converts to the very same double.
    return std::strtod(text.c_str(), nullptr) == value;
}

// Digits d1 d2 ... dn and exponent e of d1.d2...dn × 10^e, from "%.*e" text without its sign.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Example: "1.25e-03" gives digits "125" and exponent -3. The text must carry no sign.
Decimal FromScientific(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] != '.') d.digits += text[i];
    d.exponent = std::atoi(std::string(text.substr(i + 1)).c_str());
    return d;
}

// The inverse of FromScientific, with at least two exponent digits as printf writes them: {"125",
// -3} gives "1.25e-03". digits must not be empty.
std::string ScientificText(const Decimal& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) {
        text += '.';
        text.append(d.digits, 1);
    }
    text += d.exponent < 0 ? "e-" : "e+";
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

// One more in the last digit: 1.29 -> 1.30, 9.99 -> 1.00e+1.
Decimal NextUp(Decimal d) {
    // Trailing 9s become 0 and carry. If all digits were 9, "999" becomes "000", then "1000", then
    // "100" with the exponent raised, so the digit count stays the same.
    std::size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    } else {
        ++d.digits[i - 1];
    }
    return d;
}

// The fewest significant digits that read back as magnitude (finite, > 0); among them the nearest.
Decimal ShortestDigits(double magnitude) {
    // Each precision tries the correctly rounded text and then the one just above it, before
    // adding a digit.
    for (int precision = 1; precision < 17; ++precision) {
        const Decimal rounded = FromScientific(Printed("%.*e", precision - 1, magnitude));
        if (ReadsBackAs(ScientificText(rounded), magnitude)) return rounded;
        // Just above a power of two the interval that reads back reaches twice as far up as
        // down: the nearest text may miss it while the next one above lies inside.
        const Decimal above = NextUp(rounded);
        if (ReadsBackAs(ScientificText(above), magnitude)) return above;
    }
    // Precision 16 gives 17 significant digits, which read back as the same value for every
    // double.
    return FromScientific(Printed("%.*e", 16, magnitude));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool StartsWithWord(const char* first, const char* last, std::string_view word) {
    // The length check keeps the comparison from reading past last. Matching is case-insensitive,
    // so word must be given in lower case.
    if (static_cast<std::size_t>(last - first) < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = first[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != word[i]) return false;
    }
    return true;
}

}  // namespace

std::string Fixed(double value, int decimals) {
    return Printed("%.*f", decimals, value);
}

std::string General(double value, int precision) {
    return Printed("%.*g", precision, value);
}

std::string Shortest(double value) {
    // signbit keeps the sign of -0 and of a negative NaN, which a comparison with zero would lose.
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return sign + "nan";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";
    const double magnitude = std::fabs(value);
    const Decimal d = ShortestDigits(magnitude);
    const int count = static_cast<int>(d.digits.size());
    std::string fixed;
    // For 123, digits are "123" and the exponent is 2, so this whole-number branch is taken.
    if (d.exponent >= count - 1) {
        fixed = Printed("%.*f", 0, magnitude);  // a whole number: its exact digits
    } else if (d.exponent >= 0) {
        // Digits "125" with exponent 1 give "12.5".
        fixed = d.digits.substr(0, static_cast<std::size_t>(d.exponent) + 1) + '.' +
                d.digits.substr(static_cast<std::size_t>(d.exponent) + 1);
    } else {
        // Digits "125" with exponent -3 give "0.00125".
        fixed = "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    const std::string scientific = ScientificText(d);
    // On a tie, fixed wins: "0.001" and "1e-03" are both 5 characters, so "0.001" is returned.
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

std::from_chars_result Parse(const char* first, const char* last, double& value,
                             std::chars_format form) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const bool negative = p != first;
    // "infinity" is taken whole when present, else just "inf", in any letter case.
    if (StartsWithWord(p, last, "inf")) {
        p += StartsWithWord(p, last, "infinity") ? 8 : 3;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {p, std::errc()};
    }
    if (StartsWithWord(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last && (IsDigit(*q) || *q == '_' || (*q >= 'a' && *q <= 'z') ||
                                 (*q >= 'A' && *q <= 'Z')))
                ++q;
            // A parenthesised suffix is consumed only when it is closed. Otherwise only "nan" is
            // read and p stays after it.
            if (q != last && *q == ')') p = q + 1;
        }
        value = negative ? -std::nan("") : std::nan("");
        return {p, std::errc()};
    }
    bool nonzeroDigit = false;
    std::size_t digitCount = 0;
    for (; p != last && IsDigit(*p); ++p, ++digitCount) nonzeroDigit |= *p != '0';
    if (p != last && *p == '.') {
        const char* afterPoint = p + 1;
        std::size_t fraction = 0;
        for (; afterPoint != last && IsDigit(*afterPoint); ++afterPoint, ++fraction)
            nonzeroDigit |= *afterPoint != '0';
        // The point is consumed only if a digit stands on either side of it, so "5." reads to its
        // end. A lone "." leaves digitCount at 0 and is invalid.
        if (digitCount + fraction > 0) p = afterPoint;
        digitCount += fraction;
    }
    // On invalid input, ptr is first and value is left untouched, as from_chars does.
    if (digitCount == 0) return {first, std::errc::invalid_argument};
    // An exponent is taken only with at least one digit: "1e" reads as 1, with p stopping at the
    // 'e'.
    if (form != std::chars_format::fixed && p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && IsDigit(*q)) {
            while (q != last && IsDigit(*q)) ++q;
            p = q;
        }
    }
    // strtod reads a copy of exactly the accepted characters. It can neither run past last nor
    // take an exponent that the fixed form turned away.
    const std::string text(first, p);
    errno = 0;
    const double read = std::strtod(text.c_str(), nullptr);
    // "1e400" overflows to inf, and "1e-400" underflows to 0 despite its nonzero digit. Both
    // report out of range and leave value unchanged.
    if (std::isinf(read) || (read == 0 && nonzeroDigit)) return {p, std::errc::result_out_of_range};
    value = read;
    return {p, std::errc()};
}

}  // namespace fallback

#if ATOM_STANDARD_FLOAT_CHARCONV

std::string Fixed(double value, int decimals) {
    char digits[400];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    // When the buffer is too short, such as with very many decimals, the printf-based form writes
    // the text instead.
    if (result.ec != std::errc()) return fallback::Fixed(value, decimals);
    return std::string(digits, result.ptr);
}

std::string General(double value, int precision) {
    char digits[400];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, precision);
    if (result.ec != std::errc()) return fallback::General(value, precision);
    return std::string(digits, result.ptr);
}

std::string Shortest(double value) {
    char digits[400];
    // The shortest form of a double takes a few dozen characters at most, so the buffer always
    // suffices without an error check.
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

std::from_chars_result Parse(const char* first, const char* last, double& value,
                             std::chars_format form) {
    return std::from_chars(first, last, value, form);
}

bool UsesStandardLibrary() {
    return true;
}

#else

std::string Fixed(double value, int decimals) {
    return fallback::Fixed(value, decimals);
}

std::string General(double value, int precision) {
    return fallback::General(value, precision);
}

std::string Shortest(double value) {
    return fallback::Shortest(value);
}

std::from_chars_result Parse(const char* first, const char* last, double& value,
                             std::chars_format form) {
    return fallback::Parse(first, last, value, form);
}

bool UsesStandardLibrary() {
    return false;
}

#endif

void AppendFixed(std::string& text, double value, int decimals) {
    static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    // decimals must index kScale, and |value| below 1e9 keeps the scaled product under 1e15. NaN
    // and infinity fail this test and go through Fixed.
    if (decimals >= 0 && decimals <= 6 && std::fabs(value) < 1e9) {
        // value * 10^decimals (below 1e15) is off the exact product by at most 1/16: within
        // 0.25 of the whole number n, the exact product is no tie and rounds to n, as printf
        // rounds it.
        const double scaled = value * kScale[decimals];
        const double whole = std::nearbyint(scaled);
        // A product near a .5 tie takes the general path. For 2.345 with 2 decimals, the product
        // is 234.4999…, which lies 0.5 from 234.
        if (std::fabs(scaled - whole) <= 0.25) {
            char digits[24];
            auto magnitude = static_cast<unsigned long long>(std::fabs(whole));
            int count = 0;
            do {
                digits[count++] = static_cast<char>('0' + magnitude % 10);
                magnitude /= 10;
            } while (magnitude != 0 || count <= decimals);
            // A negative value that rounds to zero still gets its sign: -0.001 with 2 decimals
            // gives "-0.00".
            if (std::signbit(value)) text += '-';  // "-0.00" as printf writes it
            for (int i = count - 1; i >= 0; --i) {
                text += digits[i];
                if (i == decimals && decimals > 0) text += '.';
            }
            return;
        }
    }
    text += Fixed(value, decimals);
}

}  // namespace numbertext
