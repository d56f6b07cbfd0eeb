// SPDX-License-Identifier: GPL-3.0-or-later
// CPU cost of the console window, offscreen and without sound:
//   BM_TickWork        one tick's own work (plant step, panel refresh and drawing, recording);
//                      goal: at most 5 ms.
//   BM_MinuteOfTicking a real run at the default 2 s interval; the counter cpu_percent is the
//                      process CPU time over the wall time; goal: at most 1 % of one core.
//                      ATOM_BENCH_SECONDS shortens the run (default 60).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "console_cpu.h"
#include "main_window.h"
#include "window_run.h"

namespace {

WindowSettings QuietSettings(const QTemporaryDir& dir, int tickIntervalMs) {
    WindowSettings settings;
    settings.dataFolder = dir.path().toStdString() + "/";
    settings.tickIntervalMs = tickIntervalMs;
    settings.sound = false;
    settings.showMessage = [](const QString&, const QString&) {};
    settings.askYesNo = [](const QString&, const QString&) { return true; };
    settings.requestEnd = [] {};
    return settings;
}

// Starts a recording run (test mode off) and calls body from the event loop while it runs; the
// run stops when body returns.
void InsideRecordingRun(TForm1& form, const std::function<void()>& body) {
    form.FormActivate();
    form.Core().CheckBox5Click(false);
    form.DrawPanel();
    QTimer::singleShot(0, &form, [&] {
        body();
        form.Core().Stop1Click();
    });
    form.Core().Uj1Click();
    WhileTicking(form);
}

void BM_TickWork(benchmark::State& state) {
    QTemporaryDir dir;
    TForm1 form(QuietSettings(dir, 1'000'000'000));  // the ticker itself never fires here
    form.show();
    InsideRecordingRun(form, [&] {
        for (auto _ : state) form.Tick();
    });
}
BENCHMARK(BM_TickWork)->Unit(benchmark::kMillisecond);

void BM_MinuteOfTicking(benchmark::State& state) {
    const int seconds = BenchSeconds(60);
    for (auto _ : state) {
        QTemporaryDir dir;
        TForm1 form(QuietSettings(dir, 0));  // the console's own 2000 ms
        form.show();
        InsideRecordingRun(form, [] {});  // started and stopped: the run file records
        // Continue returns; the ticks come from the event loop until the timer stops the run.
        QTimer::singleShot(seconds * 1000, &form, [&] { form.Core().Stop1Click(); });
        CountCpuWhile(state, [&] {
            form.Core().Folytasd1Click();
            WhileTicking(form);
        });
        state.counters["ticks"] =
            form.Core().Model().ElapsedTime / form.Core().Model().Plant.TimeStep;
    }
}
BENCHMARK(BM_MinuteOfTicking)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
