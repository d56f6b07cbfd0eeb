// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslation(QTranslator& translator, const QString& folder) {
    // Looks in folder for "qt_" followed by one of the Hungarian locale's names. Installing only
    // after a successful load leaves Qt unchanged on failure.
    if (!translator.load(QLocale(QLocale::Hungarian), QStringLiteral("qt"), QStringLiteral("_"),
                         folder))
        return false;
    return QCoreApplication::installTranslator(&translator);
}
