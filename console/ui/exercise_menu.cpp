// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise_menu.h"

#include <QAction>
#include <QFileDialog>
#include <QMenuBar>
#include <utility>

#include "catalogue.h"
#include "catalogue_qstring.h"
#include "console_texts.h"
#include "exercise_panel.h"

// The item is parented to window, so the window deletes it. The dialog's start folder is built
// from ResourceFolder() followed by "exercises".
QAction* CreateExerciseMenuItem(QMenuBar& bar, QAction* before, QWidget& window,
                                std::function<void(const std::string& path)> load) {
    auto* item = new QAction(QCatalogueText(console::texts::kExerciseMenu), &window);
    item->setObjectName(QStringLiteral("Gyakorlat1"));
    bar.insertAction(before, item);
    // The window is both the connection's context and a reference capture, so the connection ends
    // with the window. load is moved into the slot and kept for every trigger.
    QObject::connect(item, &QAction::triggered, &window, [&window, load = std::move(load)] {
        const QString folder = QString::fromStdString(ResourceFolder() + "exercises");
        const QString path =
            QFileDialog::getOpenFileName(&window, QCatalogueText(console::texts::kExerciseCaption),
                                         folder, QCatalogueText(console::texts::kExerciseFilter));
        // A cancelled dialog returns an empty path, and load is then not called.
        if (!path.isEmpty()) load(path.toStdString());
    });
    return item;
}

bool LoadExerciseInWindow(console::ConsoleCore& core, console::ConsoleHost& host,
                          QWidget& exerciseWindow, const std::string& path) {
    // LoadExercise returns an empty string on success. On refusal the text is non-empty, and the
    // core has already shown it through host.
    const bool loaded = core.LoadExercise(path).empty();
    if (loaded) {
        const console::Exercise& exercise = *core.LoadedExercise();
        host.ShowMessage(ExerciseIntroCaption(exercise), ExerciseIntroText(exercise));
    }
    // The redraw runs in both cases so the menu items follow the new state. The exercise window
    // opens only after the intro box has been closed.
    host.Repaint();
    if (loaded) exerciseWindow.show();
    return loaded;
}
