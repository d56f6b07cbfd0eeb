// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend_span.h"

#include <algorithm>
#include <array>

namespace console {

namespace {

// The least width a shown range has, used when there are no points or when the time stands still.
constexpr double kNarrowestHours = 2;

struct SpanEntry {
    TrendSpan span;
    std::string_view name;
    double hours;  // 0: the whole run
};
// An hours value of 0 means no cut-off: the range starts at the first point.
constexpr std::array<SpanEntry, 3> kSpans = {{{TrendSpan::LastDay, "day", 24},
                                              {TrendSpan::LastTenDays, "10days", 240},
                                              {TrendSpan::WholeRun, "run", 0}}};

const SpanEntry& EntryOf(TrendSpan span) {
    for (const SpanEntry& entry : kSpans)
        if (entry.span == span) return entry;
    // An enumerator missing from the table falls back to the day entry.
    return kSpans[0];
}

}  // namespace

std::string_view TrendSpanName(TrendSpan span) {
    return EntryOf(span).name;
}

TrendSpan TrendSpanNamed(std::string_view name) {
    for (const SpanEntry& entry : kSpans)
        if (entry.name == name) return entry.span;
    // An unknown or empty name gives LastDay.
    return TrendSpan::LastDay;
}

TrendRange ShownRange(const TrendHistory& history, TrendSpan span) {
    const std::vector<double>& hours = history.Hours();
    // With no points, the range is 0 to 2 hours and holds no points.
    if (hours.empty()) return {0, kNarrowestHours, 0, 0};
    const double latest = hours.back();
    const double width = EntryOf(span).hours;
    TrendRange range;
    // This relies on the hours ascending. For example, with points from 10 h to 100 h, LastDay
    // gives from = max(10, 76) = 76.
    range.from = width > 0 ? std::max(hours.front(), latest - width) : hours.front();
    // A single point at 5 h gives from 5 and to 7, so the range is never empty in time.
    range.to = std::max(latest, range.from + kNarrowestHours);
    // This is the first point at or after from. lower_bound needs the hours sorted, as Add keeps
    // them.
    range.first =
        static_cast<int>(std::lower_bound(hours.begin(), hours.end(), range.from) - hours.begin());
    // The range always reaches the latest point.
    range.end = static_cast<int>(hours.size());
    return range;
}

}  // namespace console
