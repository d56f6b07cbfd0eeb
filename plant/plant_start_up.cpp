// SPDX-License-Identifier: GPL-3.0-or-later
// The cold, shut-down start state: k = 1 without neutrons, rods in, boron at maximum, 25 °C.
#include "thermal_body.h"

namespace {

// The worths and coefficients are in percent; the reactor step scales them by 0.01, so with fresh
// fuel RodWorth 10 makes fully withdrawn rods add 0.1 to k and BoronWorth 100 makes boron-free
// water add 1.0.
void SetKineticConstants(TPlantState& p) {
    p.PowerCoefficient = 0.01;
    p.OverheatCoefficient = 0.00015;
    p.RodWorth = 10;
    p.BoronWorth = 100;
    p.XenonWorth = 0.00001;
    p.IodineYield = 0.01;
    p.XenonYield = 0.000036;
    p.IodineDecay = 0.00001925;
    // 0.00001925 × 6 / 9 ≈ 0.0000128 per s, so xenon decays at two thirds of the iodine rate.
    p.XenonDecay = p.IodineDecay * 6 / 9;
    p.XenonBurnup = 0.005;
}

// A copy of the template with the given mass and temperature.
TThermalBody BodyFrom(const TThermalBody& templ, double mass, double temperature) {
    TThermalBody body = templ;
    body.Mass = mass;
    body.Temperature = temperature;
    return body;
}

}  // namespace

void PlantStartUp(PlantModel& m) {
    TPlantState& p = m.Plant;
    // PrimaryChecks reads index 0 as the thermal-power limit (MW), 1 against Xenon / 100, 3 as the
    // hot-leg limit (°C) and 4 as the hot-minus-cold-leg limit (K).
    m.AlarmLimits = {1400, 5330, 270, 300, 30, 0.1, 60, 275, 1400, 33,
                     1000, 240,  240, 480, 0,  0,   0,  0,   0,    0};
    p.Level = 1;
    p.SGConductance = 66000000;
    p.CondenserConductance = 5000000;
    p.Penalties.fill(0);
    p.Status = 0;
    m.ProducedEnergy = 0;
    m.ElapsedTime = 0;
    for (TEquipment& pump : p.Pumps) {
        pump.On = false;
        // Each pump's nominal flow is 4400 / 3 ≈ 1466.7 kg/s; all pumps start off, so PrimaryFlow
        // stays 0 until some are switched on.
        pump.Value = 4400.0 / 3;
        pump.Nominal = 4400.0 / 3;
    }
    for (TEquipment& turbine : p.Turbines) {
        turbine.Value = 0;
        turbine.Nominal = 250;
    }
    for (TEquipment& generator : p.Generators) {
        generator.On = false;
        generator.Value = 0;
        generator.Nominal = 240;
    }
    p.PrimaryFlow = 0;
    p.SecondaryFlow = 0;
    p.TertiaryFlow = 38000;
    p.ControlRod = 0;
    p.Uranium = 1;
    p.Boron = 1;
    p.Iodine = 0;
    p.Xenon = 0;
    p.Flux = 0;
    p.ThermalPower = 0;
    // These equal the current rods and boron, so the first step's substeps interpolate no move.
    m.PrevBoron = 1;
    m.PrevControlRod = 0;
    SetKineticConstants(p);

    TThermalBody& t = m.BodyTemplate;
    t.Mass = 0;
    t.SteamFraction = 0;
    t.Temperature = 0;
    t.Energy = 0;
    t.BoilingPoint = 310;
    t.WaterHeat = 5810;
    t.SteamHeat = 1386;
    t.LatentHeat = 1700000;

    p.WaterHeat = 5810;
    p.CoreHeatCapacity = 50274000;
    p.SGPrimaryHeatCapacity = 38333000;
    p.SGSecondaryHeatCapacity = 146400000;
    p.CondenserHeatCapacity = 150000000;
    p.CoolingHeatCapacity = 1000000000;
    p.T1 = p.T2 = p.T3 = p.T4 = p.T5 = p.T6 = 25;
    p.PrimarySteam = 0;

    TThermalBody secondary = t;
    secondary.BoilingPoint = 258;
    TThermalBody cooling = t;
    cooling.BoilingPoint = 100;
    cooling.WaterHeat = 4200;

    // Mass is heat capacity over specific heat: 50274000 / 5810 ≈ 8653 kg of core water at 25 °C.
    m.CoreWater = BodyFrom(t, p.CoreHeatCapacity / p.WaterHeat, p.T2);
    EnergyOf(m.CoreWater);
    m.CoreFlow = BodyFrom(t, 0, p.T2);
    m.SGPrimary = BodyFrom(t, p.SGPrimaryHeatCapacity / p.WaterHeat, p.T1);
    EnergyOf(m.SGPrimary);
    m.SGSecondary = BodyFrom(secondary, p.SGSecondaryHeatCapacity / p.WaterHeat, p.T4);
    EnergyOf(m.SGSecondary);
    m.FeedFlow = BodyFrom(secondary, 0, p.T3);
    EnergyOf(m.FeedFlow);
    m.Condenser = BodyFrom(secondary, p.CondenserHeatCapacity / p.WaterHeat, p.T3);
    EnergyOf(m.Condenser);
    // The cooling bodies keep the mass worked out with the circuit water's specific heat.
    m.CoolingWater = BodyFrom(cooling, p.CoolingHeatCapacity / p.WaterHeat, p.T6);
    EnergyOf(m.CoolingWater);
    // This uses the TimeStep already in the state, which start-up does not set; while it is still
    // 0 the cooling flow has no mass.
    m.CoolingFlow = BodyFrom(cooling, p.TertiaryFlow * p.TimeStep, p.T6);
    EnergyOf(m.CoolingFlow);

    // The goal copies the whole start state; only the demanded generator powers differ, at 230 MW
    // each against a 240 MW capacity.
    m.Target.Goal = p;
    m.Target.Goal.Generators[0].Value = 230;
    m.Target.Goal.Generators[1].Value = 230;
    m.PlantReady = true;
}
