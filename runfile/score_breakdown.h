// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a score is made up: the energy term, and for each penalty kind its count and points. The
// console's end box and the evaluator's log show it after an exercise.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace runfile {

inline constexpr long long kPointsPerPenalty = 10;  // the end procedure's weight of a penalty

struct ScoreParts {
    long long energy = 0;                   // whole GWh: as many points
    std::array<long long, 14> penalties{};  // counts by counter (kPenaltyTags' order)
};

// The name of penalty counter i (0 ... 13) in the catalogue's language, as the evaluator's log
// table names it ("Hőteljesítmény", "Primervíz Kilépő hőmérséklet", ...).
std::string PenaltyKindName(std::size_t counter);

// The heading, the energy line and one line for each penalty counter that is not zero:
// "Megtermelt energia: 36 GWh = 36 pont", "Hőteljesítmény: 3 hibapont = -30 pont".
std::vector<std::string> ScoreBreakdownLines(const ScoreParts& parts);

}  // namespace runfile
