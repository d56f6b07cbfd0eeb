// SPDX-License-Identifier: GPL-3.0-or-later
// A headless run killed in the middle of a campaign, and two programs starting at the same moment.
#include <signal.h>

#include <chrono>
#include <set>
#include <sstream>
#include <thread>

#include "catalogue.h"
#include "robustness_support.h"
#include "run_file_writer.h"
#include "scenario_runner.h"

namespace {

using namespace robustness;

// A campaign far longer than the test waits for; test mode off so that the plant is not forgiving.
const std::string kLongCampaign = "name Kill Test\ntest off\nstart\ntick 1000000000\n";

// Run files in folder, sorted by name.
std::vector<fs::path> RunFilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".dat") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Waits until folder holds a run file of at least minBytes; false when the child ended first or
// nothing came within a generous limit.
bool WaitForRunFileGrowth(pid_t child, const fs::path& folder, std::uintmax_t minBytes) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < giveUp) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) return false;
        for (const fs::path& file : RunFilesIn(folder)) {
            std::error_code error;
            if (fs::file_size(file, error) >= minBytes) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// How the headless run is started: the built program, or the runner in a forked copy of this test.
enum class Launcher { AtomsimProgram, ForkedRunner };

class HeadlessRunKilled : public ::testing::TestWithParam<Launcher> {};

TEST_P(HeadlessRunKilled, LeavesALoadableFileWithEveryCompleteTickRecord) {
    ScratchFolder scratch;
    fs::path dataFolder;
    pid_t child = -1;
    if (GetParam() == Launcher::AtomsimProgram) {
        const fs::path atomsim = BinFolder() / "atomsim";
        if (!fs::exists(atomsim)) GTEST_SKIP() << "atomsim is not built";
        // The data folder is fixed beside the program, so the program runs from a copy.
        fs::copy_file(atomsim, scratch.Path() / "atomsim");
        fs::copy_file(BinFolder() / "ZAV.ini", scratch.Path() / "ZAV.ini");
        dataFolder = scratch.Path() / "ZAV";
        WriteFile(scratch.Path() / "campaign.txt", kLongCampaign);
        child = Spawn(scratch.Path() / "atomsim",
                      {"--scenario", (scratch.Path() / "campaign.txt").string()},
                      scratch.Path() / "out.txt", scratch.Path() / "err.txt");
    } else {
        dataFolder = scratch.Path() / "data";
        fs::create_directory(dataFolder);
        UseCatalogueFile((BinFolder() / "ZAV.ini").string());
        child = ::fork();
        if (child == 0) {
            std::istringstream in(kLongCampaign);
            std::ostringstream out, err;
            ::_exit(console::RunScenario(in, dataFolder.string() + "/", out, err));
        }
    }
    ASSERT_GT(child, 0);

    const bool running = WaitForRunFileGrowth(child, dataFolder, 64 * 1024);
    ::kill(child, SIGKILL);
    const ExitStatus status = Wait(child);
    ASSERT_TRUE(running) << "the run ended or stalled before it was killed";
    ASSERT_FALSE(status.exited);
    ASSERT_EQ(status.code, SIGKILL);

    const std::vector<fs::path> files = RunFilesIn(dataFolder);
    ASSERT_EQ(files.size(), 1u);
    std::string name;
    const std::vector<std::string> lines = LoadRunFile(files[0], &name);
    EXPECT_EQ(name, "Kill Test");
    // 64 KiB hold well over twenty records of about thirty short lines.
    EXPECT_GT(CountCompleteTickRecords(lines), 20u);
}

INSTANTIATE_TEST_SUITE_P(Launchers, HeadlessRunKilled,
                         ::testing::Values(Launcher::AtomsimProgram, Launcher::ForkedRunner),
                         [](const auto& info) {
                             return info.param == Launcher::AtomsimProgram ? "Atomsim"
                                                                           : "ForkedRunner";
                         });

// Children released together through a pipe create run files for the same name in one folder.
TEST(RunFilesCreatedAtOnce, GetDifferentNamesAndNeitherIsOverwritten) {
    ScratchFolder scratch;
    constexpr int kRounds = 10;
    constexpr int kChildren = 2;
    std::set<pid_t> children;
    for (int round = 0; round < kRounds; ++round) {
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> pids;
        for (int c = 0; c < kChildren; ++c) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(gate[1]);
                char byte;
                while (::read(gate[0], &byte, 1) > 0) {
                }  // released when the parent closes its end
                runfile::RunFileWriter writer;
                if (!writer.Create(scratch.Folder(), "Kovács Anna")) ::_exit(1);
                const bool written =
                    writer.WriteLine("child " + std::to_string(::getpid())) && writer.Flush();
                ::_exit(written ? 0 : 2);
            }
            ASSERT_GT(pid, 0);
            pids.push_back(pid);
            children.insert(pid);
        }
        ::close(gate[0]);
        ::close(gate[1]);
        for (pid_t pid : pids) {
            const ExitStatus status = Wait(pid);
            EXPECT_TRUE(status.exited && status.code == 0) << "child " << pid;
        }
    }

    const std::vector<fs::path> files = RunFilesIn(scratch.Path());
    ASSERT_EQ(files.size(), static_cast<std::size_t>(kRounds * kChildren));
    EXPECT_EQ(files.front().filename(), "Kov_zav001.dat");
    EXPECT_EQ(files.back().filename(), "Kov_zav020.dat");
    std::set<pid_t> writers;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::string name;
        const std::vector<std::string> lines = LoadRunFile(file, &name);
        EXPECT_EQ(name, "Kovács Anna");
        ASSERT_EQ(lines.size(), 1u);  // the one line of its own writer
        ASSERT_EQ(lines[0].rfind("child ", 0), 0u);
        writers.insert(std::stoi(lines[0].substr(6)));
    }
    EXPECT_EQ(writers, children);
}

}  // namespace
