// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's side of exercises: the menu item "Gyakorlat betöltése..." and
// `atomsim --exercise FILE`. The console core loads the file and refuses a bad one; the window
// only asks for the file and shows the title and description.
#include <functional>
#include <string>

#include "console_core.h"
#include "console_host.h"

class QAction;
class QMenuBar;
class QWidget;

// A menu-bar item of window placed before `before`: asks for a .gyak file and passes its path to
// load. Its enabled state follows ConsoleCore::CanLoadExercise() (see ExerciseItemEnabled).
QAction* CreateExerciseMenuItem(QMenuBar& bar, QAction* before, QWidget& window,
                                std::function<void(const std::string& path)> load);
// Loads the exercise at path into core, shows its title and description through host, redraws
// and opens exerciseWindow. False when refused; the refusal has then been shown through host.
bool LoadExerciseInWindow(console::ConsoleCore& core, console::ConsoleHost& host,
                          QWidget& exerciseWindow, const std::string& path);
