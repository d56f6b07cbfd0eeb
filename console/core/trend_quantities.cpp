// SPDX-License-Identifier: GPL-3.0-or-later
#include "trend_quantities.h"

#include <array>

#include "reactivity_page.h"
#include "reactivity_texts.h"
#include "readout_table.h"

namespace console {

namespace {

// The keys are in trend order: key i names quantity kFirstBalanceTrend + i, and the last key is
// the sum's slot at kReactivityTermCount.
constexpr std::array<std::string_view, kBalanceTrendCount> kKeys = {
    "rhoRods", "rhoBoron", "rhoXenon", "rhoPower", "rhoOverheat", "rhoBurnup", "rhoSum"};

// The worths and coefficients every run starts with (they do not change during a run).
const TPlantState& StartUpConstants() {
    // Built once on first use: a fresh model with a time step of 1 is put through PlantStartUp,
    // and its Plant state supplies the worths and coefficients.
    static const PlantModel model = [] {
        PlantModel m;
        m.Plant.TimeStep = 1;
        PlantStartUp(m);
        return m;
    }();
    return model.Plant;
}

}  // namespace

std::string_view BalanceTrendKey(std::size_t quantity) {
    // Any quantity outside the balance range gives an empty view.
    return IsBalanceTrend(quantity) ? kKeys[quantity - kFirstBalanceTrend] : std::string_view();
}

std::optional<std::size_t> BalanceTrendOfKey(std::string_view key) {
    // A linear search over the keys. For example, "rhoBoron" gives kFirstBalanceTrend + 1; an
    // unknown key gives nullopt.
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        if (kKeys[i] == key) return kFirstBalanceTrend + i;
    return std::nullopt;
}

int BalanceTrendNameKey(std::size_t quantity) {
    // The subtraction is unsigned, so a readout index wraps to a huge term. Every quantity that is
    // not a term, the sum included, falls to kBalanceSum.
    const std::size_t term = quantity - kFirstBalanceTrend;
    return term < kReactivityTermCount ? BalanceTermNameKey(static_cast<ReactivityTerm>(term))
                                       : texts::kBalanceSum;
}

void PutBalanceTrends(const ReactivityBalance& balance, double* values) {
    // values must hold kTrendQuantityCount entries. Only the balance slots are written, and the
    // readout slots stay as they were.
    for (std::size_t i = 0; i < kReactivityTermCount; ++i)
        values[kFirstBalanceTrend + i] = InPercent(balance.terms[i]);
    values[kFirstBalanceTrend + kReactivityTermCount] = InPercent(balance.Sum());
}

ReactivityBalance BalanceOfReadouts(const double* readoutValues) {
    using runfile::ReadoutIndex;
    // The inverses of the readouts' value getters (runfile/readout_table.h).
    CoreConditions c;
    // Each line undoes the scaling of its readout's getter. For example, a Co number of 50 gives
    // controlRod 0.5, and an Xe number of 0.3 gives xenon 30. A NaN readout passes through into
    // the balance.
    c.controlRod = readoutValues[ReadoutIndex("Co")] / 100;
    c.boron = readoutValues[ReadoutIndex("Bo")] / 10;
    c.uranium = readoutValues[ReadoutIndex("Ur")] / 100;
    c.xenon = readoutValues[ReadoutIndex("Xe")] * 100;
    c.power = readoutValues[ReadoutIndex("WW")];
    c.temperature = readoutValues[ReadoutIndex("T2")];
    // The balance rests only on these six numbers and the fixed start-up constants, so the same
    // recorded numbers always give the same balance.
    return BalanceAt(StartUpConstants(), c);
}

}  // namespace console
