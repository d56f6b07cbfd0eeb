// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_file_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "run_file_format.h"
#include "run_file_writer.h"

namespace runfile {

namespace {

// Bytes read after a mark to find an end block: one is a few hundred bytes.
constexpr std::uint64_t kEndBlockSearchBytes = 64 * 1024;

// A regular file opened for reading (never blocking on a pipe), closed with the object.
class OpenFile {
  public:
    explicit OpenFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        struct stat info {};
        if (fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode))
            size_ = static_cast<std::uint64_t>(info.st_size);
    }
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // The file's size; empty when it is no readable regular file.
    std::optional<std::uint64_t> Size() const { return size_; }

    // length bytes from offset; empty when they cannot all be read.
    std::optional<std::string> Read(std::uint64_t offset, std::uint64_t length) const {
        std::string bytes(length, '\0');
        std::size_t done = 0;
        while (done < length) {
            const ssize_t n =
                ::pread(fd_, bytes.data() + done, length - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return std::nullopt;
            done += static_cast<std::size_t>(n);
        }
        return bytes;
    }

  private:
    int fd_;
    std::optional<std::uint64_t> size_;
};

// The mark of the file's first size bytes.
std::optional<FileMark> MarkUpTo(const OpenFile& file, std::uint64_t size) {
    const std::uint64_t tail = size < kMarkTailBytes ? size : kMarkTailBytes;
    const std::optional<std::string> bytes = file.Read(size - tail, tail);
    if (!bytes) return std::nullopt;
    return FileMark{size, Fnv1a64(*bytes)};
}

}  // namespace

std::uint64_t Fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::optional<FileMark> MarkOfFile(const std::string& path) {
    const OpenFile file(path);
    if (!file.Size()) return std::nullopt;
    return MarkUpTo(file, *file.Size());
}

bool BeginsAsRunFileOf(const std::string& path, std::string_view operatorName) {
    const OpenFile file(path);
    const std::string head = EncodedLine(kHeaderLine) + EncodedLine(operatorName);
    if (!file.Size() || *file.Size() < head.size()) return false;
    return file.Read(0, head.size()) == head;
}

bool EndedSince(const std::string& path, const FileMark& mark) {
    const OpenFile file(path);
    if (!file.Size() || *file.Size() <= mark.size || MarkUpTo(file, mark.size) != mark)
        return false;
    const std::uint64_t rest = *file.Size() - mark.size;
    const std::optional<std::string> added =
        file.Read(mark.size, rest < kEndBlockSearchBytes ? rest : kEndBlockSearchBytes);
    if (!added) return false;
    std::string scoreLine = "\r\n";
    scoreLine += kScoreTag;
    return ("\r\n" + *added).find(scoreLine) != std::string::npos;
}

}  // namespace runfile
