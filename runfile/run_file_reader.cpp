// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "number_text.h"
#include "run_file_format.h"

namespace runfile {

namespace {

constexpr std::size_t kChunkSize = 64 * 1024;

bool IsAscii(std::string_view bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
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
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        (file_ = ::fdopen(fd, "rb")) == nullptr) {
        ::close(fd);
        return OpenResult::CannotOpen;
    }
    const RawLine header = ReadRawLine();
    if (header == RawLine::None) {
        const bool failed = std::ferror(file_) != 0;
        Close();
        return failed ? OpenResult::CannotOpen : OpenResult::Empty;
    }
    if (rawLineTooLong_ || rawLine_ != kHeaderLine) {
        Close();
        return OpenResult::WrongHeader;
    }
    const RawLine name = header == RawLine::Complete ? ReadRawLine() : RawLine::None;
    if (name != RawLine::None) {
        DecodeRawLine(studentName_);
        nameWasCut_ = rawLineTooLong_;
    }
    endsInIncompleteLine_ = header == RawLine::Unterminated || name == RawLine::Unterminated;
    return OpenResult::Ok;
}

void RunFileReader::Close() {
    chunk_.clear();
    chunkPos_ = 0;
    overlongLines_ = 0;
    endsInIncompleteLine_ = false;
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
}

void RunFileReader::Rewind() {
    if (file_ == nullptr) return;
    std::rewind(file_);
    chunk_.clear();
    chunkPos_ = 0;
    overlongLines_ = 0;
    endsInIncompleteLine_ = false;
    for (int line = 0; line < 2; ++line) {  // the header and the name line
        const RawLine skipped = ReadRawLine();
        if (skipped == RawLine::Complete) continue;
        endsInIncompleteLine_ = skipped == RawLine::Unterminated;
        break;
    }
}

// Reads one line of raw bytes, any bytes including NUL, without its line end (LF or CR LF).
// Keeps at most kMaxLineLength bytes of it; a longer line sets rawLineTooLong_ and keeps its
// first kMaxLineLength bytes. Unterminated: the file ends inside the line.
RunFileReader::RawLine RunFileReader::ReadRawLine() {
    rawLine_.clear();
    rawLineTooLong_ = false;
    // One byte over the cap is kept, so that the CR of a CR LF line end fits.
    constexpr std::size_t kKept = kMaxLineLength + 1;
    std::size_t length = 0;  // bytes of the line so far, kept or not
    bool endsInCr = false;
    RawLine result = RawLine::None;
    for (;;) {
        if (chunkPos_ == chunk_.size()) {
            chunk_.resize(kChunkSize);
            chunk_.resize(std::fread(chunk_.data(), 1, kChunkSize, file_));
            chunkPos_ = 0;
            if (chunk_.empty()) break;
        }
        result = RawLine::Unterminated;
        const char* begin = chunk_.data() + chunkPos_;
        const std::size_t available = chunk_.size() - chunkPos_;
        const void* newline = std::memchr(begin, '\n', available);
        const std::size_t take =
            newline == nullptr
                ? available
                : static_cast<std::size_t>(static_cast<const char*>(newline) - begin);
        if (rawLine_.size() < kKept)
            rawLine_.append(begin, std::min(take, kKept - rawLine_.size()));
        if (take > 0) endsInCr = begin[take - 1] == '\r';
        length += take;
        chunkPos_ += take;
        if (newline != nullptr) {
            ++chunkPos_;
            result = RawLine::Complete;
            break;
        }
    }
    if (length - (endsInCr ? 1 : 0) > kMaxLineLength) {
        rawLineTooLong_ = true;
        rawLine_.resize(kMaxLineLength);
    } else if (endsInCr) {
        rawLine_.pop_back();
    }
    return result;
}

void RunFileReader::DecodeRawLine(std::string& line) const {
    if (IsAscii(rawLine_)) {
        line.assign(rawLine_);  // reuses the caller's buffer
    } else {
        line = Cp1250ToUtf8(rawLine_);
    }
}

bool RunFileReader::NextLine(std::string& line) {
    if (file_ == nullptr) return false;
    for (;;) {
        const RawLine read = ReadRawLine();
        if (read == RawLine::None) return false;
        if (rawLineTooLong_) ++overlongLines_;
        if (read == RawLine::Unterminated) {
            endsInIncompleteLine_ = true;
            return false;
        }
        if (rawLineTooLong_) continue;
        DecodeRawLine(line);
        return true;
    }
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
