// SPDX-License-Identifier: GPL-3.0-or-later
#include "score_breakdown.h"

#include <limits>

#include "catalogue.h"
#include "objective_sentence.h"

namespace runfile {

namespace {

constexpr int kHeading = 1456;
constexpr int kEnergyLine = 1457;   // %1 GWh, %2 points
constexpr int kPenaltyLine = 1458;  // %1 kind, %2 count, %3 points

// Catalogue numbers naming each counter: one text, or a circuit and a quantity.
constexpr std::array<std::array<int, 2>, 14> kPenaltyNames = {{
    {307, 0},
    {306, 0},
    {314, 323},
    {314, 328},
    {314, 303},
    {314, 308},
    {315, 323},
    {315, 328},
    {315, 329},
    {316, 328},
    {316, 329},
    {371, 0},
    {372, 0},
    {363, 0},
}};

// A count's points; saturated where the product would not fit (a damaged file's count).
long long Points(long long count) {
    long long points = 0;
    if (__builtin_mul_overflow(count, -kPointsPerPenalty, &points))
        return count > 0 ? std::numeric_limits<long long>::min()
                         : std::numeric_limits<long long>::max();
    return points;
}

}  // namespace

std::string PenaltyKindName(std::size_t counter) {
    const auto& [first, second] = kPenaltyNames.at(counter);
    std::string name = CatalogueText(first);
    if (second != 0) {
        name += ' ';
        name += CatalogueText(second);
    }
    return name;
}

std::vector<std::string> ScoreBreakdownLines(const ScoreParts& parts) {
    std::vector<std::string> lines = {CatalogueText(kHeading)};
    lines.push_back(
        FilledText(kEnergyLine, {std::to_string(parts.energy), std::to_string(parts.energy)}));
    for (std::size_t i = 0; i < parts.penalties.size(); ++i) {
        const long long count = parts.penalties[i];
        if (count == 0) continue;
        lines.push_back(FilledText(kPenaltyLine, {PenaltyKindName(i), std::to_string(count),
                                                  std::to_string(Points(count))}));
    }
    return lines;
}

}  // namespace runfile
