// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_filter.h"

#include <vector>

namespace evalcore {

std::string DialogFilter(std::string_view pipeSeparated) {
    std::vector<std::string_view> parts;
    // Splits at every '|', keeping empty parts: "a||b" gives three parts, and a trailing bar gives
    // an empty last part.
    for (std::size_t start = 0;;) {
        const std::size_t bar = pipeSeparated.find('|', start);
        parts.push_back(pipeSeparated.substr(start, bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    std::string filter;
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        const std::string_view description = parts[i];
        // An empty or missing pattern becomes "*".
        const bool hasPattern = i + 1 < parts.size() && !parts[i + 1].empty();
        std::string pattern(hasPattern ? parts[i + 1] : std::string_view("*"));
        for (char& c : pattern) {
            if (c == ';') c = ' ';  // several patterns: Qt separates them by blanks
        }
        // Skips only the empty part after a trailing bar: "Text|*.txt|" gives parts Text, *.txt
        // and ""; the third is empty and last, so it adds no filter.
        if (description.empty() && i + 1 >= parts.size()) continue;
        if (!filter.empty()) filter += ";;";
        filter += description;
        // A description that already has a '(' is assumed to show its pattern.
        if (description.find('(') == std::string_view::npos) filter += " (" + pattern + ")";
    }
    return filter;
}

}  // namespace evalcore
