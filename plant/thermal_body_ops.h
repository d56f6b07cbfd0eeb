#pragma once
// Inline forms of the thermal body operations, for the step's hot loops (the substeps mix a body
// 100 times per step). The functions declared in plant_model.h forward to these.
#include <algorithm>
#include <cmath>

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

// TemperatureAt(body, e) for many energies e without touching the body; what depends only on the
// body is worked out once.
class TemperatureScale {
  public:
    explicit TemperatureScale(const TThermalBody& body)
        : empty_(body.Mass * body.WaterHeat * body.SteamHeat * body.LatentHeat == 0),
          waterCapacity_(body.Mass * body.WaterHeat),
          steamCapacity_(body.Mass * body.SteamHeat),
          latent_(body.Mass * body.LatentHeat),
          boilingPoint_(body.BoilingPoint),
          waterEnergy_(waterCapacity_ * body.BoilingPoint),
          boiledEnergy_(waterEnergy_ + latent_) {}

    double At(double e) const {
        if (empty_) return 0;
        if (e < waterEnergy_) return e / waterCapacity_;
        if (e < boiledEnergy_) return boilingPoint_;
        return boilingPoint_ + (e - waterEnergy_ - latent_) / steamCapacity_;
    }

    // True when every energy up to highest gives water: At(e) is then WaterAt(e).
    bool IsWaterUpTo(double highest) const { return !empty_ && highest < waterEnergy_; }
    double WaterAt(double e) const { return e / waterCapacity_; }

  private:
    bool empty_;
    double waterCapacity_, steamCapacity_, latent_, boilingPoint_, waterEnergy_, boiledEnergy_;
};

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

// Bisection on lo..hi, 40 halvings; 0 when f(lo) and f(hi) have the same sign. f must have no
// side effects: each round probes the midpoint together with both points the following halving may
// probe, so two halvings wait for one evaluation instead of two. The points probed, and so the
// result, are those of halving one step at a time. lastProbe, when given, receives the last point
// that one-at-a-time form evaluates: the result, or hi when it stops before halving.
template <typename F>
double Bisect(F&& f, double lo, double hi, double* lastProbe = nullptr) {
    if (lastProbe != nullptr) *lastProbe = hi;
    double flo = f(lo);
    const double fhi = f(hi);
    const bool bracketed = flo * fhi <= 0;
    if (flo == 0) return lo;
    if (fhi == 0) return hi;
    if (!bracketed) return 0;
    double width = hi - lo;
    double x = lo;
    for (int i = 0; i < 40; i += 2) {
        width = width / 2;
        x = lo + width;
        const double nextWidth = width / 2;
        const double nextIfLoStays = lo + nextWidth;
        const double nextIfLoMoves = x + nextWidth;
        const double fx = f(x);
        const double fNextIfLoStays = f(nextIfLoStays);
        const double fNextIfLoMoves = f(nextIfLoMoves);
        if (fx == 0) break;
        // Branch-free updates: the direction is as likely one way as the other, so a branch
        // would be mispredicted half the time.
        bool sameSign = fx * flo > 0;
        lo = sameSign ? x : lo;
        flo = sameSign ? fx : flo;

        width = nextWidth;
        x = sameSign ? nextIfLoMoves : nextIfLoStays;
        const double fNext = sameSign ? fNextIfLoMoves : fNextIfLoStays;
        if (fNext == 0) break;
        sameSign = fNext * flo > 0;
        lo = sameSign ? x : lo;
        flo = sameSign ? fNext : flo;
    }
    if (lastProbe != nullptr) *lastProbe = x;
    return x;
}

inline double EqualizingHeat(PlantModel& m, const TThermalBody& a1, const TThermalBody& a2,
                             const TThermalBody& b1, const TThermalBody& b2) {
    TThermalBody mixA = a1;
    mixA.Mass = mixA.Mass + a2.Mass;
    mixA.Energy = mixA.Energy + a2.Energy;
    const double e1 = mixA.Energy;
    TThermalBody mixB = b1;
    mixB.Mass = mixB.Mass + b2.Mass;
    mixB.Energy = mixB.Energy + b2.Energy;
    const double e2 = mixB.Energy;
    // Temperature difference after moving heat x from pair b to pair a.
    const TemperatureScale scaleA(mixA);
    const TemperatureScale scaleB(mixB);
    double lastProbe = 0;
    double x = 0;
    // The bisection probes energies from 0 to e1 + e2 on either side, give or take rounding far
    // below 2^-40 of the energies. When both sides stay water over all of that, the difference
    // needs no case analysis per probe (the checks would cost more than the divisions).
    const double size = std::fabs(e1) + std::fabs(e2);
    const double highest = std::max(e1 + e2, 0.0) + size * 0x1p-40;
    if (size > 1 && scaleA.IsWaterUpTo(highest) && scaleB.IsWaterUpTo(highest)) {
        auto difference = [&](double x) { return scaleA.WaterAt(e1 + x) - scaleB.WaterAt(e2 - x); };
        x = thermal::Bisect(difference, -e1, e2, &lastProbe);
    } else {
        auto difference = [&](double x) { return scaleA.At(e1 + x) - scaleB.At(e2 - x); };
        x = thermal::Bisect(difference, -e1, e2, &lastProbe);
    }
    // The scratch bodies end at the last point probed.
    thermal::TemperatureAt(mixA, e1 + lastProbe);
    thermal::TemperatureAt(mixB, e2 - lastProbe);
    m.MixA = mixA;
    m.MixB = mixB;
    m.E1 = e1;
    m.E2 = e2;
    return -x;
}

}  // namespace thermal
