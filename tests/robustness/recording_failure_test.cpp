// SPDX-License-Identifier: GPL-3.0-or-later
// A headless run whose run file cannot be written to the end: it runs on, names the file as
// incomplete (or gives none) and exits with 3 instead of 0.
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>

#include "catalogue.h"
#include "robustness_support.h"
#include "scenario_runner.h"

namespace {

using namespace robustness;

constexpr int kUnrecorded = 3;

// A small tmpfs mounted on a folder for the life of the object; Mounted() is false where the
// machine does not allow mounting (the test is skipped then).
class SmallFilesystem {
  public:
    SmallFilesystem(const fs::path& folder, const char* size) : folder_(folder) {
        fs::create_directories(folder_);
        const std::string options = std::string("size=") + size + ",mode=0755";
        mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                           options.c_str()) == 0;
        error_ = mounted_ ? "" : std::strerror(errno);
    }
    ~SmallFilesystem() {
        if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallFilesystem(const SmallFilesystem&) = delete;
    SmallFilesystem& operator=(const SmallFilesystem&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }

    // Writes a file until the filesystem has no room left.
    void Fill() const {
        std::FILE* filler = std::fopen((folder_ / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }

  private:
    fs::path folder_;
    bool mounted_ = false;
    std::string error_;
};

struct Outcome {
    ExitStatus status;
    std::string out, err;
};

// The built console run from a copy in folder, so that its data folder is folder/ZAV.
Outcome RunAtomsimCopy(const fs::path& folder, const std::string& scenario) {
    WriteFile(folder / "run.txt", scenario);
    const pid_t child = Spawn(folder / "atomsim", {"--scenario", (folder / "run.txt").string()},
                              folder / "out.txt", folder / "err.txt");
    EXPECT_GT(child, 0);
    Outcome r;
    r.status = Wait(child);
    r.out = ReadWhole(folder / "out.txt");
    r.err = ReadWhole(folder / "err.txt");
    return r;
}

const char kLongRecordedRun[] =
    "name Full Disk\ntest off\ntimestep 0 1 0\nstart\nkey F1\ntick 1000\nstop\nend yes yes\n";

// Fault: a full disk cut the recording short and the headless run still exited 0.
TEST(RecordingOnAFullDisk, HeadlessConsoleRunsOnAndExitsThree) {
    const fs::path atomsim = BinFolder() / "atomsim";
    if (!fs::exists(atomsim)) GTEST_SKIP() << "atomsim is not built";
    struct Case {
        const char* what;
        bool fullAtStart;
        const char* runFileLine;  // after "run file: " and the data folder
    };
    const Case cases[] = {
        {"full from the start: no run file", true, "none"},
        {"fills during the run: incomplete", false, "Ful_zav001.dat incomplete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        fs::copy_file(atomsim, scratch.Path() / "atomsim");
        fs::copy_file(BinFolder() / "ZAV.ini", scratch.Path() / "ZAV.ini");
        const fs::path data = scratch.Path() / "ZAV";
        SmallFilesystem disk(data, "64k");
        if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Error();
        if (c.fullAtStart) disk.Fill();

        const Outcome r = RunAtomsimCopy(scratch.Path(), kLongRecordedRun);
        EXPECT_TRUE(r.status.exited) << "ended by signal " << r.status.code;
        EXPECT_EQ(r.status.code, kUnrecorded) << r.err;
        const std::string expected =
            "run file: " + (c.fullAtStart ? std::string() : data.string() + "/") + c.runFileLine;
        EXPECT_TRUE(r.out.ends_with(expected + "\n")) << r.out;
        // The run went on to the end: the score box comes after the last tick.
        EXPECT_NE(r.out.find("box: Eredmény | Összpontszám ="), std::string::npos) << r.out;

        const fs::path file = data / "Ful_zav001.dat";
        if (c.fullAtStart) {
            EXPECT_FALSE(fs::exists(file));  // the empty start of a file is not left behind
        } else {
            const std::vector<std::string> lines = LoadRunFile(file);
            const std::size_t records = CountCompleteTickRecords(lines);
            EXPECT_GT(records, 20u);
            EXPECT_LT(records, 1000u);
        }
    }
}

// Runs the scenario in a forked copy of this test whose files may grow to at most limit bytes,
// so that the run file's writes fail at that byte, as on a full disk. The child's output goes to
// folder/out.txt and folder/err.txt.
ExitStatus RunWithFileSizeLimit(const std::string& scenario, const fs::path& folder, rlim_t limit) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
        rlimit original{};
        ::getrlimit(RLIMIT_FSIZE, &original);
        rlimit limited = original;
        limited.rlim_cur = limit;
        if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) ::_exit(120);
        std::istringstream in(scenario);
        std::ostringstream out, err;
        int status = 121;
        try {
            status = console::RunScenario(in, (folder / "data").string() + "/", out, err);
        } catch (...) {  // never back into the test runner from a forked copy
        }
        ::setrlimit(RLIMIT_FSIZE, &original);
        WriteFile(folder / "out.txt", out.str());
        WriteFile(folder / "err.txt", err.str());
        ::_exit(status);
    }
    EXPECT_GT(child, 0);
    return Wait(child);
}

// Fault: a failed write of the run file went unnoticed by the exit status.
TEST(RecordingWithFailingWrites, ExitStatusSaysWhetherTheRunWasRecorded) {
    UseCatalogueFile((BinFolder() / "ZAV.ini").string());
    const std::string headerAndName = "#~~~ZAV-II~~~#\r\nLimit\r\n";
    const std::string recorded = "name Limit\ntest off\nstart\ntick 20\nstop\n";
    const std::string testMode = "name Limit\nstart\ntick 20\nstop\n";
    struct Case {
        const char* what;
        const std::string& scenario;
        rlim_t limit;
        int status;
        const char* runFile;  // the end of the "run file:" line
        bool fileLeft;
        std::optional<std::size_t> records;  // complete tick records; empty: fewer than all 21
    };
    const Case cases[] = {
        {"not even the header fits", recorded, 0, kUnrecorded, "none", false, 0},
        {"the first tick record fails", recorded, headerAndName.size(), kUnrecorded,
         "Lim_zav001.dat incomplete", true, 0},
        {"a tick record in the middle fails", recorded, 4000, kUnrecorded,
         "Lim_zav001.dat incomplete", true, std::nullopt},
        {"test mode writes nothing after the name", testMode, headerAndName.size(), 0,
         "Lim_zav001.dat", true, 0},
        {"room enough: twenty ticks and the refresh after Stop", recorded, 1 << 20, 0,
         "Lim_zav001.dat", true, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        fs::create_directory(scratch.Path() / "data");
        const ExitStatus status = RunWithFileSizeLimit(c.scenario, scratch.Path(), c.limit);
        ASSERT_TRUE(status.exited) << "ended by signal " << status.code;
        ASSERT_NE(status.code, 120) << "setrlimit failed";
        EXPECT_EQ(status.code, c.status) << ReadWhole(scratch.Path() / "err.txt");
        const std::string out = ReadWhole(scratch.Path() / "out.txt");
        EXPECT_TRUE(out.ends_with(std::string(c.runFile) + "\n")) << out;

        const fs::path file = scratch.Path() / "data" / "Lim_zav001.dat";
        ASSERT_EQ(fs::exists(file), c.fileLeft);
        if (!c.fileLeft) continue;
        EXPECT_LE(fs::file_size(file), c.limit);
        const std::vector<std::string> lines = LoadRunFile(file);  // loads in the evaluator
        const std::size_t records = CountCompleteTickRecords(lines);
        if (c.records) {
            EXPECT_EQ(records, *c.records);
        } else {
            EXPECT_GT(records, 0u);
            EXPECT_LT(records, 21u);
        }
    }
}

}  // namespace
