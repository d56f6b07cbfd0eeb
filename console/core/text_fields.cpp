// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_fields.h"

#include <exception>

namespace console {

bool IsBlank(char c) {
    // CR counts as blank, so a line ending in CR LF trims like one ending in LF.
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Runs of blanks separate words; leading or trailing blanks add no empty word, and an empty line
// gives an empty vector.
std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

StreamRead ReadBounded(std::istream& in, std::string& text, std::size_t maxBytes) {
    char chunk[64 * 1024];
    try {
        // The last short read sets failbit but still reports its bytes through gcount, so they are
        // appended before the loop ends.
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            text.append(chunk, static_cast<std::size_t>(in.gcount()));
            // Checked after each chunk, so text may hold up to one chunk past maxBytes when
            // TooLarge is returned.
            if (text.size() > maxBytes) return StreamRead::TooLarge;
        }
    } catch (const std::exception&) {
        return StreamRead::Unreadable;
    }
    // Reaching end of file sets eof and fail, which is normal; only badbit counts as unreadable.
    return in.bad() ? StreamRead::Unreadable : StreamRead::Ok;
}

}  // namespace console
