// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslation(QTranslator& translator, Language language, const QString& folder) {
    const std::string_view locale = RowOf(language).qtLocale;
    // English has an empty qtLocale, so nothing is loaded.
    if (locale.empty()) return false;
    const QLocale qtLocale(QString::fromUtf8(locale.data(), static_cast<qsizetype>(locale.size())));
    // The translator must stay alive while it is installed; the caller owns it.
    if (!translator.load(qtLocale, QStringLiteral("qt"), QStringLiteral("_"), folder)) return false;
    return QCoreApplication::installTranslator(&translator);
}
