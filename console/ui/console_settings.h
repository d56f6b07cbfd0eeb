// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the console keeps its choices between program runs.
#include <QSettings>
#include <QString>
#include <memory>

// settingsFile (an INI file), or the user's own settings of the program when it is empty.
std::unique_ptr<QSettings> OpenConsoleSettings(const QString& settingsFile);
