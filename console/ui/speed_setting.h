// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's tick interval, kept between program runs like the zoom choice.
#include <QString>

// The interval (ms) kept in settingsFile (see OpenSettingsFile); the console's own 2000 ms
// when nothing, or an interval the speed menu does not offer, is kept.
int LoadTickIntervalMs(const QString& settingsFile);

// Keeps ms there for the next start.
void SaveTickIntervalMs(const QString& settingsFile, int ms);
