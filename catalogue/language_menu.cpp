// SPDX-License-Identifier: GPL-3.0-or-later
#include "language_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "catalogue.h"
#include "catalogue_qstring.h"
#include "language_setting.h"

// Only the setting changes. CurrentLanguage stays as it is, so the running program keeps speaking
// its language.
QString ChooseLanguageForNextStart(const QString& settingsFile, Language language) {
    SaveLanguageSetting(settingsFile, language);
    return QCatalogueText(kTextLanguageNextStart);
}

QMenu* AddLanguageMenu(QMenuBar& bar, QAction* before, const QString& settingsFile,
                       NoticeBox notice) {
    auto* menu = new QMenu(QCatalogueText(kTextLanguageMenu), &bar);
    menu->setObjectName(QStringLiteral("Nyelv1"));
    // The group makes the checkable items exclusive. It is parented to the menu and goes away with
    // it.
    auto* group = new QActionGroup(menu);
    for (const LanguageRow& choice : kLanguages) {
        QAction* action = menu->addAction(QCatalogueText(choice.menuText));
        // The name is a string_view, so its length is passed explicitly instead of relying on a
        // terminating null.
        action->setObjectName(QString::fromUtf8(choice.menuItem.data(),
                                                static_cast<qsizetype>(choice.menuItem.size())));
        action->setCheckable(true);
        action->setChecked(CurrentLanguage() == choice.language);
        group->addAction(action);
        const Language language = choice.language;
        // The lambda holds copies of settingsFile, notice and language. With menu as context, the
        // connection ends when the menu is destroyed.
        QObject::connect(action, &QAction::triggered, menu, [settingsFile, notice, language] {
            const QString text = ChooseLanguageForNextStart(settingsFile, language);
            // An empty NoticeBox still saves the choice and just shows nothing.
            if (notice) notice(QCatalogueText(kTextLanguageMenu), text);
        });
    }
    bar.insertMenu(before, menu);
    return menu;
}
