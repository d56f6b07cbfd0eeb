// SPDX-License-Identifier: GPL-3.0-or-later
// Sections, `key = value` lines and the value forms of a snapshot file.
#include "snapshot_text.h"

#include <charconv>
#include <istream>
#include <system_error>

#include "number_text.h"
#include "text_fields.h"

namespace console {

namespace {

// Names take ASCII letters, digits, underscore and dot only; a blank or a bracket inside a name
// makes the line a syntax error.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.';
}

// An empty name is refused, so "[]" and a line starting with '=' are syntax errors.
bool IsName(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (!IsNameCharacter(c)) return false;
    return true;
}

// Returns -1 for anything but a hex digit; either case is read, though only lower case is written.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Indexed by a nibble, 0 to 15.
constexpr char kHexDigits[] = "0123456789abcdef";

// Reads the whole stream, at most kMaxSnapshotBytes.
std::optional<SnapshotError> ReadAll(std::istream& in, std::string& text) {
    // Unreadable breaks out to the return after the switch, which also covers any other value.
    switch (ReadBounded(in, text, kMaxSnapshotBytes)) {
        case StreamRead::Ok:
            return std::nullopt;
        case StreamRead::TooLarge:
            return SnapshotError{0, SnapshotProblem::TooLarge, ""};
        case StreamRead::Unreadable:
            break;
    }
    return SnapshotError{0, SnapshotProblem::Unreadable, ""};
}

}  // namespace

std::string SnapshotSubject(std::string_view section, std::string_view key) {
    std::string subject = "[";
    subject += section;
    subject += ']';
    if (!key.empty()) {
        subject += ' ';
        subject += key;
    }
    return subject;
}

std::optional<SnapshotError> ParseSnapshotText(std::istream& in, SnapshotDocument& document) {
    // Cleared first; after an error the document holds what was parsed before the failing line.
    document = {};
    std::string text;
    if (auto error = ReadAll(in, text)) return error;
    std::string_view rest(text);
    // The byte order mark is dropped only at the very start of the text.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // UTF-8 mark

    SnapshotSection* section = nullptr;
    // Every physical line is counted, blank and comment ones included, so errors name the line as
    // it is in the file.
    for (int lineNumber = 1; !rest.empty(); ++lineNumber) {
        const std::size_t end = rest.find('\n');
        std::string_view raw = rest.substr(0, end);
        // A last line without LF takes the rest of the text; a final LF leaves rest empty, so no
        // extra empty line is counted.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Only one CR is dropped, the one of a CR LF ending.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        // A carriage return is written only before a line feed (texts escape theirs): one
        // inside a line means line ends this reader does not take, such as CR alone.
        if (raw.find('\r') != std::string_view::npos)
            return SnapshotError{lineNumber, SnapshotProblem::Syntax, ""};
        const std::string_view line = Trimmed(raw);
        // A comment needs '#' as its first non-blank character; a '#' after '=' stays part of the
        // value.
        if (line.empty() || line.front() == '#') continue;

        if (line.front() == '[') {
            // "[" alone or a header without a closing ']' is a syntax error.
            if (line.size() < 2 || line.back() != ']')
                return SnapshotError{lineNumber, SnapshotProblem::Syntax, ""};
            const std::string_view name = line.substr(1, line.size() - 2);
            if (!IsName(name)) return SnapshotError{lineNumber, SnapshotProblem::Syntax, ""};
            // try_emplace both inserts and detects a repeat: a second "[name]" is refused as
            // Duplicate.
            const auto [it, added] = document.sections.try_emplace(std::string(name));
            if (!added)
                return SnapshotError{lineNumber, SnapshotProblem::Duplicate, SnapshotSubject(name)};
            // Pointers to std::map elements stay valid when later sections are inserted.
            section = &it->second;
            section->line = lineNumber;
            continue;
        }
        const std::size_t equals = line.find('=');
        // A `key = value` line before any section header has nowhere to go and is a syntax error.
        if (equals == std::string_view::npos || section == nullptr)
            return SnapshotError{lineNumber, SnapshotProblem::Syntax, ""};
        // Split at the first '=', so a value may itself contain '='; both key and value are
        // trimmed.
        const std::string_view key = Trimmed(line.substr(0, equals));
        if (!IsName(key)) return SnapshotError{lineNumber, SnapshotProblem::Syntax, ""};
        const auto [it, added] = section->entries.try_emplace(
            std::string(key),
            SnapshotEntry{std::string(Trimmed(line.substr(equals + 1))), lineNumber});
        // A repeated key is refused with the bare key as subject.
        if (!added) return SnapshotError{lineNumber, SnapshotProblem::Duplicate, std::string(key)};
    }
    return std::nullopt;
}

void SnapshotTextWriter::Comment(std::string_view text) {
    text_ += "# ";
    text_ += text;
    text_ += '\n';
}

void SnapshotTextWriter::Section(std::string_view name) {
    // A blank line goes before every section header but the first.
    if (!text_.empty()) text_ += '\n';
    text_ += '[';
    text_ += name;
    text_ += "]\n";
}

// No checks: key and valueText are written as given, and the reader trims the blanks around " = ".
void SnapshotTextWriter::Put(std::string_view key, std::string_view valueText) {
    text_ += key;
    text_ += " = ";
    text_ += valueText;
    text_ += '\n';
}

std::string FormatSnapshotDouble(double value) {
    return numbertext::Shortest(value);
}

std::optional<double> ParseSnapshotDouble(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = numbertext::Parse(text.data(), end, value);
    // The whole text must be consumed: "1.5x" is refused, and so is empty text.
    if (text.empty() || error != std::errc() || rest != end) return std::nullopt;
    return value;
}

std::optional<std::int64_t> ParseSnapshotInteger(std::string_view text, std::int64_t minimum,
                                                 std::int64_t maximum) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a leading '-' but no '+' or blanks, so "+5" and " 5" are refused; an
    // overflow sets error.
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || rest != end || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> ParseSnapshotUnsigned(std::string_view text, std::uint64_t maximum) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // The unsigned from_chars refuses a leading '-'.
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || rest != end || value > maximum) return std::nullopt;
    return value;
}

std::optional<bool> ParseSnapshotBool(std::string_view text) {
    // Only exact lower-case words are taken; "True" is refused.
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::string FormatSnapshotHex(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // High nibble first: byte 171 is written "ab".
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 15];
    }
    return text;
}

std::optional<std::string> ParseSnapshotHex(std::string_view text) {
    // An odd number of digits is refused; empty text gives an empty string.
    if (text.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes += static_cast<char>(high * 16 + low);
    }
    return bytes;
}

std::string QuoteSnapshotString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x80 and above fall to the default branch and are copied unchanged, so UTF-8
        // passes through.
        switch (c) {
            case '\\':
                quoted += "\\\\";
                break;
            case '"':
                quoted += "\\\"";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                // Other control bytes and DEL become \xHH: byte 1 is written "\x01".
                if (byte < 0x20 || byte == 0x7F) {
                    quoted += "\\x";
                    quoted += kHexDigits[byte >> 4];
                    quoted += kHexDigits[byte & 15];
                } else {
                    quoted += c;
                }
        }
    }
    quoted += '"';
    return quoted;
}

std::optional<std::string> UnquoteSnapshotString(std::string_view text) {
    // A lone `"` has size 1 and is refused along with text missing either quote.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
    text = text.substr(1, text.size() - 2);
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An unescaped quote inside the quotes is refused, so each string has only one accepted
        // quoted form.
        if (c == '"') return std::nullopt;
        if (c != '\\') {
            plain += c;
            continue;
        }
        // A backslash as the last character inside the quotes is refused.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\':
                plain += '\\';
                break;
            case '"':
                plain += '"';
                break;
            case 'n':
                plain += '\n';
                break;
            case 'r':
                plain += '\r';
                break;
            case 't':
                plain += '\t';
                break;
            case 'x': {
                // Two hex digits must follow 'x': for `\x4`, i is 1 and size 3, 3 - 1 = 2 < 3,
                // refused.
                if (text.size() - i < 3) return std::nullopt;
                const int high = HexDigit(text[i + 1]);
                const int low = HexDigit(text[i + 2]);
                if (high < 0 || low < 0) return std::nullopt;
                plain += static_cast<char>(high * 16 + low);
                // Skips the two digits; the loop's ++i then moves past the second.
                i += 2;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return plain;
}

}  // namespace console
