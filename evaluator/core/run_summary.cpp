// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_summary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "run_file_format.h"

namespace evalcore {

namespace {

// Marks a record that has no point of the quantity; every comparison with it is false.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
// A record is at demand when its electric power is at least this share of its demand. For example,
// 460 MW demanded needs at least 437 MW.
constexpr double kAtDemandShare = 0.95;
// Start-up is reached at this share of the demand. For example, 460 MW demanded needs 414 MW.
constexpr double kStartUpShare = 0.90;

// Gives -1 for a tag the table does not know, and callers use the index as it comes.
int Quantity(std::string_view readerTag) {
    return RunTable::QuantityIndex(readerTag);
}

}  // namespace

// The list holds 0 even when the table has no records, so there is always at least one run.
std::vector<int> RunStartRecords(const RunTable& table) {
    std::vector<int> starts{0};
    std::optional<double> previous;
    for (int record = 0; record < table.RecordCount(); ++record) {
        const auto hours = table.RecordHours(record);
        // A record without its own hours is skipped, so each comparison is with the last record
        // that had hours. Hours 10, 11, none, 0 start a new run at record 3.
        if (!hours) continue;
        if (previous && *hours < *previous) starts.push_back(record);
        previous = hours;
    }
    return starts;
}

namespace {

// The last value of the quantity in each record, NaN where a record has none.
std::vector<double> LastValueOfRecords(const RunTable& table, int quantity) {
    // Points come in record order, so a later point of the same record overwrites an earlier one
    // and the last one stays.
    std::vector<double> values(static_cast<std::size_t>(table.RecordCount()), kNone);
    for (int point = 0; point < table.PointCount(quantity); ++point) {
        values[static_cast<std::size_t>(table.Record(quantity, point))] =
            table.Value(quantity, point);
    }
    return values;
}

// Fills each run's PowerOutline from the thermal power points.
template <typename RunOf>
void OutlineThermalPower(const RunTable& table, const RunOf& runOf, std::vector<RunSummary>& runs) {
    // The first pass sets each run's span from its earliest record time to the largest time among
    // its records; the points are placed into it afterwards.
    for (RunSummary& run : runs) {
        // A run without records keeps the span 0 to 0.
        if (run.endRecord <= run.firstRecord) continue;
        run.thermalPower.fromHours = table.RecordTime(run.firstRecord);
        run.thermalPower.toHours = run.thermalPower.fromHours;
        for (int record = run.firstRecord; record < run.endRecord; ++record) {
            run.thermalPower.toHours = std::max(run.thermalPower.toHours, table.RecordTime(record));
        }
    }
    const int quantity = Quantity("&WW&");
    for (int point = 0; point < table.PointCount(quantity); ++point) {
        PowerOutline& outline =
            runs[static_cast<std::size_t>(runOf(table.Record(quantity, point)))].thermalPower;
        // A run's first point allocates its columns. Infinity and minus infinity leave low above
        // high in every column that gets no point.
        if (outline.low.empty()) {
            outline.low.assign(kOutlineColumns, std::numeric_limits<float>::infinity());
            outline.high.assign(kOutlineColumns, -std::numeric_limits<float>::infinity());
        }
        // With a span of 10 to 14 hours, a point at 12 gives share 0.5 and column 120. A point at
        // the last time gives column 240, which the clamp turns into 239. A zero span puts every
        // point into column 0.
        const double span = outline.toHours - outline.fromHours;
        const double share =
            span > 0 ? (table.Hours(quantity, point) - outline.fromHours) / span : 0;
        const auto column = static_cast<std::size_t>(
            std::clamp(share * kOutlineColumns, 0.0, double(kOutlineColumns - 1)));
        const auto value = static_cast<float>(table.Value(quantity, point));
        outline.low[column] = std::min(outline.low[column], value);
        outline.high[column] = std::max(outline.high[column], value);
    }
}

}  // namespace

QuantitySet SummaryQuantities() {
    QuantitySet quantities;
    for (const std::string_view tag : {"&WW&", "&T2&", "&EL&", "&GWS&"})
        quantities.set(static_cast<std::size_t>(Quantity(tag)));
    return quantities;
}

std::vector<RunSummary> SummariseRuns(const RunTable& table, const std::string& fileName,
                                      const std::vector<std::string>& shutdownTexts) {
    const std::vector<int> starts = RunStartRecords(table);
    // upper_bound minus one finds the last start at or before the record. With starts {0, 50},
    // record 49 belongs to run 0 and record 50 to run 1. A negative record, meaning a line before
    // any record, goes to run 0.
    const auto runOf = [&starts](int record) {
        if (record < 0) return 0;
        return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), record) -
                                starts.begin()) -
               1;
    };
    std::vector<RunSummary> runs(starts.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i].operatorName = table.OperatorName();
        runs[i].fileName = fileName;
        runs[i].runNumber = static_cast<int>(i) + 1;
    }

    // Ticks, duration, time at demand and start-up, record by record.
    const std::vector<double> electric = LastValueOfRecords(table, Quantity("&EL&"));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        RunSummary& run = runs[i];
        const int first = starts[i];
        const int end = i + 1 < starts.size() ? starts[i + 1] : table.RecordCount();
        run.firstRecord = first;
        run.endRecord = end;
        // The lead record holds values read before any separator or time line; it is not a tick,
        // so the first run does not count it.
        run.ticks = end - first - (first == 0 && table.HasLeadRecord() ? 1 : 0);
        std::optional<double> firstHours, lastHours;
        bool lastAtDemand = false;
        for (int record = first; record < end; ++record) {
            // The time tested is the record's own hours, but the time used is its spread time
            // within the hour.
            if (!table.RecordHours(record)) continue;
            const std::optional<double> hours = table.RecordTime(record);
            // A record at demand is credited up to the next timed record. At 10.0 and 10.5 hours,
            // with the first record at demand, this adds 0.5 hours.
            if (lastHours && lastAtDemand) run.hoursAtDemand += *hours - *lastHours;
            if (!firstHours) firstHours = hours;
            lastHours = hours;
            const auto demand = table.RecordDemand(record);
            const double power = electric[static_cast<std::size_t>(record)];
            lastAtDemand = demand && *demand > 0 && power >= kAtDemandShare * *demand;
            // Only the first record that qualifies sets the start-up time.
            if (!run.startUpHours && demand && *demand > 0 && power >= kStartUpShare * *demand) {
                run.startUpHours = hours;
            }
        }
        // lastHours is set whenever firstHours is.
        if (firstHours) run.durationHours = *lastHours - *firstHours;
    }

    // Peaks and the last produced energy, point by point.
    const auto peaks = [&](int quantity, std::optional<Peak> RunSummary::*peak) {
        for (int point = 0; point < table.PointCount(quantity); ++point) {
            RunSummary& run = runs[static_cast<std::size_t>(runOf(table.Record(quantity, point)))];
            const double value = table.Value(quantity, point);
            // The strict comparison keeps the earliest time when a value repeats, so the peak is
            // the time the value was first reached.
            if (!(run.*peak) || value > (run.*peak)->value) {
                run.*peak = Peak{value, table.Hours(quantity, point)};
            }
        }
    };
    peaks(Quantity("&WW&"), &RunSummary::maxThermalPower);
    OutlineThermalPower(table, runOf, runs);
    peaks(Quantity("&T2&"), &RunSummary::maxHotLegTemperature);
    const int energy = Quantity("&GWS&");
    // The last GWS point of each run wins. Its GWh value is multiplied by 1000 to give MWh.
    for (int point = 0; point < table.PointCount(energy); ++point) {
        runs[static_cast<std::size_t>(runOf(table.Record(energy, point)))].energyMWh =
            table.Value(energy, point) * 1000;
    }

    // The plant repeats the shutdown message on every tick while the cause persists: a shutdown
    // is counted once for an unbroken series of tick records that carry it.
    std::optional<int> lastShutdownRecord;
    for (const LogMessage& message : table.Messages()) {
        if (std::find(shutdownTexts.begin(), shutdownTexts.end(), message.text) ==
            shutdownTexts.end())
            continue;
        // A message continues a series when it is on the same record or on the next record of the
        // same run. Messages on records 40, 41 and 43 count as two shutdowns.
        const bool continues =
            lastShutdownRecord && (message.record == *lastShutdownRecord ||
                                   (message.record == *lastShutdownRecord + 1 &&
                                    runOf(message.record) == runOf(*lastShutdownRecord)));
        if (!continues) ++runs[static_cast<std::size_t>(runOf(message.record))].emergencyShutdowns;
        lastShutdownRecord = message.record;
    }

    for (const ObjectiveLine& objective : table.Objectives()) {
        RunSummary& run = runs[static_cast<std::size_t>(runOf(objective.record))];
        ++run.objectives;
        // A met objective adds one.
        run.objectivesMet += objective.met;
    }

    // The end block: score, energy and penalty lines.
    constexpr int kScoreKey = 14, kEnergyKey = 15;
    std::vector<bool> hasEndBlock(runs.size(), false);
    for (const ScoreLine& line : table.ScoreLines()) {
        const auto i = static_cast<std::size_t>(runOf(line.record));
        RunSummary& run = runs[i];
        hasEndBlock[i] = true;
        // Any key other than the score and energy keys indexes the penalties.
        if (line.key == kScoreKey) {
            run.score = line.number;
        } else if (line.key == kEnergyKey) {
            // Whole GWh only: the last GWS value, with its decimals, is taken when there is one.
            if (!run.energyMWh) run.energyMWh = static_cast<double>(line.number) * 1000;
        } else {
            run.penalties[static_cast<std::size_t>(line.key)] = line.number;
        }
    }
    // A run with an end block keeps that ending. Otherwise a run followed by another run ended by
    // the next run, and the last run is Empty without ticks and Interrupted with them.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (hasEndBlock[i]) {
            runs[i].ending = RunEnding::EndBlock;
        } else {
            runs[i].ending = i + 1 < runs.size()  ? RunEnding::NextRun
                             : runs[i].ticks == 0 ? RunEnding::Empty
                                                  : RunEnding::Interrupted;
        }
    }
    return runs;
}

}  // namespace evalcore
