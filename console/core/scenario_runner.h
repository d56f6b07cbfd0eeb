// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Headless console runs: `atomsim --scenario FILE` performs the operator actions of a scenario
// file through ConsoleCore's handlers and records the run file exactly as the window would.
// The program's main() calls RunScenarioFile(path, std::cout, std::cerr) and returns its result.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace console {

// Largest repeat count of `key`: every press may post a message to the operator's box.
inline constexpr int kMaxKeyRepeat = 100000;
// Longest scenario line in bytes, its line end not counted.
inline constexpr std::size_t kMaxScenarioLineBytes = 1024 * 1024;

// Exit statuses of a headless run.
inline constexpr int kScenarioRecorded = 0;    // the run file holds everything the run wrote
inline constexpr int kScenarioError = 2;       // the scenario could not be read or performed
inline constexpr int kScenarioUnrecorded = 3;  // ran, but the run file is incomplete or missing

enum class ScenarioCommandKind {
    Name,      // text: the identifier, verbatim
    Test,      // flag: on/off
    TimeStep,  // words: D H M (any texts)
    Level,     // number: 0..2
    Fine,      // number: box 1..4, flag: on/off
    Start,
    Continue,
    Tick,  // number: count
    Key,   // number: virtual-key code, count
    Stop,
    End,       // answers: one or two yes/no answers
    Save,      // text: the snapshot file (relative to the data folder)
    Load,      // text: the snapshot file (relative to the data folder)
    Speed,     // number: tick interval in ms (recorded in snapshots; no wall-clock effect)
    Exercise,  // text: the exercise file (relative to the current folder)
    Invalid,   // error: why the line was rejected
};

struct ScenarioCommand {
    int line = 0;        // 1-based line number in the file
    std::string source;  // the line as written (without line end); cut when it was too long
    ScenarioCommandKind kind = ScenarioCommandKind::Invalid;
    std::string text;                // Name, Save, Load, Exercise
    std::vector<std::string> words;  // TimeStep
    bool flag = false;               // Test, Fine
    int number = 0;                  // Level, Fine (box), Key (code), Speed (ms)
    int count = 1;                   // Tick, Key
    std::vector<bool> answers;       // End
    std::string error;               // Invalid
};

// Reads a scenario one command at a time while the run goes on, so a long scenario never sits
// in memory whole. Lines end with LF, CR LF or a lone CR; blank and comment lines are skipped.
// A malformed line, a line longer than kMaxScenarioLineBytes and a read error become an Invalid
// command, so that the run stops there after the lines before it have been performed.
class ScenarioReader {
  public:
    explicit ScenarioReader(std::istream& in);

    // The next command; empty at the end of the input (and after a read error was returned).
    std::optional<ScenarioCommand> Next();

  private:
    enum class LineRead { Line, TooLong, End, Error };
    LineRead ReadLine();  // into line_, without its line end
    bool Refill();        // false at the end of the input or on a read error

    std::istream& in_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    std::string line_;
    int lineNumber_ = 0;
    bool afterCr_ = false;    // the last line ended with CR: a LF next belongs to that line end
    bool skipping_ = false;   // inside the rest of a line that was too long
    bool ended_ = false;      // the input has ended or failed
    bool readError_ = false;  // it failed
    bool failed_ = false;     // the read error has been returned as a command
};

// Every command of a scenario at once (tests, tools); the runner reads as it goes instead.
std::vector<ScenarioCommand> ParseScenario(std::istream& in);

// Performs a scenario with its run file in dataFolder, reading it as it runs. Prints
// "box: CAPTION | TEXT" per message box, "ignored: LINE" per command aimed at a disabled control
// and "run file: PATH" (" incomplete" appended when a write failed) or "run file: none" to out.
// Returns kScenarioRecorded; kScenarioError after printing "line N: ..." (or why the scenario
// holds no command) to err; kScenarioUnrecorded when the run file could not be created or a
// write to it failed.
int RunScenario(std::istream& in, const std::string& dataFolder, std::ostream& out,
                std::ostream& err);

// InitFolders(), then RunScenario on the file with DataFolder(). kScenarioError when the file
// cannot be read or is not a regular file (a folder, a pipe, a device).
int RunScenarioFile(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace console
