// SPDX-License-Identifier: GPL-3.0-or-later
// A data folder that cannot be created or written, and run files that cannot be read: the
// console goes on without recording, the evaluator refuses the file; neither crashes.
#include <sys/stat.h>

#include "catalogue.h"
#include "robustness_support.h"
#include "run_file_writer.h"

namespace {

using namespace robustness;

constexpr int kTextNoRunFile = 67;
constexpr int kTextCannotOpen = 262;

TEST(UnwritableDataFolder, WriterRefusesWithoutLeavingAFile) {
    ScratchFolder scratch;
    WriteFile(scratch.Path() / "ZAV", "a regular file where the folder should be");
    const std::string folders[] = {
        (scratch.Path() / "ZAV").string() + "/",             // parent is a regular file
        (scratch.Path() / "ZAV" / "deeper").string() + "/",  // grandparent is a regular file
        (scratch.Path() / "missing").string() + "/",         // never created
    };
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        runfile::RunFileWriter writer;
        EXPECT_FALSE(writer.Create(folder, "Kovács Anna"));
        EXPECT_FALSE(writer.IsOpen());
        EXPECT_FALSE(writer.WriteLine("anything"));
        EXPECT_FALSE(writer.Flush());
    }
    EXPECT_EQ(ReadWhole(scratch.Path() / "ZAV"), "a regular file where the folder should be");
}

// The built console, run from a copy whose data folder "ZAV" is a regular file.
TEST(UnwritableDataFolder, HeadlessConsoleAsksAndRunsWithoutRecording) {
    const fs::path atomsim = BinFolder() / "atomsim";
    if (!fs::exists(atomsim)) GTEST_SKIP() << "atomsim is not built";
    ScratchFolder scratch;
    fs::copy_file(atomsim, scratch.Path() / "atomsim");
    fs::copy_file(BinFolder() / "ZAV.ini", scratch.Path() / "ZAV.ini");
    WriteFile(scratch.Path() / "ZAV", "");
    WriteFile(scratch.Path() / "run.txt", "name Nobody\ntest off\nstart\ntick 5\nstop\n");

    const pid_t child =
        Spawn(scratch.Path() / "atomsim", {"--scenario", (scratch.Path() / "run.txt").string()},
              scratch.Path() / "out.txt", scratch.Path() / "err.txt");
    ASSERT_GT(child, 0);
    const ExitStatus status = Wait(child);
    const std::string out = ReadWhole(scratch.Path() / "out.txt");
    EXPECT_TRUE(status.exited) << "ended by signal " << status.code;
    EXPECT_EQ(status.code, 3) << ReadWhole(scratch.Path() / "err.txt");  // ran, recording missing

    UseCatalogueFile((BinFolder() / "ZAV.ini").string());
    const std::string question = " | " + CatalogueText(kTextNoRunFile) + "\n";
    EXPECT_NE(out.find(question), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with("run file: none\n")) << out;
    EXPECT_TRUE(fs::is_regular_file(scratch.Path() / "ZAV"));
}

struct UnreadableCase {
    const char* what;
    fs::path path;
};

std::vector<UnreadableCase> UnreadablePaths(const ScratchFolder& scratch) {
    WriteFile(scratch.Path() / "file", "#~~~ZAV-II~~~#\r\n");
    fs::create_directory(scratch.Path() / "folder.dat");
    std::vector<UnreadableCase> cases = {
        {"missing file", scratch.Path() / "missing.dat"},
        {"a folder", scratch.Path() / "folder.dat"},
        {"parent is a regular file", scratch.Path() / "file" / "run.dat"},
    };
    if (::geteuid() != 0) {  // root reads whatever the mode says
        WriteFile(scratch.Path() / "locked.dat", "#~~~ZAV-II~~~#\r\nName\r\n");
        ::chmod((scratch.Path() / "locked.dat").c_str(), 0);
        cases.push_back({"no read permission", scratch.Path() / "locked.dat"});
    }
    return cases;
}

TEST(UnreadableRunFile, ReaderRefusesWithCannotOpen) {
    ScratchFolder scratch;
    for (const UnreadableCase& c : UnreadablePaths(scratch)) {
        SCOPED_TRACE(c.what);
        runfile::RunFileReader reader;
        EXPECT_EQ(reader.Open(c.path.string()), runfile::OpenResult::CannotOpen);
        EXPECT_FALSE(reader.IsOpen());
        std::string line;
        EXPECT_FALSE(reader.NextLine(line));
        reader.Rewind();
    }
}

TEST(UnreadableRunFile, EvaluatorLogExitsWithTwoAndSaysWhy) {
    const fs::path atomeval = BinFolder() / "atomeval";
    if (!fs::exists(atomeval)) GTEST_SKIP() << "atomeval is not built";
    UseCatalogueFile((BinFolder() / "ZAV.ini").string());
    ScratchFolder scratch;
    for (const UnreadableCase& c : UnreadablePaths(scratch)) {
        SCOPED_TRACE(c.what);
        const pid_t child = Spawn(atomeval, {"--log", c.path.string()}, scratch.Path() / "out.txt",
                                  scratch.Path() / "err.txt");
        ASSERT_GT(child, 0);
        const ExitStatus status = Wait(child);
        EXPECT_TRUE(status.exited) << "ended by signal " << status.code;
        EXPECT_EQ(status.code, 2);
        const std::string err = ReadWhole(scratch.Path() / "err.txt");
        EXPECT_NE(err.find(c.path.string() + "\n" + CatalogueText(kTextCannotOpen)),
                  std::string::npos)
            << err;
    }
}

}  // namespace
