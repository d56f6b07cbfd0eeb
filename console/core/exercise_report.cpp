// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise_report.h"

#include "catalogue.h"
#include "console_texts.h"
#include "objective_sentence.h"

namespace console {

// energy is score plus kPointsPerPenalty for each penalty counted, e.g. score 500 with 3 penalties
// at 10 points gives 530. On an overflow it returns with the counts copied and energy left as
// ScoreParts initialises it.
runfile::ScoreParts ScorePartsOf(const TPlantState& plant, long long score) {
    runfile::ScoreParts parts;
    for (std::size_t i = 0; i < parts.penalties.size(); ++i)
        parts.penalties[i] = plant.Penalties[i];
    long long energy = score;
    for (const long long count : parts.penalties) {
        long long points = 0;
        if (__builtin_mul_overflow(count, runfile::kPointsPerPenalty, &points) ||
            __builtin_add_overflow(energy, points, &energy))
            return parts;  // no counts the end procedure could have made: energy unknown, 0
    }
    parts.energy = energy;
    return parts;
}

std::string ExerciseEndText(const Exercise& exercise, const std::vector<ObjectiveResult>& results,
                            const runfile::ScoreParts& parts) {
    std::string text;
    if (!results.empty()) {
        text += "\n\n" + CatalogueText(texts::kObjectives);
        for (std::size_t i = 0; i < results.size(); ++i) {
            // Uses the parsed objective while its index exists in exercise.objectives; past it,
            // the result's stored text is used.
            const std::string sentence = i < exercise.objectives.size()
                                             ? runfile::ObjectiveSentence(exercise.objectives[i])
                                             : runfile::ObjectiveSentence(results[i].text);
            text += "\n" + sentence + ": " +
                    CatalogueText(results[i].met ? texts::kObjectiveMet : texts::kObjectiveNotMet);
        }
    }
    // A blank line separates the objectives from the score breakdown, and starts the text when
    // there are no results.
    text += "\n";
    for (const std::string& line : runfile::ScoreBreakdownLines(parts)) text += "\n" + line;
    return text;
}

}  // namespace console
