// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The live state of each objective of a running exercise, tick by tick: still open, met so far,
// or broken (when, and at what value). Score and safe shutdown are decided at the end only, so
// they stay open while the run goes on.
#include <optional>
#include <string_view>
#include <vector>

#include "exercise_file.h"
#include "plant_model.h"

namespace console {

enum class ObjectiveProgress { Open, MetSoFar, Broken };

struct ObjectiveStatus {
    ObjectiveProgress progress = ObjectiveProgress::Open;
    double brokenAt = 0;                // s from the start of the exercise
    std::optional<double> brokenValue;  // Max, Min: the value that broke it
};

// The value an objective's quantity (T1 ... T6, EL, Q1 ... Q3) has in the plant.
double ObjectiveQuantityValue(const TPlantState& plant, std::string_view quantity);

class ObjectiveWatch {
  public:
    ObjectiveWatch() = default;
    // Before the first tick: Max and "no emergency shutdown" met so far, the others open.
    explicit ObjectiveWatch(std::vector<Objective> objectives);

    // After a tick's step, at its recorded time (s from the start of the exercise), with the
    // values it records; emergencyShutdown: one has happened in the exercise so far.
    void Check(double exerciseTime, const TPlantState& plant, bool emergencyShutdown);

    // One status per objective, in the file's order.
    const std::vector<ObjectiveStatus>& Statuses() const { return statuses_; }

  private:
    std::vector<Objective> objectives_;
    std::vector<ObjectiveStatus> statuses_;
};

}  // namespace console
