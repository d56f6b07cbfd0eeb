// SPDX-License-Identifier: GPL-3.0-or-later
#include "language.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogue.h"

namespace {

// The three values go to LanguageFromEnvironment in this order; nullptr stands for an unset value.
struct EnvironmentCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
};

TEST(LanguageChoice, EnvironmentFirstSetValueDecides) {
    using enum Language;
    // Rows traced: the first non-empty value decides. Values starting "hu", "C", "POSIX" or
    // nothing at all give Hungarian. Any other locale, such as de_DE, gives English. "Hu_HU" gives
    // English because the prefix is matched with case.
    const EnvironmentCase cases[] = {
        {nullptr, nullptr, nullptr, Hungarian},  // nothing set: the programs' own language
        {"", "", "", Hungarian},
        {nullptr, nullptr, "hu_HU.UTF-8", Hungarian},
        {nullptr, nullptr, "hu", Hungarian},
        {nullptr, nullptr, "en_US.UTF-8", English},
        {nullptr, nullptr, "de_DE.UTF-8", English},
        {nullptr, nullptr, "C", Hungarian},
        {nullptr, nullptr, "C.UTF-8", Hungarian},
        {nullptr, nullptr, "POSIX", Hungarian},
        {nullptr, nullptr, "Hu_HU", English},  // case counts, as in locale names
        {nullptr, "en_GB.UTF-8", "hu_HU.UTF-8", English},
        {nullptr, "hu_HU.UTF-8", "en_US.UTF-8", Hungarian},
        {"", "en_GB.UTF-8", "hu_HU.UTF-8", English},  // empty counts as unset
        {"hu_HU.UTF-8", "en_GB.UTF-8", "en_US.UTF-8", Hungarian},
        {"C", "en_GB.UTF-8", "en_US.UTF-8", Hungarian},  // the first set one decides
        {"en_US.UTF-8", "hu_HU.UTF-8", "hu_HU.UTF-8", English},
    };
    for (const EnvironmentCase& c : cases) {
        // The message prints the three inputs, with "-" for null, so a failing row can be
        // identified.
        EXPECT_EQ(LanguageFromEnvironment(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
            << (c.lang ? c.lang : "-");
    }
}

// A kept code of "en" or "hu" overrides the environment. An empty or unknown code ("fr", or "EN"
// with its upper case) counts as unset, so the environment decides; with nothing set that is
// Hungarian.
TEST(LanguageChoice, KeptSettingWinsOverTheEnvironment) {
    using enum Language;
    EXPECT_EQ(ChooseLanguage("en", nullptr, nullptr, "hu_HU.UTF-8"), English);
    EXPECT_EQ(ChooseLanguage("hu", "en_US.UTF-8", nullptr, nullptr), Hungarian);
    EXPECT_EQ(ChooseLanguage("", nullptr, nullptr, "en_US.UTF-8"), English);
    EXPECT_EQ(ChooseLanguage("fr", nullptr, nullptr, "en_US.UTF-8"), English);  // unknown: unset
    EXPECT_EQ(ChooseLanguage("EN", nullptr, nullptr, nullptr), Hungarian);
    // Turning a language into its code and back must give the same language.
    for (Language language : {Hungarian, English})
        EXPECT_EQ(LanguageOfCode(LanguageCode(language)), language);
}

// For English, "_en" goes before the last extension, whose case is kept. A name with no extension
// gets the suffix at its end. The dot in the folder name "dir.d" does not count as an extension.
// Hungarian leaves every name unchanged.
TEST(LanguageChoice, EnglishFileNamesCarryTheirSuffixBeforeTheExtension) {
    const struct {
        const char* name;
        const char* english;
    } cases[] = {{"ZAV.ini", "ZAV_en.ini"},
                 {"ZAV_0.rtf", "ZAV_0_en.rtf"},
                 {"ZAV_1.Rtf", "ZAV_1_en.Rtf"},
                 {"dir.d/README", "dir.d/README_en"},
                 {"README", "README_en"}};
    for (const auto& c : cases) {
        EXPECT_EQ(LocalisedFileName(c.name, Language::English), c.english);
        EXPECT_EQ(LocalisedFileName(c.name, Language::Hungarian), c.name);
    }
}

// The shipped catalogues lie beside the test programs, as beside the real ones.
TEST(LanguageChoice, CatalogueFollowsTheLanguageInUse) {
    // The empty path selects the catalogues shipped beside the program; switching language then
    // changes what entry 9 reads.
    UseCatalogueFile("");
    UseLanguage(Language::English);
    EXPECT_EQ(CatalogueText(9), "&New");
    UseLanguage(Language::Hungarian);
    EXPECT_EQ(CatalogueText(9), "&Új");
}

}  // namespace

// A row of the languages table is all a language needs to be chosen by code, locale and file.
TEST(LanguageChoice, EveryRowIsFoundByItsCodeLocaleAndFileSuffix) {
    // The home language's suffix is empty, which is why its file names stay as given.
    EXPECT_TRUE(RowOf(kHomeLanguage).fileSuffix.empty());
    for (const LanguageRow& row : kLanguages) {
        EXPECT_EQ(LanguageOfCode(row.code), row.language) << row.code;
        EXPECT_EQ(LanguageCode(row.language), row.code);
        // Each non-empty prefix is made into a full locale name with the made-up region "_XX", so
        // only prefix matching decides the result.
        for (const std::string_view prefix : row.localePrefixes) {
            if (prefix.empty()) continue;
            const std::string locale = std::string(prefix) + "_XX.UTF-8";
            EXPECT_EQ(LanguageOfLocale(locale.c_str()), row.language) << locale;
        }
        // The expected name is built from the row's own suffix, placed before ".ini".
        EXPECT_EQ(LocalisedFileName("ZAV.ini", row.language),
                  "ZAV" + std::string(row.fileSuffix) + ".ini");
    }
}
