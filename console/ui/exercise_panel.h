// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Gyakorlat" window: a small tool window beside the console that draws the console core's
// ExerciseView (each objective's sentence and live state, the malfunctions in force). It decides
// nothing; the menu item "Gyakorlat céljai" opens it again after it was closed.
#include <QWidget>

#include "exercise_view.h"

class QAction;
class QGridLayout;
class QLabel;
class QMenuBar;

class ExercisePanel : public QWidget {
    Q_OBJECT
  public:
    explicit ExercisePanel(QWidget* owner);

    // Draws view; the rows are made again only when it differs from the one shown.
    void Show(const console::ExerciseView& view);
    const console::ExerciseView& Shown() const { return shown_; }

    // The menu item that opens the window, inserted into menuBar before `before`.
    QAction* CreateMenuItem(QMenuBar& menuBar, QAction* before);

  private:
    void Fill();

    console::ExerciseView shown_;
    bool drawn_ = false;
    QLabel* title_ = nullptr;
    QGridLayout* rows_ = nullptr;
};
