// SPDX-License-Identifier: GPL-3.0-or-later
// The trend history of a long run stays bounded: the last ten days tick by tick, older ticks in
// buckets that keep each readout's extremes, so a one-tick spike long ago is still there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "readout_table.h"
#include "trend_history.h"

namespace {

using console::TrendHistory;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
static_assert(TrendHistory::kMostRecentPoints / 60 > 240,
              "the spans short of the whole run see every one-minute tick");

// A run of `ticks` ticks of tickHours each. Readout 0 has a one-tick spike at spikeTick,
// readout 1 a one-tick dip at dipTick, readout 2 never a number, readout 3 a number at
// spikeTick only; the others wave gently.
struct LongRun {
    int ticks;
    double tickHours;
    int spikeTick, dipTick;
    static constexpr double kSpike = 9999, kDip = -9999;

    double Hours(int tick) const { return tick * tickHours; }
    TrendHistory::TickValues Values(int tick) const {
        TrendHistory::TickValues values{};
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = 100.0 * static_cast<double>(i) + std::sin(tick * 0.001 * (i + 1));
        if (tick == spikeTick) values[0] = kSpike;
        if (tick == dipTick) values[1] = kDip;
        values[2] = kNaN;
        values[3] = tick == spikeTick ? 42 : kNaN;
        return values;
    }
    // Fills history, returning the most points it held after any tick.
    int Fill(TrendHistory& history) const {
        int most = 0;
        for (int tick = 0; tick < ticks; ++tick) {
            history.Add(Hours(tick), Values(tick));
            most = std::max(most, history.Count());
        }
        return most;
    }
};

// The bucket (its first point) holding point p of the condensed part.
int BucketOf(int p) {
    return p / TrendHistory::kPointsPerBucket * TrendHistory::kPointsPerBucket;
}

class CondensedHistory : public ::testing::TestWithParam<LongRun> {};

TEST_P(CondensedHistory, StaysBoundedWithTheRecentTicksWhole) {
    const LongRun& run = GetParam();
    TrendHistory history;
    EXPECT_LE(run.Fill(history), TrendHistory::kMostPoints);
    EXPECT_EQ(history.Ticks(), run.ticks);
    EXPECT_GT(history.BucketPoints(), 0);
    EXPECT_EQ(history.BucketPoints() % TrendHistory::kPointsPerBucket, 0);
    EXPECT_TRUE(std::is_sorted(history.Hours().begin(), history.Hours().end()));

    // The last kMostRecentPoints ticks as added.
    const int whole = TrendHistory::kMostRecentPoints;
    ASSERT_GE(history.Count() - history.BucketPoints(), whole);
    for (int k = 1; k <= whole; ++k) {
        const int tick = run.ticks - k, point = history.Count() - k;
        ASSERT_EQ(history.Hours()[point], run.Hours(tick)) << tick;
        for (const std::size_t readout : {0u, 5u, 27u})
            ASSERT_EQ(history.Values(readout)[point], run.Values(tick)[readout]) << tick;
    }

    history.Add(0, run.Values(0));  // a new run
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(history.BucketPoints(), 0);
    EXPECT_EQ(history.Ticks(), 1);
}

TEST_P(CondensedHistory, OneTickExtremesLongAgoSurviveInTheirBucket) {
    const LongRun& run = GetParam();
    TrendHistory history;
    run.Fill(history);
    const auto expectAt = [&](std::size_t readout, double value, int tick) {
        const std::vector<double>& values = history.Values(readout);
        const auto found = std::find(values.begin(), values.end(), value);
        ASSERT_NE(found, values.end()) << readout;
        const int point = static_cast<int>(found - values.begin());
        ASSERT_LT(point, history.BucketPoints()) << "not condensed";
        const int bucket = BucketOf(point);
        EXPECT_LE(history.Hours()[bucket], run.Hours(tick));
        EXPECT_GE(history.Hours()[bucket + TrendHistory::kPointsPerBucket - 1], run.Hours(tick));
    };
    expectAt(0, LongRun::kSpike, run.spikeTick);
    expectAt(1, LongRun::kDip, run.dipTick);
    expectAt(3, 42, run.spikeTick);  // the only number among NaNs
    EXPECT_TRUE(std::all_of(history.Values(2).begin(), history.Values(2).end(), [](double v) {
        return std::isnan(v);
    })) << "no number is made up";
    // Every condensed value is one of the run's: the waves stay within their own band.
    for (std::size_t readout = 5; readout < runfile::kReadouts.size(); ++readout) {
        for (int p = 0; p < history.BucketPoints(); ++p)
            ASSERT_LE(std::abs(history.Values(readout)[p] - 100.0 * readout), 1.0) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Runs, CondensedHistory,
    ::testing::Values(LongRun{432000, 1.0 / 60, 1000, 200000},  // 300 days at one minute
                      LongRun{200000, 15.0 / 3600, 5, 70000}),  // 35 days at 15 s
    [](const auto& info) { return info.index == 0 ? "MinuteCampaign" : "ShortTicks"; });

TEST(TrendHistoryOfAShortRun, KeepsEveryTick) {
    const LongRun run{TrendHistory::kMostRecentPoints + TrendHistory::kCondenseBatch - 1, 6, 10,
                      20};  // 15 years at the default six hours
    TrendHistory history;
    run.Fill(history);
    EXPECT_EQ(history.BucketPoints(), 0);
    EXPECT_EQ(history.Count(), run.ticks);
}

}  // namespace
