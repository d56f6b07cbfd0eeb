// SPDX-License-Identifier: GPL-3.0-or-later
#include "snapshot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "file_lock.h"

namespace console {

namespace {

std::string SystemReason(int error) {
    return std::strerror(error);
}

// The six X's are the part mkostemp replaces. sizeof minus the terminator gives 7 characters, the
// dot included.
constexpr char kTemporarySuffix[] = ".XXXXXX";

// ".NAME.sav.XXXXXX": the temporary file of a snapshot being written (six letters or digits).
bool IsSnapshotTemporaryName(const std::string& name) {
    // Example: ".run.sav.Ab3xQ9" has the stem ".run.sav", which ends in ".sav", then a '.' and six
    // letters or digits, so it matches. Names of at most 11 characters are rejected at once.
    const std::size_t length = sizeof kTemporarySuffix - 1;
    if (name.size() < 1 + 4 + length || name.front() != '.') return false;
    const std::string stem = name.substr(0, name.size() - length);
    if (stem.size() < 5 || stem.compare(stem.size() - 4, 4, ".sav") != 0) return false;
    if (name[name.size() - length] != '.') return false;
    for (std::size_t i = name.size() - length + 1; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Loops because write may take only part of the bytes. An interrupted call is retried. On failure
// errno is left for the caller, which reads it right after this returns.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

SnapshotRead Refused(SnapshotProblem problem) {
    SnapshotRead read;
    read.error = SnapshotError{0, problem, ""};
    return read;
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    // A bare name such as "a.sav" has an empty parent, so the temporary and the folder flush use
    // the current folder.
    if (folder.empty()) folder = ".";
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += kTemporarySuffix;
    std::string temporary;
    int fd = -1;
    // Locked while it is written: a console that starts meanwhile sees it is no stale one. One
    // that removed it just before the lock was taken makes this take another name.
    for (int attempt = 0; attempt < 3 && fd < 0; ++attempt) {
        // Rebuilt on every attempt because mkostemp writes the chosen letters into the string, so
        // a second attempt needs the X's back.
        temporary = (folder / hidden).string();
        // A failure to create is returned at once and not retried; only a lost lock race leads to
        // another attempt.
        fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0) return SystemReason(errno);
        struct stat info {};
        // st_nlink == 0 means the name was unlinked after creation, for example by
        // RemoveStaleSnapshotTemporaries taking the lock first. Writing to it would be lost, so
        // another name is tried, at most three times, before EBUSY.
        if (!runfile::TryLockExclusively(fd) || ::fstat(fd, &info) != 0 || info.st_nlink == 0) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) return SystemReason(EBUSY);
    int error = 0;
    // mkostemp creates the file readable only by its owner, hence the fchmod. fsync comes before
    // the rename, so the renamed file never shows partly written content after a crash.
    if (::fchmod(fd, 0644) != 0 || !WriteAll(fd, bytes) || ::fsync(fd) != 0) error = errno;
    // A failing close is reported only when nothing failed before it, so the first errno is kept.
    if (::close(fd) != 0 && error == 0) error = errno;
    // The temporary is in the same folder as path, so the rename replaces path in one step.
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return SystemReason(error);
    }
    // The rename itself reaches the disk with the folder.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The folder flush is best effort: if the folder cannot be opened, the write still counts as
    // done.
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return std::nullopt;
}

// With an error code the iterator ends at once when the folder cannot be read, so nothing is
// removed and nothing is thrown.
void RemoveStaleSnapshotTemporaries(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!IsSnapshotTemporaryName(entry.path().filename().string())) continue;
        const std::string path = entry.path().string();
        // O_NOFOLLOW makes a symbolic link with a temporary's name fail to open, so it is skipped.
        // O_NONBLOCK keeps a FIFO from blocking the open.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        // Unlocked: the console that wrote it has ended.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && runfile::TryLockExclusively(fd))
            ::unlink(path.c_str());
        ::close(fd);
    }
}

// Returns the bytes read up to maxBytes or end of file. A read error other than EINTR gives
// nothing, even after some bytes came in. A maxBytes of 0 gives an empty string for a readable
// regular file.
std::optional<std::string> ReadFileHead(const std::string& path, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> head;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        std::string bytes(maxBytes, '\0');
        std::size_t done = 0;
        for (;;) {
            const ssize_t n = ::read(fd, bytes.data() + done, maxBytes - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            done += static_cast<std::size_t>(n);
            if (n == 0 || done == maxBytes) {
                bytes.resize(done);
                head = std::move(bytes);
                break;
            }
        }
    }
    ::close(fd);
    return head;
}

// Sizes are checked after each 64 KiB chunk, so at most one chunk past kMaxSnapshotBytes is held
// before TooLarge. A file of exactly kMaxSnapshotBytes is read.
SnapshotRead ReadSessionSnapshotFile(const std::string& path) {
    // O_NONBLOCK: a pipe must not block the open; only a regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Refused(SnapshotProblem::Unreadable);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return Refused(SnapshotProblem::Unreadable);
    }
    std::string text;
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return Refused(SnapshotProblem::Unreadable);
        }
        if (n == 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
        if (text.size() > kMaxSnapshotBytes) {
            ::close(fd);
            return Refused(SnapshotProblem::TooLarge);
        }
    }
    ::close(fd);
    // Parsing runs on the copy in memory after the descriptor is closed.
    std::istringstream in(std::move(text));
    return ReadSessionSnapshot(in);
}

}  // namespace console
