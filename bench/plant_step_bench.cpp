// SPDX-License-Identifier: GPL-3.0-or-later
// Time of one PlantStep. Goal: at most 2 µs, so a 300-day campaign of one-minute steps
// (432 000 steps) runs in under a second.
#include <benchmark/benchmark.h>

#include "plant_model.h"

namespace {

// The console empties every message list after posting it; so does the benchmark.
void EmptyMessageLists(TPlantState& p) {
    p.SecondaryMessages.clear();
    p.TertiaryMessages.clear();
    for (TEquipment& generator : p.Generators) generator.Messages.clear();
}

void StepOnce(PlantModel& m) {
    PlantStep(m);
    m.ElapsedTime += m.Plant.TimeStep;
    m.ProducedEnergy += m.Plant.ElectricPower * m.Plant.TimeStep / 3600;
    EmptyMessageLists(m.Plant);
}

// All pumps, turbines fully open, generators on, rods out, boron at 0.9625: about 1375 MW thermal.
PlantModel FullPowerPlant() {
    PlantModel m;
    m.Plant.TimeStep = 60;
    PlantStartUp(m);
    TPlantState& p = m.Plant;
    for (TEquipment& pump : p.Pumps) pump.On = true;
    for (TEquipment& turbine : p.Turbines) turbine.Value = turbine.Nominal;
    for (TEquipment& generator : p.Generators) generator.On = true;
    p.ControlRod = 1;
    for (int i = 0; i < 30; ++i) StepOnce(m);
    p.Boron = 0.9625;
    for (int i = 0; i < 10; ++i) StepOnce(m);
    return m;
}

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
