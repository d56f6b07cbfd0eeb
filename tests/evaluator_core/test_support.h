// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixtures of the evaluator core tests: the test catalogue, fixture paths, written run files.
#include <string>
#include <vector>

namespace evaltest {

// tests/data/evaluator/<name>.
std::string FixturePath(const std::string& name);

// Writes lines (UTF-8) as a run file in the test's temporary folder: Windows-1250, CR LF.
std::string WriteTempRunFile(const std::string& name, const std::vector<std::string>& lines);

// Exit code and both streams of one command-line run of atomeval (arguments without the program).
struct Output {
    int code;
    std::string out, err;
};
Output RunArgs(const std::vector<std::string>& args);

// A GUI application on the offscreen platform, for fonts and painting.
void EnsureGuiApplication();

}  // namespace evaltest
