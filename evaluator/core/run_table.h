// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A loaded run file in memory: every value of the recorded quantities with its time, the tick
// records they belong to, the operator messages and the score lines, read in one pass over the
// file.
#include <array>
#include <bitset>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "readout_table.h"
#include "run_file_reader.h"

namespace evalcore {

// The value lines of a tick record.
inline constexpr int kQuantityCount = static_cast<int>(runfile::kReadouts.size());

// Quantities by index in record order: which of them a reading keeps the points of.
using QuantitySet = std::bitset<kQuantityCount>;
inline QuantitySet AllQuantities() {
    return QuantitySet().set();
}

// First five characters of the lines the score section lists: the 14 penalty counters in
// counter order, then the score and the energy.
inline constexpr std::array<std::string_view, 16> kScoreKeys = {
    "&HWO&", "&HXE&", "&HT1&", "&HT2&", "&HDT&", "&HPG&", "&HT3&", "&HT4&",
    "&HQ2&", "&HT6&", "&HQ3&", "&HG1&", "&HG2&", "&HEL&", "&SCO&", "&SCW&"};

struct LogMessage {
    // The time of the tick, on the first message after a time line that gives one; empty on the
    // messages that follow it and on those before any time line.
    std::optional<runfile::TickTime> shownTime;
    std::string text;  // leading blanks kept
    int record;        // the tick record it follows (-1: before any), see RunTable::RecordCount
};

struct ScoreLine {
    int key;  // index into kScoreKeys
    long long number;
    int record;  // the tick record it follows (-1: before any)
};

// An exercise's objective from the end block ("&CEL& TEXT|1" or "|0").
struct ObjectiveLine {
    std::string text;
    bool met = false;
    int record = -1;  // the tick record it follows (-1: before any)
};

class RunTable {
  public:
    // Takes the reader's name line and reads the records from its current line (just after the
    // name line) to the end. The reader's counts then tell what it passed over. Only the points
    // of the kept quantities are held (the others have none); records, times, messages and
    // score lines are the same whatever is kept.
    static RunTable Read(runfile::RunFileReader& reader, const QuantitySet& kept = AllQuantities());

    // Index of the value tag (reader form "&Co&"), -1 for none.
    static int QuantityIndex(std::string_view readerTag);

    // Tick records, each started by a separator or a time line, in file order. Record 0 is a
    // lead record when values stand before the first record: they belong to no record of the
    // file and take the time 0.
    int RecordCount() const { return static_cast<int>(recordHours_.size()); }
    bool HasLeadRecord() const { return hasLeadRecord_; }
    // The hours of the record's own time line; empty without one that converts.
    std::optional<double> RecordHours(int record) const;
    // The time the record's points take: its time line's hours, the records that share one hour
    // placed evenly inside it (SpreadHours), the time of the record before for one without a
    // time line, 0 for the lead record.
    double RecordTime(int record) const { return recordTime_[record]; }
    // The most records one hour holds (60 for one-minute ticks), at least 1.
    int RecordsPerHour() const { return recordsPerHour_; }
    // The power demanded in the record's time line (MW, the text after "HHH"); empty without one.
    std::optional<double> RecordDemand(int record) const;

    // Points of a quantity in file order: each value that converts to a finite number, with the
    // time of the last time line before it that gives one (0 before any).
    int PointCount(int quantity) const;
    double Value(int quantity, int point) const;
    double Hours(int quantity, int point) const { return recordTime_[Record(quantity, point)]; }
    int Record(int quantity, int point) const;
    // Every point's value in file order.
    std::vector<double> Values(int quantity) const;
    // The number text as the file holds it, without the blanks around it.
    std::string ValueText(int quantity, int point) const;
    // ValueText appended to text, without a string of its own (the CSV of a long run).
    void AppendValueText(int quantity, int point, std::string& text) const;

    // Lowest and highest time of all records (RecordTime), 0 included.
    double TimeMin() const { return timeMin_; }
    double TimeMax() const { return timeMax_; }

    // The name line: the operator's name as typed at sign-in.
    const std::string& OperatorName() const { return operatorName_; }

    const std::vector<LogMessage>& Messages() const { return messages_; }
    const std::vector<ScoreLine>& ScoreLines() const { return scoreLines_; }
    const std::vector<ObjectiveLine>& Objectives() const { return objectives_; }

  private:
    // A value as the console writes it ("-12.50" for two decimals) is kept as its digits, a
    // whole number the tag's decimals divide into the same double the text reads as; four bytes
    // instead of eight, which is what lets the window hold all 28 quantities of a long run.
    static constexpr std::int32_t kOtherValue = INT32_MIN;
    struct OtherValue {
        std::uint32_t point;
        double value;
        std::string text;  // the number text when the value and decimals do not give it back
    };
    struct Column {
        std::vector<std::int32_t> digits;  // kOtherValue: the point is in others
        std::vector<OtherValue> others;    // by point
        // Record of each point; empty while point i lies in record i (a file as the console
        // writes it), which saves four bytes a point.
        std::vector<std::uint32_t> records;
    };
    const OtherValue* FindOther(int quantity, int point) const;
    class Builder;

    std::string operatorName_;
    std::vector<double> recordHours_;   // NaN: no time line that converts
    std::vector<double> recordTime_;    // the time its points take
    std::vector<double> recordDemand_;  // NaN: no demand in its time line
    bool hasLeadRecord_ = false;
    std::array<Column, kQuantityCount> columns_;
    double timeMin_ = 0, timeMax_ = 0;
    int recordsPerHour_ = 1;
    std::vector<LogMessage> messages_;
    std::vector<ScoreLine> scoreLines_;
    std::vector<ObjectiveLine> objectives_;
};

}  // namespace evalcore
