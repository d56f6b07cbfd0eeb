// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The end box's part of an exercise, below the total score: each objective as its sentence with
// met or not met, then how the score is made up.
#include <string>
#include <vector>

#include "exercise_file.h"
#include "exercise_run.h"
#include "plant_model.h"
#include "score_breakdown.h"

namespace console {

// The parts of score: the plant's 14 penalty counters as they stand, and the energy term the end
// procedure added to them (score + 10 points for each penalty).
runfile::ScoreParts ScorePartsOf(const TPlantState& plant, long long score);

// Starts with a blank line; results in the order of exercise.objectives.
std::string ExerciseEndText(const Exercise& exercise, const std::vector<ObjectiveResult>& results,
                            const runfile::ScoreParts& parts);

}  // namespace console
