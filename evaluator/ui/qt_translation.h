// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (standard dialogs, message box buttons) in Hungarian.
#include <QLibraryInfo>
#include <QString>

class QTranslator;

// Loads Qt's Hungarian translation from folder into translator and installs it in the running
// application. A translation that is not there is no error: false, and Qt keeps its English.
bool InstallQtTranslation(QTranslator& translator, const QString& folder = QLibraryInfo::path(
                                                       QLibraryInfo::TranslationsPath));
