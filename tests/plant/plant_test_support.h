// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared set-up of the plant model tests: the small message fixture and a few plant states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue.h"
#include "plant_model.h"
#include "plant_stages.h"
#include "thermal_body.h"

// Reads the plant messages from tests/data/plant/messages.ini; Text(n) is message n.
class PlantTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        UseCatalogueFile(std::string(ATOM_TEST_DATA_DIR) + "/plant/messages.ini");
    }
    void SetUp() override {
        // Distinct texts per number, or the message assertions below could not tell them apart.
        ASSERT_EQ(CatalogueText(269), "269 Gőz a primer körben");
    }
    static std::string Text(int n) { return CatalogueText(n); }
    static MessageList Texts(std::initializer_list<int> numbers) {
        MessageList list;
        for (int n : numbers) list.push_back(CatalogueText(n));
        return list;
    }
};

// A model right after start-up with the given time step.
inline void StartUp(PlantModel& m, double timeStep) {
    m.Plant.TimeStep = timeStep;
    PlantStartUp(m);
}

inline void SetAllPumps(TPlantState& p, bool on) {
    for (TEquipment& pump : p.Pumps) pump.On = on;
}

// All pumps running, both turbine lines fully open, generators connected or not.
inline void RunWholeCycle(TPlantState& p, bool generatorsOn) {
    SetAllPumps(p, true);
    for (TEquipment& turbine : p.Turbines) turbine.Value = turbine.Nominal;
    for (TEquipment& generator : p.Generators) generator.On = generatorsOn;
}

// The console's bookkeeping after each step.
inline void Tick(PlantModel& m) {
    PlantStep(m);
    m.ElapsedTime += m.Plant.TimeStep;
    m.ProducedEnergy += m.Plant.ElectricPower * m.Plant.TimeStep / 3600;
}

// One-minute steps: all pumps, turbines fully open, rods out, then the boron lowered (by default to
// 0.9625, which ends at about 1375 MW thermal with steam in the secondary circuit; at 1 the power
// stays at about 1000 MW).
inline void RunToPower(PlantModel& m, bool generatorsOn, double boron = 0.9625) {
    StartUp(m, 60);
    TPlantState& p = m.Plant;
    RunWholeCycle(p, generatorsOn);
    p.ControlRod = 1;
    for (int i = 0; i < 30; ++i) Tick(m);
    p.Boron = boron;
    for (int i = 0; i < 10; ++i) Tick(m);
}
