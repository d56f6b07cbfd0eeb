// SPDX-License-Identifier: GPL-3.0-or-later
// The console window in a recorded run, to be killed by window_crash_test.cpp.
// Usage: window_crash_child FOLDER between N   after N ticks at 0,25 s the ticker slows to 5 s
//                                              and FOLDER/ready appears: kill it then
//        window_crash_child FOLDER sound K     kills itself (SIGKILL) inside the K-th tick, at
//                                              its sound, with the tick's record half written
#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "main_window.h"

namespace {

class KilledWindow : public TForm1 {
  public:
    using TForm1::TForm1;
    int killAtSound = 0;
    void PlaySound(const std::string&) override {
        if (--killAtSound == 0) std::raise(SIGKILL);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: window_crash_child FOLDER between|sound COUNT\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool between = std::strcmp(argv[2], "between") == 0;
    const int count = std::atoi(argv[3]);
    QApplication app(argc, argv);

    WindowSettings settings;
    settings.dataFolder = folder.toStdString() + "/";
    settings.settingsFile = folder + "/atomsim.ini";
    settings.showMessage = [](const QString&, const QString& text) {
        std::cerr << "box: " << text.toStdString() << "\n";
    };
    settings.askYesNo = [](const QString&, const QString&) { return true; };
    settings.requestEnd = [] {};
    KilledWindow form(settings);
    form.killAtSound = between ? 0 : count;
    form.FormActivate();
    form.show();
    form.Core().SetTickIntervalMs(250);

    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const PlantModel& model = form.Core().Model();
        if (std::lround(model.ElapsedTime / model.Plant.TimeStep) < count) return;
        watch.stop();
        form.Core().SetTickIntervalMs(5000);  // idle between two ticks when the kill comes
        QFile ready(folder + "/ready");
        if (!ready.open(QIODevice::WriteOnly)) std::exit(3);
    });
    if (between) watch.start(2);

    form.Core().CheckBox5Click(false);  // test mode off: the run records
    form.DrawPanel();
    form.Core().Uj1Click();
    QCoreApplication::exec();  // ticks until killed
    return 4;
}
