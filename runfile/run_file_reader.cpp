// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "cp1250.h"
#include "number_text.h"
#include "run_file_format.h"

namespace runfile {

namespace {

// Room for the longest line kept with its CR and LF, and a block read ahead behind it.
constexpr std::size_t kBlockSize = 1024 * 1024;
constexpr std::size_t kBufferSize = kMaxLineLength + 2 + kBlockSize;

// Eight bytes at a time: most lines are ASCII, and this is the only look at their bytes.
bool IsAscii(std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    std::uint64_t seen = 0;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        seen |= word;
    }
    for (; n > 0; ++p, --n) seen |= static_cast<unsigned char>(*p);
    return (seen & 0x8080808080808080ULL) == 0;
}

// The first line feed in [from, to), nullptr for none. Most lines are short: eight bytes at a
// time inline, the library's search for what is left of a long one.
const char* FindLineFeed(const char* from, const char* to) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    for (int words = 0; words < 8 && to - from >= 8; ++words, from += 8) {
        std::uint64_t word;
        std::memcpy(&word, from, 8);
        word ^= kOnes * '\n';  // a line feed becomes a zero byte
        const std::uint64_t zeros = (word - kOnes) & ~word & kHighs;
        if (zeros == 0) continue;
        if constexpr (std::endian::native == std::endian::little) {
            return from + std::countr_zero(zeros) / 8;
        } else {
            return static_cast<const char*>(std::memchr(from, '\n', 8));
        }
    }
    return static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(to - from)));
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// A leading '+' is accepted as well as '-'; from_chars itself takes only '-'.
std::string_view WithoutPlus(std::string_view text) {
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}

}  // namespace

RunFileReader::~RunFileReader() {
    Close();
}

OpenResult RunFileReader::Open(const std::string& path) {
    Close();
    studentName_.clear();
    nameWasCut_ = false;
    // Only regular files: a pipe would block the open and a device such as /dev/zero would
    // feed one endless line. O_NONBLOCK keeps the open of a pipe from waiting for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return OpenResult::CannotOpen;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return OpenResult::CannotOpen;
    }
    fd_ = fd;
    fileSize_ = static_cast<std::uint64_t>(info.st_size);
    // Left uninitialised: only the bytes read() fills are looked at (make_unique_for_overwrite is
    // missing from the WebAssembly toolchain's library).
    if (!buffer_) buffer_.reset(new char[kBufferSize]);
    const RawLine header = ReadRawLine();
    if (header == RawLine::None) {
        const bool failed = readFailed_;
        Close();
        return failed ? OpenResult::CannotOpen : OpenResult::Empty;
    }
    if (rawLineTooLong_ || rawLine_ != kHeaderLine) {
        Close();
        return OpenResult::WrongHeader;
    }
    const RawLine name = header == RawLine::Complete ? ReadRawLine() : RawLine::None;
    if (name != RawLine::None) {
        studentName_ = DecodedRawLine();
        nameWasCut_ = rawLineTooLong_;
    }
    endsInIncompleteLine_ = header == RawLine::Unterminated || name == RawLine::Unterminated;
    return OpenResult::Ok;
}

void RunFileReader::Close() {
    begin_ = end_ = 0;
    readFailed_ = false;
    rawLine_ = {};
    overlongLines_ = 0;
    endsInIncompleteLine_ = false;
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
}

void RunFileReader::Rewind() {
    if (fd_ < 0) return;
    ::lseek(fd_, 0, SEEK_SET);
    begin_ = end_ = 0;
    readFailed_ = false;
    overlongLines_ = 0;
    endsInIncompleteLine_ = false;
    for (int line = 0; line < 2; ++line) {  // the header and the name line
        const RawLine skipped = ReadRawLine();
        if (skipped == RawLine::Complete) continue;
        endsInIncompleteLine_ = skipped == RawLine::Unterminated;
        break;
    }
}

bool RunFileReader::Fill() {
    if (begin_ > 0) {  // the line begun moves to the start
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    return ReadMore();
}

bool RunFileReader::ReadMore() {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer_.get() + end_, kBufferSize - end_);
        if (got > 0) {
            end_ += static_cast<std::size_t>(got);
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        readFailed_ = readFailed_ || got < 0;
        return false;
    }
}

// Reads one line of raw bytes, any bytes including NUL, into rawLine_ without its line end (LF
// or CR LF). Keeps at most kMaxLineLength bytes of it; a longer line sets rawLineTooLong_ and
// keeps its first kMaxLineLength bytes. Unterminated: the file ends inside the line.
RunFileReader::RawLine RunFileReader::ReadRawLine() {
    rawLine_ = {};
    rawLineTooLong_ = false;
    std::size_t scanned = 0;  // bytes of the line known to hold no line feed
    RawLine result = RawLine::Complete;
    std::size_t length = 0;
    for (;;) {
        const char* const line = buffer_.get() + begin_;
        const std::size_t available = end_ - begin_;
        if (const char* feed = FindLineFeed(line + scanned, line + available)) {
            length = static_cast<std::size_t>(feed - line);
            break;
        }
        scanned = available;
        // Longer than any line kept even without a CR before its line end.
        if (available >= kMaxLineLength + 2) return PassOverLongLine();
        if (!Fill()) {
            if (end_ == begin_) return RawLine::None;
            length = end_ - begin_;
            result = RawLine::Unterminated;
            break;
        }
    }
    const char* const line = buffer_.get() + begin_;
    begin_ = std::min(begin_ + length + 1, end_);
    if (length > 0 && line[length - 1] == '\r') --length;
    if (length > kMaxLineLength) {
        rawLineTooLong_ = true;
        length = kMaxLineLength;
    }
    rawLine_ = std::string_view(line, length);
    return result;
}

// The line at begin_ fills the buffer without a line feed: keeps its first kMaxLineLength
// bytes at the start of the buffer and reads on behind them, without keeping, to its end.
RunFileReader::RawLine RunFileReader::PassOverLongLine() {
    std::memmove(buffer_.get(), buffer_.get() + begin_, kMaxLineLength);
    rawLineTooLong_ = true;
    rawLine_ = std::string_view(buffer_.get(), kMaxLineLength);
    begin_ = end_ = kMaxLineLength;
    for (;;) {
        if (!ReadMore()) return RawLine::Unterminated;
        const char* const from = buffer_.get() + begin_;
        if (const void* feed = std::memchr(from, '\n', end_ - begin_)) {
            begin_ = static_cast<std::size_t>(static_cast<const char*>(feed) - buffer_.get()) + 1;
            return RawLine::Complete;
        }
        end_ = begin_;  // passed over
    }
}

std::string_view RunFileReader::DecodedRawLine() {
    if (IsAscii(rawLine_)) return rawLine_;
    // Runs of ASCII as they are; each other byte's character is at most three bytes, so its
    // string never allocates, and decoded_ keeps its room from line to line.
    decoded_.clear();
    std::size_t from = 0;
    for (std::size_t i = 0; i < rawLine_.size(); ++i) {
        if (static_cast<unsigned char>(rawLine_[i]) < 0x80) continue;
        decoded_.append(rawLine_, from, i - from);
        decoded_ += Cp1250ToUtf8(rawLine_.substr(i, 1));
        from = i + 1;
    }
    decoded_.append(rawLine_, from);
    return decoded_;
}

bool RunFileReader::NextLine(std::string_view& line) {
    if (fd_ < 0) return false;
    for (;;) {
        const RawLine read = ReadRawLine();
        if (read == RawLine::None) return false;
        if (rawLineTooLong_) ++overlongLines_;
        if (read == RawLine::Unterminated) {
            endsInIncompleteLine_ = true;
            return false;
        }
        if (rawLineTooLong_) continue;
        line = DecodedRawLine();
        return true;
    }
}

bool RunFileReader::NextLine(std::string& line) {
    std::string_view view;
    if (!NextLine(view)) return false;
    line.assign(view);
    return true;
}

bool HasTag(std::string_view line, std::string_view readerTag) {
    return line.starts_with(readerTag);
}

std::string_view FieldAfterTag(std::string_view line, std::size_t tagLength,
                               bool keepLeadingBlanks) {
    if (tagLength >= line.size()) return {};
    line.remove_prefix(tagLength);
    if (!keepLeadingBlanks) {
        while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    }
    return line;
}

std::optional<double> ParseReal(std::string_view text) {
    text = WithoutPlus(TrimBlanks(text));
    double value = 0;
    const auto result = numbertext::Parse(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;  // "nan", "inf": not a point on a curve
    return value;
}

std::optional<long long> ParseInteger(std::string_view text) {
    text = WithoutPlus(TrimBlanks(text));
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<TickTime> ParseTimeLine(std::string_view line) {
    if (!HasTag(line, kTimeTag)) return std::nullopt;
    const std::string_view rest = FieldAfterTag(line, kTimeTag.size());
    const std::size_t dayMark = rest.find("DDD");
    if (dayMark == std::string_view::npos) return std::nullopt;
    const std::string_view afterDays = FieldAfterTag(rest, dayMark + 3);
    const std::size_t hourMark = afterDays.find("HHH");
    if (hourMark == std::string_view::npos) return std::nullopt;

    const std::optional<long long> days = ParseInteger(rest.substr(0, dayMark));
    const std::optional<long long> hour = ParseInteger(afterDays.substr(0, hourMark));
    if (!days || !hour) return std::nullopt;
    return TickTime{*days, *hour};
}

}  // namespace runfile
