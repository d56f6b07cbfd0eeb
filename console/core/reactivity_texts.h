// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Catalogue numbers of the reactivity balance's texts.

namespace console::texts {

inline constexpr int kInformationMenu = 1470;    // "Információ"
inline constexpr int kReactivityBalance = 1471;  // "Reaktivitás-mérleg": menu item, window
inline constexpr int kTermControlRods = 1472;    // the six terms, in ReactivityTerm order
inline constexpr int kTermBoron = 1473;
inline constexpr int kTermXenon = 1474;
inline constexpr int kTermPowerFeedback = 1475;
inline constexpr int kTermOverheating = 1476;
inline constexpr int kTermBurnUp = 1477;
inline constexpr int kBalanceSum = 1478;        // "Összesen (k − 1)"
inline constexpr int kBalanceReference = 1479;  // what every term is measured from
inline constexpr int kBalanceValue = 1480;      // "%1 % (%2 pcm)"
inline constexpr int kBalanceTrendName = 1481;  // "%1 (reaktivitás)": a term as a trend
inline constexpr int kBalanceLink = 1482;       // the reactivity's link to the balance

}  // namespace console::texts
