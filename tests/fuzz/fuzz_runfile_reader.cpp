// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the run file reader as a file and walks it the way the evaluator does:
// every line, its tag, its time and its numbers.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "run_file_format.h"
#include "run_file_reader.h"

namespace {

// An in-memory file reachable by path, so nothing touches the disk.
class MemoryFile {
  public:
    MemoryFile() : fd_(memfd_create("fuzz_runfile", 0)) {}
    ~MemoryFile() {
        if (fd_ >= 0) close(fd_);
    }
    bool Fill(const std::uint8_t* data, std::size_t size) {
        if (fd_ < 0 || ftruncate(fd_, 0) != 0 || lseek(fd_, 0, SEEK_SET) != 0) return false;
        while (size > 0) {
            const ssize_t n = write(fd_, data, size);
            if (n <= 0) return false;
            data += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

  private:
    int fd_;
};

void WalkLine(const std::string& line) {
    using namespace runfile;
    if (const auto time = ParseTimeLine(line)) {
        volatile double hours = time->Hours();
        (void)hours;
    }
    for (std::string_view tag :
         {kTimeTag, kMessageTag, ReaderTag(kEnergyTag), ReaderTag(kScoreTag)}) {
        if (!HasTag(line, tag)) continue;
        const std::string_view field = FieldAfterTag(line, tag.size());
        (void)ParseInteger(field);
        (void)ParseReal(field);
        (void)FieldAfterTag(line, tag.size(), true);
    }
    // Value lines carry a short tag followed by a number.
    for (std::size_t tagLength = 0; tagLength <= 6 && tagLength <= line.size(); ++tagLength) {
        (void)ParseReal(FieldAfterTag(line, tagLength));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    if (!file.Fill(data, size)) return 0;
    runfile::RunFileReader reader;
    if (reader.Open(file.Path()) != runfile::OpenResult::Ok) return 0;
    (void)reader.StudentName();
    std::string line;
    while (reader.NextLine(line)) WalkLine(line);
    reader.Rewind();
    for (int i = 0; i < 3 && reader.NextLine(line); ++i) WalkLine(line);
    return 0;
}
