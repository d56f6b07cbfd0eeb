// SPDX-License-Identifier: GPL-3.0-or-later
#include "axis_scale.h"

#include <gtest/gtest.h>

namespace evalcore {
namespace {

// One table row: the axis factor and the raw range given to NiceScale, then the range, step and
// interval count expected back.
struct ScaleCase {
    double factor, min, max;
    double wantMin, wantMax, wantStep;
    int wantCount;
};

// Runs WidensToRoundStepMultiples once for each ScaleCase listed in the Ranges instantiation
// below.
class NiceScaleTable : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(NiceScaleTable, WidensToRoundStepMultiples) {
    const ScaleCase& c = GetParam();
    // Step and Count start at zero, so only factor, Min and Max are inputs and the last two fields
    // are results.
    TAxisScale axis{c.factor, c.min, c.max, 0, 0};
    NiceScale(axis);
    EXPECT_NEAR(axis.Min, c.wantMin, 1e-9);
    EXPECT_NEAR(axis.Max, c.wantMax, 1e-9);
    EXPECT_NEAR(axis.Step, c.wantStep, 1e-9);
    EXPECT_EQ(axis.Count, c.wantCount);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, NiceScaleTable,
    ::testing::Values(ScaleCase{1, 0, 2.9, 0, 3, 0.5, 6},           // step 0.5, six intervals
                      ScaleCase{1, 0, 9, 0, 10, 2, 5},              // step 2
                      ScaleCase{1, 0, 5330, 0, 6000, 1000, 6},      // xenon reference level
                      ScaleCase{1, -0.3, 0.75, -0.4, 0.8, 0.2, 6},  // negative end lowered
                      ScaleCase{1, -7, -1, -7, -1, 1, 6},
                      // One tick: 0..10 hours is 0..0.5 days in 0.1-day steps.
                      ScaleCase{1.0 / 24, 0, 10, 0, 12, 2.4, 5}));

// NiceScale does not keep the first result: fed its own 0..3 output, it picks step 1 with 3
// intervals, so redrawing from the stored axis can change the ticks.
TEST(NiceScale, RedrawStartsFromTheWidenedRangeAndMayTakeALargerStep) {
    TAxisScale axis{1, 0, 2.9, 0, 0};
    NiceScale(axis);
    EXPECT_DOUBLE_EQ(axis.Step, 0.5);
    NiceScale(axis);
    EXPECT_DOUBLE_EQ(axis.Min, 0);
    EXPECT_DOUBLE_EQ(axis.Max, 3);
    EXPECT_DOUBLE_EQ(axis.Step, 1);
    EXPECT_EQ(axis.Count, 3);
}

// 1e-320 is a subnormal double; the test only checks that the call returns and leaves a count that
// is not negative.
TEST(NiceScale, RangeTooSmallForAnyDecadeStillReturns) {
    TAxisScale axis{1, 0, 1e-320, 0, 0};
    NiceScale(axis);
    EXPECT_GE(axis.Count, 0);
}

}  // namespace
}  // namespace evalcore
