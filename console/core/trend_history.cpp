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

constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// The time line is the record's second head line, after the separator.
double TickHours(const TickOutput& tick) {
    for (const std::string& line : tick.record.head) {
        if (const std::optional<runfile::TickTime> time = runfile::ParseTimeLine(line))
            return time->Hours();
    }
    return 0;
}

}  // namespace

void TrendHistory::Changed() {
    static std::atomic<std::uint64_t> changes{0};
    revision_ = ++changes;
}

void TrendHistory::Clear() {
    hours_.clear();
    for (std::vector<double>& values : values_) values.clear();
    Changed();
}

void TrendHistory::Add(double hours, const TickValues& values) {
    if (!hours_.empty() && hours < hours_.back()) Clear();
    hours_.push_back(hours);
    for (std::size_t i = 0; i < kReadoutCount; ++i) values_[i].push_back(values[i]);
    Changed();
}

TrendPoint TickTrendPoint(const TickOutput& tick, const PlantModel& model, bool recorded) {
    TrendPoint point;
    point.hours = TickHours(tick);
    for (std::size_t i = 0; i < kReadoutCount; ++i) {
        const runfile::Readout& readout = runfile::kReadouts[i];
        const bool defined = readout.defined == nullptr || readout.defined(model);
        if (recorded || !defined) {
            std::string_view text = tick.panel.readoutText[i];
            text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
            point.values[i] = runfile::ParseReal(text).value_or(kNoNumber);
        } else {
            point.values[i] = readout.value(model);
        }
    }
    return point;
}

TrendHistory ReadTrendHistory(const std::string& runFilePath) {
    TrendHistory history;
    runfile::RunFileReader reader;
    if (reader.Open(runFilePath) != runfile::OpenResult::Ok) return history;
    std::optional<TrendPoint> pending;
    const auto finish = [&] {
        if (pending) history.Add(pending->hours, pending->values);
        pending.reset();
    };
    std::string line;
    while (reader.NextLine(line)) {
        if (const std::optional<runfile::TickTime> time = runfile::ParseTimeLine(line)) {
            finish();
            pending = TrendPoint{time->Hours(), {}};
            pending->values.fill(kNoNumber);
            continue;
        }
        if (!pending) continue;
        for (std::size_t i = 0; i < kReadoutCount; ++i) {
            const std::string_view tag = runfile::ReaderTag(runfile::kReadouts[i].tag);
            if (!runfile::HasTag(line, tag)) continue;
            pending->values[i] =
                runfile::ParseReal(runfile::FieldAfterTag(line, tag.size())).value_or(kNoNumber);
            break;
        }
    }
    finish();
    return history;
}

}  // namespace console
