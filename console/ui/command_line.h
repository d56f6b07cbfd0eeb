// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// atomsim's arguments: what the program is asked to do, read without touching any file.
#include <string>
#include <vector>

struct ConsoleCommandLine {
    enum class Action { Window, Help, Version, Scenario, Error };
    Action action = Action::Window;
    std::string scenarioFile;  // Scenario
    std::string exerciseFile;  // Window: --exercise FILE or a FILE ending in ".gyak"
    std::string snapshotFile;  // Window: a FILE ending in ".sav", resumed at once
    std::string error;         // Error: what was wrong, for the standard error
};

// args without the program name. The first --help, --version or --scenario FILE decides;
// otherwise the window opens, with at most one exercise or snapshot (what a file manager passes on
// a double click). An unknown option, an argument that names neither kind of file and a second
// file are errors.
ConsoleCommandLine ParseConsoleCommandLine(const std::vector<std::string>& args);
