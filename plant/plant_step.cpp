// SPDX-License-Identifier: GPL-3.0-or-later
// One step of the plant: reactor stage, circuit stage, end of the campaign.
#include <algorithm>
#include <cassert>

#include "plant_stages.h"

namespace {

constexpr double kCampaignLength = 300 * 86400.0;  // s
constexpr double kFuelLimit = 0.5;

// From the end of the campaign on, every step asks the operator to shut down; the grid no
// longer demands power.
void EndOfCampaign(PlantModel& m) {
    TPlantState& p = m.Plant;
    if (m.ElapsedTime > kCampaignLength || p.Uranium < kFuelLimit) {
        p.ReactorMessages.push_back(kCampaignEndText);
        p.Status = std::max(p.Status, 1);
        m.Target.Goal.Generators[0].Value = 0;
        m.Target.Goal.Generators[1].Value = 0;
    }
}

}  // namespace

void PlantStep(PlantModel& m) {
    if (!m.PlantReady) PlantStartUp(m);
    assert(m.Plant.TimeStep > 0);
    m.Plant.Status = 0;
    m.Plant.ReactorMessages.clear();
    SumPumpFlow(m.Plant);
    ReactorStep(m);
    CircuitStage(m);
    EndOfCampaign(m);
}
