// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared pieces of the robustness tests: scratch folders, child processes, run file checks.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_file_format.h"
#include "run_file_reader.h"

namespace robustness {

namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "atom_robustness_XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& Path() const { return path_; }
    // The folder as the writer expects it, ending in '/'.
    std::string Folder() const { return path_.string() + "/"; }

  private:
    fs::path path_;
};

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
inline constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// Address space the process holds now, in bytes, from /proc/self/status ("VmSize:  123456 kB");
// 0 when it cannot be read. Tests that lower RLIMIT_AS add their headroom to it.
inline unsigned long long AddressSpaceBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmSize:") {
            unsigned long long kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

inline void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Folder of the running test binary, where the programs are built too.
inline fs::path BinFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// Runs program with args in a child process, its output to outPath and errors to errPath.
// Returns the child's id (the caller waits).
inline pid_t Spawn(const fs::path& program, const std::vector<std::string>& args,
                   const fs::path& outPath, const fs::path& errPath) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!std::freopen(outPath.c_str(), "w", stdout) || !std::freopen(errPath.c_str(), "w", stderr))
        ::_exit(126);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

struct ExitStatus {
    bool exited = false;  // false when a signal ended the process
    int code = -1;        // exit code, or the signal number
};

inline ExitStatus Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
    return {false, WIFSIGNALED(status) ? WTERMSIG(status) : -1};
}

inline std::string ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines after the header and name lines, read through the evaluator's reader; fails the test
// when it refuses the file.
inline std::vector<std::string> LoadRunFile(const fs::path& path, std::string* name = nullptr) {
    runfile::RunFileReader reader;
    const runfile::OpenResult opened = reader.Open(path.string());
    EXPECT_EQ(opened, runfile::OpenResult::Ok) << path;
    std::vector<std::string> lines;
    if (opened != runfile::OpenResult::Ok) return lines;
    if (name != nullptr) *name = reader.StudentName();
    std::string line;
    while (reader.NextLine(line)) lines.push_back(line);
    return lines;
}

// Checks the tick records in the lines after the name line: separator, time line, messages, then
// the 28 value lines in order. Only the last record may be cut short, and a kill may have cut its
// very last line anywhere. Returns how many records are complete.
inline std::size_t CountCompleteTickRecords(const std::vector<std::string>& lines) {
    const auto isLast = [&lines](std::size_t i) { return i + 1 == lines.size(); };
    std::size_t complete = 0;
    std::size_t i = 0;
    while (i < lines.size()) {
        if (isLast(i) && lines[i] != runfile::kSeparatorLine) break;  // half a separator
        EXPECT_EQ(lines[i], runfile::kSeparatorLine) << "line " << i + 1;
        if (lines[i] != runfile::kSeparatorLine) return complete;
        if (++i == lines.size()) break;
        if (!isLast(i)) {
            EXPECT_TRUE(runfile::ParseTimeLine(lines[i])) << "line " << i + 1 << ": " << lines[i];
        }
        ++i;
        while (i < lines.size() && runfile::HasTag(lines[i], runfile::kMessageTag)) ++i;
        std::size_t values = 0;
        for (; values < runfile::kValueTags.size() && i < lines.size(); ++values, ++i) {
            const std::string_view tag = runfile::ReaderTag(runfile::kValueTags[values].tag);
            if (isLast(i) && !runfile::HasTag(lines[i], tag)) break;
            EXPECT_TRUE(runfile::HasTag(lines[i], tag)) << "line " << i + 1 << ": " << lines[i];
            if (!isLast(i)) {
                EXPECT_TRUE(runfile::ParseReal(runfile::FieldAfterTag(lines[i], tag.size())))
                    << "line " << i + 1 << ": " << lines[i];
            }
        }
        if (values < runfile::kValueTags.size()) break;  // the record the kill cut short
        ++complete;
    }
    return complete;
}

}  // namespace robustness
