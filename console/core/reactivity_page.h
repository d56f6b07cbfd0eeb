// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the "Reaktivitás-mérleg" window shows: a bar per reactivity term and the sum, each with
// its name, its value in per cent and pcm, and its bar's length on a scale common to all rows.
#include <string>
#include <vector>

#include "plant_model.h"
#include "reactivity_balance.h"

namespace console {

struct BalanceRow {
    std::string name;
    double percent = 0;
    std::string valueText;  // "-1.234 % (-1234.5 pcm)"
    double length = 0;      // -1..1 of the scale: negative to the left of the zero line
};

struct ReactivityPage {
    std::vector<BalanceRow> rows;  // the terms in ReactivityTerm order, then the sum
    double scalePercent = 1;       // what a full-length bar stands for
    std::string scaleText;         // "±5 %"
};

// The catalogue text naming a term.
int BalanceTermNameKey(ReactivityTerm term);

// The smallest of 1, 2, 5, 10, 20, 50 … per cent that holds the largest row.
double BalanceScale(double largestPercent);

// The value of a part of k − 1 as the rows write it.
std::string BalanceValueText(double fraction);

ReactivityPage BuildReactivityPage(const ReactivityBalance& balance);
// The page of the plant as it stands; before the plant's first start-up (no fuel factor yet),
// that of the cold start: every term zero.
ReactivityPage BuildReactivityPage(const PlantModel& m);

}  // namespace console
