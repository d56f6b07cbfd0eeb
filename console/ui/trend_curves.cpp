// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend_curves.h"

#include "catalogue.h"
#include "quantity_table.h"
#include "reactivity_texts.h"
#include "readout_table.h"

namespace console {

namespace {

// Returns null for indexes at or past kReadoutCount, such as the balance trends, which then get
// their name, unit and decimals elsewhere.
const chart::Quantity* QuantityOf(std::size_t readout) {
    if (readout >= kReadoutCount) return nullptr;
    return chart::FindQuantityByTag(runfile::ReaderTag(runfile::kReadouts[readout].tag));
}

// Catalogue key of the unit given to balance curves, and the decimals they are shown with.
constexpr int kPercentUnit = 763;  // "%"
constexpr int kBalanceDecimals = 3;

}  // namespace

// Linear search that returns the first readout whose reader tag matches.
std::optional<std::size_t> ReadoutOfTag(std::string_view readerTag) {
    for (std::size_t i = 0; i < runfile::kReadouts.size(); ++i)
        if (runfile::ReaderTag(runfile::kReadouts[i].tag) == readerTag) return i;
    return std::nullopt;
}

std::string TrendQuantityName(std::size_t readout) {
    // The balance template has its first "%1" replaced with the term's own name. A template
    // without the marker is used as it stands.
    if (IsBalanceTrend(readout)) {
        std::string name = CatalogueText(texts::kBalanceTrendName);
        const std::size_t mark = name.find("%1");
        if (mark != std::string::npos)
            name.replace(mark, 2, CatalogueText(BalanceTrendNameKey(readout)));
        return name;
    }
    // A readout that has no chart quantity is named by its bare reader tag.
    const chart::Quantity* quantity = QuantityOf(readout);
    return quantity ? chart::QuantityCaption(*quantity)
                    : std::string(runfile::ReaderTag(runfile::kReadouts[readout].tag));
}

std::vector<chart::ChartCurve> TrendCurves(const TrendHistory& history,
                                           const std::vector<std::size_t>& readouts,
                                           const TrendRange& range) {
    std::vector<chart::ChartCurve> curves;
    const auto& hours = history.Hours();
    for (const std::size_t readout : readouts) {
        // Indexes past the trend quantities are skipped silently, so the result can hold fewer
        // curves than readouts were asked for.
        if (readout >= kTrendQuantityCount) continue;
        const chart::Quantity* quantity = QuantityOf(readout);
        const bool balance = IsBalanceTrend(readout);
        chart::ChartCurve curve;
        curve.name = TrendQuantityName(readout);
        // The unit is taken from the quantity, otherwise the percent sign for a balance term,
        // otherwise left empty.
        curve.unit = quantity  ? chart::QuantityUnit(*quantity)
                     : balance ? CatalogueText(kPercentUnit)
                               : std::string();
        curve.decimals = balance ? kBalanceDecimals : runfile::kReadouts[readout].decimals;
        const auto& values = history.Values(readout);
        // Copies the half-open range [first, end) from the shared hours and from this readout's
        // values. The range must lie inside the history: first=2, end=5 gives three points.
        curve.hours.assign(hours.begin() + range.first, hours.begin() + range.end);
        curve.values.assign(values.begin() + range.first, values.begin() + range.end);
        curves.push_back(std::move(curve));
    }
    return curves;
}

}  // namespace console
