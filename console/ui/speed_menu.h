// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The menu "Sebesség": the tick intervals the console offers, a check mark on the current one.
// A choice goes to the console core (the ticker reads it before its next wait) and into the
// settings for the next start.
#include <QMenu>
#include <QString>
#include <array>

#include "console_core.h"

class QAction;

struct SpeedChoice {
    int ms;
    int text;  // catalogue number of the menu item
    const char* name;
};

inline constexpr std::array<SpeedChoice, console::kTickIntervalsMs.size()> kSpeedChoices{{
    {250, 836, "Sebesseg025"},
    {500, 837, "Sebesseg05"},
    {1000, 838, "Sebesseg1"},
    {2000, 839, "Sebesseg2"},
    {5000, 840, "Sebesseg5"},
}};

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
    std::array<QAction*, kSpeedChoices.size()> actions_{};
};
