// SPDX-License-Identifier: GPL-3.0-or-later
#include "speed_setting.h"

#include "run_control.h"
#include "settings_file.h"

namespace {

const QString kKey = QStringLiteral("ticker/intervalMs");

}  // namespace

int LoadTickIntervalMs(const QString& settingsFile) {
    bool isNumber = false;
    // The value is read as text and then converted, so a missing or non-numeric entry leaves
    // isNumber false.
    const int kept = OpenSettingsFile(settingsFile)->value(kKey).toString().toInt(&isNumber);
    // Falls back to the default both for non-numbers and for numbers IsTickInterval rejects.
    return isNumber && console::IsTickInterval(kept) ? kept : console::kDefaultTickIntervalMs;
}

void SaveTickIntervalMs(const QString& settingsFile, int ms) {
    OpenSettingsFile(settingsFile)->setValue(kKey, ms);
}
