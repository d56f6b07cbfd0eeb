// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language choice kept between program runs (both programs share it), and the language a
// program starts in.
#include <QString>

#include "language.h"

// The code kept in settingsFile (an INI file), or in the user's own settings of the programs when
// settingsFile is empty; empty when none is kept.
QString LoadLanguageSetting(const QString& settingsFile);

// Keeps language there for the next start.
void SaveLanguageSetting(const QString& settingsFile, Language language);

// Program start: chooses the language from the setting, else from the environment (LC_ALL,
// LC_MESSAGES, LANG), and reads the catalogue and descriptions in it from now on.
Language StartInChosenLanguage(const QString& settingsFile = {});
