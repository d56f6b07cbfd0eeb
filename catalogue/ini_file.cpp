#include "ini_file.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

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
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);

        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            const std::size_t close = line.rfind(']');
            if (close == std::string_view::npos) continue;  // malformed header: ignored
            ini.sections_.push_back({std::string(Trim(line.substr(1, close - 1))), {}});
            current = &ini.sections_.back();
            continue;
        }
        const std::size_t eq = line.find('=');
        if (current == nullptr || eq == std::string_view::npos) continue;
        current->entries.push_back({std::string(Trim(line.substr(0, eq))),
                                    std::string(Unquote(Trim(line.substr(eq + 1))))});
    }
    return ini;
}

std::optional<IniFile> IniFile::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return FromBuffer(content.str());
}

std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
    for (const Section& s : sections_) {
        if (!EqualIgnoringCase(s.name, section)) continue;
        for (const Entry& e : s.entries) {
            if (EqualIgnoringCase(e.key, key)) return e.value;
        }
        return std::nullopt;  // only the first section of that name counts
    }
    return std::nullopt;
}
