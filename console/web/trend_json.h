// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run's trends as JSON for the web page's trend windows (web/src/trend_history.js).
#include <string>

#include "trend_history.h"

namespace console {

// Every trend quantity and the "Trendek" menu's presets, texts from the catalogue in use:
// {"quantities":[{"index":0,"tag":"Co","name":"Kontroll rúd","decimals":2},...],
//  "presets":[{"name":"Reaktor","title":"Trend – Reaktor","quantities":[4,11,3,0]},...]}
std::string TrendPresetsJson();

// The points of history from index since on (a since past the end gives none):
// {"from":since,"count":N,"ticks":T,"bucketPoints":B,"previous":[h,v0,...],"hours":[...],
//  "values":[[...],...]} with one values array for each trend quantity, in quantity order; a
// value that is no number is null. previous is the point before since (its hours, then each
// quantity's value; null at since 0). count, ticks, bucketPoints and previous let the page tell
// whether the points it holds are still the first ones of these: TrendHistory condenses older
// ticks, and a new run starts anew.
std::string TrendPointsJson(const TrendHistory& history, int since);

}  // namespace console
