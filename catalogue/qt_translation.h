// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (standard dialogs, message box buttons) in the language both programs speak.
#include <QLibraryInfo>
#include <QString>

#include "language.h"

class QTranslator;

// Loads Qt's translation for language (its row's qtLocale) from folder into translator and
// installs it in the running application. A language Qt speaks untranslated (empty qtLocale) or a
// translation that is not there is no error: false, and Qt keeps its English.
bool InstallQtTranslation(
    QTranslator& translator, Language language,
    const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
