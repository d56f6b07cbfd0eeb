// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Catalogue numbers of the trend windows' texts.

namespace console::texts {

inline constexpr int kTrendMenu = 1100;        // "Trendek"
inline constexpr int kNewTrendWindow = 1101;   // "Új trendablak"
inline constexpr int kPresetReactor = 1102;    // "Reaktor"
inline constexpr int kPresetPrimary = 1103;    // "Primerkör"
inline constexpr int kPresetSecondary = 1104;  // "Szekunderkör"
inline constexpr int kPresetElectric = 1105;   // "Villamos"
inline constexpr int kTrendWindowTitle = 1106;
inline constexpr int kSpanLastDay = 1107;
inline constexpr int kSpanLastTenDays = 1108;
inline constexpr int kSpanWholeRun = 1109;
inline constexpr int kSpanLabel = 1110;
// 1111: the legend's note on a curve drawn as per cent of its range (chart library)
inline constexpr int kAtMostFour = 1112;
inline constexpr int kTrendTitleOf = 1300;  // "Trend – %1": a preset's name or the quantities

}  // namespace console::texts
