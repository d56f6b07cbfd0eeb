// SPDX-License-Identifier: GPL-3.0-or-later
#include "zoom_setting.h"

#include "settings_file.h"

namespace {

// In the INI file this is the key zoom in the group panel.
const QString kKey = QStringLiteral("panel/zoom");
const QString kFit = QStringLiteral("fit");
const QString kOriginal = QStringLiteral("original");

}  // namespace

ZoomMode LoadZoomMode(const QString& settingsFile) {
    const QString kept = OpenSettingsFile(settingsFile)->value(kKey).toString();
    // Only the exact text "original" gives Original; a missing value or any other text gives Fit.
    return kept == kOriginal ? ZoomMode::Original : ZoomMode::Fit;
}

void SaveZoomMode(const QString& settingsFile, ZoomMode mode) {
    // The mode is stored as a word rather than the enum's number, matching what LoadZoomMode
    // compares against.
    OpenSettingsFile(settingsFile)->setValue(kKey, mode == ZoomMode::Original ? kOriginal : kFit);
}
