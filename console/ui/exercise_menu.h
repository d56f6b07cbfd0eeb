// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window's side of exercises: the menu item "Gyakorlat betöltése..." and
// `atomsim --exercise FILE`. The console core loads the file and refuses a bad one; the window
// only asks for the file and shows the title and description.
#include <string>

class QAction;
class TForm1;

// A menu-bar item placed before `before`: asks for a .gyak file and loads it. Its enabled state
// follows ConsoleCore::CanLoadExercise() (see ExerciseItemEnabled).
QAction* CreateExerciseMenuItem(TForm1& form, QAction* before);
// Loads the exercise at path and shows its title and description. False when refused; the
// refusal has then been shown in a box.
bool LoadExerciseInWindow(TForm1& form, const std::string& path);
