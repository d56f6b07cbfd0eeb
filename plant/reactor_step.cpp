// SPDX-License-Identifier: GPL-3.0-or-later
// Reactor stage: 100 substeps of point kinetics, poisons, burn-up and core heat-up, then the
// primary-circuit checks; the automatic emergency shutdown.
#include <algorithm>

#include "catalogue.h"
#include "plant_stages.h"
#include "thermal_body.h"

namespace {

constexpr int kSubsteps = 100;
constexpr double kSourceFlux = 0.00001;           // restarts a chain from zero flux
constexpr double kBurnupDivisor = 64000000000.0;  // MW·s per unit of Uranium
constexpr double kJoulesPerMWs = 1000000;

void Post(MessageList& list, int n) {
    list.push_back(CatalogueText(n));
}

void RaiseStatus(TPlantState& p, int level) {
    p.Status = std::max(p.Status, level);
}

// Limit checks of the primary circuit, in this order; T1 is still the previous step's cold-leg
// temperature (the circuit stage renews it afterwards).
void PrimaryChecks(PlantModel& m) {
    TPlantState& p = m.Plant;
    const auto& limit = m.AlarmLimits;
    if (p.T2 > limit[3]) {
        Post(p.ReactorMessages, 267);
        p.Penalties[3] += 1;
    }
    if (p.T2 > limit[3] + 3) {
        p.Penalties[3] += 1;
        Post(p.ReactorMessages, 268);
        RaiseStatus(p, 1);
    }
    if (p.PrimarySteam != 0) {
        Post(p.ReactorMessages, 269);
        p.Penalties[5] += 5;
        if (p.Status != 2) EmergencyShutdown(m);
        p.Status = 2;
    }
    if (p.Xenon / 100 > limit[1]) {
        Post(p.ReactorMessages, 270);
        p.Penalties[1] += 1;
    }
    if (p.ThermalPower > limit[0]) {
        Post(p.ReactorMessages, 271);
        p.Penalties[0] += 1;
        RaiseStatus(p, 1);
        if (p.ThermalPower > limit[0] + 400) {
            p.Penalties[0] += 5;
            if (p.Status != 2) EmergencyShutdown(m);
            p.Status = 2;
        }
    }
    if (p.T2 - p.T1 > limit[4]) {
        Post(p.ReactorMessages, 272);
        p.Penalties[4] += 1;
    }
}

}  // namespace

void SumPumpFlow(TPlantState& plant) {
    plant.PrimaryFlow = 0;
    for (const TEquipment& pump : plant.Pumps) {
        if (pump.On) plant.PrimaryFlow = plant.PrimaryFlow + pump.Value;
    }
}

void EmergencyShutdown(PlantModel& m) {
    TPlantState& p = m.Plant;
    Post(p.ReactorMessages, 258);
    p.ControlRod = 0;
    m.PrevControlRod = 0;
    p.Boron = 1;
    m.PrevBoron = 1;
    if (p.Level == 0) {
        for (TEquipment& pump : p.Pumps) pump.On = true;
    }
    SumPumpFlow(p);
    p.SecondaryFlow = 0;
    if (p.Level == 0) {
        for (TEquipment& turbine : p.Turbines) {
            turbine.Value = turbine.Nominal;
            p.SecondaryFlow = p.SecondaryFlow + turbine.Value;
        }
    }
}

namespace {

// The substeps: poisons, multiplication, flux, burn-up and core heat-up, until the end of the step
// or an emergency shutdown. The reactor quantities and the core water live in locals during the
// loop and go back into the model after it. Returns the sum of (k - 1) over the substeps run.
double RunSubsteps(PlantModel& m, bool& fast) {
    TPlantState& p = m.Plant;
    const double h = p.SubStep;
    const double prevBoron = m.PrevBoron;
    const double prevControlRod = m.PrevControlRod;
    const double dB = (p.Boron - prevBoron) / kSubsteps;
    const double dR = (p.ControlRod - prevControlRod) / kSubsteps;
    double xenon = p.Xenon;
    double iodine = p.Iodine;
    double flux = p.Flux;
    double power = p.ThermalPower;
    double uranium = p.Uranium;
    double k = p.Multiplication;
    TThermalBody coreWater = m.CoreWater;
    const TThermalBody coldLeg = m.CoreFlow;
    // The slug leaves each substep at the core water's state; before the first, at the cold leg's.
    TThermalBody slug = coldLeg;
    double sum = 0;

    for (int i = 0; i < kSubsteps && p.Status == 0; ++i) {
        const double b = prevBoron + i * dB;
        const double r = prevControlRod + i * dR;

        xenon = xenon + h * (p.XenonYield * power + p.IodineDecay * iodine - p.XenonBurnup * flux -
                             p.XenonDecay * xenon);
        if (xenon < 0) xenon = 0;
        iodine = iodine + h * (p.IodineYield * power - p.IodineDecay * iodine);
        if (iodine < 0) iodine = 0;

        k = uranium * (1 + 0.01 * (p.RodWorth * r + p.BoronWorth * (1 - b) - p.XenonWorth * xenon -
                                   p.PowerCoefficient * power));
        if (slug.Temperature > 300) {
            const double t = slug.Temperature;
            k = k - uranium * p.OverheatCoefficient * ((300 - t) * (300 - t));
        }
        if (k < 0) k = 0;

        if (flux < 0) flux = 0;
        if (flux <= kSourceFlux && k > 1) flux = kSourceFlux;
        flux = flux * k;
        if (k > 1.1) {
            EmergencyShutdown(m);
            Post(p.ReactorMessages, 259);
            p.Status = 2;
        }
        if (k > 1.01) fast = true;

        power = uranium * flux;
        uranium = uranium - power * h / kBurnupDivisor;
        if (uranium < 0) uranium = 0;
        sum = sum + (k - 1);

        slug = coldLeg;
        slug.Mass = p.PrimaryFlow * h;
        MixBodies(coreWater, slug, power * kJoulesPerMWs * h);
    }

    p.Xenon = xenon;
    p.Iodine = iodine;
    p.Flux = flux;
    p.ThermalPower = power;
    p.Uranium = uranium;
    p.Multiplication = k;
    p.Reactivity = k - 1;
    m.CoreWater = coreWater;
    return sum;
}

}  // namespace

void ReactorStep(PlantModel& m) {
    TPlantState& p = m.Plant;
    m.CoreFlow.Mass = p.PrimaryFlow * p.TimeStep;
    const double e0 = EnergyOf(m.CoreFlow);
    p.SubStep = p.TimeStep / kSubsteps;
    bool fast = false;
    const double sum = RunSubsteps(m, fast);

    if (fast && p.Status < 2) {
        Post(p.ReactorMessages, 257);
        RaiseStatus(p, 1);
    }
    m.CoreFlow.Temperature = m.CoreWater.Temperature;
    m.CoreFlow.SteamFraction = m.CoreWater.SteamFraction;
    EnergyOf(m.CoreFlow);
    p.Reactivity = sum / kSubsteps;
    p.T2 = m.CoreWater.Temperature;
    p.PrimarySteam = m.CoreWater.SteamFraction;
    p.Q1 = (m.CoreFlow.Energy - e0) / kJoulesPerMWs / p.TimeStep;

    PrimaryChecks(m);

    m.PrevBoron = p.Boron;
    m.PrevControlRod = p.ControlRod;
}
