// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's "Információ" menu and the windows it opens: the reactivity balance.
#include <QObject>
#include <QPointer>

#include "plant_model.h"

class QMenu;
class QWidget;
class ReactivityWindow;

class InformationMenu : public QObject {
    Q_OBJECT
  public:
    // Windows over model (which must outlive them); owner is the console's main window.
    InformationMenu(const PlantModel& model, QWidget* owner);

    QMenu* CreateMenu(QWidget* parent);
    // Opens the reactivity balance, or raises it when it is open.
    ReactivityWindow* OpenReactivityBalance();
    // The open windows show the model as it is now (after each tick).
    void Redraw();
    // The balance window while it is open.
    ReactivityWindow* Balance() const;

  private:
    const PlantModel& model_;
    QWidget* owner_;
    QPointer<ReactivityWindow> balance_;
};
