// CPU cost of the console window, offscreen and without sound:
//   BM_TickWork        one tick's own work (plant step, panel refresh and drawing, recording);
//                      goal: at most 5 ms.
//   BM_MinuteOfTicking a real run at the default 2 s interval; the counter cpu_percent is the
//                      process CPU time over the wall time; goal: at most 1 % of one core.
//                      ATOM_BENCH_SECONDS shortens the run (default 60).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "main_window.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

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

// Starts a recording run (test mode off) and calls body from inside its run loop; the run stops
// when body returns.
void InsideRecordingRun(TForm1& form, const std::function<void()>& body) {
    form.FormActivate();
    form.Core().CheckBox5Click(false);
    form.DrawPanel();
    QTimer::singleShot(0, &form, [&] {
        body();
        form.Core().Stop1Click();
    });
    form.Core().Uj1Click();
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
    const char* env = std::getenv("ATOM_BENCH_SECONDS");
    const int seconds = env != nullptr && std::atoi(env) > 0 ? std::atoi(env) : 60;
    for (auto _ : state) {
        QTemporaryDir dir;
        TForm1 form(QuietSettings(dir, 0));  // the console's own 2000 ms
        form.show();
        InsideRecordingRun(form, [] {});  // started and stopped: the run file records
        // Continue runs the ticker loop in this frame until the timer stops it.
        QTimer::singleShot(seconds * 1000, &form, [&] { form.Core().Stop1Click(); });
        const double cpuAtStart = CpuSeconds();
        QElapsedTimer wall;
        wall.start();
        form.Core().Folytasd1Click();
        const double cpuUsed = CpuSeconds() - cpuAtStart;
        const double wallSeconds = static_cast<double>(wall.elapsed()) / 1000.0;
        state.counters["cpu_percent"] = 100.0 * cpuUsed / wallSeconds;
        state.counters["cpu_ms"] = cpuUsed * 1000.0;
        state.counters["ticks"] =
            form.Core().Model().ElapsedTime / form.Core().Model().Plant.TimeStep;
    }
}
BENCHMARK(BM_MinuteOfTicking)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
