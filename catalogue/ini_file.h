// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Read-only INI file with profile-string lookup rules: section and key names compare without
// regard to ASCII case, the first matching section and, inside it, the first matching key win,
// values are trimmed and lose one pair of surrounding quotes, lines starting with ';' are comments.
// Bytes are kept as they are (no decoding); any content parses without failing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
  public:
    // Parses the whole content. Every other way in ends here.
    static IniFile FromBuffer(std::string_view content);

    // Largest file FromFile reads; an INI file of this kind is a few hundred kilobytes.
    static constexpr std::size_t kMaxFileBytes = 16u * 1024 * 1024;

    // Reads and parses the file; an unreadable or missing file gives nullopt. Only a regular file
    // of at most kMaxFileBytes is read: a pipe would block and a device may never end. When an
    // existing path is refused for that (or a read fails), refusal, if given, says why.
    static std::optional<IniFile> FromFile(const std::string& path, std::string* refusal = nullptr);

    // Value of key in section, or nullopt when the section or the key is missing.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

  private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    std::vector<Section> sections_;
};
