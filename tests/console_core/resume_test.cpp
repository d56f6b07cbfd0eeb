// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and resuming a session in the core: which run file a resumed session records into,
// what a refused snapshot leaves alone, automatic saving, and saving that fails.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "console_test_support.h"
#include "run_file_format.h"
#include "run_file_mark.h"
#include "snapshot_list.h"
#include "snapshot_test_support.h"

namespace {

namespace fs = std::filesystem;
using console_test::FakeHost;
using console_test::ReadRunFile;

// The program ended while the run ticks (the host's way of ending it, see console_host.h).
struct ProgramEnded {};

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One start of the program: a core on its own host, signed in as "Tester".
struct Session {
    explicit Session(const std::string& folder) {
        UseCatalogueFile(console_test::kFixtureCatalogue);
        host.core = &core;
        core.FormCreate();
        EXPECT_TRUE(core.CreateRunFile("Tester", folder));
    }

    // Start (recorded), pumps on, ticks; then body inside the run loop.
    void StartRecorded(int ticks, const std::function<void()>& body) {
        core.CheckBox5Click(false);
        host.loops.push_back([this, ticks, body] {
            for (int i = 0; i < 6; ++i) core.FormKeyDown(console::kVkF1 + i);
            for (int i = 0; i < ticks; ++i) core.Tick();
            body();
        });
        core.Uj1Click();
    }

    // Continue; ticks, then the end procedure (both questions answered yes) inside the loop.
    void ContinueAndEnd(int ticks) {
        host.answers = {true, true};
        host.loops.push_back([this, ticks] {
            for (int i = 0; i < ticks; ++i) core.Tick();
            core.Vege1Click();
        });
        core.Folytasd1Click();
    }

    FakeHost host;
    console::ConsoleCore core{host};
};

class Resume : public ::testing::Test {
  protected:
    std::string Folder() const { return scratch.Folder(); }
    std::string Sav() const { return scratch.Folder() + "Tes_zav001.sav"; }

    // A first program that records `ticks` ticks, saves between two ticks and ends there.
    void FirstProgram(int ticks) {
        Session first(Folder());
        EXPECT_EQ(first.core.SnapshotPath(), Sav());
        EXPECT_THROW(first.StartRecorded(ticks,
                                         [&] {
                                             ASSERT_TRUE(first.core.SaveSnapshot(Sav()));
                                             throw ProgramEnded{};
                                         }),
                     ProgramEnded);
    }

    console_test::ScratchFolder scratch;
};

TEST_F(Resume, AppendsToTheUnchangedRunFileAndRemovesTheUnusedFreshOne) {
    FirstProgram(3);
    const std::string campaign = Folder() + "Tes_zav001.dat";
    const std::vector<std::string> before = ReadRunFile(campaign);

    Session second(Folder());
    EXPECT_EQ(second.core.RunFileName(), Folder() + "Tes_zav002.dat");
    second.core.CheckBox5Click(true);  // the test-mode box changed: Continue is offered anyway
    second.core.CheckBox5Click(false);
    EXPECT_EQ(second.core.LoadSnapshot(Sav()), "");
    EXPECT_EQ(second.core.RunFileName(), campaign);
    EXPECT_FALSE(fs::exists(Folder() + "Tes_zav002.dat"));
    EXPECT_TRUE(second.core.Recording());
    EXPECT_FALSE(second.core.SimRunning());
    const console::PanelModel& panel = second.core.Panel();
    EXPECT_TRUE(panel.Folytasd1Enabled);
    EXPECT_FALSE(panel.Stop1Enabled);
    EXPECT_TRUE(panel.Button1Visible);
    EXPECT_TRUE(panel.Panel6Visible);
    EXPECT_DOUBLE_EQ(second.core.Model().ElapsedTime, 3 * 21600.0);

    second.ContinueAndEnd(1);
    const std::vector<std::string> after = ReadRunFile(campaign);
    ASSERT_GT(after.size(), before.size() + 3);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    EXPECT_EQ(after[before.size()], runfile::kSeparatorLine);
    EXPECT_EQ(after[before.size() + 1].rfind("&IDO& 0 DDD 18 HHH", 0), 0u);
    EXPECT_EQ(after[before.size() + 2], "&MSG&T820 resumed from Tes_zav001.sav");
    EXPECT_EQ(after.back().rfind("&SCO& ", 0), 0u);
}

TEST_F(Resume, AChangedOrMissingRunFileLeavesTheRecordsInTheFreshFileSayingWhy) {
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "changed");
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        FirstProgram(2);
        const std::string campaign = Folder() + "Tes_zav001.dat";
        if (missing) {
            fs::remove(campaign);
        } else {
            std::ofstream(campaign, std::ios::app | std::ios::binary) << "&MSG&edited\r\n";
        }
        const std::string old = missing ? "" : ReadWhole(campaign);

        Session second(Folder());
        // With the campaign's file gone its name is free again: the fresh file takes it.
        const std::string fresh = second.core.RunFileName();
        EXPECT_EQ(fresh, Folder() + (missing ? "Tes_zav001.dat" : "Tes_zav002.dat"));
        EXPECT_EQ(second.core.LoadSnapshot(Sav()), "");
        EXPECT_EQ(second.core.RunFileName(), fresh);
        second.ContinueAndEnd(1);
        const std::vector<std::string> lines = ReadRunFile(fresh);
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[1], "Tester");
        EXPECT_EQ(lines[3].rfind("&IDO& 0 DDD 12 HHH", 0), 0u);
        EXPECT_EQ(lines[4],
                  "&MSG&T820 resumed from Tes_zav001.sav; T821 run file changed: Tes_zav001.dat");
        if (!missing) {
            EXPECT_EQ(ReadWhole(campaign), old);
        }
    }
}

TEST_F(Resume, FreshRunFileWithRecordsOfItsOwnIsKept) {
    FirstProgram(1);
    Session second(Folder());
    second.StartRecorded(1, [&] { second.core.Stop1Click(); });
    const std::string fresh = Folder() + "Tes_zav002.dat";
    const std::string recorded = ReadWhole(fresh);
    EXPECT_EQ(second.core.LoadSnapshot(Sav()), "");
    EXPECT_EQ(second.core.RunFileName(), Folder() + "Tes_zav001.dat");
    EXPECT_EQ(ReadWhole(fresh), recorded);
}

TEST_F(Resume, SnapshotOfTheSameSessionKeepsItsRunFile) {
    Session only(Folder());
    only.StartRecorded(2, [&] { only.core.Stop1Click(); });
    ASSERT_TRUE(only.core.SaveSnapshot(Sav()));
    const std::string campaign = only.core.RunFileName();
    const std::string recorded = ReadWhole(campaign);
    EXPECT_EQ(only.core.LoadSnapshot(Sav()), "");
    EXPECT_EQ(only.core.RunFileName(), campaign);
    EXPECT_EQ(ReadWhole(campaign), recorded);
    only.ContinueAndEnd(1);
    EXPECT_GT(ReadWhole(campaign).size(), recorded.size());
}

TEST_F(Resume, RefusedSnapshotChangesNothing) {
    FirstProgram(2);
    std::string text = ReadWhole(Sav());
    const std::size_t t2 = text.find("\nT2 = ");
    ASSERT_NE(t2, std::string::npos);
    text.insert(t2 + 6, "x");  // a garbled number
    std::ofstream(Sav(), std::ios::binary | std::ios::trunc) << text;
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + t2 + 1, '\n')) + 1;

    Session second(Folder());
    second.StartRecorded(1, [&] { second.core.Stop1Click(); });
    const auto model = console_test::DumpModel(second.core.Model());
    const auto panel = console_test::DumpPanel(second.core.Panel());
    const std::string runFile = second.core.RunFileName();
    const std::string recorded = ReadWhole(runFile);
    second.host.events.clear();

    const std::string refusal = second.core.LoadSnapshot(Sav());
    const std::string sav = Sav();
    EXPECT_EQ(refusal, "T822 not loaded: " + sav + ", " + std::to_string(line) +
                           ". line: T831 bad value [plant] T2");
    EXPECT_EQ(second.host.Dialogs(), std::vector<std::string>{"box C6|" + refusal});
    EXPECT_EQ(console_test::DumpModel(second.core.Model()), model);
    EXPECT_EQ(console_test::DumpPanel(second.core.Panel()), panel);
    EXPECT_EQ(second.core.RunFileName(), runFile);
    EXPECT_EQ(ReadWhole(runFile), recorded);
    EXPECT_TRUE(fs::exists(Folder() + "Tes_zav001.dat"));
}

TEST_F(Resume, NoSnapshotIsLoadedWhileARunIsActive) {
    FirstProgram(1);
    Session second(Folder());
    std::string refusal;
    second.StartRecorded(1, [&] {
        EXPECT_FALSE(second.core.CanLoadSnapshot());
        refusal = second.core.LoadSnapshot(Sav());
        second.core.Stop1Click();
    });
    EXPECT_NE(refusal.find("T833 running"), std::string::npos);
    EXPECT_EQ(second.core.RunFileName(), Folder() + "Tes_zav002.dat");
    EXPECT_TRUE(second.core.CanLoadSnapshot());
}

TEST_F(Resume, UnknownKeysAreListedInABoxAndTheRestIsLoaded) {
    FirstProgram(1);
    std::ofstream(Sav(), std::ios::app | std::ios::binary) << "Comment = \"good\"\n";
    Session second(Folder());
    EXPECT_EQ(second.core.LoadSnapshot(Sav()), "");
    ASSERT_EQ(second.core.SnapshotWarnings().size(), 1u);
    EXPECT_EQ(second.core.SnapshotWarnings()[0].subject, "[model] Comment");
    ASSERT_FALSE(second.host.Dialogs().empty());
    EXPECT_NE(second.host.Dialogs().back().find("T834 skipped: "), std::string::npos);
}

TEST_F(Resume, TheTickIntervalIsOneOfTheOfferedAndTravelsWithTheSnapshot) {
    {
        Session first(Folder());  // ends before the second starts: its run file is free then
        EXPECT_EQ(first.core.TickIntervalMs(), 2000);
        EXPECT_FALSE(first.core.SetTickIntervalMs(300));
        EXPECT_FALSE(first.core.SetTickIntervalMs(0));
        EXPECT_TRUE(first.core.SetTickIntervalMs(250));
        first.StartRecorded(1, [&] {
            EXPECT_EQ(first.core.TickIntervalMs(), 250);  // the run loop reads it as it waits
            first.core.Stop1Click();
        });
        ASSERT_TRUE(first.core.SaveSnapshot(Sav()));
    }
    Session second(Folder());
    EXPECT_EQ(second.core.TickIntervalMs(), 2000);
    EXPECT_EQ(second.core.LoadSnapshot(Sav()), "");
    EXPECT_EQ(second.core.TickIntervalMs(), 250);

    // The tick sounds last 0.14 s to 0.37 s: all fit 2 s, the longer ones not 0.25 s.
    EXPECT_TRUE(console::TickSoundFits(0.37, 2000));
    EXPECT_TRUE(console::TickSoundFits(0.14, 250));
    EXPECT_TRUE(console::TickSoundFits(0.25, 250));
    EXPECT_FALSE(console::TickSoundFits(0.37, 250));
}

// WebAssembly under node starts no second process: the tests that need one are skipped there.
#ifdef __EMSCRIPTEN__
#define SkipWithoutProcesses() GTEST_SKIP() << "no fork() under node"
#else
#define SkipWithoutProcesses() static_cast<void>(0)
#endif

// The first program is killed halfway through a tick (its sound plays between the record's
// head and its value lines); the automatic save holds the last completed tick.
class KillingHost : public FakeHost {
  public:
    int killAtSound = 0;
    void PlaySound(const std::string& path) override {
        if (--killAtSound == 0) ::raise(SIGKILL);
        FakeHost::PlaySound(path);
    }
};

TEST_F(Resume, AfterAKillMidTickTheCampaignHasNoTickTwiceAndNoneMissing) {
    SkipWithoutProcesses();
    constexpr int kTicks = 8, kKilledIn = 5;
    UseCatalogueFile(console_test::kFixtureCatalogue);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KillingHost host;
        console::ConsoleCore core(host);
        host.core = &core;
        host.killAtSound = kKilledIn;
        core.FormCreate();
        if (!core.CreateRunFile("Tester", Folder())) ::_exit(1);
        core.SetAutoSave(true);
        core.CheckBox5Click(false);
        host.loops.push_back([&] {
            for (int i = 0; i < 6; ++i) core.FormKeyDown(console::kVkF1 + i);
            for (int i = 0; i < kTicks; ++i) core.Tick();
        });
        core.Uj1Click();
        ::_exit(2);  // never back into the test runner from the forked copy
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

    Session second(Folder());
    EXPECT_EQ(second.core.LoadSnapshot(Sav()), "");
    EXPECT_EQ(second.core.RunFileName(), Folder() + "Tes_zav001.dat");
    second.ContinueAndEnd(kTicks - kKilledIn + 1);
    std::vector<std::string> resumed = ReadRunFile(Folder() + "Tes_zav001.dat");
    const auto note =
        std::find(resumed.begin(), resumed.end(), "&MSG&T820 resumed from Tes_zav001.sav");
    ASSERT_NE(note, resumed.end());
    resumed.erase(note);

    const std::string whole = Folder() + "whole/";
    fs::create_directories(whole);
    Session reference(whole);
    reference.StartRecorded(kTicks, [&] {
        reference.host.answers = {true, true};
        reference.core.Vege1Click();
    });
    EXPECT_EQ(resumed, ReadRunFile(whole + "Tes_zav001.dat"));
}

TEST_F(Resume, AFailedSaveLeavesThePreviousSnapshotAsItWas) {
    Session only(Folder());
    only.StartRecorded(1, [&] { only.core.Stop1Click(); });
    ASSERT_TRUE(only.core.SaveSnapshot(Sav()));
    const std::string previous = ReadWhole(Sav());
    only.StartRecorded(2, [&] { only.core.Stop1Click(); });  // something new to save

    // The disk "fills up" while the new snapshot is written: files may not grow beyond 1 KiB.
    SkipWithoutProcesses();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails instead of killing
        const rlimit limit{1024, 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
        only.host.events.clear();
        const std::string sav = Sav();
        const bool saved = only.core.SaveSnapshot(sav);
        const bool told =
            only.host.Dialogs().size() == 1 &&
            only.host.Dialogs()[0].find("T823 not saved: " + sav) != std::string::npos;
        ::_exit(saved ? 1 : told ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported as saved, 2: not reported, 3: no limit";
    EXPECT_EQ(ReadWhole(Sav()), previous);
    for (const fs::directory_entry& entry : fs::directory_iterator(Folder()))
        EXPECT_EQ(entry.path().filename().string().rfind(".Tes_zav001.sav", 0), std::string::npos)
            << "temporary file left: " << entry.path();

    // Into a folder that does not exist: refused with the system's reason.
    only.host.events.clear();
    const std::string missing = Folder() + "missing/x.sav";
    EXPECT_FALSE(only.core.SaveSnapshot(missing));
    ASSERT_EQ(only.host.Dialogs().size(), 1u);
    EXPECT_NE(only.host.Dialogs()[0].find("T823 not saved: " + missing + ": "), std::string::npos);
}

}  // namespace

namespace {

struct Headless {
    int status;
    std::string out, err;
};

Headless RunHeadless(const std::string& scenario, const std::string& folder) {
    UseCatalogueFile(console_test::kFixtureCatalogue);
    std::istringstream in(scenario);
    std::ostringstream out, err;
    const int status = console::RunScenario(in, folder, out, err);
    return {status, out.str(), err.str()};
}

TEST(ScenarioSnapshots, CommandsKeepTheFileNameAndTheIntervalInMilliseconds) {
    std::istringstream in("save  lesson 1.sav \nload /tmp/x.sav\nspeed 0,25\nspeed 0.5\n");
    const std::vector<console::ScenarioCommand> commands = console::ParseScenario(in);
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].text, "lesson 1.sav");
    EXPECT_EQ(commands[1].text, "/tmp/x.sav");
    EXPECT_EQ(commands[2].number, 250);
    EXPECT_EQ(commands[3].number, 500);
}

TEST(ScenarioSnapshots, SaveAndLoadOnlyWhereTheMenusWouldBeEnabled) {
    console_test::ScratchFolder scratch;
    const Headless run = RunHeadless(
        "name Tester\nsave early.sav\nspeed 5\ntest off\nstart\ntick\nload early.sav\n"
        "save a.sav\nstop\nsave b.sav\n",
        scratch.Folder());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("ignored: save early.sav\n"), std::string::npos);
    EXPECT_NE(run.out.find("ignored: load early.sav\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(scratch.Folder() + "early.sav"));
    EXPECT_TRUE(fs::exists(scratch.Folder() + "a.sav"));
    EXPECT_TRUE(fs::exists(scratch.Folder() + "b.sav"));
    EXPECT_NE(ReadWhole(scratch.Folder() + "b.sav").find("\nTickIntervalMs = 5000\n"),
              std::string::npos);
}

TEST(ScenarioSnapshots, ARefusedLoadOrAFailedSaveIsAScenarioError) {
    console_test::ScratchFolder scratch;
    std::ofstream(scratch.Folder() + "bad.sav") << "[snapshot]\nVersion = 9\n";
    const Headless refused =
        RunHeadless("name Tester\n\nload bad.sav\ntest off\n", scratch.Folder());
    EXPECT_EQ(refused.status, console::kScenarioError);
    EXPECT_EQ(refused.err, "line 3: T822 not loaded: " + scratch.Folder() +
                               "bad.sav, 2. line: T832 version 9\n");
    EXPECT_NE(refused.out.find("box: C6 | T822 not loaded: "), std::string::npos);
    EXPECT_EQ(refused.out.find("ignored"), std::string::npos);

    const Headless missing = RunHeadless("name Tester\nload none.sav\n", scratch.Folder());
    EXPECT_EQ(missing.status, console::kScenarioError);
    EXPECT_NE(missing.err.find("line 2: T822 not loaded: "), std::string::npos);
    EXPECT_NE(missing.err.find("none.sav, T825 unreadable"), std::string::npos);

    const Headless unsaved =
        RunHeadless("name Tester\nstart\ntick\nsave no/such/folder.sav\ntick\n", scratch.Folder());
    EXPECT_EQ(unsaved.status, console::kScenarioError);
    EXPECT_EQ(unsaved.err, "line 4: the snapshot could not be saved to " + scratch.Folder() +
                               "no/such/folder.sav\n");
    EXPECT_NE(unsaved.out.find("box: C6 | T823 not saved: "), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Resume, TheResumeListShowsEverySnapshotThatWouldLoad) {
    FirstProgram(5);  // 5 × 6 h
    fs::copy_file(Sav(), Folder() + "a copy.sav");
    std::ofstream(Folder() + "broken.sav") << "[snapshot]\n";
    const std::vector<console::SnapshotSummary> list = console::ListSnapshots(Folder());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].path, Folder() + "Tes_zav001.sav");
    EXPECT_EQ(list[1].path, Folder() + "a copy.sav");
    EXPECT_EQ(list[0].operatorName, "Tester");
    // The clock of the last record, as the panel and the run file show it (the model's time
    // is already one step further).
    EXPECT_EQ(list[0].simulatedTime, "1 d 0 h");
    EXPECT_EQ(list[0].saved.size(), 20u);
    EXPECT_TRUE(console::ListSnapshots(Folder() + "missing/").empty());
}

}  // namespace

namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST_F(Resume, TheResumeListReadsOnlyTheHeadAndPutsTheOperatorsOwnFirst) {
    FirstProgram(2);
    const std::string own = ReadWhole(Sav());
    std::ofstream(Folder() + "other.sav", std::ios::binary)
        << Replaced(own, "Operator = \"Tester\"", "Operator = \"Other\"");
    // A head that reads, a body that would not: the list does not read so far.
    std::ofstream(Folder() + "Tes_zav009.sav", std::ios::binary)
        << Replaced(own, "\n[model]\n", "\n[model]\nbroken\n");
    for (const std::string& current : {std::string("Tester"), std::string("Other")}) {
        SCOPED_TRACE(current);
        const std::vector<console::SnapshotSummary> list =
            console::ListSnapshots(Folder(), current);
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0].operatorName, current);
        for (const console::SnapshotSummary& s : list) EXPECT_EQ(s.simulatedTime, "0 d 6 h");
    }
    // A snapshot without the clock in its head (an older one) is read whole for it.
    std::ofstream(Sav(), std::ios::binary | std::ios::trunc)
        << Replaced(own, "\nClockHours = 6\n", "\n");
    const std::vector<console::SnapshotSummary> list = console::ListSnapshots(Folder(), "Other");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].path, Sav());
    EXPECT_EQ(list[1].simulatedTime, "0 d 6 h");
}

// A snapshot whose RunFile names another file of the folder with that file's size and tail hash
// (a forger's work) gets no records appended to it: only a run file of the snapshot's operator
// is continued.
TEST_F(Resume, AForgedRunFileEntryAppendsToNoFileButTheCampaigns) {
    FirstProgram(1);
    const std::string text = ReadWhole(Sav());
    struct Victim {
        const char* name;
        std::string bytes;
    };
    const Victim victims[] = {
        {"notes.txt", "a teacher's notes\r\n"},
        {"Oth_zav001.dat",
         "#~~~ZAV-II~~~#\r\nOther\r\n&--------------------------------------&\r\n"},
    };
    for (const Victim& v : victims) {
        SCOPED_TRACE(v.name);
        const std::string victim = Folder() + v.name;
        std::ofstream(victim, std::ios::binary | std::ios::trunc) << v.bytes;
        const std::optional<runfile::FileMark> mark = runfile::MarkOfFile(victim);
        ASSERT_TRUE(mark);
        std::string forged = Replaced(text, "RunFile = \"Tes_zav001.dat\"",
                                      std::string("RunFile = \"") + v.name + "\"");
        const std::size_t size = forged.find("RunFileSize = ");
        const std::size_t end = forged.find("\n[run]");
        forged.replace(size, end - size,
                       "RunFileSize = " + std::to_string(mark->size) +
                           "\nRunFileTailHash = " + std::to_string(mark->tailHash) + "\n");
        std::ofstream(Folder() + "forged.sav", std::ios::binary | std::ios::trunc) << forged;

        Session second(Folder());
        const std::string fresh = second.core.RunFileName();
        EXPECT_EQ(second.core.LoadSnapshot(Folder() + "forged.sav"), "");
        EXPECT_EQ(second.core.RunFileName(), fresh);
        second.ContinueAndEnd(1);
        EXPECT_EQ(ReadWhole(victim), v.bytes);
        const std::vector<std::string> lines = ReadRunFile(fresh);
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(
            lines[4],
            std::string("&MSG&T820 resumed from forged.sav; T821 run file changed: ") + v.name);
    }
}

TEST_F(Resume, ASnapshotOfARunEndedSinceSaysTheRunHasEnded) {
    {
        Session first(Folder());
        first.StartRecorded(2, [&] {
            ASSERT_TRUE(first.core.SaveSnapshot(Sav()));
            first.host.answers = {true, true};
            first.core.Vege1Click();  // the end block goes after the saved ticks
        });
    }
    const std::string campaign = Folder() + "Tes_zav001.dat";
    const std::string ended = ReadWhole(campaign);
    Session second(Folder());
    const std::string fresh = second.core.RunFileName();
    EXPECT_EQ(second.core.LoadSnapshot(Sav()), "");
    second.ContinueAndEnd(1);
    EXPECT_EQ(ReadWhole(campaign), ended);
    const std::vector<std::string> lines = ReadRunFile(fresh);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[4], "&MSG&T820 resumed from Tes_zav001.sav; T1251 run ended: Tes_zav001.dat");
}

// One writer per run file: while a console records into the campaign's run file, another one
// resuming the campaign is refused and records nowhere (the same within one process, as flock
// locks belong to each open; tests/robustness has it with two processes).
TEST_F(Resume, ACampaignOpenInAnotherConsoleIsRefused) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Emscripten's flock() succeeds without locking";
#endif
    FirstProgram(1);
    Session holder(Folder());
    ASSERT_EQ(holder.core.LoadSnapshot(Sav()), "");
    const std::string campaign = Folder() + "Tes_zav001.dat";
    ASSERT_EQ(holder.core.RunFileName(), campaign);
    const std::string before = ReadWhole(campaign);

    Session second(Folder());
    const std::string fresh = second.core.RunFileName();
    const std::string refusal = second.core.LoadSnapshot(Sav());
    EXPECT_EQ(refusal, "T822 not loaded: " + Sav() + ", T1250 open elsewhere: Tes_zav001.dat");
    EXPECT_EQ(second.host.Dialogs(), std::vector<std::string>{"box C6|" + refusal});
    EXPECT_EQ(second.core.RunFileName(), fresh);
    EXPECT_FALSE(second.core.Model().PlantReady);
    EXPECT_EQ(ReadWhole(campaign), before);

    holder.ContinueAndEnd(1);  // the holder ends: the campaign is free again
    const std::string finished = ReadWhole(campaign);
    EXPECT_GT(finished.size(), before.size());
}

TEST_F(Resume, ARunFileOfASessionThatNeverRanIsRemovedAtExit) {
    struct Case {
        const char* what;
        bool start;
        bool test;
        bool kept;
    };
    const Case cases[] = {
        {"never ran", false, false, false},
        {"a run in test mode", true, true, true},
        {"a recorded run", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        Session only(Folder());
        const std::string runFile = only.core.RunFileName();
        if (c.start) {
            only.core.CheckBox5Click(c.test);
            only.host.loops.push_back([&] { only.core.Stop1Click(); });
            only.core.Uj1Click();
        }
        only.core.RemoveRunFileIfNeverRun();
        EXPECT_EQ(fs::exists(runFile), c.kept);
        EXPECT_EQ(only.core.RunFileName().empty(), !c.kept);
    }
}

}  // namespace
// Fault: after a resume (or Stop) one click on Start began a cold run with no question, and its
// automatic save overwrote the campaign's snapshot within one tick.
TEST_F(Resume, StartAfterAResumeAsksAndANewRunNeverOverwritesTheCampaignsSnapshot) {
    FirstProgram(3);
    const std::string campaign = ReadWhole(Sav());

    Session second(Folder());
    second.core.SetAutoSave(true);
    ASSERT_EQ(second.core.LoadSnapshot(Sav()), "");
    EXPECT_EQ(second.core.SnapshotPath(), Sav()) << "the resumed run saves into its own snapshot";
    EXPECT_TRUE(second.core.StartLeavesARun());

    // No: the resumed run stays as it is, Continue still offered.
    second.host.events.clear();
    second.host.answers = {false};
    second.core.Uj1Click();
    EXPECT_EQ(second.host.Dialogs(), std::vector<std::string>{"ask C6|T1200 new run?"});
    EXPECT_FALSE(second.core.SimRunning());
    EXPECT_TRUE(second.core.Panel().Folytasd1Enabled);
    EXPECT_DOUBLE_EQ(second.core.Model().ElapsedTime, 3 * 21600.0);
    EXPECT_EQ(ReadWhole(Sav()), campaign);

    // Yes: a new run, saved into a snapshot of its own.
    second.host.answers = {true};
    second.host.loops.push_back([&] {
        for (int i = 0; i < 2; ++i) second.core.Tick();
        second.core.Stop1Click();
    });
    second.core.Uj1Click();
    EXPECT_DOUBLE_EQ(second.core.Model().ElapsedTime, 3 * 21600.0 - 21600.0);
    EXPECT_EQ(second.core.SnapshotPath(), Folder() + "Tes_zav001_2.sav");
    EXPECT_EQ(ReadWhole(Sav()), campaign) << "the campaign's snapshot was overwritten";
    EXPECT_TRUE(fs::exists(Folder() + "Tes_zav001_2.sav"));

    // Stopped again: the next Start asks as well and takes the next free name.
    second.host.events.clear();
    second.host.answers = {true};
    second.host.loops.push_back([&] {
        second.core.Tick();
        second.core.Stop1Click();
    });
    second.core.Uj1Click();
    EXPECT_EQ(second.host.Dialogs().front(), "ask C6|T1200 new run?");
    EXPECT_EQ(second.core.SnapshotPath(), Folder() + "Tes_zav001_3.sav");
    EXPECT_EQ(ReadWhole(Sav()), campaign);
}

TEST_F(Resume, TheFirstStartAsksNothingAndASnapshotFromElsewhereIsLeftAlone) {
    {
        Session first(Folder());
        first.core.SetAutoSave(true);
        EXPECT_FALSE(first.core.StartLeavesARun());
        first.StartRecorded(1, [&] { first.core.Stop1Click(); });
        EXPECT_TRUE(first.host.Dialogs().empty());
        EXPECT_EQ(first.core.SnapshotPath(), Sav());
    }  // closed: a console holds its campaign's run file while it lives

    // A snapshot outside the data folder (an exercise's, a file opened from elsewhere) is read,
    // never written: the resumed run saves into the data folder.
    const fs::path elsewhere = fs::path(Folder()) / "elsewhere";
    fs::create_directories(elsewhere);
    const std::string outside = (elsewhere / "lesson.sav").string();
    fs::copy_file(Sav(), outside);
    const std::string lesson = ReadWhole(outside);
    Session second(Folder());
    second.core.SetAutoSave(true);
    ASSERT_EQ(second.core.LoadSnapshot(outside), "");
    EXPECT_EQ(second.core.SnapshotPath(), Folder() + "Tes_zav001_2.sav");
    second.ContinueAndEnd(2);
    EXPECT_EQ(ReadWhole(outside), lesson);
    EXPECT_TRUE(fs::exists(Folder() + "Tes_zav001_2.sav"));
}
