// SPDX-License-Identifier: GPL-3.0-or-later
#include "reactivity_page.h"

#include <algorithm>
#include <cmath>

#include "catalogue.h"
#include "number_text.h"
#include "reactivity_texts.h"

namespace console {

namespace {

// Only the first occurrence of mark is replaced; a text without it comes back unchanged.
std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), by);
    return text;
}

// "-0.000" is shown as "0.000", as the panel shows a reading whose digits are all zero.
std::string Unsigned0(std::string text) {
    // After a leading '-', a text of only '-', '0' and '.' loses the sign, so "-0.000" and "-0.0"
    // both become unsigned.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

}  // namespace

int BalanceTermNameKey(ReactivityTerm term) {
    // Name keys follow one another in the order of ReactivityTerm, starting at kTermControlRods.
    return texts::kTermControlRods + static_cast<int>(term);
}

double BalanceScale(double largestPercent) {
    double decade = 1;
    // Steps of 1, 2 and 5 times powers of ten: a largest value of 0 or 0.3 gives 1, 3 gives 5, and
    // 12 gives 20.
    for (int i = 0; i < 12; ++i, decade *= 10) {
        for (const double step : {1.0, 2.0, 5.0})
            if (step * decade >= largestPercent) return step * decade;
    }
    return decade;  // beyond any k the model reaches, or not a number
}

std::string BalanceValueText(double fraction) {
    std::string text = CatalogueText(texts::kBalanceValue);
    // %1 takes the percent with three decimals and %2 the pcm with one, each unsigned when all its
    // digits are zero.
    text = Replaced(text, "%1", Unsigned0(numbertext::Fixed(InPercent(fraction), 3)));
    return Replaced(text, "%2", Unsigned0(numbertext::Fixed(InPcm(fraction), 1)));
}

ReactivityPage BuildReactivityPage(const ReactivityBalance& balance) {
    ReactivityPage page;
    auto add = [&page](int nameKey, double fraction) {
        BalanceRow row;
        row.name = CatalogueText(nameKey);
        row.percent = InPercent(fraction);
        row.valueText = BalanceValueText(fraction);
        page.rows.push_back(std::move(row));
    };
    for (std::size_t i = 0; i < kReactivityTermCount; ++i)
        add(BalanceTermNameKey(static_cast<ReactivityTerm>(i)), balance.terms[i]);
    // The sum row comes last and sizes the scale like the terms.
    add(texts::kBalanceSum, balance.Sum());

    double largest = 0;
    // The largest magnitude over all rows, so negative terms size the scale too.
    for (const BalanceRow& row : page.rows) largest = std::max(largest, std::abs(row.percent));
    page.scalePercent = BalanceScale(largest);
    // The scale is at least the largest magnitude, so each length lies between -1 and 1.
    for (BalanceRow& row : page.rows) row.length = row.percent / page.scalePercent;
    page.scaleText = "±" + numbertext::General(page.scalePercent, 12) + " %";
    return page;
}

ReactivityPage BuildReactivityPage(const PlantModel& m) {
    // A plant that is not ready shows a default balance instead of a computed one.
    return BuildReactivityPage(m.PlantReady ? ReactivityBalanceOf(m) : ReactivityBalance{});
}

}  // namespace console
