// SPDX-License-Identifier: GPL-3.0-or-later
// Oversized and hostile input for the rich-text reader and the scenario reader: generated at run
// time; each must be read to the end without a crash, deep nesting included.
#include <optional>
#include <sstream>
#include <string>

#include "robustness_support.h"
#include "rtf_reader.h"
#include "scenario_runner.h"

namespace {

constexpr std::size_t kHugeLine = 100u * 1024 * 1024;
constexpr std::size_t kNulBytes = 16u * 1024 * 1024;

// prefix, then count copies of c, then suffix.
std::string Repeated(std::string prefix, std::size_t count, char c, std::string_view suffix = {}) {
    prefix.append(count, c);
    prefix += suffix;
    return prefix;
}

TEST(RtfReaderHostileInput, DeepNestingHugeTextAndNulBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<bool> reported;  // whether a problem is reported, when that matters
        std::size_t textBytes;         // of the plain text
    };
    const std::size_t deep = 100000;
    const Case cases[] = {
        {"100 000 open groups", Repeated("{\\rtf1 ", deep, '{', "x"), true, 1},
        {"100 000 groups opened and closed",
         Repeated(Repeated("{\\rtf1 ", deep, '{', "x"), deep, '}', "}"), true, 1},
        {"100 000 closing braces", Repeated("{\\rtf1 x", deep, '}'), std::nullopt, 1},
        {"100 MB of text in one paragraph", Repeated("{\\rtf1 ", kHugeLine, 'y', "}"), false,
         kHugeLine},
        {"nothing but NUL bytes", std::string(kNulBytes, '\0'), std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const rtf::ParseResult result = rtf::ParseRtf(c.bytes);
        if (c.reported) {
            EXPECT_EQ(!result.problem.empty(), *c.reported) << result.problem;
        }
        EXPECT_EQ(result.document.PlainText().size(), c.textBytes);
    }
}

TEST(ScenarioReaderHostileInput, HugeLineAndNulBytesEndWell) {
    struct Case {
        const char* what;
        std::string bytes;
        console::ScenarioCommandKind first;
    };
    const Case cases[] = {
        {"100 MB of blanks between words: over the line limit",
         Repeated("tick", kHugeLine, ' ', "5\nstart\n"), console::ScenarioCommandKind::Invalid},
        {"nothing but NUL bytes", std::string(kNulBytes, '\0'),
         console::ScenarioCommandKind::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.bytes);
        const std::vector<console::ScenarioCommand> commands = console::ParseScenario(in);
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands[0].line, 1);
        EXPECT_EQ(commands[0].kind, c.first);
    }
}

}  // namespace
