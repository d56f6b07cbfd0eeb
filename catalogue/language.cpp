// SPDX-License-Identifier: GPL-3.0-or-later
#include "language.h"

#include <atomic>
#include <cstring>

namespace {

std::atomic<Language> current{Language::Hungarian};

bool Set(const char* value) {
    return value != nullptr && *value != '\0';
}

}  // namespace

Language LanguageOfLocale(const char* value) {
    if (!Set(value)) return Language::Hungarian;
    const std::string_view text(value);
    if (text.starts_with("hu")) return Language::Hungarian;
    if (text == "C" || text.starts_with("C.") || text == "POSIX") return Language::Hungarian;
    return Language::English;
}

Language LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang})
        if (Set(value)) return LanguageOfLocale(value);
    return Language::Hungarian;
}

std::string_view LanguageCode(Language language) {
    return language == Language::English ? "en" : "hu";
}

std::optional<Language> LanguageOfCode(std::string_view code) {
    if (code == "hu") return Language::Hungarian;
    if (code == "en") return Language::English;
    return std::nullopt;
}

Language ChooseLanguage(std::string_view setting, const char* lcAll, const char* lcMessages,
                        const char* lang) {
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
    if (language == Language::Hungarian) return fileName;
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return fileName + "_en";
    return fileName.substr(0, dot) + "_en" + fileName.substr(dot);
}
