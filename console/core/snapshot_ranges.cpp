// SPDX-License-Identifier: GPL-3.0-or-later
#include "snapshot_ranges.h"

#include <limits>

#include "snapshot_fields.h"

namespace console {

namespace {

constexpr std::string_view kPlant = "plant";
constexpr std::string_view kModel = "model";
// TimeStep and SubStep share this ceiling; a negative step is refused by the minimum of 0.
constexpr double kMaxTimeStepSeconds = 1e6;
// The largest int32 is held exactly by a double, so a penalty that passes this bound still fits an
// int32.
constexpr double kMaxPenalty = std::numeric_limits<std::int32_t>::max();

}  // namespace

std::vector<RangedField> RangedFields(const SessionSnapshot& s) {
    const TPlantState& p = s.Model.Plant;
    // Energy: at most the largest power over the time elapsed, in either direction.
    const double elapsed = s.Model.ElapsedTime;
    // Example: 7200 s elapsed gives 10000 * 7200 / 3600 = 20000, so ProducedEnergy must lie in
    // [-20000, 20000]. An elapsed time out of range, NaN included, gives a limit of 0, but
    // ElapsedTime comes earlier in the list and is reported first.
    const double energyLimit =
        elapsed >= 0 && elapsed <= kMaxElapsedSeconds ? kMaxElectricMW * elapsed / 3600 : 0;
    std::vector<RangedField> fields = {
        {kPlant, "TimeStep", p.TimeStep, 0, kMaxTimeStepSeconds},
        {kPlant, "SubStep", p.SubStep, 0, kMaxTimeStepSeconds},
        {kPlant, "ControlRod", p.ControlRod, 0, 1},
        {kPlant, "Boron", p.Boron, 0, 1},
        {kPlant, "Level", static_cast<double>(p.Level), 0, 2},
        {kPlant, "Status", static_cast<double>(p.Status), 0, 2},
        {kModel, "ElapsedTime", elapsed, 0, kMaxElapsedSeconds},
        {kModel, "ProducedEnergy", s.Model.ProducedEnergy, -energyLimit, energyLimit},
        {kModel, "PrevBoron", s.Model.PrevBoron, 0, 1},
        {kModel, "PrevControlRod", s.Model.PrevControlRod, 0, 1},
    };
    // One ranged field per penalty, each keyed by snapshot_fields::Item so it names that item of
    // the list.
    for (std::size_t i = 0; i < p.Penalties.size(); ++i)
        fields.push_back({kPlant, snapshot_fields::Item("Penalties", i),
                          static_cast<double>(p.Penalties[i]), 0, kMaxPenalty});
    return fields;
}

std::optional<SnapshotError> CheckRanges(const SessionSnapshot& s,
                                         const SnapshotDocument& document) {
    for (const RangedField& field : RangedFields(s)) {
        // NaN fails both comparisons and is therefore out of range.
        if (field.value >= field.minimum && field.value <= field.maximum) continue;
        // Stays 0, meaning the file as a whole, when the section or key has no entry in document.
        int line = 0;
        if (const auto section = document.sections.find(field.section);
            section != document.sections.end()) {
            if (const auto entry = section->second.entries.find(field.key);
                entry != section->second.entries.end())
                line = entry->second.line;
        }
        // Only the first failing field in list order is reported.
        return SnapshotError{line, SnapshotProblem::OutOfRange,
                             SnapshotSubject(field.section, field.key)};
    }
    return std::nullopt;
}

}  // namespace console
