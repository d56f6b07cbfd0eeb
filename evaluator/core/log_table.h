// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The log and score table: the run's operator messages with their tick times (first pass), then
// the penalty counts, the produced energy and the score (second pass).
#include <array>
#include <string>
#include <vector>

#include "run_table.h"

namespace evalcore {

class LogTable {
  public:
    static constexpr int kInitialRowCount = 5;

    LogTable();

    // Empties every cell, writes the heading and, when a file is loaded (loadedFile not nullptr),
    // its messages, then its score lines. The row count only ever grows, so rows of an earlier,
    // longer filling stay as empty rows at the end.
    void Fill(const RunTable* loadedFile);

    int RowCount() const { return static_cast<int>(rows_.size()); }
    const std::string& Cell(int row, int column) const { return rows_.at(row).at(column); }
    // Index of the last row the latest filling wrote (0: heading only), also when that row's
    // cells are empty (a message line without text).
    int LastFilledRow() const { return lastFilledRow_; }

  private:
    void SetRow(int row, std::string left, std::string right);
    void FillLog(const RunTable& file, int& row);
    void FillScore(const RunTable& file, int& row);

    std::vector<std::array<std::string, 2>> rows_;
    int lastFilledRow_ = 0;
};

// What the log table calls score line key (an index into kScoreKeys): the quantity whose limit a
// penalty counter counts, "Score", "(GWh):  ".
std::string ScoreLineName(int key);

// Heading line above the table: text 114, a blank and the student name.
std::string LogHeading(const std::string& studentName);

}  // namespace evalcore
