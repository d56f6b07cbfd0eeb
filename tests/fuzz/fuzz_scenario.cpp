// Parses arbitrary bytes as an operator scenario and reads every command back.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "scenario_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<console::ScenarioCommand> commands = console::ParseScenario(in);
    volatile std::size_t total = 0;
    for (const console::ScenarioCommand& c : commands) {
        total = total + c.source.size() + c.text.size() + c.error.size() + c.words.size() +
                c.answers.size() + static_cast<std::size_t>(c.line);
    }
    (void)total;
    return 0;
}
