// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tells Hungarian text from English text: by the accented letters only Hungarian uses of the two,
// and by a few common words of either language.
#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace language_test {

// The words of a UTF-8 text, ASCII letters lowered; any other byte separates words unless it is
// part of a multi-byte character.
inline std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words(1);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalpha(byte) || byte >= 0x80) {
            words.back() += static_cast<char>(std::tolower(byte));
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

inline bool HasWord(std::string_view text, const std::vector<std::string_view>& list) {
    for (const std::string& word : Words(text))
        if (std::find(list.begin(), list.end(), word) != list.end()) return true;
    return false;
}

// True when text has an accented Hungarian letter or a common Hungarian word.
inline bool LooksHungarian(std::string_view text) {
    static const std::array<std::string_view, 18> kLetters = {
        "á", "é", "í", "ó", "ö", "ő", "ú", "ü", "ű", "Á", "É", "Í", "Ó", "Ö", "Ő", "Ú", "Ü", "Ű"};
    for (std::string_view letter : kLetters)
        if (text.find(letter) != std::string_view::npos) return true;
    return HasWord(text, {"az", "egy", "nem", "igen", "vagy", "nincs", "van", "ki", "meg", "csak",
                          "teszt", "kontroll", "rud", "primer", "szekunder", "tercier", "vissza"});
}

// True when text has a common English word.
inline bool LooksEnglish(std::string_view text) {
    return HasWord(text,
                   {"the",   "and",     "of",    "to",     "file",  "open", "cancel",  "yes",
                    "no",    "window",  "print", "close",  "save",  "help", "about",   "exit",
                    "error", "warning", "enter", "dialog", "login", "tile", "cascade", "filename"});
}

}  // namespace language_test
