// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Operations on lumped water/steam bodies: energy <-> temperature, mixing, and the equalizing
// heat of two pairs. The first four are inline: the substeps mix a body 100 times per step.
#include <cassert>

#include "plant_model.h"

// Sets Energy from Temperature (SteamFraction to 0 below the boiling point and 1 above it, kept
// at it); returns the energy.
inline double EnergyOf(TThermalBody& body) {
    const double m = body.Mass;
    if (body.Temperature < body.BoilingPoint) {
        body.Energy = m * body.WaterHeat * body.Temperature;
        body.SteamFraction = 0;
    } else if (body.Temperature == body.BoilingPoint) {
        body.Energy =
            m * (body.WaterHeat * body.BoilingPoint + body.SteamFraction * body.LatentHeat);
    } else {
        body.Energy = m * (body.WaterHeat * body.BoilingPoint + body.LatentHeat +
                           (body.Temperature - body.BoilingPoint) * body.SteamHeat);
        body.SteamFraction = 1;
    }
    return body.Energy;
}

// Sets Temperature and SteamFraction from Energy (body.Mass > 0); returns the steam fraction.
inline double StateFromEnergy(TThermalBody& body) {
    assert(body.Mass > 0);
    const double m = body.Mass;
    const double e = body.Energy;
    const double ew = m * body.WaterHeat * body.BoilingPoint;
    if (e < ew) {
        body.SteamFraction = 0;
        body.Temperature = e / (m * body.WaterHeat);
    } else if (e < ew + m * body.LatentHeat) {
        body.Temperature = body.BoilingPoint;
        body.SteamFraction = (e - ew) / (m * body.LatentHeat);
    } else {
        body.SteamFraction = 1;
        body.Temperature =
            body.BoilingPoint + (e - ew - m * body.LatentHeat) / (m * body.SteamHeat);
    }
    return body.SteamFraction;
}

// Puts the body at the given energy and returns its temperature there; a body without mass or
// with a zero constant is left at 0 everywhere and gives 0.
inline double TemperatureAt(TThermalBody& body, double energy) {
    body.Temperature = 0;
    body.SteamFraction = 0;
    body.Energy = 0;
    if (body.Mass * body.WaterHeat * body.SteamHeat * body.LatentHeat == 0) return 0;
    body.Energy = energy;
    StateFromEnergy(body);
    return body.Temperature;
}

// Stirs a and b together with heat (J, may be negative) added: both end at one temperature and
// steam fraction, each with its own mass and the energy of that mass.
inline void MixBodies(TThermalBody& a, TThermalBody& b, double heat) {
    EnergyOf(a);
    EnergyOf(b);
    const double ma = a.Mass;
    const double mb = b.Mass;
    b.Mass = ma + mb;
    b.Energy = a.Energy + b.Energy + heat;
    StateFromEnergy(b);
    a = b;
    a.Mass = ma;
    EnergyOf(a);
    b.Mass = mb;
    EnergyOf(b);
}

// Heat (J) that, taken from pair a and given to pair b, makes both pairs equally warm; negative
// when pair b is the warmer. Leaves the pairs' sums and energies in m.MixA, MixB, E1, E2.
double EqualizingHeat(PlantModel& m, const TThermalBody& a1, const TThermalBody& a2,
                      const TThermalBody& b1, const TThermalBody& b2);
