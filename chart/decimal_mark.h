// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The decimal mark of the numbers a chart writes (tick labels, legend, cursor labels): a comma on
// Hungarian screens, as the evaluator's tables write them, a point with an English interface.
#include <string>

namespace chart {

// ',' while the interface is Hungarian, '.' while it is English (CurrentLanguage()).
char DecimalMark();

// numberText, as written with a decimal point, with DecimalMark() in its place.
std::string WithDecimalMark(std::string numberText);

}  // namespace chart
