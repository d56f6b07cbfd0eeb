// SPDX-License-Identifier: GPL-3.0-or-later
#include "language_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "catalogue.h"
#include "language_setting.h"

namespace {

QString Text(int n) {
    return QString::fromStdString(CatalogueText(n));
}

}  // namespace

QString ChooseLanguageForNextStart(const QString& settingsFile, Language language) {
    SaveLanguageSetting(settingsFile, language);
    return Text(kTextLanguageNextStart);
}

QMenu* AddLanguageMenu(QMenuBar& bar, QAction* before, const QString& settingsFile,
                       NoticeBox notice) {
    auto* menu = new QMenu(Text(kTextLanguageMenu), &bar);
    menu->setObjectName(QStringLiteral("Nyelv1"));
    auto* group = new QActionGroup(menu);
    const struct {
        const char* name;
        int text;
        Language language;
    } choices[] = {{"Magyar1", kTextHungarian, Language::Hungarian},
                   {"English1", kTextEnglish, Language::English}};
    for (const auto& choice : choices) {
        QAction* action = menu->addAction(Text(choice.text));
        action->setObjectName(QLatin1String(choice.name));
        action->setCheckable(true);
        action->setChecked(CurrentLanguage() == choice.language);
        group->addAction(action);
        const Language language = choice.language;
        QObject::connect(action, &QAction::triggered, menu, [settingsFile, notice, language] {
            const QString text = ChooseLanguageForNextStart(settingsFile, language);
            if (notice) notice(Text(kTextLanguageMenu), text);
        });
    }
    bar.insertMenu(before, menu);
    return menu;
}
