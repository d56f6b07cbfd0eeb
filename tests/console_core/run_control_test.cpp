// SPDX-License-Identifier: GPL-3.0-or-later
// Start, Stop, Continue, test mode and the difficulty pauses.
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <filesystem>

#include "console_test_support.h"
#include "readout_table.h"

namespace {

using console::ConsoleCore;
using console::EditField;
using console_test::ConsoleFixture;
using console_test::FakeHost;

// Counts the lines that begin with prefix. rfind(prefix, 0) can only match at position 0, so
// comparing its result with 0 is a starts-with test.
std::size_t CountLines(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&](const auto& l) { return l.rfind(prefix, 0) == 0; }));
}

// Keeps only the "&IDO&" lines, in file order. A test can then compare the time stamp of each
// record without the value lines between them.
std::vector<std::string> TimeLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& l : lines)
        if (l.rfind("&IDO&", 0) == 0) kept.push_back(l);
    return kept;
}

// Each case pairs a field text with the expected parse, and an empty optional means the text is
// refused. Leading blanks, one sign and "$" or "0x"/"0X" hex are accepted, for example "-$10"
// gives -16. Trailing blanks, other suffixes, decimals, exponents, bare prefixes, a doubled sign
// and values past the int range are refused.
TEST(IntegerField, AcceptsBlanksSignAndHexadecimalOnly) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
    // int. Writing -2147483648 would negate a wider type, not yield an int constant.
    const Case cases[] = {
        {"6", 6},
        {"  6", 6},
        {"+6", 6},
        {"-6", -6},
        {"$1A", 26},
        {"0x1a", 26},
        {"0X1F", 31},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", {}},
        {"", {}},
        {"   ", {}},
        {"6 ", {}},
        {"6h", {}},
        {"1.5", {}},
        {"$", {}},
        {"0x", {}},
        {"+", {}},
        {"1e3", {}},
        {"$G", {}},
        {"--1", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing optionals checks both outcomes in one expectation: a refused text must give
        // nullopt, and an accepted one must give exactly that value.
        EXPECT_EQ(console::ParseIntegerField(c.text), c.value);
    }
}

// The four fields are days, hours, minutes and seconds, checked left to right. The first bad field
// only moves focus, so "2|abc|99" reports field 0 alone. The accepted ranges seen here are days to
// 1, hours to 24, minutes and seconds to 60. A step of 10 s is refused with a box while 11 s
// starts. The last case is 1 day + 10 h + 30 min = 86400 + 36000 + 1800 = 124200 s.
TEST(TimeStepAtStart, ValidatesFieldsInOrderThenTheMinimum) {
    struct Case {
        std::array<const char*, 4> fields;
        std::vector<std::string> dialogs;  // focus moves and boxes
        double started;                    // time step of the run; 0 when it did not start
    };
    const Case cases[] = {
        {{"0", "0", "0", "10"}, {"box C6|T68", "focus 1"}, 0},
        {{"0", "0", "0", "11"}, {}, 11},
        {{"0", "0", "1", "0"}, {}, 60},
        {{"0", "6", "0", "0"}, {}, 21600},
        {{"2", "0", "0", "0"}, {"focus 0"}, 0},
        {{"1", "24", "60", "0"}, {}, 176400},
        {{"", "6", "0", "0"}, {"focus 0"}, 0},
        {{"1 ", "6", "0", "0"}, {"focus 0"}, 0},
        {{"0", "25", "0", "0"}, {"focus 1"}, 0},
        {{"0", "-1", "0", "0"}, {"focus 1"}, 0},
        {{"0", "6", "61", "0"}, {"focus 2"}, 0},
        {{"0", "6", "0", "61"}, {"focus 3"}, 0},
        {{"2", "abc", "99", "0"}, {"focus 0"}, 0},
        {{" +1", "$A", "0x1e", "0"}, {}, 86400 + 36000 + 1800},
    };
    // The fixture catalogue is chosen once, before any core below is created.
    UseCatalogueFile(console_test::kFixtureCatalogue);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields[0]) + "|" + c.fields[1] + "|" + c.fields[2] + "|" +
                     c.fields[3]);
        // A fresh host and core for every case, so no panel or run state leaks from one case into
        // the next. host.core lets the fake host call back into the core.
        FakeHost host;
        ConsoleCore core(host);
        host.core = &core;
        core.FormCreate();
        for (int i = 0; i < 4; ++i) core.SetEditText(static_cast<EditField>(i), c.fields[i]);
        // The queued loop body stops the run at once, so a started run returns from Uj1Click. A
        // "loop" event in the host then shows that the run started.
        host.loops.push_back([&] { core.Stop1Click(); });
        core.Uj1Click();
        EXPECT_EQ(host.Dialogs(), c.dialogs);
        const bool started =
            std::find(host.events.begin(), host.events.end(), "loop") != host.events.end();
        EXPECT_EQ(started, c.started != 0);
        if (started) {
            // TimeStep holds seconds, the sum traced in the table above.
            EXPECT_EQ(core.Model().Plant.TimeStep, c.started);
        }
    }
}

// The lambda checks the running layout from inside the run loop. The checks after StartRun see the
// layout once Stop has ended it.
TEST_F(ConsoleFixture, LayoutFollowsStartAndStop) {
    StartRun(false, [&] {
        const console::PanelModel& p = core.Panel();
        EXPECT_TRUE(core.SimRunning());
        EXPECT_FALSE(p.Panel6Visible);
        EXPECT_TRUE(p.Panel7Visible && p.Panel9Visible && p.Panel10Visible && p.BitBtn7Visible);
        EXPECT_TRUE(p.BiSwitch7Enabled && p.BiSwitch8Enabled);
        EXPECT_FALSE(p.EditEnabled[0] || p.EditEnabled[1] || p.EditEnabled[2]);
        EXPECT_FALSE(p.Button1Visible || p.CheckBox5Enabled);
        EXPECT_FALSE(p.Uj1Enabled || p.Folytasd1Enabled || p.Vege1Enabled);
        EXPECT_TRUE(p.Stop1Enabled);
        core.Model().Plant.ControlRod = 0.2;  // the refresh after the loop still sees rods out
        core.Stop1Click();
    });
    const console::PanelModel& p = core.Panel();
    EXPECT_FALSE(core.SimRunning());
    EXPECT_TRUE(p.Panel6Visible);
    EXPECT_FALSE(p.Panel7Visible || p.Panel9Visible || p.BiSwitch7Enabled || p.BitBtn7Visible);
    EXPECT_TRUE(p.EditEnabled[0] && p.Button1Visible && p.CheckBox5Enabled);
    EXPECT_TRUE(p.Uj1Enabled && p.Folytasd1Enabled && p.Vege1Enabled);
    EXPECT_FALSE(p.Stop1Enabled);
}

// The time stamps show that only ticks advance time. After Start's loop ends, one more record is
// written at the same time. The Continue run ends without such a record.
TEST_F(ConsoleFixture, StartEndsWithOneMoreRecordButContinueDoesNot) {
    StartRun(false, [&] {
        core.Tick();
        core.Tick();
        core.Stop1Click();
    });
    // The loop body must be queued before Folytasd1Click, which runs it as the Continue run's
    // loop.
    host.loops.push_back([&] {
        core.Tick();
        core.Stop1Click();
    });
    core.Folytasd1Click();

    const std::vector<std::string> lines = RunFileLines();
    // Two ticks, Start's trailing refresh (no step: the time stands), one tick after Continue.
    EXPECT_EQ(TimeLines(lines), (std::vector<std::string>{
                                    "&IDO& 0 DDD 0 HHH Demand: 460 MW",
                                    "&IDO& 0 DDD 6 HHH Demand: 460 MW",
                                    "&IDO& 0 DDD 12 HHH Demand: 460 MW",
                                    "&IDO& 0 DDD 12 HHH Demand: 460 MW",
                                }));
    // Each record has one "&GWS& " line: three ticks plus Start's trailing refresh make four.
    EXPECT_EQ(CountLines(lines, "&GWS& "), 4u);
    // Three ticks of the 6-hour default step: 3 × 21600 s. The trailing refresh adds no time.
    EXPECT_EQ(core.Model().ElapsedTime, 3 * 21600.0);
}

// With the test box ticked at Start, ticks and BitBtn7Click add nothing to the run file. After the
// confirmed Vege1Click it holds only the header and the name.
TEST_F(ConsoleFixture, TestModeRecordsNothingAfterTheNameLine) {
    StartRun(true, [&] {
        core.Tick();
        core.BitBtn7Click();
        core.Stop1Click();
    });
    // The queued answer is taken by the question Vege1Click asks; true confirms, and the host then
    // reports "closed".
    host.answers = {true};
    core.Vege1Click();
    EXPECT_EQ(RunFileLines(), (std::vector<std::string>{"#~~~ZAV-II~~~#", "Tester"}));
    EXPECT_EQ(host.events.back(), "closed");
}

// Folytasd1 is enabled only while the test box matches the test mode remembered at the last Stop.
// Here that mode is off before any run and on after a test-mode run.
TEST_F(ConsoleFixture, ContinueIsOfferedOnlyInTheTestModeOfTheLastStop) {
    // Before any run the remembered mode is "off" while the box starts ticked.
    EXPECT_FALSE(core.Panel().Folytasd1Enabled);
    core.CheckBox5Click(false);
    EXPECT_TRUE(core.Panel().Folytasd1Enabled);
    core.CheckBox5Click(true);
    EXPECT_FALSE(core.Panel().Folytasd1Enabled);

    StartRun(true, [&] { core.Stop1Click(); });
    EXPECT_TRUE(core.TestAtStop());
    EXPECT_TRUE(core.Panel().Folytasd1Enabled);
    core.CheckBox5Click(false);
    EXPECT_FALSE(core.Panel().Folytasd1Enabled);
    core.CheckBox5Click(true);
    EXPECT_TRUE(core.Panel().Folytasd1Enabled);
}

// No Start came first, yet Continue readies the plant and runs one 21600 s tick. Nothing is
// recorded, so the file keeps only its header and name.
TEST_F(ConsoleFixture, FirstContinueWithoutStartRunsFromTheStartUpStateUnrecorded) {
    core.CheckBox5Click(false);
    ASSERT_TRUE(core.Panel().Folytasd1Enabled);
    host.loops.push_back([&] {
        EXPECT_TRUE(core.SimRunning());
        core.Tick();
        core.Stop1Click();
    });
    core.Folytasd1Click();
    EXPECT_TRUE(core.Model().PlantReady);
    EXPECT_EQ(core.Model().ElapsedTime, 21600.0);
    EXPECT_FALSE(core.Recording());
    EXPECT_EQ(RunFileLines().size(), 2u);
}

TEST_F(ConsoleFixture, ContinueRefusesBadTimeStepsWithABox) {
    StartRun(false, [&] { core.Stop1Click(); });
    // The file length after the first run is the baseline, so the final check proves a refused
    // Continue writes nothing.
    const std::size_t recorded = RunFileLines().size();
    struct Case {
        std::array<const char*, 3> fields;
        std::string box;
        bool startShown;  // Start and the test box after the box
    };
    const Case cases[] = {
        // Fault: a field that is no integer left Start hidden; the stopped layout comes back.
        {{"0", "6h", "0"}, "box C6|'6h' nem érvényes egész szám.", true},
        // A step too small: hidden and disabled before the check, and left so.
        {{"0", "0", "0"}, "box C6|T68", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        for (int i = 0; i < 3; ++i) core.SetEditText(static_cast<EditField>(i), c.fields[i]);
        // Clearing the events leaves Dialogs() with only this click's box.
        host.events.clear();
        core.Folytasd1Click();
        EXPECT_EQ(host.Dialogs(), std::vector<std::string>{c.box});
        EXPECT_FALSE(core.SimRunning());
        EXPECT_EQ(core.Panel().Button1Visible, c.startShown);
        EXPECT_EQ(core.Panel().CheckBox5Enabled, c.startShown);
        EXPECT_TRUE(core.Panel().Folytasd1Enabled);
    }
    EXPECT_EQ(RunFileLines().size(), recorded);
}

// Level 0 pauses on status 1 and 2. Level 1 pauses only on status 2, with a repaint first and a
// stop notice in the record. Level 2 never pauses.
TEST_F(ConsoleFixture, DifficultyPausesByLevelAndStatus) {
    struct Case {
        int level;
        int status;
        std::vector<std::string> events;
        bool stopNotice;
    };
    const Case cases[] = {
        {0, 0, {}, false},
        {0, 1, {"box C6|T60", "restart"}, false},
        {0, 2, {"box C6|T61", "restart"}, false},
        {1, 1, {}, false},
        {1, 2, {"repaint", "box C6|T61", "restart"}, true},
        {2, 1, {}, false},
        {2, 2, {}, false},
    };
    StartRun(false, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " status " +
                         std::to_string(c.status));
            core.Model().Plant.Level = c.level;
            core.Model().Plant.Status = c.status;
            // A queued message puts a "&MSG&queued" line at a fixed place in the record this
            // refresh writes.
            core.Model().Plant.ReactorMessages = {"queued"};
            host.events.clear();
            core.RefreshPanel();
            std::vector<std::string> pauseEvents;
            // Sound events are dropped, so only the pause-related events are compared.
            for (const std::string& e : host.events)
                if (e.rfind("sound", 0) != 0) pauseEvents.push_back(e);
            EXPECT_EQ(pauseEvents, c.events);

            // The record: separator, time, message, [stop notice], a value line per readout.
            const std::vector<std::string> lines = RunFileLines();
            const std::size_t values = runfile::kReadouts.size();
            // Separator, time and message give 3 lines, the notice adds 1, then one line per
            // readout. With the notice and N readouts the record is 4 + N lines long, counted back
            // from the file end.
            const std::size_t size = 3 + (c.stopNotice ? 1 : 0) + values;
            ASSERT_GE(lines.size(), size);
            const auto record = std::vector<std::string>(lines.end() - size, lines.end());
            EXPECT_EQ(record[0], "&--------------------------------------&");
            EXPECT_EQ(record[2], "&MSG&queued");
            if (c.stopNotice) {
                EXPECT_EQ(record[3], "T62 stopped");
            }
            // The first value line must start with "&Co& ". A wrong notice count would shift it.
            EXPECT_EQ(record[size - values].rfind("&Co& ", 0), 0u);
        }
        core.Stop1Click();
    });
}

// With the status set before Stop, only the refresh after the loop sees it. It still pauses with
// repaint and box, but does not restart the ticker.
TEST_F(ConsoleFixture, TrailingRefreshPausesButNeverResumesTicking) {
    StartRun(false, [&] {
        core.Model().Plant.Status = 2;  // level 1 after the start-up
        host.events.clear();
        core.Stop1Click();
    });
    std::vector<std::string> events;
    for (const std::string& e : host.events)
        if (e.rfind("sound", 0) != 0) events.push_back(e);
    EXPECT_EQ(events, (std::vector<std::string>{"repaint", "box C6|T61"}));
    EXPECT_FALSE(core.TickerRunning());
    const std::vector<std::string> lines = RunFileLines();
    // A record without messages here is 30 lines. The notice makes it 31, sitting third after
    // separator and time, so it is 29 lines from the end.
    EXPECT_EQ(lines[lines.size() - 29], "T62 stopped");
}

}  // namespace

namespace {

// The fixture's catalogue is used and the folder "missing/" does not exist, so run-file creation
// fails. This happens for either answer. The return value equals the operator's answer, no file
// name is kept and Uj1 stays disabled.
TEST(ProgramStart, WithoutARunFileTheOperatorChoosesToGoOnOrEnd) {
    UseCatalogueFile(console_test::kFixtureCatalogue);
    console_test::ScratchFolder folder;
    for (const bool goOn : {true, false}) {
        FakeHost host;
        ConsoleCore core(host);
        host.core = &core;
        core.FormCreate();
        host.answers = {goOn};
        EXPECT_EQ(core.CreateRunFile("Tester", folder.Folder() + "missing/"), goOn);
        EXPECT_EQ(host.Dialogs(), std::vector<std::string>{"ask C7|T67 no file"});
        EXPECT_FALSE(core.RunFileOpen());
        EXPECT_TRUE(core.RunFileName().empty());
        EXPECT_FALSE(core.Panel().Uj1Enabled);
        core.CheckBox5Click(false);
        // The queued body checks that the run records nothing and stops it.
        host.loops.push_back([&] {
            EXPECT_FALSE(core.Recording());
            core.Stop1Click();
        });
        core.Uj1Click();
    }
}

// A failing write (here: the file size limit) is reported once; the run goes on unrecorded and
// the file keeps what was written before.
TEST_F(ConsoleFixture, WriteFailureStopsRecordingWithOneBox) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "node keeps no file size limit";
#endif
    // With SIGXFSZ ignored, a write past the file size limit fails with an error rather than
    // ending the test process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    // The old limit is saved so it can be restored both inside the run and after it.
    getrlimit(RLIMIT_FSIZE, &saved);
    StartRun(false, [&] {
        core.Tick();
        const std::size_t size = std::filesystem::file_size(core.RunFileName());
        rlimit limited = saved;
        limited.rlim_cur = size + 100;  // room for a few lines, not for a record
        setrlimit(RLIMIT_FSIZE, &limited);
        host.events.clear();
        core.Tick();
        core.Tick();
        // The limit is restored before the ASSERT below. That ASSERT would leave the lambda early
        // on failure.
        setrlimit(RLIMIT_FSIZE, &saved);
        const std::vector<std::string> dialogs = host.Dialogs();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].rfind("box C6|A futásfájl írása nem sikerült", 0), 0u);
        EXPECT_FALSE(core.Recording());
        EXPECT_EQ(core.Model().ElapsedTime, 3 * 21600.0);  // the ticks still completed
        core.Stop1Click();
    });
    // The limit is set again after the run, so it is lifted whichever way the lambda ended.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    const std::vector<std::string> lines = RunFileLines();
    EXPECT_EQ(lines[0], "#~~~ZAV-II~~~#");
    // The file keeps at least the header, the name and the 30-line record of the first tick,
    // written before the limit was set.
    EXPECT_GE(lines.size(), 2u + 30);
}

}  // namespace
