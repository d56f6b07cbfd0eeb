// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a teacher grades a run by: one summary per run of a run file, computed from its table.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run_table.h"

namespace evalcore {

// How a run came to its end in the file.
enum class RunEnding {
    EndBlock,     // the console's end procedure wrote the score lines
    NextRun,      // stopped, and a new run of the same program start followed
    Interrupted,  // the file ends without score lines (a crash, a killed console)
    Empty,        // no tick records and no score lines (a session that never ran, a test run)
};

// A value and the simulated time (hours from the start of the file's time count) it was first
// reached at.
struct Peak {
    double value;
    double hours;
};

// A run's thermal power in kOutlineColumns equal spans of time from its first to its last
// record: the lowest and highest value in each (low > high where a span has none). What the
// grade table's small pictures are drawn from once the run file's table is let go.
inline constexpr int kOutlineColumns = 240;
struct PowerOutline {
    double fromHours = 0, toHours = 0;
    std::vector<float> low, high;  // empty: the run has no thermal power
};

struct RunSummary {
    std::string operatorName;
    std::string fileName;  // as the caller gave it
    int runNumber = 1;     // 1 for the first run in the file
    int firstRecord = 0;   // the run's tick records in the table: [firstRecord, endRecord)
    int endRecord = 0;
    double durationHours = 0;  // last time line of the run minus its first
    int ticks = 0;             // tick records
    // Produced energy: the run's last GWS value (GWh, with its decimals), else the end block's
    // energy line (whole GWh), times 1000. Empty when the run records neither.
    std::optional<double> energyMWh;
    RunEnding ending = RunEnding::Interrupted;
    std::optional<long long> score;         // the end block's score line
    std::array<long long, 14> penalties{};  // the end block's penalty lines, 0 where none
    int emergencyShutdowns = 0;  // series of consecutive tick records with the shutdown message
    std::optional<Peak> maxThermalPower;       // WW, MW
    std::optional<Peak> maxHotLegTemperature;  // T2, °C
    // Hours of tick records whose electric power is at least 95 % of the power demanded in
    // their time line, each counted up to the next record's time.
    double hoursAtDemand = 0;
    // Time of the first tick record whose electric power reaches 90 % of its demand.
    std::optional<double> startUpHours;
    // An exercise's objectives in the end block, and how many of them were met.
    int objectives = 0;
    int objectivesMet = 0;
    PowerOutline thermalPower;
    // What the loader found damaged in the file (texts 700 to 702, "; " between them), on the
    // file's last run: a file cut inside its last line says so beside how the run ended.
    std::string remark;
};

// First tick record of each run: 0, then every record whose time line goes back below the
// time of the record before it (a new Start of the console begins again at 0 days 0 hours).
std::vector<int> RunStartRecords(const RunTable& table);

// The quantities SummariseRuns reads points of: a table read with only these summarises alike.
QuantitySet SummaryQuantities();

// One summary per run of the table (RunStartRecords), in file order; a file without tick
// records gives one empty run. Messages, score lines and values belong to
// the run of the last record before them. shutdownTexts are the emergency shutdown message in
// each language a run file may have been recorded in.
std::vector<RunSummary> SummariseRuns(const RunTable& table, const std::string& fileName,
                                      const std::vector<std::string>& shutdownTexts);

}  // namespace evalcore
