// SPDX-License-Identifier: GPL-3.0-or-later
// A host that ends the program by throwing from inside the core (the headless runner's way out):
// the exception reaches the caller, and the run file keeps every complete tick record.
#include "console_test_support.h"

namespace {

using console_test::ConsoleFixture;

struct HostGaveUp {};

int CountTimeLines(const std::vector<std::string>& lines) {
    int count = 0;
    for (const std::string& l : lines) count += l.rfind("&IDO&", 0) == 0;
    return count;
}

TEST_F(ConsoleFixture, ExceptionFromTheRunLoopLeavesEveryTickRecordedAndFlushed) {
    host.loops.push_back([&] {
        core.Tick();
        core.Tick();
        throw HostGaveUp{};
    });
    core.CheckBox5Click(false);
    EXPECT_THROW(core.Uj1Click(), HostGaveUp);
    const std::vector<std::string> lines = RunFileLines();  // read before the core closes it
    EXPECT_EQ(CountTimeLines(lines), 2);
    EXPECT_EQ(lines.size(), 2u + 2 * 30);
    EXPECT_EQ(lines.back().rfind("&GWS&", 0), 0u);
}

TEST_F(ConsoleFixture, ExceptionFromAQuestionOfTheEndProcedureWritesNoEndBlock) {
    class ThrowingHost : public console_test::FakeHost {
        void AskYesNo(const std::string&, const std::string&) override { throw HostGaveUp{}; }
    };
    ThrowingHost throwing;
    std::vector<std::string> lines;
    {
        console::ConsoleCore other(throwing);
        throwing.core = &other;
        other.FormCreate();
        ASSERT_TRUE(other.CreateRunFile("Other", folder.Folder()));
        other.CheckBox5Click(false);
        throwing.loops.push_back([&] {
            other.Tick();
            other.Stop1Click();
        });
        other.Uj1Click();
        EXPECT_THROW(other.FormCloseQuery(), HostGaveUp);
        lines = console_test::ReadRunFile(other.RunFileName());
    }
    EXPECT_EQ(CountTimeLines(lines), 2);  // the tick and Start's trailing refresh
    for (const std::string& l : lines) EXPECT_NE(l.rfind("&SCO&", 0), 0u) << l;
}

}  // namespace
