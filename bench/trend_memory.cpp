// SPDX-License-Identifier: GPL-3.0-or-later
// Memory of the console window over a one-minute 300-day campaign (432 000 ticks), recorded, with
// three trend windows open over the whole run, offscreen and without sound. The ticks run back to
// back from one event of the running console; the panel and the trend windows are drawn once a
// simulated day (drawing every tick would only take longer, not more memory), and the run file is
// written without a disk sync and without the automatic snapshot, which cost time and no memory.
//   BM_MinuteCampaignInTheWindow  peak_rss_MB and rss_MB (at the end, windows drawn); goal: peak
//                                 under 60 MB. points: what the trend history holds then.
//                                 ATOM_BENCH_TICKS shortens the run (default 432 000).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>
#include <fstream>

#include "console_cpu.h"
#include "main_window.h"
#include "trend_presets.h"
#include "trend_windows.h"
#include "window_run.h"

namespace {

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

double RssMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

int CampaignTicks() {
    const char* env = std::getenv("ATOM_BENCH_TICKS");
    return env != nullptr && std::atoi(env) > 0 ? std::atoi(env) : 432000;
}

void BM_MinuteCampaignInTheWindow(benchmark::State& state) {
    const int ticks = CampaignTicks();
    for (auto _ : state) {
        QTemporaryDir dir;
        WindowSettings settings;
        settings.dataFolder = dir.path().toStdString() + "/";
        settings.sound = false;
        settings.showMessage = [](const QString&, const QString&) {};
        settings.askYesNo = [](const QString&, const QString&) { return true; };
        settings.requestEnd = [] {};
        settings.settingsFile = dir.filePath("atomsim.ini");
        TForm1 form(settings);
        form.show();
        form.FormActivate();
        console::ConsoleCore& core = form.Core();
        core.SetDurableRecording(false);
        core.SetAutoSave(false);
        for (int preset = 0; preset < 3; ++preset)
            form.Trends().Open(
                {console::TrendPresets()[preset].readouts, console::TrendSpan::WholeRun, {}});
        core.SetEditText(console::EditField::Edit2, "0");  // hours
        core.SetEditText(console::EditField::Edit3, "1");  // minutes
        core.CheckBox5Click(false);
        form.DrawPanel();
        QTimer::singleShot(0, &form, [&] {
            for (int i = 0; i < 6; ++i) core.FormKeyDown(console::kVkF1 + i);  // pumps on
            for (int tick = 1; tick <= ticks; ++tick) {
                core.Tick();
                if (tick % 1440 == 0) {
                    form.DrawPanel();
                    QCoreApplication::processEvents();
                }
            }
            core.Stop1Click();
        });
        core.Uj1Click();  // the ticks above run from the event loop
        WhileTicking(form);
        form.DrawPanel();
        QCoreApplication::processEvents();
        state.counters["ticks"] = static_cast<double>(core.Trends().Ticks());
        state.counters["points"] = core.Trends().Count();
        state.counters["rss_MB"] = RssMegabytes();
        state.counters["peak_rss_MB"] = PeakRssMegabytes();
    }
}
BENCHMARK(BM_MinuteCampaignInTheWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksOffscreen(argc, argv);
}
