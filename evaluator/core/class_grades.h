// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Grading a class: the run summaries of many run files in one table, best score first, with
// the files the loader refused and why.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "csv_format.h"
#include "run_summary.h"

namespace evalcore {

struct GradeRow {
    RunSummary summary;
    std::string path;  // the run file as given
};

struct RefusedFile {
    std::string path;
    std::string reason;  // the loader's refusal text on one line
};

struct ClassGrades {
    std::vector<GradeRow> rows;  // highest score first; runs without a score last, in file order
    std::vector<RefusedFile> refused;
    std::vector<std::string> notes;  // what the loader found damaged in files it accepted
};

// The run files the arguments name: a folder gives its files ending in ".dat" (any case, not
// recursive, sorted by name), anything else is taken as a file.
std::vector<std::string> GradeInputs(const std::vector<std::string>& arguments);

// What one graded file gave: its runs, or why it was refused, and the loader's note.
struct GradedFile {
    std::string path;
    std::vector<GradeRow> rows;
    std::optional<RefusedFile> refused;
    std::string note;  // empty for a file as the console writes it
};

// Loads and summarises one file, then lets its table go.
GradedFile GradeFile(const std::string& path);

// Adds a graded file to the grades and keeps the rows sorted.
void AddGradedFile(ClassGrades& grades, GradedFile file);

// Loads and summarises every file, one at a time, so only one file's table is held at once; a
// refused file is listed and the others go on. fileDone, when given, is called after each
// file with the number done; grading stops early when it returns false.
ClassGrades GradeFiles(const std::vector<std::string>& paths,
                       const std::function<bool(int done)>& fileDone = {});

// The columns of the grade table, left to right.
enum class GradeColumn {
    Operator,
    File,
    Run,
    Days,
    Hours,
    Ticks,
    Energy,
    Ending,
    Score,
    PenaltyTotal,
    Shutdowns,
    MaxThermalPower,
    MaxThermalPowerTime,
    MaxHotLeg,
    MaxHotLegTime,
    HoursAtDemand,
    StartUp,
    Objectives,  // an exercise's objectives; empty without any
    ObjectivesMet,
    FirstPenalty,  // then the 14 penalty counters
};
inline constexpr int kGradeColumnCount = static_cast<int>(GradeColumn::FirstPenalty) + 14;

// Heading of a column, with its unit (catalogue texts).
std::string GradeHeading(int column);

// A cell: its text for the locale, and its number (for sorting) where it has one.
struct GradeCell {
    std::string text;
    std::optional<double> number;
};
GradeCell GradeCellOf(const GradeRow& row, int column, NumberLocale locale);

// The text that marks how a run ended (catalogue texts).
std::string EndingText(RunEnding ending);

}  // namespace evalcore
