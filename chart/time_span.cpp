// SPDX-License-Identifier: GPL-3.0-or-later
#include "time_span.h"

#include <algorithm>
#include <cmath>

namespace chart {

// Leaves the span as shown when its width is zero, negative or NaN, or the step count is not
// finite.
std::optional<TimeSpan> ZoomedSpan(TimeSpan shown, TimeSpan whole, double at, double steps) {
    const double width = shown.to - shown.from;
    if (!(width > 0) || !std::isfinite(steps)) return shown;
    const double zoomed = std::max(width * std::pow(0.8, steps), kNarrowestSpanHours);
    // `at` keeps its fraction of the axis: shown 0..100, at 50, one notch gives width 80 and from
    // 50 - 50*0.8 = 10, so 10..90.
    const double from = at - (at - shown.from) * zoomed / width;
    const TimeSpan span{from, from + zoomed};
    if (span.from <= whole.from && span.to >= whole.to) return std::nullopt;
    return span;
}

std::optional<TimeSpan> DraggedSpan(double a, double b) {
    // Under two hours apart counts as a click, not a drag.
    if (std::fabs(b - a) < kNarrowestSpanHours) return std::nullopt;
    return TimeSpan{std::min(a, b), std::max(a, b)};
}

}  // namespace chart
