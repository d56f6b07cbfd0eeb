// SPDX-License-Identifier: GPL-3.0-or-later
// Time of one PlantStep. Goal: at most 2 µs, so a 300-day campaign of one-minute steps
// (432 000 steps) runs in under a second.
#include <benchmark/benchmark.h>

#include "bench_fixtures.h"
#include "plant_model.h"

namespace {

using bench::FullPowerPlant;
using bench::StepOnce;

void BM_PlantStepCold(benchmark::State& state) {
    PlantModel m;
    m.Plant.TimeStep = 60;
    PlantStartUp(m);
    for (auto _ : state) {
        StepOnce(m);
        benchmark::DoNotOptimize(m.Plant.T2);
    }
}
BENCHMARK(BM_PlantStepCold);

void BM_PlantStepFullPower(benchmark::State& state) {
    const PlantModel start = FullPowerPlant();
    PlantModel m = start;
    int steps = 0;
    for (auto _ : state) {
        // Back to the start state every 10 simulated hours, before xenon pulls the power down.
        if (++steps == 600) {
            m = start;
            steps = 0;
        }
        StepOnce(m);
        benchmark::DoNotOptimize(m.Plant.T2);
    }
    state.counters["ThermalPowerMW"] = m.Plant.ThermalPower;
}
BENCHMARK(BM_PlantStepFullPower);

}  // namespace
