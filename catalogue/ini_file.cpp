// SPDX-License-Identifier: GPL-3.0-or-later
#include "ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// '\n' is not blank because lines are already split on it. Trimming '\r' makes CRLF files parse
// like LF files.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

// Only a matching pair is removed. A lone quote, or mixed quotes such as 'a", stays as it is.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value.remove_prefix(1);
        value.remove_suffix(1);
    }
    return value;
}

}  // namespace

IniFile IniFile::FromBuffer(std::string_view content) {
    IniFile ini;
    Section* current = nullptr;  // keys before the first section header belong nowhere
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        std::string_view line = Trim(content.substr(0, end));
        // A last line without '\n' consumes the rest of the content.
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);

        // Only a whole line starting with ';' (after trimming) is a comment. A ';' inside a value
        // is kept.
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            // rfind takes the last ']', so "[a]b]" names section "a]b" and text after it is
            // dropped. Since index 0 is '[', close is at least 1, and "[]" gives an empty name.
            const std::size_t close = line.rfind(']');
            if (close == std::string_view::npos) continue;  // malformed header: ignored
            // Duplicate section names are stored separately; Value sees only the first.
            ini.sections_.push_back({std::string(Trim(line.substr(1, close - 1))), {}});
            current = &ini.sections_.back();
            continue;
        }
        const std::size_t eq = line.find('=');
        // Lines without '=' are dropped. "=x" is kept, with an empty key.
        if (current == nullptr || eq == std::string_view::npos) continue;
        // The split is at the first '=', so "a=b=c" has value "b=c".
        current->entries.push_back({std::string(Trim(line.substr(0, eq))),
                                    std::string(Unquote(Trim(line.substr(eq + 1))))});
    }
    return ini;
}

// A path that cannot be opened gives nullopt without setting refusal.
std::optional<IniFile> IniFile::FromFile(const std::string& path, std::string* refusal) {
    const auto refuse = [refusal](const char* why) -> std::optional<IniFile> {
        if (refusal != nullptr) *refusal = why;
        return std::nullopt;
    };
    // O_NONBLOCK: opening a pipe must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // fstat on the open descriptor checks the very file that will be read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse("not a regular file");
    }
    // Read one byte past the limit, so that a file that grew since fstat is still caught.
    std::string content;
    // Example: st_size 100 gives a buffer of 101, and reads return 100 and then 0. A st_size of 0,
    // as some special files report, still gives a buffer of 1, so the doubling below can grow it.
    content.resize(static_cast<std::size_t>(info.st_size) < kMaxFileBytes
                       ? static_cast<std::size_t>(info.st_size) + 1
                       : kMaxFileBytes + 1);
    std::size_t size = 0;
    for (;;) {
        if (size == content.size()) {
            // More than kMaxFileBytes bytes have been read, so reading stops.
            if (size > kMaxFileBytes) break;
            content.resize(std::min(2 * size, kMaxFileBytes + 1));
        }
        const ssize_t n = ::read(fd, content.data() + size, content.size() - size);
        // A read interrupted by a signal is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return refuse("read error");
        }
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A file of exactly kMaxFileBytes is accepted.
    if (size > kMaxFileBytes) return refuse("larger than 16 MiB");
    content.resize(size);
    return FromBuffer(content);
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    for (const Section& s : sections_) {
        // Only ASCII letters fold; other bytes must match exactly.
        if (!EqualIgnoringCase(s.name, section)) continue;
        for (const Entry& e : s.entries) {
            if (EqualIgnoringCase(e.key, key)) return e.value;
        }
        return std::nullopt;  // only the first section of that name counts
    }
    return std::nullopt;
}
