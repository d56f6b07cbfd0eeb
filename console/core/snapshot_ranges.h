// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The physical range of the snapshot values the console turns into whole numbers, scores, clock
// texts or control positions. A value outside its range (NaN included) refuses the snapshot at
// its line, so a hand-edited file can neither forge a score nor reach an undefined conversion.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "session_snapshot.h"

namespace console {

// Longest simulated time a snapshot may hold: over thirty thousand years of campaign.
inline constexpr double kMaxElapsedSeconds = 1e12;
// Electric power no plant state reaches (the two generators give 480 MW at most): the produced
// energy is at most this power over the elapsed time.
inline constexpr double kMaxElectricMW = 10000;

struct RangedField {
    std::string_view section;
    std::string key;
    double value;  // as read
    double minimum;
    double maximum;
};

// Every field with a range, with the value s holds.
std::vector<RangedField> RangedFields(const SessionSnapshot& s);

// The first field of s outside its range, at its line in document; empty when all are within.
std::optional<SnapshotError> CheckRanges(const SessionSnapshot& s,
                                         const SnapshotDocument& document);

}  // namespace console
