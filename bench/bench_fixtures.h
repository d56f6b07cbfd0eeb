// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixtures the benchmarks share, native and WebAssembly alike: a plant stepped as the console
// steps it, the full-power plant, and the recorded 300-day campaign as a scenario.
#include <string>

#include "plant_model.h"

namespace bench {

// The console empties every message list after posting it; so does the benchmark.
inline void EmptyMessageLists(TPlantState& p) {
    p.SecondaryMessages.clear();
    p.TertiaryMessages.clear();
    for (TEquipment& generator : p.Generators) generator.Messages.clear();
}

inline void StepOnce(PlantModel& m) {
    PlantStep(m);
    m.ElapsedTime += m.Plant.TimeStep;
    m.ProducedEnergy += m.Plant.ElectricPower * m.Plant.TimeStep / 3600;
    EmptyMessageLists(m.Plant);
}

// All pumps, turbines fully open, generators on, rods out, boron at 0.9625: about 1375 MW thermal.
inline PlantModel FullPowerPlant() {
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

// Pumps on; after the first tick (the flow needs a step) steam to both lines, generators on,
// and the reactor brought up gently over 14 ticks; then the rest of the 300 days at one-hour steps.
inline std::string CampaignScenario() {
    std::string s =
        "name Bench\ntest off\ntimestep 0 1 0\nstart\n"
        "key F1\nkey F2\nkey F3\nkey F4\nkey F5\nkey F6\ntick\n"
        "key F7 50\nkey F9 50\nkey F11\nkey F12\n";
    constexpr int kRampTicks = 14;
    for (int i = 0; i < kRampTicks; ++i) s += "key PgDown\nkey Home 2\ntick\n";
    s += "tick " + std::to_string(7200 - 1 - kRampTicks) + "\nstop\nend yes yes\n";
    return s;
}

}  // namespace bench
