// SPDX-License-Identifier: GPL-3.0-or-later
#include "log_table.h"

#include "catalogue.h"
#include "objective_sentence.h"
#include "score_breakdown.h"

namespace evalcore {

namespace {

// Index of the row {text 340, "GWh"} in ScoreCells. FillScore sends a score line with this key to
// the breakdown's energy rather than to a penalty.
constexpr int kEnergyKey = 15;  // "&SCW&" in kScoreKeys

// Joins two catalogue texts with one blank: Texts(314, 323) gives text 314, a blank and text 323.
std::string Texts(int first, int second) {
    return CatalogueText(first) + " " + CatalogueText(second);
}

// Left cell and right cell prefix of each of kScoreKeys.
std::vector<std::pair<std::string, std::string>> ScoreCells() {
    // Rows 0 to 13 share this left cell. The vector's order is the key order, so a row moved here
    // changes what every key shows.
    const std::string penalty = CatalogueText(389);
    return {
        {penalty, CatalogueText(307)},
        {penalty, CatalogueText(306)},
        {penalty, Texts(314, 323)},
        {penalty, Texts(314, 328)},
        {penalty, Texts(314, 303)},
        {penalty, Texts(314, 308)},
        {penalty, Texts(315, 323)},
        {penalty, Texts(315, 328)},
        {penalty, Texts(315, 329)},
        {penalty, Texts(316, 328)},
        {penalty, Texts(316, 329)},
        {penalty, CatalogueText(371)},
        {penalty, CatalogueText(372)},
        {penalty, CatalogueText(363)},
        // Each row in the catalogue's language: "Pontszám" "Pontszám:16", "Megtermelt
        // energia" "GWh:36".
        {CatalogueText(390), CatalogueText(390)},
        {CatalogueText(340), "GWh"},
    };
}

}  // namespace

// The cells are built anew on each call. at() throws std::out_of_range for a key outside 0 to 15
// rather than reading past the vector.
std::string ScoreLineName(int key) {
    return ScoreCells().at(static_cast<std::size_t>(key)).second;
}

std::string LogHeading(const std::string& studentName) {
    return CatalogueText(114) + " " + studentName;
}

// Starts with kInitialRowCount empty rows, so Fill can always write row 0.
LogTable::LogTable() : rows_(kInitialRowCount) {}

void LogTable::SetRow(int row, std::string left, std::string right) {
    // Grows to row + 2 so that one empty row always follows the last written one. With 5 rows,
    // writing row 5 resizes to 7. It never shrinks.
    if (RowCount() < row + 2) rows_.resize(row + 2);
    rows_[row] = {std::move(left), std::move(right)};
}

// The row index is passed by reference through FillLog and then FillScore, so the score rows
// follow the messages. With 3 messages and 2 score lines (and no objectives), row ends at 6 and
// lastFilledRow_ is 5.
void LogTable::Fill(const RunTable* loadedFile) {
    for (auto& row : rows_) row = {};
    rows_[0] = {CatalogueText(109), CatalogueText(115)};
    lastFilledRow_ = 0;
    // Without a file only the heading stays, and lastFilledRow_ remains 0.
    if (loadedFile == nullptr) return;
    int row = 1;
    FillLog(*loadedFile, row);
    FillScore(*loadedFile, row);
    lastFilledRow_ = row - 1;
}

void LogTable::FillLog(const RunTable& file, int& row) {
    const std::string days = CatalogueText(110);
    const std::string hours = CatalogueText(111);
    for (const LogMessage& message : file.Messages()) {
        std::string timeText;
        // A message without a shown time still takes its row, with an empty left cell. Day 2, hour
        // 7 gives "2 <text 110> 7 <text 111>".
        if (const auto& tick = message.shownTime) {
            timeText = std::to_string(tick->days) + " " + days + " " + std::to_string(tick->hour) +
                       " " + hours;
        }
        SetRow(row++, std::move(timeText), message.text);
    }
}

void LogTable::FillScore(const RunTable& file, int& row) {
    const auto cells = ScoreCells();
    for (const ScoreLine& line : file.ScoreLines()) {
        const auto& [left, prefix] = cells.at(line.key);
        SetRow(row++, left, prefix + ":" + std::to_string(line.number));
    }
    // An exercise's objectives in words (texts 1040 to 1042), then how its score is made up.
    if (file.Objectives().empty()) return;
    for (const ObjectiveLine& objective : file.Objectives())
        SetRow(row++, CatalogueText(1040) + " " + runfile::ObjectiveSentence(objective.text),
               CatalogueText(objective.met ? 1041 : 1042));
    runfile::ScoreParts parts;
    // Rebuilds the breakdown's inputs from the score lines. A key below the penalty count fills
    // that penalty, kEnergyKey fills the energy, and any other key is left out.
    for (const ScoreLine& line : file.ScoreLines()) {
        if (line.key < static_cast<int>(parts.penalties.size()))
            parts.penalties[static_cast<std::size_t>(line.key)] = line.number;
        else if (line.key == kEnergyKey)
            parts.energy = line.number;
    }
    const std::vector<std::string> breakdown = runfile::ScoreBreakdownLines(parts);
    // The first breakdown line is the left cell of every row. The lines from index 1 on are the
    // right cells, so a breakdown of one line or none adds no row.
    for (std::size_t i = 1; i < breakdown.size(); ++i) SetRow(row++, breakdown[0], breakdown[i]);
}

}  // namespace evalcore
