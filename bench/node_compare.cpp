// SPDX-License-Identifier: GPL-3.0-or-later
// The same measurements natively and in WebAssembly under node, without Google Benchmark (which
// does not build for node here): one PlantStep at full power and the recorded 7 200-tick campaign
// from a scenario. bench/node_compare.sh runs both builds and prints the ratio.
// Goals: PlantStep in WebAssembly within 2x of native; the campaign as in console_campaign.cpp.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench_fixtures.h"
#include "plant_model.h"
#include "scenario_runner.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

using bench::FullPowerPlant;
using bench::StepOnce;

// Best of five rounds of 600 steps from the full-power state, in nanoseconds per step.
double PlantStepNanoseconds() {
    const PlantModel start = FullPowerPlant();
    double best = 1e30;
    double sink = 0;
    for (int round = 0; round < 5; ++round) {
        double total = 0;
        for (int repeat = 0; repeat < 50; ++repeat) {
            PlantModel m = start;
            const Clock::time_point begin = Clock::now();
            for (int i = 0; i < 600; ++i) StepOnce(m);
            total += Seconds(begin);
            sink += m.Plant.T2;
        }
        best = std::min(best, total / (50 * 600) * 1e9);
    }
    if (sink == 0) std::puts("");  // keeps the steps from being optimised away
    return best;
}

using bench::CampaignScenario;

// Best of three campaigns, in milliseconds; negative when one fails.
double CampaignMilliseconds() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "node_compare_bench";
    double best = 1e30;
    bool failed = false;
    for (int round = 0; round < 3; ++round) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::istringstream scenario(CampaignScenario());
        std::ostringstream out, err;
        const Clock::time_point begin = Clock::now();
        const int status = console::RunScenario(scenario, folder.string() + "/", out, err);
        best = std::min(best, Seconds(begin) * 1e3);
        failed |= status != 0;
    }
    std::filesystem::remove_all(folder);
    return failed ? -1 : best;
}

}  // namespace

int main() {
    std::printf("PlantStep full power: %.1f ns\n", PlantStepNanoseconds());
    std::printf("campaign 7200 ticks: %.1f ms\n", CampaignMilliseconds());
    return 0;
}
