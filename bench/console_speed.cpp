// SPDX-License-Identifier: GPL-3.0-or-later
// The console window at its fastest speed: a recorded run ticking every 0,25 s, offscreen and
// without sound, with the automatic save after every tick. The counter cpu_percent is the
// process CPU time over the wall time; goal: under 3 % of one core. ATOM_BENCH_SECONDS sets the
// length of the run (default 20).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>

#include "console_cpu.h"
#include "main_window.h"
#include "window_run.h"

namespace {

void BM_RecordedRunAtQuarterSecond(benchmark::State& state) {
    const int seconds = BenchSeconds(20);
    for (auto _ : state) {
        QTemporaryDir dir;
        WindowSettings settings;
        settings.dataFolder = dir.path().toStdString() + "/";
        settings.settingsFile = dir.filePath(QStringLiteral("atomsim.ini"));
        settings.sound = false;
        settings.showMessage = [](const QString&, const QString&) {};
        settings.askYesNo = [](const QString&, const QString&) { return true; };
        settings.requestEnd = [] {};
        TForm1 form(settings);
        form.show();
        form.FormActivate();
        form.findChild<QAction*>(QStringLiteral("Sebesseg025"))->trigger();
        form.Core().CheckBox5Click(false);  // test mode off: the run records
        form.DrawPanel();
        // Start returns; the ticks come from the event loop until the timer stops the run.
        QTimer::singleShot(seconds * 1000, &form, [&] { form.Core().Stop1Click(); });
        CountCpuWhile(state, [&] {
            form.Core().Uj1Click();
            WhileTicking(form);
        });
        state.counters["ticks"] =
            form.Core().Model().ElapsedTime / form.Core().Model().Plant.TimeStep;
    }
}
BENCHMARK(BM_RecordedRunAtQuarterSecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
