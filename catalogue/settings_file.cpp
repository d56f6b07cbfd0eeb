// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_file.h"

#include <QStandardPaths>
#include <filesystem>

namespace {

// Used as both organisation and application name, so the file is atomsim/atomsim.conf.
const QString kName = QStringLiteral("atomsim");

// Where QSettings keeps the user's settings of organisation and application "atomsim".
QString UserSettingsPath() {
    // On Linux GenericConfigLocation is usually ~/.config, giving ~/.config/atomsim/atomsim.conf.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + kName +
           '/' + kName + QStringLiteral(".conf");
}

bool RegularFileOrNone(const QString& path) {
    std::error_code error;
    // Any status that is neither missing nor a regular file, including one that cannot be
    // determined, counts as refused.
    const std::filesystem::file_status status =
        std::filesystem::status(std::filesystem::path(path.toStdString()), error);
    return status.type() == std::filesystem::file_type::not_found ||
           status.type() == std::filesystem::file_type::regular;
}

}  // namespace

std::unique_ptr<QSettings> OpenSettingsFile(const QString& settingsFile) {
    // When the path holds a folder, pipe or the like, the settings object gets an empty file name
    // instead of that path, so the path is never opened.
    if (!RegularFileOrNone(settingsFile.isEmpty() ? UserSettingsPath() : settingsFile))
        return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    // This object keeps its file where UserSettingsPath looks.
    if (settingsFile.isEmpty()) return std::make_unique<QSettings>(kName, kName);
    return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
}
