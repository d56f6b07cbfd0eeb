// SPDX-License-Identifier: GPL-3.0-or-later
#include "objective_status.h"

namespace console {

// Any name not listed, the empty one too, reads Q3.
double ObjectiveQuantityValue(const TPlantState& p, std::string_view name) {
    if (name == "T1") return p.T1;
    if (name == "T2") return p.T2;
    if (name == "T3") return p.T3;
    if (name == "T4") return p.T4;
    if (name == "T5") return p.T5;
    if (name == "T6") return p.T6;
    if (name == "EL") return p.ElectricPower;
    if (name == "Q1") return p.Q1;
    if (name == "Q2") return p.Q2;
    return p.Q3;
}

ObjectiveWatch::ObjectiveWatch(std::vector<Objective> objectives)
    : objectives_(std::move(objectives)), statuses_(objectives_.size()) {
    for (std::size_t i = 0; i < objectives_.size(); ++i) {
        const ObjectiveKind kind = objectives_[i].kind;
        // Max and no-shutdown start as met since nothing has broken them yet; Min, Score and safe
        // shutdown start open.
        if (kind == ObjectiveKind::Max || kind == ObjectiveKind::NoEmergencyShutdown)
            statuses_[i].progress = ObjectiveProgress::MetSoFar;
    }
}

void ObjectiveWatch::Check(double now, const TPlantState& plant, bool emergencyShutdown) {
    for (std::size_t i = 0; i < objectives_.size(); ++i) {
        const Objective& o = objectives_[i];
        ObjectiveStatus& status = statuses_[i];
        if (status.progress == ObjectiveProgress::Broken) continue;  // the first breach stays
        auto broken = [&](std::optional<double> value) {
            // Progress, exercise time and value are set together; the value is empty for a
            // shutdown.
            status = {ObjectiveProgress::Broken, now, value};
        };
        switch (o.kind) {
            case ObjectiveKind::Max: {
                const double value = ObjectiveQuantityValue(plant, o.quantity);
                // Checked from the first tick; a value equal to the limit still holds.
                if (value > o.limit) broken(value);
                break;
            }
            case ObjectiveKind::Min: {
                // Before from the objective is not checked and keeps its state, so an early low
                // value does not break it.
                if (now < o.from) break;
                const double value = ObjectiveQuantityValue(plant, o.quantity);
                if (value < o.limit)
                    broken(value);
                else
                    status.progress = ObjectiveProgress::MetSoFar;
                break;
            }
            case ObjectiveKind::NoEmergencyShutdown:
                if (emergencyShutdown) broken(std::nullopt);
                break;
            case ObjectiveKind::Score:
            case ObjectiveKind::SafeShutdown:
                // These stay Open through the run; ExerciseRun::Results decides them at the end.
                break;
        }
    }
}

}  // namespace console
