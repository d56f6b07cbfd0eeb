// SPDX-License-Identifier: GPL-3.0-or-later
#include "reactivity_balance.h"

namespace {

constexpr double kOverheatFrom = 300;  // °C

}  // namespace

double ReactivityBalance::Sum() const {
    double sum = 0;
    for (const double term : terms) sum += term;
    return sum;
}

ReactivityBalance BalanceAt(const TPlantState& p, const CoreConditions& c) {
    const double u = c.uranium;
    ReactivityBalance balance;
    auto set = [&](ReactivityTerm term, double value) {
        balance.terms[static_cast<std::size_t>(term)] = value;
    };
    set(ReactivityTerm::ControlRods, u * 0.01 * (p.RodWorth * c.controlRod));
    set(ReactivityTerm::Boron, u * 0.01 * (p.BoronWorth * (1 - c.boron)));
    set(ReactivityTerm::Xenon, -u * 0.01 * (p.XenonWorth * c.xenon));
    set(ReactivityTerm::PowerFeedback, -u * 0.01 * (p.PowerCoefficient * c.power));
    // Above 300 °C the difference is negative but squared: at 310 °C over = −10, so with
    // OverheatCoefficient 0.00015 and fresh fuel the term is −0.015.
    const double over = c.temperature > kOverheatFrom ? kOverheatFrom - c.temperature : 0;
    set(ReactivityTerm::Overheating, -u * p.OverheatCoefficient * (over * over));
    set(ReactivityTerm::BurnUp, u - 1);
    return balance;
}

CoreConditions CurrentCoreConditions(const PlantModel& m) {
    const TPlantState& p = m.Plant;
    // The values follow the order in which CoreConditions declares its fields: rod, boron, xenon,
    // power, uranium, core water temperature.
    return {p.ControlRod, p.Boron, p.Xenon, p.ThermalPower, p.Uranium, m.CoreWater.Temperature};
}

ReactivityBalance ReactivityBalanceOf(const PlantModel& m) {
    return BalanceAt(m.Plant, CurrentCoreConditions(m));
}
