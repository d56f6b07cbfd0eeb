// SPDX-License-Identifier: GPL-3.0-or-later
// CPU cost of the console's trend windows, offscreen and without sound:
//   BM_TrendRedraw            one trend window drawing four quantities over 7 200 points (the
//                             curves taken from the history and the picture drawn); goal: at
//                             most 2 ms.
//   BM_MinuteWithThreeTrends  a real run at the default 2 s interval with three trend windows
//                             open; the counter cpu_percent is the process CPU time over the wall
//                             time; goal: under 1 % of one core. ATOM_BENCH_SECONDS shortens the
//                             run (default 60).
#include "trend_windows.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <cstdlib>

#include "console_cpu.h"
#include "main_window.h"
#include "trend_presets.h"
#include "trend_window.h"
#include "window_run.h"

namespace {

// 7 200 hourly points of wavy values, different for every readout.
console::TrendHistory LongHistory() {
    console::TrendHistory history;
    for (int h = 0; h < 7200; ++h) {
        console::TrendHistory::TickValues values{};
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = 100.0 * static_cast<double>(i + 1) + 50.0 * std::sin(h * 0.01 * (i + 1));
        history.Add(h, values);
    }
    return history;
}

void BM_TrendRedraw(benchmark::State& state) {
    const console::TrendHistory history = LongHistory();
    QTemporaryDir dir;
    QWidget owner;
    TrendWindows windows(history, dir.filePath("atomsim.ini"), &owner);
    TrendWindow* window =
        windows.Open({console::TrendPresets()[0].readouts, console::TrendSpan::WholeRun, {}});
    QCoreApplication::processEvents();
    for (auto _ : state) window->Redraw(true);
    state.counters["points"] = static_cast<double>(window->View().Chart().Curves()[0].hours.size());
    state.counters["width"] = window->View().width();
}
BENCHMARK(BM_TrendRedraw)->Unit(benchmark::kMillisecond);

WindowSettings QuietSettings(const QTemporaryDir& dir) {
    WindowSettings settings;
    settings.dataFolder = dir.path().toStdString() + "/";
    settings.sound = false;
    settings.showMessage = [](const QString&, const QString&) {};
    settings.askYesNo = [](const QString&, const QString&) { return true; };
    settings.requestEnd = [] {};
    settings.settingsFile = dir.filePath("atomsim.ini");
    return settings;
}

void BM_MinuteWithThreeTrends(benchmark::State& state) {
    const int seconds = BenchSeconds(60);
    for (auto _ : state) {
        QTemporaryDir dir;
        TForm1 form(QuietSettings(dir));  // the console's own 2000 ms
        form.show();
        form.FormActivate();
        for (int preset = 0; preset < 3; ++preset)
            form.Trends().Open(
                {console::TrendPresets()[preset].readouts, console::TrendSpan::WholeRun, {}});
        form.Core().CheckBox5Click(false);
        form.DrawPanel();
        QTimer::singleShot(0, &form, [&] { form.Core().Stop1Click(); });
        form.Core().Uj1Click();  // started and stopped: the run file records
        WhileTicking(form);
        QTimer::singleShot(seconds * 1000, &form, [&] { form.Core().Stop1Click(); });
        CountCpuWhile(state, [&] {
            form.Core().Folytasd1Click();
            WhileTicking(form);
        });
        state.counters["points"] = form.Core().Trends().Count();
    }
}
BENCHMARK(BM_MinuteWithThreeTrends)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
