// SPDX-License-Identifier: GPL-3.0-or-later
// A fixed operator sequence whose final state is pinned: any change in the physics shows here.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "plant_test_support.h"

namespace {

// Key fields, one "name value" line each, written with all 17 significant digits.
std::string Fingerprint(const PlantModel& m) {
    // The fields pinned at the end of each golden run; adding or removing one changes both
    // expected texts.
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
    // 80 characters hold the longest name, a space, 17 digits with sign, point and exponent, and
    // the newline.
    char buffer[80];
    for (const auto& [name, value] : fields) {
        // 17 significant digits tell any two doubles apart, so a change in even the last bit of a
        // field shows in the text.
        std::snprintf(buffer, sizeof buffer, "%s %.17g\n", name, value);
        text += buffer;
    }
    // The penalty counts follow in array order on one line, as whole numbers.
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
    // One-hour steps throughout the 48-step run.
    StartUp(m, 3600);
    TPlantState& p = m.Plant;
    SetAllPumps(p, true);
    int messages = 0;
    for (int step = 0; step < 48; ++step) {
        // step / 2 rises every second step, so steps 0 to 5 give rods at 0.25, 0.25, 0.5, 0.5,
        // 0.75, 0.75 and steps 6 to 11 give 1.0.
        if (step < 12) p.ControlRod = step / 2 < 3 ? 0.25 * (step / 2 + 1) : 1.0;
        if (step == 12) {
            for (TEquipment& turbine : p.Turbines) turbine.Value = turbine.Nominal;
            for (TEquipment& generator : p.Generators) generator.On = true;
        }
        if (step == 20) p.Boron = 0.97;
        Tick(m);
        // ReactorMessages is counted after every tick; the other lists are counted once, after the
        // loop.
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
    // Comparing one string lets a mismatch show every field at once in the diff.
    EXPECT_EQ(Fingerprint(m) + "Messages " + std::to_string(messages) + "\n", expected);
}

// Level 0 through its automatic actions: a runaway from cold inside the substeps (pumps and turbine
// valves restarted), the generators connecting themselves, overload and damage draws, steam in the
// primary circuit after most pumps stop, and the end of the campaign. The messages of every step
// are pinned (first word of each text, in posting order) besides the final state.
TEST_F(PlantGoldenTest, LevelZeroSequenceWithShutdownsAndDamageEndsInThePinnedState) {
    PlantModel m;
    // Ten-minute steps for the level 0 run.
    StartUp(m, 600);
    TPlantState& p = m.Plant;
    p.Level = 0;
    std::string trace;
    for (int step = 0; step < 36; ++step) {
        if (step == 0) {
            // Only pumps 0 to 3 run; the rods are pulled out fully, then set from 0.25 back up to
            // 1.0 over steps 1 to 4.
            for (int i = 0; i < 4; ++i) p.Pumps[i].On = true;
            p.ControlRod = 1;
            p.Boron = 0.5;
        }
        if (step >= 1 && step <= 4) p.ControlRod = 0.25 * step;
        if (step == 5) p.Boron = 0.96;
        if (step == 15) {
            // Capacities are lowered under the load each line carries at full power, so both
            // generators overload from then on.
            p.Generators[0].Nominal = 175;
            p.Generators[1].Nominal = 100;
        }
        if (step == 25) {
            // Pumps 2 to 5 stop, leaving 0 and 1; step 25 of the trace shows Status 2 and the
            // message run that follows.
            for (int i = 2; i < 6; ++i) p.Pumps[i].On = false;
        }
        // Jumps the elapsed time to 300 days (25920000 s); messages beginning "Vége" appear from
        // step 33 on.
        if (step == 32) m.ElapsedTime = 300 * 86400.0;
        Tick(m);
        std::string line;
        for (const MessageList* list :
             {&p.ReactorMessages, &p.SecondaryMessages, &p.TertiaryMessages,
              &p.Generators[0].Messages, &p.Generators[1].Messages}) {
            for (const std::string& text : *list) {
                line += ' ';
                // Only the first word of each message, which is its number except for the
                // end-of-campaign text; a text without a space is taken whole, since find returns
                // npos.
                line.append(text, 0, text.find(' '));
            }
        }
        // Only steps that posted a message get a line, prefixed with the step number and the
        // Status after the tick.
        if (!line.empty())
            trace += std::to_string(step) + " " + std::to_string(p.Status) + ":" + line + "\n";
        // These lists are cleared after each step so each line holds only that step's messages
        // from them; ReactorMessages is not cleared here.
        p.SecondaryMessages.clear();
        p.TertiaryMessages.clear();
        for (TEquipment& generator : p.Generators) generator.Messages.clear();
    }
    // The final random state is pinned, so a change in the number of damage draws shows even when
    // the plant state matches.
    trace += "Random " + std::to_string(m.Random.s) + "\n";
    const std::string expected = R"(0 2: 258 259
1 1: 257
2 1: 257
3 1: 257
4 1: 257
5 1: 257
17 0: 280 277 278
18 0: 280 275 276 277 278
19 0: 280 275 276 277 278
20 0: 280 275 276 277 278
21 0: 280 275 276 277 278
22 0: 280 275 276 277
23 0: 280 275 276 277
24 0: 280 275 276 277
25 2: 267 268 269 258 272 280 275 276 277
26 0: 280 275 276 277
33 1: Vége
34 1: Vége
35 1: Vége
Random 3611442298
ThermalPower 4.915916690940465
Flux 4.9172827999069995
Reactivity -0.0022925568698693266
Uranium 0.99972218168278326
Iodine 140915.56125289403
Xenon 15364.221590242052
T1 171.01614983351203
T2 179.10786692124196
T3 27.61151934907673
T4 171.01614983299439
T6 27.611519347935104
SecondarySteam 0
Q1 4.9177797635335283
Q2 416.17504211082627
Q3 416.79848793044272
ElectricPower -0
ProducedEnergy 196.7541257906534
CoreWater.Energy 9004468901.5985184
G1.Nominal 0
G2.Nominal 0
Penalties 0 0 0 2 1 5 0 0 0 0 10 9 10 0 0 0 0 0 0 0
)";
    EXPECT_EQ(trace + Fingerprint(m), expected);
}

}  // namespace
