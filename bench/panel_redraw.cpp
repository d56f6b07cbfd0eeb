// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the console's panel at the size of a 4K screen, offscreen and without sound:
//   BM_PanelRedraw       one repaint of the whole window, the panel filled and scaled to fit;
//                        argument: the window's width (its height in proportion to 3840 x 2160).
//                        Goal at 3840: at most 16 ms, one frame at 60 Hz.
//   BM_PanelRescale      a resize that changes the panel's scale (restyling and placing every
//                        control), as when the window is maximised; for comparison.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "main_window.h"
#include "panel_zoom.h"

namespace {

WindowSettings QuietSettings(const QTemporaryDir& dir) {
    WindowSettings settings;
    settings.dataFolder = dir.path().toStdString() + "/";
    settings.settingsFile = dir.filePath(QStringLiteral("atomsim.ini"));
    settings.sound = false;
    settings.showMessage = [](const QString&, const QString&) {};
    settings.askYesNo = [](const QString&, const QString&) { return true; };
    settings.requestEnd = [] {};
    return settings;
}

void BM_PanelRedraw(benchmark::State& state) {
    QTemporaryDir dir;
    TForm1 form(QuietSettings(dir));
    form.FormActivate();
    const int width = static_cast<int>(state.range(0));
    form.resize(width, width * 2160 / 3840);
    form.show();
    QCoreApplication::processEvents();
    for (auto _ : state) form.repaint();
    state.counters["factor"] = form.PanelFactor();
}
BENCHMARK(BM_PanelRedraw)
    ->Arg(1280)
    ->Arg(1920)
    ->Arg(2560)
    ->Arg(3840)
    ->Unit(benchmark::kMillisecond);

void BM_PanelRescale(benchmark::State& state) {
    QTemporaryDir dir;
    TForm1 form(QuietSettings(dir));
    form.FormActivate();
    form.show();
    bool large = false;
    for (auto _ : state) {
        large = !large;
        form.resize(large ? QSize(3840, 2160) : QSize(1920, 1080));
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_PanelRescale)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    LimitGlyphCache();  // as atomsim does
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
