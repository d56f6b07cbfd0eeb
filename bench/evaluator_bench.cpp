// SPDX-License-Identifier: GPL-3.0-or-later
// Evaluator speed: a run file of 4 000 tick records loaded and all 28 curve windows opened
// (goal: at most 1 s in all), and one redraw of a full curve window (goal: at most 10 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "cp1250.h"
#include "curve_window.h"
#include "main_window.h"
#include "quantity_table.h"
#include "run_file_format.h"
#include "run_file_writer.h"

namespace {

// Each curve therefore has 4000 points.
constexpr int kTicks = 4000;

// A run of kTicks one-hour ticks with every value line and a message now and then.
const std::string& RunFilePath() {
    // Built on the first call only. The fixed path is truncated and rewritten once per process.
    static const std::string path = [] {
        const std::string file = "/tmp/evaluator_bench_run.dat";
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        // Each line is converted to CP1250 and ended with CR LF. Binary mode keeps the stream from
        // translating line ends.
        const auto line = [&out](const std::string& text) { out << Utf8ToCp1250(text) << "\r\n"; };
        line(std::string(runfile::kHeaderLine));
        line("Teszt Elek");
        for (int tick = 0; tick < kTicks; ++tick) {
            line(std::string(runfile::kSeparatorLine));
            line(runfile::TimeLine(tick * 3600.0, 460, "Igény"));
            // A message before the values of ticks 0, 50, …, 3950: 80 messages in all.
            if (tick % 50 == 0) line(runfile::MessageLine("Üzenet a " + std::to_string(tick)));
            for (std::size_t i = 0; i < runfile::kValueTags.size(); ++i) {
                const runfile::ValueTag& tag = runfile::kValueTags[i];
                // Values swing between 50 and 150, with a phase offset per tag.
                const double value = 100 + 50 * std::sin(tick / 200.0 + static_cast<double>(i));
                line(runfile::ValueLine(i, runfile::FormatFixed(value, tag.width, tag.decimals)));
            }
        }
        line("&SCW& 1234");
        line("&SCO& 1214");
        return file;
    }();
    return path;
}

// Dialogs never block: informing does nothing and every question is answered yes.
MessageBoxes SilentBoxes() {
    MessageBoxes boxes;
    boxes.inform = [](QWidget*, const QString&, const QString&) {};
    boxes.ask = [](QWidget*, const QString&, const QString&) { return true; };
    return boxes;
}

// A fresh frame in each iteration, so the time covers loading the file and opening every
// quantity's window.
void BM_LoadAndOpenAll28CurveWindows(benchmark::State& state) {
    const QString path = QString::fromStdString(RunFilePath());
    for (auto _ : state) {
        TForm1 frame(SilentBoxes());
        frame.resize(1200, 900);
        if (!frame.LoadFile(path)) state.SkipWithError("run file refused");
        for (int i = 0; i < static_cast<int>(evalcore::kQuantities.size()); ++i) {
            frame.QuantityClick(i);
        }
        benchmark::DoNotOptimize(frame.MdiArea()->subWindowList().size());
    }
}
BENCHMARK(BM_LoadAndOpenAll28CurveWindows)->Unit(benchmark::kMillisecond);

// Loading and opening the window happen once, outside the timed loop, so only DrawCurve is
// measured.
void BM_RedrawFullCurveWindow(benchmark::State& state) {
    TForm1 frame(SilentBoxes());
    frame.resize(1200, 900);
    if (!frame.LoadFile(QString::fromStdString(RunFilePath()))) state.SkipWithError("refused");
    TForm2* window = frame.QuantityClick(6);  // thermal power, 4 000 points
    for (auto _ : state) {
        window->DrawCurve();
        // Reading the picture's bits keeps the drawing from being optimised away.
        benchmark::DoNotOptimize(window->Picture().constBits());
    }
    state.counters["points"] = window->Chart().PointCount();
}
BENCHMARK(BM_RedrawFullCurveWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Offscreen unless a platform is already set. The QApplication must exist before any widget is
    // built.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
