// SPDX-License-Identifier: GPL-3.0-or-later
// The reactivity balance: each term as the multiplication formula weighs it, and the terms
// adding up to the model's own k − 1 along whole runs.
#include "reactivity_balance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "plant_test_support.h"

namespace {

using ReactivityBalanceTest = PlantTest;

// The start-up's worths and coefficients.
TPlantState Constants() {
    PlantModel m;
    StartUp(m, 60);
    return m.Plant;
}

TEST_F(ReactivityBalanceTest, EachTermWeighsItsEffectAsTheFormulaDoes) {
    // Every term's value in pcm worked out by hand from the start-up's worths (rods 10 %, boron
    // 100 %, xenon 0.00001 % a unit, power 0.01 % a MW, overheating 0.00015 a K²).
    struct Case {
        const char* what;
        CoreConditions c;
        std::array<double, kReactivityTermCount> pcm;  // rods, boron, xenon, power, over, burn-up
    };
    const Case cases[] = {
        {"reference", {0, 1, 0, 0, 1, 25}, {0, 0, 0, 0, 0, 0}},
        {"rods out", {1, 1, 0, 0, 1, 25}, {10000, 0, 0, 0, 0, 0}},
        {"rods half", {0.5, 1, 0, 0, 1, 25}, {5000, 0, 0, 0, 0, 0}},
        {"boron lowered", {0, 0.9625, 0, 0, 1, 25}, {0, 3750, 0, 0, 0, 0}},
        {"xenon", {0, 1, 300000, 0, 1, 25}, {0, 0, -3000, 0, 0, 0}},
        {"power", {0, 1, 0, 1375, 1, 25}, {0, 0, 0, -13750, 0, 0}},
        {"at 300 °C: no overheating", {0, 1, 0, 0, 1, 300}, {0, 0, 0, 0, 0, 0}},
        {"10 K over", {0, 1, 0, 0, 1, 310}, {0, 0, 0, 0, -1500, 0}},
        {"burn-up alone", {0, 1, 0, 0, 0.98, 25}, {0, 0, 0, 0, 0, -2000}},
        // The fuel factor weighs every other effect too.
        {"burnt fuel, all effects",
         {1, 0.9, 200000, 1000, 0.9, 302},
         {9000, 9000, -1800, -9000, -54, -10000}},
    };
    const TPlantState constants = Constants();
    for (const Case& c : cases) {
        const ReactivityBalance balance = BalanceAt(constants, c.c);
        for (std::size_t i = 0; i < kReactivityTermCount; ++i)
            EXPECT_NEAR(InPcm(balance.terms[i]), c.pcm[i], 1e-6) << c.what << ", term " << i;
    }
}

TEST_F(ReactivityBalanceTest, PlantAsItStandsIsWhatTheBalanceReads) {
    PlantModel m;
    RunToPower(m, true);
    const CoreConditions c = CurrentCoreConditions(m);
    EXPECT_EQ(c.controlRod, m.Plant.ControlRod);
    EXPECT_EQ(c.boron, m.Plant.Boron);
    EXPECT_EQ(c.xenon, m.Plant.Xenon);
    EXPECT_EQ(c.power, m.Plant.ThermalPower);
    EXPECT_EQ(c.uranium, m.Plant.Uranium);
    EXPECT_EQ(c.temperature, m.CoreWater.Temperature);
}

// How far the balance of the state after a step may lie from that step's k − 1: the step's
// last substep ran 1/100 of the step before its end, with the rods and boron 1/100 of their
// move short of where they stand, one substep of power and core heating behind.
double Allowed(const PlantModel& before, const PlantModel& after) {
    const TPlantState& p = after.Plant;
    const double rods = std::abs(before.Plant.ControlRod - before.PrevControlRod) / 100;
    const double boron = std::abs(before.Plant.Boron - before.PrevBoron) / 100;
    const double k = p.Multiplication;
    // The last substep's power was the final power divided by its k.
    const double power = k > 0 ? std::abs(p.ThermalPower - p.ThermalPower / k) : 0;
    // The last substep burnt P·h / 64·10⁹ of the fuel factor, which weighs all of k.
    const double fuel = p.ThermalPower * p.SubStep / 64e9 * (k / p.Uranium);
    // In a substep the core water takes in a slug of cold-leg water and the substep's heat; the
    // two nearly cancel at a steady power. Four times that net change bounds the last substep's.
    const double mass = after.CoreWater.Mass, slug = p.PrimaryFlow * p.SubStep;
    const double heat = p.ThermalPower / k * 1e6 * p.SubStep / after.CoreWater.WaterHeat;
    const double warming =
        4 * std::abs(slug * (before.CoreFlow.Temperature - after.CoreWater.Temperature) + heat) /
        (mass + slug);
    const double over = std::max(0.0, after.CoreWater.Temperature - 300) + warming;
    return fuel + p.Uranium * 0.01 * (p.RodWorth * rods + p.BoronWorth * boron) +
           p.Uranium * 0.01 * p.PowerCoefficient * power +
           p.Uranium * p.OverheatCoefficient * (2 * over * warming + warming * warming) + 1e-8;
}

struct Journey {
    std::string name;
    std::function<void(PlantModel&)> start;
    int steps;
    std::function<void(PlantModel&, int step)> act;  // before each step
};

// A reproducible operator: draws from a fixed seed with the engine's own numbers only.
class RandomOperator {
  public:
    void operator()(PlantModel& m, int) {
        TPlantState& p = m.Plant;
        const auto pick = [this](int n) { return static_cast<int>(engine_() % n); };
        switch (pick(10)) {
            case 0:
                p.ControlRod = std::clamp(p.ControlRod + (pick(21) - 10) / 100.0, 0.0, 1.0);
                break;
            case 1:
                p.Boron = std::clamp(p.Boron + (pick(21) - 10) / 1000.0, 0.0, 1.0);
                break;
            case 2:
                p.Pumps[pick(6)].On = pick(4) != 0;
                break;
            case 3:
                p.Turbines[pick(2)].Value = pick(251);
                break;
            case 4:
                p.Generators[pick(2)].On = pick(3) != 0;
                break;
            case 5:
                p.TimeStep = std::array{1.0, 10.0, 60.0, 600.0, 3600.0}[pick(5)];
                break;
            default:
                break;
        }
    }

  private:
    std::mt19937 engine_{26};
};

TEST_F(ReactivityBalanceTest, TermsAddUpToTheModelsMultiplicationAlongWholeRuns) {
    const std::vector<Journey> journeys = {
        {"cold start", [](PlantModel& m) { StartUp(m, 60); }, 60, [](PlantModel&, int) {}},
        {"start-up: pumps, rods out, boron down", [](PlantModel& m) { StartUp(m, 60); }, 120,
         [](PlantModel& m, int i) {
             if (i == 0) RunWholeCycle(m.Plant, true);
             if (i < 20) m.Plant.ControlRod = std::min(1.0, m.Plant.ControlRod + 0.05);
             if (i >= 40 && i < 80) m.Plant.Boron = std::max(0.9625, m.Plant.Boron - 0.001);
         }},
        {"full power for two days, xenon building up", [](PlantModel& m) { RunToPower(m, true); },
         48, [](PlantModel& m, int) { m.Plant.TimeStep = 3600; }},
        {"after an emergency shutdown", [](PlantModel& m) { RunToPower(m, true); }, 100,
         [](PlantModel& m, int i) {
             if (i == 0) EmergencyShutdown(m);
             m.Plant.TimeStep = 600;
         }},
        {"overheating: four pumps at more than full power",
         [](PlantModel& m) { RunToPower(m, true); }, 30,
         [](PlantModel& m, int i) {
             if (i == 0) m.Plant.Pumps[4].On = m.Plant.Pumps[5].On = false;
             m.Plant.Boron = std::max(0.95, m.Plant.Boron - 0.0005);
         }},
        {"a random walk of operator actions", [](PlantModel& m) { RunToPower(m, true); }, 3000,
         RandomOperator()},
    };
    int overheated = 0;  // states where the overheating term is worth more than 10 pcm
    for (const Journey& journey : journeys) {
        PlantModel m;
        journey.start(m);
        int compared = 0, burnt = 0;
        for (int i = 0; i < journey.steps; ++i) {
            journey.act(m, i);
            const PlantModel before = m;
            Tick(m);
            const TPlantState& p = m.Plant;
            if (p.Multiplication == 0) continue;  // clamped by the model: no balance to match
            // An emergency shutdown in the step put the rods in and the boron up after the
            // substeps had run.
            if (p.Status == 2) continue;
            const ReactivityBalance balance = ReactivityBalanceOf(m);
            ASSERT_NEAR(balance.Sum(), p.Multiplication - 1, Allowed(before, m))
                << journey.name << ", step " << i;
            ++compared;
            if (balance.Term(ReactivityTerm::Overheating) < -0.0001) ++overheated;
            if (balance.Term(ReactivityTerm::BurnUp) < 0) ++burnt;
        }
        EXPECT_GT(compared, journey.steps / 2) << journey.name;
        if (journey.name.starts_with("full power")) {
            EXPECT_GT(burnt, 0);
        }
    }
    EXPECT_GT(overheated, 0);
}

}  // namespace
