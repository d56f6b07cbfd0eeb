// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as an operator scenario, command by command as the runner does.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "scenario_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    console::ScenarioReader reader(in);
    volatile std::size_t total = 0;
    int lastLine = 0;
    while (const std::optional<console::ScenarioCommand> c = reader.Next()) {
        // Line numbers only grow, and no line is kept beyond the cap.
        if (c->line <= lastLine || c->source.size() > console::kMaxScenarioLineBytes)
            __builtin_trap();
        lastLine = c->line;
        total = total + c->source.size() + c->text.size() + c->error.size() + c->words.size() +
                c->answers.size();
    }
    (void)total;
    return 0;
}
