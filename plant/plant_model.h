// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulated plant: state records, the start-up and the step that advances them.
// Units: °C, kg/s, MW (J inside a step), J/K, s; the produced energy in MWh.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using MessageList = std::vector<std::string>;  // UTF-8 texts queued for the operator

// One main circulation pump, turbine steam line or generator.
struct TEquipment {
    bool On = false;       // pump running / generator connected (unused for turbines)
    double Value = 0;      // pump or turbine flow (kg/s); generator power (MW, J inside a step)
    double Nominal = 0;    // nominal pump flow, maximum turbine flow, generator capacity
    MessageList Messages;  // generators: overload and damage messages
};

struct TPlantState {
    double SubStep = 0;                  // s, TimeStep / 100
    double T1 = 0, T2 = 0, T3 = 0;       // °C: cold leg, hot leg, feed water
    double T4 = 0, T5 = 0, T6 = 0;       // °C: steam, cooling-water inlet, cooling-water outlet
    double PrimaryFlow = 0;              // kg/s, sum of the running pumps' Value
    double PrimarySteam = 0;             // 0..1
    double SecondaryFlow = 0;            // kg/s, both turbine lines
    double SecondarySteam = 0;           // 0..1
    double TertiaryFlow = 0;             // kg/s
    double CoreHeatCapacity = 0;         // J/K
    double WaterHeat = 0;                // J/(kg·K)
    double SGPrimaryHeatCapacity = 0;    // J/K
    double SGSecondaryHeatCapacity = 0;  // J/K
    double CondenserHeatCapacity = 0;    // J/K
    double CoolingHeatCapacity = 0;      // J/K
    double SGConductance = 0;            // W/K
    double CondenserConductance = 0;     // W/K
    double ElectricPower = 0;            // MW, G1 + G2
    double Q1 = 0, Q2 = 0, Q3 = 0;       // MW: core, steam generator, cooling water
    double TimeStep = 0;                 // s
    double ThermalPower = 0;             // MW, Uranium × Flux
    double Reactivity = 0;               // mean of (k − 1) over the last step's substeps
    double Multiplication = 0;           // k of the last substep
    double Uranium = 0;                  // 0..1, 1 = fresh core
    double Boron = 0;                    // 0..1 of the maximum
    double Iodine = 0;
    double Xenon = 0;
    double ControlRod = 0;           // 0..1, 0 = fully inserted
    double PowerCoefficient = 0;     // % per MW
    double IodineDecay = 0;          // 1/s
    double XenonDecay = 0;           // 1/s
    double XenonBurnup = 0;          // per unit flux per s
    double IodineYield = 0;          // per MW per s
    double XenonYield = 0;           // per MW per s
    double OverheatCoefficient = 0;  // per K²
    double RodWorth = 0;             // %
    double BoronWorth = 0;           // %
    double XenonWorth = 0;           // % per unit
    double Flux = 0;
    MessageList ReactorMessages;
    std::array<TEquipment, 6> Pumps;
    std::array<TEquipment, 2> Turbines;
    std::array<TEquipment, 2> Generators;
    std::int32_t Level = 0;   // 0 easy, 1 advanced, 2 professional
    std::int32_t Status = 0;  // 0 normal, 1 warning, 2 emergency shutdown performed
    std::array<std::int32_t, 20> Penalties{};
    MessageList SecondaryMessages;
    MessageList TertiaryMessages;
};

struct TTargetRecord {
    std::array<std::uint8_t, 264> Header{};  // read and written by nothing
    TPlantState Goal;                        // Goal.Generators[i].Value: demanded power, MW
};

// A lumped mass of water and steam; energy counted from liquid water at 0 °C.
struct TThermalBody {
    double Mass = 0;           // kg
    double SteamFraction = 0;  // 0..1
    double Temperature = 0;    // °C
    double Energy = 0;         // J
    double WaterHeat = 0;      // J/(kg·K)
    double SteamHeat = 0;      // J/(kg·K)
    double BoilingPoint = 0;   // °C
    double LatentHeat = 0;     // J/kg
};

// Linear congruential source of the generator damage draws: s = s × 134775813 + 1 mod 2^32,
// u = s / 2^32, starting from s = 0 and never reseeded.
struct DamageRandom {
    std::uint32_t s = 0;
    double Next();
};

// Everything the plant model keeps between steps. The console owns one for the program's life.
struct PlantModel {
    TPlantState Plant;
    TTargetRecord Target;
    std::array<double, 20> AlarmLimits{};
    double ElapsedTime = 0;     // s since start-up
    double ProducedEnergy = 0;  // MWh since start-up
    bool PlantReady = false;
    TThermalBody CoreWater, CoreFlow, SGPrimary, SGSecondary, FeedFlow, Condenser, CoolingWater,
        CoolingFlow, BodyTemplate;
    double PrevBoron = 0;
    double PrevControlRod = 0;
    TThermalBody MixA, MixB;  // scratch bodies of EqualizingHeat
    double E1 = 0, E2 = 0;    // their energies
    DamageRandom Random;
};

// Cold, shut-down start state (k = 1, no flux, 25 °C everywhere); sets PlantReady.
void PlantStartUp(PlantModel& m);
// The one message text of the model that is no catalogue message: the end of the campaign.
inline constexpr const char* kCampaignEndText = "Vége a kampánynak, le kell állni !";

// Advances the plant by Plant.TimeStep seconds; runs the start-up first when PlantReady is false.
void PlantStep(PlantModel& m);
