// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The span of simulated time the curve windows show when zoomed in: turning the wheel about a
// time, or dragging over a span.
#include <optional>

namespace chart {

struct TimeSpan {
    double from = 0;  // hours since the run start
    double to = 0;
    bool operator==(const TimeSpan&) const = default;
};

// No span is narrower: the time lines give whole hours.
inline constexpr double kNarrowestSpanHours = 2;

// The span after turning the wheel by steps notches over the time `at` (positive: closer): each
// notch shows four fifths of the span, and `at` keeps its place on the axis. Empty, for the whole
// run, when the span comes to cover all of whole.
std::optional<TimeSpan> ZoomedSpan(TimeSpan shown, TimeSpan whole, double at, double steps);

// The span dragged over from a to b, in either direction; empty when it is narrower than
// kNarrowestSpanHours (a click rather than a drag).
std::optional<TimeSpan> DraggedSpan(double a, double b);

}  // namespace chart

// The evaluator's names for these, from before they were shared.
namespace evalcore {
using chart::DraggedSpan;
using chart::kNarrowestSpanHours;
using chart::TimeSpan;
using chart::ZoomedSpan;
}  // namespace evalcore
