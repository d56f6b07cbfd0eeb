// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the trend windows can draw: the 28 readouts, then the reactivity balance's terms and
// their sum (in per cent, not recorded: worked out from the readouts' numbers of each tick).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "panel_model.h"
#include "plant_model.h"
#include "reactivity_balance.h"

namespace console {

inline constexpr std::size_t kFirstBalanceTrend = kReadoutCount;
inline constexpr std::size_t kBalanceTrendCount = kReactivityTermCount + 1;  // terms, sum
inline constexpr std::size_t kTrendQuantityCount = kReadoutCount + kBalanceTrendCount;

inline bool IsBalanceTrend(std::size_t quantity) {
    return quantity >= kFirstBalanceTrend && quantity < kTrendQuantityCount;
}

// The name a balance quantity is kept under in the settings ("rhoRods" ... "rhoSum"), and back.
std::string_view BalanceTrendKey(std::size_t quantity);
std::optional<std::size_t> BalanceTrendOfKey(std::string_view key);

// The catalogue text naming a balance quantity's term (or the sum).
int BalanceTrendNameKey(std::size_t quantity);

// The balance quantities' values in per cent, in trend order.
void PutBalanceTrends(const ReactivityBalance& balance, double* values);

// The balance of a tick known only by its readouts' numbers (Co, Bo, Ur, Xe, WW, T2 as recorded),
// with the worths and coefficients of the plant's start-up.
ReactivityBalance BalanceOfReadouts(const double* readoutValues);

}  // namespace console
