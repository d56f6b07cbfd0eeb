// SPDX-License-Identifier: GPL-3.0-or-later
#include "bounded_number.h"

#include <cmath>

#include "number_text.h"

namespace numbertext {

std::optional<int> WholeWithin(std::string_view text, int minimum, int maximum) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars for an int would accept a leading '-', so the first character must be a digit.
    // This also rejects '+' and blanks.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // rest != end rejects trailing characters such as "12a". A number too large for int comes back
    // as an error code and is rejected.
    if (error != std::errc() || rest != end || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

std::optional<double> DecimalWithin(std::string_view text, double minimum, double maximum) {
    double value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() == '+') return std::nullopt;
    // The fixed format stops before an 'e', so "1e3" leaves rest short of end and is rejected.
    const auto [rest, error] = Parse(text.data(), end, value, std::chars_format::fixed);
    // Parse accepts "inf" and "nan" as words; isfinite turns them away.
    if (error != std::errc() || rest != end || !std::isfinite(value) || value < minimum ||
        value > maximum)
        return std::nullopt;
    return value;
}

}  // namespace numbertext
