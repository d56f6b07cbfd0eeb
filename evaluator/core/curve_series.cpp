// SPDX-License-Identifier: GPL-3.0-or-later
#include "curve_series.h"

#include <algorithm>
#include <cmath>

namespace evalcore {

// Without a table, quantity_ becomes -1, so Count() returns 0 before it would ever read through
// the null table_.
CurveSeries::CurveSeries(std::shared_ptr<const RunTable> table, int quantity)
    : table_(std::move(table)), quantity_(table_ ? quantity : -1) {
    // Without points, FirstHours() and LastHours() stay 0 and inTimeOrder_ stays true.
    if (Count() == 0) return;
    firstHours_ = lastHours_ = Hours(0);
    for (int i = 1; i < Count(); ++i) {
        const double hours = Hours(i);
        // A single drop anywhere clears inTimeOrder_ for good; equal times keep it. The minimum
        // and maximum are taken over all points, because in unordered data the first point need
        // not be the earliest.
        inTimeOrder_ = inTimeOrder_ && hours >= Hours(i - 1);
        firstHours_ = std::min(firstHours_, hours);
        lastHours_ = std::max(lastHours_, hours);
    }
}

std::optional<int> CurveSeries::NearestPoint(double hours) const {
    if (Count() == 0 || hours < firstHours_ || hours > lastHours_) return std::nullopt;
    // A linear scan; the strict < keeps the lowest index among equally near points.
    if (!inTimeOrder_) {  // a file of several runs: look at every point
        int nearest = 0;
        for (int i = 1; i < Count(); ++i) {
            if (std::fabs(Hours(i) - hours) < std::fabs(Hours(nearest) - hours)) nearest = i;
        }
        return nearest;
    }
    // The first point at or after hours, and the first point of the time before it.
    const auto firstAt = [this](double at) {
        // Lower-bound binary search: returns the first index whose hours are not below at, or
        // Count() if there is none.
        int low = 0, high = Count();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (Hours(middle) < at) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        return low;
    };
    const int after = firstAt(hours);
    // hours lies at or before the first point's time and, after the range check, not below it, so
    // the first point is the nearest.
    if (after == 0) return after;
    // Among points that share the earlier time, the first one is taken. For example, with hours 1,
    // 2, 2, 3 and a query of 2.4: after is 3, Hours(2) is 2, so before = firstAt(2) = 1; 0.4 <=
    // 0.6, so the result is 1.
    const int before = firstAt(Hours(after - 1));
    // The <= lets a tie go to the earlier point; after == Count() keeps Hours(after) from reading
    // past the end.
    if (after == Count() || hours - Hours(before) <= Hours(after) - hours) return before;
    return after;
}

SpanFigures CurveSeries::Figures(double from, double to) const {
    if (from > to) std::swap(from, to);
    SpanFigures figures;
    double sum = 0;
    // Scans every point, so the time order does not matter here.
    for (int i = 0; i < Count(); ++i) {
        const double hours = Hours(i);
        if (hours < from || hours > to) continue;
        const double value = Value(i);
        // The first point inside the span seeds the minimum and maximum, so the zero defaults
        // never leak into them.
        if (figures.count == 0) figures.minimum = figures.maximum = value;
        figures.minimum = std::min(figures.minimum, value);
        figures.maximum = std::max(figures.maximum, value);
        sum += value;
        ++figures.count;
    }
    // With no point in the span, mean stays 0 along with the other figures.
    if (figures.count > 0) figures.mean = sum / figures.count;
    return figures;
}

}  // namespace evalcore
