// SPDX-License-Identifier: GPL-3.0-or-later
// atomeval's command-line modes on outputs that cannot take their bytes: /dev/full, a closed
// standard output, a full file system. Each must end with 2 and leave no half-written file.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "robustness_support.h"

namespace {

using namespace robustness;

fs::path Atomeval() {
    return BinFolder() / "atomeval";
}

const std::string kRunFile = std::string(ATOM_TEST_DATA_DIR) + "/evaluator/run.dat";

// Runs atomeval with args; its standard output goes to outPath, or is closed when outPath is
// empty; its errors go to errPath. Returns how it ended.
ExitStatus RunAtomeval(const std::vector<std::string>& args, const std::string& outPath,
                       const fs::path& errPath) {
    const pid_t pid = ::fork();
    if (pid < 0) return {};
    if (pid == 0) {
        std::vector<std::string> all{Atomeval().string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (!std::freopen(errPath.c_str(), "w", stderr)) ::_exit(126);
        if (outPath.empty()) {
            ::close(STDOUT_FILENO);
        } else if (!std::freopen(outPath.c_str(), "w", stdout)) {
            ::_exit(126);
        }
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execv(all[0].c_str(), argv.data());
        ::_exit(127);
    }
    return Wait(pid);
}

struct FailingCase {
    const char* what;
    std::vector<std::string> args;
    std::string outPath;  // standard output; empty: closed
};

TEST(EvaluatorOutputFailure, DevFullAndClosedOutputEndWithTwo) {
    if (!fs::exists(Atomeval())) GTEST_SKIP() << "atomeval is not built";
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    ScratchFolder scratch;
    const FailingCase cases[] = {
        {"--log to /dev/full", {"--log", kRunFile}, "/dev/full"},
        {"--csv to /dev/full", {"--csv", kRunFile}, "/dev/full"},
        {"--csv -o /dev/full", {"--csv", kRunFile, "-o", "/dev/full"}, "/dev/null"},
        {"--png into /dev/full", {"--png", "WW", kRunFile, "/dev/full"}, "/dev/null"},
        {"--log to a closed output", {"--log", kRunFile}, ""},
        {"--csv to a closed output", {"--csv", kRunFile}, ""},
    };
    for (const FailingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ExitStatus status = RunAtomeval(c.args, c.outPath, scratch.Path() / "err.txt");
        EXPECT_TRUE(status.exited) << "ended by signal " << status.code;
        EXPECT_EQ(status.code, 2);
        const std::string err = ReadWhole(scratch.Path() / "err.txt");
        EXPECT_NE(err.find("Cannot write"), std::string::npos) << err;
    }
    struct stat info;
    ASSERT_EQ(::stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)) << "/dev/full was replaced by a file";

    const ExitStatus fine = RunAtomeval({"--log", kRunFile}, (scratch.Path() / "log.txt").string(),
                                        scratch.Path() / "err.txt");
    EXPECT_TRUE(fine.exited && fine.code == 0) << "a writable output still gives 0";
}

// Gives this process a mount namespace of its own (with a user namespace when not root).
bool OwnMountNamespace() {
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        const auto writeFile = [](const char* path, const std::string& text) {
            const int fd = ::open(path, O_WRONLY);
            const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) ==
                                           static_cast<ssize_t>(text.size());
            if (fd >= 0) ::close(fd);
            return ok;
        };
        writeFile("/proc/self/setgroups", "deny");
        if (!writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
            return false;
        }
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// Fills the file system of folder until a write fails for lack of space.
bool FillUp(const fs::path& folder) {
    const int fd = ::open((folder / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

std::string NamesIn(const fs::path& folder) {
    std::vector<std::string> sorted;
    for (const auto& entry : fs::directory_iterator(folder)) {
        sorted.push_back(entry.path().filename().string());
    }
    std::sort(sorted.begin(), sorted.end());
    std::string names;
    for (const std::string& name : sorted) names += (names.empty() ? "" : " ") + name;
    return names;
}

constexpr int kNoMount = 77;

TEST(EvaluatorOutputFailure, FullFileSystemEndsWithTwoAndLeavesNoFile) {
    if (!fs::exists(Atomeval())) GTEST_SKIP() << "atomeval is not built";
    ScratchFolder scratch;
    const fs::path full = scratch.Path() / "full";
    fs::create_directory(full);
    const fs::path report = scratch.Path() / "report.txt";

    // The child mounts a small tmpfs where only it sees it, fills it, runs the cases and writes
    // one report line per case: exit code, then the names left in the full folder.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!OwnMountNamespace() ||
            ::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=128k,mode=0777") != 0 ||
            !FillUp(full)) {
            ::_exit(kNoMount);
        }
        // No exception may reach the test framework in the child, which would go on running.
        try {
            std::ostringstream lines;
            const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
                {{"--log", kRunFile}, (full / "log.txt").string()},
                {{"--csv", kRunFile}, (full / "stdout.csv").string()},
                {{"--csv", kRunFile, "-o", (full / "out.csv").string()}, "/dev/null"},
                {{"--png", "WW", kRunFile, (full / "out.png").string()}, "/dev/null"},
            };
            for (const auto& [args, outPath] : runs) {
                const ExitStatus status = RunAtomeval(args, outPath, scratch.Path() / "err.txt");
                std::error_code ignored;
                if (fs::path(outPath).parent_path() == full) fs::remove(outPath, ignored);
                lines << (status.exited ? status.code : -1) << ' ' << NamesIn(full) << '\n';
            }
            std::ofstream(report) << lines.str();
            ::_exit(0);
        } catch (...) {
            ::_exit(1);
        }
    }
    const ExitStatus status = Wait(child);
    ASSERT_TRUE(status.exited);
    if (status.code == kNoMount) GTEST_SKIP() << "cannot mount a small file system here";
    ASSERT_EQ(status.code, 0);
    // --log and --csv to a standard output on the full file system, then --csv -o and --png:
    // each ends with 2, and besides the filler nothing stays (no output, no temporary file).
    EXPECT_EQ(ReadWhole(report),
              "2 filler\n"
              "2 filler\n"
              "2 filler\n"
              "2 filler\n");
}

}  // namespace
