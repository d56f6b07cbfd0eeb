// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a trend window hands the chart: the chosen readouts' points inside the shown range, with
// the names and units the evaluator's menus give them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "multi_curve_chart.h"
#include "time_span.h"
#include "trend_history.h"
#include "trend_span.h"

namespace console {

// The readout whose value lines carry readerTag ("&WW&"); empty if none.
std::optional<std::size_t> ReadoutOfTag(std::string_view readerTag);

// The legend name of a trend quantity: a readout's menu caption ("Primervíz Belépő
// hőmérséklet"), a balance term's name with "(reaktivitás)".
std::string TrendQuantityName(std::size_t readout);

// The curves of trend quantities (in their order) over the points [range.first, range.end).
std::vector<chart::ChartCurve> TrendCurves(const TrendHistory& history,
                                           const std::vector<std::size_t>& readouts,
                                           const TrendRange& range);

inline chart::TimeSpan ChartSpan(const TrendRange& range) {
    return {range.from, range.to};
}

}  // namespace console
