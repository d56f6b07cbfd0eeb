// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One axis of a curve picture and the computation of its round tick steps.

namespace chart {

struct TAxisScale {
    double Factor = 1.0;  // stored units -> displayed units (1/24: hours -> days)
    double Min = 0.0;     // lower end, stored units
    double Max = 0.0;     // upper end, stored units
    double Step = 0.0;    // distance between two ticks, stored units
    int Count = 0;        // number of tick intervals; ticks at 0 .. Count
};

// Widens [Min, Max] to multiples of a step of 1, 2 or 5 times a power of ten that gives 3 to 8
// intervals of the raw range, and sets Step and Count. Works in place: calling it again starts
// from the widened range, which may choose a larger step. Max must be greater than Min.
void NiceScale(TAxisScale& axis);

}  // namespace chart

// The evaluator's names for these, from before they were shared.
namespace evalcore {
using chart::NiceScale;
using chart::TAxisScale;
}  // namespace evalcore
