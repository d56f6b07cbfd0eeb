// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluator on a whole campaign: 300 days at one-minute steps, 432 000 tick records (about
// 190 MB), written in the set-up with the console's run file writer. Goals on a 2-core machine:
// load at most 1.0 s; load and all 28 curve windows open at most 1.5 s; one redraw of a
// 432 000-point curve at 1 280 x 1 000 at most 10 ms; peak memory at most 300 MB (peak_rss_MB).
// Also measured: a mouse move over the curves with cursors A and B pinned.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QMdiArea>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "command_line.h"
#include "curve_chart.h"
#include "curve_window.h"
#include "loaded_run.h"
#include "main_window.h"
#include "quantity_table.h"
#include "run_file_format.h"
#include "run_file_writer.h"

namespace {

constexpr int kTicks = 300 * 24 * 60;

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// Slow swings of every quantity, a message every 500 ticks and a one-tick spike of the thermal
// power, recorded the way the console does.
std::string WriteCampaign(const std::string& folder) {
    runfile::RunFileWriter writer;
    if (!writer.Create(folder, "Kampány Kata")) return {};
    bool written = true;
    for (int tick = 0; tick < kTicks && written; ++tick) {
        written = writer.WriteLine(runfile::kSeparatorLine) &&
                  writer.WriteLine(runfile::TimeLine(tick * 60.0, 460, "Igényelt teljesítmény"));
        if (tick % 500 == 0) {
            written = written && writer.WriteLine(runfile::MessageLine("Xenon mérgezés növekszik"));
        }
        for (std::size_t i = 0; i < runfile::kValueTags.size(); ++i) {
            const runfile::ValueTag& tag = runfile::kValueTags[i];
            double value = 500 + 400 * std::sin(tick / 3000.0 + static_cast<double>(i));
            if (i == 4 && tick == 300000) value = 1790;
            written = written && writer.WriteLine(runfile::ValueLine(
                                     i, runfile::FormatFixed(value, tag.width, tag.decimals)));
        }
    }
    written = written && writer.WriteLine("&SCW& 3012") && writer.WriteLine("&SCO& 2982");
    writer.Close();
    return written && !writer.WriteFailed() ? writer.Path() : std::string();
}

const std::string& CampaignPath() {
    static const std::string path = [] {
        const auto folder = std::filesystem::temp_directory_path() /
                            ("evaluator_campaign_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        return WriteCampaign(folder.string() + "/");
    }();
    return path;
}

int NoWidth(std::string_view) {
    return 0;
}

MessageBoxes SilentBoxes() {
    MessageBoxes boxes;
    boxes.inform = [](QWidget*, const QString&, const QString&) {};
    boxes.ask = [](QWidget*, const QString&, const QString&) { return true; };
    return boxes;
}

void BM_LoadCampaign(benchmark::State& state) {
    if (CampaignPath().empty()) return state.SkipWithError("could not write the campaign");
    for (auto _ : state) {
        evalcore::LoadedRun run;
        if (!run.Load(CampaignPath(), NoWidth).ok) state.SkipWithError("campaign refused");
        benchmark::DoNotOptimize(run.Table().get());
    }
    state.counters["file_MB"] =
        static_cast<double>(std::filesystem::file_size(CampaignPath())) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}
BENCHMARK(BM_LoadCampaign)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadCampaignAndOpenAll28CurveWindows(benchmark::State& state) {
    if (CampaignPath().empty()) return state.SkipWithError("could not write the campaign");
    const QString path = QString::fromStdString(CampaignPath());
    for (auto _ : state) {
        TForm1 frame(SilentBoxes());
        frame.resize(1280, 1000);
        if (!frame.LoadFile(path)) state.SkipWithError("campaign refused");
        for (int i = 0; i < static_cast<int>(evalcore::kQuantities.size()); ++i) {
            frame.QuantityClick(i);
        }
        benchmark::DoNotOptimize(frame.MdiArea()->subWindowList().size());
    }
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}
BENCHMARK(BM_LoadCampaignAndOpenAll28CurveWindows)->Unit(benchmark::kMillisecond)->Iterations(3);

// One move of the mouse with cursors A and B pinned: all 28 windows paint their cursor lines,
// labels and the figures between A and B.
void BM_CursorMoveOverAll28CurveWindows(benchmark::State& state) {
    if (CampaignPath().empty()) return state.SkipWithError("could not write the campaign");
    TForm1 frame(SilentBoxes());
    frame.resize(1280, 1000);
    if (!frame.LoadFile(QString::fromStdString(CampaignPath()))) {
        return state.SkipWithError("campaign refused");
    }
    std::vector<TForm2*> windows;
    for (int i = 0; i < static_cast<int>(evalcore::kQuantities.size()); ++i) {
        windows.push_back(frame.QuantityClick(i));
    }
    frame.show();
    frame.MdiArea()->tileSubWindows();
    QCoreApplication::processEvents();
    frame.Link()->Pin(24 * 20);
    frame.Link()->Pin(24 * 280);
    double hours = 0;
    for (auto _ : state) {
        hours = hours >= 7000 ? 0 : hours + 7;
        frame.Link()->SetHover(hours);
        for (TForm2* window : windows) window->repaint();
    }
}
BENCHMARK(BM_CursorMoveOverAll28CurveWindows)->Unit(benchmark::kMillisecond);

void BM_RedrawCampaignCurve(benchmark::State& state) {
    if (CampaignPath().empty()) return state.SkipWithError("could not write the campaign");
    evalcore::LoadedRun run;
    if (!run.Load(CampaignPath(), NoWidth).ok) return state.SkipWithError("campaign refused");
    evalcore::CurveChart chart;
    chart.LoadCurve(run.Table(), "&WW&", "Hőteljesítmény  Kampány Kata", 1375);
    QImage image;
    for (auto _ : state) {
        chart.DrawCurve(image, QSize(1280, 1000), evalcore::DefaultChartFont());
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["points"] = chart.PointCount();
}
BENCHMARK(BM_RedrawCampaignCurve)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!CampaignPath().empty()) {
        std::filesystem::remove_all(std::filesystem::path(CampaignPath()).parent_path());
    }
    return 0;
}
