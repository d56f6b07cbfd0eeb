#pragma once
// Reading a run file: the evaluator's loader, curve and log readers.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace runfile {

enum class OpenResult { Ok, CannotOpen, Empty, WrongHeader };

class RunFileReader {
public:
    RunFileReader() = default;
    RunFileReader(const RunFileReader&) = delete;
    RunFileReader& operator=(const RunFileReader&) = delete;
    ~RunFileReader();

    // Opens, checks the whole first line against the header (exact, case-sensitive) and reads
    // the name line. The file stays open on Ok only.
    OpenResult Open(const std::string& path);
    bool IsOpen() const { return file_ != nullptr; }
    void Close();

    const std::string& StudentName() const { return studentName_; }  // UTF-8, whole line

    // Back to the first line of the file.
    void Rewind();
    // Next line decoded to UTF-8, without its line end (CR LF, LF or none at the end of file).
    bool NextLine(std::string& line);

private:
    std::FILE* file_ = nullptr;
    std::string studentName_;
    std::string rawLine_;  // bytes of the line being read, reused from line to line
    std::string chunk_;    // bytes read ahead from the file
    std::size_t chunkPos_ = 0;

    bool ReadRawLine();
};

// True when the line starts with the tag (reader form, e.g. "&Co&") over exactly its length.
bool HasTag(std::string_view line, std::string_view readerTag);

// The line without its first tagLength characters and, unless keepLeadingBlanks, without the
// blanks that follow.
std::string_view FieldAfterTag(std::string_view line, std::size_t tagLength,
                               bool keepLeadingBlanks = false);

// Whole text as a decimal real ('.' point, exponent allowed; trailing blanks allowed).
std::optional<double> ParseReal(std::string_view text);
// Whole text as a decimal integer (optional sign; trailing blanks allowed).
std::optional<long long> ParseInteger(std::string_view text);

struct TickTime {
    long long days;
    long long hour;
    double Hours() const { return static_cast<double>(days) * 24 + static_cast<double>(hour); }
};
// A time line ("&IDO& 2 DDD 18 HHH ..."): days before "DDD", hour before "HHH", rest ignored.
// Empty when the line lacks "DDD" or "HHH" or a number does not convert.
std::optional<TickTime> ParseTimeLine(std::string_view line);

}  // namespace runfile
