// SPDX-License-Identifier: GPL-3.0-or-later
#include "console_settings.h"

#include "settings_file.h"

// Forwards to OpenSettingsFile; the caller owns the returned settings object.
std::unique_ptr<QSettings> OpenConsoleSettings(const QString& settingsFile) {
    return OpenSettingsFile(settingsFile);
}
