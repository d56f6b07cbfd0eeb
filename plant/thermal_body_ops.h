#pragma once
// Inline forms of the thermal body operations, for the step's hot loops (the substeps mix a body
// 100 times per step). The functions declared in plant_model.h forward to these.
#include "plant_model.h"

namespace thermal {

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

// Sets Temperature and SteamFraction of body from energy e (body.Mass > 0).
inline void SetStateFromEnergy(TThermalBody& body, double e) {
    const double m = body.Mass;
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
}

inline double TemperatureAt(TThermalBody& body, double energy) {
    body.Temperature = 0;
    body.SteamFraction = 0;
    body.Energy = 0;
    if (body.Mass * body.WaterHeat * body.SteamHeat * body.LatentHeat == 0) return 0;
    body.Energy = energy;
    thermal::SetStateFromEnergy(body, energy);
    return body.Temperature;
}

inline void MixBodies(TThermalBody& a, TThermalBody& b, double heat) {
    thermal::EnergyOf(a);
    thermal::EnergyOf(b);
    const double ma = a.Mass;
    const double mb = b.Mass;
    b.Mass = ma + mb;
    b.Energy = a.Energy + b.Energy + heat;
    thermal::SetStateFromEnergy(b, b.Energy);
    a = b;
    a.Mass = ma;
    thermal::EnergyOf(a);
    b.Mass = mb;
    thermal::EnergyOf(b);
}

// Bisection on lo..hi, 40 halvings; 0 when f(lo) and f(hi) have the same sign.
template <typename F>
double Bisect(F&& f, double lo, double hi) {
    double flo = f(lo);
    const double fhi = f(hi);
    const bool bracketed = flo * fhi <= 0;
    if (flo == 0) return lo;
    if (fhi == 0) return hi;
    if (!bracketed) return 0;
    double width = hi - lo;
    double x = lo;
    for (int i = 0; i < 40; ++i) {
        width = width / 2;
        x = lo + width;
        const double fx = f(x);
        if (fx == 0) return x;
        // A branch-free update: the direction is as likely one way as the other, so a branch
        // would be mispredicted half the time.
        const bool sameSign = fx * flo > 0;
        lo = sameSign ? x : lo;
        flo = sameSign ? fx : flo;
    }
    return x;
}

inline double EqualizingHeat(PlantModel& m, const TThermalBody& a1, const TThermalBody& a2,
                             const TThermalBody& b1, const TThermalBody& b2) {
    // Worked on in locals (kept in registers by the bisection), stored into the scratch bodies.
    TThermalBody mixA = a1;
    mixA.Mass = mixA.Mass + a2.Mass;
    mixA.Energy = mixA.Energy + a2.Energy;
    const double e1 = mixA.Energy;
    TThermalBody mixB = b1;
    mixB.Mass = mixB.Mass + b2.Mass;
    mixB.Energy = mixB.Energy + b2.Energy;
    const double e2 = mixB.Energy;
    // Temperature difference after moving heat x from pair b to pair a.
    auto difference = [&](double x) {
        return thermal::TemperatureAt(mixA, e1 + x) - thermal::TemperatureAt(mixB, e2 - x);
    };
    const double x = thermal::Bisect(difference, -e1, e2);
    m.MixA = mixA;
    m.MixB = mixB;
    m.E1 = e1;
    m.E2 = e2;
    return -x;
}

}  // namespace thermal
