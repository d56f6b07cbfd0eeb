#pragma once
// Headless console runs: `atomsim --scenario FILE` performs the operator actions of a scenario
// file through ConsoleCore's handlers and records the run file exactly as the window would.
// The program's main() calls RunScenarioFile(path, std::cout, std::cerr) and returns its result.
#include <iosfwd>
#include <string>
#include <vector>

namespace console {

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
    End,      // answers: one or two yes/no answers
    Invalid,  // error: why the line was rejected
};

struct ScenarioCommand {
    int line = 0;        // 1-based line number in the file
    std::string source;  // the line as written (without line end)
    ScenarioCommandKind kind = ScenarioCommandKind::Invalid;
    std::string text;                // Name
    std::vector<std::string> words;  // TimeStep
    bool flag = false;               // Test, Fine
    int number = 0;                  // Level, Fine (box), Key (code)
    int count = 1;                   // Tick, Key
    std::vector<bool> answers;       // End
    std::string error;               // Invalid
};

// Reads the whole scenario. Blank and comment lines are dropped; a malformed line becomes an
// Invalid command so that the run stops there, after the lines before it have been performed.
std::vector<ScenarioCommand> ParseScenario(std::istream& in);

// Performs a parsed scenario with its run file in dataFolder. Prints "box: CAPTION | TEXT" per
// message box, "ignored: LINE" per command aimed at a disabled control and "run file: PATH" (or
// "run file: none") to out. Returns 0, or 2 after printing "line N: ..." to err.
int RunScenario(std::istream& in, const std::string& dataFolder, std::ostream& out,
                std::ostream& err);

// InitFolders(), then RunScenario on the file with DataFolder(). 2 when the file cannot be read.
int RunScenarioFile(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace console
