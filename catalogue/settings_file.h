// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings both windowed programs keep between runs, opened only when they are a regular
// file: a pipe or a device in their place would block the open (and with it the program, even
// for --help) or never end.
#include <QSettings>
#include <QString>
#include <memory>

// settingsFile (an INI file), or the user's own settings of the programs
// (~/.config/atomsim/atomsim.conf) when it is empty. When the file is there but is no regular
// file, settings that read nothing and keep nothing.
std::unique_ptr<QSettings> OpenSettingsFile(const QString& settingsFile);
