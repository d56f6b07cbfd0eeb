// SPDX-License-Identifier: GPL-3.0-or-later
#include "speed_menu.h"

#include <QAction>
#include <QActionGroup>
#include <utility>

#include "catalogue.h"
#include "speed_setting.h"

namespace {

constexpr int kTextSpeedMenu = 835;

constexpr bool OffersEveryTickInterval() {
    for (std::size_t i = 0; i < kSpeedChoices.size(); ++i)
        if (kSpeedChoices[i].ms != console::kTickIntervalsMs[i]) return false;
    return true;
}
static_assert(OffersEveryTickInterval(), "the menu offers the core's intervals, in order");

}  // namespace

SpeedMenu::SpeedMenu(console::ConsoleCore& core, QString settingsFile, QWidget* parent)
    : QMenu(QString::fromStdString(CatalogueText(kTextSpeedMenu)), parent),
      core_(core),
      settingsFile_(std::move(settingsFile)) {
    setObjectName(QStringLiteral("Sebesseg"));
    auto* group = new QActionGroup(this);
    for (std::size_t i = 0; i < kSpeedChoices.size(); ++i) {
        const SpeedChoice& choice = kSpeedChoices[i];
        QAction* action = addAction(QString::fromStdString(CatalogueText(choice.text)));
        action->setObjectName(QLatin1String(choice.name));
        action->setCheckable(true);
        group->addAction(action);
        const int ms = choice.ms;
        connect(action, &QAction::triggered, this, [this, ms] { Choose(ms); });
        actions_[i] = action;
    }
    core_.SetTickIntervalMs(LoadTickIntervalMs(settingsFile_));
    ShowCurrent();
}

void SpeedMenu::ShowCurrent() {
    for (std::size_t i = 0; i < kSpeedChoices.size(); ++i)
        actions_[i]->setChecked(kSpeedChoices[i].ms == core_.TickIntervalMs());
}

void SpeedMenu::Choose(int ms) {
    if (core_.SetTickIntervalMs(ms)) SaveTickIntervalMs(settingsFile_, ms);
    ShowCurrent();
}
