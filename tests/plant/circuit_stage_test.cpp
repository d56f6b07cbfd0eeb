// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "plant_test_support.h"

namespace {

using CircuitTest = PlantTest;

// The default RunToPower boron gives about 1375 MW thermal; the electric power must be exactly the
// sum of the two generator outputs, not just close to it.
TEST_F(CircuitTest, FullPowerRunsWithinTheLimits) {
    PlantModel m;
    RunToPower(m, true);
    const TPlantState& p = m.Plant;
    EXPECT_NEAR(p.ThermalPower, 1375, 5);
    EXPECT_EQ(p.Status, 0);
    EXPECT_GT(p.SecondarySteam, 0);
    EXPECT_GT(p.ElectricPower, 300);
    EXPECT_DOUBLE_EQ(p.ElectricPower, p.Generators[0].Value + p.Generators[1].Value);
    // Heat flows down the chain: core, steam generator, cooling water.
    EXPECT_GT(p.T2, p.T1);
    // T4 may equal T3, T6 must be above 25.
    EXPECT_GE(p.T4, p.T3);
    EXPECT_GT(p.T6, 25);
}

TEST_F(CircuitTest, GeneratorOverloadAndDamage) {
    PlantModel base;
    RunToPower(base, true);
    const double normal = base.Plant.Generators[0].Value;  // each line's share at full power
    ASSERT_GT(normal, 150);
    ASSERT_LT(normal, 240);

    struct Case {
        int generator;
        double capacity, capacityAfter;
        MessageList messages;
        bool draws;
    };
    const Case cases[] = {
        {0, 240, 240, {}, false},
        {0, 100, 80, Texts({275, 276}), true},  // above 1.5 × capacity: damage is certain
        {1, 100, 80, Texts({277, 278}), true},
        {0, 15, 0, Texts({275, 276}), true},  // capacity never below 0
        {1, 0, 0, Texts({277}), false},       // nothing left to damage: no draw
    };
    for (const Case& c : cases) {
        // Each case copies the whole model, random state included, so every case starts from the
        // same seed and the same plant.
        PlantModel m = base;
        TPlantState& p = m.Plant;
        TEquipment& generator = p.Generators[c.generator];
        generator.Nominal = c.capacity;
        // The state is kept so the test can tell whether this step drew a random number.
        const std::uint32_t seed = m.Random.s;
        const int penaltyBefore = p.Penalties[11 + c.generator];
        PlantStep(m);
        EXPECT_EQ(generator.Messages, c.messages) << c.generator << " " << c.capacity;
        EXPECT_EQ(generator.Nominal, c.capacityAfter) << c.capacity;
        // A step that posts messages adds exactly one penalty, however many messages there are; a
        // quiet step adds none.
        EXPECT_EQ(p.Penalties[11 + c.generator] - penaltyBefore, c.messages.empty() ? 0 : 1);
        EXPECT_EQ(m.Random.s != seed, c.draws) << c.capacity;
        if (!c.messages.empty()) {
            // After an overload the generator's output is cut to its remaining capacity, such as
            // 80 or 0.
            EXPECT_DOUBLE_EQ(generator.Value, c.capacityAfter);
        }
        EXPECT_DOUBLE_EQ(p.ElectricPower, p.Generators[0].Value + p.Generators[1].Value);
    }
}

TEST_F(CircuitTest, DamageDrawsFollowOneSequenceThatStartUpDoesNotReset) {
    PlantModel m;
    // The first draw of a fresh model is pinned, then StartUp is shown to continue the sequence
    // rather than restart it.
    EXPECT_DOUBLE_EQ(m.Random.Next(), 2.3283064365386963e-10);
    StartUp(m, 60);
    EXPECT_DOUBLE_EQ(m.Random.Next(), 0.031379939522594213);
    EXPECT_DOUBLE_EQ(m.Random.Next(), 0.8610484672244638);
}

TEST_F(CircuitTest, GeneratorsConnectThemselvesOnlyInLevelZero) {
    PlantModel base;
    // Boron left at 1 and generators off: steam reaches the turbines but no electric power is
    // produced.
    RunToPower(base, false, 1);
    ASSERT_GT(base.Plant.SecondarySteam, 0);
    ASSERT_EQ(base.Plant.ElectricPower, 0);

    struct Case {
        int level;
        double turbineFlow;
        bool connects;
    };
    // Connection needs both level 0 and turbine flow: at level 0 with zero flow the generators
    // stay off.
    const Case cases[] = {{0, 250, true}, {1, 250, false}, {2, 250, false}, {0, 0, false}};
    for (const Case& c : cases) {
        PlantModel m = base;
        TPlantState& p = m.Plant;
        p.Level = c.level;
        for (TEquipment& turbine : p.Turbines) turbine.Value = c.turbineFlow;
        PlantStep(m);
        EXPECT_EQ(p.Generators[0].On, c.connects) << c.level << " " << c.turbineFlow;
        EXPECT_EQ(p.Generators[1].On, c.connects) << c.level << " " << c.turbineFlow;
        EXPECT_EQ(p.ElectricPower > 0, c.connects) << c.level << " " << c.turbineFlow;
    }
}

TEST_F(CircuitTest, WithoutPumpsTheSteamGeneratorStillExchangesBetweenItsSides) {
    struct Case {
        double primary;  // °C of the steam generator's primary side; the secondary side is at 25
        bool exchanges;
    };
    // At 25.02 °C (0.02 K above the secondary side) heat is still exchanged, at 25.009 °C it is
    // not; a primary side colder than the secondary exchanges nothing either.
    const Case cases[] = {{200, true}, {25.02, true}, {25.009, false}, {24.995, false}};
    for (const Case& c : cases) {
        PlantModel m;
        StartUp(m, 600);
        m.SGPrimary.Temperature = c.primary;
        EnergyOf(m.SGPrimary);
        PlantStep(m);
        const TPlantState& p = m.Plant;
        EXPECT_EQ(m.CoreFlow.Mass, 0);
        EXPECT_EQ(p.Q2, 0);  // no secondary flow
        EXPECT_EQ(m.SGPrimary.Temperature < c.primary, c.exchanges) << c.primary;
        EXPECT_EQ(m.SGSecondary.Temperature != 25, c.exchanges) << c.primary;
        // Never past equal temperature, however long the step.
        const double sign = c.primary > 25 ? 1 : -1;
        EXPECT_GE(sign * (m.SGPrimary.Temperature - m.SGSecondary.Temperature), -1e-9) << c.primary;
        // T1 reports the steam generator's primary temperature unchanged.
        EXPECT_EQ(p.T1, m.SGPrimary.Temperature);
    }
}

}  // namespace
