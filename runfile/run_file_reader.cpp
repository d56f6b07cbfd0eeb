#include "run_file_reader.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdio>

#include "cp1250.h"
#include "run_file_format.h"

namespace runfile {

namespace {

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

// Reads one line of raw bytes, any bytes including NUL, without its line end (LF or CR LF).
// False at the end of the file.
bool ReadRawLine(std::FILE* file, std::string& bytes) {
    bytes.clear();
    int c = getc_unlocked(file);
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        bytes += static_cast<char>(c);
        c = getc_unlocked(file);
    }
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    return true;
}

}  // namespace

RunFileReader::~RunFileReader() {
    Close();
}

OpenResult RunFileReader::Open(const std::string& path) {
    Close();
    studentName_.clear();
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) return OpenResult::CannotOpen;
    struct stat info;
    if (::fstat(::fileno(file_), &info) != 0 || S_ISDIR(info.st_mode)) {
        Close();
        return OpenResult::CannotOpen;
    }
    std::string line;
    if (!NextLine(line)) {
        const bool failed = std::ferror(file_) != 0;
        Close();
        return failed ? OpenResult::CannotOpen : OpenResult::Empty;
    }
    if (line != kHeaderLine) {
        Close();
        return OpenResult::WrongHeader;
    }
    if (NextLine(line)) studentName_ = line;
    return OpenResult::Ok;
}

void RunFileReader::Close() {
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
}

void RunFileReader::Rewind() {
    if (file_ != nullptr) std::rewind(file_);
}

bool RunFileReader::NextLine(std::string& line) {
    if (file_ == nullptr || !ReadRawLine(file_, rawLine_)) return false;
    line = Cp1250ToUtf8(rawLine_);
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
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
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
