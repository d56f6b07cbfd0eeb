#include "run_file_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace runfile {

std::uint64_t Fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::optional<FileMark> MarkOfFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<FileMark> mark;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        const auto size = static_cast<std::uint64_t>(info.st_size);
        const std::uint64_t tail = size < kMarkTailBytes ? size : kMarkTailBytes;
        std::string bytes(tail, '\0');
        std::size_t done = 0;
        while (done < tail) {
            const ssize_t n = ::pread(fd, bytes.data() + done, tail - done,
                                      static_cast<off_t>(size - tail + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (done == tail) mark = FileMark{size, Fnv1a64(bytes)};
    }
    ::close(fd);
    return mark;
}

}  // namespace runfile
