// The console window at its fastest speed: a recorded run ticking every 0,25 s, offscreen and
// without sound, with the automatic save after every tick. The counter cpu_percent is the
// process CPU time over the wall time; goal: under 3 % of one core. ATOM_BENCH_SECONDS sets the
// length of the run (default 20).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>

#include "main_window.h"

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_RecordedRunAtQuarterSecond(benchmark::State& state) {
    const char* env = std::getenv("ATOM_BENCH_SECONDS");
    const int seconds = env != nullptr && std::atoi(env) > 0 ? std::atoi(env) : 20;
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
        // Start runs the ticker loop in this frame until the timer stops it.
        QTimer::singleShot(seconds * 1000, &form, [&] { form.Core().Stop1Click(); });
        const double cpuAtStart = CpuSeconds();
        QElapsedTimer wall;
        wall.start();
        form.Core().Uj1Click();
        const double cpuUsed = CpuSeconds() - cpuAtStart;
        const double wallSeconds = static_cast<double>(wall.elapsed()) / 1000.0;
        state.counters["cpu_percent"] = 100.0 * cpuUsed / wallSeconds;
        state.counters["cpu_ms"] = cpuUsed * 1000.0;
        state.counters["ticks"] =
            form.Core().Model().ElapsedTime / form.Core().Model().Plant.TimeStep;
    }
}
BENCHMARK(BM_RecordedRunAtQuarterSecond)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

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
