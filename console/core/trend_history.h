// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The trends of the run: the time, the 28 readouts exactly as each tick recorded them and the
// reactivity balance (trend_quantities.h). A new
// run (Start) empties it, Continue goes on, a resumed session reads it back from the run file.
// The memory stays bounded however long the run: the last kMostRecentPoints ticks are kept point
// by point, every older stretch of ticks as one bucket of four points per readout (its first
// value, its lowest and its highest in the order they came, its last value; the earlier extreme
// at the bucket's first time, the later at its last), so a picture whose pixel columns are wider
// than a bucket shows the same extremes as every tick would.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "panel_model.h"
#include "plant_model.h"
#include "tick_output.h"
#include "trend_quantities.h"

namespace console {

class TrendHistory {
  public:
    using TickValues = std::array<double, kTrendQuantityCount>;

    // The most ticks kept point by point: more than ten days (the longest span short of the
    // whole run) of one-minute ticks.
    static constexpr int kMostRecentPoints = 16384;
    static constexpr int kPointsPerBucket = 4;
    // Beyond this many buckets neighbouring pairs merge, and new buckets take twice the ticks.
    static constexpr int kMostBuckets = 2048;
    static constexpr int kFirstBucketTicks = 8;
    // Older ticks are condensed in batches of at least this many, so a tick rarely moves memory;
    // the last bucket of a batch may take fewer ticks.
    static constexpr int kCondenseBatch = 1024;
    // No history holds more points than this.
    static constexpr int kMostPoints =
        kMostBuckets * kPointsPerBucket + kMostRecentPoints + kCondenseBatch;

    void Clear();
    // A tick at hours since the run start. A time before the last point's starts a new run: the
    // points of the old one go.
    void Add(double hours, const TickValues& values);

    // The stored points in time order: the buckets' points, then every recent tick.
    int Count() const { return static_cast<int>(hours_.size()); }
    const std::vector<double>& Hours() const { return hours_; }
    const std::vector<double>& Values(std::size_t quantity) const { return values_[quantity]; }
    // How many of the first points belong to buckets (kPointsPerBucket each).
    int BucketPoints() const { return bucketPoints_; }
    // The ticks added since the history was emptied.
    long long Ticks() const { return ticks_; }
    // Changes with every change of any history, so a window can tell whether to redraw; a
    // history put in place of another has a revision of its own.
    std::uint64_t Revision() const { return revision_; }

  private:
    void Changed();
    void CondenseOldTicks();
    // Replaces the points [from, end) by one bucket's points written at `at` (at <= from).
    void WriteBucket(int at, int from, int end);
    void MergeBuckets();
    void Erase(int from, int end);

    std::uint64_t revision_ = 0;
    long long ticks_ = 0;
    int bucketPoints_ = 0;
    int bucketTicks_ = kFirstBucketTicks;
    std::vector<double> hours_;
    std::array<std::vector<double>, kTrendQuantityCount> values_;
};

// The point of a tick: the hours of its time line, of each readout the number its value line
// records (recorded) or the model's own value (not recorded; an undefined value reads as the
// number the record would show), and the reactivity balance worked out from those numbers, so a
// run file read back gives the same points.
struct TrendPoint {
    double hours = 0;
    TrendHistory::TickValues values{};
};
TrendPoint TickTrendPoint(const TickOutput& tick, const PlantModel& model, bool recorded);

// The trends of the last run in a run file (from its last Start): one point a tick record, a
// value line that is missing or holds no number giving NaN; the balance worked out from the
// recorded readouts. Empty when the file cannot be read.
TrendHistory ReadTrendHistory(const std::string& runFilePath);

}  // namespace console
