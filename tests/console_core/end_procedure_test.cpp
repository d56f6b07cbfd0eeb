// SPDX-License-Identifier: GPL-3.0-or-later
// The end procedure: safe shut-down check, questions, end block and score.
#include <algorithm>

#include "console_test_support.h"

namespace {

using console_test::ConsoleFixture;

const std::string kAsk17 = "ask C6|T17 not safe! really?";
const std::string kAsk11 = "ask C6|T11 end?";

TEST_F(ConsoleFixture, SafeShutDownAsksOnlyTheFinalQuestion) {
    struct Case {
        const char* name;
        std::function<void(TPlantState&)> change;
        bool safe;
    };
    const Case cases[] = {
        {"cold and idle", [](TPlantState&) {}, true},
        {"T1 exactly 100", [](TPlantState& p) { p.T1 = 100; }, false},
        {"T2 exactly 100", [](TPlantState& p) { p.T2 = 100; }, false},
        {"pump 6 on", [](TPlantState& p) { p.Pumps[5].On = true; }, false},
        {"steam to line II", [](TPlantState& p) { p.Turbines[1].Value = 0.5; }, false},
        {"generator I on", [](TPlantState& p) { p.Generators[0].On = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPlantState& p = core.Model().Plant;
        p = TPlantState{};
        p.T1 = p.T2 = 99.9;
        c.change(p);
        host.events.clear();
        host.answers = {true, true};
        EXPECT_TRUE(core.FormCloseQuery());
        const std::vector<std::string> expected =
            c.safe ? std::vector<std::string>{kAsk11, "box Eredmény|Összpontszám =0"}
                   : std::vector<std::string>{kAsk17, kAsk11, "box Eredmény|Összpontszám =0"};
        EXPECT_EQ(host.Dialogs(), expected);
    }
    EXPECT_EQ(RunFileLines().size(), 2u);  // never recording
}

TEST_F(ConsoleFixture, EndBlockHoldsNonZeroPenaltiesEnergyAndScore) {
    StartRun(false, [&] { core.Stop1Click(); });
    core.Model().ProducedEnergy = 1999.9;
    core.Model().Plant.Penalties[1] = 2;
    core.Model().Plant.Penalties[5] = 1;
    const std::size_t before = RunFileLines().size();
    host.events.clear();
    host.answers = {true};
    core.Vege1Click();

    const std::vector<std::string> lines = RunFileLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
              (std::vector<std::string>{"&HXE& 2", "&HPG& 1", "&SCW& 1", "&SCO& -29"}));
    EXPECT_EQ(host.Dialogs(), (std::vector<std::string>{kAsk11, "box Eredmény|Összpontszám =-29"}));
    EXPECT_EQ(host.events.back(), "closed");
    EXPECT_FALSE(core.RunFileOpen());
}

TEST_F(ConsoleFixture, UnsafeEndRecordsTheWarningUpToItsExclamationMark) {
    StartRun(false, [&] {
        core.BiSwitch2Click();
        core.Stop1Click();
    });
    core.Model().ProducedEnergy = 2500;
    const std::size_t before = RunFileLines().size();
    host.answers = {true, true};
    EXPECT_TRUE(core.FormCloseQuery());
    const std::vector<std::string> lines = RunFileLines();
    EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
              (std::vector<std::string>{"T17 not safe!", "&SCW& 2", "&SCO& 2"}));
}

TEST_F(ConsoleFixture, AnsweringNoKeepsTheWindowAndWritesNothing) {
    StartRun(false, [&] {
        core.BiSwitch2Click();
        core.Stop1Click();
    });
    const std::size_t before = RunFileLines().size();
    struct Case {
        std::deque<bool> answers;
        std::vector<std::string> asked;
    };
    const Case cases[] = {{{false}, {kAsk17}}, {{true, false}, {kAsk17, kAsk11}}};
    for (const Case& c : cases) {
        host.events.clear();
        host.answers = c.answers;
        EXPECT_FALSE(core.FormCloseQuery());
        EXPECT_EQ(host.Dialogs(), c.asked);
    }
    EXPECT_EQ(RunFileLines().size(), before);
    EXPECT_TRUE(core.RunFileOpen());
}

TEST_F(ConsoleFixture, TestModeEndShowsTheScoreButWritesNothing) {
    StartRun(true, [&] { core.Stop1Click(); });
    core.Model().Plant.Penalties[13] = 2;
    host.events.clear();
    host.answers = {true};
    EXPECT_TRUE(core.FormCloseQuery());
    EXPECT_EQ(host.Dialogs().back(), "box Eredmény|Összpontszám =-20");
    EXPECT_EQ(RunFileLines().size(), 2u);
}

TEST_F(ConsoleFixture, ClosingDuringARunThenStopAndContinue) {
    StartRun(false, [&] {
        core.Tick();
        host.answers = {false};  // "not safe, end anyway?" No
        core.Vege1Click();
        EXPECT_FALSE(core.TickerRunning());  // the loop ends when the handler returns
    });
    // The close stopped ticking; Start's trailing refresh has recorded once more.
    EXPECT_FALSE(core.SimRunning());
    EXPECT_TRUE(core.Panel().Stop1Enabled);
    EXPECT_FALSE(core.Panel().Folytasd1Enabled);
    core.Stop1Click();
    ASSERT_TRUE(core.Panel().Folytasd1Enabled);
    host.loops.push_back([&] {
        core.Tick();
        core.Stop1Click();
    });
    core.Folytasd1Click();

    std::vector<std::string> times;
    for (const std::string& l : RunFileLines())
        if (l.rfind("&IDO&", 0) == 0) times.push_back(l.substr(0, 17));
    EXPECT_EQ(times, (std::vector<std::string>{"&IDO& 0 DDD 0 HHH", "&IDO& 0 DDD 6 HHH",
                                               "&IDO& 0 DDD 6 HHH"}));
}

// Fault: closing during a run asked its questions over the running layout; the stopped layout is
// drawn first.
TEST_F(ConsoleFixture, ClosingDuringARunDrawsTheStoppedLayoutBeforeTheQuestions) {
    StartRun(false, [&] {
        core.Tick();
        host.events.clear();
        host.answers = {false};
        core.Vege1Click();
    });
    const auto ask = std::find_if(host.events.begin(), host.events.end(),
                                  [](const std::string& e) { return e.rfind("ask", 0) == 0; });
    ASSERT_NE(ask, host.events.end());
    EXPECT_NE(std::find(host.events.begin(), ask, "repaint"), ask);
}

}  // namespace
