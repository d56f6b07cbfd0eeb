// SPDX-License-Identifier: GPL-3.0-or-later
// Headless runs on hostile or odd scenario input: key repeat limit, line limit, line ends, empty
// scenarios, read errors, and the exit status that says whether the run was recorded.
#include <ios>
#include <sstream>
#include <streambuf>

#include "console_test_support.h"

namespace {

using console::ScenarioCommand;
using console::ScenarioCommandKind;
using console_test::ReadRunFile;
using console_test::ScratchFolder;

std::vector<ScenarioCommand> Read(const std::string& text) {
    std::istringstream in(text);
    return console::ParseScenario(in);
}

struct Outcome {
    int status;
    std::string out, err;
};

Outcome Perform(std::istream& in, const std::string& folder) {
    UseCatalogueFile(console_test::kFixtureCatalogue);
    std::ostringstream out, err;
    const int status = console::RunScenario(in, folder, out, err);
    return {status, out.str(), err.str()};
}

Outcome Perform(const std::string& scenario, const std::string& folder) {
    std::istringstream in(scenario);
    return Perform(in, folder);
}

// Fault: `key Esc 1000000000` queued a billion operator messages before the next tick.
TEST(ScenarioKeyRepeatLimit, CountAboveTheLimitIsRefusedWithItsLine) {
    struct Case {
        const char* count;
        bool accepted;
    };
    const Case cases[] = {{"1", true}, {"100000", true}, {"100001", false}, {"1000000000", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const std::vector<ScenarioCommand> commands =
            Read(std::string("name A\n\nkey Esc ") + c.count + "\n");
        ASSERT_EQ(commands.size(), 2u);
        EXPECT_EQ(commands[1].line, 3);
        EXPECT_EQ(commands[1].kind,
                  c.accepted ? ScenarioCommandKind::Key : ScenarioCommandKind::Invalid);
        if (!c.accepted) {
            EXPECT_EQ(commands[1].error, "key count must be a whole number from 1 to 100000");
        }
    }
    ScratchFolder folder;
    const Outcome r = Perform("name A\ntest on\nstart\nkey Esc 100001\n", folder.Folder());
    EXPECT_EQ(r.status, console::kScenarioError);
    EXPECT_EQ(r.err, "line 4: key count must be a whole number from 1 to 100000\n");
}

// Fault: a file saved with CR line ends was read as one line, a name holding every command.
TEST(ScenarioLineEnds, CrOnlyCrLfAndLfAllGiveTheSameLines) {
    const char* const texts[] = {
        "name A\ntest on\n\n# note\ntick 2",
        "name A\r\ntest on\r\n\r\n# note\r\ntick 2\r\n",
        "name A\rtest on\r\r# note\rtick 2\r",
        "name A\r\ntest on\r\r\n# note\ntick 2",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        const std::vector<ScenarioCommand> commands = Read(text);
        ASSERT_EQ(commands.size(), 3u);
        EXPECT_EQ(commands[0].kind, ScenarioCommandKind::Name);
        EXPECT_EQ(commands[0].text, "A");
        EXPECT_EQ(commands[1].kind, ScenarioCommandKind::Test);
        EXPECT_EQ(commands[1].line, 2);
        EXPECT_EQ(commands[2].kind, ScenarioCommandKind::Tick);
        EXPECT_EQ(commands[2].count, 2);
        EXPECT_EQ(commands[2].line, 5);
    }
}

// Fault: a scenario of one endless line (a device, a huge file) was read whole into memory.
TEST(ScenarioLineLimit, LineAboveOneMebibyteIsRefusedWithItsLineAndTheRestStillCounts) {
    const std::size_t limit = console::kMaxScenarioLineBytes;
    const std::string atLimit = "name " + std::string(limit - 5, 'x');
    const std::vector<ScenarioCommand> commands =
        Read(atLimit + "\n" + atLimit + "y\r\n\ntick\r" + std::string(3 * limit, '#'));
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].kind, ScenarioCommandKind::Name);
    EXPECT_EQ(commands[0].text.size(), limit - 5);
    EXPECT_EQ(commands[1].kind, ScenarioCommandKind::Invalid);
    EXPECT_EQ(commands[1].line, 2);
    EXPECT_EQ(commands[1].error, "line longer than 1048576 bytes");
    EXPECT_LT(commands[1].source.size(), 100u);  // what "ignored:" prints after an end
    EXPECT_EQ(commands[2].kind, ScenarioCommandKind::Tick);
    EXPECT_EQ(commands[2].line, 4);
    EXPECT_EQ(commands[3].kind, ScenarioCommandKind::Invalid);  // the comment is too long too
    EXPECT_EQ(commands[3].line, 5);

    ScratchFolder folder;
    const Outcome r =
        Perform("name A\ntest on\n" + std::string(limit + 1, ' ') + "\n", folder.Folder());
    EXPECT_EQ(r.status, console::kScenarioError);
    EXPECT_EQ(r.err, "line 3: line longer than 1048576 bytes\n");
}

// Fault: a scenario of nothing but comments "ran" and exited 0 without any run file.
TEST(ScenarioWithoutCommands, IsAnError) {
    for (const char* text : {"", "\n\n", "# only a comment\n   \t\n", "\xEF\xBB\xBF\r\n"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        ScratchFolder folder;
        const Outcome r = Perform(text, folder.Folder());
        EXPECT_EQ(r.status, console::kScenarioError);
        EXPECT_EQ(r.err, "the scenario holds no command\n");
        EXPECT_EQ(r.out, "run file: none\n");
    }
}

// Gives its text, then fails the way a disk read error does.
class FailingAfterText final : public std::stringbuf {
  public:
    explicit FailingAfterText(const std::string& text) : std::stringbuf(text) {}

  protected:
    int_type underflow() override {
        const int_type c = std::stringbuf::underflow();
        if (traits_type::eq_int_type(c, traits_type::eof()))
            throw std::ios_base::failure("read error");
        return c;
    }
};

// Fault: a read error in the middle of the scenario ended it quietly, as if the file ended there.
TEST(ScenarioReadError, StopsTheRunAfterTheLinesBeforeIt) {
    ScratchFolder folder;
    FailingAfterText buffer("name A\ntest off\nstart\ntick 2\n");
    std::istream in(&buffer);
    const Outcome r = Perform(in, folder.Folder());
    EXPECT_EQ(r.status, console::kScenarioError);
    EXPECT_EQ(r.err, "line 5: the scenario file cannot be read from here on\n");
    const std::vector<std::string> lines = ReadRunFile(folder.Folder() + "A_zav001.dat");
    EXPECT_EQ(lines.size(), 2u + 2 * 30);  // both ticks were recorded
}

// Fault: a run whose recording was missing still exited 0. Test mode records only the header
// and the name on purpose; that run is recorded as asked.
TEST(ScenarioExitStatus, RecordedTestModeAndMissingRunFile) {
    struct Case {
        const char* what;
        std::string scenario;
        const char* subfolder;  // of the scratch folder; a missing one makes creation fail
        int status;
        std::size_t lines;  // of the run file
    };
    const Case cases[] = {
        {"recorded", "name A\ntest off\nstart\ntick\nstop\n", "", console::kScenarioRecorded,
         2 + 2 * 30},
        {"test mode", "name A\nstart\ntick 3\nstop\nend yes\n", "", console::kScenarioRecorded, 2},
        {"no run file", "name A\ntest off\nstart\ntick\n", "missing/", console::kScenarioUnrecorded,
         0},
        {"scenario error wins", "name A\njump\n", "missing/", console::kScenarioError, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        const Outcome r = Perform(c.scenario, folder.Folder() + c.subfolder);
        EXPECT_EQ(r.status, c.status) << r.err;
        const std::string path = folder.Folder() + "A_zav001.dat";
        EXPECT_TRUE(r.out.ends_with("run file: " + (c.lines == 0 ? "none" : path) + "\n")) << r.out;
        EXPECT_EQ(ReadRunFile(path).size(), c.lines);
    }
}

}  // namespace

namespace {

// Standard output on a full disk or /dev/full: every write of the report fails.
class FullDeviceBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
};

}  // namespace

// Fault: a report that never reached its reader still exited 0, so a script had no run file name
// and no sign of trouble.
TEST(ScenarioExitStatus, ReportThatCannotBeWrittenIsAnError) {
    ScratchFolder folder;
    UseCatalogueFile(console_test::kFixtureCatalogue);
    std::istringstream in("name A\ntest off\nstart\ntick\nstop\n");
    FullDeviceBuffer full;
    std::ostream out(&full);
    std::ostringstream err;
    EXPECT_EQ(console::RunScenario(in, folder.Folder(), out, err), console::kScenarioError);
    EXPECT_NE(err.str().find("standard output"), std::string::npos) << err.str();
    EXPECT_EQ(ReadRunFile(folder.Folder() + "A_zav001.dat").size(), 2u + 2 * 30);
}
