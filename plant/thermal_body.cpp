// Lumped water/steam bodies: energy <-> temperature, mixing, and the equalizing heat of two pairs.
#include "plant_model.h"

namespace {

// Sets Temperature and SteamFraction of body from energy e (body.Mass > 0 and constants non-zero).
void SetStateFromEnergy(TThermalBody& body, double e) {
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

// Bisection on lo..hi, 40 halvings; 0 when unbracketed. Templated so the hot path avoids
// std::function; Bisect() below is the same routine behind the public signature.
template <typename F>
double BisectWith(F&& f, double lo, double hi) {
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
        if (fx * flo > 0) {
            lo = x;
            flo = fx;
        }
    }
    return x;
}

}  // namespace

double EnergyOf(TThermalBody& body) {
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

double StateFromEnergy(TThermalBody& body) {
    SetStateFromEnergy(body, body.Energy);
    return body.SteamFraction;
}

double TemperatureAt(TThermalBody& body, double energy) {
    body.Temperature = 0;
    body.SteamFraction = 0;
    body.Energy = 0;
    if (body.Mass * body.WaterHeat * body.SteamHeat * body.LatentHeat == 0) return 0;
    body.Energy = energy;
    SetStateFromEnergy(body, energy);
    return body.Temperature;
}

void MixBodies(TThermalBody& a, TThermalBody& b, double heat) {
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

double EqualizingHeat(PlantModel& m, const TThermalBody& a1, const TThermalBody& a2,
                      const TThermalBody& b1, const TThermalBody& b2) {
    m.MixA = a1;
    m.MixA.Mass = m.MixA.Mass + a2.Mass;
    m.MixA.Energy = m.MixA.Energy + a2.Energy;
    m.E1 = m.MixA.Energy;
    m.MixB = b1;
    m.MixB.Mass = m.MixB.Mass + b2.Mass;
    m.MixB.Energy = m.MixB.Energy + b2.Energy;
    m.E2 = m.MixB.Energy;
    // Temperature difference after moving heat x from pair b to pair a.
    auto difference = [&m](double x) {
        return TemperatureAt(m.MixA, m.E1 + x) - TemperatureAt(m.MixB, m.E2 - x);
    };
    const double x = BisectWith(difference, -m.E1, m.E2);
    return -x;
}

double Bisect(const std::function<double(double)>& f, double lo, double hi) {
    return BisectWith(f, lo, hi);
}
