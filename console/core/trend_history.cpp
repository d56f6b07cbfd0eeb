// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend_history.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>

#include "readout_table.h"
#include "run_file_format.h"
#include "run_file_reader.h"

namespace console {

namespace {

// NaN stands for a reading with no number.
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// The time line is the record's second head line, after the separator.
double TickHours(const TickOutput& tick) {
    // Takes the first head line that parses as a time line; 0 hours when none does.
    for (const std::string& line : tick.record.head) {
        if (const std::optional<runfile::TickTime> time = runfile::ParseTimeLine(line))
            return time->Hours();
    }
    return 0;
}

}  // namespace

void TrendHistory::Changed() {
    // One counter for all histories, so revisions differ across TrendHistory objects too; atomic
    // so concurrent changes never share a number.
    static std::atomic<std::uint64_t> changes{0};
    revision_ = ++changes;
}

void TrendHistory::Clear() {
    hours_.clear();
    for (std::vector<double>& values : values_) values.clear();
    ticks_ = 0;
    bucketPoints_ = 0;
    bucketTicks_ = kFirstBucketTicks;
    Changed();
}

void TrendHistory::Add(double hours, const TickValues& values) {
    // A time before the last point, as after loading an earlier snapshot, starts the history anew.
    if (!hours_.empty() && hours < hours_.back()) Clear();
    hours_.push_back(hours);
    for (std::size_t i = 0; i < kTrendQuantityCount; ++i) values_[i].push_back(values[i]);
    ++ticks_;
    CondenseOldTicks();
    Changed();
}

void TrendHistory::CondenseOldTicks() {
    // excess counts the raw points beyond the buckets and the kMostRecentPoints kept raw; nothing
    // happens until a whole kCondenseBatch of them is due.
    const int excess = Count() - bucketPoints_ - kMostRecentPoints;
    if (excess < kCondenseBatch) return;
    if (hours_.capacity() < static_cast<std::size_t>(kMostPoints)) {
        // From now on the history is as long as it gets: room for that once, and no more.
        hours_.reserve(kMostPoints);
        for (std::vector<double>& values : values_) values.reserve(kMostPoints);
    }
    // Buckets of bucketTicks_ ticks; the last one takes the rest of the batch along.
    const int end = bucketPoints_ + excess;
    int at = bucketPoints_;
    // Each bucket covers bucketTicks_ raw points; when fewer than twice that remain, the last
    // bucket takes them all. Example: bucketTicks_ 4, excess 10 gives buckets over points 0-4 and
    // 4-10, since 10 - 4 = 6 < 8.
    for (int from = bucketPoints_; from < end; at += kPointsPerBucket) {
        const int next = end - from < 2 * bucketTicks_ ? end : from + bucketTicks_;
        WriteBucket(at, from, next);
        from = next;
    }
    // Drops the raw points now summarised, so the kept recent points move down to follow the
    // buckets.
    Erase(at, end);
    bucketPoints_ = at;
    while (bucketPoints_ / kPointsPerBucket > kMostBuckets) MergeBuckets();
}

void TrendHistory::WriteBucket(int at, int from, int end) {
    // The earlier extreme at the bucket's first time, the later one at its last: a stretch that
    // only rises or only falls keeps its very points.
    const double first = hours_[from], last = hours_[end - 1];
    // The first two points carry the bucket's first time, the last two its last time.
    const std::array<double, kPointsPerBucket> bucketHours = {first, first, last, last};
    for (std::vector<double>& values : values_) {
        // The lowest and highest numbers, each where it first comes; none: NaN.
        int lowest = -1, highest = -1;
        // NaN values are skipped; strict comparisons keep the first place where the lowest and
        // highest occur.
        for (int p = from; p < end; ++p) {
            if (std::isnan(values[p])) continue;
            if (lowest < 0 || values[p] < values[lowest]) lowest = p;
            if (highest < 0 || values[p] > values[highest]) highest = p;
        }
        const double low = lowest < 0 ? kNoNumber : values[lowest];
        const double high = highest < 0 ? kNoNumber : values[highest];
        // Extremes are ordered by where they occur: for 5, 9, 2, 7 the highest comes first, giving
        // {5, 9, 2, 7}. With only NaN both indices are -1 and both middle points are NaN.
        const std::array<double, kPointsPerBucket> bucket = {
            values[from], lowest <= highest ? low : high, lowest <= highest ? high : low,
            values[end - 1]};
        std::copy(bucket.begin(), bucket.end(), values.begin() + at);
    }
    std::copy(bucketHours.begin(), bucketHours.end(), hours_.begin() + at);
}

void TrendHistory::MergeBuckets() {
    // Each pair of buckets, 8 points, becomes one bucket whose extremes span both; an odd last
    // bucket is rewritten alone through the min.
    constexpr int kPair = 2 * kPointsPerBucket;
    int at = 0;
    for (int from = 0; from < bucketPoints_; from += kPair) {
        WriteBucket(at, from, std::min(from + kPair, bucketPoints_));
        at += kPointsPerBucket;
    }
    Erase(at, bucketPoints_);
    bucketPoints_ = at;
    // Doubled so that buckets condensed later cover as many ticks as the merged ones.
    bucketTicks_ *= 2;
}

// The same range goes from hours_ and every quantity, keeping all vectors of equal length and
// aligned by index.
void TrendHistory::Erase(int from, int end) {
    hours_.erase(hours_.begin() + from, hours_.begin() + end);
    for (std::vector<double>& values : values_)
        values.erase(values.begin() + from, values.begin() + end);
}

TrendPoint TickTrendPoint(const TickOutput& tick, const PlantModel& model, bool recorded) {
    TrendPoint point;
    point.hours = TickHours(tick);
    for (std::size_t i = 0; i < kReadoutCount; ++i) {
        const runfile::Readout& readout = runfile::kReadouts[i];
        // A readout without a defined test is always taken as defined.
        const bool defined = readout.defined == nullptr || readout.defined(model);
        // Recorded ticks and undefined readings take the panel text, so the trend follows what was
        // shown; otherwise the model's unrounded value is used.
        if (recorded || !defined) {
            std::string_view text = tick.panel.readoutText[i];
            // The min keeps remove_prefix in range when the text is empty or all blanks (npos);
            // text that does not parse becomes NaN.
            text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
            point.values[i] = runfile::ParseReal(text).value_or(kNoNumber);
        } else {
            point.values[i] = readout.value(model);
        }
    }
    // The balance trends are derived from the readouts just filled in, the same way as in
    // ReadTrendHistory.
    PutBalanceTrends(BalanceOfReadouts(point.values.data()), point.values.data());
    return point;
}

TrendHistory ReadTrendHistory(const std::string& runFilePath) {
    TrendHistory history;
    runfile::RunFileReader reader;
    // A run file that cannot be opened gives an empty history.
    if (reader.Open(runFilePath) != runfile::OpenResult::Ok) return history;
    std::optional<TrendPoint> pending;
    // Completes the tick being read: fills its balance trends, adds it, then clears it.
    const auto finish = [&] {
        if (pending) {
            PutBalanceTrends(BalanceOfReadouts(pending->values.data()), pending->values.data());
            history.Add(pending->hours, pending->values);
        }
        pending.reset();
    };
    std::string line;
    while (reader.NextLine(line)) {
        // Each time line starts a new tick, whose readings stay NaN until their value lines
        // appear.
        if (const std::optional<runfile::TickTime> time = runfile::ParseTimeLine(line)) {
            finish();
            pending = TrendPoint{time->Hours(), {}};
            pending->values.fill(kNoNumber);
            continue;
        }
        // Lines before the first time line belong to no tick and are skipped.
        if (!pending) continue;
        for (std::size_t i = 0; i < kReadoutCount; ++i) {
            const std::string_view tag = runfile::ReaderTag(runfile::kReadouts[i].tag);
            // The first readout whose tag the line carries takes the value; the rest are not
            // tried.
            if (!runfile::HasTag(line, tag)) continue;
            pending->values[i] =
                runfile::ParseReal(runfile::FieldAfterTag(line, tag.size())).value_or(kNoNumber);
            break;
        }
    }
    // The last tick has no following time line, so it is completed here.
    finish();
    return history;
}

}  // namespace console
