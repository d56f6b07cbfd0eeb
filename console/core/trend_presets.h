// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a trend window shows: at most four of the trend quantities (trend_quantities.h), and the
// preset windows of the "Trendek" menu.
#include <cstddef>
#include <vector>

#include "readout_table.h"

namespace console {

inline constexpr std::size_t kMostTrendQuantities = 4;

struct TrendPreset {
    int nameKey;                        // catalogue text of its menu item and window
    std::vector<std::size_t> readouts;  // in legend order
};
// "Reaktor", "Primerkör", "Szekunderkör", "Villamos".
const std::vector<TrendPreset>& TrendPresets();

// The choice after the box of readout was set to checked: a readout is added at the end while
// fewer than kMostTrendQuantities are chosen, and removed wherever it stands.
std::vector<std::size_t> ToggledTrendChoice(std::vector<std::size_t> chosen, std::size_t readout,
                                            bool checked);

}  // namespace console
