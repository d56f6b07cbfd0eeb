// A fixed operator sequence whose final state is pinned: any change in the physics shows here.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "plant_test_support.h"

namespace {

// Key fields, one "name value" line each, written with all 17 significant digits.
std::string Fingerprint(const PlantModel& m) {
    const TPlantState& p = m.Plant;
    const std::pair<const char*, double> fields[] = {
        {"ThermalPower", p.ThermalPower},
        {"Flux", p.Flux},
        {"Reactivity", p.Reactivity},
        {"Uranium", p.Uranium},
        {"Iodine", p.Iodine},
        {"Xenon", p.Xenon},
        {"T1", p.T1},
        {"T2", p.T2},
        {"T3", p.T3},
        {"T4", p.T4},
        {"T6", p.T6},
        {"SecondarySteam", p.SecondarySteam},
        {"Q1", p.Q1},
        {"Q2", p.Q2},
        {"Q3", p.Q3},
        {"ElectricPower", p.ElectricPower},
        {"ProducedEnergy", m.ProducedEnergy},
        {"CoreWater.Energy", m.CoreWater.Energy},
        {"G1.Nominal", p.Generators[0].Nominal},
        {"G2.Nominal", p.Generators[1].Nominal},
    };
    std::string text;
    char buffer[80];
    for (const auto& [name, value] : fields) {
        std::snprintf(buffer, sizeof buffer, "%s %.17g\n", name, value);
        text += buffer;
    }
    text += "Penalties";
    for (int count : p.Penalties) {
        text += ' ';
        text += std::to_string(count);
    }
    text += "\n";
    return text;
}

using PlantGoldenTest = PlantTest;

TEST_F(PlantGoldenTest, FixedOperatorSequenceEndsInThePinnedState) {
    PlantModel m;
    StartUp(m, 3600);
    TPlantState& p = m.Plant;
    SetAllPumps(p, true);
    int messages = 0;
    for (int step = 0; step < 48; ++step) {
        if (step < 12) p.ControlRod = step / 2 < 3 ? 0.25 * (step / 2 + 1) : 1.0;
        if (step == 12) {
            for (TEquipment& turbine : p.Turbines) turbine.Value = turbine.Nominal;
            for (TEquipment& generator : p.Generators) generator.On = true;
        }
        if (step == 20) p.Boron = 0.97;
        Tick(m);
        messages += static_cast<int>(p.ReactorMessages.size());
    }
    for (const MessageList* list : {&p.SecondaryMessages, &p.TertiaryMessages,
                                    &p.Generators[0].Messages, &p.Generators[1].Messages}) {
        messages += static_cast<int>(list->size());
    }
    const std::string expected = R"(ThermalPower 1033.9348559339924
Flux 1036.6879918219076
Reactivity -8.8207252454191034e-05
Uranium 0.99734371495058882
Iodine 549745.76056887081
Xenon 240221.04655514672
T1 258.00000000019696
T2 278.22252651303319
T3 30.883190648107746
T4 258
T6 30.883190649338164
SecondarySteam 0.44044026451904844
Q1 1033.937335545894
Q2 1034.0676246780758
Q3 938.95722763437061
ElectricPower 95.198083420511779
ProducedEnergy 4552.8226376026923
CoreWater.Energy 13987359297.916231
G1.Nominal 240
G2.Nominal 240
Penalties 0 0 0 0 0 0 0 0 0 0 10 0 0 0 0 0 0 0 0 0
Messages 16
)";
    EXPECT_EQ(Fingerprint(m) + "Messages " + std::to_string(messages) + "\n", expected);
}

}  // namespace
