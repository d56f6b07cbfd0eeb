// SPDX-License-Identifier: GPL-3.0-or-later
// The core driven step by step: a host that never calls back from inside the core. Start returns
// with the ticker running, the host ticks, a question waits for an answer given later, and the
// end procedure runs as a sequence of steps.
#include <algorithm>

#include "console_test_support.h"

namespace {

using console::ConsoleCore;
using console_test::ConsoleFixture;
using console_test::ReadRunFile;

// Notes every request; answers nothing and runs no loop.
class StepHost : public console::ConsoleHost {
  public:
    ConsoleCore* core = nullptr;
    std::vector<std::string> events;
    std::vector<bool> closeResults;  // what FormCloseQuery returned per close request

    void ShowMessage(const std::string& caption, const std::string& text) override {
        events.push_back("box " + caption + "|" + text);
    }
    void AskYesNo(const std::string& caption, const std::string& text) override {
        events.push_back("ask " + caption + "|" + text);
    }
    void PlaySound(const std::string&) override {}
    void TickerStarted() override { events.push_back("ticker"); }
    void RestartInterval() override { events.push_back("restart"); }
    void MoveFocus(console::EditField field) override {
        events.push_back("focus " + std::to_string(static_cast<int>(field)));
    }
    void Repaint() override { events.push_back("repaint"); }
    void RequestClose() override {
        events.push_back("close");
        closeResults.push_back(core->FormCloseQuery());
    }
};

class SteppedConsole : public ::testing::Test {
  protected:
    void SetUp() override {
        UseCatalogueFile(console_test::kFixtureCatalogue);
        host.core = &core;
        core.FormCreate();
        ASSERT_TRUE(core.CreateRunFile("Tester", folder.Folder()));
        core.CheckBox5Click(false);
    }

    std::vector<std::string> RunFileLines() const { return ReadRunFile(core.RunFileName()); }
    std::size_t TimeLines() const {
        const std::vector<std::string> lines = RunFileLines();
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [](auto& l) { return l.rfind("&IDO&", 0) == 0; }));
    }
    // Start, two ticks, Stop: a stopped run that Start would leave.
    void StoppedRun() {
        core.Uj1Click();
        core.Tick();
        core.Tick();
        core.Stop1Click();
        host.events.clear();
    }

    console_test::ScratchFolder folder;
    StepHost host;
    ConsoleCore core{host};
};

// The same operator actions give the same run file whether the host ticks from inside Start (a
// loop of its own) or after Start has returned.
TEST_F(SteppedConsole, TickByTickRecordsWhatANestedLoopRecords) {
    const auto actions = [](ConsoleCore& c) {
        c.Tick();
        c.FormKeyDown(console::kVkF1);  // pump 1 on
        c.Tick();
        c.FormKeyDown(console::kVkHome);
        c.Tick();
        c.Stop1Click();
    };
    core.Uj1Click();
    EXPECT_EQ(host.events, std::vector<std::string>{"ticker"});
    EXPECT_TRUE(core.TickerRunning());
    EXPECT_EQ(TimeLines(), 0u);  // nothing happens until the host ticks
    actions(core);
    EXPECT_FALSE(core.TickerRunning());

    console_test::FakeHost nestedHost;
    ConsoleCore nested(nestedHost);
    nestedHost.core = &nested;
    nested.FormCreate();
    ASSERT_TRUE(nested.CreateRunFile("Tester", folder.Folder()));
    nested.CheckBox5Click(false);
    nestedHost.loops.push_back([&] { actions(nested); });
    nested.Uj1Click();

    ASSERT_NE(nested.RunFileName(), core.RunFileName());
    const std::vector<std::string> lines = RunFileLines();
    EXPECT_EQ(ReadRunFile(nested.RunFileName()), lines);
    EXPECT_EQ(TimeLines(), 4u);  // three ticks and Start's trailing refresh at Stop
}

TEST_F(SteppedConsole, StartsQuestionWaitsForItsAnswer) {
    StoppedRun();
    const std::size_t recorded = RunFileLines().size();
    const double elapsed = core.Model().ElapsedTime;

    core.Uj1Click();
    EXPECT_EQ(host.events, std::vector<std::string>{"ask C6|T1200 new run?"});
    EXPECT_TRUE(core.QuestionOpen());
    EXPECT_FALSE(core.TickerRunning());
    EXPECT_EQ(core.Model().ElapsedTime, elapsed);
    core.Answer(false);  // keep the stopped run
    EXPECT_FALSE(core.QuestionOpen());
    EXPECT_FALSE(core.TickerRunning());
    EXPECT_TRUE(core.Panel().Folytasd1Enabled);

    core.Uj1Click();
    core.Answer(true);  // the new run begins only now
    EXPECT_TRUE(core.TickerRunning());
    EXPECT_EQ(core.Model().ElapsedTime, 0);
    EXPECT_EQ(host.events.back(), "ticker");
    EXPECT_EQ(RunFileLines().size(), recorded);
}

TEST_F(SteppedConsole, AnAnswerWithoutAQuestionChangesNothing) {
    core.Answer(true);
    EXPECT_FALSE(core.QuestionOpen());
    EXPECT_FALSE(core.TickerRunning());
    EXPECT_FALSE(core.Ended());
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(RunFileLines().size(), 2u);
}

TEST(SteppedProgramStart, WithoutARunFileTheAnswerComesLater) {
    UseCatalogueFile(console_test::kFixtureCatalogue);
    console_test::ScratchFolder folder;
    for (const bool goOn : {true, false}) {
        StepHost host;
        ConsoleCore core(host);
        host.core = &core;
        core.FormCreate();
        EXPECT_TRUE(core.CreateRunFile("Tester", folder.Folder() + "missing/"));
        EXPECT_TRUE(core.QuestionOpen());
        EXPECT_FALSE(core.ProgramEndChosen());
        core.Answer(goOn);
        EXPECT_EQ(core.ProgramEndChosen(), !goOn);
        EXPECT_EQ(host.events, std::vector<std::string>{"ask C7|T67 no file"});
    }
}

// Closing a running, unsafe plant: each question is a step; nothing is written and the loop
// does not end until the last answer.
TEST_F(SteppedConsole, EndProcedureRunsAsASequenceOfSteps) {
    struct Case {
        const char* name;
        std::vector<bool> answers;
        std::vector<std::string> asked;
        bool ended;
    };
    const Case cases[] = {
        {"end", {true, true}, {"ask C6|T17 not safe! really?", "ask C6|T11 end?"}, true},
        {"not at the first", {false}, {"ask C6|T17 not safe! really?"}, false},
        {"not at the second",
         {true, false},
         {"ask C6|T17 not safe! really?", "ask C6|T11 end?"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepHost stepHost;
        ConsoleCore stepped(stepHost);
        stepHost.core = &stepped;
        stepped.FormCreate();
        console_test::ScratchFolder own;
        ASSERT_TRUE(stepped.CreateRunFile("Tester", own.Folder()));
        stepped.CheckBox5Click(false);
        stepped.Uj1Click();
        stepped.Tick();
        stepped.FormKeyDown(console::kVkF1 + 1);  // pump 2 on: not shut down
        const std::vector<std::string> before = ReadRunFile(stepped.RunFileName());
        stepHost.events.clear();

        stepped.Vege1Click();
        EXPECT_EQ(stepHost.closeResults, std::vector<bool>{false});  // not yet
        EXPECT_FALSE(stepped.TickerRunning());
        EXPECT_FALSE(stepped.Panel().Panel7Visible);  // the stopped layout under the question
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            EXPECT_TRUE(stepped.QuestionOpen());
            EXPECT_EQ(ReadRunFile(stepped.RunFileName()), before);  // nothing until answered
            EXPECT_FALSE(stepped.Ended());
            stepped.Answer(c.answers[i]);
        }
        EXPECT_FALSE(stepped.QuestionOpen());
        EXPECT_EQ(stepped.Ended(), c.ended);

        std::vector<std::string> asked;
        for (const std::string& e : stepHost.events)
            if (e.rfind("ask", 0) == 0) asked.push_back(e);
        EXPECT_EQ(asked, c.asked);
        const std::vector<std::string> after = ReadRunFile(stepped.RunFileName());
        const std::vector<std::string> added(after.begin() + static_cast<long>(before.size()),
                                             after.end());
        if (c.ended) {
            // The end block; the run file is closed before Start's trailing refresh.
            EXPECT_EQ(added, (std::vector<std::string>{"T17 not safe!", "&SCW& 0", "&SCO& 0"}));
            EXPECT_FALSE(stepped.RunFileOpen());
            EXPECT_EQ(stepHost.events.back().rfind("box Eredmény|", 0), 0u);
        } else {
            // No end block; the loop is over and Start's trailing refresh is recorded.
            ASSERT_FALSE(added.empty());
            EXPECT_EQ(added[0], "&--------------------------------------&");
            EXPECT_TRUE(stepped.RunFileOpen());
        }
    }
}

// The fixture's host answers from inside the question: the same end as answered later.
TEST_F(ConsoleFixture, AnAnswerGivenInsideTheQuestionEndsTheSameWay) {
    StartRun(false, [&] {
        core.Tick();
        host.answers = {true};
        EXPECT_FALSE(core.Ended());
        core.Vege1Click();
        EXPECT_TRUE(core.Ended());
    });
    EXPECT_EQ(host.events.back(), "closed");
    EXPECT_FALSE(core.RunFileOpen());
}

}  // namespace
