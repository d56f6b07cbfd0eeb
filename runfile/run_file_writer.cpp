// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "cp1250.h"
#include "file_lock.h"
#include "run_file_format.h"

namespace runfile {

namespace {

// Counted in characters, not bytes: a two-byte UTF-8 letter takes one of the three places.
constexpr std::size_t kPrefixCharacters = 3;
// n = 1000 gives "2000", whose last three digits are "000", so the 1000 tries cover every
// three-digit suffix once.
constexpr int kMaxSequenceNumbers = 1000;  // "001" ... "999", "000": every name the search can make

// Whole units of seconds / unitSeconds, 0 for negative or non-numeric input, capped far beyond
// any campaign so the conversion stays defined.
long long WholeUnits(double seconds, double unitSeconds) {
    // The negated test also turns NaN into 0. For example, 93600 s over 86400 truncates 1.083 to 1
    // day.
    const double units = std::trunc(seconds / unitSeconds);
    if (!(units > 0)) return 0;
    return units < 1e15 ? static_cast<long long>(units) : 1'000'000'000'000'000LL;
}

// Length of the UTF-8 character starting at text[pos] when it is well formed, else 0.
std::size_t Utf8Length(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    std::size_t length = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return 0;
    // A sequence cut off by the end of the text counts as malformed.
    if (pos + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        // Each byte after the lead must be a continuation byte (10xxxxxx).
        if ((static_cast<std::uint8_t>(text[pos + i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

// Takes one character already measured by Utf8Length: one byte for ASCII, more for the rest.
bool IsUnsafeInFileName(std::string_view character) {
    if (character.size() == 1) {
        const auto c = static_cast<std::uint8_t>(character[0]);
        if (c < 0x20 || c == 0x7F) return true;
        // These are path separators and the characters Windows file names refuse.
        return std::string_view("/\\<>:\"|?*").find(character[0]) != std::string_view::npos;
    }
    // C1 control characters U+0080..U+009F.
    return character.size() == 2 && static_cast<std::uint8_t>(character[0]) == 0xC2 &&
           static_cast<std::uint8_t>(character[1]) < 0xA0;
}

}  // namespace

// For 93600 s this gives "1 DDD 2 HHH": 93600 s is 1 whole day and 26 whole hours, and 26 % 24 =
// 2. The demand part appears only for a positive demand, so a zero or NaN demand leaves it out.
std::string TimeLine(double elapsedSeconds, double demandMW, std::string_view demandCaption) {
    std::string line(kTimeTag);
    line += ' ';
    line += std::to_string(WholeUnits(elapsedSeconds, 86400));
    line += " DDD ";
    line += std::to_string(WholeUnits(elapsedSeconds, 3600) % 24);
    line += " HHH";
    if (demandMW > 0) {
        line += ' ';
        line += demandCaption;
        line += ": ";
        line += FormatGeneral(demandMW);
        line += " MW";
    }
    return line;
}

std::string MessageLine(std::string_view text) {
    std::string line(kMessageTag);
    line += text;
    return line;
}

std::string ValueLine(std::size_t tagIndex, std::string_view numberText) {
    // A bad index throws std::out_of_range rather than writing an untagged line.
    if (tagIndex >= kValueTags.size()) throw std::out_of_range("no value line with this index");
    std::string line(kValueTags[tagIndex].tag);
    line += numberText;
    return line;
}

std::string ShutdownWarningLine(std::string_view warningText) {
    // A warning without '!' yields an empty string.
    const std::size_t mark = warningText.find('!');
    if (mark == std::string_view::npos) return {};
    return std::string(warningText.substr(0, mark + 1));
}

std::string PenaltyLine(std::size_t counter, long long count) {
    // at() throws std::out_of_range for a counter outside kPenaltyTags.
    return std::string(kPenaltyTags.at(counter)) + std::to_string(count);
}

std::string EnergyLine(long long energyGWh) {
    return std::string(kEnergyTag) + std::to_string(energyGWh);
}

std::string ScoreLine(long long score) {
    return std::string(kScoreTag) + std::to_string(score);
}

std::string SafeNamePrefix(std::string_view operatorName) {
    std::string prefix;
    std::size_t pos = 0;
    // A malformed byte uses up one byte and one of the three places, then becomes '_'. For
    // example, "Ádam" gives "Áda", which is four bytes.
    for (std::size_t taken = 0; taken < kPrefixCharacters && pos < operatorName.size(); ++taken) {
        const std::size_t length = Utf8Length(operatorName, pos);
        const std::string_view character = operatorName.substr(pos, length == 0 ? 1 : length);
        pos += character.size();
        // A leading '.' would hide the file; malformed UTF-8 has no sound file name form.
        const bool unsafe =
            length == 0 || IsUnsafeInFileName(character) || (taken == 0 && character == ".");
        prefix += unsafe ? std::string_view("_") : character;
    }
    return prefix;
}

std::string RunFileCandidate(const std::string& dataFolder, std::string_view operatorName, int n) {
    // For n = 7, "1007" gives "007". A string shorter than three digits, from a negative n, is
    // kept whole.
    const std::string number = std::to_string(1000 + static_cast<long long>(n));
    return dataFolder + SafeNamePrefix(operatorName) + "_zav" +
           number.substr(number.size() >= 3 ? number.size() - 3 : 0) + ".dat";
}

RunFileWriter::~RunFileWriter() {
    Close();
}

bool RunFileWriter::Create(const std::string& dataFolder, std::string_view operatorName) {
    Close();
    writeFailed_ = false;
    for (int n = 1; n <= kMaxSequenceNumbers; ++n) {
        const std::string candidate = RunFileCandidate(dataFolder, operatorName, n);
        // O_EXCL fails with EEXIST when the name exists, even if another process made it a moment
        // earlier, so the search moves on to the next number.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return false;  // missing or read-only folder: no other name will do better
        }
        // Nobody can know the new name yet, so the lock is free.
        (void)TryLockExclusively(fd);
        file_ = ::fdopen(fd, "wb");
        // When fdopen fails, the descriptor is still this code's own to close, and the empty file
        // is removed.
        if (file_ == nullptr) {
            ::close(fd);
            ::unlink(candidate.c_str());
            return false;
        }
        path_ = candidate;
        // True only once the header and the name line are flushed. Otherwise the half-written file
        // is closed and unlinked.
        if (WriteLine(kHeaderLine) && WriteLine(operatorName) && Flush()) return true;
        Close();
        ::unlink(candidate.c_str());
        path_.clear();
        writeFailed_ = false;  // no file was made: nothing is incomplete
        return false;
    }
    return false;
}

bool RunFileWriter::Append(const std::string& path) {
    // Cleared first, so HeldElsewhere describes only this attempt.
    heldElsewhere_ = false;
    // O_NONBLOCK: a pipe put in the file's place must not block the open.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    if (!TryLockExclusively(fd)) {
        ::close(fd);
        heldElsewhere_ = true;
        return false;
    }
    std::FILE* file = ::fdopen(fd, "ab");
    if (file == nullptr) {
        ::close(fd);
        return false;
    }
    // The file open before is closed only after every check on the new one has passed, so a failed
    // Append leaves it as it was.
    Close();
    file_ = file;
    path_ = path;
    writeFailed_ = false;
    return true;
}

void RunFileWriter::Adopt(RunFileWriter& other) {
    if (&other == this) return;
    Close();
    file_ = other.file_;
    path_ = other.path_;
    // durable_ is not taken over, and other keeps its own writeFailed_.
    writeFailed_ = other.writeFailed_;
    other.file_ = nullptr;
    other.path_.clear();
}

std::string EncodedLine(std::string_view utf8Line) {
    std::string bytes = Utf8ToCp1250(utf8Line);
    // One call is one line: a line break inside the text would split it into untagged lines.
    for (char& c : bytes) {
        // The replacement runs on the encoded bytes.
        if (c == '\r' || c == '\n') c = ' ';
    }
    bytes += "\r\n";
    return bytes;
}

bool RunFileWriter::WriteLine(std::string_view utf8Line) {
    if (file_ == nullptr) return false;
    const std::string bytes = EncodedLine(utf8Line);
    // A short count from fwrite is a failure, and the line may then be only partly written.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) return true;
    writeFailed_ = true;
    return false;
}

bool RunFileWriter::Flush() {
    if (file_ == nullptr) return false;
    // fdatasync runs only when durable. A failed fflush or sync sets writeFailed_.
    if (std::fflush(file_) == 0 && (!durable_ || ::fdatasync(::fileno(file_)) == 0)) return true;
    writeFailed_ = true;
    return false;
}

void RunFileWriter::Close() {
    if (file_ == nullptr) return;
    // fclose releases the FILE whether or not it fails, so file_ is cleared in both cases.
    if (std::fclose(file_) != 0) writeFailed_ = true;  // the last buffered lines did not go out
    file_ = nullptr;
}

}  // namespace runfile
