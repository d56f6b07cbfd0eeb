// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercise_view.h"

#include "catalogue.h"
#include "console_texts.h"
#include "objective_sentence.h"
#include "run_file_format.h"

namespace console {

std::string ObjectiveStateText(const Objective& objective, const ObjectiveStatus& status) {
    // The text depends on progress only; objective is used just to format the value that broke a
    // Max or Min.
    switch (status.progress) {
        case ObjectiveProgress::Open:
            return CatalogueText(texts::kObjectiveOpen);
        case ObjectiveProgress::MetSoFar:
            return CatalogueText(texts::kObjectiveMetSoFar);
        case ObjectiveProgress::Broken: {
            // brokenAt is exercise time, so the time is counted from Begin.
            const std::string when = runfile::DaysHoursText(status.brokenAt);
            // A breach without a value, as from an emergency shutdown, gives only the time.
            if (!status.brokenValue) return runfile::FilledText(texts::kObjectiveBrokenAt, {when});
            return runfile::FilledText(
                texts::kObjectiveBrokenWith,
                {when, runfile::QuantityValueText(objective.quantity, *status.brokenValue)});
        }
    }
    return {};
}

ExerciseView MakeExerciseView(const Exercise& exercise,
                              const std::vector<ObjectiveStatus>& statuses,
                              const std::vector<ActiveMalfunction>& active) {
    ExerciseView view;
    view.title = ShownTitle(exercise);
    // Built on every call so that statuses of the wrong size, such as the empty list before Begin,
    // fall back to the starting states; shown may refer to it, so it must outlive the loop.
    const ObjectiveWatch before(exercise.objectives);
    const std::vector<ObjectiveStatus>& shown =
        statuses.size() == exercise.objectives.size() ? statuses : before.Statuses();
    for (std::size_t i = 0; i < exercise.objectives.size(); ++i) {
        const Objective& o = exercise.objectives[i];
        view.objectives.push_back(
            {runfile::ObjectiveSentence(o), ObjectiveStateText(o, shown[i]), shown[i].progress});
    }
    // Each malfunction's since is shown as days and hours, in the order given.
    for (const ActiveMalfunction& m : active)
        view.malfunctions.push_back(
            {m.text,
             runfile::FilledText(texts::kMalfunctionSince, {runfile::DaysHoursText(m.since)})});
    return view;
}

}  // namespace console
