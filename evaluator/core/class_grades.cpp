// SPDX-License-Identifier: GPL-3.0-or-later
#include "class_grades.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>

#include "catalogue.h"
#include "command_line.h"
#include "loaded_run.h"
#include "log_table.h"
#include "run_summary.h"

namespace evalcore {

namespace {

// Catalogue numbers of the headings, in column order up to the penalty counters.
constexpr int kHeadingTexts[] = {900, 901, 902, 903, 904, 905, 906, 907, 908, 909,
                                 910, 911, 912, 913, 914, 915, 916, 932, 933};
// GradeHeading indexes this table with any column below FirstPenalty, so its length must equal
// that column's index, 19. A column added without a heading number stops the build here.
static_assert(std::size(kHeadingTexts) == static_cast<std::size_t>(GradeColumn::FirstPenalty));

// GradeFile looks this up in every language once and hands the texts to SummariseRuns for each
// file.
constexpr int kShutdownMessage = 258;
constexpr int kPenaltyText = 389;
constexpr int kEmptyRunText = 1354;

// Lower-cases the extension byte by byte, through unsigned char so bytes above 127 are not passed
// as negative values. "RUN.DAT" matches, while "run.dat.bak" (extension ".bak") does not.
bool IsRunFileName(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".dat";
}

// The loader's refusal on one line, without the file name it starts with.
std::string RefusalReason(const std::string& path, const std::string& message) {
    std::string reason;
    std::size_t start = 0;
    // The <= lets the segment after a final newline be read; that segment is empty and is dropped.
    while (start <= message.size()) {
        std::size_t end = message.find('\n', start);
        if (end == std::string::npos) end = message.size();
        std::string line = message.substr(start, end - start);
        // For a line of only spaces this gives npos, and erasing to npos empties the line.
        line.erase(0, line.find_first_not_of(' '));
        if (!line.empty() && line != path) reason += (reason.empty() ? "" : " ") + line;
        start = end + 1;
    }
    return reason;
}

int CharacterCount(std::string_view utf8Text) {
    int count = 0;
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte letter
    // counts once.
    for (unsigned char c : utf8Text) count += (c & 0xC0) != 0x80;
    return count;
}

GradeCell Number(double value, int decimals, NumberLocale locale) {
    return {FormatNumber(value, decimals, locale), value};
}

// Plain digits without locale grouping; the double is exact only up to 2^53.
GradeCell Whole(long long value) {
    return {std::to_string(value), static_cast<double>(value)};
}

// The sum of the counters, held at the largest number instead of overflowing.
long long PenaltyTotal(const std::array<long long, 14>& penalties) {
    long long total = 0;
    for (long long count : penalties) {
        // On the first overflow the sum is clamped toward the sign of the counter that caused it,
        // and the remaining counters are not added. For example, max-1 plus 5 gives max.
        if (__builtin_add_overflow(total, count, &total)) {
            return count < 0 ? std::numeric_limits<long long>::min()
                             : std::numeric_limits<long long>::max();
        }
    }
    return total;
}

GradeCell Optional(const std::optional<double>& value, int decimals, NumberLocale locale) {
    return value ? Number(*value, decimals, locale) : GradeCell{};
}

}  // namespace

std::vector<std::string> GradeInputs(const std::vector<std::string>& arguments) {
    std::vector<std::string> paths;
    for (const std::string& argument : arguments) {
        std::error_code error;
        // A path that cannot be examined is treated as a non-folder here, so it is passed on as a
        // file and the loader refuses it with its reason.
        if (!std::filesystem::is_directory(argument, error)) {
            paths.push_back(argument);
            continue;
        }
        std::vector<std::string> inFolder;
        // The error_code overloads stop the listing at the first failure instead of throwing;
        // entries found before the failure are kept.
        for (std::filesystem::directory_iterator it(argument, error), end; !error && it != end;
             it.increment(error)) {
            // Entries that are folders are skipped even when their names end in .dat.
            if (IsRunFileName(it->path()) && !it->is_directory(error)) {
                inFolder.push_back(it->path().string());
            }
        }
        // Sorts in byte order of the full paths, so upper-case names come before lower-case ones;
        // across arguments, the argument order is kept.
        std::sort(inFolder.begin(), inFolder.end());
        paths.insert(paths.end(), inFolder.begin(), inFolder.end());
    }
    return paths;
}

// The shutdown texts are built on the first call and shared by every later call.
GradedFile GradeFile(const std::string& path) {
    // A class may hold runs recorded in either language.
    static const std::vector<std::string> shutdownTexts =
        CatalogueTextInEveryLanguage(kShutdownMessage);
    GradedFile graded{path, {}, {}, {}};
    LoadedRun run;
    // Only the points the summary reads: a tenth of the memory and of the conversions.
    const LoadOutcome outcome = run.Load(path, CharacterCount, SummaryQuantities());
    if (!outcome.ok) {
        // A refused file has no rows and no note; its path and reason both go through VisibleText
        // so control characters are shown.
        graded.refused =
            RefusedFile{VisibleText(path), VisibleText(RefusalReason(path, outcome.messageText))};
        return graded;
    }
    // The note's lines stay lines; a control character inside them is shown, not obeyed.
    for (std::size_t start = 0; start < outcome.noteText.size();) {
        std::size_t end = outcome.noteText.find('\n', start);
        if (end == std::string::npos) end = outcome.noteText.size();
        if (start > 0) graded.note += '\n';
        graded.note += VisibleText(std::string_view(outcome.noteText).substr(start, end - start));
        start = end + 1;
    }
    const std::string name = std::filesystem::path(path).filename().string();
    // Runs are summarised under the bare file name, while each row keeps the path as given.
    for (RunSummary& summary : SummariseRuns(*run.Table(), name, shutdownTexts)) {
        graded.rows.push_back({std::move(summary), path});
    }
    // The note's lines after the file name are the remark of the file's last run.
    const std::size_t firstLineEnd = graded.note.find('\n');
    // A one-line note, or a file that gave no runs, sets no remark.
    if (firstLineEnd != std::string::npos && !graded.rows.empty()) {
        std::string remark = graded.note.substr(firstLineEnd + 1);
        // The lines are joined with "; " so the remark fits one cell: "x.dat\nbad A\nbad B" gives
        // "bad A; bad B".
        for (std::size_t at; (at = remark.find('\n')) != std::string::npos;)
            remark.replace(at, 1, "; ");
        graded.rows.back().summary.remark = std::move(remark);
    }
    return graded;
}

void AddGradedFile(ClassGrades& grades, GradedFile file) {
    if (file.refused) grades.refused.push_back(std::move(*file.refused));
    if (!file.note.empty()) grades.notes.push_back(std::move(file.note));
    for (GradeRow& row : file.rows) grades.rows.push_back(std::move(row));
    // Re-sorts all rows after each file, so the order holds after every call: scored rows by
    // descending score, then unscored rows. Because the sort is stable, equal scores and unscored
    // rows keep the order they were added in.
    std::stable_sort(grades.rows.begin(), grades.rows.end(),
                     [](const GradeRow& a, const GradeRow& b) {
                         // Scored rows come before unscored ones: a with 5 and b with none gives
                         // true, while two unscored rows give false and keep their order.
                         if (!a.summary.score || !b.summary.score) {
                             return a.summary.score.has_value() && !b.summary.score.has_value();
                         }
                         return *a.summary.score > *b.summary.score;
                     });
}

ClassGrades GradeFiles(const std::vector<std::string>& paths,
                       const std::function<bool(int done)>& fileDone) {
    ClassGrades grades;
    int done = 0;
    for (const std::string& path : paths) {
        AddGradedFile(grades, GradeFile(path));
        // The file is already added when fileDone returns false, so the grades hold every file
        // done so far. done counts 1, 2, 3 and so on; an empty fileDone is never called.
        if (fileDone && !fileDone(++done)) break;
    }
    return grades;
}

std::string GradeHeading(int column) {
    const int first = static_cast<int>(GradeColumn::FirstPenalty);
    // Columns 0 to 18 take their heading from the table; column 20, for example, gives the penalty
    // text, ": " and ScoreLineName(1).
    if (column < first) return CatalogueText(kHeadingTexts[column]);
    return CatalogueText(kPenaltyText) + ": " + ScoreLineName(column - first);
}

std::string EndingText(RunEnding ending) {
    switch (ending) {
        case RunEnding::EndBlock:
            return CatalogueText(917);
        case RunEnding::NextRun:
            return CatalogueText(918);
        case RunEnding::Empty:
            return CatalogueText(kEmptyRunText);
        case RunEnding::Interrupted:
            break;
    }
    // Interrupted, and any value outside the listed ones, ends here.
    return CatalogueText(919);
}

GradeCell GradeCellOf(const GradeRow& row, int column, NumberLocale locale) {
    const RunSummary& s = row.summary;
    const int first = static_cast<int>(GradeColumn::FirstPenalty);
    // Penalty columns are handled before the switch; column FirstPenalty+k shows counter k.
    if (column >= first) return Whole(s.penalties[static_cast<std::size_t>(column - first)]);
    const auto peakValue = [&](const std::optional<Peak>& peak) {
        return peak ? Number(peak->value, 2, locale) : GradeCell{};
    };
    const auto peakTime = [&](const std::optional<Peak>& peak) {
        return peak ? Number(peak->hours, 0, locale) : GradeCell{};
    };
    // Days and hours both come from the whole hours: 50.7 h gives 50, then 2 days and 2 hours.
    const double wholeHours = std::floor(s.durationHours);
    switch (static_cast<GradeColumn>(column)) {
        case GradeColumn::Operator:
            // Text-only cells carry no number.
            return {VisibleText(s.operatorName), {}};
        case GradeColumn::File:
            return {VisibleText(s.fileName), {}};
        case GradeColumn::Run:
            return Whole(s.runNumber);
        case GradeColumn::Days:
            return Number(std::floor(wholeHours / 24), 0, locale);
        case GradeColumn::Hours:
            return Number(std::fmod(wholeHours, 24), 0, locale);
        case GradeColumn::Ticks:
            return Whole(s.ticks);
        case GradeColumn::Energy:
            return Optional(s.energyMWh, 0, locale);
        case GradeColumn::Ending:
            // When a remark is present, it follows the ending text in brackets.
            return {s.remark.empty() ? EndingText(s.ending)
                                     : EndingText(s.ending) + " (" + s.remark + ")",
                    {}};
        case GradeColumn::Score:
            return s.score ? Whole(*s.score) : GradeCell{};
        case GradeColumn::PenaltyTotal:
            return Whole(PenaltyTotal(s.penalties));
        case GradeColumn::Shutdowns:
            return Whole(s.emergencyShutdowns);
        case GradeColumn::MaxThermalPower:
            return peakValue(s.maxThermalPower);
        case GradeColumn::MaxThermalPowerTime:
            return peakTime(s.maxThermalPower);
        case GradeColumn::MaxHotLeg:
            return peakValue(s.maxHotLegTemperature);
        case GradeColumn::MaxHotLegTime:
            return peakTime(s.maxHotLegTemperature);
        case GradeColumn::HoursAtDemand:
            return Number(s.hoursAtDemand, 0, locale);
        case GradeColumn::StartUp:
            return Optional(s.startUpHours, 0, locale);
        case GradeColumn::Objectives:
            // Runs without objectives leave both objective cells empty rather than showing 0.
            return s.objectives > 0 ? Whole(s.objectives) : GradeCell{};
        case GradeColumn::ObjectivesMet:
            return s.objectives > 0 ? Whole(s.objectivesMet) : GradeCell{};
        // Columns from FirstPenalty on have already returned above, so this case only yields the
        // empty cell below.
        case GradeColumn::FirstPenalty:
            break;
    }
    return {};
}

}  // namespace evalcore
