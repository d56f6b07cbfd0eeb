// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's zoom choice, kept between program runs: the panel fits the window (the default)
// or keeps its design size.
#include <QString>

enum class ZoomMode { Fit, Original };

// The choice kept in settingsFile (an INI file), or in the user's own settings of the program
// when settingsFile is empty. Fit when nothing (or nothing known) is kept.
ZoomMode LoadZoomMode(const QString& settingsFile);

// Keeps mode there for the next start.
void SaveZoomMode(const QString& settingsFile, ZoomMode mode);
