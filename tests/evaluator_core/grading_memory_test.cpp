// SPDX-License-Identifier: GPL-3.0-or-later
// Grading a class holds one run file's table at a time: many copies of a long run are graded in
// an address space that holds only a few of their tables.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "class_grades.h"
#include "run_file_format.h"
#include "test_support.h"

namespace evalcore {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Set from GCC's macro or Clang's __has_feature, because the two compilers signal AddressSanitizer
// differently.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

constexpr int kRecords = 60000;  // about 15 MB of table: 28 values and 3 times a record
constexpr int kCopies = 20;      // graded together: 300 MB if every table were kept
// Added to the current address space size: room for a few tables of about 15 MB each, far below
// the 300 MB that keeping all 20 would need.
constexpr rlim_t kHeadroom = 96u * 1024 * 1024;

// Reads the VmSize line of /proc/self/status, which is in kB, and returns bytes. It returns 0 if
// the line is missing.
unsigned long long AddressSpaceBytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmSize:") {
            unsigned long long kilobytes = 0;
            status >> kilobytes;
            return kilobytes * 1024;
        }
        // Skips the rest of a line whose key is not VmSize.
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

// A one-minute run of kRecords records with every quantity, written the way the console does.
std::string LongRunFile() {
    const std::string path =
        evaltest::WriteTempRunFile("long_grade.dat", {"#~~~ZAV-II~~~#", "Hosszu"});
    std::ofstream out(path, std::ios::binary | std::ios::app);
    std::string record;
    for (int r = 0; r < kRecords; ++r) {
        // One record per minute. For example, r = 1500 gives 25 hours, written as "1 DDD 1 HHH".
        const int hours = r / 60;
        record = "&--------------------------------------&\r\n&IDO& " + std::to_string(hours / 24) +
                 " DDD " + std::to_string(hours % 24) + " HHH\r\n";
        // Every value tag gets r % 997, formatted with width 0 and the tag's own decimals.
        for (const runfile::ValueTag& tag : runfile::kValueTags) {
            record += std::string(runfile::ReaderTag(tag.tag)) + " " +
                      runfile::FormatFixed(r % 997, 0, tag.decimals) + "\r\n";
        }
        out << record;
    }
    // The end block's score is 1234, which the child checks in the first row.
    out << "&SCO& 1234\r\n";
    return path;
}

// Exit codes the child passes back to the parent; the parent accepts only kGraded.
enum ChildResult { kGraded = 0, kNoLimit = 10, kWrongGrades = 11, kOutOfMemory = 12 };

TEST(GradingMemory, ManyLongRunsAreGradedOneTableAtATime) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any small limit";
    const std::string path = LongRunFile();
    const std::vector<std::string> paths(kCopies, path);
    // Forking keeps the lowered limit in the child alone. The child ends with _exit so the
    // parent's gtest state is not torn down twice.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            const rlim_t limit = AddressSpaceBytes() + kHeadroom;
            const rlimit lowered{limit, limit};
            // Without a VmSize reading, or if setrlimit fails, the child exits with kNoLimit,
            // which fails the parent's check.
            if (AddressSpaceBytes() == 0 || ::setrlimit(RLIMIT_AS, &lowered) != 0) _exit(kNoLimit);
            int files = 0;
            // The callback receives the number of files graded so far; returning true continues.
            const ClassGrades grades = GradeFiles(paths, [&files](int done) {
                files = done;
                return true;
            });
            if (files != kCopies || grades.rows.size() != kCopies || !grades.refused.empty() ||
                grades.rows[0].summary.ticks != kRecords || grades.rows[0].summary.score != 1234) {
                _exit(kWrongGrades);
            }
            _exit(kGraded);
        } catch (...) {
            _exit(kOutOfMemory);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the grading child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), kGraded);
}

TEST(GradingMemory, CallbackStopsTheGrading) {
    const std::string path = evaltest::WriteTempRunFile(
        "short_grade.dat", {"#~~~ZAV-II~~~#", "Rovid", "&IDO& 0 DDD 0 HHH", "&WW& 1.00"});
    const ClassGrades grades =
        GradeFiles({path, path, path, path}, [](int done) { return done < 2; });
    EXPECT_EQ(grades.rows.size(), 2u) << "stopped after the second file";
}

}  // namespace
}  // namespace evalcore
