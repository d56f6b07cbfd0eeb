// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The title of a trend window.
#include <cstddef>
#include <string>
#include <vector>

// "Trend – Reaktor" when readouts are a preset's (in any order), "Trend – " and their names
// otherwise, "Trendablak" with none.
std::string TrendWindowTitle(const std::vector<std::size_t>& readouts);
