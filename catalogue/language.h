// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language both programs speak: Hungarian (their own) or English. It picks the message
// catalogue (ZAV.ini or ZAV_en.ini) and the description files (ZAV_0.rtf or ZAV_0_en.rtf).
#include <optional>
#include <string>
#include <string_view>

enum class Language { Hungarian, English };

// The language a locale value names: "hu..." is Hungarian; unset, empty, "C", "C.*" and "POSIX"
// name no language, which is Hungarian as well; anything else is English.
Language LanguageOfLocale(const char* value);

// The language of the environment: the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty decides (LanguageOfLocale); Hungarian when none is.
Language LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);

// "hu" and "en", the codes a setting keeps.
std::string_view LanguageCode(Language language);
// The language of a code; nothing for any other text.
std::optional<Language> LanguageOfCode(std::string_view code);

// The language to start in: the kept setting when it names one, else the environment's.
Language ChooseLanguage(std::string_view setting, const char* lcAll, const char* lcMessages,
                        const char* lang);

// The language the catalogue and the descriptions are read in from now on; Hungarian until set.
void UseLanguage(Language language);
Language CurrentLanguage();

// The lines both programs' --help tell where the language comes from.
std::string LanguageUsageText();

// The file to read for fileName in language: fileName itself in Hungarian; in English the same
// name with "_en" before its extension ("ZAV.ini" -> "ZAV_en.ini", "ZAV_1.Rtf" -> "ZAV_1_en.Rtf").
std::string LocalisedFileName(const std::string& fileName, Language language);
