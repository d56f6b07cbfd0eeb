// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The evaluator's command line: open a file at start, or write a run's quantities, one curve
// picture or the log and score table without opening a window.
#include <QFont>
#include <QSize>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "csv_format.h"

namespace evalcore {

struct CommandLine {
    enum class Mode { Gui, Csv, Png, Log, Grade, Help, Version, Error };
    enum class Format { Csv, Html };
    Mode mode = Mode::Gui;
    std::string file;                      // run file (Gui: optional file to open at start)
    std::vector<std::string> gradeInputs;  // Grade: run files and folders
    Format format = Format::Csv;           // Grade
    // Csv, Grade: the interface language's (NumberLocaleOf) unless --locale names one.
    NumberLocale locale = NumberLocale::Hungarian;
    bool tags = false;        // Csv: a second heading row of the raw tags
    bool raw = false;         // Csv: the plain form of earlier versions ("time_h", tags, '.', ',')
    std::string tag;          // Png: tag as written between the ampersands ("WW")
    std::string outPath;      // Png: picture file to write; Csv, Grade: file instead of stdout
    std::string compareFile;  // Png: a second run drawn beside the first
    QSize size{427, 273};
    std::string error;  // Error: what was wrong with the arguments
};

// Arguments without the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();
inline constexpr const char* kVersionText = "atomeval 1.0.0";

// The font the curve windows draw with until the operator picks another one.
QFont DefaultChartFont();

// The loader's refusal, and what it found damaged in a file it accepted, go to err in every
// mode; a write that fails makes the mode end with 2 and the reason on err.

// Writes one row per tick record, to out or, with command.outPath, to that file: the run
// (a new one where time goes back), the tick within it, the time in days (hours / 24, 4
// decimals) and hours, and the 28 values as recorded, under a heading row of their names and
// units (and with command.tags a row of the tags), cells and decimals as command.locale says.
// With command.raw: "time_h" and the 28 tags, then the time in hours and the values, ',' and
// '.'. A cell is empty where the record lacks a value or time. Returns 0, or 2 after the reason.
int WriteQuantitiesCsv(const CommandLine& command, std::ostream& out, std::ostream& err);

// Writes the log and score table, heading row first, cells separated by a tab; control
// characters of the file's texts are shown as their visible pictures. 0 or 2.
int WriteLogTable(const std::string& path, std::ostream& out, std::ostream& err);

// Draws the curve of the tag at size into a PNG file, as a curve window shows it, with the
// compare file's curve beside it when one is given (refused as the loader refuses). Needs a
// QGuiApplication. 0, or 2 after writing the reason.
int WriteCurvePicture(const CommandLine& command, std::ostream& err);

// Grades the runs of command.gradeInputs as a CSV or HTML table (grade_export.h), to out or
// command.outPath. 0 when at least one file was graded and the output written, else 2.
int WriteClassGrades(const CommandLine& command, std::ostream& out, std::ostream& err);

// The arguments without the toolkit's own options (-platform NAME, -style NAME, -reverse ...),
// which the window's application object takes itself.
std::vector<std::string> WithoutToolkitOptions(const std::vector<std::string>& args);

// Runs a mode other than Gui and returns the exit code.
int RunCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err);

// text with every C0 control character and DEL replaced by its Unicode control picture
// (U+2400 to U+241F, U+2421), so a terminal shows it instead of obeying it.
std::string VisibleText(std::string_view utf8Text);

}  // namespace evalcore
