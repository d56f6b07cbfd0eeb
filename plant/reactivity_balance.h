// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The reactivity balance: how much each effect adds to k − 1, from the plant state, combined as
// the reactor step's multiplication formula combines them:
//   k = U·(1 + 0.01·(RodWorth·r + BoronWorth·(1 − b) − XenonWorth·Xe − PowerCoefficient·P))
//       − U·OverheatCoefficient·(300 − T)²   (the last part only above 300 °C)
// The fuel factor U multiplies every other effect, so each term is that effect as it acts at
// this U, and the burn-up term is U − 1: the terms add up to k − 1 with nothing left over.
// Reference (every term zero): rods fully in, boron at its maximum, no xenon, no power, fresh
// fuel, core water at or below 300 °C. The model clamps a negative k to 0; the terms do not.
#include <array>
#include <cstddef>

#include "plant_model.h"

enum class ReactivityTerm { ControlRods, Boron, Xenon, PowerFeedback, Overheating, BurnUp };
inline constexpr std::size_t kReactivityTermCount = 6;

// What the formula reads besides the plant's constants.
struct CoreConditions {
    double controlRod = 0;   // 0..1, 0 = fully inserted
    double boron = 0;        // 0..1 of the maximum
    double xenon = 0;        // as TPlantState::Xenon
    double power = 0;        // MW thermal
    double uranium = 1;      // 0..1, 1 = fresh core
    double temperature = 0;  // °C, the core water the overheating term reads
};

struct ReactivityBalance {
    std::array<double, kReactivityTermCount> terms{};  // parts of k − 1 (a fraction, not %)
    double Term(ReactivityTerm term) const { return terms[static_cast<std::size_t>(term)]; }
    // k − 1 of the formula (before the model's clamp at k = 0).
    double Sum() const;
};

// The balance at the given conditions, with the worths and coefficients of constants.
ReactivityBalance BalanceAt(const TPlantState& constants, const CoreConditions& conditions);

// The conditions the plant is in now: rods and boron where they stand, the xenon, thermal power
// and fuel of the state, the core water's temperature.
CoreConditions CurrentCoreConditions(const PlantModel& m);

// The balance of the plant as it stands. After a step it differs from that step's k − 1 only by
// what changed in the step's last substep (1/100 of the step): the rods' and boron's last 1/100
// of their move, one substep of power and core heating.
ReactivityBalance ReactivityBalanceOf(const PlantModel& m);

inline double InPercent(double fraction) {
    return fraction * 100;
}
inline double InPcm(double fraction) {
    return fraction * 100000;
}
