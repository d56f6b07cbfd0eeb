// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How charts write a time and a value in their cursor labels.
#include <string>

namespace chart {

// A time as the log shows it: "12 nap 6 óra" (texts 110 and 111), and " 17 perc" (text 112)
// when it falls between whole hours; rounded to the minute.
std::string ElapsedText(double hours);

// A value with the decimals its value line has, the DecimalMark() and its unit: "1375,00 MW".
std::string ValueWithUnit(double value, int decimals, const std::string& unit);

}  // namespace chart

// The evaluator's names for these, from before they were shared.
namespace evalcore {
using chart::ElapsedText;
using chart::ValueWithUnit;
}  // namespace evalcore
