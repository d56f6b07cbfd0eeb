// SPDX-License-Identifier: GPL-3.0-or-later
// The files of a campaign under two consoles, a file-size limit and a kill: one writer per run
// file, a write that fails instead of killing, and no temporary snapshot left behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "catalogue.h"
#include "file_lock.h"
#include "robustness_support.h"
#include "scenario_runner.h"
#include "snapshot_file.h"

namespace {

using namespace robustness;

// A copy of atomsim in a scratch folder, its data folder beside it (ZAV/).
struct AtomsimCopy {
    ScratchFolder scratch;
    bool built = fs::exists(BinFolder() / "atomsim");

    AtomsimCopy() {
        if (!built) return;
        fs::copy_file(BinFolder() / "atomsim", scratch.Path() / "atomsim");
        fs::copy_file(BinFolder() / "ZAV.ini", scratch.Path() / "ZAV.ini");
        fs::create_directory(Data());
    }
    fs::path Data() const { return scratch.Path() / "ZAV"; }

    // Runs the scenario text; the status, with its output and errors.
    ExitStatus Run(const std::string& scenario, std::string* out = nullptr,
                   std::string* err = nullptr, rlim_t fileSizeLimit = RLIM_INFINITY) const {
        const fs::path file = scratch.Path() / "scenario.txt";
        WriteFile(file, scenario);
        const pid_t child = ::fork();
        if (child == 0) {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            if (fileSizeLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(120);
            // As a shell leaves it: the program itself must turn the signal off.
            ::signal(SIGXFSZ, SIG_DFL);
            const std::string program = (scratch.Path() / "atomsim").string();
            std::vector<std::string> all{program, "--scenario", file.string()};
            std::vector<char*> argv;
            for (std::string& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            if (!std::freopen((scratch.Path() / "out.txt").c_str(), "w", stdout) ||
                !std::freopen((scratch.Path() / "err.txt").c_str(), "w", stderr))
                ::_exit(126);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        const ExitStatus status = Wait(child);
        if (out != nullptr) *out = ReadWhole(scratch.Path() / "out.txt");
        if (err != nullptr) *err = ReadWhole(scratch.Path() / "err.txt");
        return status;
    }
};

// Whether another process holds the lock of the file at path.
bool LockedElsewhere(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free = runfile::TryLockExclusively(fd);
    ::close(fd);  // gives the lock back at once
    return !free;
}

// A stream buffer reading a pipe: a scenario that waits for its next command.
class PipeBuffer final : public std::streambuf {
  public:
    explicit PipeBuffer(int fd) : fd_(fd) {}

  protected:
    int_type underflow() override {
        ssize_t n = 0;
        do {
            n = ::read(fd_, buffer_, sizeof buffer_);
        } while (n < 0 && errno == EINTR);
        if (n <= 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + n);
        return traits_type::to_int_type(buffer_[0]);
    }

  private:
    int fd_;
    char buffer_[256];
};

std::vector<std::string> HiddenFilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().front() == '.')
            names.push_back(entry.path().filename().string());
    return names;
}

// Fault: two consoles resuming one snapshot both appended to its run file; records interleaved.
TEST(CampaignOpenInTwoConsoles, TheSecondIsRefusedAndExitsTwoUntilTheFirstHasEnded) {
    AtomsimCopy atomsim;
    if (!atomsim.built) GTEST_SKIP() << "atomsim is not built";
    ASSERT_EQ(atomsim.Run("name Kovács\ntest off\nstart\ntick 2\nstop\nsave camp.sav\n").code, 0);
    const fs::path campaign = atomsim.Data() / "Kov_zav001.dat";
    ASSERT_TRUE(fs::exists(campaign));

    // The first console: a headless session in another process that resumes the campaign and
    // then waits for commands that come only when the test says.
    int commands[2];
    ASSERT_EQ(::pipe(commands), 0);
    UseCatalogueFile((BinFolder() / "ZAV.ini").string());
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::close(commands[1]);
        PipeBuffer buffer(commands[0]);
        std::istream in(&buffer);
        std::ostringstream out, err;
        ::_exit(console::RunScenario(in, atomsim.Data().string() + "/", out, err));
    }
    ::close(commands[0]);
    const std::string resume = "name Kovács\nload camp.sav\n";
    ASSERT_EQ(::write(commands[1], resume.data(), resume.size()),
              static_cast<ssize_t>(resume.size()));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!LockedElsewhere(campaign) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(LockedElsewhere(campaign)) << "the first console never took the campaign";
    const std::string before = ReadWhole(campaign);

    // The second console, the program itself: told, and nothing appended.
    std::string out, err;
    const ExitStatus refused =
        atomsim.Run("name Kovács\nload camp.sav\ncontinue\ntick 3\nstop\n", &out, &err);
    EXPECT_TRUE(refused.exited);
    EXPECT_EQ(refused.code, 2) << out << err;
    EXPECT_EQ(err.rfind("line 2: ", 0), 0u) << err;
    EXPECT_NE(err.find("Kov_zav001.dat"), std::string::npos) << err;
    EXPECT_EQ(ReadWhole(campaign), before);

    // The first console is killed: the system gives the lock back and the campaign goes on.
    ::kill(first, SIGKILL);
    ::close(commands[1]);
    Wait(first);
    EXPECT_FALSE(LockedElsewhere(campaign));
    const ExitStatus resumed =
        atomsim.Run("name Kovács\nload camp.sav\ncontinue\ntick 3\nstop\n", &out, &err);
    EXPECT_EQ(resumed.code, 0) << out << err;
    const std::string after = ReadWhole(campaign);
    ASSERT_GT(after.size(), before.size());
    EXPECT_EQ(after.compare(0, before.size(), before), 0);
}

// Fault: under a file-size limit the console died of SIGXFSZ (status 153) and left a partial
// temporary snapshot.
TEST(FileSizeLimit, AWriteBeyondItFailsAndIsReported) {
    AtomsimCopy atomsim;
    if (!atomsim.built) GTEST_SKIP() << "atomsim is not built";
    constexpr rlim_t kLimit = 8 * 1024;  // a few records fit, a snapshot does not
    std::string out, err;

    // The snapshot does not fit: the save fails, the scenario stops there (2).
    const ExitStatus unsaved =
        atomsim.Run("name Saver\ntest off\nstart\ntick 2\nstop\nsave s.sav\n", &out, &err, kLimit);
    EXPECT_TRUE(unsaved.exited) << "ended by signal " << unsaved.code;
    EXPECT_EQ(unsaved.code, 2) << out << err;
    EXPECT_NE(err.find("the snapshot could not be saved"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(atomsim.Data() / "s.sav"));
    EXPECT_EQ(HiddenFilesIn(atomsim.Data()), std::vector<std::string>{});

    // The run file outgrows the limit: the run goes on unrecorded and says so (3).
    const ExitStatus incomplete =
        atomsim.Run("name Runner\ntest off\nstart\ntick 200\nstop\n", &out, &err, kLimit);
    EXPECT_TRUE(incomplete.exited) << "ended by signal " << incomplete.code;
    EXPECT_EQ(incomplete.code, 3) << out << err;
    EXPECT_NE(out.find(" incomplete\n"), std::string::npos) << out;
}

// Fault: a kill during a save left ".NAME.sav.XXXXXX" files that piled up.
TEST(KilledDuringASave, TheNextStartLeavesNoTemporaryFile) {
    ScratchFolder scratch;
    const fs::path data = scratch.Path();
    UseCatalogueFile((BinFolder() / "ZAV.ini").string());
    const std::string folder = scratch.Folder();
    const std::string big(4 * 1024 * 1024, 'x');  // a save that takes a while to write

    // Consoles killed at whatever point of their saves.
    bool strayLeft = false;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            for (;;) (void)console::WriteFileAtomically(folder + "Kil_zav001.sav", big);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + attempt * 3));
        ::kill(saver, SIGKILL);
        Wait(saver);
        strayLeft = strayLeft || !HiddenFilesIn(data).empty();
    }
    // And one as a kill leaves it for sure: its file written, the rename never done.
    WriteFile(data / ".Kil_zav001.sav.a1B2c3", "half a snapshot");

    // A console saving at this very moment: its temporary file is locked and must stay.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t saving = ::fork();
    ASSERT_GE(saving, 0);
    if (saving == 0) {
        const int fd = ::open((data / ".Liv_zav001.sav.Zz9Yy8").c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 || !runfile::TryLockExclusively(fd)) ::_exit(1);
        (void)::write(ready[1], "r", 1);
        ::pause();
        ::_exit(0);
    }
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);

    // The next start.
    std::istringstream scenario("name Next\n");
    std::ostringstream out, err;
    console::RunScenario(scenario, folder, out, err);
    EXPECT_EQ(HiddenFilesIn(data), std::vector<std::string>{".Liv_zav001.sav.Zz9Yy8"})
        << (strayLeft ? "" : "(no kill hit a save in progress)");

    ::kill(saving, SIGKILL);
    Wait(saving);
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace
