// SPDX-License-Identifier: GPL-3.0-or-later
// Exercises in the console: loading one, its refusals of operator actions, its objectives at the
// end.
#include "console_core.h"
#include "console_texts.h"
#include "exercise_report.h"
#include "run_file_format.h"

namespace console {

namespace {

int ProblemText(ExerciseProblem problem) {
    switch (problem) {
        case ExerciseProblem::Unreadable:
            return texts::kExerciseUnreadable;
        case ExerciseProblem::TooLarge:
            return texts::kExerciseTooLarge;
        case ExerciseProblem::Syntax:
            return texts::kExerciseSyntax;
        case ExerciseProblem::UnknownSection:
            return texts::kExerciseUnknownSection;
        case ExerciseProblem::Duplicate:
            return texts::kExerciseDuplicate;
        case ExerciseProblem::UnknownKey:
            return texts::kExerciseUnknownKey;
        case ExerciseProblem::MissingSection:
            return texts::kExerciseMissingSection;
        case ExerciseProblem::MissingKey:
            return texts::kExerciseMissingKey;
        case ExerciseProblem::BadValue:
            return texts::kExerciseBadValue;
        case ExerciseProblem::UnknownKind:
            return texts::kExerciseUnknownKind;
        case ExerciseProblem::NoSuchUnit:
            return texts::kExerciseNoSuchUnit;
        case ExerciseProblem::TimeInPast:
            return texts::kExerciseTimeInPast;
        case ExerciseProblem::TooMany:
            return texts::kExerciseTooMany;
        case ExerciseProblem::UnknownObjective:
            return texts::kExerciseUnknownObjective;
        case ExerciseProblem::MissingSnapshot:
            return texts::kExerciseMissingSnapshot;
    }
    return texts::kExerciseSyntax;
}

std::string ExerciseProblemText(const ExerciseError& error) {
    return FileErrorText(error.line, ProblemText(error.problem), error.subject);
}

}  // namespace

const Exercise* ConsoleCore::LoadedExercise() const {
    return exercise_ ? &exercise_->Definition() : nullptr;
}

bool ConsoleCore::SnapshotExerciseWaiting() const {
    return exercise_ && !exercise_->Definition().ColdStart() && !exercise_->Begun();
}

bool ConsoleCore::TimeStepLocked() const {
    return exercise_ && exercise_->Definition().timeStep;
}

std::string ConsoleCore::LoadExercise(const std::string& path) {
    ExerciseRead read;
    std::string problem;
    if (!CanLoadExercise()) {
        problem = CatalogueText(texts::kExerciseNotNow);
    } else {
        read = ReadExerciseFile(path);
        if (!read.exercise) problem = ExerciseProblemText(read.error);
    }
    if (!problem.empty()) {
        const std::string refusal =
            CatalogueText(texts::kExerciseRefused) + " " + path + ", " + problem;
        host_.ShowMessage(CatalogueText(texts::kCaptionWarning), refusal);
        return refusal;
    }
    if (!read.snapshotPath.empty()) {
        const std::string refusal = LoadSnapshot(read.snapshotPath);  // shown there
        if (!refusal.empty()) return refusal;
    }
    exercise_ = std::make_unique<ExerciseRun>(std::move(*read.exercise));
    exerciseNotes_.clear();
    if (const auto& step = exercise_->Definition().timeStep) {
        for (std::size_t i = 0; i < 3; ++i) panel_.EditText[i] = std::to_string((*step)[i]);
        panel_.EditText[3] = std::to_string(0);
    }
    const bool editable = !TimeStepLocked();  // also after an exercise that locked it
    panel_.EditEnabled = {editable, editable, editable, editable};
    // A cold start is graded: its run is recorded (a snapshot keeps its own test box).
    if (exercise_->Definition().ColdStart()) panel_.CheckBox5Checked = false;
    // From a snapshot the exercise begins with the plant as resumed; a cold one at Start.
    if (!exercise_->Definition().ColdStart()) BeginExercise();
    return {};
}

void ConsoleCore::BeginExercise() {
    exerciseNotes_.clear();
    exercise_->Begin(model_, exerciseNotes_);
    // The score counts from here: energy and penalty points before the exercise are not its.
    model_.ProducedEnergy = 0;
    model_.Plant.Penalties.fill(0);
    if (const auto& level = exercise_->Definition().level) {
        model_.Plant.Level = *level;
        panel_.LevelTicked = {*level == 0, *level == 1, *level == 2};
    }
}

bool ConsoleCore::RefusedByExercise(const std::optional<std::string>& refusal) {
    if (!refusal) return false;
    host_.ShowMessage(CatalogueText(texts::kCaptionWarning), *refusal);
    return true;
}

// The objectives as end-block lines after the score line; below the score in its box, the
// objectives in words and the score's parts.
void ConsoleCore::RecordObjectives(long long score, bool safe, std::string& scoreText) {
    if (!exercise_) return;
    const std::vector<ObjectiveResult> results = exercise_->Results(score, safe);
    for (const ObjectiveResult& result : results) RecordLine(ObjectiveLine(result));
    scoreText +=
        ExerciseEndText(exercise_->Definition(), results, ScorePartsOf(model_.Plant, score));
}

}  // namespace console
