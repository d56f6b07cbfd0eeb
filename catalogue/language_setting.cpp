// SPDX-License-Identifier: GPL-3.0-or-later
#include "language_setting.h"

#include <cstdlib>

#include "settings_file.h"

namespace {

// A top-level key, outside any INI group.
const QString kKey = QStringLiteral("language");

}  // namespace

QString LoadLanguageSetting(const QString& settingsFile) {
    // Each call opens a fresh QSettings. A missing key gives an empty string.
    return OpenSettingsFile(settingsFile)->value(kKey).toString();
}

void SaveLanguageSetting(const QString& settingsFile, Language language) {
    const std::string_view code = LanguageCode(language);
    // Latin-1 is enough because the table's codes are ASCII.
    OpenSettingsFile(settingsFile)
        ->setValue(kKey, QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
}

Language StartInChosenLanguage(const QString& settingsFile) {
    const Language language =
        ChooseLanguage(LoadLanguageSetting(settingsFile).toStdString(), std::getenv("LC_ALL"),
                       std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    UseLanguage(language);
    return language;
}
