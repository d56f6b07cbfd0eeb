// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A number read from a whole word of a text file, within limits: the words of exercises and of
// their recorded objectives.
#include <optional>
#include <string_view>

namespace numbertext {

// Plain decimal digits (no sign, no blank) within minimum..maximum.
std::optional<int> WholeWithin(std::string_view text, int minimum, int maximum);
// A decimal number with '.' as its point and no exponent ('-' allowed, '+' not), finite and
// within minimum..maximum.
std::optional<double> DecimalWithin(std::string_view text, double minimum, double maximum);

}  // namespace numbertext
