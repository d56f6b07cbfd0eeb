// SPDX-License-Identifier: GPL-3.0-or-later
#include "language.h"

#include <atomic>
#include <cstring>

namespace {

// Atomic, so a read from another thread sees a whole value.
std::atomic<Language> current{kHomeLanguage};

bool Set(const char* value) {
    return value != nullptr && *value != '\0';
}

}  // namespace

const LanguageRow& RowOf(Language language) {
    for (const LanguageRow& row : kLanguages)
        if (row.language == language) return row;
    // Every enumerator has a row, so this return is only a guard.
    return kLanguages.front();
}

Language LanguageOfLocale(const char* value) {
    if (!Set(value)) return kHomeLanguage;
    const std::string_view text(value);
    for (const LanguageRow& row : kLanguages)
        for (const std::string_view prefix : row.localePrefixes)
            if (!prefix.empty() && text.starts_with(prefix)) return row.language;
    if (text == "C" || text.starts_with("C.") || text == "POSIX") return kHomeLanguage;
    return kOtherLocalesLanguage;
}

Language LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first set value decides even when it names no language. LC_ALL="de_DE" gives English
    // even with LANG="hu_HU".
    for (const char* value : {lcAll, lcMessages, lang})
        if (Set(value)) return LanguageOfLocale(value);
    return kHomeLanguage;
}

std::string_view LanguageCode(Language language) {
    return RowOf(language).code;
}

std::optional<Language> LanguageOfCode(std::string_view code) {
    for (const LanguageRow& row : kLanguages)
        if (row.code == code) return row.language;
    return std::nullopt;
}

Language ChooseLanguage(std::string_view setting, const char* lcAll, const char* lcMessages,
                        const char* lang) {
    // An empty or unknown setting falls back to the environment. Codes compare exactly, so "EN" is
    // not a code.
    if (const std::optional<Language> kept = LanguageOfCode(setting)) return *kept;
    return LanguageFromEnvironment(lcAll, lcMessages, lang);
}

void UseLanguage(Language language) {
    current = language;
}

Language CurrentLanguage() {
    return current;
}

std::string LanguageUsageText() {
    return "Language: the one chosen in the menu \"Nyelv / Language\" (from the next start on);\n"
           "else LC_ALL, LC_MESSAGES or LANG (the first set): hu* (or C, POSIX, unset) is\n"
           "Hungarian, anything else English.\n";
}

std::string LocalisedFileName(const std::string& fileName, Language language) {
    const std::string suffix(RowOf(language).fileSuffix);
    if (suffix.empty()) return fileName;
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.rfind('/');
    // A dot in a directory part does not count: "./ZAV" has its dot before the slash, so it
    // becomes "./ZAV_en".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return fileName + suffix;
    return fileName.substr(0, dot) + suffix + fileName.substr(dot);
}
