// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise_menu.h"

#include <QAction>
#include <QFileDialog>
#include <QMenuBar>

#include "catalogue.h"
#include "catalogue_qstring.h"
#include "console_texts.h"
#include "exercise_panel.h"
#include "main_window.h"

QAction* CreateExerciseMenuItem(TForm1& form, QAction* before) {
    auto* item = new QAction(QCatalogueText(console::texts::kExerciseMenu), &form);
    item->setObjectName(QStringLiteral("Gyakorlat1"));
    form.menuBar()->insertAction(before, item);
    QObject::connect(item, &QAction::triggered, &form, [&form] {
        const QString folder = QString::fromStdString(ResourceFolder() + "exercises");
        const QString path =
            QFileDialog::getOpenFileName(&form, QCatalogueText(console::texts::kExerciseCaption),
                                         folder, QCatalogueText(console::texts::kExerciseFilter));
        if (!path.isEmpty()) LoadExerciseInWindow(form, path.toStdString());
    });
    return item;
}

bool LoadExerciseInWindow(TForm1& form, const std::string& path) {
    console::ConsoleCore& core = form.Core();
    const bool loaded = core.LoadExercise(path).empty();
    if (loaded) {
        const console::Exercise& exercise = *core.LoadedExercise();
        form.ShowMessage(ExerciseIntroCaption(exercise), ExerciseIntroText(exercise));
    }
    form.DrawPanel();
    if (loaded) form.ExerciseWindow().show();
    return loaded;
}
