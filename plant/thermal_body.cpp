// SPDX-License-Identifier: GPL-3.0-or-later
// The equalizing heat of two pairs of bodies (the other body operations are inline).
#include "thermal_body.h"

#include <cmath>

#include "bisection.h"

namespace {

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

}  // namespace

double EqualizingHeat(PlantModel& m, const TThermalBody& a1, const TThermalBody& a2,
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
    auto difference = [&](double x) { return scaleA.At(e1 + x) - scaleB.At(e2 - x); };
    auto waterDifference = [&](double x) {
        return scaleA.WaterAt(e1 + x) - scaleB.WaterAt(e2 - x);
    };
    // Once both sides stay water for every heat left in the bracket, the difference needs no
    // case analysis per probe (the checks cost more than the divisions). Rounding moves the
    // probes by far less than the slack, 2^-40 of the energies.
    const double size = std::fabs(e1) + std::fabs(e2);
    const double slack = size * 0x1p-40;
    const auto staysWater = [&](const Bisection& b) {
        return size > 1 && scaleA.IsWaterUpTo(e1 + b.BracketHigh() + slack) &&
               scaleB.IsWaterUpTo(e2 - b.BracketLow() + slack);
    };
    Bisection bisection;
    bisection.Start(difference, -e1, e2);
    while (!bisection.Done() && !staysWater(bisection)) bisection.Round(difference);
    while (!bisection.Done()) bisection.Round(waterDifference);
    // The scratch bodies end at the last point probed.
    TemperatureAt(mixA, e1 + bisection.LastProbe());
    TemperatureAt(mixB, e2 - bisection.LastProbe());
    m.MixA = mixA;
    m.MixB = mixB;
    m.E1 = e1;
    m.E2 = e2;
    return -bisection.Result();
}
