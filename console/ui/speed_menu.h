// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The menu "Sebesség": the tick speeds the console offers (console::kTickSpeeds), a check mark on
// the current one.
// A choice goes to the console core (the ticker reads it before its next wait) and into the
// settings for the next start.
#include <QMenu>
#include <QString>
#include <array>

#include "console_core.h"

class QAction;

class SpeedMenu : public QMenu {
  public:
    // Applies the interval kept in settingsFile to core at once.
    SpeedMenu(console::ConsoleCore& core, QString settingsFile, QWidget* parent);

    // The core's interval changed (or may have: a resumed snapshot brings its own).
    void ShowCurrent();
    // A menu item chosen.
    void Choose(int ms);

  private:
    console::ConsoleCore& core_;
    QString settingsFile_;
    std::array<QAction*, console::kTickSpeeds.size()> actions_{};
};
