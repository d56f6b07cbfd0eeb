#include "language_setting.h"

#include <QSettings>
#include <cstdlib>
#include <memory>

namespace {

const QString kKey = QStringLiteral("language");

std::unique_ptr<QSettings> OpenSettings(const QString& settingsFile) {
    if (settingsFile.isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("atomsim"), QStringLiteral("atomsim"));
    return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
}

}  // namespace

QString LoadLanguageSetting(const QString& settingsFile) {
    return OpenSettings(settingsFile)->value(kKey).toString();
}

void SaveLanguageSetting(const QString& settingsFile, Language language) {
    const std::string_view code = LanguageCode(language);
    OpenSettings(settingsFile)
        ->setValue(kKey, QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
}

Language StartInChosenLanguage(const QString& settingsFile) {
    const Language language =
        ChooseLanguage(LoadLanguageSetting(settingsFile).toStdString(), std::getenv("LC_ALL"),
                       std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    UseLanguage(language);
    return language;
}
