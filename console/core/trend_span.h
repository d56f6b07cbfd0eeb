// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The spans of time a trend window shows, and which points of the history fall inside.
#include <string_view>

#include "trend_history.h"

namespace console {

enum class TrendSpan { LastDay, LastTenDays, WholeRun };

// The name a span is kept under in the settings ("day", "10days", "run"), and back; unknown
// names give LastDay.
std::string_view TrendSpanName(TrendSpan span);
TrendSpan TrendSpanNamed(std::string_view name);

struct TrendRange {
    double from = 0, to = 0;  // hours; to > from
    int first = 0, end = 0;   // the points [first, end) of the history inside
};

// The last 24 simulated hours or 10 days up to the latest point, or the whole run. A span longer
// than the history starts at its first point; without points, or with the time standing still,
// the range still covers two hours from the latest time.
TrendRange ShownRange(const TrendHistory& history, TrendSpan span);

}  // namespace console
