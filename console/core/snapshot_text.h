// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text layer of a snapshot file: named sections of `key = value` lines, and the value forms
// (numbers that read back bit for bit, quoted strings). What the keys mean is
// session_snapshot.h; the format is described in docs/snapshots.md.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_error.h"

namespace console {

// Largest snapshot file read, in bytes.
inline constexpr std::size_t kMaxSnapshotBytes = 64 * 1024 * 1024;

// Why a snapshot is refused.
enum class SnapshotProblem {
    Unreadable,      // the file cannot be opened or read, or is not a regular file
    TooLarge,        // more than kMaxSnapshotBytes
    Syntax,          // a line that is neither a section, a `key = value` pair nor a comment
    Duplicate,       // a section or a key given twice (subject: its name)
    MissingSection,  // subject: the section
    MissingKey,      // subject: the key
    BadValue,        // subject: the key
    Version,         // subject: the version found
    RunActive,       // a snapshot cannot be loaded while a run is active
    OutOfRange,      // a value outside its physical range (subject: the key)
    RunFileInUse,    // another console writes the snapshot's run file (subject: its name)
};

// A refusal: the problem and the line it was found on (0: the file as a whole).
using SnapshotError = FileError<SnapshotProblem>;

// An unknown section or key, skipped (subject: "[section]" or "section.key").
struct SnapshotWarning {
    int line = 0;
    std::string subject;
};

struct SnapshotEntry {
    std::string value;  // trimmed text after '='
    int line = 0;
    mutable bool used = false;  // looked up by the decoder
};

struct SnapshotSection {
    int line = 0;  // of its header
    std::map<std::string, SnapshotEntry, std::less<>> entries;
};

struct SnapshotDocument {
    std::map<std::string, SnapshotSection, std::less<>> sections;
};

// "[section]", or "[section] key": how problems and warnings name what they are about.
std::string SnapshotSubject(std::string_view section, std::string_view key = {});

// Reads the lines of a snapshot (LF or CR LF; blank and '#' lines skipped). Empty error on
// success.
std::optional<SnapshotError> ParseSnapshotText(std::istream& in, SnapshotDocument& document);

// Builds the text of a snapshot, line by line.
class SnapshotTextWriter {
  public:
    void Comment(std::string_view text);
    void Section(std::string_view name);
    void Put(std::string_view key, std::string_view valueText);
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};

// --- Value forms ---
// Doubles: shortest text that reads back to the same bits ("25", "0.1", "-0", "1e-300"), and
// "nan", "-nan", "inf", "-inf".
std::string FormatSnapshotDouble(double value);
std::optional<double> ParseSnapshotDouble(std::string_view text);
// Whole numbers in decimal, within the type's range.
std::optional<std::int64_t> ParseSnapshotInteger(std::string_view text, std::int64_t minimum,
                                                 std::int64_t maximum);
std::optional<std::uint64_t> ParseSnapshotUnsigned(std::string_view text, std::uint64_t maximum);
// "true" / "false".
std::optional<bool> ParseSnapshotBool(std::string_view text);
// Hexadecimal digits, two per byte, lower case when written.
std::string FormatSnapshotHex(std::string_view bytes);
std::optional<std::string> ParseSnapshotHex(std::string_view text);
// Strings in double quotes; \\ \" \n \r \t and \xHH escapes; other bytes as they are (UTF-8).
std::string QuoteSnapshotString(std::string_view text);
std::optional<std::string> UnquoteSnapshotString(std::string_view text);

}  // namespace console
