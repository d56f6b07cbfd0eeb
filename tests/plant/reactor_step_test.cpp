// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "plant_test_support.h"

namespace {

using ReactorTest = PlantTest;

// StartUp is given a raised level, a penalty, spent fuel, elapsed time and one message. All of
// these are reset except the message list, which keeps "kept". The 600 s step passed in is stored
// as TimeStep, and the level comes back as 1.
TEST_F(ReactorTest, StartUpSetsTheColdShutDownState) {
    PlantModel m;
    m.Plant.Level = 2;
    m.Plant.Penalties[4] = 7;
    m.Plant.Uranium = 0.3;
    m.ElapsedTime = 5000;
    m.Plant.ReactorMessages.push_back("kept");
    StartUp(m, 600);
    const TPlantState& p = m.Plant;

    EXPECT_TRUE(m.PlantReady);
    EXPECT_EQ(p.Level, 1);
    EXPECT_EQ(p.TimeStep, 600);
    EXPECT_EQ(p.Penalties, (std::array<std::int32_t, 20>{}));
    EXPECT_EQ(m.ElapsedTime, 0);
    EXPECT_EQ(p.ReactorMessages, MessageList{"kept"});
    EXPECT_EQ(m.AlarmLimits, (std::array<double, 20>{1400, 5330, 270, 300, 30, 0.1, 60, 275, 1400,
                                                     33, 1000, 240, 240, 480}));
    for (const TEquipment& pump : p.Pumps) {
        EXPECT_FALSE(pump.On);
        // Each pump's nominal value is one sixth of 8800, about 1466.67. The same 8800 is the
        // primary flow that the pumps give after a level-0 shutdown below.
        EXPECT_DOUBLE_EQ(pump.Value * 6, 8800);
        EXPECT_EQ(pump.Nominal, pump.Value);
    }
    EXPECT_EQ(p.Turbines[1].Nominal, 250);
    EXPECT_EQ(p.Generators[1].Nominal, 240);
    EXPECT_EQ(p.TertiaryFlow, 38000);
    EXPECT_DOUBLE_EQ(p.XenonDecay, 0.00001925 * 6 / 9);
    EXPECT_EQ(p.Boron, 1);
    EXPECT_EQ(p.ControlRod, 0);
    EXPECT_EQ(p.Uranium, 1);

    // Expected mass, boiling point and specific heat for each body. Most masses are written as a
    // constant over the specific heat, e.g. 50274000 / 5810 ≈ 8653.2 for the core water. CoreFlow
    // and FeedFlow start empty, and CoolingFlow holds the tertiary flow over one step, 38000 × 600
    // = 22,800,000.
    struct Body {
        const TThermalBody& body;
        double mass, boilingPoint, waterHeat;
    };
    const Body bodies[] = {
        {m.CoreWater, 50274000 / 5810.0, 310, 5810},
        {m.CoreFlow, 0, 310, 5810},
        {m.SGPrimary, 38333000 / 5810.0, 310, 5810},
        {m.SGSecondary, 146400000 / 5810.0, 258, 5810},
        {m.FeedFlow, 0, 258, 5810},
        {m.Condenser, 150000000 / 5810.0, 258, 5810},
        {m.CoolingWater, 1000000000 / 5810.0, 100, 4200},
        {m.CoolingFlow, 38000 * 600.0, 100, 4200},
    };
    for (const Body& b : bodies) {
        EXPECT_DOUBLE_EQ(b.body.Mass, b.mass);
        EXPECT_EQ(b.body.BoilingPoint, b.boilingPoint);
        EXPECT_EQ(b.body.WaterHeat, b.waterHeat);
        EXPECT_EQ(b.body.Temperature, 25);
        EXPECT_EQ(b.body.SteamFraction, 0);
        // Every body starts as liquid at 25 °C, so its energy is mass × specific heat × 25, which
        // is 50274000 × 25 = 1,256,850,000 for the core water.
        EXPECT_DOUBLE_EQ(b.body.Energy, b.mass * b.waterHeat * 25);
    }

    EXPECT_EQ(m.Target.Goal.Generators[0].Value, 230);
    EXPECT_EQ(m.Target.Goal.Generators[1].Value, 230);
    EXPECT_EQ(m.Target.Goal.T1, 25);
    EXPECT_EQ(m.Target.Goal.Pumps[0].Value, p.Pumps[0].Value);
}

// PlantStep on a model that was never started runs StartUp first, so after one step the plant is
// ready with fresh fuel. With nothing moved, k stays 1 and the flux stays 0.
TEST_F(ReactorTest, AStepBeforeAnyStartUpStartsTheReactorUpFirst) {
    PlantModel m;
    m.Plant.TimeStep = 60;
    PlantStep(m);
    EXPECT_TRUE(m.PlantReady);
    EXPECT_EQ(m.Plant.Uranium, 1);
    EXPECT_EQ(m.Plant.Multiplication, 1);
    EXPECT_EQ(m.Plant.Flux, 0);
}

// With zero flux nothing can grow, so 200 six-hour ticks leave k at 1, with no power and no
// messages, and T2 and T4 within 1e-9 of the start-up 25 °C.
TEST_F(ReactorTest, StartUpStateStaysCriticalWithoutNeutrons) {
    PlantModel m;
    StartUp(m, 21600);
    TPlantState& p = m.Plant;
    RunWholeCycle(p, true);
    for (int i = 0; i < 200; ++i) {
        Tick(m);
        ASSERT_EQ(p.Multiplication, 1) << i;
        ASSERT_EQ(p.Reactivity, 0) << i;
        ASSERT_EQ(p.Flux, 0) << i;
        ASSERT_EQ(p.ThermalPower, 0) << i;
        ASSERT_EQ(p.Status, 0) << i;
        ASSERT_TRUE(p.ReactorMessages.empty()) << i;
    }
    EXPECT_NEAR(p.T2, 25, 1e-9);
    EXPECT_NEAR(p.T4, 25, 1e-9);
    EXPECT_EQ(p.Xenon, 0);
    EXPECT_EQ(p.Uranium, 1);
}

// The flux is multiplied by k once per substep, and each step has a hundred substeps whatever its
// length. So at k = 1.001 one step grows it by 1.001^100 ≈ 1.1051, for an 11 s step and a 21600 s
// step alike.
TEST_F(ReactorTest, RodsAtOnePercentGrowTheFluxByTheSameFactorForAnyTimeStep) {
    for (double timeStep : {11.0, 21600.0}) {
        PlantModel m;
        StartUp(m, timeStep);
        TPlantState& p = m.Plant;
        p.ControlRod = 0.01;
        PlantStep(m);  // the move ramps in over this step
        EXPECT_GT(p.Flux, 0) << timeStep;
        for (int i = 0; i < 5; ++i) {
            const double before = p.Flux;
            PlantStep(m);
            EXPECT_NEAR(p.Multiplication, 1.001, 1e-8) << timeStep;
            EXPECT_NEAR(p.Flux / before, std::pow(1.001, 100), 1e-6) << timeStep;
            EXPECT_EQ(p.Status, 0) << timeStep;
        }
    }
}

// Three control settings: rods at 0.15 only warn, full rods with full boron also only warn, and
// full rods with no boron pass the runaway limit and shut down with status 2.
TEST_F(ReactorTest, FastRiseWarnsAndRunawayShutsDown) {
    struct Case {
        double controlRod, boron;
        MessageList messages;
        int status;
    };
    const Case cases[] = {
        {0.15, 1, Texts({257}), 1},
        {1, 1, Texts({257}), 1},  // k reaches 1.099 in the last substep: no shutdown
        {1, 0, Texts({258, 259}), 2},
    };
    for (const Case& c : cases) {
        PlantModel m;
        StartUp(m, 60);
        TPlantState& p = m.Plant;
        SetAllPumps(p, true);
        p.ControlRod = c.controlRod;
        p.Boron = c.boron;
        PlantStep(m);
        EXPECT_EQ(p.ReactorMessages, c.messages) << c.controlRod << " " << c.boron;
        EXPECT_EQ(p.Status, c.status);
        if (c.status == 2) {
            // The shutdown puts the rods to 0 and the boron to 1, but it leaves the k reached in
            // that step, still above 1.1.
            EXPECT_EQ(p.ControlRod, 0);
            EXPECT_EQ(p.Boron, 1);
            EXPECT_GT(p.Multiplication, 1.1);
            PlantStep(m);  // no ramp after a shutdown
            EXPECT_LT(p.Multiplication, 1);
            EXPECT_TRUE(p.ReactorMessages.empty());
            EXPECT_EQ(p.Status, 0);
        }
    }
}

// A runaway inside the substeps: in level 0 the shutdown starts the pumps, whose flow already
// cools the core in that substep, while the step's primary flow body keeps the mass it started
// with (no pumps: no Q1); the circuit stage then sees the opened turbine valves.
TEST_F(ReactorTest, RunawayShutdownInsideTheSubstepsActsAtOnce) {
    const double coreMass = 50274000 / 5810.0;
    const double slugMass = 8800 * 0.6;  // PrimaryFlow × SubStep at a one-minute step
    struct Case {
        int level;
        double t2, primaryFlow, secondaryFlow;
    };
    // In level 0 the core water at 200 °C mixes with one substep's slug of 25 °C pumped water:
    // (8653.2 × 200 + 5280 × 25) / 13933.2 ≈ 133.68 °C. Levels 1 and 2 keep T2 at 200 with no
    // flows.
    const Case cases[] = {
        {0, (coreMass * 200 + slugMass * 25) / (coreMass + slugMass), 8800, 500},
        {1, 200, 0, 0},
        {2, 200, 0, 0},
    };
    for (const Case& c : cases) {
        PlantModel m;
        StartUp(m, 60);
        TPlantState& p = m.Plant;
        p.Level = c.level;
        m.CoreWater.Temperature = 200;  // no pumps, turbines closed
        EnergyOf(m.CoreWater);
        p.Boron = 0;  // ramps k up by 0.01 per substep: past 1.1 in the 12th
        PlantStep(m);
        EXPECT_EQ(p.ReactorMessages, Texts({258, 259, 272})) << c.level;
        EXPECT_EQ(p.Status, 2) << c.level;
        // The ramp stops at the substep that crossed 1.1, so k is left at 1.11.
        EXPECT_NEAR(p.Multiplication, 1.11, 1e-8) << c.level;
        EXPECT_NEAR(p.Reactivity, 0.0066, 1e-8) << c.level;  // (0.01 + ... + 0.11) / 100
        EXPECT_EQ(p.Boron, 1) << c.level;
        EXPECT_EQ(m.PrevBoron, 1) << c.level;
        EXPECT_NEAR(p.T2, c.t2, 1e-4) << c.level;
        EXPECT_DOUBLE_EQ(p.PrimaryFlow, c.primaryFlow) << c.level;
        EXPECT_EQ(m.CoreFlow.Mass, 0) << c.level;
        EXPECT_EQ(p.Q1, 0) << c.level;
        EXPECT_EQ(p.SecondaryFlow, c.secondaryFlow) << c.level;
        EXPECT_EQ(m.FeedFlow.Mass, c.secondaryFlow * 60) << c.level;
        EXPECT_FALSE(p.Generators[0].On) << c.level;  // no automatic connection after a shutdown
    }
}

// In all three levels EmergencyShutdown resets the rods and boron together with their Prev copies.
// Only level 0 also starts the pumps (8800 primary flow), opens the first turbine to 250 and sets
// the secondary flow to 500.
TEST_F(ReactorTest, EmergencyShutdownRestartsPumpsAndTurbinesOnlyInLevelZero) {
    for (int level : {0, 1, 2}) {
        PlantModel m;
        StartUp(m, 60);
        TPlantState& p = m.Plant;
        p.Level = level;
        p.ControlRod = 0.4;
        p.Boron = 0.5;
        p.Turbines[0].Value = 10;
        EmergencyShutdown(m);
        EXPECT_EQ(p.ReactorMessages, Texts({258}));
        EXPECT_EQ(p.ControlRod, 0);
        EXPECT_EQ(m.PrevControlRod, 0);
        EXPECT_EQ(p.Boron, 1);
        EXPECT_EQ(m.PrevBoron, 1);
        const bool restart = level == 0;
        EXPECT_EQ(p.Pumps[5].On, restart) << level;
        EXPECT_DOUBLE_EQ(p.PrimaryFlow, restart ? 8800 : 0) << level;
        EXPECT_EQ(p.Turbines[0].Value, restart ? 250 : 10) << level;
        EXPECT_EQ(p.SecondaryFlow, restart ? 500 : 0) << level;
    }
}

// Core water at its 310 °C boiling point, half of it steam, shuts the reactor down in the first
// step. Penalty 5 grows by 5 in each step the steam lasts, first 5 and then 10.
TEST_F(ReactorTest, SteamInTheCoreShutsDownInTheSameStepWhileItLasts) {
    PlantModel m;
    StartUp(m, 60);
    m.CoreWater.Temperature = 310;
    m.CoreWater.SteamFraction = 0.5;
    EnergyOf(m.CoreWater);
    m.Plant.ControlRod = 0.2;
    TPlantState& p = m.Plant;

    PlantStep(m);
    EXPECT_EQ(p.ReactorMessages, Texts({267, 268, 269, 258, 272}));
    EXPECT_EQ(p.Status, 2);
    EXPECT_EQ(p.Penalties[3], 2);
    EXPECT_EQ(p.Penalties[5], 5);
    EXPECT_EQ(p.Penalties[4], 1);
    EXPECT_EQ(p.ControlRod, 0);
    EXPECT_EQ(p.T2, 310);

    PlantStep(m);
    EXPECT_EQ(p.Penalties[5], 10);
    EXPECT_EQ(p.Status, 2);
}

// One power below and two above the first alarm limit of 1400: 1300 passes, 1500 warns with
// penalty 1, and 1850 also shuts down, with 6 penalty points in all.
TEST_F(ReactorTest, ThermalPowerLimits) {
    struct Case {
        double power;
        MessageList messages;  // 272: the core heat-up exceeds 30 K at 1850 MW with all pumps
        int penalty, status;
    };
    const Case cases[] = {
        {1300, {}, 0, 0},
        {1500, Texts({271}), 1, 1},
        {1850, Texts({271, 258, 272}), 6, 2},
    };
    for (const Case& c : cases) {
        PlantModel m;
        StartUp(m, 60);
        TPlantState& p = m.Plant;
        SetAllPumps(p, true);
        // Boron set so that k = 1 at this power: nothing else changes the flux in the step.
        p.Boron = m.PrevBoron = 1 - 0.0001 * c.power;
        // Flux and thermal power start at the case power, so the limits are checked against it in
        // this first step. At 1500 the boron above is 0.85.
        p.Flux = p.ThermalPower = c.power;
        PlantStep(m);
        EXPECT_NEAR(p.ThermalPower, c.power, 1e-4 * c.power);
        EXPECT_EQ(p.ReactorMessages, c.messages) << c.power;
        EXPECT_EQ(p.Penalties[0], c.penalty) << c.power;
        EXPECT_EQ(p.Status, c.status) << c.power;
    }
}

// Hourly steps at a fixed 1000, 400 of them or about 16.7 days, bring the iodine to yield × power
// / decay and the xenon to about 392.4 per unit of power.
TEST_F(ReactorTest, XenonSettlesAtItsEquilibriumAtConstantPower) {
    PlantModel m;
    StartUp(m, 3600);
    TPlantState& p = m.Plant;
    RunWholeCycle(p, true);
    const double power = 1000;
    for (int i = 0; i < 400; ++i) {
        // Hold the power: fresh fuel, and boron that cancels the xenon and the power feedback.
        p.Uranium = 1;
        p.Flux = p.ThermalPower = power;
        // Boron lowered by the xenon and power reactivity, both scaled by 1/100, keeps k at 1 so
        // the flux stays at the set power.
        p.Boron = m.PrevBoron = 1 - (p.XenonWorth * p.Xenon + p.PowerCoefficient * power) / 100;
        PlantStep(m);
        ASSERT_EQ(p.Status, 0) << i;
    }
    EXPECT_NEAR(p.Iodine, p.IodineYield * power / p.IodineDecay, 1e-3 * p.Iodine);
    EXPECT_NEAR(p.Xenon / power, 392.4, 0.5);
    EXPECT_TRUE(p.ReactorMessages.empty());
}

// The campaign ends once the elapsed time passes 300 days (25,920,000 s) or the uranium falls
// below 0.5; at either boundary itself the run goes on. Over two steps the end message is issued
// anew each step, with status 1 and both generator goals at 0.
TEST_F(ReactorTest, CampaignEndAsksForShutdownEveryStep) {
    const std::string endText = "Vége a kampánynak, le kell állni !";
    struct Case {
        double elapsed, uranium;
        bool ends;
    };
    const Case cases[] = {
        {300 * 86400.0, 1, false},
        {300 * 86400.0 + 1, 1, true},
        {0, 0.5, false},
        {0, 0.4999, true},
    };
    for (const Case& c : cases) {
        PlantModel m;
        StartUp(m, 60);
        m.Plant.Uranium = c.uranium;
        m.ElapsedTime = c.elapsed;
        for (int i = 0; i < 2; ++i) {
            PlantStep(m);
            const MessageList expected = c.ends ? MessageList{endText} : MessageList{};
            EXPECT_EQ(m.Plant.ReactorMessages, expected) << c.elapsed << " " << c.uranium;
            EXPECT_EQ(m.Plant.Status, c.ends ? 1 : 0);
            EXPECT_EQ(m.Target.Goal.Generators[0].Value, c.ends ? 0 : 230);
            EXPECT_EQ(m.Target.Goal.Generators[1].Value, c.ends ? 0 : 230);
        }
    }
}

}  // namespace
