// SPDX-License-Identifier: GPL-3.0-or-later
// Headless runs: the scenario reader and the runner end to end.
#include <filesystem>
#include <sstream>

#include "console_test_support.h"
#include "cp1250.h"
#include "run_file_format.h"

namespace {

using console::ScenarioCommandKind;
using console_test::ReadRunFile;
using console_test::ScratchFolder;

struct RunResult {
    int status;
    std::string out, err;
    std::vector<std::string> lines;  // run file, empty without one
};

// RunScript runs the scenario from a string and cuts the path from the last "run file: " line of
// the report, dropping its newline. It reads that file unless the path is "none"; otherwise lines
// stays empty.
RunResult RunScript(const std::string& scenario, const std::string& folder) {
    UseCatalogueFile(console_test::kFixtureCatalogue);
    std::istringstream in(scenario);
    std::ostringstream out, err;
    RunResult r;
    r.status = console::RunScenario(in, folder, out, err);
    r.out = out.str();
    r.err = err.str();
    const std::string marker = "run file: ";
    // rfind finds the last marker. The run file line is the report's final line, after any boxes.
    const std::size_t at = r.out.rfind(marker);
    if (at != std::string::npos) {
        std::string path = r.out.substr(at + marker.size());
        if (!path.empty() && path.back() == '\n') path.pop_back();
        if (path != "none") r.lines = ReadRunFile(path);
    }
    return r;
}

// Each line is parsed alone. A non-empty error must contain the listed part. For good lines the
// part is "", and find("") returns 0, so only the kind is checked.
TEST(ScenarioReader, CommandsAndTheirErrors) {
    struct Case {
        const char* line;
        ScenarioCommandKind kind;
        const char* error;  // part of the error text, empty for a good line
    };
    const Case cases[] = {
        {"name  Kovács Anna ", ScenarioCommandKind::Name, ""},
        {"test on", ScenarioCommandKind::Test, ""},
        {"test maybe", ScenarioCommandKind::Invalid, "test on"},
        {"timestep 0 6 0", ScenarioCommandKind::TimeStep, ""},
        {"timestep 0 6", ScenarioCommandKind::Invalid, "timestep D H M"},
        {"level 2", ScenarioCommandKind::Level, ""},
        {"level 3", ScenarioCommandKind::Invalid, "level 0"},
        {"fine 4 off", ScenarioCommandKind::Fine, ""},
        {"fine 5 on", ScenarioCommandKind::Invalid, "1 to 4"},
        {"start", ScenarioCommandKind::Start, ""},
        {"start now", ScenarioCommandKind::Invalid, "no argument"},
        {"tick", ScenarioCommandKind::Tick, ""},
        {"tick 0", ScenarioCommandKind::Invalid, "tick count"},
        {"tick -3", ScenarioCommandKind::Invalid, "tick count"},
        {"key F12 3", ScenarioCommandKind::Key, ""},
        {"key F13", ScenarioCommandKind::Invalid, "unknown key"},
        {"key F01", ScenarioCommandKind::Invalid, "unknown key"},
        {"key esc", ScenarioCommandKind::Invalid, "unknown key"},
        {"end yes no", ScenarioCommandKind::End, ""},
        {"end", ScenarioCommandKind::Invalid, "end A"},
        {"end yes maybe", ScenarioCommandKind::Invalid, "maybe"},
        {"jump", ScenarioCommandKind::Invalid, "unknown command 'jump'"},
        {"save lesson 1.sav ", ScenarioCommandKind::Save, ""},
        {"save", ScenarioCommandKind::Invalid, "save FILE"},
        {"load /tmp/a.sav", ScenarioCommandKind::Load, ""},
        {"load  ", ScenarioCommandKind::Invalid, "load FILE"},
        {"speed 0,25", ScenarioCommandKind::Speed, ""},
        {"speed 5", ScenarioCommandKind::Speed, ""},
        {"speed 3", ScenarioCommandKind::Invalid,
         "expected 'speed S' with S one of 0.25, 0.5, 1, 2, 5 (seconds)"},
        {"speed 10", ScenarioCommandKind::Invalid, "speed S"},
        {"speed 1e300", ScenarioCommandKind::Invalid, "speed S"},
        {"speed 0.2500001", ScenarioCommandKind::Invalid, "speed S"},
        {"speed", ScenarioCommandKind::Invalid, "speed S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // "\r\n" is appended, so every case also checks that the CR is stripped before parsing.
        std::istringstream in(std::string(c.line) + "\r\n");
        const std::vector<console::ScenarioCommand> commands = console::ParseScenario(in);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].kind, c.kind);
        EXPECT_NE(commands[0].error.find(c.error), std::string::npos) << commands[0].error;
    }
}

TEST(ScenarioReader, SkipsBlankAndCommentLinesAndKeepsLineNumbersAndNames) {
    std::istringstream in(
        "\xEF\xBB\xBF# comment\n\n   \t\n  name  Ab c \nkey Home 5\n  # x\ntick\n");
    const std::vector<console::ScenarioCommand> commands = console::ParseScenario(in);
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].line, 4);
    EXPECT_EQ(commands[0].text, " Ab c ");
    EXPECT_EQ(commands[1].number, console::kVkHome);
    EXPECT_EQ(commands[1].count, 5);
    EXPECT_EQ(commands[2].line, 7);
    EXPECT_EQ(commands[2].count, 1);
}

// The example of the scenario documentation.
TEST(ScenarioRun, ExampleProducesHeaderNameTickRecordsAndEndBlock) {
    ScratchFolder folder;
    const RunResult r = RunScript(
        "name Kovács Anna\ntest off\ntimestep 0 6 0\nstart\nkey F1\nkey F2\nkey Home 5\n"
        "tick 10\nstop\nend yes yes\n",
        folder.Folder());
    EXPECT_EQ(r.status, 0) << r.err;
    // The report must end with the run file line. Its length is 10 for "run file: ", plus the
    // folder, plus 15 for "Kov_zav001.dat" and the newline.
    EXPECT_EQ(r.out.rfind("run file: " + folder.Folder() + "Kov_zav001.dat\n"),
              r.out.size() - (10 + folder.Folder().size() + 15));
    // Home right after the pumps were switched on: their flow comes with the next tick.
    EXPECT_NE(r.out.find("box: C6 | T1202\n"), std::string::npos);

    const std::vector<std::string>& lines = r.lines;
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "#~~~ZAV-II~~~#");
    // The name is stored in CP1250, so the UTF-8 source text is converted before comparing.
    EXPECT_EQ(lines[1], Utf8ToCp1250("Kovács Anna"));
    std::size_t i = 2, records = 0;
    // The loop walks the records one by one. Each record has a separator and a time line, then any
    // "&MSG&" lines, an optional stop notice, and one line per kValueTags entry in order.
    while (i < lines.size() && lines[i] == runfile::kSeparatorLine) {
        ++records;
        ASSERT_LT(i + 1, lines.size());
        EXPECT_EQ(lines[i + 1].rfind("&IDO& ", 0), 0u);
        i += 2;
        while (i < lines.size() && lines[i].rfind("&MSG&", 0) == 0) ++i;
        if (i < lines.size() && lines[i] == "T62 stopped") ++i;
        for (const runfile::ValueTag& tag : runfile::kValueTags) {
            ASSERT_LT(i, lines.size());
            EXPECT_EQ(lines[i].rfind(std::string(tag.tag), 0), 0u) << lines[i];
            ++i;
        }
    }
    EXPECT_EQ(records, 11u);  // ten ticks and Start's trailing refresh
    // Pumps 1 and 2 are still on: warning line, then penalties, energy and score.
    ASSERT_LT(i, lines.size());
    EXPECT_EQ(lines[i++], "T17 not safe!");
    while (i < lines.size() && lines[i].rfind("&H", 0) == 0) ++i;
    ASSERT_EQ(lines.size(), i + 2);
    EXPECT_EQ(lines[i], "&SCW& 0");
    EXPECT_EQ(lines[i + 1].rfind("&SCO& ", 0), 0u);
}

// Each error makes the run exit with status 2, and the report starts with the line number. The run
// file keeps what was written before the error: nothing before name, header and name after it,
// plus a 30-line record per finished tick.
TEST(ScenarioRun, ErrorsNameTheLineAndKeepTheRunFile) {
    struct Case {
        const char* scenario;
        const char* err;
        std::size_t lines;  // run file lines kept
    };
    const Case cases[] = {
        {"start\n", "line 1: the first command must be 'name'", 0},
        {"name A\nname B\n", "line 2: 'name' may be given only once", 2},
        {"name A\n# c\ntick\n", "line 3: 'tick' outside a run", 2},
        {"name A\ntest off\nstart\ntick\njump\n", "line 5: unknown command 'jump'", 2 + 30},
        {"name A\ntest off\nstart\nkey F1\ntick\nend yes\n", "line 6: no answer left", 2 + 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        ScratchFolder folder;
        const RunResult r = RunScript(c.scenario, folder.Folder());
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        EXPECT_EQ(r.lines.size(), c.lines);
    }
}

// Commands whose control is disabled at that point are reported as "ignored: " with their text, in
// order, and leave the run going. The run still exits 0. "end yes" shows two boxes, and the start
// after it is ignored too.
TEST(ScenarioRun, CommandsForDisabledControlsAreIgnored) {
    ScratchFolder folder;
    const RunResult r = RunScript(
        "name A\nstop\ncontinue\ntest off\nstart\nstart\ntimestep 0 1 0\ntest on\ncontinue\n"
        "stop\nend yes\nstart\n",
        folder.Folder());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "ignored: stop\nignored: continue\nignored: start\nignored: timestep 0 1 0\n"
              "ignored: test on\nignored: continue\nbox: C6 | T11 end?\n"
              "box: Eredmény | Összpontszám =0\nignored: start\nrun file: " +
                  folder.Folder() + "A_zav001.dat\n");
}

// Creation in the missing folder fails, and the scenario's answer lets the run go on unrecorded.
// The report holds only the box and "run file: none".
TEST(ScenarioRun, WithoutARunFileTheRunGoesOnUnrecorded) {
    ScratchFolder folder;
    const RunResult r =
        RunScript("name A\ntest off\nstart\ntick 2\nstop\n", folder.Folder() + "missing/");
    EXPECT_EQ(r.status, console::kScenarioUnrecorded) << r.err;  // ran, but nothing recorded
    EXPECT_EQ(r.out, "box: C7 | T67 no file\nrun file: none\n");
}

// Fault: a line break in the data folder's path split the report line in two.
TEST(ScenarioRun, TheRunFileLineStaysOneLineWhateverTheFolderHolds) {
    // The folder name holds a newline, a backslash, a tab and an ESC byte. The report escapes them
    // as \n, \\, \t and \x1b, while the file is still created under the real path.
    ScratchFolder folder;
    const std::string odd = folder.Folder() + "two\nlines\\and\ttab\x1b/";
    std::filesystem::create_directory(odd);
    const RunResult r = RunScript("name A\ntest off\nstart\ntick 1\nstop\n", odd);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "run file: " + folder.Folder() + "two\\nlines\\\\and\\ttab\\x1b/A_zav001.dat\n");
    EXPECT_TRUE(std::filesystem::exists(odd + "A_zav001.dat"));
}

TEST(ScenarioRun, EndingInsideARunLeavesTheFileWithoutEndBlock) {
    ScratchFolder folder;
    const RunResult r = RunScript("name A\ntest off\nstart\ntick 3\n", folder.Folder());
    EXPECT_EQ(r.status, 0) << r.err;
    // Three 30-line tick records follow the header and name, with no trailing record and no end
    // block.
    EXPECT_EQ(r.lines.size(), 2u + 3 * 30);  // no trailing refresh: the program just ended
}

}  // namespace

namespace {

// Counts lines starting with prefix, as CountLines does in the run control tests.
std::size_t CountPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    std::size_t n = 0;
    for (const std::string& l : lines) n += l.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// "end no" keeps the run going, so Stop and Continue are both accepted. The last line is the score
// "&SCO& 0" after "end yes yes".
TEST(ScenarioRun, CloseDuringARunAnsweredNoThenStopAndContinue) {
    ScratchFolder folder;
    const RunResult r = RunScript(
        "name A\ntest off\nstart\nkey F1\ntick 2\nend no\nstop\ncontinue\ntick\nstop\n"
        "end yes yes\n",
        folder.Folder());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("ignored"), std::string::npos) << r.out;
    // Two ticks, the refresh after Start's loop, one tick after Continue.
    EXPECT_EQ(CountPrefix(r.lines, "&IDO&"), 4u);
    EXPECT_EQ(r.lines.back(), "&SCO& 0");
}

// The confirmed end closes the console, so the later tick is ignored. Only the first tick's record
// has a time line.
TEST(ScenarioRun, ConfirmedEndDuringARunClosesTheConsole) {
    ScratchFolder folder;
    const RunResult r =
        RunScript("name A\ntest off\nstart\ntick\nend yes\ntick\n", folder.Folder());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("ignored: tick\n"), std::string::npos) << r.out;
    // The refresh after the loop comes after the end block and writes nothing.
    EXPECT_EQ(CountPrefix(r.lines, "&IDO&"), 1u);
    EXPECT_EQ(r.lines.back(), "&SCO& 0");
}

}  // namespace

namespace {

// A folder path and a missing file both make RunScenarioFile return 2 with a "cannot read scenario
// file" error. Nothing goes to out, not even a "run file:" line.
TEST(ScenarioFile, AFolderOrMissingFileIsAnErrorNotAnEmptyScenario) {
    ScratchFolder folder;
    for (const std::string& path : {folder.Folder(), folder.Folder() + "missing.scenario"}) {
        SCOPED_TRACE(path);
        std::ostringstream out, err;
        EXPECT_EQ(console::RunScenarioFile(path, out, err), 2);
        EXPECT_EQ(err.str().rfind("cannot read scenario file", 0), 0u) << err.str();
        EXPECT_EQ(out.str(), "");
    }
}

}  // namespace
