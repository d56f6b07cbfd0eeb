// SPDX-License-Identifier: GPL-3.0-or-later
#include "thermal_body.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "bisection.h"
#include "plant_model.h"

namespace {

// 2 kg of water boiling at 100 °C.
TThermalBody Water(double temperature, double steamFraction = 0, double mass = 2) {
    TThermalBody b;
    b.Mass = mass;
    b.WaterHeat = 4000;
    b.SteamHeat = 2000;
    b.BoilingPoint = 100;
    b.LatentHeat = 2000000;
    b.Temperature = temperature;
    b.SteamFraction = steamFraction;
    return b;
}

// Below boiling the energy is mass × water heat × T. At the boiling point the stored steam
// fraction adds its share of the latent heat. Above it the full latent heat is added plus steam
// heat over the excess, so 101 °C gives 2 × (400,000 + 2,000,000 + 2,000) = 4,804,000.
TEST(ThermalBodyTest, EnergyOfAroundTheBoilingPoint) {
    struct Case {
        double temperature, storedFraction, energy, fraction;
    };
    const Case cases[] = {
        {99, 0.3, 2 * 4000 * 99.0, 0},                        // liquid: stored fraction dropped
        {100, 0.3, 2 * (4000 * 100.0 + 0.3 * 2000000), 0.3},  // boiling: stored fraction kept
        {100, 0, 2 * 4000 * 100.0, 0},
        {101, 0, 2 * (4000 * 100.0 + 2000000 + 1 * 2000), 1},  // superheated steam
    };
    for (const Case& c : cases) {
        TThermalBody b = Water(c.temperature, c.storedFraction);
        EXPECT_DOUBLE_EQ(EnergyOf(b), c.energy) << c.temperature;
        EXPECT_DOUBLE_EQ(b.Energy, c.energy) << c.temperature;
        // The fraction is rewritten to fit the temperature: cleared below boiling, kept at the
        // boiling point, and set to 1 above it.
        EXPECT_EQ(b.SteamFraction, c.fraction) << c.temperature;
    }
}

// StateFromEnergy inverts EnergyOf. With 800,000 at the boiling point and 4,000,000 of latent
// heat, an extra 2,000,000 gives 100 °C half steam, and each 4,000 beyond the full latent heat
// adds 1 K of steam.
TEST(ThermalBodyTest, StateFromEnergyAroundTheBoilingPoint) {
    const double ew = 2 * 4000 * 100.0;  // liquid at the boiling point
    const double ml = 2 * 2000000.0;     // mass × latent heat
    struct Case {
        double energy, temperature, fraction;
    };
    const Case cases[] = {
        {ew - 8000, 99, 0},       {ew, 100, 0}, {ew + ml / 2, 100, 0.5}, {ew + ml, 100, 1},
        {ew + ml + 4000, 101, 1},
    };
    for (const Case& c : cases) {
        TThermalBody b = Water(50, 0.7);
        b.Energy = c.energy;
        EXPECT_DOUBLE_EQ(StateFromEnergy(b), c.fraction) << c.energy;
        EXPECT_DOUBLE_EQ(b.Temperature, c.temperature) << c.energy;
        EXPECT_DOUBLE_EQ(b.Energy, c.energy) << c.energy;

        TThermalBody trial = Water(20);
        // TemperatureAt returns the temperature and leaves the body in the same state that
        // StateFromEnergy does.
        EXPECT_DOUBLE_EQ(TemperatureAt(trial, c.energy), c.temperature) << c.energy;
        EXPECT_DOUBLE_EQ(trial.SteamFraction, c.fraction) << c.energy;
        EXPECT_DOUBLE_EQ(trial.Energy, c.energy) << c.energy;
    }
}

// For a body with no mass or no latent heat, TemperatureAt returns 0 and sets the temperature, the
// fraction and even the energy it was given to zero.
TEST(ThermalBodyTest, TemperatureAtOfABodyWithoutMassOrConstantIsZero) {
    TThermalBody empty = Water(50, 0, 0);
    TThermalBody noLatentHeat = Water(50);
    noLatentHeat.LatentHeat = 0;
    for (TThermalBody* b : {&empty, &noLatentHeat}) {
        EXPECT_EQ(TemperatureAt(*b, 1e6), 0);
        EXPECT_EQ(b->Temperature, 0);
        EXPECT_EQ(b->SteamFraction, 0);
        EXPECT_EQ(b->Energy, 0);
    }
}

TEST(ThermalBodyTest, MixingEqualMassesMeetsInTheMiddle) {
    TThermalBody a = Water(20, 0, 1);
    TThermalBody b = Water(80, 0, 1);
    MixBodies(a, b, 0);
    EXPECT_DOUBLE_EQ(a.Temperature, 50);
    EXPECT_DOUBLE_EQ(b.Temperature, 50);
    EXPECT_EQ(a.Mass, 1);
    EXPECT_EQ(b.Mass, 1);
    // Mixing shares energy, not mass: each body keeps 1 kg and holds 4000 × 50 = 200,000.
    EXPECT_DOUBLE_EQ(a.Energy, 4000 * 50.0);
    EXPECT_DOUBLE_EQ(b.Energy, 4000 * 50.0);
}

// With a zero-mass flow body, the body alone gets the heat (8000 J on 2 kg is 1 K). The flow body
// only copies its temperature and keeps zero energy.
TEST(ThermalBodyTest, MixingWithAZeroMassFlowBody) {
    for (double heat : {0.0, 8000.0}) {
        TThermalBody body = Water(30);
        TThermalBody flow = Water(90, 0, 0);
        MixBodies(body, flow, heat);
        // The body alone takes the heat (1 K for 8000 J on 2 kg); the flow body follows it.
        const double expected = 30 + heat / 8000;
        EXPECT_DOUBLE_EQ(body.Temperature, expected) << heat;
        EXPECT_DOUBLE_EQ(body.Energy, 2 * 4000 * expected) << heat;
        EXPECT_EQ(body.Mass, 2) << heat;
        EXPECT_DOUBLE_EQ(flow.Temperature, expected) << heat;
        EXPECT_EQ(flow.Energy, 0) << heat;
        EXPECT_EQ(flow.Mass, 0) << heat;
    }
}

TEST(ThermalBodyTest, MixingIntoSteamKeepsTheEnergy) {
    TThermalBody a = Water(99, 0, 1);
    TThermalBody b = Water(99, 0, 1);
    const double heat = 2 * (4000.0 + 1000000);  // to 100 °C, then half of the latent heat
    // Each 1 kg body gets 1,004,000: 4,000 to reach 100 °C, and 1,000,000, half the latent heat,
    // to boil.
    MixBodies(a, b, heat);
    for (const TThermalBody* body : {&a, &b}) {
        EXPECT_EQ(body->Temperature, 100);
        EXPECT_DOUBLE_EQ(body->SteamFraction, 0.5);
        EXPECT_DOUBLE_EQ(body->Energy, 4000 * 100.0 + 1000000);
    }
}

// EqualizingHeat is the heat taken from pair A and given to pair B so that both combined pairs end
// equally warm. In these cases it is positive when a1 is warmer than b1.
TEST(ThermalBodyTest, EqualizingHeatLeavesBothPairsEquallyWarm) {
    struct Case {
        double a1, a2, b1, b2;  // temperatures
    };
    const Case cases[] = {{90, 80, 20, 30}, {20, 30, 90, 80}, {99, 99, 10, 10}};
    for (const Case& c : cases) {
        PlantModel m;
        TThermalBody a1 = Water(c.a1, 0, 3), a2 = Water(c.a2, 0, 1);
        TThermalBody b1 = Water(c.b1, 0, 2), b2 = Water(c.b2, 0, 0.5);
        for (TThermalBody* b : {&a1, &a2, &b1, &b2}) EnergyOf(*b);
        const double heat = EqualizingHeat(m, a1, a2, b1, b2);
        EXPECT_EQ(heat > 0, c.a1 > c.b1) << c.a1;

        // Each pair is read as one body of its combined mass, 4 and 2.5 kg, after the heat has
        // moved.
        TThermalBody pairA = a1, pairB = b1;
        pairA.Mass = 4;
        pairB.Mass = 2.5;
        const double ta = TemperatureAt(pairA, a1.Energy + a2.Energy - heat);
        const double tb = TemperatureAt(pairB, b1.Energy + b2.Energy + heat);
        // Bisection resolution: the energy interval / 2^40, over the smaller heat capacity.
        const double total = a1.Energy + a2.Energy + b1.Energy + b2.Energy;
        EXPECT_NEAR(ta, tb, 2 * total / std::ldexp(1.0, 40) / (2.5 * 4000)) << c.a1;
    }
}

// Bisect finds a root to within the interval width over 2^40, with the interval either way round.
// With no sign change it returns 0, and an exact zero at an end is returned as is.
TEST(ThermalBodyTest, BisectFindsABracketedRootOrReturnsZero) {
    struct Case {
        double lo, hi, root, tolerance;
    };
    const auto f = [](double x) { return x * x * x - 2; };
    const double cubeRoot2 = std::cbrt(2.0);
    const Case cases[] = {
        {0, 4, cubeRoot2, 4 / std::ldexp(1.0, 40)},
        {4, 0, cubeRoot2, 4 / std::ldexp(1.0, 40)},  // reversed interval
        {2, 4, 0, 0},                                // not bracketed
        {-3, -1, 0, 0},                              // not bracketed
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Bisect(f, c.lo, c.hi), c.root, c.tolerance) << c.lo << ".." << c.hi;
    }
    const auto g = [](double x) { return x - 1; };
    // g is zero at 1, which is the low end here and the high end in the next call.
    EXPECT_EQ(Bisect(g, 1, 5), 1);  // root at an end
    EXPECT_EQ(Bisect(g, -3, 1), 1);
}

// Bisection halving one step at a time; also reports the last point it evaluated.
double PlainBisect(const std::function<double(double)>& f, double lo, double hi, double& last) {
    // Both ends are evaluated, hi last, so when an end is a root the last probe reported is hi.
    last = hi;
    double flo = f(lo);
    const double fhi = f(hi);
    if (flo == 0) return lo;
    if (fhi == 0) return hi;
    // The test is written as a negation so that a NaN product also counts as not bracketed and
    // returns 0.
    if (!(flo * fhi <= 0)) return 0;
    // Width is negative for a reversed interval, so lo + width still moves toward hi.
    double width = hi - lo;
    double x = lo;
    // Forty halvings leave a width of (hi - lo) / 2^40, about 7.3e-12 for the interval -3 to 5.
    for (int i = 0; i < 40; ++i) {
        width = width / 2;
        x = lo + width;
        last = x;
        const double fx = f(x);
        if (fx == 0) return x;
        // lo moves only when the probe keeps lo's sign. Otherwise the root lies between lo and x,
        // and the next probe halves from the same lo. A NaN probe fails this test and counts as a
        // sign change.
        if (fx * flo > 0) {
            lo = x;
            flo = fx;
        }
    }
    // The result is the last probe, not the middle of the final bracket.
    return x;
}

// Bisection driven round by round, and Bisect, must both give PlainBisect's result bit for bit,
// along with the same last probe, for each function in both directions.
TEST(ThermalBodyTest, BisectProbesTheSamePointsAsHalvingOneStepAtATime) {
    const double lo = -3, hi = 5;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::function<double(double)>> functions;
    // Roots exactly on probe points of every depth (a zero at either probe of a round), between
    // them, at the ends and outside the interval, rising and falling.
    for (int depth = 1; depth <= 41; ++depth) {
        // root = -3 + 8 × (2^d - 1) / 2^d. Depth 1 gives 1, the first probe, and depth 2 gives 3,
        // the second; depth 41 lies past the last of the 40 rounds.
        const double root = lo + (hi - lo) * (std::ldexp(1.0, depth) - 1) / std::ldexp(1.0, depth);
        functions.push_back([root](double x) { return x - root; });
        functions.push_back([root](double x) { return 0.5 * (root - x); });
    }
    for (const double root : {lo, hi, 0.1, 1 / 3.0, 4.999, -7.0, 9.0}) {
        functions.push_back([root](double x) { return std::cbrt(x - root); });
    }
    functions.push_back([](double x) { return x < 1.3 ? -1.0 : 1.0; });    // a step
    functions.push_back([nan](double x) { return x > 2 ? nan : x - 4; });  // undefined part
    // Temperature difference of two bodies, one of them crossing into boiling.
    functions.push_back([](double x) {
        // The two bodies split a fixed 5e6 J, with each unit of x moving 1e6 J from the second to
        // the first.
        TThermalBody a = Water(0, 0, 2), b = Water(0, 0, 1);
        return TemperatureAt(a, 1e6 + x * 1e6) - TemperatureAt(b, 4e6 - x * 1e6);
    });

    for (std::size_t i = 0; i < functions.size(); ++i) {
        for (const auto& [from, to] : {std::pair{lo, hi}, std::pair{hi, lo}}) {
            double plainLast = 0;
            const double plain = PlainBisect(functions[i], from, to, plainLast);
            Bisection bisection;
            bisection.Start(functions[i], from, to);
            while (!bisection.Done()) bisection.Round(functions[i]);
            EXPECT_EQ(bisection.Result(), plain) << "function " << i;
            EXPECT_EQ(bisection.LastProbe(), plainLast) << "function " << i;
            EXPECT_EQ(Bisect(functions[i], from, to), plain) << "function " << i;
        }
    }
}

// EqualizingHeat written the direct way: the pairs' temperatures probed through TemperatureAt
// on the scratch bodies, halving one step at a time.
double DirectEqualizingHeat(PlantModel& m, const TThermalBody& a1, const TThermalBody& a2,
                            const TThermalBody& b1, const TThermalBody& b2) {
    // Pair A becomes one scratch body: a1's state with a2's mass and energy added, and E1 its
    // total. Pair B is built the same way into MixB and E2.
    m.MixA = a1;
    m.MixA.Mass = m.MixA.Mass + a2.Mass;
    m.MixA.Energy = m.MixA.Energy + a2.Energy;
    m.E1 = m.MixA.Energy;
    m.MixB = b1;
    m.MixB.Mass = m.MixB.Mass + b2.Mass;
    m.MixB.Energy = m.MixB.Energy + b2.Energy;
    m.E2 = m.MixB.Energy;
    // x is the heat given to A; the lambda returns the temperature difference after moving it.
    const auto difference = [&m](double x) {
        return TemperatureAt(m.MixA, m.E1 + x) - TemperatureAt(m.MixB, m.E2 - x);
    };
    double last = 0;
    // x runs from A giving up all its energy to A taking all of B's. The sign flips because
    // EqualizingHeat counts heat leaving A.
    return -PlainBisect(difference, -m.E1, m.E2, last);
}

void ExpectSameBody(const TThermalBody& a, const TThermalBody& b, const char* name) {
    EXPECT_EQ(a.Mass, b.Mass) << name;
    EXPECT_EQ(a.SteamFraction, b.SteamFraction) << name;
    EXPECT_EQ(a.Temperature, b.Temperature) << name;
    EXPECT_EQ(a.Energy, b.Energy) << name;
}

TEST(ThermalBodyTest, EqualizingHeatMatchesTheDirectFormBitForBit) {
    // A boiling point of 300 keeps these bodies liquid where plain water would boil.
    const auto Pressurized = [](double temperature, double mass) {
        TThermalBody b = Water(temperature, 0, mass);
        b.BoilingPoint = 300;
        return b;
    };
    struct Case {
        TThermalBody a1, a2, b1, b2;
    };
    const Case cases[] = {
        {Water(90, 0, 3), Water(80, 0, 1), Water(20, 0, 2), Water(30, 0, 0.5)},  // water only
        {Water(20, 0, 3), Water(30, 0, 1), Water(90, 0, 2), Water(80, 0, 0.5)},  // reversed
        {Water(60), Water(60), Water(60), Water(60)},                            // already equal
        // All the heat on one side would boil it, on the other not: water while it settles.
        {Water(99, 0, 3), Water(99, 0, 3), Water(20, 0, 0.1), Water(20, 0, 0.1)},
        {Water(40, 0, 1), Water(40, 0, 1), Water(98, 0, 1), Water(98, 0, 1)},  // just below boiling
        {Water(100, 0.5), Water(100, 0.2), Water(20), Water(20)},              // boiling side
        {Water(150, 1), Water(120, 1), Water(20, 0, 5), Water(25, 0, 5)},      // steam side
        // Still boiling, or steam, once equally warm, the other side water as it boils later:
        // on the first side, on the second.
        {Water(100, 0.5, 10), Water(100, 0.5, 10), Pressurized(20, 0.1), Pressurized(20, 0.1)},
        {Pressurized(20, 0.1), Pressurized(20, 0.1), Water(100, 0.5, 10), Water(100, 0.5, 10)},
        {Water(200, 1, 10), Water(150, 1, 10), Pressurized(20, 0.01), Pressurized(20, 0.01)},
        {Pressurized(20, 0.01), Pressurized(20, 0.01), Water(200, 1, 10), Water(150, 1, 10)},
        {Water(90, 0, 3), Water(80, 0, 0), Water(20, 0, 2), Water(30, 0, 0)},  // flows of no mass
        {Water(90, 0, 0), Water(80, 0, 0), Water(20, 0, 2), Water(30, 0, 1)},  // an empty pair
        {Water(0, 0, 3), Water(0, 0, 1), Water(0, 0, 2), Water(0, 0, 1)},      // no energy at all
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Case c = cases[i];
        for (TThermalBody* b : {&c.a1, &c.a2, &c.b1, &c.b2}) EnergyOf(*b);
        // Separate models let each computation start from its own scratch bodies, so their final
        // states can be compared.
        PlantModel direct, model;
        const double expected = DirectEqualizingHeat(direct, c.a1, c.a2, c.b1, c.b2);
        EXPECT_EQ(EqualizingHeat(model, c.a1, c.a2, c.b1, c.b2), expected) << "case " << i;
        ExpectSameBody(model.MixA, direct.MixA, "MixA");
        ExpectSameBody(model.MixB, direct.MixB, "MixB");
        EXPECT_EQ(model.E1, direct.E1);
        EXPECT_EQ(model.E2, direct.E2);
    }
}

}  // namespace
