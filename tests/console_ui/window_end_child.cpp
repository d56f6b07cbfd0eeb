// SPDX-License-Identifier: GPL-3.0-or-later
// The console window ended as a student ends it, from the program's own event loop, with trend
// windows open; to be run by trend_restore_test.cpp.
// Usage: window_end_child FOLDER vege|closebox   opens the presets "Reaktor", "Primerkör" and
//        "Villamos", closes "Primerkör", then ends with Vége or the window's close box
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <iostream>

#include "catalogue.h"
#include "main_window.h"
#include "trend_presets.h"
#include "trend_window.h"
#include "trend_windows.h"

namespace {

void OpenPreset(TForm1& form, int nameKey) {
    auto* menu = form.findChild<QMenu*>(QStringLiteral("Trendek1"));
    for (QAction* action : menu->actions())
        if (action->text() == QString::fromStdString(CatalogueText(nameKey))) action->trigger();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: window_end_child FOLDER vege|closebox\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool vege = std::strcmp(argv[2], "vege") == 0;
    QApplication app(argc, argv);

    WindowSettings settings;
    settings.dataFolder = folder.toStdString() + "/";
    settings.settingsFile = folder + "/atomsim.ini";
    settings.sound = false;
    settings.showMessage = [](const QString&, const QString&) {};
    settings.askYesNo = [](const QString&, const QString&) { return true; };
    settings.requestEnd = [] {};
    TForm1 form(settings);
    form.FormActivate();
    form.show();
    for (const int preset : {0, 1, 3}) OpenPreset(form, console::TrendPresets()[preset].nameKey);
    form.Trends().Windows()[1]->close();  // "Primerkör", closed by the student

    QTimer::singleShot(50, &form, [&] {
        if (vege)
            form.findChild<QAction*>(QStringLiteral("Vege1"))->trigger();
        else
            form.windowHandle()->close();  // as the close box asks
    });
    return app.exec();
}
