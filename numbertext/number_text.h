// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Decimal text of doubles and back, always as the C locale writes it. The functions use the
// standard library's floating-point <charconv> where it has it; where it does not (Emscripten's
// libc++), the fallback below gives the same text and reads the same values.
#include <charconv>
#include <string>

namespace numbertext {

// printf("%.*f", decimals, value): fixed notation, rounded to the given decimals.
std::string Fixed(double value, int decimals);
// Fixed(value, decimals) appended to text. Short values with up to 6 decimals are written from
// a whole number where that is exact, many times faster than a conversion (a long run's CSV).
void AppendFixed(std::string& text, double value, int decimals);
// printf("%.*g", precision, value): at most precision significant digits, exponent when needed.
std::string General(double value, int precision);
// The shortest text that reads back as the same double, fixed or with an exponent, whichever is
// shorter (fixed on a tie), as std::to_chars(first, last, value) writes it.
std::string Shortest(double value);
// As std::from_chars for a double: no leading blank or '+'; form general (exponent allowed) or
// fixed (no exponent). A value beyond the range of double is result_out_of_range.
std::from_chars_result Parse(const char* first, const char* last, double& value,
                             std::chars_format form = std::chars_format::general);

// The same on top of the C library's snprintf and strtod; in every build, so the tests can hold
// it against the standard library's forms where those exist.
namespace fallback {
std::string Fixed(double value, int decimals);
std::string General(double value, int precision);
std::string Shortest(double value);
std::from_chars_result Parse(const char* first, const char* last, double& value,
                             std::chars_format form = std::chars_format::general);
}  // namespace fallback

// True where the standard library's floating-point <charconv> is used.
bool UsesStandardLibrary();

}  // namespace numbertext
