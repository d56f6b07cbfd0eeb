#include "log_table.h"

#include <string_view>

#include "catalogue.h"
#include "run_file_format.h"

namespace evalcore {

namespace {

struct ScoreKey {
    std::string_view key;  // first five characters of the line
    std::string left;
    std::string prefix;
};

std::string Texts(int first, int second) {
    return CatalogueText(first) + " " + CatalogueText(second);
}

// Penalty keys in counter order, then the score and energy keys.
std::vector<ScoreKey> ScoreKeys() {
    const std::string penalty = CatalogueText(389);
    std::vector<ScoreKey> keys = {
        {"&HWO&", penalty, CatalogueText(307)}, {"&HXE&", penalty, CatalogueText(306)},
        {"&HT1&", penalty, Texts(314, 323)},    {"&HT2&", penalty, Texts(314, 328)},
        {"&HDT&", penalty, Texts(314, 303)},    {"&HPG&", penalty, Texts(314, 308)},
        {"&HT3&", penalty, Texts(315, 323)},    {"&HT4&", penalty, Texts(315, 328)},
        {"&HQ2&", penalty, Texts(315, 329)},    {"&HT6&", penalty, Texts(316, 328)},
        {"&HQ3&", penalty, Texts(316, 329)},    {"&HG1&", penalty, CatalogueText(371)},
        {"&HG2&", penalty, CatalogueText(372)}, {"&HEL&", penalty, CatalogueText(363)},
        {"&SCO&", CatalogueText(390), "Score"}, {"&SCW&", CatalogueText(340), "(GWh):  "},
    };
    return keys;
}

}  // namespace

std::string LogHeading(const std::string& studentName) {
    return CatalogueText(114) + " " + studentName;
}

LogTable::LogTable() : rows_(kInitialRowCount) {}

void LogTable::SetRow(int row, std::string left, std::string right) {
    if (RowCount() < row + 2) rows_.resize(row + 2);
    rows_[row] = {std::move(left), std::move(right)};
}

void LogTable::Fill(runfile::RunFileReader* loadedFile) {
    for (auto& row : rows_) row = {};
    rows_[0] = {CatalogueText(109), CatalogueText(115)};
    lastFilledRow_ = 0;
    if (loadedFile == nullptr) return;
    int row = 1;
    FillLog(*loadedFile, row);
    FillScore(*loadedFile, row);
    lastFilledRow_ = row - 1;
}

void LogTable::FillLog(runfile::RunFileReader& file, int& row) {
    const std::string days = CatalogueText(110);
    const std::string hours = CatalogueText(111);
    std::string timeText;
    std::string lastShown;
    std::string line;
    file.Rewind();
    while (file.NextLine(line)) {
        if (runfile::HasTag(line, runfile::kTimeTag)) {
            if (const auto tick = runfile::ParseTimeLine(line)) {
                timeText = std::to_string(tick->days) + " " + days + " " +
                           std::to_string(tick->hour) + " " + hours;
                lastShown.clear();
            }
        } else if (runfile::HasTag(line, runfile::kMessageTag)) {
            std::string message(runfile::FieldAfterTag(line, runfile::kMessageTag.size(), true));
            SetRow(row, timeText != lastShown ? timeText : std::string(), std::move(message));
            lastShown = timeText;
            ++row;
        }
    }
}

void LogTable::FillScore(runfile::RunFileReader& file, int& row) {
    const std::vector<ScoreKey> keys = ScoreKeys();
    std::string line;
    file.Rewind();
    while (file.NextLine(line)) {
        const std::string_view key = std::string_view(line).substr(0, 5);
        for (const ScoreKey& score : keys) {
            if (score.key != key) continue;
            const auto number = runfile::ParseInteger(runfile::FieldAfterTag(line, 5));
            if (number) SetRow(row++, score.left, score.prefix + ":" + std::to_string(*number));
            break;
        }
    }
}

}  // namespace evalcore
