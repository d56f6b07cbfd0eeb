// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a run file: the evaluator's loader, curve and log readers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace runfile {

enum class OpenResult { Ok, CannotOpen, Empty, WrongHeader };

// Longest line the reader takes, in bytes without the line end. A longer record line is passed
// over without being held in memory; a longer name line is cut to this length.
inline constexpr std::size_t kMaxLineLength = 1024 * 1024;

class RunFileReader {
  public:
    RunFileReader() = default;
    RunFileReader(const RunFileReader&) = delete;
    RunFileReader& operator=(const RunFileReader&) = delete;
    ~RunFileReader();

    // Opens, checks the whole first line against the header (exact, case-sensitive) and reads
    // the name line; either may lack its line end. The file stays open on Ok only.
    OpenResult Open(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }
    // Size of the file when it was opened, in bytes.
    std::uint64_t FileSize() const { return fileSize_; }
    void Close();

    // The name line in UTF-8; a name line longer than kMaxLineLength is cut to it.
    const std::string& StudentName() const { return studentName_; }
    bool NameWasCut() const { return nameWasCut_; }

    // Back to the first line after the name line: the header and the name are never data. Both
    // are read again, so a file that has grown since Open is still read from the right line.
    void Rewind();
    // Next line decoded to UTF-8, without its line end (CR LF or LF). Lines longer than
    // kMaxLineLength are passed over, and a last line without a line end (an interrupted
    // write) is not returned: both are counted below instead.
    bool NextLine(std::string& line);
    // The same line as a view into the reader's own buffer, valid until the next call: an ASCII
    // line is not copied at all.
    bool NextLine(std::string_view& line);

    // What the reading since the last Rewind (or Open) has passed over.
    int OverlongLines() const { return overlongLines_; }
    bool EndsInIncompleteLine() const { return endsInIncompleteLine_; }

  private:
    enum class RawLine { Complete, Unterminated, None };

    int fd_ = -1;
    std::uint64_t fileSize_ = 0;
    std::string studentName_;
    bool nameWasCut_ = false;
    // Bytes read ahead from the file: [begin_, end_) is not yet split into lines. A line is
    // handed out in place; only a line that reaches the end of the buffer moves to its start.
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0, end_ = 0;
    bool readFailed_ = false;
    std::string_view rawLine_;  // the line just read, in buffer_
    bool rawLineTooLong_ = false;
    std::string decoded_;  // a line with bytes above 0x7F in UTF-8
    int overlongLines_ = 0;
    bool endsInIncompleteLine_ = false;

    RawLine ReadRawLine();
    // Moves the line begun to the start of the buffer, then ReadMore.
    bool Fill();
    // Appends what the file holds next behind end_; false at its end or on an error.
    bool ReadMore();
    RawLine PassOverLongLine();
    std::string_view DecodedRawLine();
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
