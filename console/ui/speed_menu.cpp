// SPDX-License-Identifier: GPL-3.0-or-later
#include "speed_menu.h"

#include <QAction>
#include <QActionGroup>
#include <utility>

#include "catalogue.h"
#include "speed_setting.h"

namespace {

constexpr int kTextSpeedMenu = 835;

}  // namespace

// Builds one checkable action per kTickSpeeds entry. The actions share a QActionGroup, so checking
// one unchecks the rest, and actions_[i] always belongs to kTickSpeeds[i].
SpeedMenu::SpeedMenu(console::ConsoleCore& core, QString settingsFile, QWidget* parent)
    : QMenu(QString::fromStdString(CatalogueText(kTextSpeedMenu)), parent),
      core_(core),
      settingsFile_(std::move(settingsFile)) {
    setObjectName(QStringLiteral("Sebesseg"));
    auto* group = new QActionGroup(this);
    for (std::size_t i = 0; i < console::kTickSpeeds.size(); ++i) {
        const console::TickSpeed& choice = console::kTickSpeeds[i];
        QAction* action = addAction(QString::fromStdString(CatalogueText(choice.menuText)));
        action->setObjectName(QString::fromUtf8(choice.menuItem.data(),
                                                static_cast<qsizetype>(choice.menuItem.size())));
        action->setCheckable(true);
        group->addAction(action);
        const int ms = choice.ms;
        // The interval is captured by value, so each item sends its own entry's ms.
        connect(action, &QAction::triggered, this, [this, ms] { Choose(ms); });
        actions_[i] = action;
    }
    // The kept interval reaches the core before the first ShowCurrent; LoadTickIntervalMs already
    // falls back to the default for bad values.
    core_.SetTickIntervalMs(LoadTickIntervalMs(settingsFile_));
    ShowCurrent();
}

// Checks the item whose interval equals the core's current one. Call this after anything that may
// have changed the core's interval.
void SpeedMenu::ShowCurrent() {
    for (std::size_t i = 0; i < console::kTickSpeeds.size(); ++i)
        actions_[i]->setChecked(console::kTickSpeeds[i].ms == core_.TickIntervalMs());
}

void SpeedMenu::Choose(int ms) {
    // The choice is kept in settings only when the core accepts it. The menu is re-synced either
    // way, so a refused choice moves the check back to the core's interval.
    if (core_.SetTickIntervalMs(ms)) SaveTickIntervalMs(settingsFile_, ms);
    ShowCurrent();
}
