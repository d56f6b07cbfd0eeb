// Lumped water/steam bodies: energy <-> temperature, mixing, and the equalizing heat of two pairs.
#include "plant_model.h"
#include "thermal_body_ops.h"

double EnergyOf(TThermalBody& body) {
    return thermal::EnergyOf(body);
}

double StateFromEnergy(TThermalBody& body) {
    thermal::SetStateFromEnergy(body, body.Energy);
    return body.SteamFraction;
}

double TemperatureAt(TThermalBody& body, double energy) {
    return thermal::TemperatureAt(body, energy);
}

void MixBodies(TThermalBody& a, TThermalBody& b, double heat) {
    thermal::MixBodies(a, b, heat);
}

double EqualizingHeat(PlantModel& m, const TThermalBody& a1, const TThermalBody& a2,
                      const TThermalBody& b1, const TThermalBody& b2) {
    return thermal::EqualizingHeat(m, a1, a2, b1, b2);
}

double Bisect(const std::function<double(double)>& f, double lo, double hi) {
    return thermal::Bisect(f, lo, hi);
}
