// SPDX-License-Identifier: GPL-3.0-or-later
// A run file with a line of several gigabytes is read within a small address space: the reader
// passes over the line without holding it.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include "robustness_support.h"

namespace {

using namespace robustness;

constexpr off_t kLongLine = off_t{3} * 1024 * 1024 * 1024 + 12345;  // bytes
constexpr rlim_t kHeadroom = 64u * 1024 * 1024;  // address space the reading may add

// Header, name, the long line (a hole of NUL bytes), then one short record line, in an
// in-memory file: its hole costs neither disk nor memory, and reading it costs no page cache.
// Returns the file's path, or an empty one.
std::string WriteSparseRunFile() {
    const int fd = ::memfd_create("long_line.dat", 0);
    if (fd < 0) return {};
    const std::string start = std::string(runfile::kHeaderLine) + "\r\nNev\r\n";
    const std::string end = "\r\n&SCO& 16\r\n";
    const off_t lineStart = static_cast<off_t>(start.size());
    const bool written =
        ::write(fd, start.data(), start.size()) == static_cast<ssize_t>(start.size()) &&
        ::ftruncate(fd, lineStart + kLongLine) == 0 &&
        ::pwrite(fd, end.data(), end.size(), lineStart + kLongLine) ==
            static_cast<ssize_t>(end.size());
    if (!written) {
        ::close(fd);
        return {};
    }
    return "/proc/self/fd/" + std::to_string(fd);  // left open for the test's life
}

// Exit codes of the reading child.
enum ChildResult {
    kRead = 0,
    kNoLimit = 10,
    kRefused = 11,
    kWrongLines = 12,
    kNotCounted = 13,
    kOutOfMemory = 14,  // the line was held
};

TEST(LongLineMemory, GigabyteLineIsReadWithinASmallAddressSpace) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any small limit";
    const std::string path = WriteSparseRunFile();
    ASSERT_FALSE(path.empty()) << std::strerror(errno);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // No exception may reach the test framework in the child, which would go on running.
        try {
            const rlim_t limit = AddressSpaceBytes() + kHeadroom;
            const rlimit lowered{limit, limit};
            if (AddressSpaceBytes() == 0 || ::setrlimit(RLIMIT_AS, &lowered) != 0) {
                _exit(kNoLimit);
            }
            runfile::RunFileReader reader;
            if (reader.Open(path) != runfile::OpenResult::Ok) _exit(kRefused);
            std::string line;
            if (!reader.NextLine(line) || line != "&SCO& 16" || reader.NextLine(line)) {
                _exit(kWrongLines);
            }
            if (reader.OverlongLines() != 1 || reader.EndsInIncompleteLine()) _exit(kNotCounted);
            _exit(kRead);
        } catch (...) {
            _exit(kOutOfMemory);
        }
    }
    const ExitStatus status = Wait(child);
    ASSERT_TRUE(status.exited) << "the reading child ended by signal " << status.code;
    EXPECT_EQ(status.code, kRead);
}

}  // namespace
