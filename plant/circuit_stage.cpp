// SPDX-License-Identifier: GPL-3.0-or-later
// Circuit stage: steam generator, turbines and generators, condenser and cooling water.
#include <cmath>

#include "catalogue.h"
#include "plant_stages.h"
#include "thermal_body.h"

namespace {

// Multiplied by TimeStep, this gives the joules that one MW delivers over a step. A step of 0.5 s
// gives 500000.
constexpr double kJoulesPerMWs = 1000000;
constexpr double kDeadBand = 0.01;  // K; smaller differences move no heat
constexpr double kTurbineFactor = 1.35;
constexpr double kAbsoluteZeroOffset = 273;
constexpr double kCoolingInlet = 25;  // °C
constexpr double kDamageStep = 20;    // MW of capacity lost per damage

void Post(MessageList& list, int n) {
    list.push_back(CatalogueText(n));
}

// Moves the step's heat from side A (fixed a1 with its flow a2, already mixed) to side B, at most
// as much as makes both sides equally warm.
void Exchange(PlantModel& m, TThermalBody& a1, TThermalBody& a2, TThermalBody& b1, TThermalBody& b2,
              double conductance, double deltaT) {
    const double timeStep = m.Plant.TimeStep;
    double q = 0;
    // Differences of at most the dead band move no heat, which stops tiny back-and-forth
    // exchanges.
    if (std::fabs(deltaT) > kDeadBand) q = deltaT * conductance * timeStep;
    const double qMax = EqualizingHeat(m, a1, a2, b1, b2);
    // Capping at EqualizingHeat keeps the step from overshooting into a reversed temperature
    // difference.
    if (std::fabs(q) > std::fabs(qMax)) q = qMax;
    // Side A loses exactly what side B gains.
    MixBodies(a1, a2, -q);
    MixBodies(b1, b2, +q);
}

// Overload check of generator i (0 or 1); its Value is in joules of the step.
void CheckGenerator(PlantModel& m, int i, double joulesPerMW) {
    TPlantState& p = m.Plant;
    TEquipment& generator = p.Generators[i];
    // Value is in joules of the step. At 500000 joules per MW, a Value of 1e8 is 200 MW.
    const double power = generator.Value / joulesPerMW;
    const double capacity = generator.Nominal;
    if (power <= capacity) return;
    Post(generator.Messages, i == 0 ? 275 : 277);
    // Generator overloads count in penalty slots 11 and 12.
    p.Penalties[11 + i] += 1;
    if (capacity > 0) {
        const double u = m.Random.Next();
        // The chance of damage grows with the overload and is certain at half the capacity over.
        // Capacity 100 at 120 MW gives a 40% chance of dropping to 80.
        if (u < (power - capacity) / (0.5 * capacity)) {
            generator.Nominal = capacity - kDamageStep;
            if (generator.Nominal < 0) generator.Nominal = 0;
            Post(generator.Messages, i == 0 ? 276 : 278);
        }
    }
    // Output is clamped to the capacity, which may now be reduced.
    generator.Value = joulesPerMW * generator.Nominal;
}

}  // namespace

void CircuitStage(PlantModel& m) {
    TPlantState& p = m.Plant;
    const auto& limit = m.AlarmLimits;
    const double joulesPerMW = kJoulesPerMWs * p.TimeStep;

    // Steam generator.
    p.SecondaryFlow = p.Turbines[0].Value + p.Turbines[1].Value;
    m.FeedFlow.Mass = p.SecondaryFlow * p.TimeStep;
    // Each side is mixed with its flow before Exchange, which expects both sides already mixed.
    MixBodies(m.SGPrimary, m.CoreFlow, 0);
    // Taken before mixing and exchange, so Q2 below is the feed water's energy gain over the step,
    // in MW.
    const double feedEnergy = EnergyOf(m.FeedFlow);
    MixBodies(m.SGSecondary, m.FeedFlow, 0);
    Exchange(m, m.SGPrimary, m.CoreFlow, m.SGSecondary, m.FeedFlow, p.SGConductance,
             m.CoreFlow.Temperature - m.FeedFlow.Temperature);
    p.PrimarySteam = m.CoreFlow.SteamFraction;
    p.T1 = m.CoreFlow.Temperature;
    p.SecondarySteam = m.FeedFlow.SteamFraction;
    p.T4 = m.FeedFlow.Temperature;
    p.Q2 = (m.FeedFlow.Energy - feedEnergy) / kJoulesPerMWs / p.TimeStep;

    // Generators are switched on here when the conditions hold, but never switched off in this
    // stage.
    if (p.Level == 0 && p.SecondarySteam != 0 && p.Status == 0 && p.SecondaryFlow > 0) {
        p.Generators[0].On = true;
        p.Generators[1].On = true;
    }
    if (p.T4 > limit[7]) {
        p.Penalties[7] += 1;
        Post(p.SecondaryMessages, 273);
    }
    if (p.Q2 > limit[8]) {
        p.Penalties[8] += 1;
        Post(p.SecondaryMessages, 274);
    }

    m.CoolingFlow.Mass = p.TertiaryFlow * p.TimeStep;
    m.CoolingFlow.Temperature = kCoolingInlet;
    const double coolingEnergy = EnergyOf(m.CoolingFlow);

    // Turbines and generators; T3 is still the previous step's feed-water temperature.
    const double carnot = (p.T4 - p.T3) / (p.T4 + kAbsoluteZeroOffset);
    TThermalBody saturated = m.FeedFlow;
    saturated.Temperature = saturated.BoilingPoint;
    saturated.SteamFraction = 0;
    const double saturatedEnergy = EnergyOf(saturated);
    // Work counts only the feed water's energy above saturated liquid at its boiling point, scaled
    // by the steam fraction.
    const double work =
        (m.FeedFlow.Energy - saturatedEnergy) * kTurbineFactor * carnot * p.SecondarySteam;
    for (int i = 0; i < 2; ++i) {
        TEquipment& generator = p.Generators[i];
        if (p.SecondaryFlow > 0 && generator.On) {
            // Each generator gets the work in proportion to its turbine's share of the secondary
            // flow.
            generator.Value = work * p.Turbines[i].Value / p.SecondaryFlow;
        } else {
            generator.Value = 0;
        }
    }
    // Runs while Values are still joules, before the conversion to MW at the end.
    CheckGenerator(m, 0, joulesPerMW);
    CheckGenerator(m, 1, joulesPerMW);
    const double electric = p.Generators[0].Value + p.Generators[1].Value;

    // Condenser and cooling water.
    MixBodies(m.Condenser, m.FeedFlow, -electric);
    MixBodies(m.CoolingWater, m.CoolingFlow, 0);
    Exchange(m, m.Condenser, m.FeedFlow, m.CoolingWater, m.CoolingFlow, p.CondenserConductance,
             m.FeedFlow.Temperature - m.CoolingFlow.Temperature);
    // Kept for the next step's efficiency above.
    p.T3 = m.FeedFlow.Temperature;
    p.T6 = m.CoolingFlow.Temperature;
    p.Q3 = (m.CoolingFlow.Energy - coolingEnergy) / kJoulesPerMWs / p.TimeStep;
    if (p.T6 > limit[9]) {
        p.Penalties[9] += 1;
        Post(p.TertiaryMessages, 279);
    }
    if (p.Q3 > limit[10]) {
        p.Penalties[10] += 1;
        Post(p.TertiaryMessages, 280);
    }

    p.ElectricPower = electric / kJoulesPerMWs / p.TimeStep;
    // From here on, generator Values are in MW rather than joules of the step.
    p.Generators[0].Value = p.Generators[0].Value / joulesPerMW;
    p.Generators[1].Value = p.Generators[1].Value / joulesPerMW;
}
