// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the exercise window shows: the title, each objective as a sentence with its live state,
// and each malfunction in force with its start time. Built from the exercise and its run; the
// window only draws it.
#include <string>
#include <vector>

#include "exercise_file.h"
#include "exercise_run.h"
#include "objective_status.h"

namespace console {

struct ExerciseViewObjective {
    std::string sentence;  // "A villamos teljesítmény 6 óra elteltével legalább 420 MW"
    std::string state;  // "még nyitott", "eddig teljesül", "nem teljesült (0 nap 5 óra): ..."
    ObjectiveProgress progress = ObjectiveProgress::Open;

    bool operator==(const ExerciseViewObjective&) const = default;
};

struct ExerciseViewMalfunction {
    std::string text;   // its message: "Üzemzavar: kiesett a(z) 3. fő keringető szivattyú."
    std::string since;  // "0 nap 2 óra óta"

    bool operator==(const ExerciseViewMalfunction&) const = default;
};

struct ExerciseView {
    std::string title;  // in the language in use
    std::vector<ExerciseViewObjective> objectives;
    std::vector<ExerciseViewMalfunction> malfunctions;

    bool operator==(const ExerciseView&) const = default;
};

// statuses: one per objective, or empty before the exercise has begun (all then as
// ObjectiveWatch starts them). active: the malfunctions in force, each with the console clock's
// time it started at.
ExerciseView MakeExerciseView(const Exercise& exercise,
                              const std::vector<ObjectiveStatus>& statuses,
                              const std::vector<ActiveMalfunction>& active);

// The state of one objective in words.
std::string ObjectiveStateText(const Objective& objective, const ObjectiveStatus& status);

}  // namespace console
