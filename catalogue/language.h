// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language both programs speak: Hungarian (their own) or English. It picks the message
// catalogue (ZAV.ini or ZAV_en.ini) and the description files (ZAV_0.rtf or ZAV_0_en.rtf).
#include <array>
#include <optional>
#include <string>
#include <string_view>

enum class Language { Hungarian, English };

// Everything that differs between the languages, one row each; a further language is a further
// row, its catalogue ZAV<suffix>.ini and its description files.
struct LanguageRow {
    Language language;
    std::string_view code;        // as a setting keeps it and exercise keys carry it: "en"
    std::string_view fileSuffix;  // before a file's extension: "ZAV" "_en" ".ini"
    std::string_view menuItem;    // component name of its item in the "Nyelv / Language" menu
    int menuText;                 // catalogue number of that item's text
    int csvText;                  // catalogue number of the grade table's CSV in its number format
    std::string_view qtLocale;    // Qt's own translation to install ("hu"); empty: Qt's English
    std::array<std::string_view, 2> localePrefixes;  // locale values naming it; empty = unused
    char decimalMark;                                // in charts and CSV cells
};

// clang-format off
inline constexpr std::array<LanguageRow, 2> kLanguages = {{
    {Language::Hungarian, "hu", "",    "Magyar1",  861, 1352, "hu", {"hu", ""}, ','},
    {Language::English,   "en", "_en", "English1", 862, 1353, "",   {"en", ""}, '.'},
}};
// clang-format on

// The programs' own language: without a setting or a locale naming another, and for the C and
// POSIX locales.
inline constexpr Language kHomeLanguage = Language::Hungarian;
// The language of any locale that names none of the table's languages.
inline constexpr Language kOtherLocalesLanguage = Language::English;

// The row of language.
const LanguageRow& RowOf(Language language);

// The language a locale value names: the row whose prefix starts it ("hu..." is Hungarian); unset,
// empty, "C", "C.*" and "POSIX" name no language, which is the home language; anything else is
// kOtherLocalesLanguage.
Language LanguageOfLocale(const char* value);

// The language of the environment: the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty decides (LanguageOfLocale); Hungarian when none is.
Language LanguageFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);

// "hu" and "en", the codes a setting keeps (the table's codes).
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

// The file to read for fileName in language: the name with the language's file suffix before its
// extension (none in Hungarian) ("ZAV.ini" -> "ZAV_en.ini", "ZAV_1.Rtf" -> "ZAV_1_en.Rtf").
std::string LocalisedFileName(const std::string& fileName, Language language);
