#pragma once
// The evaluator's command line: open a file at start, or write a run's quantities, one curve
// picture or the log and score table without opening a window.
#include <QFont>
#include <QSize>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace evalcore {

struct CommandLine {
    enum class Mode { Gui, Csv, Png, Log, Help, Version, Error };
    Mode mode = Mode::Gui;
    std::string file;         // run file (Gui: optional file to open at start)
    std::string tag;          // Png: tag as written between the ampersands ("WW")
    std::string outPath;      // Png: picture file to write; Csv: file to write instead of stdout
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

// Writes "time_h" and the 28 tags, then one row per tick record: the time in hours (empty when
// its time line gives none) and the values as recorded (empty where the record lacks one), to
// out or, with command.outPath, to that file. Returns 0, or 2 after writing the reason.
int WriteQuantitiesCsv(const CommandLine& command, std::ostream& out, std::ostream& err);

// Writes the log and score table, heading row first, cells separated by a tab; control
// characters of the file's texts are shown as their visible pictures. 0 or 2.
int WriteLogTable(const std::string& path, std::ostream& out, std::ostream& err);

// Draws the curve of the tag at size into a PNG file, as a curve window shows it, with the
// compare file's curve beside it when one is given (refused as the loader refuses). Needs a
// QGuiApplication. 0, or 2 after writing the reason.
int WriteCurvePicture(const CommandLine& command, std::ostream& err);

// Runs a mode other than Gui and returns the exit code.
int RunCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err);

// text with every C0 control character and DEL replaced by its Unicode control picture
// (U+2400 to U+241F, U+2421), so a terminal shows it instead of obeying it.
std::string VisibleText(std::string_view utf8Text);

}  // namespace evalcore
