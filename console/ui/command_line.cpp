// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <algorithm>
#include <cctype>

namespace {

// Takes text by value and lowercases that copy, so "Lab1.GYAK" matches ".gyak"; the ending must
// itself be lowercase. The text must be strictly longer than the ending, so a bare ".sav" does not
// count as a snapshot.
bool EndsWith(std::string text, const std::string& ending) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.size() > ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// Returns a line whose action is Error and whose error holds the message; every file field is left
// empty.
ConsoleCommandLine Error(std::string text) {
    ConsoleCommandLine line;
    line.action = ConsoleCommandLine::Action::Error;
    line.error = std::move(text);
    return line;
}

}  // namespace

// Arguments are read left to right, and the first decisive one wins. "a.gyak --help" gives Help
// and drops the file. "--bogus --help" gives Error, because the unknown option is reached first.
ConsoleCommandLine ParseConsoleCommandLine(const std::vector<std::string>& args) {
    using Action = ConsoleCommandLine::Action;
    ConsoleCommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.action = Action::Help;
            return line;
        }
        if (arg == "--version") {
            line.action = Action::Version;
            return line;
        }
        if (arg == "--scenario" || arg == "--exercise") {
            // The missing name is checked before the two options part ways, so "--scenario" and
            // "--exercise" as the last argument fail with the same message.
            if (i + 1 >= args.size()) return Error(arg + " needs a file name");
            if (arg == "--scenario") {
                line.action = Action::Scenario;
                line.scenarioFile = args[i + 1];
                return line;
            }
            // An exercise given with --exercise counts as the one file, so any earlier exercise or
            // snapshot makes this a second file.
            if (!line.exerciseFile.empty() || !line.snapshotFile.empty())
                return Error("more than one file to open: " + args[i + 1]);
            // Pre-incrementing i uses the name and skips it, so the name is not read again as an
            // argument.
            line.exerciseFile = args[++i];
            continue;
        }
        // A lone "-" is not treated as an option; it falls through to the file check and fails
        // there as an unknown argument.
        if (arg.size() > 1 && arg.front() == '-') return Error("unknown option " + arg);
        const bool exercise = EndsWith(arg, ".gyak");
        if (!exercise && !EndsWith(arg, ".sav"))
            return Error("unknown argument " + arg + " (an exercise .gyak or a snapshot .sav)");
        if (!line.exerciseFile.empty() || !line.snapshotFile.empty())
            return Error("more than one file to open: " + arg);
        (exercise ? line.exerciseFile : line.snapshotFile) = arg;
    }
    return line;
}
