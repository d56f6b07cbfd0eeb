#include "console_settings.h"

std::unique_ptr<QSettings> OpenConsoleSettings(const QString& settingsFile) {
    if (settingsFile.isEmpty())
        return std::make_unique<QSettings>(QStringLiteral("atomsim"), QStringLiteral("atomsim"));
    return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
}
