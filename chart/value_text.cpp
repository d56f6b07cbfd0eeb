// SPDX-License-Identifier: GPL-3.0-or-later
#include "value_text.h"

#include <cmath>

#include "catalogue.h"
#include "decimal_mark.h"
#include "run_file_format.h"

namespace chart {

std::string ElapsedText(double hours) {
    // Whole minutes; the minutes are named only when there are some.
    const auto minutes = static_cast<long long>(std::llround(hours * 60));
    long long days = minutes / (24 * 60);
    long long rest = minutes % (24 * 60);
    if (rest < 0) {  // before the run start: whole days back, then time forward
        rest += 24 * 60;
        --days;
    }
    std::string text;
    const auto add = [&text](long long number, int unitText) {
        if (!text.empty()) text += ' ';
        text += std::to_string(number);
        text += ' ';
        text += CatalogueText(unitText);
    };
    add(days, 110);
    add(rest / 60, 111);
    if (rest % 60 != 0) add(rest % 60, 112);
    return text;
}

std::string ValueWithUnit(double value, int decimals, const std::string& unit) {
    std::string text = WithDecimalMark(runfile::FormatFixed(value, 0, decimals));
    if (!unit.empty()) text += " " + unit;
    return text;
}

}  // namespace chart
