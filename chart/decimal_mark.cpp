// SPDX-License-Identifier: GPL-3.0-or-later
#include "decimal_mark.h"

#include <algorithm>

#include "language.h"

namespace chart {

char DecimalMark() {
    return RowOf(CurrentLanguage()).decimalMark;
}

// Replaces every '.' in the text, not only the first; a text without a point comes back unchanged.
std::string WithDecimalMark(std::string numberText) {
    std::replace(numberText.begin(), numberText.end(), '.', DecimalMark());
    return numberText;
}

}  // namespace chart
