// SPDX-License-Identifier: GPL-3.0-or-later
// The files both programs find beside themselves at start: a catalogue that is a pipe or a link to
// a device, and a program folder that cannot be read from /proc.
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "robustness_support.h"

namespace {

using namespace robustness;

// Waits for the child at most seconds; kills it when it is still running then.
ExitStatus WaitAtMost(pid_t child, int seconds, bool& hung) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    hung = false;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > giveUp) {
            hung = true;
            ::kill(child, SIGKILL);
            return Wait(child);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
    return {false, WIFSIGNALED(status) ? WTERMSIG(status) : -1};
}

// Copies of both programs in a scratch folder, whose ZAV.ini the test replaces.
struct ProgramCopies {
    ScratchFolder scratch;
    bool complete = true;

    ProgramCopies() {
        for (const char* program : {"atomsim", "atomeval"}) {
            if (!fs::exists(BinFolder() / program)) {
                complete = false;
                return;
            }
            fs::copy_file(BinFolder() / program, scratch.Path() / program);
        }
    }
    fs::path operator/(const char* name) const { return scratch.Path() / name; }
};

// Fault: a ZAV.ini that was a pipe or a link to /dev/zero hung both programs at their first text.
TEST(CatalogueThatIsNotAFile, BothProgramsEndAndSayItOnce) {
    struct Case {
        const char* what;
        bool pipe;
    };
    for (const Case& c : {Case{"a pipe", true}, Case{"a link to /dev/zero", false}}) {
        SCOPED_TRACE(c.what);
        ProgramCopies copies;
        if (!copies.complete) GTEST_SKIP() << "atomsim or atomeval is not built";
        const fs::path catalogue = copies / "ZAV.ini";
        if (c.pipe) {
            ASSERT_EQ(::mkfifo(catalogue.c_str(), 0600), 0);
        } else {
            fs::create_symlink("/dev/zero", catalogue);
        }
        WriteFile(copies / "run.txt", "name A\ntest off\nstart\ntick 3\nstop\nend yes yes\n");
        WriteFile(copies / "run.dat", "#~~~ZAV-II~~~#\r\nA\r\n&SCW& 1\r\n&SCO& 1\r\n");
        const std::vector<std::vector<std::string>> commands = {
            {"atomsim", "--scenario", (copies / "run.txt").string()},
            {"atomeval", "--log", (copies / "run.dat").string()},
        };
        for (const std::vector<std::string>& command : commands) {
            SCOPED_TRACE(command[0]);
            const pid_t child =
                Spawn(copies / command[0].c_str(), {command.begin() + 1, command.end()},
                      copies / "out.txt", copies / "err.txt");
            ASSERT_GT(child, 0);
            bool hung = false;
            const ExitStatus status = WaitAtMost(child, 20, hung);
            EXPECT_FALSE(hung);
            EXPECT_TRUE(status.exited) << "ended by signal " << status.code;
            EXPECT_EQ(status.code, 0);
            EXPECT_EQ(ReadWhole(copies / "err.txt"), "message catalogue " + catalogue.string() +
                                                         " not read: not a regular file\n");
        }
    }
}

// Fault: a settings file (~/.config/atomsim/atomsim.conf) that was a pipe hung both programs in
// every mode, --help included, at the language setting read before anything else.
TEST(SettingsFileThatIsAPipe, HangsNeitherProgramInAnyMode) {
    ProgramCopies copies;
    if (!copies.complete) GTEST_SKIP() << "atomsim or atomeval is not built";
    fs::copy_file(BinFolder() / "ZAV.ini", copies / "ZAV.ini");
    const fs::path config = copies / "config";
    fs::create_directories(config / "atomsim");
    ASSERT_EQ(::mkfifo((config / "atomsim" / "atomsim.conf").c_str(), 0600), 0);
    WriteFile(copies / "run.txt", "name A\ntest off\nstart\ntick 3\nstop\nend yes yes\n");
    WriteFile(copies / "run.dat", "#~~~ZAV-II~~~#\r\nA\r\n&SCW& 1\r\n&SCO& 1\r\n");
    const char* kept = std::getenv("XDG_CONFIG_HOME");
    const std::string keptValue = kept != nullptr ? kept : "";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const std::vector<std::vector<std::string>> commands = {
        {"atomsim", "--help"},
        {"atomsim", "--version"},
        {"atomsim", "--scenario", (copies / "run.txt").string()},
        {"atomeval", "--help"},
        {"atomeval", "--log", (copies / "run.dat").string()},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0] + " " + command[1]);
        const pid_t child = Spawn(copies / command[0].c_str(), {command.begin() + 1, command.end()},
                                  copies / "out.txt", copies / "err.txt");
        ASSERT_GT(child, 0);
        bool hung = false;
        const ExitStatus status = WaitAtMost(child, 20, hung);
        EXPECT_FALSE(hung);
        EXPECT_TRUE(status.exited) << "ended by signal " << status.code;
        EXPECT_EQ(status.code, 0) << ReadWhole(copies / "err.txt");
        EXPECT_FALSE(ReadWhole(copies / "out.txt").empty());
    }
    if (kept != nullptr)
        ::setenv("XDG_CONFIG_HOME", keptValue.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(fs::status(config / "atomsim" / "atomsim.conf").type(), fs::file_type::fifo);
}

// Runs program in a child that cannot read /proc/self/exe: its own mount namespace with an empty
// /proc. argv0 is what the program is told it was started as; workFolder the working directory.
// Exit code 125 means the machine does not allow the namespace.
ExitStatus RunWithoutProc(const fs::path& program, const std::string& argv0,
                          const std::vector<std::string>& args, const fs::path& workFolder,
                          const fs::path& outPath, const fs::path& errPath) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", "/proc", "tmpfs", 0, "size=4k") != 0)
            ::_exit(125);
        std::vector<std::string> all{argv0};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (::chdir(workFolder.c_str()) != 0 || !std::freopen(outPath.c_str(), "w", stdout) ||
            !std::freopen(errPath.c_str(), "w", stderr))
            ::_exit(126);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    EXPECT_GT(child, 0);
    return Wait(child);
}

// Fault: without /proc/self/exe the console took the working directory for its folder in
// silence, so it neither found its catalogue nor wrote where the evaluator looks.
TEST(ProgramFolderWithoutProc, FoundFromArgv0OrSaidOnStderr) {
    // The sanitizers' runtime reads /proc itself (its own program path, the threads at exit) and
    // says so on stderr, which this test pins.
    if (kAddressSanitizer) GTEST_SKIP() << "the sanitizer runtime needs /proc";
    ProgramCopies copies;
    if (!copies.complete) GTEST_SKIP() << "atomsim or atomeval is not built";
    fs::copy_file(BinFolder() / "ZAV.ini", copies / "ZAV.ini");
    fs::create_directory(copies / "work");
    WriteFile(copies / "run.txt", "name A\nstart\nstop\nend yes yes\n");
    struct Case {
        const char* what;
        std::string argv0;
        const char* workFolder;  // below the scratch folder
        std::string runFile;
        bool found;
    };
    const Case cases[] = {
        {"absolute argv[0]", (copies / "atomsim").string(), "work",
         (copies / "ZAV" / "A_zav001.dat").string(), true},
        {"argv[0] relative to the working directory", "../atomsim", "work",
         (copies / "ZAV" / "A_zav001.dat").string(), true},
        {"a bare name from elsewhere: not found", "atomsim", "work", "./ZAV/A_zav001.dat", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(copies / "ZAV");
        fs::remove_all(copies / "work" / "ZAV");
        const ExitStatus status = RunWithoutProc(
            copies / "atomsim", c.argv0, {"--scenario", (copies / "run.txt").string()},
            copies / c.workFolder, copies / "out.txt", copies / "err.txt");
        if (status.exited && status.code == 125) GTEST_SKIP() << "no mount namespace here";
        const std::string out = ReadWhole(copies / "out.txt");
        const std::string err = ReadWhole(copies / "err.txt");
        EXPECT_TRUE(status.exited) << "ended by signal " << status.code;
        EXPECT_EQ(status.code, 0) << err;
        EXPECT_TRUE(out.ends_with("run file: " + c.runFile + "\n")) << out;
        // The catalogue is found exactly when the folder is.
        EXPECT_EQ(out.find("| None\n") == std::string::npos, c.found) << out;
        if (c.found) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(err,
                      "cannot find the program's folder (neither /proc/self/exe nor the program "
                      "path 'atomsim' leads to it); using the working directory\n");
        }
    }
}

}  // namespace
