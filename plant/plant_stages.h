// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stages of PlantStep and their helpers; inside the plant model (and its tests) only.
#include "plant_model.h"

// The reactor stage: 100 substeps of kinetics and core heat-up, then the primary checks.
void ReactorStep(PlantModel& m);
// The circuit stage: steam generator, turbines and generators, condenser, cooling water.
void CircuitStage(PlantModel& m);
// Automatic emergency shutdown (message 258, rods in, boron up, level-0 restarts).
void EmergencyShutdown(PlantModel& m);
// PrimaryFlow := sum of Value over the running pumps.
void SumPumpFlow(TPlantState& plant);
