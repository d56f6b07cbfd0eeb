#include "value_text.h"

#include <cmath>

#include "catalogue.h"
#include "run_file_format.h"

namespace chart {

std::string ElapsedText(double hours) {
    const auto whole = static_cast<long long>(std::llround(hours));
    long long days = whole / 24;
    long long hour = whole % 24;
    if (hour < 0) {  // before the run start: whole days back, then hours forward
        hour += 24;
        --days;
    }
    return std::to_string(days) + " " + CatalogueText(110) + " " + std::to_string(hour) + " " +
           CatalogueText(111);
}

std::string ValueWithUnit(double value, int decimals, const std::string& unit) {
    std::string text = runfile::FormatFixed(value, 0, decimals);
    if (!unit.empty()) text += " " + unit;
    return text;
}

}  // namespace chart
