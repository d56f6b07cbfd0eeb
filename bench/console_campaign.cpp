// SPDX-License-Identifier: GPL-3.0-or-later
// A headless 300-day campaign at one-hour steps (7 200 ticks), recorded, from a scenario.
// Goal: at most 0.25 s wall time per campaign and 20 MB peak memory (reported as peak_rss_MB).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "bench_fixtures.h"
#include "scenario_runner.h"

namespace {

using bench::CampaignScenario;

double PeakRssMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

void BM_Campaign300DaysHourly(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "console_campaign_bench";
    std::size_t fileBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::istringstream scenario(CampaignScenario());
        std::ostringstream out, err;
        state.ResumeTiming();
        const int status = console::RunScenario(scenario, folder.string() + "/", out, err);
        state.PauseTiming();
        if (status != 0) state.SkipWithError(err.str().c_str());
        fileBytes = std::filesystem::file_size(folder / "Ben_zav001.dat");
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    state.counters["ticks"] = 7200;
    state.counters["run_file_MB"] = static_cast<double>(fileBytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_MB"] = PeakRssMegabytes();
}

BENCHMARK(BM_Campaign300DaysHourly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
